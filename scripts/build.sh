#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR); extra arguments go to CMake.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
cxx=${CXX:-}
if [ -z "$cxx" ] && command -v clang++ >/dev/null; then cxx=clang++; fi
cmake -S "$root" -B "$build" -G Ninja ${cxx:+-DCMAKE_CXX_COMPILER=$cxx} "$@"
cmake --build "$build" --parallel "$(nproc)"
