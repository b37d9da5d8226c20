"""What the module needs of the interpreter's own modules on every use (the
super type behind a Python implementation's construction, text, hash and
comparison; io's file-object types; the traceback module's formatters) is
not imported there, so finalisers use it at exit as before: no ImportError
once the modules are gone, and no wait for an import lock that a daemon
thread ended by the finalisation still holds."""
import subprocess
import unittest

from support import exits
from support.procs import run_python

# Only starts fresh interpreters.
REPEATABLE = False

TIMEOUT = 30

PRELUDE = """
    import gc, io, os, struct, threading, time
    import zorvik.imaging as imaging

    IMAGE = b"ZSRI" + struct.pack("<iiB3x", 2, 2, 32) + b"\\xff" * 16

    class Quiet(imaging.IColorPalette):  # its namespace is registered long before the exit
        pass

    class Failing(io.RawIOBase):
        def readable(self):
            return True

        def readinto(self, buffer):
            raise OSError("the disk is gone")
    """

# Each row in turn, its outcome written as one line; `run_rows` is bound
# to the finaliser, whose module's names may be gone when it runs.
ROWS = """
    quiet = Quiet()
    ROWS = [
        ("construct", lambda: Quiet() and None),
        ("repr", lambda: repr(quiet)[:1]),
        ("hash", lambda: hash(quiet) == hash(quiet)),
        ("==", lambda: quiet == quiet),
        ("a load from io.BytesIO", lambda: imaging.Image.load_stream(io.BytesIO(IMAGE)).width),
        ("a save to io.BytesIO", lambda: imaging.RasterImage.create(2, 2).save(io.BytesIO())),
        ("a failing read", lambda: imaging.Image.load_stream(Failing())),
    ]

    def run_rows(when, write=os.write, rows=ROWS, ascii=ascii):
        for label, row in rows:
            try:
                outcome = ascii(row())
            except BaseException as error:
                outcome = "%s: %s" % (type(error).__name__, ascii(str(error)))
            write(1, ("%s | %s | %s\\n" % (when, label, outcome)).encode())

    class AtLastCollection:  # a cycle only the interpreter's last collection reaches
        def __init__(self):
            self.cycle = self

        def __del__(self, run=run_rows):
            run("exit")

    gc.disable()
    AtLastCollection()
    """

ANSWERS = {
    "construct": "None",
    "repr": "'<'",
    "hash": "True",
    "==": "True",
    "a load from io.BytesIO": "2",
    "a save to io.BytesIO": "None",
}
READ_FAILURE = "RuntimeError: 'Proxy error(Zorvik.Tiblor.Interop.PythonException): "

# Four daemon threads load from a failing file object, so their failure
# texts are formatted while the main thread returns; a module's global,
# finalised as the interpreter clears the modules still alive (the threads
# keep this one), constructs a Python implementation and then loads from a
# failing file object too: its failure text is made once sys.modules is
# empty, where an import of the traceback module fails, or waits for ever
# for the lock of that import when a thread ended inside it holds it.
DAEMONS = """
    import sys, types

    # The main thread's text takes the traceback module first, and before
    # the holder, which the finalisation then clears first.
    if MAIN_FIRST:
        try:
            imaging.Image.load_stream(Failing())
        except RuntimeError:
            pass
    module = sys.modules["holder"] = types.ModuleType("holder")

    def failing_loads(module=module):
        while True:
            try:
                imaging.Image.load_stream(Failing())
            except RuntimeError:
                pass

    class Constructs:
        def __del__(self, write=os.write, exit=os._exit, Quiet=Quiet, sleep=time.sleep,
                    load=imaging.Image.load_stream, Failing=Failing, ascii=ascii, str=str):
            # First without the interpreter lock, so that every thread takes
            # it and is ended: one still waiting for it once the interpreter
            # is freed may crash in the interpreter's own code (3.10).
            sleep(0.05)
            try:
                Quiet()
                write(1, b"constructed\\n")
                load(Failing())
            except RuntimeError as error:
                write(1, ("read | RuntimeError: %s\\n" % ascii(str(error))).encode())
            except BaseException as error:
                write(2, ("%s: %s\\n" % (type(error).__name__, error)).encode())
                exit(1)

    module.holder = Constructs()
    for _ in range(4):
        threading.Thread(target=failing_loads, daemon=True).start()
    time.sleep(PAUSE)
    """

# The pauses before the main thread returns spread the threads' ends over
# their first failures, whose texts take the traceback module unless the
# main thread's took it first.
RUNS = [(n * 0.002, main_first) for main_first in (False, True) for n in range(10)]


def run_exiting(*snippets):
    """The completed run: stdout's lines, and stderr without what the
    sanitizer's own check at a thread's unwind may print; a hang fails."""
    try:
        done = run_python(PRELUDE, *snippets, timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        raise AssertionError("the interpreter did not exit")
    stderr, tolerated = exits.outcome(done.stderr.decode())
    if tolerated and done.returncode == exits.SANITIZER_STATUS:
        return None
    assert done.returncode == 0 and stderr == "", (done.returncode, stderr[-3000:])
    return done.stdout.decode().splitlines()


class ExitTest(unittest.TestCase):
    def check_rows(self, lines, when):
        rows = [line.split(" | ") for line in lines if line.startswith(when + " | ")]
        self.assertEqual([label for _, label, _ in rows], list(ANSWERS) + ["a failing read"])
        for _, label, outcome in rows:
            with self.subTest(when=when, row=label):
                if label == "a failing read":
                    # The callback's error, in full or (when nothing was formatted before the exit) in short.
                    self.assertTrue(outcome.startswith(READ_FAILURE), outcome)
                    self.assertRegex(outcome, r"OSError: the disk is gone(\\n)?'$")
                else:
                    self.assertEqual(outcome, ANSWERS[label])

    def test_finaliser_rows_at_the_last_collection(self):
        # Run before the exit too, or for the first time there.
        for before in ("run_rows('before')", ""):
            with self.subTest(before=bool(before)):
                lines = run_exiting(ROWS, before)
                if lines is None:
                    continue
                if before:
                    self.check_rows(lines, "before")
                self.check_rows(lines, "exit")

    def test_daemon_threads_failing_in_callbacks_while_a_global_constructs(self):
        for run, (pause, main_first) in enumerate(RUNS):
            with self.subTest(run=run, pause=pause, main_first=main_first):
                lines = run_exiting("PAUSE = %r\nMAIN_FIRST = %r" % (pause, main_first), DAEMONS)
                if lines is None:
                    continue
                self.assertEqual(len(lines), 2, lines)
                self.assertEqual(lines[0], "constructed")
                read = lines[1].split(" | ", 1)[1]
                # In full with the module the main thread took; else it may
                # be in short (no text had taken it yet, or the finalisation
                # has cleared it).
                self.assertTrue(read.startswith(READ_FAILURE), read)
                self.assertRegex(read, r"OSError: the disk is gone(\\n)?'$")
                if main_first:
                    self.assertIn("Traceback (most recent call last):", read)


if __name__ == "__main__":
    unittest.main()
