# The sources of the libraries the Windows program is built with, as Debian ships them.
# Sourced by scripts/windows.sh. Every file comes through apt from the mirror the machine's
# own apt sources name, checked against the signed package index (debian-archive-keyring),
# with an apt state of its own: the machine's apt configuration and lists stay untouched.

# Source packages of Debian 12, pinned: a version that leaves the index is an error here,
# never a silent move to another one.
ZD_WINDOWS_SOURCE_PINS=(
  libogg=1.3.5-3
  libvorbis=1.3.7-1
  flac=1.4.2+ds-2
  freetype=2.12.1+dfsg-5+deb12u4
  libsfml=2.5.1+dfsg-2
  googletest=1.12.1-0.2
)
# Debian 12's OpenAL Soft sources are not served by every mirror; the upstream tarball of
# Debian 13's package is. It is checked against Debian 13's signed source index and this hash.
ZD_OPENAL_SUITE=trixie
ZD_OPENAL_PACKAGE=openal-soft
ZD_OPENAL_TARBALL=openal-soft_1.24.2.orig.tar.gz
ZD_OPENAL_SHA256=7efd383d70508587fbc146e4c508771a2235a5fc8ae05bf6fe721c20a348bd7c

ZD_DEBIAN_SUITE=bookworm
ZD_DEBIAN_KEYRING=/usr/share/keyrings/debian-archive-keyring.gpg

# The first Debian archive the machine's apt sources list for the pinned suite, one-line
# (sources.list, *.list) or deb822 (*.sources) form; Debian's own address when none does.
zd_debian_mirror() {
  local files=()
  [ -f /etc/apt/sources.list ] && files+=(/etc/apt/sources.list)
  local file
  for file in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] && files+=("$file")
  done
  local mirror=""
  for file in "${files[@]}"; do
    if [[ "$file" == *.sources ]]; then
      mirror=$(awk -v suite="$ZD_DEBIAN_SUITE" '
        function flush() {
          if (enabled && uri != "" && (" " suites " ") ~ (" " suite " ") && !found) { print uri; found = 1 }
          uri = ""; suites = ""; enabled = 1
        }
        BEGIN { enabled = 1 }
        /^[ \t]*#/ { next }
        /^[ \t]*$/ { flush(); next }
        tolower($1) == "uris:" { uri = $2 }
        tolower($1) == "suites:" { $1 = ""; suites = $0 }
        tolower($1) == "enabled:" { enabled = (tolower($2) != "no") }
        END { flush() }' "$file")
    else
      mirror=$(awk -v suite="$ZD_DEBIAN_SUITE" '
        $1 == "deb" || $1 == "deb-src" {
          i = 2
          if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
          if ($(i + 1) == suite) { print $i; exit }
        }' "$file")
    fi
    [ -n "$mirror" ] && break
  done
  echo "${mirror:-http://deb.debian.org/debian}" | sed 's:/*$::'
}

# zd_apt STATE_DIR apt-get|apt-cache ARGS...: apt with its own sources list, lists and cache.
zd_apt() {
  local state="$1" tool="$2"
  shift 2
  "$tool" -o Dir::Etc::SourceList="$state/sources.list" -o Dir::Etc::SourceParts=/dev/null \
    -o Dir::State::Lists="$state/lists" -o Dir::Cache="$state/cache" \
    -o APT::Sandbox::User=root "$@"
}

# zd_fetch_windows_sources DIR: downloads and unpacks every pinned source into DIR/src/NAME,
# with a log of it in DIR/sources.log.
zd_fetch_windows_sources() {
  local dir="$1"
  local state="$dir/apt" downloads="$dir/downloads" log="$dir/sources.log"
  mkdir -p "$state/lists/partial" "$state/cache/archives/partial" "$downloads" "$dir/src"
  local mirror
  mirror=$(zd_debian_mirror)
  echo "Debian mirror: $mirror"
  {
    echo "deb-src [signed-by=$ZD_DEBIAN_KEYRING] $mirror $ZD_DEBIAN_SUITE main"
    echo "deb-src [signed-by=$ZD_DEBIAN_KEYRING] $mirror $ZD_OPENAL_SUITE main"
  } >"$state/sources.list"

  zd_apt "$state" apt-get -q update >>"$log" 2>&1 || { cat "$log"; echo "apt could not read the source indexes"; return 1; }
  (cd "$downloads" && zd_apt "$state" apt-get -q source --download-only "${ZD_WINDOWS_SOURCE_PINS[@]}") >>"$log" 2>&1 || {
    cat "$log"
    echo "A pinned source package could not be downloaded; when a version has left $ZD_DEBIAN_SUITE's index, update its pin in scripts/windows/sources.sh"
    return 1
  }

  # The index names the folder and hash of the tarball; the hash must be the pinned one.
  local folder
  folder=$(zd_apt "$state" apt-cache showsrc "$ZD_OPENAL_PACKAGE" 2>>"$log" | awk -v file="$ZD_OPENAL_TARBALL" -v sha="$ZD_OPENAL_SHA256" '
    function flush() { if (listed && directory != "" && found == "") found = directory; listed = 0; directory = "" }
    /^$/ { flush(); next }
    /^Directory:/ { directory = $2 }
    /^[A-Za-z0-9-]+:/ { inSha = ($1 == "Checksums-Sha256:"); next }
    inSha && $1 == sha && $3 == file { listed = 1 }
    END { flush(); if (found != "") print found }')
  if [ -z "$folder" ]; then
    echo "$ZD_OPENAL_TARBALL with SHA256 $ZD_OPENAL_SHA256 is not in $ZD_OPENAL_SUITE's source index"
    return 1
  fi
  zd_apt "$state" /usr/lib/apt/apt-helper download-file "$mirror/$folder/$ZD_OPENAL_TARBALL" \
    "$downloads/$ZD_OPENAL_TARBALL" "SHA256:$ZD_OPENAL_SHA256" >>"$log" 2>&1 || {
    cat "$log"
    echo "$ZD_OPENAL_TARBALL could not be downloaded"
    return 1
  }

  local pin dsc
  for pin in "${ZD_WINDOWS_SOURCE_PINS[@]}"; do
    local name="${pin%%=*}" version="${pin#*=}"
    dsc="$downloads/${name}_${version#*:}.dsc"
    dpkg-source --no-copy -x "$dsc" "$dir/src/$name" >>"$log" 2>&1 || { cat "$log"; echo "$dsc does not unpack"; return 1; }
  done
  mkdir -p "$dir/src/$ZD_OPENAL_PACKAGE"
  tar -xzf "$downloads/$ZD_OPENAL_TARBALL" -C "$dir/src/$ZD_OPENAL_PACKAGE" --strip-components=1 ||
    { echo "$ZD_OPENAL_TARBALL does not unpack"; return 1; }
}
