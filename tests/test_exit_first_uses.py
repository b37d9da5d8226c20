"""While an exit() runs the exit handlers, held by another library's handler
registered before the import (so run after the module's and the runtime's),
another thread goes on using the module: the first use of a type, which binds
its entries then, works as before the exit (an image's size and bounds,
`Size(3, 4)`, `Color.red`, `imageoptions.PngOptions()`, a resize polling a
Python interrupt monitor), whichever thread exits (the main thread through
ctypes.CDLL, a daemon thread through ctypes.PyDLL, holding the lock until the
handler lets it go, a native thread).  A child forked in that window, by the
main thread or another, uses a type it had not used as its parent did before
the exit and ends promptly, with its own status, in each way it may end: it
waits for no exit of its parent's.  The references the stand-in keeps are
all still held in the window: the exit's shutdown drops none.  The parent
ends with its exit's status once the held handler lets the exit go on."""
import collections
import os
import re
import subprocess
import time
import unittest

from support import exits
from support.procs import run_python
from test_exit_states import BEGINS, check_runs
from test_exit_while_finalising import PRELUDE as TIMERS

# Only starts fresh processes.
REPEATABLE = False

EXIT_POINTS = os.environ.get("ZORVIK_TEST_EXIT_POINTS", "")

RUNS = 3
TIMEOUT = 60
# How long the process may take to end once the held handler lets the exit
# go on, and a child from its fork to its end: well under the 5 s another
# exit() waits for the first.
END_SECONDS = 3.0
STATUS = 7

# Before the import: the held exit handler (tests/preload/exit_points.cpp).
HOLD = """
    import ctypes
    hold = ctypes.CDLL(%r)
    assert hold.zorvik_exit_point_hold() == 0
    """

# After TIMERS (the import, `at_timer(status)`, `arm(seconds)`).  The thread
# holds an image whose members' types it has not used.  `in_the_window(work)`
# runs `work` once the exit's handlers have reached the held one, then lets
# the exit go on; `report` writes a line to stderr, `begins()` when the end
# begins.
PRELUDE = """
    import warnings

    PARENT = os.getpid()
    image = imaging.RasterImage.create(4, 3)
    kept = []  # its count shows a drop, even one made without the interpreter lock, whose finaliser may not show
    assert standin.keep_pyobject(kept)
    KEPT = sys.getrefcount(kept)
    wait_for_ever = threading.Event().wait

    def report(text):
        os.write(2, text.encode() + b"\\n")

    def begins():
        os.write(2, b"BEGINS %.6f\\n" % time.monotonic())

    def in_the_window(work):
        if not hold.zorvik_exit_point_held():
            report("THE EXIT NEVER REACHED THE HELD HANDLER")
            return
        try:
            work()
        except Exception as error:
            report("FAILED %s: %s" % (type(error).__name__, error))
        begins()
        hold.zorvik_exit_point_release()

    def resized_with_monitor():
        monitors = imaging.multithreading

        class Monitor(monitors.IInterruptMonitor):
            readings = 0

            @property
            def is_interrupted(self):
                Monitor.readings += 1
                return False

            def interrupt(self):
                pass

        monitors.InterruptMonitor.set_thread_local_instance(Monitor())
        image.resize(2, 2, imaging.ResizeType.NEAREST_NEIGHBOUR_RESAMPLE)
        monitors.InterruptMonitor.set_thread_local_instance(None)
        return image.width, image.height, Monitor.readings > 0

    def status_of(raw):
        return os.WEXITSTATUS(raw) if os.WIFEXITED(raw) else -os.WTERMSIG(raw)
    """

# What another thread uses first in the window, and what it gives.
FIRST_USES = {
    "an image's size": ("(image.size.width, image.size.height)", (4, 3)),
    "an image's bounds": ("(image.bounds.x, image.bounds.width, image.bounds.height)", (0, 4, 3)),
    "Size(3, 4)": ("imaging.Size(3, 4).height", 4),
    "Color.red": ("imaging.Color.red.r", 255),
    "imageoptions.PngOptions()": ("imaging.imageoptions.PngOptions().bit_depth", 0),
    "a resize with a Python interrupt monitor": ("resized_with_monitor()", (2, 2, True)),
}
USE = """
    def work():
        report(repr(%s))
    """
# What another thread finds of the references the stand-in keeps: the
# exit's shutdown drops none.
KEPT_USE = ("sys.getrefcount(kept) - KEPT", 0)

# The work of a thread that forks in the window: the child uses a type no
# thread had used, then ends as `%s` says; the parent writes its status and
# how long it took.
CHILD_USE = ("imaging.Rectangle(1, 2, 3, 4).width", 3)
FORK = """
    def work():
        start = time.monotonic()
        with warnings.catch_warnings():
            warnings.simplefilter("ignore", DeprecationWarning)  # of a process with threads, from 3.12 on
            child = os.fork()
        if child == 0:
            report(repr(%s))
            %s
            return
        status = status_of(os.waitpid(child, 0)[1])
        report("CHILD %%d %%.3f" %% (status, time.monotonic() - start))
    """
# How the child ends and its status when the main thread forked it and when
# another did: the main thread goes on to the program's end (plain, or by
# the SystemExit), another thread's return or SystemExit ends the child as by
# exit(0).
CHILD_ENDS = {
    "exit(5)": ("ctypes.CDLL(None).exit(5)", 5, 5),
    "its thread's return": ("pass", 0, 0),
    "a SystemExit(3) in its thread": ("raise SystemExit(3)", 3, 0),
}

# How the exit comes, on which thread, and whether the main thread is free
# to work in the window (it waits for ever otherwise, or makes the exit).
EXITS = {
    "the main thread exits through ctypes.CDLL": ("ctypes.CDLL(None).exit(%d)" % STATUS, False),
    "a daemon thread exits through ctypes.PyDLL": (
        "threading.Thread(target=ctypes.PyDLL(None).exit, args=(%d,), daemon=True).start()" % STATUS, True),
    "a native thread exits": ("at_timer(%d)\narm(0.001)" % STATUS, True),
}
ON_ANOTHER_THREAD = "threading.Thread(target=in_the_window, args=(work,), daemon=True).start()"
# The main thread's work; the child it forked goes on to the program's end.
ON_THE_MAIN_THREAD = """
    in_the_window(work)
    if os.getpid() == PARENT:
        wait_for_ever()
    """

Row = collections.namedtuple("Row", "label snippets expected child_status")


def cases():
    rows = []
    for way, (exit_now, main_free) in EXITS.items():
        # The exit first when the main thread works; the working thread
        # first when the main thread exits.
        then = (exit_now,) if main_free else ()
        last = ("wait_for_ever()",) if main_free else (exit_now,)
        for use, (expression, value) in FIRST_USES.items():
            rows.append(Row("%s: another thread's first use of %s" % (way, use),
                            (USE % expression, *then, ON_ANOTHER_THREAD, *last), "%r\n" % (value,), None))
        rows.append(Row("%s: another thread finds the references the stand-in keeps" % way,
                        (USE % KEPT_USE[0], *then, ON_ANOTHER_THREAD, *last), "%r\n" % (KEPT_USE[1],), None))
        for end, (code, main_status, other_status) in CHILD_ENDS.items():
            child = "%r\n" % (CHILD_USE[1],)
            rows.append(Row("%s: a child forked by another thread ends by %s" % (way, end),
                            (FORK % (CHILD_USE[0], code), *then, ON_ANOTHER_THREAD, *last), child, other_status))
            if main_free:
                rows.append(Row("%s: a child forked by the main thread ends by %s" % (way, end),
                                (FORK % (CHILD_USE[0], code), exit_now, ON_THE_MAIN_THREAD), child, main_status))
    return rows


def run(row, **variables):
    """(the completed process or None when it hung, when it ended)."""
    try:
        done = run_python(HOLD % EXIT_POINTS, TIMERS, PRELUDE, *row.snippets, timeout=TIMEOUT, **variables)
    except subprocess.TimeoutExpired:
        return None, None
    return done, time.monotonic()


CHILD = re.compile(r"^CHILD (-?\d+) (\d+\.\d+)\n", re.M)


@unittest.skipUnless(EXIT_POINTS, "needs the exit points library (tests/preload/exit_points.cpp)")
class FirstUsesDuringAnExitTest(unittest.TestCase):
    def check(self, row, done, ended):
        self.assertIsNotNone(done, "the process did not end within %d s" % TIMEOUT)
        stderr, tolerated = exits.outcome(done.stderr.decode(errors="replace"))
        self.assertIn(done.returncode, exits.statuses(STATUS, tolerated), stderr[-3000:])
        begun = [float(t) for t in BEGINS.findall(stderr)]
        children = [(int(status), float(seconds)) for status, seconds in CHILD.findall(stderr)]
        stderr = CHILD.sub("", BEGINS.sub("", stderr))
        self.assertEqual(stderr, row.expected)
        if row.child_status is not None:
            self.assertEqual([status for status, _ in children], [row.child_status],
                             "the child's status, as its parent saw it before the exit went on")
            self.assertLess(children[0][1], END_SECONDS, "the child took too long to end")
        self.assertTrue(begun, "the work never ended")
        self.assertLess(ended - begun[-1], END_SECONDS, "the exit took too long to end the process")

    def test_first_uses_and_forked_children_work_while_an_exit_runs_the_exit_handlers(self):
        check_runs(self, cases(), run, self.check, RUNS)


if __name__ == "__main__":
    unittest.main()
