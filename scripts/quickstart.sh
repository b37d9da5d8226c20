#!/usr/bin/env bash
# Installs or names what the build needs, builds the module for the default
# python3 and runs the quick-start against the stand-in runtime, with the
# host's trace on.  The build's progress stays hidden; its errors show.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/scripts/prerequisites.sh" python3
build="$here/build-quickstart"
python="$(command -v python3)"
tag="$("$python" -c 'import sys; print("%d.%d" % sys.version_info[:2])')"
"$here/scripts/build.sh" "$build" -DZORVIK_PYTHONS="$python" >/dev/null
PYTHONPATH="$build/py$tag/site" \
NETCORE_WRAPPER_NETCORE_DIR_zorvik="$build/runtime" \
COREHOST_TRACE=1 \
  "$python" "$here/examples/quickstart.py"
