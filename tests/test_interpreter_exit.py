"""A program whose daemon threads still use the module when its main thread
returns exits.  The interpreter's finalisation ends those threads wherever
they next reach for the interpreter lock: inside a call, inside Python code a
call or a namespace's first use runs, or that the managed side runs (a file
object's method, a loader, a finaliser of an object it drops).  The
finalising thread's finalisers may use the module after that.  Each case runs
in fresh interpreters, several times (which thread stops where is a race),
and each must exit with the status it asks for (0 unless it calls
sys.exit) within seconds, with nothing on stderr but the sanitizer's tolerated
reports (support.exits)."""
import subprocess
import sys
import unittest

from support import exits
from support.procs import run_python

# Only starts fresh interpreters.
REPEATABLE = False

RUNS = 6
TIMEOUT = 30

# What every case starts from: `start(body)` runs body(i) in four daemon
# threads, each of which releases `looped` once it is at its work, and
# `looping()` waits for that; `at_last_collection(run)` leaves a cycle whose
# finaliser calls run(), which only the interpreter's last collection
# reaches.  The finaliser first lets the interpreter lock go until every
# daemon thread has taken it and is ended (`wait_ended`), during the
# finalisation: a thread still waiting for the lock once the interpreter is
# freed may crash in the interpreter's own code (3.10, with or without the
# module).
PRELUDE = """
    import gc, os, sys, threading, time, types
    import zorvik.imaging as imaging
    from support import standin

    started, looped = [], threading.Semaphore(0)
    # How long the threads' ends are waited for (None: support.exits'
    # bound), and whether one may wait for good.
    ENDS_BOUND, STAYING = [None], [False]

    def start(body):
        for i in range(4):
            thread = threading.Thread(target=body, args=(i,), daemon=True)
            thread.start()
            started.append(thread.native_id)

    def looping():
        for _ in started:
            assert looped.acquire(timeout=TIMEOUT)

    class AtLastCollection:
        def __init__(self, run):
            self.run, self.cycle = run, self

        def __del__(self, wait_ended=wait_ended, started=started, bound=ENDS_BOUND, staying=STAYING):
            wait_ended(started, bound=bound[0], staying=staying[0])
            self.run()

    def at_last_collection(run):
        gc.disable()
        AtLastCollection(run)

    # A thread ended inside a collection leaves the collector busy, so the
    # last collection may never come: on 3.10 the flush at exit waits for the
    # threads' ends too (the finalisation has begun by then), so that no
    # thread still waits for the lock once the interpreter is freed.
    class SleepingFlush:
        def __init__(self, stream):
            self.stream = stream

        def write(self, text):
            return self.stream.write(text)

        def flush(self, wait_ended=wait_ended, finalizing=sys.is_finalizing, bound=ENDS_BOUND, staying=STAYING):
            if finalizing():
                wait_ended(started, bound=bound[0], staying=staying[0])
            self.stream.flush()
    if sys.version_info[:2] == (3, 10):
        sys.stdout = SleepingFlush(sys.stdout)
    """

CALLS = """
    def calls(i):
        point, data = imaging.Point(1, 2), imaging.exif.ExifData()
        first = True
        while True:
            point.__init__(3, 4)  # retires a handle while other threads' calls run
            data.flash, data.flash, data.flash  # Python code inside the call makes the member
            if first:
                first = False
                looped.release()
    """

# Daemon threads inside Python code the managed side runs: each kind's
# `once()` is that work, and `busy()` is enough Python work for a thread to
# be switched out, and so ended, there.  A thread that has done its work once
# waits at its gate in its next busy(), or after two more calls
# (support.exits: the lock is not handed over in turn), until the flush at
# exit (or the finaliser at the last collection) waits for the threads' ends.
IN_CALLBACKS = """
    import atexit, io, struct, sys
    import _core_objects
    gif = imaging.fileformats.gif

    def busy():
        for n in range(3000):
            pass
        time.sleep(0)
        held()

    go = threading.Event()  # once every thread has started: starting one among busy ones is slow (3.8-3.10)

    def forever(once):
        def run(i):
            go.wait()
            once()
            looped.release()
            wait_in(once)
        return run

    if not isinstance(sys.stdout, SleepingFlush):
        sys.stdout = SleepingFlush(sys.stdout)

    IMAGE = b"ZSRI" + struct.pack("<iiB3x", 2, 2, 32) + b"\\xff" * 16

    class Source(io.RawIOBase):
        def __init__(self, seekable):
            self.inner, self.can_seek = io.BytesIO(IMAGE), seekable

        def readable(self):
            return True

        def seekable(self):
            return self.can_seek

        def readinto(self, buffer):
            busy()
            return self.inner.readinto(buffer)

        def seek(self, offset, whence=0):
            return self.inner.seek(offset, whence)

        def tell(self):
            return self.inner.tell()

    class Sink(io.RawIOBase):
        def writable(self):
            return True

        def write(self, buffer):
            busy()
            return len(memoryview(buffer))

    class Loader(imaging.IImageLoaderDescriptor):
        supported_format = imaging.FileFormat.CUSTOM

        def can_load(self, stream_container, load_options):
            busy()
            return False

    class Exporter(imaging.IImageExporterDescriptor):
        supported_format = imaging.FileFormat.CUSTOM

        def can_export(self, image, options):
            busy()
            return False

    class Creator(imaging.IImageCreatorDescriptor):
        supported_format = imaging.FileFormat.CUSTOM

        def can_create(self, options):
            busy()
            return False

    class Monitor(imaging.multithreading.IInterruptMonitor):
        @property
        def is_interrupted(self):
            busy()
            return False

        def interrupt(self):
            pass

    class Block(gif.IGifBlock):
        def save(self, stream):
            busy()
            stream.write(b"PY")

    class Palette(imaging.IColorPalette):
        def __del__(self):
            busy()

    class Text(str):
        def __del__(self):
            busy()

    class Texts:  # whose items only the reader holds
        def __len__(self):
            return 3

        def __getitem__(self, k):
            return [Text("a"), Text("b"), 5][k]

    class Shared:  # a bytes-like item whose buffer's release runs Python code (3.12 on)
        def __buffer__(self, flags):
            return memoryview(b"ab")

        def __release_buffer__(self, view):
            busy()

    def array_of(code):
        return _core_objects.wrap("sealed", standin.new_generic_array(code, 3),
                                  getattr(imaging._tiblor._generic, "_ArrayWrapper_" + code))

    def monitored_resize(image=imaging.RasterImage.create(3, 2)):
        imaging.multithreading.InterruptMonitor.set_thread_local_instance(Monitor())
        image.resize(4, 5)

    def gif_save():
        image = gif.GifImage(gif.blocks.GifFrameBlock(10, 20))
        image.add_block(Block())
        image.save(io.BytesIO())

    def palette_dropped():
        mode = imaging.dithering.DitheringMode()
        mode.custom_palette = Palette()
        mode.custom_palette = None

    def palette_retired():
        mode = imaging.dithering.DitheringMode()
        mode.custom_palette = Palette()
        mode.__init__()  # the old object goes as the call ends

    def items_dropped(array=array_of("B3A70401")):
        try:
            array[0:3] = Texts()  # refused at its last item
        except TypeError:
            pass

    def buffers_released(array=array_of("728689B6")):
        array[0:3] = [Shared(), Shared(), Shared()]

    imaging.ImageLoadersRegistry.register_loader(Loader())
    imaging.ImageExportersRegistry.register_exporter(Exporter())
    imaging.ImageCreatorsRegistry.register_creator(Creator())
    """

CALLBACKS = {
    "a load through a Python file object, readable only": "imaging.Image.load_stream(Source(False))",
    "a load through a seekable Python file object": "imaging.Image.load_stream(Source(True))",
    "a save to a Python file object": "imaging.RasterImage.create(2, 2).save(Sink())",
    "a StreamContainer read": "imaging.StreamContainer(Source(True)).read(bytearray(8))",
    "a StreamContainer's bytes": "imaging.StreamContainer(Source(True)).to_bytes()",
    "a Python loader's can_load": "imaging.ImageLoadersRegistry.get_first_supported_descriptor(io.BytesIO(IMAGE), None)",
    "a Python exporter": "imaging.ImageExportersRegistry.get_first_supported_descriptor("
                         "imaging.RasterImage.create(2, 2), None)",
    "a Python creator": "imaging.ImageCreatorsRegistry.get_first_supported_descriptor(None)",
    "an interrupt monitor polled by resize": "monitored_resize()",
    "a GIF's Python block": "gif_save()",
    "a finaliser of an object the managed side drops": "palette_dropped()",
    "finalisers of items the converted items drop": "items_dropped()",
    "a finaliser of an object a re-initialisation retires": "palette_retired()",
}
if sys.version_info >= (3, 12):
    CALLBACKS["releases of buffers the converted items held"] = "buffers_released()"

# How the process ends, and the status it asks for.  The at-exit handler uses
# the module while the threads still run.
ENDINGS = {
    "the main thread returning": ("looping()", 0),
    "sys.exit(3)": ("looping()\nsys.exit(3)", 3),
    "an at-exit handler using the module": (
        "atexit.register(lambda: [imaging.Point(n, 2) for n in range(2000)])\nlooping()", 0),
    "a finaliser at the last collection": (
        "at_last_collection(lambda: [imaging.Point(n, 2) for n in range(2000)])\nlooping()", 0),
}

# Runs of each kind and ending: every kind is ended each way.
CALLBACK_RUNS = 1

# `hold_first_use(namespace)` starts a daemon thread that makes the first use
# of namespace() and is held for good inside it, and returns once it is.
HELD_FIRST_USE = """
    import atexit, sys

    held = threading.Event()

    def held_in_enum(frame, event, arg):  # the namespace's enumerations are made by the enum module
        if event == "call" and frame.f_code.co_filename.endswith("enum.py"):
            held.set()
            while True:
                time.sleep(0)

    def hold_first_use(namespace):
        def first_use():
            started.append(threading.get_native_id())
            sys.settrace(held_in_enum)
            dir(namespace())
        threading.Thread(target=first_use, daemon=True).start()
        held.wait()
    """

CASES = [
    ("daemon threads in calls", CALLS + """
    start(calls)
    at_last_collection(lambda: None)
    looping()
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
    looping()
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
        looped.release()
        while True:  # each listing registers what no other thread has
            for namespace in others[i::4]:
                dir(namespace)

    def use_exif(exif=imaging.exif):
        try:
            dir(exif)
        except ImportError:
            pass  # the interpreter has stopped importing by then
    start(first_use)
    at_last_collection(use_exif)
    # A thread waiting for an entry another one registers looks for the
    # finalisation as it waits, and is ended as it takes the lock back.
    looping()  # while the namespaces' first uses go on
    """),
    ("a daemon thread ended in a namespace's first use, then a finaliser using that namespace", HELD_FIRST_USE + """
    class UsesExif:  # collected while the interpreter finalises and still imports
        def __init__(self):
            self.cycle = self

        def __del__(self, exit=os._exit, wait_ended=wait_ended):
            if not sys.is_finalizing():
                UsesExif()  # too early: the held thread still runs
                return
            wait_ended(started)  # the held thread is ended
            try:
                imaging.exif.ExifProperties
            except ImportError as error:  # the ended thread's entries left held, its registration half done
                print(error, file=sys.stderr, flush=True)
                exit(1)
    hold_first_use(lambda: imaging.exif)
    atexit.register(UsesExif)
    """),
    ("a daemon thread waiting for an entry another one registers, then the finalisation", HELD_FIRST_USE + """
    def waiting_use():
        started.append(threading.get_native_id())
        dir(imaging.exif.enums)  # no Python code before its wait for the held entry

    class Ends:  # collected while the interpreter finalises
        def __init__(self):
            self.cycle = self

        def __del__(self, wait_ended=wait_ended):
            if not sys.is_finalizing():
                Ends()
                return
            wait_ended(started)  # no one lets the held entry go: the waiter looks for the finalisation
    hold_first_use(lambda: imaging.exif.enums)
    waiter = threading.Thread(target=waiting_use, daemon=True)
    waiter.start()
    while getattr(sys._current_frames().get(waiter.ident), "f_code", None) is not waiting_use.__code__:
        time.sleep(0)
    atexit.register(Ends)
    """),
]

CALLBACK_CASES = [
    ("daemon threads in %s, ended by %s" % (kind, ending),
     IN_CALLBACKS + "\n    once = lambda: %s\n    once()\n    start(forever(once))\n    go.set()\n" % call
     + "".join("    %s\n" % line for line in end.splitlines()), status)
    for kind, call in CALLBACKS.items() for ending, (end, status) in ENDINGS.items()]


def check_case(test, case, status, runs):
    """The case's runs, each judged: the status it asks for, in time."""
    for _ in range(runs):
        try:
            done = run_python(exits.WAIT_ENDED, "TIMEOUT = %r" % (TIMEOUT / 3), PRELUDE, case, timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            test.fail("the interpreter did not exit")
        stderr, tolerated = exits.outcome(done.stderr.decode())
        test.assertIn(done.returncode, exits.statuses(status, tolerated), stderr[-3000:])
        test.assertEqual(stderr, "")


class InterpreterExitTest(unittest.TestCase):
    def test_daemon_threads_using_the_module_at_exit(self):
        cases = [(label, case, 0, RUNS) for label, case in CASES]
        cases += [(label, case, status, CALLBACK_RUNS) for label, case, status in CALLBACK_CASES]
        for label, case, status, runs in cases:
            with self.subTest(label):
                check_case(self, case, status, runs)


if __name__ == "__main__":
    unittest.main()
