"""Masking and the magic wand through the stand-in's model: what the managed
side keeps of Python objects, the members that wait, and the shapes of the
masks' members."""
import gc
import sys
import unittest

import zorvik.imaging as imaging
from support.leaks import setUpModule, tearDownModule  # noqa: F401

options = imaging.masking.options
masks = imaging.magicwand.imagemasks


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
        # The masking result iterates through the generic enumerable of layers.
        self.assertFalse(hasattr(imaging.masking.ImageMasking, "decompose"))
        self.assertFalse(hasattr(imaging.magicwand.MagicWandTool, "process"))
        # One of the watermark options' constructors takes an array of points.
        with self.assertRaises(TypeError) as raised:
            imaging.watermark.options.TeleaWatermarkOptions()
        self.assertEqual(str(raised.exception), "zorvik.imaging.watermark.options.TeleaWatermarkOptions has no "
                                                "constructor available in this build")


if __name__ == "__main__":
    unittest.main()
