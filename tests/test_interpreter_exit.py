"""A program whose daemon threads still use the module when its main thread
returns exits.  The interpreter's finalisation ends those threads wherever
they next reach for the interpreter lock: inside a call, inside Python code a
call or a namespace's first use runs.  The finalising thread's finalisers may
use the module after that.  Each case runs in fresh interpreters, several
times (which thread stops where is a race), and each must exit with status 0
within seconds."""
import subprocess
import unittest

from support.procs import run_python

# Only starts fresh interpreters.
REPEATABLE = False

RUNS = 6
TIMEOUT = 30

# What every case starts from: `start(body)` runs body(i) in four daemon
# threads; `at_last_collection(run)` leaves a cycle whose finaliser calls
# run(), which only the interpreter's last collection reaches.  The finaliser
# first sleeps, without the interpreter lock, so that every daemon thread
# takes the lock and is ended there, during the finalisation: a thread still
# waiting for the lock once the interpreter is freed may crash in the
# interpreter's own code (3.10, with or without the module).
PRELUDE = """
    import gc, os, threading, time, types
    import zorvik.imaging as imaging
    from support import standin

    def start(body):
        for i in range(4):
            threading.Thread(target=body, args=(i,), daemon=True).start()

    class AtLastCollection:
        def __init__(self, run):
            self.run, self.cycle = run, self

        def __del__(self, sleep=time.sleep):
            sleep(0.05)
            self.run()

    def at_last_collection(run):
        gc.disable()
        AtLastCollection(run)
    """

CALLS = """
    def calls(i):
        point, data = imaging.Point(1, 2), imaging.exif.ExifData()
        while True:
            point.__init__(3, 4)  # retires a handle while other threads' calls run
            data.flash, data.flash, data.flash  # Python code inside the call makes the member
    """

CASES = [
    ("daemon threads in calls", CALLS + """
    start(calls)
    at_last_collection(lambda: None)
    time.sleep(0.1)
    """),
    ("daemon threads in calls, then a finaliser making calls", CALLS + """
    def reinitialise(point=imaging.Point(1, 2), live_handles=standin.live_handles, exit=os._exit):
        before = live_handles()
        for i in range(20000):
            point.__init__(i, 4)
        if live_handles() - before > 100:
            exit(1)  # a call of an ended thread still counted as running
    start(calls)
    at_last_collection(reinitialise)
    time.sleep(0.1)
    """),
    ("daemon threads in first use of namespaces, then a finaliser using one", """
    def namespaces(module):
        found = []
        for value in list(vars(module).values()):
            if isinstance(value, types.ModuleType) and value.__name__.startswith(module.__name__ + "."):
                found += [value] + namespaces(value)
        return found
    others = [ns for ns in namespaces(imaging) if not ns.__name__.startswith("zorvik.imaging.exif")]

    def first_use(i):
        while True:  # each listing takes the registry's turn
            for namespace in others[i::4]:
                dir(namespace)

    def use_exif(exif=imaging.exif):
        try:
            dir(exif)
        except ImportError:
            pass  # the interpreter has stopped importing by then
    start(first_use)
    at_last_collection(use_exif)
    time.sleep(0.02)  # while the namespaces' first uses go on
    """),
]


class InterpreterExitTest(unittest.TestCase):
    def test_daemon_threads_using_the_module_at_exit(self):
        for label, case in CASES:
            with self.subTest(label):
                for _ in range(RUNS):
                    try:
                        done = run_python(PRELUDE, case, timeout=TIMEOUT)
                    except subprocess.TimeoutExpired:
                        self.fail("the interpreter did not exit")
                    self.assertEqual(done.returncode, 0, done.stderr.decode()[-3000:])


if __name__ == "__main__":
    unittest.main()
