"""Daemon threads ended by the finalisation at every point of a call where
Python code may run.  Each thread loops one kind of call (ROWS) after making
cyclic garbage whose finaliser lets the interpreter lock go, at
gc.set_threshold(K): up to 3.11 any allocation of a tracked object may start
a collection, so K = 1, 2, ... lands the collection, and with it the thread's
end, on each allocation of the call in turn; from 3.12 a collection waits for
the eval loop's next check, so the rows also reach Python code through the
finalisers of what a call drops, buffer releases, computed attributes and
callbacks, each of which lets the lock go too.  The main thread then returns,
each thread waits at a gate at one of the points its call lets the lock go
(support.exits), and the finalisation opens the gates and ends the threads
there, while the finalising thread waits without the lock for their ends: in
a flush of sys.stdout, or in a finaliser as the modules go.  A process passes when it
exits with status 0 in time, with nothing on stderr but the sanitizer's
tolerated reports (support.exits).

What CI runs, on every interpreter: one process measures how far K goes for
each row (the most tracked objects its call holds at once beyond its start,
at most K_MAX, 16); then for each K the rows that reach it (every row at
K = 1) in processes of PER_PROCESS threads, each process once per ending:
40-60 processes, 25-35 s at -j1.  Under the sanitizer the whole takes about
two minutes; ZORVIK_TEST_EXIT_SWEEP_K_MAX=3 makes it about 40 s."""
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

from support import exits
from support.procs import run_python

# Only starts fresh interpreters.
REPEATABLE = False

K_MAX = int(os.environ.get("ZORVIK_TEST_EXIT_SWEEP_K_MAX", "16"))
PER_PROCESS = 8
# Bounds events, never stands in for one: at k = 1 every allocation collects,
# and on a loaded machine a thread's next pass may take tens of seconds.
TIMEOUT = 300

# A type refused because one of its table's entries cannot be bound.
REFUSED = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_ObjectWi_239D4F89:get_Bounds"

PRELUDE = """
    import functools, gc, io, os, struct, sys, threading, time, types
    import _core_objects, _protocols_objects
    import zorvik.imaging as imaging
    from support import generic_standin, standin

    lets = {}  # thread -> the times slow() let the lock go on it

    def slow(sleep=time.sleep, held=held, lets=lets, ident=threading.get_ident):
        sleep(0)  # the lock goes: another thread, or the finalisation, takes it
        lets[ident()] = lets.get(ident(), 0) + 1
        held()  # where a thread whose call at K is done waits for the finalisation

    # A cycle whose finaliser lets the lock go when it runs on the thread
    # that made it, armed: another thread's collection, or the one that
    # clears a thread's last cycle, keeps the lock, so that no other
    # thread's work moves the count of allocations a thread's call starts at.
    class Garbage:
        __slots__ = ("cycle", "armed", "owner")

        def __init__(self, armed):
            self.cycle, self.armed, self.owner = self, armed, threading.get_ident()

        def __del__(self, slow=slow, ident=threading.get_ident):
            if self.armed[0] and ident() == self.owner:
                slow()

    class Dying:  # its last drop lets the lock go
        def __del__(self, slow=slow):
            slow()

    class Text(str):
        def __del__(self, slow=slow):
            slow()

    class Index:  # a computed integer
        def __init__(self, value):
            self.value = value

        def __index__(self):
            slow()
            return self.value

    class Disguised:  # a computed __class__: the converters ask it
        @property
        def __class__(self):
            slow()
            return str

    class Exported:  # a bytes-like object whose buffer's release is Python code (3.12 on)
        def __buffer__(self, flags):
            slow()
            return memoryview(b"ab")

        def __release_buffer__(self, view):
            slow()

    generic = imaging._tiblor._generic

    def array_of(code, length=3):
        return _core_objects.wrap("sealed", standin.new_generic_array(code, length),
                                  getattr(generic, "_ArrayWrapper_" + code))

    def list_of(code, items):
        made = standin.new_generic_list(code)
        holder = standin.new_protocol_object("list")
        standin.add_managed_item(holder, made)
        wrapper = getattr(generic, "_ListWrapper_" + code)._reinterpret_obj(
            _protocols_objects.to_py("ilist", 0, holder)[0])
        _protocols_objects.to_py("idisposable", 0, made)
        wrapper.extend(items)
        return wrapper

    IMAGE = b"ZSRI" + struct.pack("<iiB3x", 2, 2, 32) + b"\\xff" * 16

    class Source(io.RawIOBase):
        def __init__(self, data=IMAGE):
            self.inner = io.BytesIO(data)

        def readable(self):
            return True

        def seekable(self):
            return True

        def readinto(self, buffer):
            slow()
            return self.inner.readinto(buffer)

        def seek(self, offset, whence=0):
            slow()
            return self.inner.seek(offset, whence)

        def tell(self):
            return self.inner.tell()

        def writable(self):
            return True

        def write(self, buffer):
            slow()
            return self.inner.write(buffer)

        def __del__(self, slow=slow):
            slow()

    class Palette(imaging.IColorPalette):
        @property
        def entries_count(self):
            slow()
            return 2

        def get_argb_32_color(self, index):
            slow()
            return [-1, 0x7F000000][index]

        def __del__(self, slow=slow):
            slow()

    class FailingPalette(Palette):
        def get_argb_32_color(self, index):
            slow()
            raise KeyError(index)

    hooks = threading.local()  # what a thread's next can_load runs

    class Loader(imaging.IImageLoaderDescriptor):
        supported_format = imaging.FileFormat.CUSTOM

        def can_load(self, stream_container, load_options):
            slow()
            hook, hooks.run = getattr(hooks, "run", None), None
            if hook is not None:
                hook()
            return False

    imaging.ImageLoadersRegistry.register_loader(Loader())

    IMAGE_PATH = os.path.join(os.environ["ZORVIK_TEST_SWEEP_FOLDER"], "image.zsr")
    with open(IMAGE_PATH, "wb") as out:
        out.write(IMAGE)

    def partial_load():  # a loader's can_load drops the arguments the partial lends
        load = functools.partial(imaging.Image.load, Text(IMAGE_PATH))
        hooks.run = lambda: load.__setstate__((load.func, (), {}, None))
        load(load_options=None).__exit__(None, None, None)

    class Answering:  # a member the stand-in's reverse-call driver calls, by name
        def __init__(self, make):
            self.make = make

        def finish_row(self):
            return self.make()

        def create_instance(self, tag_id):
            return self.make()

        @property
        def paths(self):
            return self.make()

    class DyingPaths(list):
        def __del__(self, slow=slow):
            slow()

    class DyingLoader(Loader):
        def __del__(self, slow=slow):
            slow()

    class DyingBytes(bytearray):  # a bytes-like value, which the stand-in keeps by a reference
        def __del__(self, slow=slow):
            slow()

    def failing_items():
        yield DyingBytes(b"a")
        raise KeyError("the read fails")

    class FreshTexts:  # each item made as it is read: the reference kept for its text is its last
        def __len__(self):
            return 1

        def __getitem__(self, index):
            return Text("a")

    class LettingGo(Source):  # its read lets go of the last handle of the stream over it
        def readinto(self, buffer):
            self.owner = None
            return super().readinto(buffer)

    def read_letting_go():  # the stream, and its file object with it, go with the read
        source = LettingGo()
        stream = standin.stream_from_variant(2, source)
        source.owner = _core_objects.wrap("sealed", stream, imaging.StreamContainer)
        del source
        standin.stream_read_byte(stream)

    def reset_registries():  # a Python loader the reset drops, the sweep's own kept
        imaging.ImageLoadersRegistry.register_loader(DyingLoader())
        standin.reset_image_registries()
        imaging.ImageLoadersRegistry.register_loader(Loader())

    def swallow(call, *errors):
        try:
            call()
        except errors or (TypeError, ValueError, RuntimeError, OverflowError, KeyError):
            pass

    def handling(call):  # call() while another exception is handled
        try:
            raise LookupError
        except LookupError:
            swallow(call)

    """

# What each row works on, its own: the threads run at once.
FIXTURES = """
    POINT, SIZE, PACKED = imaging.Point(1, 2), imaging.Size(5, 6), imaging.Point(3, -4).to_long()
    INTS = list_of("1C150A13", range(6))
    MATRICES = list_of("54BE9857", [imaging.Matrix() for _ in range(3)])
    BYTES = array_of("728689B6")
    STRINGS = array_of("B3A70401")
    SETTINGS = imaging.RemoveBackgroundSettings()
    ENUMERABLE, SEQUENCE = standin.new_protocol_object("enumerable"), generic_standin.new_sequence("1C150A13")
    """

# kind -> the body of a function each thread loops; `slow()` lets the lock go.
ROWS = {
    # constructors, every overload kind
    "a constructor, positional": "imaging.Point(3, 4)",
    "a constructor, keywords": "imaging.Point(x=3, y=4)",
    "a constructor of a value": "imaging.Point(size=SIZE)",
    "a constructor of a packed word": "imaging.Point(0x00020001)",
    "a constructor without arguments": "imaging.Point()",
    "a re-initialisation": "POINT.__init__(1, 2)",
    "a failed overload's list of refusals": "swallow(lambda: imaging.Point(Disguised()))",
    "a class constructor": "imaging.RasterImage.create(3, 2).__exit__(None, None, None)",
    # methods and properties
    "an instance method": "POINT.offset(imaging.Point(1, 1)); swallow(lambda: POINT.offset(Disguised()))",
    "an instance method, keywords": "POINT.offset(dx=1, dy=-1); POINT.offset(point=imaging.Point(-1, 1))",
    "a method's out lists": "imaging.Point.from_long(PACKED, [], [])",
    "a static method": "imaging.Point.add(POINT, SIZE); "
                       "imaging.Image.get_proportional_width(width=10, height=20, new_height=5)",
    "a property get": "POINT.x, POINT.is_empty, SIZE.width",
    "a property set": "POINT.x = 5",
    "a property set of a wrong type": "swallow(lambda: setattr(POINT, 'x', 1.5)); "
                                      "swallow(lambda: setattr(POINT, 'y', Disguised()))",
    "a static member": "imaging.Point.empty, imaging.Color.red",
    # enumerations
    "enumerations": "imaging.FileFormat(int(imaging.FileFormat.BMP) | int(imaging.FileFormat.CUSTOM)); "
                    "imaging.ImageLoadersRegistry.registered_formats",
    # value types
    "value arithmetic": "imaging.Point.subtract(POINT, SIZE); imaging.PointF.add(imaging.PointF(1, 2), SIZE)",
    "value comparison": "POINT == imaging.Point(3, 4), POINT != SIZE, imaging.Point() == Dying()",
    "value hash and repr": "hash(POINT), repr(POINT), str(SIZE)",
    # generic lists: every slot
    "list get and set": "INTS[Index(1)], INTS[-1]; INTS[Index(2)] = 7; MATRICES[0] = imaging.Matrix(); "
                        "swallow(lambda: MATRICES.__setitem__(1, Disguised()))",
    "list slices": "INTS[Index(1):3]; INTS[0:Index(2)] = [1, 2]; MATRICES[0:2] = [imaging.Matrix(), imaging.Matrix()]",
    "list del, append, insert, pop": "INTS.append(3); INTS.insert(Index(0), 4); del INTS[Index(0)]; INTS.pop(); "
                                     "MATRICES.append(imaging.Matrix()); MATRICES.pop(Index(3))",
    "list extend, concatenation, repetition": "INTS.extend([1, 2]); del INTS[6:]; INTS + [Dying()]; "
                                              "INTS * Index(2); swallow(lambda: INTS.extend([1, Text('a')]))",
    "list index, count, in": "INTS.index(2), INTS.count(1), 2 in INTS, "
                             "swallow(lambda: Text('x') in INTS), MATRICES.count(imaging.Matrix())",
    "list in-place concatenation and repetition": "ints = INTS; ints += [1, 2]; ints *= 1; del INTS[6:]; "
                                                  "swallow(lambda: INTS.__iadd__([3, Dying()])); del INTS[6:]",
    "list remove, reverse, copy, clear": "INTS.append(9); INTS.remove(9); INTS.reverse(); INTS.copy(); "
                                         "MATRICES.clear(); MATRICES.extend([imaging.Matrix() for _ in range(3)])",
    "list iteration and sort": "list(INTS); INTS.sort(); INTS.sort(None, True); [m for m in MATRICES]",
    "array get and set": "BYTES[0] = Exported(); BYTES[1], STRINGS[0]; STRINGS[1] = Text('b')",
    "array slices": "BYTES[0:2] = [Exported(), b'c']; BYTES[1:3]; STRINGS[0:3] = [Text('a'), 'b', Text('c')]",
    "array index, count, in": "Exported() in BYTES; BYTES.index(b'c') if b'c' in BYTES else None; "
                              "BYTES.count(Exported()); STRINGS.count(Text('a')); Text('q') in STRINGS",
    "array iteration, concatenation, repetition": "list(STRINGS); STRINGS + [Text('d')]; BYTES * 2; "
                                                  "swallow(lambda: STRINGS + [Dying()])",
    # nullables
    "nullables": "SETTINGS.detection_level = 3; SETTINGS.detection_level; SETTINGS.detection_level = None; "
                 "SETTINGS.color1 = imaging.Color.red; SETTINGS.color1; SETTINGS.bounds",
    # streams
    "a stream's read and readinto": "container = imaging.StreamContainer(Source()); container.read(bytearray(8)); "
                                    "container.read(bytearray(4), 1, 2); container.__exit__(None, None, None)",
    "a stream's write, seek and bytes": "container = imaging.StreamContainer(Source()); "
                                        "container.seek(1, imaging.SeekOrigin.BEGIN); "
                                        "container.write(b'ab'); container.to_bytes(); container.__exit__(None, None, None)",
    "a load and a save through Python file objects": "imaging.Image.load_stream(Source()).__exit__(None, None, None); "
                                                     "imaging.RasterImage.create(2, 2).save(Source(b''))",
    # Python implementations of interfaces
    "a Python implementation": "palette = Palette(); repr(palette), hash(palette), palette == Palette()",
    "a Python implementation called back": "imaging.ColorPaletteHelper.has_transparent_colors(Palette())",
    "a callback that raises": "swallow(lambda: imaging.ColorPaletteHelper.has_transparent_colors(FailingPalette()))",
    "a Python implementation kept and dropped": "mode = imaging.dithering.DitheringMode(); "
                                                "mode.custom_palette = Palette(); "
                                                "mode.custom_palette = None",
    # registries
    "registries": "imaging.ImageLoadersRegistry.get_first_supported_descriptor(Source(), None)",
    # disposal
    "disposal and with": "with imaging.RasterImage.create(2, 2) as image: image.width\n"
                         "swallow(lambda: image.width)",
    # managed errors
    "managed errors": "swallow(lambda: imaging.RasterImage.create(-1, 2)); "
                      "swallow(lambda: imaging.Image.load('/nonexistent'))",
    "managed errors inside an except block": "handling(lambda: imaging.RasterImage.create(-1, 2)); "
                                             "handling(lambda: imaging.Image.load('/nonexistent'))",
    "a disposed object inside an except block": "image = imaging.RasterImage.create(1, 1); "
                                                "image.__exit__(None, None, None); "
                                                "handling(lambda: image.width)",
    # a refused type
    "a refused type": "swallow(imaging.GraphicsPath)",
    "a refused type inside an except block": "handling(imaging.GraphicsPath)",
    # calls through functools.partial
    "a call through functools.partial": "functools.partial(imaging.Point, 1)(y=2); "
                                        "functools.partial(POINT.offset, imaging.Point(1, 1))()",
    "a keyword call through functools.partial whose callback replaces its state": "partial_load()",
    # the stand-in's control functions: what they drop is a last reference
    "the stand-in's reverse call: a member's answer": "standin.reverse_call(0, Answering(Dying))",
    "the stand-in's reverse call of a handle: a refused answer":
        "standin.reverse_call_handle(104, Answering(Dying), 1)",
    "the stand-in's reverse call of an array: the array read":
        "standin.reverse_call_array(88, Answering(DyingPaths), '42A43F05')",
    "the stand-in's received values cleared": "standin.py_callback('seq_get_item', (DyingBytes(b'a'),), 0); "
                                              "standin.release_recently_kept()",
    "the stand-in's read of a Python iterator that fails": "swallow(lambda: standin.read_py_items(failing_items(), "
                                                             "'iterator'))",
    "the stand-in's typed callback: the reference kept for an item's text":
        "standin.py_generic_callback(120, 'pyseq', 'string', FreshTexts())",
    "the stand-in's image registries reset": "reset_registries()",
    "the stand-in's stream over a Python file object that lets go of the stream": "read_letting_go()",
    "the stand-in's enumeration by a Python iterator, replaced":
        "standin.enumerate_with(ENUMERABLE, 'python', Dying()); standin.enumerate_with(ENUMERABLE, 'items')",
    "the stand-in's generic enumeration by a Python iterator, replaced":
        "generic_standin.enumerate_with(SEQUENCE, 'python', Dying()); "
        "generic_standin.enumerate_with(SEQUENCE, 'items')",
}
if sys.version_info < (3, 12):  # no exporter's release is Python code before 3.12
    for kind in ("array get and set", "array slices", "array index, count, in"):
        ROWS[kind] = ROWS[kind].replace("Exported()", "b'ab'")

# Each thread runs its row once (a row that raises says so on stderr), then
# loops it: a collection, the garbage, the call, at the threshold K.  Once
# every thread has made a call that began at K (`at_k`), the main thread
# returns.  A thread that has made one then waits at its gate at one of the
# points its calls let the lock go, taken at random among as many as that
# call passed, or between its calls once it made two more (support.exits: the
# lock is not handed over in turn), until the finalisation waits for the
# threads' ends.
SWEEP = """
    import random
    started, at_k, looped = [], [False], threading.Semaphore(0)

    def sweep(row, ready, collect=gc.collect):
        gate, me = new_gate(), threading.get_ident()
        try:
            row()
        finally:
            ready.release()
        armed, counted = [False], False
        while True:
            armed[0] = False
            collect(0)  # the count starts from 0
            armed[0] = True
            Garbage(armed)
            began, passed = at_k[0], lets.get(me, 0)
            row()
            if began and not counted:
                counted, calls = True, 0
                looped.release()
                hold_at(gate, random.randrange(max(1, lets.get(me, 0) - passed)))
            elif counted:
                calls += 1
                if calls == 2:  # its calls let the lock go nowhere it waits
                    wait_at(gate)

    def start(rows, k):
        ready = threading.Semaphore(0)
        for row in rows:
            thread = threading.Thread(target=sweep, args=(row, ready), daemon=True)
            thread.start()
            started.append(thread.native_id)
        for row in rows:
            ready.acquire()
        gc.set_threshold(k)
        at_k[0] = True

    def looping():
        for _ in started:
            assert looped.acquire(timeout=TIMEOUT)
    """

# How the process ends: every daemon thread is ended while the finalising
# thread waits for that without the lock.
ENDINGS = {
    "a flush of sys.stdout that waits": """
        class SlowFlush:
            def __init__(self, stream):
                self.stream = stream

            def write(self, text):
                return self.stream.write(text)

            def flush(self, wait_ended=wait_ended, finalizing=sys.is_finalizing):
                if finalizing():
                    wait_ended(started)
                self.stream.flush()
        sys.stdout = SlowFlush(sys.stdout)
        looping()
        """,
    # Not one of garbage: a thread ended inside a collection leaves the
    # collector busy, and no later collection runs.
    "a finaliser as the finalisation takes the modules out": """
        class Last:
            def __del__(self, wait_ended=wait_ended, started=started):
                wait_ended(started)
        holder = types.ModuleType("sweep_holder")
        holder.last, sys.modules[holder.__name__] = Last(), holder
        del holder
        looping()
        """,
}



def row_function(index, kind):
    """The code that makes row `index`: its fixtures, then a function of its body."""
    fixtures = textwrap.indent(textwrap.dedent(FIXTURES), "    ")
    body = textwrap.indent(textwrap.dedent(ROWS[kind]).strip() + "\n", "        ")
    return "def row_%d():  # %s\n%s    def row():\n%s    return row\n" % (index, kind, fixtures, body)


def script(kinds, k, ending):
    """A process's code: one daemon thread per kind, at the threshold k."""
    rows = "".join(row_function(i, kind) for i, kind in enumerate(kinds))
    run = "start([%s], %d)\n" % (", ".join("row_%d()" % i for i in range(len(kinds))), k)
    return [exits.WAIT_ENDED, "TIMEOUT = %r\n" % (TIMEOUT / 3), PRELUDE, SWEEP, rows, run, ENDINGS[ending]]


# How far K goes for each row: the most tracked objects its call holds at
# once beyond where it starts (a collection lands on the allocation that
# takes the count past K), measured by one process that runs the rows in
# turn, each at K = 1, 2, ... until its call no longer collects.
SPANS = """
    collected = [False]

    class Marker:
        __slots__ = ("cycle",)

        def __init__(self):
            self.cycle = self

        def __del__(self):
            collected[0] = True

    def span(row, limit):
        row()
        for k in range(1, limit + 1):
            gc.set_threshold(k)
            gc.collect(0)
            collected[0] = False
            Marker()
            row()
            gc.set_threshold(700)
            if not collected[0]:
                return k - 1
        return limit
    """


def spans(kinds):
    """{kind: the last K at which its call collects, 0 if none, at most K_MAX}."""
    rows = "".join(row_function(i, kind) for i, kind in enumerate(kinds))
    measure = "for i in range(%d):\n    print(span(globals()['row_%%d' %% i](), %d))\n" % (len(kinds), K_MAX)
    done = run(None, None, None, code=[exits.WAIT_ENDED, PRELUDE, SPANS, rows, measure])
    if done is None or done.returncode != 0:
        raise AssertionError("measuring the rows failed: %s" % (done and done.stderr.decode()[-3000:]))
    return dict(zip(kinds, map(int, done.stdout.split())))


def processes(spans):
    """(kinds, K, ending) of each process: for each K those rows whose calls
    collect at K (every row at K = 1) in groups, each group ended each way."""
    runs = []
    for k in range(1, max(spans.values(), default=1) + 1):
        kinds = [kind for kind, span in spans.items() if span >= k or k == 1]
        for first in range(0, len(kinds), PER_PROCESS):
            runs += [(kinds[first:first + PER_PROCESS], k, ending) for ending in ENDINGS]
    return runs


def run(kinds, k, ending, code=None):
    """The completed process of `code`, by default the sweep's of the
    kinds, or None when it did not exit in time."""
    with tempfile.TemporaryDirectory() as folder:
        try:
            return run_python(*(code or script(kinds, k, ending)), timeout=TIMEOUT,
                              ZORVIK_STANDIN_FAIL_BIND=REFUSED, ZORVIK_TEST_SWEEP_FOLDER=folder)
        except subprocess.TimeoutExpired:
            return None


def check_process(test, done):
    """A process of the sweep judged: a clean exit in time."""
    test.assertIsNotNone(done, "the interpreter did not exit")
    stderr, tolerated = exits.outcome(done.stderr.decode())
    test.assertIn(done.returncode, exits.statuses(0, tolerated), stderr[-3000:])
    test.assertEqual(stderr, "")


class ExitSweepTest(unittest.TestCase):
    def test_daemon_threads_ended_at_each_point_of_each_kind_of_call(self):
        for kinds, k, ending in processes(spans(list(ROWS))):
            with self.subTest(kinds=kinds, k=k, ending=ending):
                check_process(self, run(kinds, k, ending))


SIGALTSTACK_REPORT = """=================================================================
==4242==ERROR: AddressSanitizer: stack-buffer-overflow on address 0x7f5e3c8fd6a0 at pc 0x7f5e4f2a1b2c bp 0x7f5e3c8fd650 sp 0x7f5e3c8fcdf8
WRITE of size 24 at 0x7f5e3c8fd6a0 thread T3
    #0 0x7f5e4f2a1b2b in __interceptor_sigaltstack ../../../../src/libsanitizer/sanitizer_common/sanitizer_common_interceptors.inc:10085
    #1 0x7f5e4f30e1d2 in __asan::PlatformUnpoisonStacks() ../../../../src/libsanitizer/asan/asan_posix.cpp:44
    #2 0x7f5e4f3141e6 in __asan_handle_no_return ../../../../src/libsanitizer/asan/asan_rtl.cpp:596
    #3 0x7f5e4c1a2b3c in zorvik::reverse_call(void*) /work/wrappers/reverse_entry.cpp:120

Address 0x7f5e3c8fd6a0 is located in stack of thread T3
SUMMARY: AddressSanitizer: stack-buffer-overflow ../../../../src/libsanitizer/sanitizer_common/sanitizer_common_interceptors.inc:10085 in __interceptor_sigaltstack
Shadow bytes around the buggy address:
  0x0fec4791fa80: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
==4242==ABORTING
"""
UNWIND_CHECK = """AddressSanitizer: CHECK failed: asan_thread.cpp:371 "((ptr[0] == kCurrentStackFrameMagic)) != (0)" (0x0, 0x0) (tid=4243)
    #0 0x7f5e4f3141e6 in __asan::CheckUnwind() ../../../../src/libsanitizer/asan/asan_rtl.cpp:67
    #1 0x7f5e4f2a1b2b in __sanitizer::CheckFailed(char const*, int, char const*, unsigned long long, unsigned long long) ../../../../src/libsanitizer/sanitizer_common/sanitizer_termination.cpp:86
"""


class SanitizerReportsTest(unittest.TestCase):
    # Only the sanitizer's own reports at a landing pad are taken, whole;
    # any other report, or one of those with other frames, stays.
    CASES = [
        (SIGALTSTACK_REPORT, ""),
        (UNWIND_CHECK, ""),
        (UNWIND_CHECK + "terminate called without an active exception\n", "terminate called without an active exception\n"),
        (SIGALTSTACK_REPORT.replace("__asan_handle_no_return", "zorvik::handle_fault"), None),
        (SIGALTSTACK_REPORT.replace("stack-buffer-overflow", "heap-use-after-free"), None),
        (SIGALTSTACK_REPORT.replace("#1 0x7f5e4f30e1d2 in __asan::PlatformUnpoisonStacks()", "#1 0x7f5e4f30e1d2 in free"), None),
    ]

    def test_tolerated_reports(self):
        for stderr, rest in self.CASES:
            with self.subTest(stderr=stderr[:300]):
                left, tolerated = exits.outcome(stderr)
                self.assertEqual(left, stderr if rest is None else rest)
                self.assertEqual(tolerated, rest is not None)
                self.assertEqual(exits.statuses(0, tolerated), {0, 1} if rest is not None else {0})


if __name__ == "__main__":
    unittest.main()
