"""An exit() while the interpreter finalises a program that holds many of the
module's objects or makes calls from a finaliser: on a native thread, on a
Python thread inside a native call, on the finalising thread itself, while
the finalisation waits for ever or forks, and before it, as the atexit
functions run.  The exit's shutdown frees and drops nothing the calls and
releases of the finalisation use, and the program's own end waits for the
exit: the process ends with the exit's status, never with a signal."""
import collections
import subprocess
import sys
import unittest
from concurrent.futures import ThreadPoolExecutor

from support import exits
from support.procs import run_python

# Only starts fresh interpreters.
REPEATABLE = False

RUNS = 15
JOBS = 6
TIMEOUT = 60

# `at_timer(status)` makes a timer whose expiry calls exit(status) on a new
# native thread (one without a thread state); `in_native_call(status)` makes
# it signal a Python thread that waits in a native call (whose thread state
# the finalisation deletes, from 3.9 on), whose handler of that signal is
# exit().
# `arm(seconds)` starts the timer.  `keep(pause)` makes the runtime keep a
# Python object that writes whether it holds the interpreter lock should
# anything drop it at the exit (nothing does: no finaliser runs at an
# exit()), after a sleep of `pause` seconds.
PRELUDE = """
    import ctypes, gc, os, sys, threading, time
    import zorvik.imaging as imaging
    from support import standin

    libc = ctypes.CDLL(None)
    EXIT = ctypes.cast(libc.exit, ctypes.c_void_p).value
    SIGEV_THREAD, SIGEV_THREAD_ID, CLOCK_MONOTONIC = 2, 4, 1

    class SigEvent(ctypes.Structure):
        _fields_ = [("value", ctypes.c_void_p), ("signo", ctypes.c_int), ("notify", ctypes.c_int),
                    ("function_or_thread", ctypes.c_void_p), ("attributes", ctypes.c_void_p),
                    ("pad", ctypes.c_int * 8)]

    class TimeSpec(ctypes.Structure):
        _fields_ = [("sec", ctypes.c_long), ("nsec", ctypes.c_long)]

    class TimerSpec(ctypes.Structure):
        _fields_ = [("interval", TimeSpec), ("value", TimeSpec)]

    timer = ctypes.c_void_p()

    def make_timer(event):
        assert libc.timer_create(CLOCK_MONOTONIC, ctypes.byref(event), ctypes.byref(timer)) == 0

    def at_timer(status):
        make_timer(SigEvent(value=status, notify=SIGEV_THREAD, function_or_thread=EXIT))

    def in_native_call(status):
        libc.signal.restype, libc.signal.argtypes = ctypes.c_void_p, (ctypes.c_int, ctypes.c_void_p)
        libc.signal(status, EXIT)
        waiting = []
        ready = threading.Event()

        def wait():
            waiting.append(threading.get_native_id())
            ready.set()
            libc.pause()

        threading.Thread(target=wait, daemon=True).start()
        ready.wait()
        make_timer(SigEvent(signo=status, notify=SIGEV_THREAD_ID, function_or_thread=waiting[0]))

    def arm(seconds):
        expiry = TimerSpec(value=TimeSpec(int(seconds), int(seconds % 1 * 1e9)))
        assert libc.timer_settime(timer, 0, ctypes.byref(expiry), None) == 0

    class Kept:
        def __init__(self, pause):
            self.pause = pause

        def __del__(self, write=os.write, holds=ctypes.pythonapi.PyGILState_Check, sleep=time.sleep):
            sleep(self.pause)
            write(2, b"DROPPED %d\\n" % holds())

    def keep(pause=0):
        assert standin.keep_pyobject(Kept(pause))
    """

# Before PRELUDE: the main thread waits for ever once the interpreter has
# ended (after the module's own at-exit hook, registered later), so that
# only the exit ends the process, for an exit that may come after the end.
# The program's own exit() would come at the same time then, and two exit()
# calls at once are the C library's to order (some crash in it).
STAY_AFTER_END = """
    import ctypes
    ctypes.pythonapi.Py_AtExit(ctypes.cast(ctypes.CDLL(None).pause, ctypes.c_void_p))
    """

POINTS = """
    points = [imaging.Point(i, i) for i in range(%d)]
    arm(%r)
    """

# A finaliser that the last collection runs (the collector is off until
# then) makes calls for 0.4 s; what `%s` stands for runs once, `after`
# seconds into it.
FINALISER = """
    class AtLastCollection:
        def __init__(self):
            self.cycle = self

        def __del__(self, after=%r, monotonic=time.monotonic, Point=imaging.Point, Size=imaging.Size):
            start = monotonic()
            armed = False
            while monotonic() < start + 0.4:
                point = Point(1, 2)
                row = [Point(i, i) for i in range(100)]
                point.x + Size(3, 4).width
                if not armed and monotonic() > start + after:
                    armed = True
                    %s

    gc.disable()
    AtLastCollection()
    """

# The finalisation waits for ever in a finaliser: the exit, which waits for
# no interpreter's end, ends the process all the same.
WAITING = """
    class AtLastCollection:
        def __init__(self):
            self.cycle = self

        def __del__(self, arm=arm, wait=threading.Event().wait):
            arm(0.05)
            wait()

    gc.disable()
    AtLastCollection()
    """

# Before PRELUDE: an atexit function forks, and a native thread exits once
# the child has ended (an exit() does not wait for the interpreter's end,
# so one armed before the fork would end the process first).  The child,
# which has no such thread, ends with its own status at once.
FORKS_AT_EXIT = """
    import atexit, os, time, warnings

    def forks():
        with warnings.catch_warnings():
            warnings.simplefilter("ignore", DeprecationWarning)  # of a process with threads, from 3.12 on
            child = os.fork()
        if child:
            os.write(2, b"CHILD %d\\n" % os.waitpid(child, 0)[1])
            arm(0.01)
            time.sleep(0.1)

    atexit.register(forks)
    """

# The exit comes before the finalisation, as the atexit functions run
# Python code, and ends the process with its status whatever the
# finalisation does meanwhile.
AT_EXIT_FUNCTIONS = """
    import atexit

    def busy(seconds=0.03, monotonic=time.monotonic):
        end = monotonic() + seconds
        while monotonic() < end:
            pass

    atexit.register(busy)  # runs before the module's own
    keep(0.02)
    arm(0.005)
    """

SIGUSR1 = 10
THREADS = {
    "a native thread": ("at_timer(7)", 7),
    "a Python thread in a native call": ("in_native_call(%d)" % SIGUSR1, SIGUSR1),
}

# The snippets each row runs before PRELUDE and after it, the exit's status,
# what the process writes on stderr and the number of runs.
Row = collections.namedtuple("Row", "label before snippets status dropped runs")


def cases():
    rows = []
    for thread, (make, status) in THREADS.items():
        for delay in (0.01, 0.02, 0.04) if status == 7 else (0.02,):
            rows.append(Row("300,000 Points, %s exits %d ms after the main thread returns" % (thread, delay * 1000),
                            (STAY_AFTER_END,), (make, POINTS % (300000, delay)), status, "", RUNS))
        rows.append(Row("a finaliser making calls, %s exits 150 ms into it" % thread,
                        (), (make, FINALISER % (0.0, "arm(0.15)")), status, "", RUNS))
    # The program's own exit() comes once the interpreter has ended, long
    # after this one.
    rows.append(Row("600,000 Points, a native thread exits 20 ms after the main thread returns, then the program",
                    (), ("at_timer(7)", POINTS % (600000, 0.02)), 7, "", RUNS))
    # The finalising thread's own exit(), lending the lock or holding it.
    for library in ("CDLL", "PyDLL"):
        rows.append(Row("a finaliser making calls exits through ctypes.%s 150 ms into it" % library,
                        (), ("keep()", FINALISER % (0.15, "ctypes.%s(None).exit(7)" % library)), 7, "", RUNS))
    rows.append(Row("a finaliser waits for ever, a native thread exits", (), ("at_timer(7)", WAITING), 7, "", 3))
    if sys.version_info[:2] != (3, 12):  # 3.12 refuses os.fork() at shutdown ("can't fork at interpreter shutdown")
        rows.append(Row("an atexit function forks, then a native thread exits",
                        (FORKS_AT_EXIT,), ("at_timer(7)",), 7, "CHILD 0\n", RUNS))
    rows.append(Row("a native thread exits as the atexit functions run, a kept object's finaliser would let the lock go",
                    (), ("at_timer(7)", AT_EXIT_FUNCTIONS), 7, "", RUNS))
    return rows


def run(row):
    try:
        return run_python(*row.before, PRELUDE, *row.snippets, timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        return None


class ExitWhileFinalisingTest(unittest.TestCase):
    def check(self, row, done):
        self.assertIsNotNone(done, "the process did not end")
        stderr, tolerated = exits.outcome(done.stderr.decode())
        self.assertIn(done.returncode, exits.statuses(row.status, tolerated), stderr[-3000:])
        self.assertEqual(stderr, row.dropped)

    def test_each_exit_ends_the_process_with_its_status(self):
        rows = cases()
        with ThreadPoolExecutor(JOBS) as pool:
            outcomes = pool.map(run, [row for row in rows for _ in range(row.runs)])
            for row in rows:
                done = [next(outcomes) for _ in range(row.runs)]  # all of them, whatever the check finds
                with self.subTest(row.label):
                    for each in done:
                        self.check(row, each)


if __name__ == "__main__":
    unittest.main()
