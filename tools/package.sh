#!/usr/bin/env bash
# Builds the Debian package of tavimo.
#   tools/package.sh [BUILD_DIR]          builds it (default folder: build-package)
#                                         and prints the path of the .deb
#   tools/package.sh --check [BUILD_DIR]  also installs it with apt, runs it from
#                                         where it was installed and removes it
# Safe to run again after an interrupted check: a tavimo package that an earlier
# check left installed is removed first; one installed by anyone else is left
# alone and the check reports itself skipped.
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
fi
build=${1:-build-package}

tools/deps.sh package >&2
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVIMO_TESTS=OFF >/dev/null
fi
rm -f "$build"/tavimo_*.deb
cmake --build "$build" --target deb >&2
debs=("$build"/tavimo_*.deb)
deb=$(cd "$(dirname "${debs[0]}")" && pwd)/$(basename "${debs[0]}")
[ -f "$deb" ] || { echo "package.sh: no package was built" >&2; exit 1; }
[ "$check" -eq 1 ] || { echo "$deb"; exit 0; }

fail() { echo "package check: $*" >&2; exit 1; }
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
apt() {
  # the machine's package database is shared: one apt at a time
  flock /tmp/apt.lock $sudo env DEBIAN_FRONTEND=noninteractive apt-get -q "$@"
}
installed() { dpkg-query -W -f='${Status}' tavimo 2>/dev/null | grep -q 'install ok installed'; }

# Run-time dependencies, not development packages: every library the program
# needs comes from a package the .deb depends on.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
case ",$depends" in *-dev[\ ,]* | *-dev) fail "depends on a development package: $depends" ;; esac
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/root"
# The program and its window module (loaded when a window opens) alike.
for soname in $(for f in "$work/root/usr/bin/tavimo" "$work"/root/usr/lib/tavimo/*.so; do
  [ -f "$f" ] && readelf -d "$f"
done | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | sort -u); do
  owners=$(dpkg -S "*/$soname" 2>/dev/null | grep -v '^diversion' | sed 's/[:,].*//' | sort -u)
  found=0
  for p in $owners; do
    case ", $depends," in *", $p "* | *", $p,"*) found=1 ;; esac
  done
  [ "$found" -eq 1 ] || fail "$soname (from ${owners:-no package}) is not in Depends"
done

# Several checkouts may share this machine: one install at a time, and a mark
# that says the installed package is this check's own.
lock=/tmp/tavimo-package-check.lock
[ -e "$lock" ] || (umask 0 && : >>"$lock")
exec 9<"$lock"
flock 9
mark=/var/tmp/tavimo-package-check.installed
if installed; then
  if [ -e "$mark" ]; then
    echo "package check: removing the package an interrupted check left installed"
    apt remove -y tavimo >/dev/null
  else
    echo "SKIPPED: a tavimo package is installed on this machine; this check would remove it"
    exit 0
  fi
fi

cleanup() {
  if installed && [ -e "$mark" ]; then apt remove -y tavimo >/dev/null || true; fi
  $sudo rm -f "$mark"
  rm -rf "$work"
}
trap cleanup EXIT

# apt reads a local package as its own user: the folder and file must be
# readable by it, or apt warns.
chmod 755 "$work"
cp "$deb" "$work/"
chmod 644 "$work/$(basename "$deb")"
$sudo touch "$mark"
log=$(cd "$work" && apt install -y ./tavimo_*.deb 2>&1) || { echo "$log"; fail "apt-get install failed"; }
echo "$log" | tail -n 3
if echo "$log" | grep -E '^(W|E|N): '; then fail "apt-get install did not install cleanly"; fi
installed || fail "apt-get install left no tavimo package"

bin=$(dpkg -L tavimo | grep -x '.*/bin/tavimo')
[ "$bin" = /usr/bin/tavimo ] || fail "the program is installed as '$bin'"
version=$(dpkg-deb -f "$deb" Version)
out=$("$bin" --version)
[ "$out" = "tavimo $version" ] || fail "$bin --version printed '$out'"
echo "$out"
(cd "$work" && "$bin" --headless --keys 'N0' --screen screen.txt) || fail "$bin --headless --keys 'N0' failed"
grep -q 'M E N U' "$work/screen.txt" || fail "$bin --headless --keys 'N0' showed no main menu"
echo "$bin --headless --keys 'N0': main menu shown, exit 0"
for f in /usr/lib/tavimo/tavimo-window.so /usr/share/applications/tavimo.desktop /usr/share/icons/hicolor/scalable/apps/tavimo.svg \
  /usr/share/man/man6/tavimo.6.gz /usr/share/doc/tavimo/copyright /usr/share/doc/tavimo/FONT-LICENSE; do
  [ -f "$f" ] || fail "$f is not installed"
done
desktop-file-validate /usr/share/applications/tavimo.desktop || fail "the installed desktop entry is not valid"

apt remove -y tavimo >/dev/null
installed && fail "apt-get remove left the package installed"
[ ! -e "$bin" ] || fail "apt-get remove left $bin"
echo "package check: installed, ran and removed $(basename "$deb")"
