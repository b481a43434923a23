#!/usr/bin/env bash
# Builds the benchmarks, makes a busy shop's database in a folder (once) and measures the counter.
# Usage: bench/run.sh [FOLDER] [--scale S]   (FOLDER defaults to /tmp/jxc-shop)
set -euo pipefail
cd "$(dirname "$0")/.."
folder="${1:-/tmp/jxc-shop}"
shift || true
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --parallel "$(nproc)" --target jxc-bench jxc-bench-generate
if [ ! -f "$folder/shd.mdb" ]; then
  build/bench/jxc-bench-generate "$folder" "$@"
fi
echo "machine: $(nproc) x $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')"
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" build/bench/jxc-bench "$folder"
