"""Start-up under memory failure: wherever an allocation of a start-up fails,
it raises (MemoryError or one of the start-up's ImportErrors), never crashes,
and a later start-up in the same process builds the whole module."""
import re
import sys
import unittest

from support.procs import run_python

# Not repeated in one process (support.repeat): every test starts fresh interpreters.
REPEATABLE = False

try:
    import _testcapi
    HAVE_FAULTS = hasattr(_testcapi, "set_nomemory")
except ImportError:
    HAVE_FAULTS = False

# The module's entry is called directly, after a first import, so that the
# failing allocation falls into the module's own start-up: the interpreter's
# import bookkeeping, and the readying of a static type for the first time,
# do not survive an allocation failure on every interpreter release.
FAIL_ONE_ALLOCATION = """
    import ctypes, glob, os, sys
    import zorvik, zorvik.imaging
    import _testcapi
    path = glob.glob(os.path.join(list(zorvik.__path__)[0], "imaging.*"))[0]
    entry = ctypes.PyDLL(path).PyInit_imaging
    entry.restype = ctypes.py_object
    n = int(sys.argv[1])
    _testcapi.set_nomemory(n, n + 1)
    try:
        entry()
    except BaseException as error:
        _testcapi.remove_mem_hooks()
        sys.stderr.write("FAILED %s: %s\\n" % (type(error).__name__, error))
        module = entry()
        tree = [v for v in vars(module.fileformats).values() if type(v) is type(sys)]
        sys.stderr.write("THEN %s %d\\n" % (module.VERSION, len(tree)))
    else:
        _testcapi.remove_mem_hooks()
        sys.stderr.write("IMPORTED\\n")
"""

STARTUP_TEXTS = re.compile(
    r"^FAILED (MemoryError: .*|ImportError: (One or more errors occurred while loading the module "
    r"'zorvik\.imaging' \(-10(0[1-9]|1[0-9]|2[0-3])\)|Module initialization internal error \(-10(0[23]|23)\) <[^>]*>"
    r"|Type initialization internal error \(-10(1[3-6]|2[02])\) <[^>]*>))$")


@unittest.skipUnless(HAVE_FAULTS, "the interpreter has no allocation fault injection")
class MemoryFailureTest(unittest.TestCase):
    # Every 5th allocation of a start-up, which takes about 900 here.
    POINTS = range(1, 1100, 5)

    def test_every_failure_is_reported_and_recovered(self):
        seen = set()
        for n in self.POINTS:
            proc = run_python(FAIL_ONE_ALLOCATION.replace("int(sys.argv[1])", str(n)))
            lines = proc.stderr.decode().splitlines()
            with self.subTest(allocation=n):
                self.assertEqual(proc.returncode, 0, proc.stderr)
                if lines == ["IMPORTED"]:
                    continue
                self.assertEqual(len(lines), 2, lines)
                self.assertRegex(lines[0], STARTUP_TEXTS)
                self.assertEqual(lines[1], "THEN 26.10.0.0 25")
                seen.add(lines[0].split(":")[0] + ":" + "".join(re.findall(r"\((-\d+)\)", lines[0])))
        # The sweep reaches the module's own failure paths, not only the interpreter's.
        codes = {entry.rpartition(":")[2] for entry in seen}
        self.assertTrue({"-1002", "-1003", "-1023"} <= codes and len(codes) >= 5, seen)


if __name__ == "__main__":
    unittest.main()
