"""Test-only element types for arrays whose own element types are not
catalogued yet: none today (TiffFrame[], IGifBlock[], TiffSampleFormats[] and
EmfPointEnum[] are shown over their real, catalogued elements).  Written
over a copy of api/ they make such arrays ready, as the real element types
will.

    python3 tests/support/element_catalogue.py OUT [API]

copies API (api/ of this tree by default) to OUT and adds the test-only types to
their namespaces' files there (a namespace the catalogue has no file for yet
gets one of the test-only types alone); files whose text is unchanged are
left alone, so a build configured over OUT regenerates nothing when nothing
changed.  `ZORVIK_TEST_ELEMENTS=ON` builds the module this way
(cmake/generated.cmake).
"""
import ast
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools"))

import generate  # noqa: E402  (tools/ is not a package)
from catalogue import FILE_NAME  # noqa: E402

CLASS_ARRAY = "74EA2F28"      # FileFormats.Tiff.TiffFrame[], with a converter from Python
INTERFACE_ARRAY = "B9AAA04F"  # FileFormats.Gif.IGifBlock[], output only
BYTE_ENUM_ARRAY = "C642B541"  # FileFormats.Emf.Emf.Consts.EmfPointEnum[], 8 bits
WORD_ENUM_ARRAY = "49A0DABC"  # FileFormats.Tiff.Enums.TiffSampleFormats[], 32 bits signed

# (folder below api/, namespace file with the test-only "types" and
# "enumerations" to add); none are needed today.
NAMESPACES = []


def _write_if_changed(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    generate.write_if_changed(path, text)


def _catalogued(source, below):
    """The namespace file of `source` below that folder, or None."""
    path = os.path.join(source, below, FILE_NAME)
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8") as handle:
        return ast.literal_eval(handle.read())


def _with_test_types(data, test):
    """The namespace `data` (None: none yet) with the test-only types and
    enumerations of `test` added after its own.  A name it catalogues itself
    is refused: once the real type is there, it takes the test-only one's
    place."""
    if data is None:
        return test
    own = {entry["name"] for key in ("types", "enumerations") for entry in data.get(key, [])}
    added = dict(data)
    for key in ("types", "enumerations"):
        for entry in test[key]:
            if entry["name"] in own:
                raise SystemExit("%s catalogues %s now: take its test-only type out of %s"
                                 % (data["namespace"], entry["name"], os.path.basename(__file__)))
        added[key] = list(data.get(key, [])) + test[key]
    return added


def write(api, source=None):
    """Adds the test-only types to the namespace files of the catalogue
    folder `api`, as `source` (default `api`) has them."""
    namespaces = [(below, _with_test_types(_catalogued(source or api, below), test)) for below, test in NAMESPACES]
    for below, data in namespaces:
        _write_if_changed(os.path.join(api, below, FILE_NAME), repr(data))


def make(out, source=os.path.join(ROOT, "api")):
    """`source` copied to `out` with the test-only types added; a file of
    `out` that `source` no longer has is removed."""
    overlaid = {os.path.join(below, FILE_NAME) for below, _ in NAMESPACES}
    wanted = set()
    for folder, _, names in os.walk(source):
        for name in names:
            if name.endswith(".py"):
                relative = os.path.relpath(os.path.join(folder, name), source)
                wanted.add(relative)
                if relative not in overlaid:
                    with open(os.path.join(source, relative), encoding="utf-8") as handle:
                        _write_if_changed(os.path.join(out, relative), handle.read())
    write(out, source)
    for folder, _, names in os.walk(out):
        for name in names:
            relative = os.path.relpath(os.path.join(folder, name), out)
            if relative not in wanted | overlaid:
                os.remove(os.path.join(out, relative))


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: element_catalogue.py OUT [API]")
    make(*(os.path.abspath(path) for path in sys.argv[1:]))
