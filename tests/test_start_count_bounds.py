"""Extreme starts and counts at every stand-in entry that takes a part of a
buffer, a stream or an image: the TIFF readers' constructors and factory, the
TIFF writer's write, read_bytes, the reads of runs, to_stream_container, the
stream container's read, write and to_bytes, the pixel areas of a raster image,
the destination of raw data and the position of a blended overlay.  Each pair
of (-2**31, -1, 0, 1, the length, the length + 1, 2**31 - 1) gives the entry's
result or the managed exception it gives for plain out-of-range input, never an
overflow (the sanitizers abort on one) or a read outside: the table runs in a
child process."""
import itertools
import unittest

from support import procs

LOW, HIGH = -2 ** 31, 2 ** 31 - 1
LENGTH = 16  # of the buffers, streams and readers
EXTREMES = [LOW, -1, 0, 1, LENGTH, LENGTH + 1, HIGH]
# The Int64 positions and starts: the same, and the Int64 limits.
WIDE_EXTREMES = [-2 ** 63] + EXTREMES + [2 ** 63 - 1]
SIDE = 4  # of the raster image
PIXEL_EXTREMES = [LOW, -1, 0, 1, SIDE, SIDE + 1, HIGH]
OUT_OF_RANGE = "System.ArgumentOutOfRangeException"
ARGUMENT = "System.ArgumentException"
READERS = ["fm.TiffStreamReader", "fm.TiffBigEndianStreamReader", "big.BigTiffReader", "big.BigTiffReaderBE"]


def window(start, count, length=LENGTH):
    """Whether start and count name a part of `length` items."""
    return 0 <= start <= length and 0 <= count <= length - start


def window_or_rest(start, count):
    """The TIFF readers' parts: a negative count is the rest."""
    return window(start, LENGTH - start if count < 0 and 0 <= start <= LENGTH else count)


def available(position, count):
    """What a read of up to `count` bytes from `position` stores."""
    if position < 0 or count < 0:
        return OUT_OF_RANGE
    return max(0, min(count, LENGTH - position))


def inside(x, y, width, height):
    return width > 0 and height > 0 and x >= 0 and y >= 0 and x + width <= SIDE and y + height <= SIDE


def rows():
    """(label, expression in the child, expected outcome)."""
    pairs = list(itertools.product(EXTREMES, repeat=2))
    for (start, count), reader in itertools.product(pairs, READERS):
        rest = LENGTH - start if count < 0 else count
        yield ("%s(data, %d, %d)" % (reader, start, count), "%s(DATA, %d, %d).length" % (reader, start, count),
               rest if window_or_rest(start, count) else ARGUMENT)
    for start, reader in itertools.product(EXTREMES, READERS):
        yield ("%s(data, %d)" % (reader, start), "%s(DATA, %d).length" % (reader, start),
               LENGTH - start if window(start, 0) else ARGUMENT)
    for start, count in pairs:
        rest = LENGTH - start if count < 0 else count
        fits = window_or_rest(start, count)
        yield ("get_tiff_reader(data, %d, %d)" % (start, count),
               "fm.TiffStreamFactory.get_tiff_reader(DATA, %d, %d, ORDER.LITTLE_ENDIAN, False).length" % (start, count),
               rest if fits else ARGUMENT)
        yield ("writer.write(data, %d, %d)" % (start, count), "written(%d, %d)" % (start, count),
               rest if fits else ARGUMENT)
        yield ("read_bytes(buffer, %d, 0, %d)" % (start, count), "reader().read_bytes(bytearray(16), %d, 0, %d)"
               % (start, count), count if window(start, count) else ARGUMENT)
        runs = start >= 0 and 0 <= count and (count == 0 or start + 4 * count <= LENGTH)
        yield ("read_s_int_array(%d, %d)" % (start, count), "len(reader().read_s_int_array(%d, %d))" % (start, count),
               count if runs else OUT_OF_RANGE)
        yield ("container.read(buffer, %d, %d)" % (start, count), "container().read(bytearray(16), %d, %d)"
               % (start, count), count if window(start, count) else OUT_OF_RANGE)
        yield ("container.write(buffer, %d, %d)" % (start, count), "container().write(bytearray(16), %d, %d)"
               % (start, count), None if window(start, count) else OUT_OF_RANGE)
    for start, count in itertools.product(WIDE_EXTREMES, repeat=2):
        yield ("read_bytes(%d, %d)" % (start, count), "len(reader().read_bytes(%d, %d))" % (start, count),
               available(start, count) if count <= HIGH else OUT_OF_RANGE)
        yield ("container.to_bytes(%d, %d)" % (start, count), "len(container().to_bytes(%d, %d))" % (start, count),
               available(start, count) if count <= HIGH else OUT_OF_RANGE)
    for start in WIDE_EXTREMES:
        yield ("to_stream_container(%d)" % start, "len(reader().to_stream_container(%d).to_bytes())" % start,
               max(0, LENGTH - start) if start >= 0 else OUT_OF_RANGE)
    small = [1, 2]
    for x, y, width, height in itertools.chain(itertools.product(PIXEL_EXTREMES, PIXEL_EXTREMES, small, small),
                                               itertools.product([0, 1, SIDE], [0], PIXEL_EXTREMES, [1])):
        area = "imaging.Rectangle(%d, %d, %d, %d)" % (x, y, width, height)
        yield ("load_argb_32_pixels(%s)" % area, "canvas().load_argb_32_pixels(%s) is not None" % area,
               True if inside(x, y, width, height) else OUT_OF_RANGE)
        count = width * height if 0 < width * height <= 64 else 1
        yield ("save_argb_32_pixels(%s)" % area, "canvas().save_argb_32_pixels(%s, [1] * %d)" % (area, count),
               None if inside(x, y, width, height) else OUT_OF_RANGE)
    for x, y in itertools.product(PIXEL_EXTREMES, repeat=2):
        # The rows' rectangles wrap, as the managed structures' arithmetic does.
        wrap = lambda n: (n + 2 ** 31) % 2 ** 32 - 2 ** 31  # noqa: E731
        yield ("load_raw_data(to (%d, %d))" % (x, y), "raw_rows(%d, %d)" % (x, y),
               [(y, wrap(x + 2), wrap(y + 1)), (wrap(y + 1), wrap(x + 2), wrap(y + 2))])
        overlaid = {(px, py) for px in range(max(0, x), min(SIDE, x + 2)) for py in range(max(0, y), min(SIDE, y + 2))}
        yield ("blend at (%d, %d)" % (x, y), "blended_at(%d, %d)" % (x, y), sorted(overlaid))


CHILD = """
import io
import zorvik.imaging as imaging

fm = imaging.fileformats.tiff.filemanagement
big = fm.bigtiff
ORDER = imaging.fileformats.tiff.enums.TiffByteOrder
DATA = b"x" * 16


def reader():
    return fm.TiffStreamReader(DATA)


def container():
    return imaging.StreamContainer(io.BytesIO(DATA))


def written(offset, count):
    out = io.BytesIO()
    fm.TiffStreamWriter(imaging.StreamContainer(out)).write(DATA, offset, count)
    return len(out.getvalue())


def canvas():
    return imaging.RasterImage.create(4, 4)


class Rows(imaging.IPartialRawDataLoader):
    def __init__(self):
        self.rows = []

    def process(self, rectangle, data, start, end, options=None):
        self.rows.append((rectangle.y, end.x, end.y))


def raw_rows(x, y):
    loader = Rows()
    canvas().load_raw_data(imaging.Rectangle(1, 1, 2, 2), imaging.Rectangle(x, y, 2, 2), None, loader)
    return loader.rows


def blended_at(x, y):
    image, overlay = canvas(), imaging.RasterImage.create(2, 2)
    for px in range(2):
        for py in range(2):
            overlay.set_argb_32_pixel(px, py, -1)
    options = imaging.imagefilters.filteroptions.ImageBlendingFilterOptions()
    options.image, options.position, options.opacity = overlay, imaging.Point(x, y), 1.0
    image.filter(imaging.Rectangle(0, 0, 4, 4), options)
    return sorted((px, py) for px in range(4) for py in range(4) if image.get_argb_32_pixel(px, py) == -1)


for label, expression in ROWS:
    try:
        outcome = eval(expression)
    except RuntimeError as error:
        text = str(error)
        outcome = text[len("Proxy error("):text.index(")")] if text.startswith("Proxy error(") else text
    print(repr((label, outcome)), flush=True)
"""


class ExtremeBoundsTest(unittest.TestCase):
    maxDiff = None

    def test_each_start_and_count_gives_the_result_or_the_entrys_exception(self):
        table = list(rows())
        done = procs.run_python("ROWS = %r" % [(label, expression) for label, expression, _ in table], CHILD,
                                timeout=300)
        outcomes = dict(eval(line) for line in done.stdout.decode().splitlines())
        last = list(outcomes)[-1] if outcomes else "(none)"
        self.assertEqual(done.returncode, 0, "after %s: %s" % (last, done.stderr.decode()[-3000:]))
        self.assertEqual({label: (outcomes.get(label), expected) for label, _, expected in table
                          if outcomes.get(label) != expected}, {}, "(outcome, expected)")


if __name__ == "__main__":
    unittest.main()
