#!/usr/bin/env bash
# Builds everything for one interpreter with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs the whole suite under them.  The
# interpreter is a release build: the sanitizer runtimes are preloaded into the
# test processes and Python allocates with malloc, so that its objects are
# checked too.  Leak detection stays off: the interpreter itself keeps memory
# until exit; leaks of managed handles are caught by the tests.
#   scripts/sanitize.sh --reuse-handles   runs instead the tests of
# scripts/reuse_handles.sh with released handle values reused (a subset:
# scripts/test.sh --reuse-handles runs the whole suite so, without sanitizers).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/scripts/prerequisites.sh" --sanitizers "${ZORVIK_SANITIZE_PYTHON:-python3}"
build="${ZORVIK_SANITIZE_BUILD_DIR:-$here/build-sanitize}"
python="${ZORVIK_SANITIZE_PYTHON:-$(command -v python3)}"
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
jobs="$(getconf _NPROCESSORS_ONLN 2>/dev/null || echo 4)"
cxx="$(command -v c++)"

sanitized_build() { # <build dir> [cmake -D options...]
  "$here/scripts/build.sh" "$1" -DZORVIK_PYTHONS="$python" -DCMAKE_BUILD_TYPE=Debug "${@:2}" \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_MODULE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
}
sanitized_tests() { # <build dir> [ctest options...]
  LD_PRELOAD="$("$cxx" -print-file-name=libasan.so):$("$cxx" -print-file-name=libubsan.so)" \
  PYTHONMALLOC=malloc \
  ASAN_OPTIONS="detect_leaks=0:halt_on_error=1:suppressions=$here/scripts/asan_suppressions.txt" \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$1" -j "$jobs" --output-on-failure "${@:2}"
}

sanitized_build "$build"
if [ "${1:-}" = --reuse-handles ]; then
  source "$here/scripts/reuse_handles.sh"
  reuse_handles_tests "$build" "$("$python" -c 'import sys; print("%d.%d" % sys.version_info[:2])')" \
    sanitized_tests "$build"
else
  sanitized_tests "$build"
fi
