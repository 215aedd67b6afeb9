# Builds the libraries of the Windows program from the sources of scripts/windows/sources.sh
# into one prefix: static libraries, and OpenAL Soft as OpenAL32.dll (with its import
# library) to ship beside the program. Sourced by scripts/windows.sh.

# zd_build_windows_dependencies SOURCE_DIR BUILD_DIR PREFIX JOBS LOG
zd_build_windows_dependencies() {
  local src="$1" build="$2" prefix="$3" jobs="$4" log="$5"
  local common=(
    -DCMAKE_TOOLCHAIN_FILE="$ZD_ROOT/scripts/windows/mingw-w64.cmake"
    -DZD_WINDOWS_PREFIX="$prefix"
    -DCMAKE_INSTALL_PREFIX="$prefix"
    -DCMAKE_INSTALL_LIBDIR=lib
    -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG"
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG"
    -DBUILD_SHARED_LIBS=OFF
    -DBUILD_TESTING=OFF
  )
  if command -v ccache >/dev/null; then
    common+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi

  # zd_dependency NAME TARGETS CMAKE_ARGS...: configures one source tree, builds the
  # targets (a comma-separated list, or "all") and installs it.
  zd_dependency() {
    local name="$1" targets=(--target ${2//,/ })
    shift 2
    local start=$SECONDS
    { cmake -S "$src/$name" -B "$build/$name" "${common[@]}" "$@" &&
      cmake --build "$build/$name" -j"$jobs" "${targets[@]}" &&
      cmake --install "$build/$name"; } >>"$log" 2>&1 || {
      tail -n 60 "$log"
      echo "$name did not build (whole log: $log)"
      return 1
    }
    echo "  $name: $((SECONDS - start)) s"
  }

  # SFML names the Windows libraries it looks up in a case the MinGW tree does not have.
  sed -i -e 's/"OpenGL32"/"opengl32"/' -e 's/"openal32"/"OpenAL32"/' \
    "$src/libsfml/cmake/SFMLConfigDependencies.cmake.in" || return 1
  # SFML's own faults that reach the player on Windows; a patch that no longer applies
  # stops the build rather than shipping the fault.
  local fix
  for fix in "$ZD_ROOT"/scripts/windows/sfml-*.patch; do
    patch -d "$src/libsfml" -p1 --forward --batch --fuzz=0 <"$fix" >>"$log" 2>&1 || {
      echo "$(basename "$fix") no longer applies to SFML's sources"
      return 1
    }
  done

  zd_dependency libogg ogg -DINSTALL_DOCS=OFF -DINSTALL_PKG_CONFIG_MODULE=OFF &&
  zd_dependency libvorbis vorbis,vorbisenc,vorbisfile &&
  # Without Ogg: SFML links Ogg before FLAC. Without the stack protector and fortified
  # functions, which would need MinGW's libssp at the program's link.
  zd_dependency flac FLAC -DWITH_OGG=OFF -DBUILD_CXXLIBS=OFF -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF \
    -DBUILD_DOCS=OFF -DINSTALL_MANPAGES=OFF -DINSTALL_PKGCONFIG_MODULES=OFF \
    -DWITH_STACK_PROTECTOR=OFF -DWITH_FORTIFY_SOURCE=OFF &&
  zd_dependency freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON &&
  zd_dependency openal-soft OpenAL -DALSOFT_EAX=OFF -DLIBTYPE=SHARED -DALSOFT_UTILS=OFF -DALSOFT_EXAMPLES=OFF -DALSOFT_TESTS=OFF \
    -DALSOFT_INSTALL_CONFIG=OFF -DALSOFT_INSTALL_HRTF_DATA=OFF -DALSOFT_INSTALL_AMBDEC_PRESETS=OFF \
    -DALSOFT_INSTALL_EXAMPLES=OFF -DALSOFT_INSTALL_UTILS=OFF -DALSOFT_UPDATE_BUILD_VERSION=OFF \
    -DALSOFT_BUILD_IMPORT_LIB=OFF -DALSOFT_STATIC_LIBGCC=ON -DALSOFT_STATIC_STDCXX=ON \
    -DALSOFT_STATIC_WINPTHREAD=ON &&
  x86_64-w64-mingw32-strip --strip-unneeded "$prefix/bin/OpenAL32.dll" &&
  zd_dependency libsfml all -DSFML_USE_SYSTEM_DEPS=ON -DSFML_BUILD_EXAMPLES=OFF -DSFML_BUILD_DOC=OFF \
    -DSFML_INSTALL_PKGCONFIG_FILES=OFF &&
  zd_dependency googletest gtest,gtest_main -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON || return 1

  # The game's PNG writer is the stb header Debian ships (libstb-dev), as on Linux.
  mkdir -p "$prefix/include" && cp -r /usr/include/stb "$prefix/include/"
}
