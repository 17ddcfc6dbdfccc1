#!/usr/bin/env bash
# Installs what building, playing and testing Gift Carver needs on Debian 12.
# Only missing packages are installed; a machine that has them all is left alone.
set -euo pipefail

packages=(
  build-essential g++ cmake ninja-build pkg-config
  libgmp-dev nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev libssl-dev default-jdk-headless
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libbullet-dev libstb-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libepoxy-dev fonts-droid-fallback fonts-dejavu-core
  xvfb xauth libgl1-mesa-dri
  clang-14 clang libclang-rt-14-dev
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
