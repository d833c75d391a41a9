#!/bin/sh
# Builds the Debian package as Debian builds its packages: configured for /usr, compiled with
# the hardening flags of dpkg-buildflags (all of them: fortified functions, stack protector,
# format checks, read-only relocations bound at start, position-independent program), then
# packed by cpack -G DEB. The package lands in the build folder.
#
# Usage: tools/build-deb.sh [BUILD_DIR [JOBS]]   (default build-deb in the source tree)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-deb}
jobs=${2:-$(nproc)}
# dpkg-buildflags maps the source folder to "." in the debugging data (-ffile-prefix-map):
# it is asked from the source folder.
cd "$root"
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
cppflags=$(dpkg-buildflags --get CPPFLAGS)
cflags=$(dpkg-buildflags --get CFLAGS)
cxxflags=$(dpkg-buildflags --get CXXFLAGS)
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_INSTALL_PREFIX=/usr -DSVYATOLIST_TESTS=OFF -DSVYATOLIST_BENCH=OFF \
    -DCMAKE_C_FLAGS="$cppflags $cflags" -DCMAKE_CXX_FLAGS="$cppflags $cxxflags" \
    -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" \
    -DCMAKE_MODULE_LINKER_FLAGS="$ldflags"
cmake --build "$build" -j "$jobs"
cd "$build"
rm -f svyatolist_*.deb
cpack -G DEB
