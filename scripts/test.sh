#!/usr/bin/env bash
# Installs or names what the build needs, builds for every interpreter
# 3.8-3.13 found on PATH or under pyenv (or those an existing build dir was
# configured with) and runs the whole test suite for each.
#   scripts/test.sh --reuse-handles [3.X...]   runs instead the whole suite
# with released handle values reused (ZORVIK_STANDIN_REUSE_HANDLES=1,
# standin/README.md): the tests of those interpreters (default: python3's) and
# those of no interpreter, the stand-in's self-test among them.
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
  shift
  [ "$#" -gt 0 ] || set -- "$(python3 -c 'import sys; print("%d.%d" % sys.version_info[:2])')"
  # The stand-in's control test checks that the variable reached the runtime,
  # so each interpreter asked for must have it: one not built would pass unseen.
  for version in "$@"; do
    if ! ctest --test-dir "$build" -N -R "^py${version//./\\.}/standin_control\$" | grep '^ *Test *#' >/dev/null; then
      echo "test.sh: no test py$version/standin_control in $build" >&2
      exit 1
    fi
  done
  # Every test but those of the interpreters not asked for.
  others=()
  for version in $versions; do
    case " $* " in *" $version "*) ;; *) others+=("${version//./\\.}") ;; esac
  done
  exclude=()
  if [ "${#others[@]}" -gt 0 ]; then exclude=(-E "^py($(IFS='|'; echo "${others[*]}"))/"); fi
  echo "test.sh: the whole suite for CPython $(echo "$*" | sed 's/ /, /g') with ZORVIK_STANDIN_REUSE_HANDLES=1"
  ZORVIK_STANDIN_REUSE_HANDLES=1 ctest --test-dir "$build" -j "$jobs" --output-on-failure ${exclude[@]+"${exclude[@]}"}
  exit
fi
ctest --test-dir "$build" -j "$jobs" --output-on-failure
