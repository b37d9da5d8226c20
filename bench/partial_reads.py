"""Every read path of the stream the managed side makes of a raw file object
that gives part of each read, against io.BufferedReader over the same kind of
object, measured in one run.

    python3.12 bench/partial_reads.py [--build DIR] [--runs N]
        [--sizes MIB ...] [--byte-sizes KIB ...] [--line BYTES] [--paths NAME ...]

Runs with the interpreter that starts it, against DIR/py3.X/site and
DIR/py3.X/testsite (default DIR: build/ of this tree) and the stand-in in
DIR/runtime.  The file object gives at most 4,096 bytes a call over --sizes
(default 1 4 16 64 256 MiB) and 1 byte a call over --byte-sizes (default 64
256 1024 4096 KiB: a call a byte is slow on both sides); the iteration path
reads lines of --line bytes (default 65536).  The two take turns; each time
is the least of --runs (default 3), or of as many runs as fit in a second
for a small size.  Not a test: it only prints.
"""
import argparse
import io
import os
import sys
import time

from per_call import use_build  # the module, the test modules and their support on the path, the host at the stand-in

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PATHS = ("read", "readall", "readline", "iteration", "readinto")
BUDGET = 1.0  # seconds of runs of one size, at least (a small size runs many times)


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"), help="build folder (default: build/)")
    parser.add_argument("--runs", type=int, default=3, help="runs of each read at least, the least kept (default 3)")
    parser.add_argument("--sizes", type=int, nargs="*", default=[1, 4, 16, 64, 256],
                        help="MiB read at 4,096 bytes a call (default 1 4 16 64 256)")
    parser.add_argument("--byte-sizes", type=int, nargs="*", default=[64, 256, 1024, 4096],
                        help="KiB read at 1 byte a call (default 64 256 1024 4096)")
    parser.add_argument("--line", type=int, default=64 * 1024,
                        help="bytes a line of the iteration path, its newline included (default 65536)")
    parser.add_argument("--paths", nargs="+", choices=PATHS, default=list(PATHS), help="read paths (default all)")
    return parser.parse_args()


class PartialReader(io.RawIOBase):
    """A raw file object over `data` whose readinto gives at most `gives`
    bytes a call."""

    def __init__(self, data, gives):
        self.data, self.gives, self.position = memoryview(data), gives, 0

    def readable(self):
        return True

    def seekable(self):
        return True

    def seek(self, offset, whence=0):
        self.position = max(0, offset + (0, self.position, len(self.data))[whence])
        return self.position

    def tell(self):
        return self.position

    def readinto(self, buffer):
        with memoryview(buffer) as view:
            start = min(self.position, len(self.data))
            end = min(start + self.gives, start + len(view), len(self.data))
            view[:end - start] = self.data[start:end]
            self.position = end
            return end - start


def read_into_whole(stream, size):
    """readinto a buffer of the whole size, coming back for the rest."""
    target = bytearray(size)
    with memoryview(target) as view:
        filled = 0
        while filled < size:
            got = stream.readinto(view[filled:])
            if not got:
                break
            filled += got
    return bytes(target[:filled])


# path: what it reads of a stream or a buffered reader, and whether the data
# is cut into lines.  io.BufferedReader has no readall: its read() stands in.
READS = {
    "read": (lambda f, n: f.read(), lambda f, n: f.read(), False),
    "readall": (lambda f, n: f.readall(), lambda f, n: f.read(), False),
    "readline": (lambda f, n: f.readline(), lambda f, n: f.readline(), False),
    "iteration": (lambda f, n: b"".join(f), lambda f, n: b"".join(f), True),
    "readinto": (read_into_whole, read_into_whole, False),
}


def data_of(size, line):
    """`size` bytes with no newline, or with one ending every `line` bytes."""
    pattern = bytes(range(256)).replace(b"\n", b".")
    data = bytearray(pattern * (size // len(pattern) + 1))[:size]
    if line:
        data[line - 1::line] = b"\n" * len(range(line - 1, size, line))
    return bytes(data)


class Streams:
    """The managed stream a managed member makes of a Python file object,
    wrapped for Python, as the tests make it: the stand-in's entry called
    through the tests' support code, with the interpreter lock held (it keeps
    the file object, and what fails in it raises a Python error)."""

    def __init__(self):
        import _protocols_stream as native  # after use_build: binds the module
        from support import standin

        self.native, self.standin = native, standin

    def over(self, file):
        kind, _ = self.native.to_clr(file)  # 2: lent as a Python object
        return self.native.wrap(0, self.standin.stream_from_variant(kind, file))


def once(read, file, data):
    start = time.perf_counter()
    got = read(file, len(data))
    seconds = time.perf_counter() - start
    if got != data:
        sys.exit("a read gave other bytes")
    return seconds


def timed(streams, path, data, gives, runs):
    """The least time of the stream's read and of the buffered reader's, run
    in turns, --runs times at least and until both took BUDGET seconds."""
    stream_read, buffered_read, _ = READS[path]
    stream, buffered = [], []
    while len(stream) < runs or (sum(stream) + sum(buffered) < BUDGET and len(stream) < 100):
        stream.append(once(stream_read, streams.over(PartialReader(data, gives)), data))
        buffered.append(once(buffered_read, io.BufferedReader(PartialReader(data, gives)), data))
    return min(stream), min(buffered), len(stream)


def measure(streams, gives, sizes, unit, args):
    print("\n%d byte%s a call" % (gives, "" if gives == 1 else "s"))
    print("%-10s %10s %12s %12s %7s %5s" % ("path", "size", "stream", "buffered", "ratio", "runs"))
    for path in args.paths:
        for size in sizes:
            data = data_of(size * unit, args.line if READS[path][2] else 0)
            stream, buffered, count = timed(streams, path, data, gives, args.runs)
            print("%-10s %6d %s %10.4f s %10.4f s %6.2fx %5d" % (path, size, "MiB" if unit > 1024 else "KiB",
                                                               stream, buffered, stream / buffered, count))
            sys.stdout.flush()


def main():
    args = parse_args()
    use_build(args.build)
    streams = Streams()
    print("Python %d.%d, the least of %d run%s or more, lines of %d bytes"
          % (sys.version_info[:2] + (args.runs, "" if args.runs == 1 else "s", args.line)))
    measure(streams, 4096, args.sizes, 1 << 20, args)
    measure(streams, 1, args.byte_sizes, 1 << 10, args)


if __name__ == "__main__":
    main()
