# Installs the Debian packages the game needs, only when some are missing.
# Sourced by play.sh and test.sh: zd_install_packages PACKAGE...
zd_install_packages() {
  local missing=()
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

ZD_BUILD_PACKAGES=(g++ cmake make pkg-config libsfml-dev libopenal-dev libgl1-mesa-dev libx11-dev libstb-dev fonts-liberation ccache)
ZD_TEST_PACKAGES=(libgtest-dev libbenchmark-dev xvfb xauth libgl1-mesa-dri mosquitto iproute2 time)

zd_build() {
  local build_dir="$1"
  shift
  cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release "$@"
  cmake --build "$build_dir" -j"$(nproc)"
}
