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


# The cold start-up: the first import of a process that never started the
# module (forked from one that imported only the siblings), on a thread that
# then ends, with one C++ allocation failing.  The child then imports it
# again on the main thread and must get the whole module (and use it), loads an extension
# module not loaded yet (a library load on another thread than the failed
# one, which waits for ever for a loader lock a failed import left held) and
# ends normally.  Each child answers through a pipe that its end closes; one
# not done within its time counts as hung.
COLD_POOL = failing_new.SETUP + """
    import json, os, select, signal, sys, threading, time
    from support.procs import forked_answer
    import zorvik, zorvik.lumiret, zorvik.fendrel, zorvik.quessel
    assert "zorvik.imaging" not in sys.modules and "_sqlite3" not in sys.modules

    record_new = ctypes.CDLL(None).zorvik_record_new
    record_new.argtypes, record_new.restype = [ctypes.c_int], ctypes.c_long
    new_caller = ctypes.CDLL(None).zorvik_new_caller
    new_caller.argtypes, new_caller.restype = [ctypes.c_long], ctypes.c_void_p

    def whole(module):
        tree = [v for v in vars(module.fileformats).values() if type(v) is type(sys)]
        return "%s %d" % (module.VERSION, len(tree))

    def first_import(n, answer):
        fail_new_after(n)
        try:
            import zorvik.imaging
        except BaseException as error:
            answer.append("%s: %s" % (type(error).__name__, error))
        else:
            answer.append("ok")
        finally:
            fail_new_after(-1)

    def child(n, write):
        answer = []
        first = threading.Thread(target=first_import, args=(n, answer))
        first.start()
        first.join()
        import zorvik.imaging as imaging
        answer.append(whole(imaging))
        # Made from what the stand-in registers as it loads: its tables, its
        # model classes, a table of entries made with their names.
        answer.append("%d %d %r" % (imaging.Color.red.to_argb(), imaging.Size(3, 4).width,
                                    imaging.ColorMatrix().matrix00))
        import _sqlite3
        answer.append(_sqlite3.__name__)
        os.write(write, json.dumps(answer).encode())
        os.close(write)

    def counting_run():
        # The allocations of a whole cold start-up, and the first index of
        # each place that allocates (the children share this process's
        # addresses).
        def counted(write):
            record_new(1)
            import zorvik.imaging
            count = record_new(0)
            firsts = {}
            for index in range(count):
                firsts.setdefault(new_caller(index), index)
            os.write(write, json.dumps([count, sorted(firsts.values())]).encode())
        return json.loads(forked_answer(counted))

    def start(n):
        read, write = os.pipe()
        sys.stdout.flush()
        sys.stderr.flush()
        pid = os.fork()
        if pid == 0:
            os.close(read)
            child(n, write)
            sys.exit(0) # through the interpreter's own end
        os.close(write)
        return pid, read

    def run_all(points, pool, per_child, give_up=5):
        # Each point in a child of its own, `pool` at a time: the failures as
        # [point, what went wrong] (no child starts after the first
        # `give_up`), and the answers of the others by point.
        points = list(points)
        running, failures, answers = {}, [], {}
        while points or running:
            while points and len(running) < pool and len(failures) < give_up:
                n = points.pop(0)
                pid, read = start(n)
                running[read] = (n, pid, time.monotonic() + per_child, [])
            if not running:
                break
            soonest = min(deadline for _, _, deadline, _ in running.values())
            ready = select.select(list(running), [], [], max(0.0, soonest - time.monotonic()))[0]
            for read in list(running):
                n, pid, deadline, chunks = running[read]
                if read in ready:
                    chunk = os.read(read, 1 << 16)
                    if chunk:
                        chunks.append(chunk)
                        continue
                elif time.monotonic() < deadline:
                    continue
                else:
                    os.kill(pid, signal.SIGKILL)
                del running[read]
                os.close(read)
                status = os.waitpid(pid, 0)[1]
                text = b"".join(chunks).decode()
                if read not in ready:
                    failures.append([n, "hung (%s)" % text])
                elif status != 0:
                    failures.append([n, "ended with status %d (%s)" % (status, text)])
                else:
                    answers[n] = json.loads(text)
        return failures, answers
"""

COLD_SWEEP = """
    count, firsts = counting_run()
    points = sorted(set(range(DENSE)) | set(range(DENSE, count, STRIDE)) | set(firsts) | {count})
    failures, answers = run_all(points, POOL, PER_CHILD)
    print(json.dumps([count, len(firsts), failures, answers]))
"""

# A cold start-up's failure: MemoryError before any phase, else the phase's
# coded ImportError, or the type registry's own.
COLD_TEXTS = re.compile(r"^(MemoryError: .*|ImportError: (zorvik\.imaging could not make its type registry"
                        r"|One or more errors occurred while loading the module "
                        r"'zorvik\.imaging' \(-10\d\d\)|Module initialization internal error \(-10\d\d\) <[^>]*>"
                        r"|Type initialization internal error \(-10\d\d\) <[^>]*>))$", re.S)


@unittest.skipUnless(failing_new.USABLE, failing_new.UNUSABLE)
class CxxColdMemoryFailureTest(unittest.TestCase):
    """Each C++ allocation of a cold start-up failing in turn, the stand-in's
    load (its static objects) among them."""
    # The stand-in's load and all before it (about 3,300 allocations on 3.11)
    # densely, the rest of a start-up (about 31,700) by a stride, and the
    # first allocation of every place that allocates.
    DENSE, STRIDE, POOL, PER_CHILD = 3500, 97, 4, 30

    def test_every_cold_allocation_fails_as_an_import_error_and_the_next_import_starts(self):
        sweep = COLD_SWEEP
        for name in ("DENSE", "STRIDE", "POOL", "PER_CHILD"):
            sweep = sweep.replace(name, str(getattr(self, name)))
        done = run_python(COLD_POOL, sweep, LD_PRELOAD=failing_new.LIBRARY, timeout=1200)
        self.assertEqual(done.returncode, 0, done.stderr.decode()[-3000:])
        count, places, failures, answers = json.loads(done.stdout.decode().splitlines()[-1])
        self.assertGreater(count, self.DENSE)
        self.assertGreater(places, 20)
        self.assertEqual(failures, [])
        wrong = {n: answer for n, answer in answers.items()
                 if not (answer[0] == "ok" or COLD_TEXTS.match(answer[0])) or answer[1:] != ["26.10.0.0 25", "-65536 3 1.0", "_sqlite3"]}
        self.assertEqual(wrong, {})
        # Past the start-up's allocations the first import succeeds.
        self.assertEqual(answers[str(count)][0], "ok")
        # The sweep reaches the module's own failure paths.
        self.assertGreater(sum(answer[0] != "ok" for answer in answers.values()), 100)


if __name__ == "__main__":
    unittest.main()
