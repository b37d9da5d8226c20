#!/usr/bin/env bash
# Installs or names what the build needs, builds for every interpreter
# 3.8-3.13 found on PATH or under pyenv (or those an existing build dir was
# configured with) and runs the whole test suite for each.
#   scripts/test.sh --reuse-handles [3.X...]   runs instead the tests of
# scripts/reuse_handles.sh with released handle values reused, for those
# interpreters (default: python3's).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZORVIK_BUILD_DIR:-$here/build}"
jobs="$(getconf _NPROCESSORS_ONLN 2>/dev/null || echo 4)"
bash "$here/scripts/prerequisites.sh" python3
cmake -S "$here" -B "$build" >/dev/null
# The interpreters are those the configured tests run with ("py3.X/test_...").
versions="$(ctest --test-dir "$build" -N | sed -n 's|^ *Test *#[0-9]*: py\(3\.[0-9]*\)/.*|\1|p' | sort -u -t. -k2,2n)"
echo "test.sh: building and testing CPython $(echo "$versions" | paste -sd, | sed 's/,/, /g')"
cmake --build "$build" -j "$jobs"
if [ "${1:-}" = --reuse-handles ]; then
  source "$here/scripts/reuse_handles.sh"
  shift
  [ "$#" -gt 0 ] || set -- "$(python3 -c 'import sys; print("%d.%d" % sys.version_info[:2])')"
  for version in "$@"; do
    reuse_handles_tests "$build" "$version" ctest --test-dir "$build" -j "$jobs" --output-on-failure
  done
  exit
fi
ctest --test-dir "$build" -j "$jobs" --output-on-failure
