"""Python code the stand-in runs (a finaliser, a reverse call, a file
object's method, a sequence read) that empties, removes from, grows or
disposes what the running entry works on: the entry completes or raises a
managed exception, and what it worked on is whole afterwards.  An object the
stand-in answers is alive when the module takes it, and what belongs to a
thread goes with it.  Each row runs in a fresh interpreter: a stand-in that
goes on with something freed crashes it, or the sanitizers stop it."""
import json
import textwrap
import unittest

from support import procs

# Every row starts a fresh interpreter.
REPEATABLE = False

# What every row starts with.
PRELUDE = """
import gc, json
import zorvik.imaging as imaging

def report(**seen):
    print(json.dumps(seen, sort_keys=True))

def managed_error(call):
    \"\"\"The managed exception's type name `call` raised, or None.\"\"\"
    try:
        call()
    except Exception as error:
        return type(error).__name__
    return None
"""

# Each row: name -> (script, what it reports).  A script ends with one
# report(...) line.

# The image registries: what they answer, and their reset.
REGISTRY_ROWS = {
}


# The XMP packet and its packages.
XMP_ROWS = {
}


# Images: their pages, their source stream, their pixels once disposed.
IMAGE_ROWS = {
}


# Model setters and thread-local interrupt monitors.
MODEL_ROWS = {
}


ROWS = {**REGISTRY_ROWS, **XMP_ROWS, **IMAGE_ROWS, **MODEL_ROWS}


class OwnerChangedByPythonTest(unittest.TestCase):
    def test_each_entry_completes_and_leaves_its_owner_whole(self):
        for name, (script, expected) in ROWS.items():
            with self.subTest(row=name):
                done = procs.run_python(PRELUDE, textwrap.dedent(script))
                self.assertEqual(done.returncode, 0, done.stderr.decode()[-3000:])
                self.assertEqual(done.stderr, b"")
                self.assertEqual(json.loads(done.stdout.decode().splitlines()[-1]), expected)


if __name__ == "__main__":
    unittest.main()
