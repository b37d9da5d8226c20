"""Writes the export list of a library built from some objects, for test-only
modules that link against it and call into it:

    python3 tools/module_exports.py NM FORM OUTPUT FIXED DEFINING USING

FIXED names the symbols (or globs) the library exports anyway, DEFINING its
objects and USING the test modules' objects, one a line.  What leaves the
library: FIXED, and those symbols of DEFINING that USING leaves undefined,
so nothing more than the test modules call.  FORM is `version-script` (GNU
ld) or `symbols-list` (Apple ld, names with their leading underscore).
OUTPUT is rewritten only when its text changes: an edit of a test module
relinks the library only when the module calls something new.
Standard library only: it runs with whichever interpreter builds.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from written import write_if_changed  # noqa: E402


def lines(path):
    with open(path, encoding="utf-8") as listing:
        return [line.strip() for line in listing if line.strip()]


def symbols(nm, options, objects):
    """(name, type letter) of the global symbols `nm -P` prints."""
    listing = subprocess.run([nm, *options, "-P", *objects], check=True, capture_output=True, text=True).stdout
    for row in listing.splitlines():
        fields = row.split()
        # Archive and multi-object listings head each object with "name:".
        if len(fields) >= 2 and not fields[0].endswith(":"):
            yield fields[0], fields[1]


def main(nm, form, output, fixed, defining, using):
    defined = {name for name, kind in symbols(nm, ["-g", "--defined-only"], lines(defining)) if kind != "U"}
    called = sorted({name for name, _ in symbols(nm, ["-u"], lines(using))} & defined)
    if form == "symbols-list":
        text = "".join("_" + name + "\n" for name in lines(fixed)) + "".join(name + "\n" for name in called)
    else:
        text = "{\n  global: " + "; ".join(lines(fixed)) + ";\n"
        text += "".join("    " + name + ";\n" for name in called)
        text += "  local: *;\n};\n"
    write_if_changed(output, text)


if __name__ == "__main__":
    main(*sys.argv[1:])
