#!/usr/bin/env bash
# Installs or names what the build needs (scripts/prerequisites.sh, for the
# interpreters it builds), then configures and builds the module, the sibling
# modules and the stand-in runtime.
#   scripts/build.sh [build dir] [cmake -D options...]
# Without options every interpreter 3.8-3.13 found on PATH or under pyenv is built.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
shift || true
jobs="$(getconf _NPROCESSORS_ONLN 2>/dev/null || echo 4)"

# The interpreters checked: those -DZORVIK_PYTHONS names, else those the build
# folder was configured with (none named: those it found passed its probe),
# else python3, as scripts/test.sh checks it.
pythons=python3
if [ -f "$build/CMakeCache.txt" ]; then
  pythons="$(sed -n 's/^ZORVIK_PYTHONS:[A-Z]*=//p' "$build/CMakeCache.txt")"
fi
previous=
for argument in "$@"; do
  # cmake takes "-D NAME=VALUE" as well.
  if [ "$previous" = -D ]; then argument="-D$argument"; fi
  case "$argument" in
    -DZORVIK_PYTHONS=*|-DZORVIK_PYTHONS:*=*) pythons="${argument#*=}" ;;
  esac
  previous="$argument"
done
IFS=';' read -r -a interpreters <<<"$pythons"
bash "$here/scripts/prerequisites.sh" ${interpreters[@]+"${interpreters[@]}"}
cmake -S "$here" -B "$build" "$@" >/dev/null
cmake --build "$build" -j "$jobs"
