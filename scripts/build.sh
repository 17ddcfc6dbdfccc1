#!/usr/bin/env bash
# Configures and builds one flavour: build.sh release|asan [cmake target...]
set -euo pipefail
cd "$(dirname "$0")/.."

flavour="${1:-release}"
shift || true
jobs="$(nproc 2>/dev/null || echo 2)"

case "$flavour" in
  release) options=(-DCMAKE_BUILD_TYPE=Release) ;;
  asan) options=(-DCMAKE_BUILD_TYPE=Debug -DGIFTCARVER_SANITIZE=ON -DGIFTCARVER_BUILD_BENCHMARKS=OFF) ;;
  *) echo "unknown build flavour: $flavour (release or asan)" >&2; exit 2 ;;
esac

generator=()
if command -v ninja >/dev/null 2>&1; then
  generator=(-G Ninja)
fi
if [ ! -f "build/$flavour/CMakeCache.txt" ]; then
  cmake -S . -B "build/$flavour" "${generator[@]}" "${options[@]}" >/dev/null
fi
if [ $# -gt 0 ]; then
  cmake --build "build/$flavour" -j "$jobs" --target "$@"
else
  cmake --build "build/$flavour" -j "$jobs"
fi
