"""What the module needs of the interpreter's own modules and of its
siblings on every use (the super type behind a Python implementation's
construction, text, hash and comparison; io's file-object types; the
traceback module's formatters; the zorvik.lumiret types of a managed type,
object or enumeration value) is not imported there, so finalisers use it at
exit as before: no ImportError
once the modules are gone, and no wait for an import lock that a daemon
thread ended by the finalisation still holds.  What a conversion imports by
name is taken from sys.modules while the interpreter finalises when it is
whole there, and is not imported otherwise: the conversion fails as a
failed import does, and never waits."""
import subprocess
import unittest

from support import exits
from support.procs import run_python

# Only starts fresh interpreters.
REPEATABLE = False

TIMEOUT = 30
# A row's runs until one the sanitizer did not stop before it printed all
# its lines, at most these.
STOPPED_RUNS = 4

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
# to the finalisers, whose modules' names may be gone when they run.
RUN_ROWS = """
    def run_rows(when, rows, write=os.write, ascii=ascii, type=type, str=str):
        for label, row in rows:
            try:
                outcome = ascii(row())
            except BaseException as error:
                outcome = "%s: %s" % (type(error).__name__, ascii(str(error)))
            write(1, ("%s | %s | %s\\n" % (when, label, outcome)).encode())
    """

ROWS = """
    quiet = Quiet()
    listed = imaging.NonGenericList(["a", imaging.DisposableObject(), 7])
    ROWS = [
        ("construct", lambda: Quiet() and None),
        ("repr", lambda: repr(quiet)[:1]),
        ("hash", lambda: hash(quiet) == hash(quiet)),
        ("==", lambda: quiet == quiet),
        ("a load from io.BytesIO", lambda: imaging.Image.load_stream(io.BytesIO(IMAGE)).width),
        ("a save to io.BytesIO", lambda: imaging.RasterImage.create(2, 2).save(io.BytesIO())),
        ("an untyped list's item", lambda: type(listed[1]).__name__),
        ("a managed type", lambda: type(imaging.NonGenericList._type_of()).__name__),
        ("a failing read", lambda: imaging.Image.load_stream(Failing())),
    ]

    class AtLastCollection:  # a cycle only the interpreter's last collection reaches
        def __init__(self):
            self.cycle = self

        def __del__(self, run=run_rows, rows=ROWS):
            run("exit", rows)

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
    "an untyped list's item": "'Object'",
    "a managed type": "'Type'",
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
        def __del__(self, write=os.write, exit=os._exit, Quiet=Quiet, wait_ended=wait_ended,
                    load=imaging.Image.load_stream, Failing=Failing, ascii=ascii, str=str):
            # First without the interpreter lock until every thread has taken
            # it and is ended: one still waiting for it once the interpreter
            # is freed may crash in the interpreter's own code (3.10).  One
            # may wait for good instead, never taking it again: for the lock
            # of the traceback module's import that an ended one began (the
            # interpreter's own import locking).
            wait_ended(DAEMON_IDS, staying=True)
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
    DAEMON_IDS = []
    for _ in range(4):
        daemon = threading.Thread(target=failing_loads, daemon=True)
        daemon.start()
        DAEMON_IDS.append(daemon.native_id)
    time.sleep(PAUSE)
    """

# The pauses before the main thread returns spread the threads' ends over
# their first failures, whose texts take the traceback module unless the
# main thread's took it first.
RUNS = [(n * 0.002, main_first) for main_first in (False, True) for n in range(10)]


# The first import of each module the module imports on a caller's behalf,
# made by a thread that a trace function holds inside the module's own code
# (as a thread the finalisation ends there leaves it, keeping the module's
# import lock); then the same call from a finaliser of the finalisation's
# first collection, which runs while sys.modules still holds the half-made
# module.  Each row: the call, the module held, the import that fails there
# and the error the call ends in.  The object parameter imports decimal,
# uuid and datetime in turn: the later rows find the earlier modules whole.
# Without the site module nothing has imported os.path; the thread and the
# output go by the interpreter's own modules, which import nothing.
HELD_IMPORTS = [
    ("a Guid overload", "lambda: imaging.xmp.types.derived.XmpGuid(5)", "uuid", "uuid", "TypeError"),
    ("an object parameter", "lambda: imaging.NonGenericList([1]).count(object())", "decimal", "decimal",
     "ImportError"),
    ("an object parameter", "lambda: imaging.NonGenericList([1]).count(object())", "uuid", "uuid", "ImportError"),
    ("an object parameter", "lambda: imaging.NonGenericList([1]).count(object())", "datetime", "datetime",
     "ImportError"),
    ("a stream that is no io file object", "lambda: imaging.Image.load_stream(object())", "zorvik.taloran",
     "zorvik.taloran", "ImportError"),
    ("a date setter", "lambda: setattr(imaging.xmp.types.complex.version.Version(), 'modified_date', 5)",
     "datetime", "datetime", "ImportError"),
    ("the hook folders", "imaging.get_pyinstaller_hook_dirs", "posixpath", "os.path", "ImportError"),
    ("a type path of the managed side", "lambda: _core_objects.from_enum(['fractions', 'Fraction'], 5)",
     "fractions", "fractions", "ImportError"),
]

HELD_PRELUDE = """
    import _core_objects  # before the module, as native modules go
    import _thread, gc, posix, sys, time
    import zorvik.imaging as imaging
    """

HELD_IMPORT = """
    # threading takes the thread that first imports it for the main one and
    # waits for it at exit: the main thread imports it first (the held
    # thread's earlier imports may, as uuid's do on 3.9 and 3.10), unless
    # that imports what the row holds.
    if HELD != "posixpath":
        import threading
    assert HELD not in sys.modules, HELD
    inside = _thread.allocate_lock()
    inside.acquire()

    def hold(frame, event, arg, sleep=time.sleep):
        if frame.f_code.co_name == "<module>" and frame.f_globals.get("__name__") == HELD:
            inside.release()
            while True:
                sleep(0.01)

    held_id = []

    def first_use(call=CALL):
        held_id.append(_thread.get_native_id())
        sys.settrace(hold)
        call()

    _thread.start_new_thread(first_use, ())
    assert inside.acquire(timeout=WAIT)

    class AtCollection:
        def __init__(self):
            self.cycle = self

        def __del__(self, call=CALL, write=posix.write, ascii=ascii, wait_ended=wait_ended):
            try:
                outcome = "%r" % call()
            except BaseException as error:
                outcome = "%s: %s" % (type(error).__name__, ascii(str(error)))
            write(1, ("exit | %s\\n" % outcome).encode())
            wait_ended(held_id)  # the held thread's end, and the sanitizer's report of it

    gc.collect()
    gc.set_threshold(10 ** 6)  # collected by the finalisation, not before
    AtCollection()
    """

UNABLE_TO_IMPORT = ("Unable to import the specified module %s. The module not found or errors occurred while "
                    "initializing it.")

# What the kept zorvik.lumiret types serve at the modules' teardown: a
# global of a module that sys.modules holds after zorvik.lumiret is finalised
# once the finalisation has set zorvik.lumiret's entry to None.  What an
# object parameter imports by name (decimal, uuid, datetime) is moved after
# that module, so it is still whole there.  Each row crosses the kept types'
# bridges at one of their callers (every one in the code), or gives an
# instance back through the handle lookup; the last two show the moment: the
# entry is None, and FileMode, of a module the module does not keep, is
# imported by name and so fails there.
KEPT_TYPE_ROWS = [
    ("an untyped list's item", "type(imaging.NonGenericList(['a', imaging.DisposableObject(), 7])[1]) is Object",
     "True"),
    ("a protocol type's _type_of", "type(imaging.NonGenericList._type_of()) is Type", "True"),
    ("the count of an item", "listed.count(listed[1])", "1"),
    ("a protocol type's _reinterpret_obj",
     "type(imaging.NonGenericList._reinterpret_obj(inner)) is imaging.NonGenericList", "True"),
    ("a class's _reinterpret_obj",
     "type(imaging.DisposableObject._reinterpret_obj(item)) is imaging.DisposableObject", "True"),
    ("an enumeration's _type_of", "type(imaging.AnimationDisposalMethods._type_of()) is Type", "True"),
    ("an enumeration's _reinterpret_obj", "imaging.AnimationDisposalMethods._reinterpret_obj(None) is member",
     "True"),
    ("a member's _as_uni_enum", "type(member._as_uni_enum()) is Enum", "True"),
    ("a member's get_type", "type(member.get_type()) is Type", "True"),
    ("an interface's get_type", "type(task.get_type()) is Type", "True"),
    ("a structure's _type_of", "type(imaging.Point._type_of()) is Type", "True"),
    ("a structure's get_type", "type(imaging.Point(1, 2).get_type()) is Type", "True"),
    ("a class's get_type", "type(imaging.DisposableObject().get_type()) is Type", "True"),
    ("a cast from a type", "type(imaging.Point(1, 2)._cast_from(imaging.Point._type_of()).value) is Object", "True"),
    ("sys.modules' entry", "modules['zorvik.lumiret']", "None"),
    ("a file mode", "StreamExtensions.create_file_stream('-', FileMode.Open)",
     "ImportError: %a" % (UNABLE_TO_IMPORT % "zorvik.fendrel")),
]

TEARDOWN_PRELUDE = """
    import _core_objects  # before the module, as native modules go
    import os, sys, types
    import zorvik.imaging as imaging
    from support import standin
    from zorvik import fendrel, lumiret
    """

TEARDOWN = """
    listed = imaging.NonGenericList(["a", imaging.DisposableObject(), 7])
    NAMES = dict(imaging=imaging, Type=lumiret.Type, Object=lumiret.Object, Enum=lumiret.Enum, listed=listed,
                 item=listed[1], inner=imaging.NonGenericList([imaging.NonGenericList([1])])[0],
                 member=list(imaging.AnimationDisposalMethods)[0],
                 task=_core_objects.wrap("sealed", standin.new_task(None, 0), imaging.asynctask.IAsyncTask),
                 modules=sys.modules, StreamExtensions=imaging.extensions.StreamExtensions,
                 FileMode=fendrel.FileMode)
    ROWS = [(label, eval("lambda: " + row, NAMES)) for label, row, _ in KEPT_TYPE_ROWS]

    class AtTeardown:
        def __del__(self, run=run_rows, rows=ROWS):
            run("teardown", rows)

    holder = sys.modules["holder"] = types.ModuleType("holder")
    holder.at_teardown = AtTeardown()
    del holder  # the entry alone holds it
    for name in ("decimal", "uuid", "datetime"):
        sys.modules[name] = sys.modules.pop(name)
    """


def run_exiting(*snippets, prelude=PRELUDE, flags=()):
    """The run of the prelude and the snippets: stdout's lines, and whether
    the sanitizer stopped it (its status, and on stderr nothing but its own
    report at a thread's unwind): such a run printed what it printed until
    then.  Any other status or stderr fails, as a hang does."""
    try:
        done = run_python(prelude, *snippets, timeout=TIMEOUT, flags=flags)
    except subprocess.TimeoutExpired:
        raise AssertionError("the interpreter did not exit")
    stderr, tolerated = exits.outcome(done.stderr.decode())
    stopped = tolerated and done.returncode == exits.SANITIZER_STATUS
    assert (done.returncode == 0 or stopped) and stderr == "", (done.returncode, stderr[-3000:])
    return done.stdout.decode().splitlines(), stopped


class ExitTest(unittest.TestCase):
    def runs(self, count, *snippets, **options):
        """The runs of a row (run_exiting's answers): until one that printed
        its `count` lines of the exit (or that the sanitizer did not stop),
        at most STOPPED_RUNS.  Each is judged on what it printed; a
        row whose runs all stopped short fails, having shown nothing whole."""
        for _ in range(STOPPED_RUNS):
            lines, stopped = run_exiting(*snippets, **options)
            yield lines, stopped
            if not stopped or len([line for line in lines if line.startswith("exit | ")]) == count:
                return
        self.fail("the sanitizer stopped each of the row's %d runs short" % STOPPED_RUNS)

    def assert_printed(self, lines, stopped, count):
        """`count` lines, or up to `count` when the sanitizer stopped the run:
        each line there is judged all the same."""
        if stopped:
            self.assertLessEqual(len(lines), count, lines)
        else:
            self.assertEqual(len(lines), count, lines)

    def check_rows(self, lines, when, stopped=False):
        rows = [line.split(" | ") for line in lines if line.startswith(when + " | ")]
        labels = list(ANSWERS) + ["a failing read"]
        self.assert_printed(rows, stopped, len(labels))
        self.assertEqual([label for _, label, _ in rows], labels[:len(rows)])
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
        for before in ("run_rows('before', ROWS)", ""):
            with self.subTest(before=bool(before)):
                for lines, stopped in self.runs(len(ANSWERS) + 1, RUN_ROWS, ROWS, before):
                    if before:
                        self.check_rows(lines, "before", stopped)
                    self.check_rows(lines, "exit", stopped)

    def test_daemon_threads_failing_in_callbacks_while_a_global_constructs(self):
        stops = 0
        for run, (pause, main_first) in enumerate(RUNS):
            with self.subTest(run=run, pause=pause, main_first=main_first):
                lines, stopped = run_exiting("PAUSE = %r\nMAIN_FIRST = %r" % (pause, main_first), exits.WAIT_ENDED,
                                             DAEMONS)
                stops += stopped and len(lines) < 2
                self.assert_printed(lines, stopped, 2)
                if lines:
                    self.assertEqual(lines[0], "constructed")
                for line in lines[1:]:
                    read = line.split(" | ", 1)[1]
                    # In full with the module the main thread took; else it
                    # may be in short (no text had taken it yet, or the
                    # finalisation has cleared it).
                    self.assertTrue(read.startswith(READ_FAILURE), read)
                    self.assertRegex(read, r"OSError: the disk is gone(\\n)?'$")
                    if main_first:
                        self.assertIn("Traceback (most recent call last):", read)
        self.assertLess(stops, len(RUNS), "the sanitizer stopped every run short")

    def test_kept_sibling_types_at_the_modules_teardown(self):
        lines, stopped = run_exiting("KEPT_TYPE_ROWS = %r" % KEPT_TYPE_ROWS, RUN_ROWS, TEARDOWN,
                                     prelude=TEARDOWN_PRELUDE)
        self.assertFalse(stopped)
        rows = [line.split(" | ", 2)[1:] for line in lines]
        self.assertEqual([label for label, _ in rows], [label for label, _, _ in KEPT_TYPE_ROWS])
        for (label, outcome), (_, _, expected) in zip(rows, KEPT_TYPE_ROWS):
            with self.subTest(row=label):
                self.assertEqual(outcome, expected)

    def test_first_imports_held_by_an_ended_thread(self):
        for label, call, held, imported, error in HELD_IMPORTS:
            with self.subTest(call=label, held=held):
                given = "WAIT, HELD, CALL = %r, %r, %s" % (TIMEOUT / 3, held, call)
                for lines, stopped in self.runs(1, given, exits.WAIT_ENDED, HELD_IMPORT, prelude=HELD_PRELUDE,
                                                flags=["-S"]):
                    self.assert_printed(lines, stopped, 1)
                    for line in lines:
                        self.assertTrue(line.startswith("exit | %s: " % error), line)
                        self.assertIn(UNABLE_TO_IMPORT % imported, line)


if __name__ == "__main__":
    unittest.main()
