"""The build reruns the generator whenever a file it reads changes, and only
then: a build configured over a copy of the catalogue folder, whose generic
catalogue is edited, removed and added back between builds of the generated
code alone (target zorvik_generated).  CMake over the tree, no interpreter's
build: ctest runs it for one interpreter only."""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

REPO_ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GENERIC = os.path.join("_generic", "instances.py")

REPEATABLE = False  # no managed object, and a configured build per run

with open(os.path.join(REPO_ROOT, "api", GENERIC), encoding="utf-8") as source:
    VALID = source.read()
INVALID = VALID[:len(VALID) // 2]


def write(text):
    def change(path):
        with open(path, "w", encoding="utf-8") as out:
            out.write(text)
    return change


# Each step in turn, over one configured build: (what it does to the copy's
# generic catalogue (None: nothing), what the build then does: "not run",
# "ran" or "failed" naming the copy's file).
STEPS = (
    ("nothing changed", None, "not run"),
    ("made invalid", write(INVALID), "failed"),
    ("made whole again", write(VALID), "ran"),
    # The project's is read in its place: an older file, yet another input.
    ("removed", os.remove, "ran"),
    ("added back, invalid", write(INVALID), "failed"),
)


class GeneratorInputsTest(unittest.TestCase):
    def test_steps(self):
        with tempfile.TemporaryDirectory() as folder:
            api = os.path.join(folder, "api")
            shutil.copytree(os.path.join(REPO_ROOT, "api"), api)
            build = os.path.join(folder, "build")
            stamp = os.path.join(build, "generated", "generated.stamp")
            configured = subprocess.run(
                ["cmake", "-S", REPO_ROOT, "-B", build, "-DZORVIK_PYTHONS=" + sys.executable,
                 "-DZORVIK_API_DIR=" + api], capture_output=True, timeout=300)
            self.assertEqual(configured.returncode, 0, configured.stderr.decode())
            self.assertEqual(self.build(build, stamp)[0], "ran")
            generic = os.path.join(api, GENERIC)
            for name, change, outcome in STEPS:
                with self.subTest(name):
                    # A change lands on a later time than the last build's stamp.
                    while time.time_ns() <= os.stat(stamp).st_mtime_ns + 20_000_000:
                        time.sleep(0.01)
                    if change is not None:
                        change(generic)
                    done, output = self.build(build, stamp)
                    self.assertEqual(done, outcome, output)
                    if outcome == "failed":
                        self.assertIn(generic + ": not a single literal", output)

    def build(self, build, stamp):
        before = os.stat(stamp).st_mtime_ns if os.path.exists(stamp) else None
        done = subprocess.run(["cmake", "--build", build, "--target", "zorvik_generated"],
                              capture_output=True, timeout=600)
        output = done.stdout.decode() + done.stderr.decode()
        if done.returncode != 0:
            return "failed", output
        return ("ran" if os.stat(stamp).st_mtime_ns != before else "not run"), output


if __name__ == "__main__":
    unittest.main()
