#!/usr/bin/env bash
# Builds every interpreter variant and runs the whole test suite.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZORVIK_BUILD_DIR:-$here/build}"
jobs="$(getconf _NPROCESSORS_ONLN 2>/dev/null || echo 4)"
"$here/scripts/build.sh" "$build"
ctest --test-dir "$build" -j "$jobs" --output-on-failure
