#!/usr/bin/env bash
# The Debian package: cpack makes glossomat_<version>_<arch>.deb from the build, with its
# Depends computed from the shared libraries and everything a user needs inside.
#   tests/install/package.sh BUILD_DIR
set -euo pipefail
build=$(readlink -f "${1:?usage: $0 BUILD_DIR}")
fail() { echo "package: FAILED: $*" >&2; exit 1; }
for tool in cpack dpkg-deb dpkg-shlibdeps fakeroot; do
  command -v "$tool" > /dev/null || fail "$tool is missing (scripts/deps.sh installs it)"
done
work=$(mktemp -d "${TMPDIR:-/tmp}/glossomat-package-XXXXXX")
trap 'rm -rf "$work"' EXIT

# Packed in a folder of its own, so that tests running beside it see the build unchanged.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" > "$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$work/cpack.log")"
version=$("$build/glossomat-english" --version | cut -d' ' -f2)
deb="$work/glossomat_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $(basename "$deb"); made: $(ls "$work")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = glossomat ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Section)" = education ] || fail "Section: $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[[ "$(field Description)" == *"vocabulary trainer"* ]] || fail "Description: $(field Description)"
depends=$(field Depends)
for lib in libc6 libstdc++6 libsdl2 libpng16; do
  [[ "$depends" == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done

contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
for f in ./usr/bin/glossomat-english ./usr/bin/glossomat-russian ./usr/bin/glossomat-voc \
  ./usr/share/glossomat/ENGLISCH.FON ./usr/share/glossomat/samples/lessons/russian/ESSEN.VOC \
  ./usr/share/applications/glossomat-russian.desktop ./usr/share/metainfo/org.glossomat.english.metainfo.xml \
  ./usr/share/icons/hicolor/256x256/apps/glossomat-english.png ./usr/share/man/man1/glossomat-voc.1.gz \
  ./usr/share/doc/glossomat/copyright ./usr/share/doc/glossomat/changelog.gz; do
  grep -qxF "$f" <<< "$contents" || fail "the package lacks $f"
done
! grep -q "$build" <<< "$contents" || fail "the package holds build paths"
echo "package: passed ($(basename "$deb"), Depends: $depends)"
