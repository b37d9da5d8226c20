#!/usr/bin/env bash
# Builds the libFuzzer target tests/fuzz/round_trips.cpp for one interpreter
# (the build's fuzz_round_trips_3.X, configured with clang and ZORVIK_FUZZ:
# the converters it drives compiled from the module's sources, instrumented,
# under AddressSanitizer and UndefinedBehaviorSanitizer) and runs it:
#   scripts/fuzz.sh [seconds] [libFuzzer options...]
# for 60 seconds by default; CI gives a fixed number of inputs instead
# (`scripts/fuzz.sh 0 -runs=N`, 0 seconds being no time limit).  A crash or a
# sanitizer's report fails the script with libFuzzer's status and leaves the
# input in the folder (crash-*; the target given that file runs it again).
# ZORVIK_FUZZ_PYTHON picks the interpreter (default python3), ZORVIK_FUZZ_DIR
# the build folder (default build-fuzzer/; the corpus grows in its corpus/).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
shift || true
python="${ZORVIK_FUZZ_PYTHON:-$(command -v python3)}"
out="${ZORVIK_FUZZ_DIR:-$here/build-fuzzer}"
bash "$here/scripts/prerequisites.sh" --fuzzer "$python"
version="$("$python" -c 'import sys; print("%d.%d" % sys.version_info[:2])')"
CC=clang CXX=clang++ cmake -S "$here" -B "$out" -DZORVIK_PYTHONS="$python" -DZORVIK_FUZZ=ON >/dev/null
cmake --build "$out" -j "$(getconf _NPROCESSORS_ONLN 2>/dev/null || echo 4)" --target "fuzz_round_trips_$version"
mkdir -p "$out/corpus"
# The interpreter finds its standard library from its own prefix, not from
# the fuzzer's path; its allocations stay out of the leak report.
PYTHONHOME="$("$python" -c 'import sys; print(sys.base_prefix)')" \
ASAN_OPTIONS=detect_leaks=0 \
  "$out/py$version/fuzz_round_trips" -max_total_time="$seconds" -artifact_prefix="$out/" "$@" "$out/corpus"
