#!/usr/bin/env bash
# Builds the libFuzzer target tests/fuzz/round_trips.cpp with clang (the
# converters it drives compiled in, instrumented, under AddressSanitizer)
# against one interpreter's library, and runs it for a while:
#   scripts/fuzz.sh [seconds] [libFuzzer options...]
# ZORVIK_FUZZ_PYTHON picks the interpreter (default python3), ZORVIK_FUZZ_DIR
# the folder of the binary and its corpus.  Not part of the build or of CI.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
shift || true
python="${ZORVIK_FUZZ_PYTHON:-$(command -v python3)}"
out="${ZORVIK_FUZZ_DIR:-$here/build-fuzzer}"
config="$python-config"
[ -x "$config" ] || config="$(dirname "$python")/python3-config"
mkdir -p "$out/corpus"
clang++ -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$here" $("$config" --includes) \
  "$here/tests/fuzz/round_trips.cpp" \
  "$here"/core/{conv_datetime,conv_decimal,datetime_api,errors,identifiers,imports,strings}.cpp \
  $("$config" --embed --ldflags) -o "$out/round_trips"
# The interpreter finds its standard library from its own prefix, not from
# the fuzzer's path; its allocations stay out of the leak report.
PYTHONHOME="$("$python" -c 'import sys; print(sys.base_prefix)')" \
ASAN_OPTIONS=detect_leaks=0 \
  "$out/round_trips" -max_total_time="$seconds" -artifact_prefix="$out/" "$@" "$out/corpus"
