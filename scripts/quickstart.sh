#!/usr/bin/env bash
# Installs or names what the build needs, builds the module for the default
# python3 and runs the quick-start against the stand-in runtime, with the
# host's trace on.  The build's output goes to a log, which a failed build
# shows the errors of.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/scripts/prerequisites.sh" python3
build="$here/build-quickstart"
python="$(command -v python3)"
tag="$("$python" -c 'import sys; print("%d.%d" % sys.version_info[:2])')"
log="$build/build.log"
mkdir -p "$build"
if ! "$here/scripts/build.sh" "$build" -DZORVIK_PYTHONS="$python" >"$log" 2>&1; then
  # Errors of CMake, the compiler, make and the generator, with their context.
  if grep -q -E 'error:|Error' "$log"; then
    grep -E -B 2 -A 6 'error:|Error' "$log" | head -n 80 >&2 || true
  else
    tail -n 40 "$log" >&2
  fi
  echo "quickstart: the build failed; its whole output is in $log" >&2
  exit 1
fi
PYTHONPATH="$build/py$tag/site" \
NETCORE_WRAPPER_NETCORE_DIR_zorvik="$build/runtime" \
COREHOST_TRACE=1 \
  "$python" "$here/examples/quickstart.py"
