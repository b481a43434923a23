#!/usr/bin/env bash
# Configures and builds the Release tree in build/; the build also lays out the program folder build/bin.
# Usage: scripts/build.sh [TARGET...]   (no target: everything, tests and benchmarks included)
# JXC_WERROR=ON makes every compiler warning an error (CI sets it).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release ${JXC_WERROR:+-DJXC_WERROR=$JXC_WERROR} >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build --parallel "$(nproc)" "${targets[@]}"
