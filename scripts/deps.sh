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

# zd_cache_counts: "HITS MISSES" of the compiler cache so far; nothing without ccache.
zd_cache_counts() {
  command -v ccache >/dev/null || return 0
  ccache --print-stats 2>/dev/null | awk '
    $1 == "direct_cache_hit" || $1 == "preprocessed_cache_hit" { hits += $2 }
    $1 == "cache_miss" { misses = $2 }
    END { print hits + 0, misses + 0 }'
}

# zd_cache_report LABEL BEFORE: one line on how much of the build since BEFORE (what
# zd_cache_counts said then) came from the compiler cache.
zd_cache_report() {
  local label="$1" before="$2" after
  after=$(zd_cache_counts)
  [ -n "$before" ] && [ -n "$after" ] || return 0
  read -r hits_before misses_before <<<"$before"
  read -r hits_after misses_after <<<"$after"
  local hits=$((hits_after - hits_before)) misses=$((misses_after - misses_before))
  local total=$((hits + misses))
  if [ "$total" -eq 0 ]; then
    echo "$label: nothing to compile"
  else
    echo "$label: $hits of $total compiles from the compiler cache ($((100 * hits / total))%)"
  fi
}
