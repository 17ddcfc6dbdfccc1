#!/usr/bin/env bash
# Builds the game for the browser into build/web/ (index.html, giftcarver.js,
# giftcarver.wasm, and the packed content in content.js and content.data) and
# serves that folder on 127.0.0.1:PORT (8080 unless given) until stopped.
# WEB_SERVE=0 builds without serving. The folder can be copied to any static
# web host as it is.
set -euo pipefail
cd "$(dirname "$0")/.."

port="${1:-8080}"
if ! [[ "$port" =~ ^[0-9]+$ ]] || [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
  echo "usage: scripts/web.sh [PORT]   (PORT a number from 1 to 65535, 8080 unless given)" >&2
  exit 2
fi
jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"  # JOBS=N builds with fewer compilers at once
root="$PWD"
prefix="$root/build/web-deps/prefix"
work="$root/build/web-build"
stage="$root/build/web-stage"
out="$root/build/web"

scripts/web-deps.sh  # installs what is missing, builds the libraries once

export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
export EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
if [ ! -f "$work/CMakeCache.txt" ]; then
  launcher=()
  if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
  fi
  emcmake cmake -S . -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DGIFTCARVER_BUILD_TESTS=OFF -DGIFTCARVER_BUILD_BENCHMARKS=OFF \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" "${launcher[@]}" >/dev/null
fi
cmake --build "$work" -j "$jobs" --target giftcarver

# The fonts, cut down to the characters the game shows, stand where the
# desktop's are: the engine opens them by the same paths.
/usr/bin/python3 scripts/web-fonts.py "$stage/fonts"

rm -rf "$out"
mkdir -p "$out"
cp app/web/index.html "$work/app/giftcarver.js" "$work/app/giftcarver.wasm" "$out/"
python3 /usr/share/emscripten/tools/file_packager.py "$out/content.data" --no-node \
  --js-output="$out/content.js" \
  --preload "content@/content" \
  "$stage/fonts/DroidSansFallbackFull.ttf@/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf" \
  "$stage/fonts/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" \
  --exclude '*/tools/*' '*.md' '*.py' '*.sh' 2>&1 >/dev/null | { grep -v 'FORCE_FILESYSTEM' || true; } >&2

# What a player downloads, as it is and gzipped (as web servers send it).
total=0
total_gzip=0
for file in index.html content.js content.data giftcarver.js giftcarver.wasm; do
  size=$(stat -c %s "$out/$file")
  gzipped=$(gzip -9 -c "$out/$file" | wc -c)
  total=$((total + size))
  total_gzip=$((total_gzip + gzipped))
  printf 'web: %-16s %9d bytes, %9d gzipped\n' "$file" "$size" "$gzipped"
done
printf 'web: %-16s %9d bytes, %9d gzipped\n' "all" "$total" "$total_gzip"

if [ "${WEB_SERVE:-1}" = "0" ]; then
  exit 0
fi
echo "web: serving $out on http://127.0.0.1:$port/ (Ctrl-C stops)"
exec /usr/bin/python3 -m http.server --bind 127.0.0.1 --directory "$out" "$port"
