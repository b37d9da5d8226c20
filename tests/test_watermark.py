"""Watermark removal through the stand-in: the region the options' graphics
path bounds is painted over with the mean colour of the pixels bordering it,
in a new image; the options keep their values, bad arguments are refused."""
import ctypes
import gc
import sys
import unittest

import _core_objects as native
import zorvik.imaging as imaging
import zorvik.lumiret as lumiret
from support import standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401

watermark = imaging.watermark
options = imaging.watermark.options
PATH = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Graphics_05FC72F6"
OPTIONS = "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_Watermark.WrpNs_Options."
CLASSES = {options.ContentAwareFillWatermarkOptions: OPTIONS + "WrpCs_ContentA_4BC513D4",
           options.TeleaWatermarkOptions: OPTIONS + "WrpCs_TeleaWat_1C05BB98"}


def wrapped(handle, cls):
    return cls._reinterpret_obj(native.wrap("sealed", handle, lumiret.Object))


def path_over(x, y, width, height):
    """A graphics path whose bounds are that rectangle (paths and the
    options' constructors take arrays, which wait)."""
    figure = imaging.Figure()
    figure.add_shape(wrapped(standin.new_box_shape(x, y, width, height), imaging.Shape))
    path = wrapped(standin.managed_function(PATH, "ctor_000_GraphicsPath", ctypes.c_void_p)(), imaging.GraphicsPath)
    path.add_figure(figure)
    return path


def new_options(cls, region=None):
    made = wrapped(standin.new_model_object(CLASSES[cls]), cls)
    if region is not None:
        made.graphics_path_mask = path_over(*region)
    return made


def argb(r, g, b, a=255):
    return a << 24 | r << 16 | g << 8 | b


class PaintOverTest(unittest.TestCase):
    def setUp(self):
        # 4 x 3, every pixel its own colour.
        self.image = imaging.RasterImage.create(4, 3)
        self.addCleanup(self.image.__exit__, None, None, None)
        self.colours = {(x, y): argb(10 * x, 20 * y, x + y, 200 + x) for x in range(4) for y in range(3)}
        for (x, y), colour in self.colours.items():
            self.image.set_argb_32_pixel(x, y, colour - (1 << 32) if colour >= 1 << 31 else colour)

    def pixels(self, image):
        return {(x, y): image.get_argb_32_pixel(x, y) & 0xFFFFFFFF for x in range(4) for y in range(3)}

    def painted(self, region):
        """The colours after painting over the pixels of `region` with the
        mean of those touching it."""
        ring = [self.colours[(x, y)] for (x, y) in self.colours if (x, y) not in region
                and any((x + dx, y + dy) in region for dx in (-1, 0, 1) for dy in (-1, 0, 1))]
        mean = 0
        for shift in (0, 8, 16, 24):
            total = sum(colour >> shift & 0xFF for colour in ring)
            mean |= (total * 2 + len(ring)) // (len(ring) * 2) << shift
        return {at: mean if at in region else colour for at, colour in self.colours.items()}

    def paint(self, chosen):
        result = watermark.WatermarkRemover.paint_over(self.image, chosen)
        self.addCleanup(result.__exit__, None, None, None)
        self.assertIs(type(result), imaging.RasterImage)
        return self.pixels(result)

    def test_the_region_takes_the_mean_of_its_border_in_a_new_image(self):
        region = {(1, 1), (2, 1)}
        for cls in CLASSES:
            with self.subTest(cls=cls.__name__):
                self.assertEqual(self.paint(new_options(cls, (1, 1, 2, 1))), self.painted(region))
                self.assertEqual(self.pixels(self.image), self.colours)

    def test_the_region_is_the_pixels_whose_centres_the_path_bounds(self):
        cases = [((0.6, 0, 1, 1), {(1, 0)}), ((0.4, 0, 1, 1), {(0, 0)}), ((2.5, 1.5, 9, 9), {(2, 1), (3, 1), (2, 2), (3, 2)}),
                 ((-3, -3, 4, 4), {(0, 0)})]
        for bounds, region in cases:
            with self.subTest(bounds=bounds):
                self.assertEqual(self.paint(new_options(options.TeleaWatermarkOptions, bounds)),
                                 self.painted(region))

    def test_a_content_aware_fill_keeps_to_its_interest_area(self):
        chosen = new_options(options.ContentAwareFillWatermarkOptions, (0, 0, 4, 2))
        chosen.interest_area = imaging.Rectangle(1, 1, 2, 5)
        self.assertEqual(self.paint(chosen), self.painted({(1, 1), (2, 1)}))
        chosen.interest_area = imaging.Rectangle(9, 9, 1, 1)
        self.assertEqual(self.paint(chosen), self.colours)

    def test_a_region_with_no_border_or_no_pixel_changes_nothing(self):
        for bounds in [(0, 0, 4, 3), (-9, -9, 100, 100), (9, 9, 1, 1), (1, 1, 0, 0)]:
            with self.subTest(bounds=bounds):
                self.assertEqual(self.paint(new_options(options.TeleaWatermarkOptions, bounds)), self.colours)

    def test_bad_arguments_are_refused(self):
        cases = [((self.image, new_options(options.TeleaWatermarkOptions)),
                  "Proxy error(System.ArgumentException): The watermark options name no region to paint over."),
                 ((None, new_options(options.TeleaWatermarkOptions, (0, 0, 1, 1))), "System.ArgumentNullException"),
                 ((self.image, None), "System.ArgumentNullException")]
        for arguments, text in cases:
            with self.subTest(text=text):
                with self.assertRaises(RuntimeError) as raised:
                    watermark.WatermarkRemover.paint_over(*arguments)
                self.assertIn(text, str(raised.exception))
        with self.assertRaises(TypeError) as raised:
            watermark.WatermarkRemover.paint_over(self.image, imaging.masking.options.MaskingOptions())
        self.assertEqual(str(raised.exception), "can't build WatermarkOptions value from "
                                                "'zorvik.imaging.masking.options.MaskingOptions'")


class OptionsTest(unittest.TestCase):
    def test_options_keep_their_values(self):
        fill = new_options(options.ContentAwareFillWatermarkOptions)
        fill.patch_size, fill.max_painting_attempts = 255, -3
        fill.interest_area = imaging.Rectangle(1, 2, 3, 4)
        area = fill.interest_area
        self.assertEqual((fill.patch_size, fill.max_painting_attempts, area.x, area.y, area.width, area.height),
                         (255, -3, 1, 2, 3, 4))
        telea = new_options(options.TeleaWatermarkOptions, (1, 2, 3, 4))
        telea.half_patch_size = 7
        self.assertEqual(telea.half_patch_size, 7)
        bounds = telea.graphics_path_mask.bounds
        self.assertEqual((bounds.x, bounds.y, bounds.width, bounds.height), (1, 2, 3, 4))
        telea.graphics_path_mask = None
        self.assertIsNone(telea.graphics_path_mask)

    def test_the_point_mask_is_kept_by_a_reference_of_its_own(self):
        for cls in CLASSES:
            with self.subTest(cls=cls.__name__):
                made = new_options(cls)
                self.assertIsNone(made.mask)
                points = [imaging.Point(1, 2), imaging.Point(3, 4)]
                before = sys.getrefcount(points)
                made.mask = points
                self.assertEqual(sys.getrefcount(points), before + 1)
                made.mask = None
                self.assertEqual(sys.getrefcount(points), before)
                made.mask = points
                del points
                gc.collect()
                self.assertEqual([(point.x, point.y) for point in made.mask], [(1, 2), (3, 4)])
                points = made.mask
                del made
                gc.collect()
                self.assertEqual(sys.getrefcount(points), before)

    def test_bad_values_are_refused(self):
        fill = new_options(options.ContentAwareFillWatermarkOptions)
        for name, value, error, text in [
                ("patch_size", 256, OverflowError, "value '256' is out of the UINT8 range"),
                ("interest_area", None, TypeError, "can't build Rectangle value from 'NoneType'"),
                ("graphics_path_mask", 1, TypeError, "can't build GraphicsPath value from 'int'")]:
            with self.subTest(name=name):
                with self.assertRaises(error) as raised:
                    setattr(fill, name, value)
                self.assertEqual(str(raised.exception), text)
        with self.assertRaises(AttributeError) as raised:
            del fill.patch_size
        self.assertEqual(str(raised.exception), "'zorvik.imaging.watermark.options.ContentAwareFillWatermarkOptions' "
                                                "object does not support deletion of 'patch_size' property")


if __name__ == "__main__":
    unittest.main()
