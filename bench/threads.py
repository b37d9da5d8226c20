"""Mixtures of threads calling the module, each beside a thread that sleeps
1 ms a turn and measures how long it could not run, against as many
pure-Python busy threads; the stand-in's live handles, the process's
resident memory and each kind's calls a second against one thread alone.

    python3.12 bench/threads.py [--build DIR] [--seconds S] [--threads N]
                                [--mix MIXTURE[,MIXTURE...]] ...

Runs with the interpreter that starts it, against DIR/py3.X/site and
DIR/py3.X/testsite (default DIR: build/ of this tree) and the stand-in in
DIR/runtime.  A mixture is kinds joined by `+`, each `COUNTxKIND` (COUNT
threads of the kind) or `KIND` (the threads the counted terms leave of N,
shared evenly among the terms without a count); the kind `all` stands for
every kind, its threads shared evenly among them (`10xall`, or `all`: N
threads).  `--mix` may be repeated and takes several mixtures separated by
commas; without it the run has one mixture, `all`, of N threads (default 10).
The kinds, each a turn of a thread:

    load       with Image.load_stream(io.BytesIO(raw)) as im: im.width
    loadfile   the same from a file opened 'rb' (a temporary folder's)
    resize     RasterImage.create(4, 3).resize(4, 300), with a Python
               interrupt monitor set for the thread (its is_interrupted is
               read for each row)
    iterate    list(Matrix(1, 2, 3, 4, 5, 6).elements)
    reinit     p.__init__(3, 4), p the thread's own Point, made once
    props      seven property reads: an int (width), a float
               (image_opacity), a bool (has_alpha), an enumeration
               (file_format), a wrapper object (raw_data_settings) and a
               structure (size) of the thread's own RasterImage, a str (name)
               of its own Color
    construct  Point(3, 4), Matrix(), exif.ExifData()
    longcall   inside one long call (a StreamContainer's read, from its
               file's readinto, for the whole phase): hash, == and a dict
               store of 64 points of its own, a `with` of a new
               StreamContainer and an iteration of a managed list of three;
               never part of `all`

`raw` is a 4 x 3 image in the stand-in's file format, made at the start.
Each kind a mixture has first runs alone in one thread for S seconds
(default 3), then each mixture for S, then as many pure-Python threads as
the mixture has for S (once for each thread count).  Every phase stops at
its time and its threads are joined within a bound.  Not a test: it only
prints.
"""
import argparse
import io
import os
import re
import sys
import tempfile
import threading
import time

from per_call import use_build  # the module, the test modules and their support on the path, the host at the stand-in

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TURN = 0.001
JOIN_BOUND = 30.0  # seconds a phase's threads get to be ready, and to stop after its time
SAMPLE_EVERY = 64  # a worker's turns between its samples of the live handles
KINDS = ("load", "loadfile", "resize", "iterate", "reinit", "props", "construct")
# Kinds a mixture names, which `all` leaves out.
NAMED_KINDS = ("longcall",)
TERM = re.compile(r"(?:(\d+)x)?([a-z]+)")


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"), help="build folder (default: build/)")
    parser.add_argument("--seconds", type=float, default=3.0, help="seconds of each phase (default 3)")
    parser.add_argument("--threads", type=int, default=10,
                        help="threads of a mixture's terms without a count, shared evenly (default 10)")
    parser.add_argument("--mix", action="append", default=[], metavar="MIXTURE",
                        help="a mixture such as 25xreinit+25xload, reinit+load or all; repeated, or "
                             "several separated by commas (default: all)")
    options = parser.parse_args()
    if options.seconds <= 0 or options.threads < 1:
        parser.error("--seconds and --threads must be positive")
    texts = [text for given in options.mix or ["all"] for text in given.split(",") if text.strip()]
    try:
        options.mixtures = [parse_mixture(text, options.threads) for text in texts]
    except ValueError as error:
        parser.error(str(error))
    return options


def shared(count, kinds):
    """`count` threads spread evenly over `kinds`, the first ones taking one
    more where it does not divide."""
    return [(kind, count // len(kinds) + (1 if at < count % len(kinds) else 0)) for at, kind in enumerate(kinds)]


def parse_mixture(text, threads):
    """[(kind, threads)] of a mixture, in the order of KINDS, every count positive."""
    counted, uncounted = [], []
    for term in text.strip().split("+"):
        found = TERM.fullmatch(term.strip())
        if not found or found.group(2) not in KINDS + NAMED_KINDS + ("all",):
            raise ValueError("%r: a term is COUNTxKIND or KIND, KIND one of %s or all" %
                             (text, ", ".join(KINDS + NAMED_KINDS)))
        kinds = KINDS if found.group(2) == "all" else (found.group(2),)
        if found.group(1) is None:
            uncounted.extend(kind for kind in kinds if kind not in uncounted)
        else:
            counted.extend(shared(int(found.group(1)), kinds))
    rest = threads - sum(count for _, count in counted)
    if uncounted:
        if rest < len(uncounted):
            raise ValueError("%r: %d threads leave %d for %d kinds" % (text, threads, max(rest, 0), len(uncounted)))
        counted.extend(shared(rest, uncounted))
    totals = {}
    for kind, count in counted:
        totals[kind] = totals.get(kind, 0) + count
    mixture = [(kind, totals[kind]) for kind in KINDS + NAMED_KINDS if totals.get(kind)]
    if not mixture:
        raise ValueError("%r has no threads" % text)
    return mixture


def label(mixture):
    return "+".join("%dx%s" % (count, kind) for kind, count in mixture)


class Resident:
    """The process's resident memory in bytes, read from /proc/self/statm
    (a read of a file kept open), else the peak that getrusage gives."""

    def __init__(self):
        self.page = os.sysconf("SC_PAGE_SIZE") if hasattr(os, "sysconf") else 4096
        try:
            self.fd = os.open("/proc/self/statm", os.O_RDONLY)
        except OSError:
            self.fd = None

    def __call__(self):
        if self.fd is not None:
            return int(os.pread(self.fd, 128, 0).split()[1]) * self.page
        import resource
        peak = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
        return peak if sys.platform == "darwin" else peak * 1024


class Phase:
    """Threads each running its kind's turn until the phase's time is up,
    and the watcher: each started, made ready, then let go together."""

    def __init__(self, live_handles, resident):
        self.live_handles, self.resident = live_handles, resident
        self.stop = threading.Event()
        self.stalls, self.calls, self.failures = [], [], []
        self.most_live, self.most_resident = [], []

    def worker(self, kind, make, ready):
        def run():
            try:
                turn = make()
                turn()  # once before the phase, so that a failing kind stops the run
            except BaseException as error:
                self.failures.append("%s: %s: %s" % (kind, type(error).__name__, error))
                ready.abort()
                return
            try:
                ready.wait()
            except threading.BrokenBarrierError:
                return
            live_handles, stop = self.live_handles, self.stop
            counts = {"done": 0, "most": 0}

            def turns():
                done, most = 0, 0
                while not stop.is_set():
                    turn()
                    done += 1
                    if done % SAMPLE_EVERY == 0:
                        live = live_handles()
                        if live > most:
                            most = live
                counts.update(done=done, most=most)

            try:
                # A kind whose turns run inside something of its own (one long call) says so.
                getattr(turn, "inside", lambda body: body())(turns)
            except BaseException as error:
                self.failures.append("%s: %s: %s" % (kind, type(error).__name__, error))
            self.calls.append((kind, counts["done"]))
            self.most_live.append(counts["most"])
        return run

    def watcher(self, ready):
        try:
            ready.wait()
        except threading.BrokenBarrierError:
            return
        live_handles, resident, stop = self.live_handles, self.resident, self.stop
        most, most_resident = 0, 0
        # A turn runs from one wake-up to the next, its samples in it (the
        # read of the resident memory lets the lock go); the first from the
        # moment the threads were let go.
        last = self.released
        while not stop.is_set():
            time.sleep(TURN)
            now = time.perf_counter()
            self.stalls.append(now - last - TURN)
            last = now
            most = max(most, live_handles())
            most_resident = max(most_resident, resident())
        self.most_live.append(most)
        self.most_resident.append(most_resident)

    def let_go(self):
        """The barrier's action, as the last thread reaches it."""
        self.released = time.perf_counter()

    def run(self, workers, seconds, watch=True):
        """workers: [(kind, make)], make giving a thread's turn in that thread."""
        ready = threading.Barrier(len(workers) + (2 if watch else 1), action=self.let_go)
        threads = [threading.Thread(target=self.worker(kind, make, ready), daemon=True) for kind, make in workers]
        if watch:
            threads.append(threading.Thread(target=self.watcher, args=(ready,), daemon=True))
        self.resident_start = self.resident()
        for thread in threads:
            thread.start()
        try:
            ready.wait(JOIN_BOUND)
        except threading.BrokenBarrierError:
            ready.abort()
        if not ready.broken:
            time.sleep(max(0.0, self.released + seconds - time.perf_counter()))
            self.most_live.append(self.live_handles())
        self.stop.set()
        self.seconds = time.perf_counter() - getattr(self, "released", 0.0)
        deadline = time.monotonic() + JOIN_BOUND
        for thread in threads:
            thread.join(max(0.0, deadline - time.monotonic()))
        if self.failures:
            sys.exit("a thread failed: %s" % self.failures[0])
        if ready.broken:
            sys.exit("the threads were not ready within %.0f s" % JOIN_BOUND)
        if any(thread.is_alive() for thread in threads):
            sys.exit("a thread did not stop within %.0f s of its phase's end" % JOIN_BOUND)
        self.most_resident.append(self.resident())
        return self

    def rate(self, kind):
        """Calls a second of one thread of the kind, on average."""
        counts = [done for name, done in self.calls if name == kind] or [0]
        return sum(counts) / len(counts) / self.seconds

    def live(self):
        return max(self.most_live)

    def growth(self):
        """(the most the resident memory grew over the phase's start, its growth at the end)."""
        return max(self.most_resident) - self.resident_start, self.most_resident[-1] - self.resident_start

    def stall_figures(self):
        ordered = sorted(self.stalls) or [0.0]
        return len(self.stalls), ordered[-1], ordered[min(len(ordered) - 1, int(len(ordered) * 0.99))]


class Reading(io.RawIOBase):
    """A file whose readinto runs `body` and reads nothing: a long call while
    the body runs."""

    def __init__(self, body):
        super().__init__()
        self.body = body

    def readable(self):
        return True

    def readinto(self, buffer):
        self.body()
        return 0


def kinds(imaging, raw, path):
    """{kind: make}, make run in a thread to give it its turn."""
    Image, RasterImage, Point, Matrix = imaging.Image, imaging.RasterImage, imaging.Point, imaging.Matrix
    ExifData, monitors = imaging.exif.ExifData, imaging.multithreading

    class Monitor(monitors.IInterruptMonitor):
        @property
        def is_interrupted(self):
            return False

        def interrupt(self):
            pass

    def load():
        def turn():
            with Image.load_stream(io.BytesIO(raw)) as im:
                im.width
        return turn

    def loadfile():
        def turn():
            with open(path, "rb") as file, Image.load_stream(file) as im:
                im.width
        return turn

    def resize():
        monitors.InterruptMonitor.set_thread_local_instance(Monitor())
        create = RasterImage.create

        def turn():
            create(4, 3).resize(4, 300)
        return turn

    def iterate():
        def turn():
            list(Matrix(1, 2, 3, 4, 5, 6).elements)
        return turn

    def reinit():
        p = Point(1, 2)

        def turn():
            p.__init__(3, 4)
        return turn

    def props():
        image, colour = RasterImage.create(4, 3), imaging.Color.red

        def turn():
            image.width
            image.image_opacity
            image.has_alpha
            image.file_format
            image.raw_data_settings
            image.size
            colour.name
        return turn

    def construct():
        def turn():
            Point(3, 4)
            Matrix()
            ExifData()
        return turn

    def longcall():
        points, cache = [Point(i, 0) for i in range(64)], {}
        managed, StreamContainer = imaging.NonGenericList([1, 2, 3]), imaging.StreamContainer

        def turn():
            first = points[0]
            for p in points:
                hash(p)
                p == first  # noqa: B015
                cache[p] = 1
            with StreamContainer(io.BytesIO(b"a")):
                pass
            for _ in managed:
                pass

        def inside(body):
            StreamContainer(Reading(body)).read(bytearray(1), 0, 1)

        turn.inside = inside
        return turn

    return {"load": load, "loadfile": loadfile, "resize": resize, "iterate": iterate, "reinit": reinit,
            "props": props, "construct": construct, "longcall": longcall}


def busy():
    def turn():
        total = 0
        for i in range(200):
            total += i
    return turn


def mib(size):
    return "%.1f" % (size / 2 ** 20)


def main():
    options = parse_args()
    use_build(options.build)
    import zorvik.imaging as imaging  # after use_build
    from support import standin
    from support.format_types import raster_file

    raw = raster_file(4, 3, list(range(0xFF000000, 0xFF00000C)))
    folder = tempfile.TemporaryDirectory(prefix="zorvik-threads-")
    path = os.path.join(folder.name, "image.raw")
    with open(path, "wb") as file:
        file.write(raw)
    makes, resident = kinds(imaging, raw, path), Resident()

    def phase(workers, watch=True):
        return Phase(standin.live_handles, resident).run(workers, options.seconds, watch)

    def note(text):
        print(text, file=sys.stderr, flush=True)

    print("Python %d.%d, %.1f s a phase, the watcher sleeping %.0f ms a turn; %d live handles at the start" %
          (sys.version_info[0], sys.version_info[1], options.seconds, TURN * 1000, standin.live_handles()))
    used = [kind for kind in KINDS + NAMED_KINDS
            if any(kind == name for mixture in options.mixtures for name, _ in mixture)]
    alone = {}
    for kind in used:
        note("alone: %s" % kind)
        alone[kind] = phase([(kind, makes[kind])], watch=False).rate(kind)
    rows, python = [], {}
    for mixture in options.mixtures:
        note("mixture: %s" % label(mixture))
        module = phase([(kind, makes[kind]) for kind, count in mixture for _ in range(count)])
        count = sum(count for _, count in mixture)
        if count not in python:
            note("pure Python: %d threads" % count)
            python[count] = phase([("busy", busy)] * count)
        rows.append((mixture, module, python[count]))
    folder.cleanup()

    print()
    print("| mixture | most live handles | RSS growth, most / at the end | watcher's turns | longest stall | "
          "99th percentile |")
    print("|---|---|---|---|---|---|")
    for mixture, module, pure in rows:
        (turns, longest, p99), (python_turns, python_longest, python_p99) = module.stall_figures(), pure.stall_figures()
        print("| %s | %s | %s / %s MiB | %d / %d | %.1f / %.1f ms | %.1f / %.1f ms |" % (
            label(mixture), format(module.live(), ","), mib(module.growth()[0]), mib(module.growth()[1]),
            turns, python_turns, longest * 1e3, python_longest * 1e3, p99 * 1e3, python_p99 * 1e3))
    print()
    print("Calls a second of one thread: alone, and among each mixture (its share of alone)")
    print()
    print("| | %s |" % " | ".join(used))
    print("|---|" + "---|" * len(used))
    print("| one thread alone | %s |" % " | ".join(format(round(alone[kind]), ",") for kind in used))
    for mixture, module, _ in rows:
        kinds_in = dict(mixture)
        print("| %s | %s |" % (label(mixture), " | ".join(
            "%s (%.2f)" % (format(round(module.rate(kind)), ","), module.rate(kind) / alone[kind])
            if kind in kinds_in else "-" for kind in used)))


if __name__ == "__main__":
    main()
