"""Drops that wait for a frame that may unwind: what a call holds does not
grow with the callbacks it makes (the stand-in drops what waits as each
reverse call returns), the passes that make them do work in proportion to
what waited, and a thread the interpreter's finalisation ends leaves the
stand-in's count of the references it holds as it was."""
import gc
import sys
import unittest

import _core_helpers as native

from support import exits, procs, standin
from support.failing_new import SANITIZED
from support.leaks import setUpModule, tearDownModule  # noqa: F401

import zorvik.imaging as imaging

gif = imaging.fileformats.gif


class Dropped:
    """Notes its number in `log` when it goes."""

    def __init__(self, log, number):
        self.log, self.number = log, number

    def __del__(self):
        self.log.append(self.number)


class OnePassTest(unittest.TestCase):
    """Each waiting drop is stored once and read once: a pass that took them
    out one by one, moving the later ones up, does work growing with the
    square of their number."""

    SIZES = (2000, 20000)

    def test_the_modules_frame_drops_what_waited_in_one_pass_in_order(self):
        for size in self.SIZES:
            with self.subTest(size=size):
                log = []
                numbers = iter(range(size))
                touches = native.drop_after(lambda: Dropped(log, next(numbers)), size)
                self.assertEqual(log, list(range(size)))
                self.assertLessEqual(touches, 3 * size)

    def test_the_standins_entry_drops_what_waited_in_one_pass(self):
        class Block(gif.IGifBlock):
            def save(self, stream):
                pass

        for size in self.SIZES:
            with self.subTest(size=size):
                image = gif.GifImage(gif.blocks.GifFrameBlock(2, 2))
                log = []
                for number in range(size):
                    block = Block()
                    block.log = Dropped(log, number)
                    image.add_block(block)
                del block
                references = standin.python_references()
                before = standin.waiting_touches()
                image.clear_blocks()  # one entry lets go of every block
                touches = standin.waiting_touches() - before
                self.assertEqual(sorted(log), list(range(size)))
                self.assertEqual(references - standin.python_references(), size)
                self.assertLessEqual(touches, 3 * size)
                self.assertEqual(standin.waiting_references(), 0)
                image.__exit__(None, None, None)


# Each flow in a fresh interpreter, so that its peak resident memory is its
# own: `peak()` is that peak above the start in MiB (the kernel's high-water
# mark, reset at the start), `held()` what the
# process holds now above the start.  What a callback sees of the call that
# made it is printed at its first and last callback; the call's own memory
# is given (`own`), the bounds are generous beside the growth each callback
# added before (about 27 bytes a poll, 350 a row, a handle a block, 100
# bytes a pixel, 15 a write noted in the stream's log).
FLOW_PRELUDE = """
    import gc, io, resource, struct, sys
    import zorvik.imaging as imaging
    from support import standin

    def resident():
        with open("/proc/self/statm") as statm:
            return int(statm.read().split()[1]) * resource.getpagesize() / 2**20

    def high_water():
        with open("/proc/self/status") as status:
            return next(int(line.split()[1]) for line in status if line.startswith("VmHWM:")) / 1024

    def mark():  # the start: the peak is counted from here, not from the import's
        with open("/proc/self/clear_refs", "w") as clear:
            clear.write("5")
        return resident()

    def peak():
        return high_water() - start

    def held():
        return resident() - start

    seen = {}

    def note(when):
        seen[when] = dict(waiting=standin.waiting_references(), references=standin.python_references(),
                          handles=standin.live_handles(), blocks=sys.getallocatedblocks())

    def report(**figures):
        print(repr(dict(seen, **figures)))
    """

FLOWS = {
    "a resize polled by a Python interrupt monitor": ("""
    monitors = imaging.multithreading
    ROWS = 1000000

    class Monitor(monitors.IInterruptMonitor):
        polls = 0

        @property
        def is_interrupted(self):
            self.polls += 1
            if self.polls in (1, ROWS):
                note(self.polls == 1 and "first" or "last")
            return False

        def interrupt(self):
            pass

    image = imaging.RasterImage.create(1, 1)
    monitors.InterruptMonitor.set_thread_local_instance(Monitor())
    image.resize(1, 2)
    gc.collect()
    start = mark()
    image.resize(1, ROWS)
    monitors.InterruptMonitor.set_thread_local_instance(None)
    gc.collect()
    report(peak=peak(), held=held(), own=ROWS * 4 / 2**20)
    """, 16),
    "load_raw_data with a Python IPartialRawDataLoader": ("""
    ROWS = 100000

    class Rows(imaging.IPartialRawDataLoader):
        def process(self, rectangle, data, start, end):
            if rectangle.y in (0, ROWS - 1):
                note(rectangle.y == 0 and "first" or "last")

    with imaging.Image.load_stream(io.BytesIO(b"ZSRI" + struct.pack("<iiB3x", 4, ROWS, 32) + bytes(16 * ROWS))) as image:
        raster = imaging.RasterImage._cast_to(image).value
        gc.collect()
        start = mark()
        raster.load_raw_data(imaging.Rectangle(0, 0, 4, ROWS), None, Rows())
        gc.collect()
        report(peak=peak(), held=held(), own=0)
    """, 16),
    "a GIF save of many Python blocks": ("""
    BLOCKS = 20000

    class Block(imaging.fileformats.gif.IGifBlock):
        def __init__(self, when):
            self.when = when

        def save(self, stream):
            stream.write(b"PY")
            if self.when:
                note(self.when)

    image = imaging.fileformats.gif.GifImage(imaging.fileformats.gif.blocks.GifFrameBlock(2, 2))
    for number in range(BLOCKS):
        image.add_block(Block({0: "first", BLOCKS - 1: "last"}.get(number)))
    gc.collect()
    start = mark()
    image.save(io.BytesIO())
    gc.collect()
    report(peak=peak(), held=held(), own=0)
    """, 16),
    "apply_mask with a Python IImageMask": ("""
    SIDE = 500
    ANSWER = 173  # a small int: its count is shared, and immortal from 3.12 on

    class Mask(imaging.magicwand.imagemasks.IImageMask):
        def get_byte_opacity(self, x, y):
            if (x, y) in ((0, 0), (SIDE - 1, SIDE - 1)):
                note(x == 0 and "first" or "last")
                seen[x == 0 and "first" or "last"]["answer"] = sys.getrefcount(ANSWER)
            return ANSWER

    image = imaging.RasterImage.create(SIDE, SIDE)
    gc.collect()
    start = mark()
    imaging.magicwand.RasterImageExtension.apply_mask(image, Mask())
    gc.collect()
    report(peak=peak(), held=held(), own=0)
    """, 16),
    "a save whose Python exporter writes a million chunks into the stream it is lent": ("""
    CHUNKS = 1000000
    chunk = bytes(1024)

    class Sink(io.RawIOBase):  # keeps nothing
        def writable(self):
            return True

        def write(self, data):
            with memoryview(data) as view:
                return view.nbytes

    class Exporter(imaging.IImageExporter):
        def export(self, image, stream, options_base, *bounds):
            write = stream.write
            for number in range(CHUNKS):
                write(chunk)
                if number in (0, CHUNKS - 1):
                    note(number == 0 and "first" or "last")

    class Descriptor(imaging.IImageExporterDescriptor):
        supported_format = imaging.FileFormat.BMP

        def can_export(self, *asked):
            return True

        def create_instance(self):
            return Exporter()

    imaging.ImageExportersRegistry.register_exporter(Descriptor())
    image, options = imaging.RasterImage.create(1, 1), imaging.imageoptions.PngOptions()
    gc.collect()
    start = mark()
    image.save(Sink(), options)
    gc.collect()
    report(peak=peak(), held=held(), own=0)
    """, 4),
}

# How long a flow may take: a million callbacks under the sanitizer, on a
# busy machine, take minutes.
FLOW_TIMEOUT = 900 if SANITIZED else 120


class BoundedFlowTest(unittest.TestCase):
    """Five calls that make a callback per row, block, pixel or write: what waits
    during the last callback is what waited during the first, give or take a
    callback's own, and the call's memory is about its own data."""

    def test_what_a_call_holds_does_not_grow_with_its_callbacks(self):
        for label, (flow, bound) in FLOWS.items():
            with self.subTest(label):
                done = procs.run_python(FLOW_PRELUDE, flow, timeout=FLOW_TIMEOUT)
                self.assertEqual(done.returncode, 0, done.stderr.decode()[-3000:])
                figures = eval(done.stdout.decode())
                first, last = figures["first"], figures["last"]
                self.assertLessEqual(last["waiting"], first["waiting"] + 8)
                self.assertLessEqual(last["references"], first["references"] + 8)
                self.assertLessEqual(last["handles"], first["handles"] + 8)
                self.assertLessEqual(last["blocks"], first["blocks"] + 1000)
                if "answer" in first and sys.version_info < (3, 12):
                    self.assertLessEqual(last["answer"], first["answer"] + 8)
                if not SANITIZED:  # whose quarantine keeps what is freed
                    self.assertLess(figures["peak"], figures["own"] + bound)
                    self.assertLess(figures["held"], figures["own"] + bound)


# Daemon threads each inside a load from a Python file object, whose stream
# the stand-in holds by a reference of its own, are ended in its readinto;
# the finaliser of the last collection reads the count once they are.
ENDED = """
    import gc, io, threading, time
    import zorvik.imaging as imaging
    from support import standin

    THREADS = 4
    inside = threading.Semaphore(0)

    class Source(io.RawIOBase):
        def readable(self):
            return True

        def readinto(self, buffer):
            inside.release()
            while True:
                time.sleep(0.001)

    def load(i):
        imaging.Image.load_stream(Source())

    class AtLastCollection:
        def __init__(self, held, count=standin.python_references, wait_ended=wait_ended):
            self.cycle, self.held, self.count, self.wait_ended = self, held, count, wait_ended

        def __del__(self):
            ended = self.wait_ended(ids)  # the daemon threads take the lock, and are ended
            print(self.held, self.count(), ended, flush=True)

    before = standin.python_references()
    ids = []
    for i in range(THREADS):
        thread = threading.Thread(target=load, args=(i,), daemon=True)
        thread.start()
        ids.append(thread.native_id)
    for i in range(THREADS):
        inside.acquire()
    held = standin.python_references()
    assert held == before + THREADS, (before, held)
    gc.disable()
    AtLastCollection(held)
    """

# The runs judged, which ends where threads stop is a race; a run the
# sanitizer stopped at a thread's landing pad (support.exits) before the
# finaliser printed is run again, up to STOPPED_RUNS runs in all: on a busy
# machine it may stop most runs there.
ENDED_RUNS = 3
STOPPED_RUNS = 12


def check_ended_runs(test, *snippets):
    """The runs of `snippets` (the ended threads' scenario), each judged on
    what it printed, until ENDED_RUNS of them printed their line."""
    printed = 0
    for _ in range(STOPPED_RUNS):
        done = procs.run_python(exits.WAIT_ENDED, *snippets, timeout=60)
        stderr, tolerated = exits.outcome(done.stderr.decode())
        stopped = tolerated and done.returncode == exits.SANITIZER_STATUS
        test.assertEqual((done.returncode if not stopped else 0, stderr), (0, ""), stderr[-3000:])
        for line in done.stdout.decode().splitlines():
            held, count, ended = line.split()
            # Their streams' references are never dropped: still held.
            test.assertEqual((count, ended), (held, "True"))
        test.assertTrue(stopped or done.stdout, "the finaliser printed nothing")
        printed += bool(done.stdout)
        if printed == ENDED_RUNS:
            return
    test.assertGreater(printed, 0, "the sanitizer stopped each of %d runs short" % STOPPED_RUNS)


class EndedThreadTest(unittest.TestCase):
    def test_threads_ended_inside_calls_leave_the_count_of_references_held(self):
        check_ended_runs(self, ENDED)


if __name__ == "__main__":
    unittest.main()
