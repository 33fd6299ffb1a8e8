#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, when missing.
#   scripts/deps.sh        the desktop program and its tests
#   scripts/deps.sh web    also the browser edition's: emscripten, node and Chromium
set -euo pipefail
packages=(build-essential cmake pkg-config libsdl2-dev libx11-dev libxext-dev libpng-dev libgtest-dev libgmock-dev
          libbenchmark-dev xvfb xauth xdotool x11-xserver-utils imagemagick
          desktop-file-utils appstream groff man-db dpkg-dev fakeroot file lintian
          clang libclang-rt-14-dev python3)
if [ "${1:-}" = web ]; then
  packages+=(emscripten chromium)
  # node and npm: Debian's, unless a node is there already.
  command -v node > /dev/null || packages+=(nodejs)
  command -v npm > /dev/null || packages+=(npm)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
