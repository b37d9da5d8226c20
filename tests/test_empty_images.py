"""Images without pixels: the format images made from no source (GifImage(None),
TiffImage([]), AvifImage(), ...) and the format images copied from one are 0 x 0.
Every raster operation on one raises a managed exception or gives an empty result:
what makes something of the pixels (resizing in every mode, turning, saving,
drawing or laying the image over another, decomposing it, painting over a
watermark) raises InvalidOperationException, what names a position or an area
raises as outside any image, a mask of its size as a 0 x 0 mask, and what visits
every pixel visits none.  Each image runs the table in a child process: reading
pixels that are not there crashes the interpreter."""
import unittest

import zorvik.imaging as imaging
from support import procs

INVALID = "System.InvalidOperationException"
OUT_OF_RANGE = "System.ArgumentOutOfRangeException"
ARGUMENT = "System.ArgumentException"
DONE = "done"  # returned, whatever it returned

# The empty images, as expressions over `ff` (imaging.fileformats) and
# `empty` (an AvifImage made from nothing, for the copies).
EMPTY_IMAGES = [
    "ff.gif.GifImage(None)",
    "ff.tiff.TiffImage([])",
    "ff.bigtiff.BigTiffImage([])",
    "ff.avif.AvifImage()",
    "ff.bmp.BmpImage(empty)",
    "ff.jpeg.JpegImage(empty)",
    "ff.jpeg2000.Jpeg2000Image(empty)",
    "ff.png.PngImage(empty)",
    "ff.tga.TgaImage(empty)",
    "ff.tiff.TiffFrame(empty)",
    "ff.webp.WebPImage(empty)",
    "ff.webp.WebPFrameBlock(empty)",
    "ff.gif.blocks.GifFrameBlock(empty)",
    "ff.gif.GifImage(ff.gif.blocks.GifFrameBlock(empty))",
]
RECTANGLE = "imaging.Rectangle(0, 0, 1, 1)"
# A GIF image saves its blocks to a stream, pixels or none (a rectangle must
# still meet its pixels).
GIF_BLOCKS_SAVED = {"ff.gif.GifImage(None)": DONE, "ff.gif.GifImage(ff.gif.blocks.GifFrameBlock(empty))": DONE}
# (operation, statement on `image`, outcome, {image: outcome} where it differs).
OPERATIONS = [
    ("size", "assert (image.width, image.height, image.size.width) == (0, 0, 0)", DONE, {}),
    ("bounds", "assert image.bounds.width == image.bounds.height == 0", DONE, {}),
    ("resize", "image.resize(3, 3)", INVALID, {}),
] + [
    ("resize " + name, "image.resize(3, 3, imaging.ResizeType.%s)" % name, INVALID, {})
    for name in sorted(member for member in vars(imaging.ResizeType) if member.isupper())
] + [
    ("resize by settings", "image.resize(3, 3, imaging.ImageResizeSettings())", INVALID, {}),
    ("rotate_flip turning", "image.rotate_flip(imaging.RotateFlipType.ROTATE_90_FLIP_NONE)", INVALID, {}),
    ("rotate_flip flipping", "image.rotate_flip(imaging.RotateFlipType.ROTATE_NONE_FLIP_XY)", INVALID, {}),
    ("crop", "image.crop(%s)" % RECTANGLE, ARGUMENT, {}),
    ("crop by shifts", "image.crop(0, 0, 0, 0)", OUT_OF_RANGE, {}),
    ("get_pixel", "image.get_pixel(0, 0)", OUT_OF_RANGE, {}),
    ("set_pixel", "image.set_pixel(0, 0, imaging.Color.from_argb(1))", OUT_OF_RANGE, {}),
    ("get_argb_32_pixel", "image.get_argb_32_pixel(0, 0)", OUT_OF_RANGE, {}),
    ("set_argb_32_pixel", "image.set_argb_32_pixel(0, 0, 1)", OUT_OF_RANGE, {}),
    ("load_argb_32_pixels", "image.load_argb_32_pixels(%s)" % RECTANGLE, OUT_OF_RANGE, {}),
    ("save_argb_32_pixels", "image.save_argb_32_pixels(%s, [1])" % RECTANGLE, OUT_OF_RANGE, {}),
    ("replace_color", "image.replace_color(0, 255, 1)", DONE, {}),
    ("replace_non_transparent_colors", "image.replace_non_transparent_colors(imaging.Color.from_argb(1))", DONE, {}),
    ("median filter", "image.filter(%s, imaging.imagefilters.filteroptions.MedianFilterOptions(3))" % RECTANGLE,
     ARGUMENT, {}),
    ("load_raw_data", "image.load_raw_data(%s, None, Rows())" % RECTANGLE, ARGUMENT, {}),
    ("cache_data", "image.cache_data(); assert image.is_cached", DONE, {}),
    ("save to a stream", "image.save(io.BytesIO())", INVALID, GIF_BLOCKS_SAVED),
    ("save to a file", "image.save(os.path.join(folder, 'saved'))", INVALID, {}),
    ("save a rectangle", "image.save(io.BytesIO(), None, %s)" % RECTANGLE, ARGUMENT, {}),
    ("model operations", "image.dither(imaging.DitheringMethod.THRESHOLD_DITHERING, 1); image.grayscale(); image.adjust_brightness(9);"
                         " image.adjust_gamma(2.0); image.binarize_otsu(); image.normalize_histogram()", DONE, {}),
    ("drawing on it", "graphics = imaging.Graphics(image); graphics.clear(imaging.Color.from_argb(-1));"
                      " graphics.fill_rectangle(imaging.brushes.SolidBrush(imaging.Color.from_argb(-1)), 0, 0, 9, 9);"
                      " graphics.draw_line(imaging.Pen(imaging.Color.from_argb(-1)), 0, 0, 9, 9)", DONE, {}),
    ("drawn in a rectangle", "imaging.Graphics(canvas).draw_image_in_rect(image, 0, 0, 2, 2)", INVALID, {}),
    ("drawn at a point", "imaging.Graphics(canvas).draw_image_at_xy(image, 0, 0)", INVALID, {}),
    ("blended over another", "canvas.filter(imaging.Rectangle(0, 0, 2, 2), blending(image))", INVALID, {}),
    ("a bit mask of it", "masks.ImageBitMask(image)", ARGUMENT, {}),
    ("a grayscale mask of it", "masks.ImageGrayscaleMask(image)", ARGUMENT, {}),
    ("the magic wand", "wand.MagicWandTool.select(image, wand.MagicWandSettings(0, 0))", ARGUMENT, {}),
    ("a mask applied", "masks.ImageBitMask(1, 1).apply_to(image);"
                       " wand.RasterImageExtension.apply_mask(image, masks.ImageBitMask(1, 1))", DONE, {}),
    ("decomposed", "imaging.masking.ImageMasking(image).decompose(imaging.masking.options.GraphCutMaskingOptions())",
     INVALID, {}),
    ("watermark painted over", "imaging.watermark.WatermarkRemover.paint_over(image, watermark_options())",
     INVALID, {}),
]

CHILD = """
import io, os, tempfile, ctypes
import _core_objects as native
import zorvik.imaging as imaging
import zorvik.lumiret as lumiret
from support import standin

ff = imaging.fileformats
masks, wand = imaging.magicwand.imagemasks, imaging.magicwand
folder = tempfile.mkdtemp()
canvas = imaging.RasterImage.create(2, 2)


class Rows(imaging.IPartialRawDataLoader):
    def process(self, rectangle, data, start, end, options=None):
        pass


def blending(overlay):
    options = imaging.imagefilters.filteroptions.ImageBlendingFilterOptions()
    options.image, options.opacity = overlay, 1.0
    return options


def watermark_options():
    handle = standin.new_model_object(
        "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_Watermark.WrpNs_Options.WrpCs_TeleaWat_1C05BB98")
    cls = imaging.watermark.options.TeleaWatermarkOptions
    return cls._reinterpret_obj(native.wrap("sealed", handle, lumiret.Object))


for name, statement in STATEMENTS:
    empty = ff.avif.AvifImage()
    image = eval(MADE)
    try:
        exec(statement)
        outcome = "done"
    except Exception as error:  # the managed exception's type, or what else went wrong
        text = str(error)
        managed = isinstance(error, RuntimeError) and text.startswith("Proxy error(")
        outcome = text[len("Proxy error("):text.index(")")] if managed else "%s: %s" % (type(error).__name__, text)
    print(name + "\\t" + outcome, flush=True)
"""


class EmptyImageTest(unittest.TestCase):
    def test_every_operation_raises_or_gives_an_empty_result(self):
        statements = [(name, statement) for name, statement, _, _ in OPERATIONS]
        for made in EMPTY_IMAGES:
            with self.subTest(image=made):
                done = procs.run_python("STATEMENTS, MADE = %r, %r" % (statements, made), CHILD, timeout=120)
                outcomes = dict(line.split("\t", 1) for line in done.stdout.decode().splitlines())
                last = list(outcomes)[-1] if outcomes else "(none)"
                self.assertEqual(done.returncode, 0, "after %s: %s" % (last, done.stderr.decode()[-2000:]))
                expected = {name: differs.get(made, outcome) for name, _, outcome, differs in OPERATIONS}
                self.assertEqual({name: (outcomes.get(name), wanted) for name, wanted in expected.items()
                                  if outcomes.get(name) != wanted}, {}, "(outcome, expected)")

    def test_an_image_changed_while_a_resize_polls_its_monitor(self):
        # The monitor's Python code disposes or crops the image: the resize
        # takes the pixels there are after its polling.
        for change, outcome, width in [("image.__exit__(None, None, None)", "System.ObjectDisposedException", None),
                                       ("image.crop(imaging.Rectangle(0, 0, 1, 1))", "done", 3)]:
            with self.subTest(change=change):
                done = procs.run_python("""
                    import zorvik.imaging as imaging
                    monitors = imaging.multithreading
                    image = imaging.RasterImage.create(4, 4)

                    class Changing(monitors.IInterruptMonitor):
                        @property
                        def is_interrupted(self):
                            %s
                            return False

                        def interrupt(self):
                            pass

                    monitors.InterruptMonitor.set_thread_local_instance(Changing())
                    try:
                        image.resize(3, 3, imaging.ResizeType.NEAREST_NEIGHBOUR_RESAMPLE)
                        print("done", image.width)
                    except RuntimeError as error:
                        print(str(error)[len("Proxy error("):str(error).index(")")], None)
                    monitors.InterruptMonitor.set_thread_local_instance(None)
                    """ % change, timeout=60)
                self.assertEqual(done.returncode, 0, done.stderr.decode()[-2000:])
                self.assertEqual(done.stdout.decode().split(), [outcome, str(width)])


if __name__ == "__main__":
    unittest.main()
