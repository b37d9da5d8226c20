"""Memory failure: wherever an allocation of a start-up fails, it raises
(MemoryError or one of the start-up's ImportErrors), never crashes, and a
later start-up in the same process builds the whole module; the module's own
C++ allocations failing, in a start-up or a table's binding, raise too."""
import json
import re
import unittest

from support import failing_new, nomemory
from support.procs import run_python

# Not repeated in one process (support.repeat): every test starts fresh interpreters.
REPEATABLE = False

# The module's entry is called directly, after the siblings' imports and a
# first start-up that an interrupt at its last enumeration failed, so that the
# failing allocation falls into the module's own start-up, the first to
# succeed (one start-up per interpreter): the interpreter's import
# bookkeeping, and the readying of a static type for the first time, do not
# survive an allocation failure on every interpreter release.  LAST is the
# number of calls into the enum module a whole start-up makes (`count_calls`).
WARM_UP = """
    import ctypes, glob, os, sys
    import zorvik, zorvik.lumiret, zorvik.fendrel, zorvik.quessel
    path = glob.glob(os.path.join(list(zorvik.__path__)[0], "imaging.*"))[0]
    entry = ctypes.PyDLL(path).PyInit_imaging
    entry.restype = ctypes.py_object
    calls = [0]

    def interrupt(frame, event, arg):
        if event == "call" and frame.f_code.co_filename.endswith("enum.py"):
            calls[0] += 1
            if calls[0] == LAST:
                sys.settrace(None)
                raise KeyboardInterrupt
        return None

    sys.settrace(interrupt)
    try:
        entry()
    except ImportError as error:
        sys.stderr.write("WARMED %s\\n" % type(error.__cause__ or error.__context__).__name__)
    sys.settrace(None)
    if LAST == 0:
        print(calls[0])
"""


def warm_up(last):
    return WARM_UP.replace("LAST", str(last))


def count_calls():
    """The calls into the enum module a whole start-up through the entry makes."""
    done = run_python(warm_up(0))
    if done.returncode != 0:
        raise AssertionError(done.stderr.decode())
    return int(done.stdout.decode().split()[-1])


FAIL_ONE_ALLOCATION = """
    import _testcapi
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

# A bare MemoryError only where no phase has begun (the start-up's mark, the
# identifiers); every phase fails with its code.
STARTUP_TEXTS = re.compile(
    r"^FAILED (MemoryError: |ImportError: (One or more errors occurred while loading the module "
    r"'zorvik\.imaging' \(-10(0[1-9]|1[0-9]|2[0-3])\)|Module initialization internal error \(-10(0[23]|23)\) <[^>]*>"
    r"|Type initialization internal error \(-10(1[3-6]|2[02])\) <[^>]*>))$")


@nomemory.needs_hook
class MemoryFailureTest(unittest.TestCase):
    # Every allocation up to the package tree's (the phases before it are
    # short), then every 5th of a start-up, which takes about 900 here.
    POINTS = [*range(1, 400), *range(400, 1100, 5)]

    def test_every_failure_is_reported_and_recovered(self):
        seen = set()
        uncoded, coded = [], []
        warmed = warm_up(count_calls())
        for n in self.POINTS:
            proc = run_python(warmed, FAIL_ONE_ALLOCATION.replace("int(sys.argv[1])", str(n)))
            lines = proc.stderr.decode().splitlines()
            with self.subTest(allocation=n):
                self.assertEqual(proc.returncode, 0, proc.stderr)
                self.assertEqual(lines[:1], ["WARMED KeyboardInterrupt"])
                lines = lines[1:]
                if lines == ["IMPORTED"]:
                    continue
                self.assertEqual(len(lines), 2, lines)
                self.assertRegex(lines[0], STARTUP_TEXTS)
                self.assertEqual(lines[1], "THEN 26.10.0.0 25")
                (uncoded if lines[0].startswith("FAILED MemoryError") else coded).append(n)
                seen.add(lines[0].split(":")[0] + ":" + "".join(re.findall(r"\((-\d+)\)", lines[0])))
        # The sweep reaches the module's own failure paths, not only the interpreter's.
        self.assertLess(max(uncoded, default=0), min(coded, default=0) if coded else 1 << 30)
        codes = {entry.rpartition(":")[2] for entry in seen}
        self.assertTrue({"-1002", "-1003", "-1023"} <= codes and len(codes) >= 5, seen)


SETUP = failing_new.SETUP + """
    import json

    def refused_twice(outcomes):
        return outcomes[-2:] == ["TypeError", "TypeError"]
"""

# A start-up of the module (after a failed first one, as the start-up fault
# sweep does) makes every enumeration again and records each in a map.
STARTUPS = """
    print(json.dumps(sweep(entry, stops=refused_twice)))
"""

# A table whose binding fails builds its error text while it binds.
FAILED_BINDING = """
    import zorvik.imaging as imaging
    print(json.dumps(sweep(imaging.Point._type_of, stops=refused_twice)))
"""
POINT_CLASS = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Point_49E9716C"


@unittest.skipUnless(failing_new.USABLE, failing_new.UNUSABLE)
class CxxMemoryFailureTest(unittest.TestCase):
    """C++ allocations that fail (std::bad_alloc) where the interpreter's
    frames are next become MemoryError there, never an exception unwinding
    into the interpreter (which ends the process): an operator new that
    fails on request is preloaded."""
    def sweep(self, *scenario, **variables):
        done = run_python(SETUP, *scenario, LD_PRELOAD=failing_new.LIBRARY, **variables)
        self.assertEqual(done.returncode, 0, done.stderr.decode()[-2000:])
        return json.loads(done.stdout.decode().splitlines()[-1])

    def test_a_start_up_that_runs_out_of_memory_raises(self):
        outcomes = self.sweep(warm_up(count_calls()), STARTUPS)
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
