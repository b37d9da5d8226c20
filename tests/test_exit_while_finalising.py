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
# A row whose outcome needs the exit inside a window waits for the exit's
# own progress, never for the timer's promptness: `PAST`, a semaphore that
# a handler registered before the import posts (run after the module's exit
# handler), shows that an exit() has run the module's exit handler.
# `wait_for(event, what)` waits for it without the interpreter lock;
# `posted(event)` looks, keeping the lock.  Past EVENT_BOUND seconds,
# `fail(what)` writes "exit event not seen in time: " and what was waited
# for on stderr and ends the process with status 98, which no row asks
# for.  Each binds what it uses, for finalisers that run as the modules go.
PRELUDE = """
    import ctypes, gc, os, sys, threading, time

    libc = ctypes.CDLL(None, use_errno=True)
    EVENT_BOUND = 20

    class TimeSpec(ctypes.Structure):
        _fields_ = [("sec", ctypes.c_long), ("nsec", ctypes.c_long)]

    def exit_event(libc=libc):
        libc.malloc.restype = ctypes.c_void_p
        event = libc.malloc(64)  # never freed: an exit() posts it after the interpreter's end
        libc.sem_init.argtypes = (ctypes.c_void_p, ctypes.c_int, ctypes.c_uint)
        register = libc["__cxa_atexit"]
        register.argtypes = (ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p)
        assert event and libc.sem_init(event, 0, 0) == 0
        assert register(ctypes.cast(libc.sem_post, ctypes.c_void_p), event, None) == 0
        return event

    PAST = exit_event()
    import zorvik.imaging as imaging
    from support import standin

    def fail(what, write=os.write, exit=os._exit):
        write(2, b"exit event not seen in time: " + what.encode() + b"\\n")
        exit(98)

    def wait_for(event, what, bound=EVENT_BOUND, libc=libc, TimeSpec=TimeSpec, byref=ctypes.byref,
                 errno=ctypes.get_errno, pointer=ctypes.c_void_p, fail=fail, EINTR=4):
        deadline = TimeSpec()
        libc.clock_gettime(0, byref(deadline))  # sem_timedwait's clock: CLOCK_REALTIME
        deadline.sec += bound
        while libc.sem_timedwait(pointer(event), byref(deadline)) != 0:
            if errno() != EINTR:
                fail(what)

    def posted(event, trywait=ctypes.PyDLL(None).sem_trywait, pointer=ctypes.c_void_p):
        return trywait(pointer(event)) == 0

    EXIT = ctypes.cast(libc.exit, ctypes.c_void_p).value
    SIGEV_THREAD, SIGEV_THREAD_ID, CLOCK_MONOTONIC = 2, 4, 1

    class SigEvent(ctypes.Structure):
        _fields_ = [("value", ctypes.c_void_p), ("signo", ctypes.c_int), ("notify", ctypes.c_int),
                    ("function_or_thread", ctypes.c_void_p), ("attributes", ctypes.c_void_p),
                    ("pad", ctypes.c_int * 8)]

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

    def arm(seconds, settime=libc.timer_settime, timer=timer, TimerSpec=TimerSpec, TimeSpec=TimeSpec,
            byref=ctypes.byref):
        expiry = TimerSpec(value=TimeSpec(int(seconds), int(seconds % 1 * 1e9)))
        assert settime(timer, 0, byref(expiry), None) == 0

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

POINTS = "points = [imaging.Point(i, i) for i in range(%d)]"
# After POINTS: the first item, which the finalisation frees after the Points
# (a list frees its items from its last), waits until the exit has run the
# module's exit handler, so that the program's own exit() comes after that
# one however late the timer's thread.
FREED_LAST_WAITS = """
    class Waits:
        def __del__(self, wait_for=wait_for, past=PAST):
            wait_for(past, "the timer's exit, before the program's")

    points.insert(0, Waits())
"""

# A finaliser that the last collection runs (the collector is off until
# then) makes calls: ROUNDS rounds, then what `%s` stands for, then calls
# until an exit() has run the module's exit handler, ROUNDS more after it,
# and on until the process ends.
ROUNDS = 20
FINALISER = """
    class AtLastCollection:
        def __init__(self):
            self.cycle = self

        def __del__(self, Point=imaging.Point, Size=imaging.Size, posted=posted, fail=fail, past=PAST,
                    monotonic=time.monotonic, bound=EVENT_BOUND, rounds=%d):
            def calls():
                point = Point(1, 2)
                row = [Point(i, i) for i in range(100)]
                point.x + Size(3, 4).width

            for _ in range(rounds):
                calls()
            %%s
            deadline = monotonic() + bound
            while not posted(past):
                calls()
                if monotonic() > deadline:
                    fail("an exit() that ran the module's exit handler, as a finaliser makes calls")
            for _ in range(rounds):
                calls()
            while monotonic() < deadline + bound:
                calls()
            fail("the process's end, as a finaliser makes calls")

    gc.disable()
    AtLastCollection()
    """ % ROUNDS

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
# so one armed before the fork would end the process first); the atexit
# function returns once that exit has run the module's exit handler, so
# that the program's own exit() comes after it.  The child, which has no
# such thread, ends with its own status at once.
FORKS_AT_EXIT = """
    import atexit, os, warnings

    def forks():
        with warnings.catch_warnings():
            warnings.simplefilter("ignore", DeprecationWarning)  # of a process with threads, from 3.12 on
            child = os.fork()
        if child:
            os.write(2, b"CHILD %d\\n" % os.waitpid(child, 0)[1])
            arm(0.001)
            wait_for(PAST, "the timer's exit, after an atexit function's fork")

    atexit.register(forks)
    """

# The exit comes before the finalisation, as the atexit functions run
# Python code (holding the lock until the exit has run the module's exit
# handler), and ends the process with its status whatever the finalisation
# does meanwhile.
AT_EXIT_FUNCTIONS = """
    import atexit

    def busy(posted=posted, fail=fail, past=PAST, monotonic=time.monotonic, bound=EVENT_BOUND):
        deadline = monotonic() + bound
        while not posted(past):
            if monotonic() > deadline:
                fail("the timer's exit, as an atexit function runs")

    atexit.register(busy)  # runs before the module's own
    keep(0.02)
    arm(0.001)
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
        # Only the exit ends these processes: wherever a late timer lands
        # it, the status is its own.
        for count, delay in ((300000, 0.01), (300000, 0.02), (300000, 0.04), (600000, 0.02)) if status == 7 else (
                (300000, 0.02),):
            rows.append(Row("%s Points, %s exits %d ms after the main thread returns" % (
                format(count, ","), thread, delay * 1000), (STAY_AFTER_END,), (make, POINTS % count, "arm(%r)" % delay),
                status, "", RUNS))
        rows.append(Row("a finaliser making calls, %s exits as it makes them" % thread,
                        (), (make, FINALISER % "arm(0.001)"), status, "", RUNS))
    # The program's own exit() comes once the interpreter has ended, after
    # this one has run the module's exit handler.
    rows.append(Row("600,000 Points, a native thread exits 20 ms after the main thread returns, then the program",
                    (), ("at_timer(7)", POINTS % 600000, FREED_LAST_WAITS, "arm(0.02)"), 7, "", RUNS))
    # The finalising thread's own exit(), lending the lock or holding it.
    for library in ("CDLL", "PyDLL"):
        rows.append(Row("a finaliser making calls exits through ctypes.%s as it makes them" % library,
                        (), ("keep()", FINALISER % ("ctypes.%s(None).exit(7)" % library)), 7, "", RUNS))
    rows.append(Row("a finaliser waits for ever, a native thread exits", (), ("at_timer(7)", WAITING), 7, "", 3))
    if sys.version_info[:2] != (3, 12):  # 3.12 refuses os.fork() at shutdown ("can't fork at interpreter shutdown")
        rows.append(Row("an atexit function forks, then a native thread exits",
                        (FORKS_AT_EXIT,), ("at_timer(7)",), 7, "CHILD 0\n", RUNS))
    rows.append(Row("a native thread exits as the atexit functions run, a kept object's finaliser would let the lock go",
                    (), ("at_timer(7)", AT_EXIT_FUNCTIONS), 7, "", RUNS))
    return rows


def run(row, **variables):
    try:
        return run_python(*row.before, PRELUDE, *row.snippets, timeout=TIMEOUT, **variables)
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
