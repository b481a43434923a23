#!/usr/bin/env bash
# Configures and builds the Release tree in build/; the build also lays out the program folder build/bin.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --parallel "$(nproc)"
