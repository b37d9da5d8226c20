"""One start-up per interpreter: the module's file imported again under
another name ("imaging" from its own folder first on sys.path, "other.imaging"
by a loader given the file), after the first import, during it or inside a
first use, is refused with ImportError naming both names, and the first tree
stays whole: every namespace lists its catalogued types and conversions give
its classes.  Each row runs in a fresh interpreter."""
import json
import os
import sys
import unittest

from support.procs import run_python

REPO_ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(REPO_ROOT, "tools"))

import catalogue  # noqa: E402  (tools/ is not a package)

# Every case starts fresh interpreters: nothing to repeat in one process.
REPEATABLE = False

PRELUDE = """
import gc, importlib, importlib.machinery, importlib.util, json, os, sys
import zorvik

folder = list(zorvik.__path__)[0]
origin = next(path for path in (os.path.join(folder, "imaging" + suffix)
                                for suffix in importlib.machinery.EXTENSION_SUFFIXES) if os.path.exists(path))
outcomes = []

def again(name):
    '''The module's file imported as `name`: its folder first on sys.path
    for "imaging", a loader given the file for any other.'''
    try:
        if name == "imaging":
            sys.path.insert(0, folder)
            try:
                importlib.import_module(name)
            finally:
                sys.path.remove(folder)
        else:
            loader = importlib.machinery.ExtensionFileLoader(name, origin)
            importlib.util.module_from_spec(importlib.util.spec_from_file_location(name, origin, loader=loader))
        outcomes.append("imported")
    except ImportError as error:
        outcomes.append(str(error))

# Fires `again(name)` once, at the first call into the enum module (which
# makes the enumerations a registration makes) once `armed()` is true.
def at_enumeration(name, armed):
    def hook(frame, event, arg):
        if event == "call" and frame.f_code.co_filename.endswith("enum.py") and armed():
            sys.settrace(None)
            again(name)
        return None
    return hook

# The same at the first collection once `armed()` is true.
def at_collection(name, armed):
    def callback(phase, info):
        if phase == "start" and armed() and callback in gc.callbacks:
            gc.callbacks.remove(callback)
            again(name)
    return callback

# Inside the first import's start-up: after it imported its last sibling,
# before the import has the module.
def starting():
    return "zorvik.quessel" in sys.modules and "zorvik.imaging" not in sys.modules
"""

# The first tree afterwards: a name of a namespace nobody used, then every
# namespace's listing, and the class a conversion gives.
WHOLE = """
import zorvik.imaging as imaging

def module_of(namespace):
    module = imaging
    for part in namespace.split(".")[2:]:
        module = getattr(module, part.lower())
    return module

exif_data = hasattr(imaging.exif, "ExifData")
listed = {}
for namespace in json.loads(%r):
    module = module_of(namespace)
    names = set()
    for name in dir(module):
        value = getattr(module, name)
        if name.startswith("_") or not isinstance(value, type):
            continue  # submodules, version attributes, functions
        names.add(name)
        for nested, inner in vars(value).items():  # nested enumerations stand in their owners
            if isinstance(inner, type) and hasattr(inner, "__members__"):
                names.add(nested)
    listed[namespace] = sorted(names)
print(json.dumps({"outcomes": outcomes, "exif_data": exif_data, "listed": listed,
                  "file_format": type(imaging.RasterImage.create(3, 2).file_format) is imaging.FileFormat}))
"""

REFUSED = "zorvik.imaging was started as 'zorvik.imaging' and imported again as '%s': it starts once per interpreter"

# (the moment and the way, the other name, the scenario before WHOLE)
ROWS = [
    ("after the first import, from the package's folder first on sys.path", "imaging", """
        import zorvik.imaging
        again("imaging")
    """),
    ("after the first import, by a loader given the file", "other.imaging", """
        import zorvik.imaging
        again("other.imaging")
    """),
    ("during the first import, a trace hook in the root's enumerations", "imaging", """
        sys.settrace(at_enumeration("imaging", starting))
        import zorvik.imaging
        sys.settrace(None)
    """),
    ("during the first import, a gc callback", "other.imaging", """
        gc.set_threshold(1)
        gc.callbacks.append(at_collection("other.imaging", starting))
        import zorvik.imaging
        gc.set_threshold(700)
    """),
    ("inside a first use, a trace hook in the namespace's enumerations", "imaging", """
        import zorvik.imaging
        sys.settrace(at_enumeration("imaging", lambda: True))
        dir(zorvik.imaging.exif)
        sys.settrace(None)
    """),
    ("inside a first use, a trace hook, by a loader given the file", "other.imaging", """
        import zorvik.imaging
        sys.settrace(at_enumeration("other.imaging", lambda: True))
        dir(zorvik.imaging.fileformats.wmf.consts)
        sys.settrace(None)
    """),
]

# The same name again once the module is gone from sys.modules: the
# interpreter hands a copy of the first module, the same classes.
SAME_NAME = """
import zorvik.imaging
first = sys.modules.pop("zorvik.imaging")
import zorvik.imaging
outcomes.append([zorvik.imaging is not first, zorvik.imaging.FileFormat is first.FileFormat,
                 zorvik.imaging.exif is first.exif])
"""


class SecondStartUpTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.expected = {data["namespace"]: sorted({entry["name"] for entry in data["enumerations"] + data["types"]})
                        for data in catalogue.load()}

    def run_row(self, scenario):
        done = run_python(PRELUDE, scenario, WHOLE % json.dumps(sorted(self.expected)))
        self.assertEqual(done.returncode, 0, done.stderr.decode()[-3000:])
        return json.loads(done.stdout.decode().splitlines()[-1])

    def assert_whole(self, seen):
        self.assertTrue(seen["exif_data"])
        self.assertTrue(seen["file_format"])
        for namespace, names in self.expected.items():
            self.assertEqual(seen["listed"][namespace], names, namespace)

    def test_another_name_is_refused_at_each_moment_and_the_first_tree_stays_whole(self):
        for moment, name, scenario in ROWS:
            with self.subTest(moment):
                seen = self.run_row(scenario)
                self.assertEqual(seen["outcomes"], [REFUSED % name])
                self.assert_whole(seen)

    def test_the_same_name_after_the_module_left_sys_modules_is_a_copy(self):
        seen = self.run_row(SAME_NAME)
        self.assertEqual(seen["outcomes"], [[True, True, True]])
        self.assert_whole(seen)


if __name__ == "__main__":
    unittest.main()
