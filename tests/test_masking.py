"""Masking and the magic wand through the stand-in's model: what the managed
side keeps of Python objects, the members that wait, and the shapes of the
masks' members."""
import gc
import sys
import unittest

import zorvik.imaging as imaging
from support import images
from support.leaks import setUpModule, tearDownModule  # noqa: F401

options = imaging.masking.options
masks = imaging.magicwand.imagemasks
wand = imaging.magicwand
RED, BLUE = -65536, -16776961  # opaque ARGB, as signed Int32 values


class Arguments(options.IMaskingArgs):
    pass


class KeptArgumentsTest(unittest.TestCase):
    def test_arguments_outlive_their_last_python_reference(self):
        masking = options.MaskingOptions()
        arguments = Arguments()
        arguments.tag = "kept"
        masking.args = arguments
        self.assertIs(masking.args, arguments)
        del arguments
        gc.collect()
        self.assertEqual(masking.args.tag, "kept")

    def test_the_kept_reference_is_dropped_with_the_value_or_the_options(self):
        arguments = Arguments()
        before = sys.getrefcount(arguments)
        masking = options.MaskingOptions()
        masking.args = arguments
        self.assertEqual(sys.getrefcount(arguments), before + 1)
        masking.args = None
        self.assertIsNone(masking.args)
        self.assertEqual(sys.getrefcount(arguments), before)
        masking.args = arguments
        del masking
        gc.collect()
        self.assertEqual(sys.getrefcount(arguments), before)

    def test_a_derived_options_object_keeps_them_too(self):
        masking = options.GraphCutMaskingOptions()
        masking.args = Arguments()
        gc.collect()
        self.assertIsInstance(masking.args, Arguments)


def selected_pixels(mask):
    return {(x, y) for y in range(mask.height) for x in range(mask.width) if mask.get(x, y)}


def painted_image(test, width, height, colour_at):
    """A new raster image, disposed after the test, each pixel colour_at(x)."""
    image = images.raster_image(width, height)
    test.addCleanup(image.__exit__, None, None, None)
    for x in range(width):
        for y in range(height):
            image.set_argb_32_pixel(x, y, colour_at(x))
    return image


class MagicWandTest(unittest.TestCase):
    """A 4x4 image, its left half red and its right half blue."""

    def setUp(self):
        self.image = painted_image(self, 4, 4, lambda x: RED if x < 2 else BLUE)

    def select(self, x, y, threshold=0, **settings):
        chosen = wand.MagicWandSettings(x, y)
        chosen.threshold = threshold
        for name, value in settings.items():
            setattr(chosen, name, value)
        return wand.MagicWandTool.select(self.image, chosen)

    def test_the_wand_selects_the_seed_colour_and_apply_to_clears_the_rest(self):
        mask = self.select(0, 3)
        left = {(x, y) for x in range(2) for y in range(4)}
        self.assertEqual(selected_pixels(mask), left)
        bounds = mask.selection_bounds
        self.assertEqual((bounds.x, bounds.y, bounds.width, bounds.height), (0, 0, 2, 4))
        self.assertEqual((mask.is_opaque(1, 1), mask.get_byte_opacity(1, 1), mask.get_byte_opacity(2, 1)),
                         (True, 255, 0))
        mask.apply_to(self.image)
        alphas = {(x, y): (self.image.get_argb_32_pixel(x, y) >> 24) & 0xFF for x in range(4) for y in range(4)}
        self.assertEqual(alphas, {at: 255 if at in left else 0 for at in alphas})
        self.assertEqual(self.image.get_argb_32_pixel(3, 0) & 0xFFFFFF, BLUE & 0xFFFFFF)

    def test_threshold_directions_and_area_of_interest(self):
        self.image.set_argb_32_pixel(1, 0, BLUE)
        self.image.set_argb_32_pixel(0, 1, RED + 3)  # its blue channel off by 3
        left = {(x, y) for x in range(2) for y in range(4)}
        eight = wand.FloodFillDirectionalMode.EIGHT_DIRECTIONAL
        cases = [
            ({}, {(0, 0)}),
            ({"threshold": 3}, left - {(1, 0)}),
            ({"directional_mode": eight}, left - {(1, 0), (0, 1)}),
            ({"threshold": 3, "area_of_interest": imaging.Rectangle(0, 0, 1, 4)}, {(0, y) for y in range(4)}),
        ]
        for settings, expected in cases:
            with self.subTest(settings=settings):
                self.assertEqual(selected_pixels(self.select(0, 0, **settings)), expected)

    def test_a_seed_outside_the_image_selects_nothing(self):
        self.assertEqual(selected_pixels(self.select(9, 0, threshold=255)), set())


class CombinatorTest(unittest.TestCase):
    """Two overlapping 3x3 masks: a = columns 0-1, b = columns 1-2."""

    @staticmethod
    def bit_mask(columns):
        mask = masks.ImageBitMask(3, 3)
        for x in columns:
            for y in range(3):
                mask.set_mask_pixel(x, y, True)
        return mask

    def test_each_combinator_by_pixels(self):
        a, b = self.bit_mask((0, 1)), self.bit_mask((1, 2))
        column = lambda *xs: {(x, y) for x in xs for y in range(3)}  # noqa: E731
        cases = [
            (a.union(b), column(0, 1, 2)),
            (a.subtract(b), column(0)),
            (a.intersect(b), column(1)),
            (a.exclusive_disjunction(b), column(0, 2)),
            (a.invert(), column(2)),
        ]
        for result, expected in cases:
            with self.subTest(expected=sorted(expected)):
                self.assertEqual(selected_pixels(result), expected)
        # The operands are left as they were.
        self.assertEqual((selected_pixels(a), selected_pixels(b)), (column(0, 1), column(1, 2)))

    def test_a_missing_operand_is_refused(self):
        with self.assertRaises(RuntimeError) as raised:
            self.bit_mask(()).union(None)
        self.assertIn("System.ArgumentNullException", str(raised.exception))


class PythonMask(masks.IImageMask):
    """A Python mask whose opacity is x * 80 + y, or the value it is given."""

    def __init__(self, opacity=None):
        self.opacity = opacity

    def get_byte_opacity(self, x, y):
        return x * 80 + y if self.opacity is None else self.opacity


class ApplyMaskTest(unittest.TestCase):
    def setUp(self):
        self.image = painted_image(self, 3, 2, lambda x: BLUE)

    def pixels(self):
        return [[self.image.get_argb_32_pixel(x, y) & 0xFFFFFFFF for x in range(3)] for y in range(2)]

    def test_the_alpha_becomes_the_python_masks_opacity(self):
        wand.RasterImageExtension.apply_mask(self.image, PythonMask())
        self.assertEqual(self.pixels(), [[(x * 80 + y) << 24 | 0xFF for x in range(3)] for y in range(2)])

    def test_an_opacity_past_a_byte_is_refused_and_changes_nothing_after_it(self):
        with self.assertRaises(RuntimeError) as raised:
            wand.RasterImageExtension.apply_mask(self.image, PythonMask(256))
        self.assertIn("OverflowError: value '256' is out of the UINT8 range", str(raised.exception))
        self.assertEqual(self.pixels(), [[BLUE & 0xFFFFFFFF] * 3] * 2)


class MemberShapeTest(unittest.TestCase):
    def test_a_derived_mask_tries_its_rectangle_crop_first(self):
        mask = masks.ImageBitMask(4, 4)
        with self.assertRaises(TypeError) as raised:
            mask.crop(1.5)
        texts = raised.exception.args[0]
        self.assertEqual(len(texts), 3)
        self.assertIn("Rectangle", texts[0])
        self.assertIn("Size", texts[1])

    def test_options_keep_their_values(self):
        masking = options.AutoMaskingGraphCutOptions()
        masking.method = options.SegmentationMethod.GRAPH_CUT
        masking.feathering_radius = 3
        masking.calculate_default_strokes = True
        self.assertEqual((masking.method, masking.feathering_radius, masking.calculate_default_strokes),
                         (options.SegmentationMethod.GRAPH_CUT, 3, True))
        with self.assertRaises(TypeError) as raised:
            masking.method = 4
        self.assertEqual(str(raised.exception), "can't build SegmentationMethod value from 'int'")
        self.assertIsInstance(options.MaskingOptions.BACKGROUND_OBJECT_NUMBER, int)

    def test_members_of_waiting_types_wait(self):
        # The masking result iterates through the generic enumerable of
        # layers, and its layers are an array: both are built.
        self.assertTrue(hasattr(imaging.masking.ImageMasking, "decompose"))
        self.assertTrue(hasattr(imaging.masking.result.MaskingResult, "layers"))
        # The members that waited for the arrays of points are whole now.
        self.assertTrue(hasattr(imaging.magicwand.MagicWandTool, "process"))
        with self.assertRaisesRegex(TypeError, "missing required argument 'mask'"):
            imaging.watermark.options.TeleaWatermarkOptions()


if __name__ == "__main__":
    unittest.main()
