#!/usr/bin/env bash
# Builds for one interpreter and runs each test module several times in one
# process, failing when managed handles or allocated memory blocks grow from
# run to run (tests/support/repeat.py).  No debug interpreter is needed.
#   ZORVIK_LEAKCHECK_PYTHON       the interpreter (default: python3)
#   ZORVIK_LEAKCHECK_BUILD_DIR    the build (default: build-leakcheck); an
#                                 existing one keeps its interpreters
#   ZORVIK_LEAKCHECK_REPETITIONS  runs per module, the warm-up included (default: 5)
# Arguments name test modules to check (default: all).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/scripts/prerequisites.sh" "${ZORVIK_LEAKCHECK_PYTHON:-python3}"
build="${ZORVIK_LEAKCHECK_BUILD_DIR:-$here/build-leakcheck}"
# The tests run from their own folder: an interpreter given by a path is
# taken against the folder the script was started in, a bare name is looked
# up on PATH.
python="${ZORVIK_LEAKCHECK_PYTHON:-python3}"
case "$python" in
  */*) python="$(cd "$(dirname "$python")" && pwd)/$(basename "$python")" ;;
  *) python="$(command -v "$python")" ;;
esac
if [ -f "$build/CMakeCache.txt" ]; then
  "$here/scripts/build.sh" "$build" >/dev/null
else
  "$here/scripts/build.sh" "$build" -DZORVIK_PYTHONS="$python" >/dev/null
fi
# So is a relative build folder.
build="$(cd "$build" && pwd)"
cd "$here/tests"
# The bad-input test is bounded by time: repetitions must draw the same
# inputs, or their block counts differ by what the inputs made.
export ZORVIK_BAD_INPUT_SEED="${ZORVIK_BAD_INPUT_SEED:-$RANDOM}" ZORVIK_BAD_INPUT_ROUNDS="${ZORVIK_BAD_INPUT_ROUNDS:-200}"
echo "leak check: bad-input seed $ZORVIK_BAD_INPUT_SEED, $ZORVIK_BAD_INPUT_ROUNDS rounds"
"$python" -m support.repeat --build-dir "$build" -r "${ZORVIK_LEAKCHECK_REPETITIONS:-5}" \
  -j "$(getconf _NPROCESSORS_ONLN 2>/dev/null || echo 4)" "$@"
