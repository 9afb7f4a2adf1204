#!/usr/bin/env bash
# Installs the Debian packages a step needs, only those that are missing.
# Usage: tools/deps.sh run|package|test|web
set -euo pipefail

RUN_PACKAGES=(cmake ninja-build g++ pkg-config libsdl2-dev zlib1g-dev libcairo2-dev fonts-dejavu-core)
# The Debian package: dpkg-shlibdeps finds its run-time dependencies.
PACKAGE_PACKAGES=("${RUN_PACKAGES[@]}" dpkg-dev)
TEST_PACKAGES=("${PACKAGE_PACKAGES[@]}" libgtest-dev libstb-dev clang-format xvfb xauth xdotool imagemagick
  cups cups-client cups-bsd printer-driver-cups-pdf libpulse0 desktop-file-utils clang libclang-rt-14-dev
  emscripten chromium nodejs groff-base faketime evilwm x11-utils poppler-utils librsvg2-bin python3)
# The browser edition's build (Binaryen splits its code in two); Python
# serves its site (tools/serve-web.py).
WEB_PACKAGES=(cmake ninja-build emscripten binaryen python3)

case "${1:-}" in
  run) wanted=("${RUN_PACKAGES[@]}") ;;
  package) wanted=("${PACKAGE_PACKAGES[@]}") ;;
  test) wanted=("${TEST_PACKAGES[@]}") ;;
  web) wanted=("${WEB_PACKAGES[@]}") ;;
  *) echo "usage: $0 run|package|test|web" >&2; exit 2 ;;
esac

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# npm comes with some Node.js packages and as its own Debian package.
[ "${1}" = test ] && ! command -v npm >/dev/null && missing+=(npm)
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
