#!/usr/bin/env bash
# Installs what the web build needs on Debian 12 beside the desktop's packages:
# Debian's emscripten (with its node and binaryen), the tools the libraries'
# source packages build with, Chromium for the browser test, and a deb-src
# entry for the machine's own mirror so that `apt-get source` finds the
# libraries' sources. Only what is missing is installed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

packages=(emscripten chromium dpkg-dev tcl python3-fonttools nodejs npm)
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

# Source entries mirror the binary ones of the machine (same mirrors, suites and keys).
source_list=/etc/apt/sources.list.d/giftcarver-sources.sources
legacy_source_list=/etc/apt/sources.list.d/giftcarver-sources.list
updated=0
if [ ! -f "$source_list" ] && [ ! -f "$legacy_source_list" ]; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $SUDO tee "$source_list" >/dev/null
  elif grep -qs '^deb ' /etc/apt/sources.list; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | $SUDO tee "$legacy_source_list" >/dev/null
  else
    echo "install-web-deps: no Debian mirror found in /etc/apt to take the sources from" >&2
    exit 1
  fi
  $SUDO apt-get update -qq
  updated=1
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    # A node that did not come from Debian (with its own npm) serves as well.
    case "$package" in
      nodejs | npm) command -v "${package/nodejs/node}" >/dev/null 2>&1 && continue ;;
    esac
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
[ "$updated" -eq 1 ] || $SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
