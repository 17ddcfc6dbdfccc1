#!/usr/bin/env bash
# Configures and builds one flavour: build.sh release|asan|fuzz [cmake target...]
# fuzz builds only the libFuzzer harnesses of fuzz/ with clang, tests and benchmarks off.
set -euo pipefail
cd "$(dirname "$0")/.."

flavour="${1:-release}"
shift || true
jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"  # JOBS=N builds with fewer compilers at once

case "$flavour" in
  release) options=(-DCMAKE_BUILD_TYPE=Release) ;;
  asan) options=(-DCMAKE_BUILD_TYPE=Debug -DGIFTCARVER_SANITIZE=ON -DGIFTCARVER_BUILD_BENCHMARKS=OFF) ;;
  fuzz)
    options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DGIFTCARVER_BUILD_FUZZERS=ON
             -DGIFTCARVER_BUILD_TESTS=OFF -DGIFTCARVER_BUILD_BENCHMARKS=OFF
             -DCMAKE_CXX_COMPILER=clang++)
    export CC=clang CXX=clang++
    # Only the harnesses: the game program and its window libraries are not needed.
    [ $# -gt 0 ] || set -- fuzzers
    ;;
  *) echo "unknown build flavour: $flavour (release, asan or fuzz)" >&2; exit 2 ;;
esac

# A compiler cache, where the machine has one, serves every clone and worktree:
# paths inside the tree are hashed relative to it.
if command -v ccache >/dev/null 2>&1; then
  options+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
fi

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
