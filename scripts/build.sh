#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR); extra arguments go to CMake.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
cxx=${CXX:-}
if [ -z "$cxx" ] && command -v clang++ >/dev/null; then cxx=clang++; fi
launcher=()
if command -v ccache >/dev/null; then
  # Paths relative to the checkout, so that clones and work trees share hits.
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
  export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# One configuration for run.sh and test.sh, so that either reuses what the other built: warnings
# are errors, as the tests demand (the build is kept free of them under clang++ and g++).
# Arguments come after it and override it (-DQUORLIN_WERROR=OFF for a compiler that warns more).
cmake -S "$root" -B "$build" -G Ninja ${cxx:+-DCMAKE_CXX_COMPILER=$cxx} "${launcher[@]}" -DQUORLIN_WERROR=ON "$@"
cmake --build "$build" --parallel "$(nproc)"
