"""A save to a raw file object that accepts part of each write, against the
same save to an io.BytesIO, measured in one run.

    python3.12 bench/partial_writes.py [--build DIR] [--size N] [--accepts BYTES ...]

Runs with the interpreter that starts it, against DIR/py3.X/site (default DIR:
build/ of this tree) and the stand-in in DIR/runtime.  The image is an N x N
raster image of 32 bits a pixel (default 4096: a 64 MiB file); each --accepts
count (default 65536 and 1048576) is one raw file object whose `write` takes at
most that many bytes a call.  Not a test: it only prints.
"""
import argparse
import io
import os
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"), help="build folder (default: build/)")
    parser.add_argument("--size", type=int, default=4096, help="width and height of the image (default 4096)")
    parser.add_argument("--accepts", type=int, nargs="+", default=[1 << 16, 1 << 20],
                        help="bytes a partial writer takes a call (default 65536 1048576)")
    return parser.parse_args()


def use_build(build):
    """Puts the built module on the path and points the host at the stand-in."""
    site = os.path.join(build, "py%d.%d" % sys.version_info[:2], "site")
    runtime = os.path.join(build, "runtime")
    for path in (site, runtime):
        if not os.path.exists(path):
            sys.exit("%s is missing: build the tree for this interpreter first" % path)
    sys.path.insert(0, site)
    os.environ["NETCORE_WRAPPER_NETCORE_DIR_zorvik"] = runtime


class PartialWriter(io.RawIOBase):
    """Takes at most `accepts` bytes a call into a BytesIO; counts the calls
    and the bytes it was offered."""

    def __init__(self, accepts):
        self.inner = io.BytesIO()
        self.accepts = accepts
        self.calls = self.offered = 0

    def writable(self):
        return True

    def seekable(self):
        return True

    def seek(self, offset, whence=0):
        return self.inner.seek(offset, whence)

    def tell(self):
        return self.inner.tell()

    def write(self, buffer):
        with memoryview(buffer) as view:
            self.calls += 1
            self.offered += view.nbytes
            return self.inner.write(view[:self.accepts])


def timed_save(image, target):
    start = time.perf_counter()
    image.save(target)
    return time.perf_counter() - start


def main():
    args = parse_args()
    use_build(args.build)
    import zorvik.imaging as imaging

    with imaging.RasterImage.create(args.size, args.size) as image:
        whole = io.BytesIO()
        floor = timed_save(image, whole)
        size = len(whole.getvalue())
        print("image %d x %d, %d bytes saved" % (args.size, args.size, size))
        print("%-28s %9.3f s" % ("io.BytesIO", floor))
        for accepts in args.accepts:
            writer = PartialWriter(accepts)
            seconds = timed_save(image, writer)
            if writer.inner.getvalue() != whole.getvalue():
                sys.exit("the partial writer of %d bytes a call got other bytes" % accepts)
            print("%-28s %9.3f s (%.1fx), %d calls, %.1f bytes offered a byte written"
                  % ("%d bytes a call" % accepts, seconds, seconds / floor, writer.calls, writer.offered / size))


if __name__ == "__main__":
    main()
