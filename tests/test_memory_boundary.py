"""C++ allocations that fail (std::bad_alloc) where the interpreter's frames
are next become MemoryError there, never an exception unwinding into the
interpreter (which ends the process).  Scenarios run in fresh interpreters
with an operator new that fails on request preloaded."""
import json
import os
import sys
import unittest

from support.procs import run_python

# Not repeated in one process (support.repeat): every test starts fresh interpreters.
REPEATABLE = False

FAILING_NEW = os.environ.get("ZORVIK_TEST_FAILING_NEW", "")
# The sanitizers replace operator new themselves.
SANITIZED = "asan" in os.environ.get("LD_PRELOAD", "") or "ASAN_OPTIONS" in os.environ

SETUP = """
    import ctypes, json
    fail_new_after = ctypes.CDLL(None).zorvik_fail_new_after
    fail_new_after.argtypes = [ctypes.c_long]

    def sweep(action, limit=5000):
        '''action() with the first, second, ... C++ allocation failing, until
        one run needs none of them: the names of what each run raised.'''
        outcomes = []
        for count in range(limit):
            fail_new_after(count)
            try:
                action()
            except BaseException as error:
                outcomes.append(type(error).__name__)
            else:
                outcomes.append("ok")
            finally:
                fail_new_after(-1)
            if outcomes[-1] == "ok" or outcomes[-2:] == ["TypeError", "TypeError"]:
                break
        return outcomes
"""

# A start-up of the module (after a first import, as the start-up fault
# sweep does) makes every enumeration again and records each in a map.
STARTUPS = """
    import glob, os
    import zorvik, zorvik.imaging
    path = glob.glob(os.path.join(list(zorvik.__path__)[0], "imaging.*"))[0]
    entry = ctypes.PyDLL(path).PyInit_imaging
    entry.restype = ctypes.py_object
    print(json.dumps(sweep(entry)))
"""

# A table whose binding fails builds its error text while it binds.
FAILED_BINDING = """
    import zorvik.imaging as imaging
    print(json.dumps(sweep(imaging.Point._type_of)))
"""
POINT_CLASS = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Point_49E9716C"


@unittest.skipUnless(FAILING_NEW and sys.platform.startswith("linux") and not SANITIZED,
                     "needs the preloaded operator new")
class MemoryBoundaryTest(unittest.TestCase):
    def sweep(self, scenario, **variables):
        done = run_python(SETUP, scenario, LD_PRELOAD=FAILING_NEW, **variables)
        self.assertEqual(done.returncode, 0, done.stderr.decode()[-2000:])
        return json.loads(done.stdout.decode().splitlines()[-1])

    def test_a_start_up_that_runs_out_of_memory_raises(self):
        outcomes = self.sweep(STARTUPS)
        self.assertEqual(outcomes[-1], "ok")
        self.assertGreater(len(outcomes), 1)
        self.assertEqual(set(outcomes[:-1]), {"ImportError"})

    def test_a_binding_that_runs_out_of_memory_raises_and_binds_again(self):
        outcomes = self.sweep(FAILED_BINDING, ZORVIK_STANDIN_FAIL_BIND=POINT_CLASS + ":btp_TypeOf")
        # Out of memory while the table binds: MemoryError, and the next
        # guard binds again, until the binding's own failure stays.
        self.assertEqual(outcomes[-2:], ["TypeError", "TypeError"])
        self.assertGreater(len(outcomes), 2)
        self.assertEqual(set(outcomes[:-2]), {"MemoryError"})


if __name__ == "__main__":
    unittest.main()
