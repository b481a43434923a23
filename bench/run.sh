#!/usr/bin/env bash
# Builds the benchmarks, makes a busy shop's database at each scale (once: scale 1 is the busy
# shop, 2 twice its size, 10 the busy shop with ten times its history) and measures the whole
# system at each, then prints one markdown table of all scales with the machine it ran on.
# Usage: bench/run.sh [--scales 1,2] [--shops PREFIX]
#   PREFIX-s1, PREFIX-s2 ... hold the shops (PREFIX defaults to /tmp/jxc-shop); the table and
#   each scale's log go to PREFIX-results/. JOBS caps the build's parallel jobs (default nproc).
set -euo pipefail
cd "$(dirname "$0")/.."
scales="1,2"
prefix="/tmp/jxc-shop"
usage="usage: bench/run.sh [--scales 1,2] [--shops PREFIX]"
# Every argument is read before anything is built or made.
while [ $# -gt 0 ]; do
  case "$1" in
    -h | --help) echo "$usage"; exit 0 ;;
    --scales | --shops)
      if [ $# -lt 2 ]; then
        printf '%s wants a value\n%s\n' "$1" "$usage" >&2
        exit 2
      fi
      if [ "$1" = --scales ]; then scales="$2"; else prefix="$2"; fi
      shift 2 ;;
    *) printf 'unknown option %s\n%s\n' "$1" "$usage" >&2; exit 2 ;;
  esac
done
IFS=, read -r -a scale_list <<<"$scales"
results="$prefix-results"
mkdir -p "$results"

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --parallel "${JOBS:-$(nproc)}" --target jxc-bench jxc-bench-generate jxc-bench-backup

# The shops that are missing, made side by side (each generator writes on one core).
pids=()
version="$(build/bench/jxc-bench-generate --version)"
for s in "${scale_list[@]}"; do
  shop="$prefix-s$s"
  # A shop of an earlier generator is made again: its rows may be what the program now refuses.
  if [ ! -f "$shop/shd.mdb" ] || [ "$(cat "$shop/bench-shop-version" 2>/dev/null)" != "$version" ]; then
    echo "generating the shop at scale $s in $shop (minutes)"
    rm -rf "$shop"
    build/bench/jxc-bench-generate "$shop" --scale "$s" >"$results/generate-s$s.log" &
    pids+=($!)
  fi
done
for pid in "${pids[@]}"; do
  wait "$pid"
done

export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
machine="$(nproc) x $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')"
filesystem="$(df -T "$prefix-s${scale_list[0]}" | awk 'NR == 2 { print $2 " (" $1 ")" }')"
load_before="$(cut -d' ' -f1-3 /proc/loadavg)"
started="$(date -u '+%Y-%m-%d %H:%M UTC')"
combine=()
# A run that fails (a row that timed no work among them) still gives its rows to the table; the
# script fails at the end.
failed=()
for s in "${scale_list[@]}"; do
  shop="$prefix-s$s"
  echo "== scale $s: $shop ($(du -m "$shop/shd.mdb" | cut -f1) MB), load average $(cut -d' ' -f1-3 /proc/loadavg)"
  if ! build/bench/jxc-bench "$shop" --rows "$results/s$s.rows" 2>&1 | tee "$results/s$s.log"; then
    failed+=("jxc-bench at scale $s")
    [ -f "$results/s$s.rows" ] || touch "$results/s$s.rows"
  fi
  if ! build/bench/jxc-bench-backup "$shop" --rows "$results/s$s-backup.rows" 2>&1 | tee -a "$results/s$s.log"; then
    failed+=("jxc-bench-backup at scale $s")
    [ -f "$results/s$s-backup.rows" ] || touch "$results/s$s-backup.rows"
  fi
  cat "$results/s$s.rows" "$results/s$s-backup.rows" >"$results/s$s-all.rows"
  combine+=("$s" "$results/s$s-all.rows")
done
load_after="$(cut -d' ' -f1-3 /proc/loadavg)"

{
  echo "Measured $started on $machine (\`nproc\` $(nproc)), the shops on $filesystem;" \
    "load average $load_before at the start, $load_after at the end."
  echo
  build/bench/jxc-bench --combine "${combine[@]}"
} | tee "$results/table.md"
echo
echo "the table is in $results/table.md"
if [ ${#failed[@]} -gt 0 ]; then
  printf 'FAILED: %s (see its log for the rows)\n' "${failed[@]}" >&2
  exit 1
fi
