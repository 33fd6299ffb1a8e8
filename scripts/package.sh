#!/usr/bin/env bash
# Builds the Debian package glossomat_<version>_<arch>.deb in build-package/ (a Release
# build installed under /usr) and checks it with lintian:   scripts/package.sh
# Then: sudo apt-get install ./build-package/glossomat_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
build=build-package
# Debian's hardening flags, as its own packages are built with.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DGLOSSOMAT_TESTS=OFF \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" > /dev/null
cmake --build "$build" -j"$(nproc)"
(cd "$build" && cpack -G DEB)
deb=$(ls "$build"/glossomat_*.deb)
echo "made $deb"
dpkg-deb -f "$deb" Package Version Architecture Depends
# Errors fail the script; warnings and notes are shown.
lintian --tag-display-limit 0 "$deb" || { echo "lintian reports errors" >&2; exit 1; }
