"""The synthetic catalogue of the API's full size (bench/synthetic_catalogue.py),
which the scale measurement builds: written and validated here, without a
build, so that it cannot stop loading unnoticed.  Pure Python: ctest runs it
for one interpreter only."""

import os
import re
import sys
import tempfile
import unittest

REPO_ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(REPO_ROOT, "tools"))
sys.path.insert(0, os.path.join(REPO_ROOT, "bench"))

import catalogue  # noqa: E402  (tools/ is not a package)
import synthetic_catalogue  # noqa: E402

REPEATABLE = False  # no managed object: nothing a repetition could show growing


class SyntheticCatalogueTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        out = os.path.join(cls.folder.name, "synthetic-api")
        # As bench/scale.py writes and reads it; loading validates it.
        synthetic_catalogue.write(out, catalogue.default_api_dir(), synthetic_catalogue.make_copies(catalogue.load()))
        cls.namespaces = catalogue.load(out)

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def test_full_size(self):
        self.assertEqual(synthetic_catalogue.size_of(self.namespaces), synthetic_catalogue.FULL_SIZE)

    def test_short_names_unique(self):
        # Copies of types that share a short name in different namespaces
        # land in one copy namespace under names of their own.
        names = [entry["name"] for data in self.namespaces for key in ("enumerations", "types") for entry in data[key]]
        copies = [name for name in names if "Copy" in name]
        self.assertEqual(len(copies), len(set(copies)))
        # A copy marked as the second of its short name in a copy namespace
        # (root Font and the XMP Font, say) comes with the first.
        for name in copies:
            if not name[-1].isdigit():
                self.assertIn(name[:-1], copies)


class CopyNamesTest(unittest.TestCase):
    def test_shared_short_names(self):
        taken = [("A.One", {"name": "Mode"}), ("A.Two", {"name": "Mode"}), ("A.Two", {"name": "Pen"}),
                 ("A.Three", {"name": "Mode"})]
        self.assertEqual(synthetic_catalogue.copy_names(taken, "Copy04"), {
            "A.One.Mode": "ModeCopy04", "A.Two.Mode": "ModeCopy04B", "A.Three.Mode": "ModeCopy04C",
            "A.Two.Pen": "PenCopy04", "Pen": "PenCopy04",  # a short name alone in the catalogue names it too
        })


if __name__ == "__main__":
    unittest.main()
