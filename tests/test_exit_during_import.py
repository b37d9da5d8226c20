"""An exit() on another thread at each point of `import zorvik.imaging`: as
the module's library and its siblings load, as the host finds the bridge,
loads it, has it load and start the runtime, registers the runtime's
shutdown at exit, binds each entry and registers its tables.  The exit's
handlers run before the import goes on (tests/preload/exit_points.cpp holds
the importing thread at the point until they have): whatever they destroy,
the import still reads, and what it binds after the exit's shutdown (which
releases and refuses nothing, or before the runtime starts shuts down
nothing) still binds: the import succeeds.  The process ends at once with
the exit's status, never with a signal, a sanitizer's report or any other
text."""
import collections
import os
import subprocess
import sys
import tempfile
import time
import unittest
from concurrent.futures import ThreadPoolExecutor

from support import paths
from support.procs import run_python

# Only starts fresh interpreters.
REPEATABLE = False

LIBRARY = os.environ.get("ZORVIK_TEST_EXIT_POINTS", "")
USABLE = bool(LIBRARY) and sys.platform.startswith("linux")

STATUS = 7
JOBS = 6
TIMEOUT = 60
# Far less than the preload's bound on each of its waits (10 s): a row
# that needed one to run out is no prompt end.
PROMPT_SECONDS = 5.0

PRELUDE = """
    import ctypes, os, sys, threading
    points = ctypes.CDLL(None)
    points.zorvik_exit_point_park.restype = ctypes.c_void_p
    points.zorvik_exit_point_park.argtypes = [ctypes.c_void_p]
    points.zorvik_exit_point_arm.argtypes = [ctypes.c_char_p, ctypes.c_char_p, ctypes.c_int, ctypes.c_char_p,
                                             ctypes.c_int, ctypes.c_int]
    """

# How the exiting thread is made; it waits, without the interpreter lock, to
# be sent to its exit().
THREADS = {
    "a native thread": """
        thread = ctypes.c_ulong()
        park = ctypes.cast(points.zorvik_exit_point_park, ctypes.c_void_p)
        assert ctypes.CDLL(None).pthread_create(ctypes.byref(thread), None, park, None) == 0
        """,
    "a Python thread in a native call": """
        threading.Thread(target=points.zorvik_exit_point_park, args=(None,), daemon=True).start()
        """,
}

# Every event of an undisturbed import, one line each.
TRACE = """
    trace = os.open(%r, os.O_WRONLY | os.O_CREAT | os.O_TRUNC)
    points.zorvik_exit_point_trace(trace)
    import zorvik.imaging
    points.zorvik_exit_point_trace(-1)
    """

# The main thread lets the lock go once the import is over, for as long as
# the process may take to end; it never ends the process itself.
AT_POINT = """
    assert points.zorvik_exit_point_arm(%r, %r, %d, %r, %d, %d) == 0
    try:
        import zorvik.imaging
    except BaseException as error:
        os.write(2, ("IMPORT FAILED %%r\\n" %% error).encode())
    points.zorvik_exit_point_done()
    threading.Event().wait(%d)
    os.write(2, b"NOT ENDED\\n")
    """

Point = collections.namedtuple("Point", "event detail nth")


def variables(bind_log):
    preload = [part for part in (os.environ.get("LD_PRELOAD", ""), LIBRARY) if part]
    return {"LD_PRELOAD": ":".join(preload), "ZORVIK_STANDIN_BIND_LOG": bind_log}


def is_host_step(event, detail):
    """The events of the module's own start: its libraries, the runtime
    root's listing, the bindings (one bind-log record each) and the atexit
    functions the module registers."""
    if event.startswith("dlopen"):
        return "zorvik" in detail or "coreclr" in detail
    if event == "opendir":
        return detail.startswith(paths.RUNTIME_ROOT)
    if event.startswith("atexit"):
        return "zorvik" in detail
    return event == "open"


def import_points(folder):
    """The host's steps in an undisturbed import, in order, each with its
    occurrence among the events of its kind and detail, and the module's exit
    handler: the last atexit function the import registers."""
    trace = os.path.join(folder, "trace")
    done = run_python(PRELUDE, TRACE % trace, **variables(os.path.join(folder, "bind.log")))
    if done.returncode != 0:
        raise AssertionError(done.stderr.decode())
    with open(trace) as lines:
        events = [line.rstrip("\n").split(" ", 1) for line in lines]
    points, seen = [], collections.Counter()
    for event, detail in events:
        seen[event, detail] += 1
        if is_host_step(event, detail):
            points.append(Point(event, detail, seen[event, detail]))
    handlers = [point for point in points if point.event == "atexit-after"]
    return points, handlers[-1] if handlers else None


def label(thread, point):
    detail = os.path.basename(point.detail) if point.event != "opendir" else point.detail
    return "%s exits at %s %s #%d" % (thread, point.event, detail, point.nth)


def run(thread, point, handler, folder):
    # No barrier: the module's exit handler waits for nothing the importing
    # thread holds, so every handler runs before the import goes on.
    arming = (point.event.encode(), point.detail.encode(), point.nth, b"", 0, STATUS, TIMEOUT)
    start = time.monotonic()
    try:
        done = run_python(PRELUDE, THREADS[thread], AT_POINT % arming, timeout=TIMEOUT,
                          **variables(os.path.join(folder, "bind.log")))
    except subprocess.TimeoutExpired:
        return None, TIMEOUT
    return done, time.monotonic() - start


@unittest.skipUnless(USABLE, "needs the preloaded exit points (tests/preload/exit_points.cpp) on Linux")
class ExitDuringImportTest(unittest.TestCase):
    def test_an_exit_at_each_point_of_the_import_ends_the_process_with_its_status(self):
        with tempfile.TemporaryDirectory() as folder:
            points, handler = import_points(folder)
            self.assertIsNotNone(handler, "the import registered no exit handler")
            # The sweep reaches the bindings after the handler's registration.
            self.assertIn("open", [point.event for point in points[points.index(handler):]])
            steps = {(point.event, os.path.basename(point.detail)) for point in points}
            # The sweep reaches every step of the host's start.
            for step in [("dlopen-after", "libzorvik.embed.coreclrwrap.so"), ("dlopen-after", "libcoreclr.so"),
                         ("opendir", os.path.basename(paths.RUNTIME_ROOT)), ("open", "bind.log")]:
                self.assertIn(step, steps)
            rows = [(thread, point) for thread in THREADS for point in points]
            with ThreadPoolExecutor(JOBS) as pool:
                outcomes = list(pool.map(lambda row: run(*row, handler, folder), rows))
        for (thread, point), (done, elapsed) in zip(rows, outcomes):
            with self.subTest(label(thread, point)):
                self.assertIsNotNone(done, "the process did not end")
                stderr = done.stderr.decode(errors="replace")
                self.assertEqual(done.returncode, STATUS, stderr[-3000:])
                self.assertEqual(stderr, "")
                self.assertEqual(done.stdout, b"")
                self.assertLess(elapsed, PROMPT_SECONDS)


if __name__ == "__main__":
    unittest.main()
