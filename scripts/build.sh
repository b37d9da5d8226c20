#!/usr/bin/env bash
# Configures and builds the module, the sibling modules and the stand-in
# runtime.  Usage: scripts/build.sh [build dir] [cmake -D options...]
# Without options every interpreter 3.8-3.13 found on PATH or under pyenv is built.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
shift || true
jobs="$(getconf _NPROCESSORS_ONLN 2>/dev/null || echo 4)"
cmake -S "$here" -B "$build" "$@" >/dev/null
cmake --build "$build" -j "$jobs"
