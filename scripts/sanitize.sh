#!/usr/bin/env bash
# Builds the tree with AddressSanitizer and UndefinedBehaviorSanitizer in build-sanitize/ and
# runs the unit tests there (not the end-to-end roads); a report of either fails its test.
# What is Qt's or the system libraries' own is suppressed in scripts/sanitize.supp.
# Its warnings are not errors: GCC warns of uninitialized values under the sanitizers where none is.
# The core and window libraries are shared here, one copy for all the test programs.
# -O1 with line tables only (-g1) is the sanitizers' own advice: every report still names its file
# and line, and the tree compiles in well under half the time of -O2 with full debug information.
# The benchmarks are not built here: nothing runs them under the sanitizers.
# Usage: scripts/sanitize.sh [ctest arguments, e.g. -R tst_payment]
set -euo pipefail
cd "$(dirname "$0")/.."
flags="-fsanitize=address,undefined -fno-omit-frame-pointer"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags" \
  -DJXC_SHARED_LIBS=ON -DJXC_WERROR=OFF -DJXC_BENCH=OFF >/dev/null
cmake --build build-sanitize --parallel "$(nproc)"
supp="$PWD/scripts/sanitize.supp"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=0"
export LSAN_OPTIONS="suppressions=$supp:print_suppressions=0"
export UBSAN_OPTIONS="suppressions=$supp:print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-sanitize --output-on-failure --parallel "$(nproc)" -E '^e2e_' "$@"
