"""Masking and the magic wand through the stand-in's model: what the managed
side keeps of Python objects, the members that wait, and the shapes of the
masks' members."""
import gc
import os
import sys
import tempfile
import unittest

import zorvik.imaging as imaging
import zorvik.lumiret as lumiret
from support import generic_standin, procs, standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401
from support.objects import inline_handle

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools"))
import catalogue  # noqa: E402  (tools/ is not a package)

masking_ns = imaging.masking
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


class KeptAssumedObjectsTest(unittest.TestCase):
    """The options keep a list of their own: a Python list's or tuple's
    items read into it, a managed list by identity.  In a new interpreter:
    the test module behind support.images converts variants of its own,
    which know none of the module's classes."""

    def run_snippet(self, snippet):
        done = procs.run_python("""
            import gc
            import zorvik.imaging as imaging
            options = imaging.masking.options
            masking = options.AutoMaskingGraphCutOptions()

            def assumed(object_type):
                data = options.AssumedObjectData()
                data.type = object_type
                return data

            def attempt(value):
                try:
                    masking.assumed_objects = value
                    print("kept")
                except (RuntimeError, TypeError) as error:
                    print(type(error).__name__, error)
            """, snippet)
        self.assertEqual(done.returncode, 0, done.stderr)
        return done.stdout.decode().splitlines()

    def test_a_python_list_outlives_its_last_python_reference(self):
        self.assertEqual(self.run_snippet("""
            print(masking.assumed_objects)
            for given in ([assumed(options.DetectedObjectType.OTHER), None],
                          (assumed(options.DetectedObjectType.OTHER), None)):
                masking.assumed_objects = given
                del given
                gc.collect()
                read = masking.assumed_objects
                print(len(read), int(read[0].type), read[1])
            from support import standin
            live = standin.live_handles()
            masking.assumed_objects = [assumed(options.DetectedObjectType.OTHER)]
            masking.assumed_objects = None
            gc.collect()
            # The list and its item went with the value (a tuple's items
            # stay a while among the module's recently handed out objects).
            print(masking.assumed_objects, standin.live_handles() - live)
            """), ["None"] + ["2 1 None"] * 2 + ["None 0"])

    def test_a_managed_list_is_kept_itself(self):
        self.assertEqual(self.run_snippet("""
            other = options.AutoMaskingGraphCutOptions()
            masking.assumed_objects = []
            other.assumed_objects = masking.assumed_objects
            masking.assumed_objects.append(options.AssumedObjectData())
            print(len(masking.assumed_objects), len(other.assumed_objects))
            """), ["1 1"])

    def test_items_of_another_type_are_refused_and_the_list_stays(self):
        cast = "RuntimeError Proxy error(System.InvalidCastException): Unable to cast object of type '%s' to " \
               "type 'Zorvik.Imaging.Masking.Options.AssumedObjectData'."
        self.assertEqual(self.run_snippet("""
            masking.assumed_objects = [options.AssumedObjectData()]
            for given in ([options.AssumedObjectData(), 1], [options.MaskingOptions()], 5):
                attempt(given)
                print(len(masking.assumed_objects))
            """), [cast % "Zorvik.Tiblor.Interop.PythonObject", "1",
                   cast % "Zorvik.Imaging.Masking.Options.MaskingOptions", "1",
                   "TypeError can't build List value from 'int'", "1"])


class ImplementedInterfaceTest(unittest.TestCase):
    """The managed argument classes implement IMaskingArgs, the masks
    IImageMask: assignability and casts answer by the interfaces of the
    object's run-time type."""

    def test_managed_arguments_are_taken_as_masking_arguments(self):
        masking = options.MaskingOptions()
        for cls in (options.AutoMaskingArgs, options.ManualMaskingArgs):
            with self.subTest(cls=cls.__name__):
                arguments = cls()
                self.assertTrue(options.IMaskingArgs._is_assignable(arguments))
                masking.args = arguments
                read = masking.args
                self.assertIs(type(read), options.IMaskingArgs)
                self.assertIs(type(cls._cast_to(read).value), cls)
        automatic = options.AutoMaskingArgs()
        automatic.number_of_objects = 3
        masking.args = automatic
        del automatic
        gc.collect()
        self.assertEqual(options.AutoMaskingArgs._cast_to(masking.args).value.number_of_objects, 3)

    def test_an_object_of_a_class_without_the_interface_is_refused(self):
        masking = options.MaskingOptions()
        self.assertFalse(options.IMaskingArgs._is_assignable(masking))
        self.assertEqual(options.IMaskingArgs._cast_as(masking).value, None)
        with self.assertRaises(TypeError) as raised:
            masking.args = options.GraphCutMaskingOptions()
        self.assertEqual(str(raised.exception), "can't build IMaskingArgs value from "
                                                "'zorvik.imaging.masking.options.GraphCutMaskingOptions'")
        with self.assertRaises(RuntimeError) as raised:
            masks.IImageMask._cast_to(masking)
        self.assertIn("System.InvalidCastException", str(raised.exception))

    def test_a_mask_casts_to_the_mask_interface(self):
        mask = masks.ImageBitMask(2, 3)
        self.assertTrue(masks.IImageMask._is_assignable(mask))
        bound = masks.IImageMask._cast_to(mask).value
        self.assertIs(type(bound), masks.IImageMask)
        self.assertEqual(masks.ImageBitMask._cast_to(bound).value.height, 3)


def selected_pixels(mask):
    return {(x, y) for y in range(mask.height) for x in range(mask.width) if mask.get(x, y)}


def painted_image(test, width, height, colour_at):
    """A new raster image, disposed after the test, each pixel colour_at(x)."""
    image = imaging.RasterImage.create(width, height)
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


def grid(mask, read="get"):
    """Each row of the mask's values, by `read` (bools as ints)."""
    return [[int(getattr(mask, read)(x, y)) for x in range(mask.width)] for y in range(mask.height)]


def bits(*rows):
    """A bit mask of rows of "#" (selected) and "." (not)."""
    mask = masks.ImageBitMask(len(rows[0]), len(rows))
    for y, row in enumerate(rows):
        for x, cell in enumerate(row):
            mask.set_mask_pixel(x, y, cell == "#")
    return mask


def cells(*rows):
    return [[int(cell == "#") for cell in row] for row in rows]


class ShapeMaskTest(unittest.TestCase):
    def test_each_shape_selects_the_pixels_inside_it(self):
        cases = [
            (masks.CircleMask(2, 2, 1), cells("....", "..#.", ".###", "..#.")),
            (masks.CircleMask(imaging.Point(1, 1), 1), cells(".#.", "###", ".#.")),
            (masks.CircleMask(1, 1, -1), cells(".")),
            (masks.RectangleMask(1, 0, 2, 2), cells(".##", ".##")),
            (masks.RectangleMask(imaging.Rectangle(0, 1, 1, 1)), cells(".", "#")),
            (masks.EmptyImageMask(3, 1), cells("...")),
        ]
        for mask, expected in cases:
            with self.subTest(mask=type(mask).__name__, expected=expected):
                self.assertEqual(grid(mask), expected)
                self.assertEqual((mask.width, mask.height), (len(expected[0]), len(expected)))
        bounds = masks.CircleMask(2, 2, 1).selection_bounds
        self.assertEqual((bounds.x, bounds.y, bounds.width, bounds.height), (1, 1, 3, 3))

    def test_shapes_combine_with_bit_masks(self):
        # Of the first mask's size.
        union = bits("..", ".#").union(masks.RectangleMask(0, 0, 1, 3))
        self.assertIs(type(union), masks.ImageBitMask)
        self.assertEqual(grid(union), cells("#.", "##"))
        self.assertEqual(grid(bits("##", "##").subtract(masks.CircleMask(0, 0, 0))), cells(".#", "##"))

    def test_sizes_no_mask_may_have_are_refused(self):
        for make, exception in [(lambda: masks.EmptyImageMask(0, 1), "System.ArgumentException"),
                                (lambda: masks.RectangleMask(0, 0, 1 << 30, 1 << 30), "System.OutOfMemoryException"),
                                (lambda: masks.CircleMask(1 << 30, 0, 1 << 30), "System.OutOfMemoryException"),
                                (lambda: masks.ImageBitMask(4, 4).crop(imaging.Rectangle(0, 0, 0, 2)),
                                 "System.ArgumentException")]:
            with self.subTest(exception=exception):
                with self.assertRaises(RuntimeError) as raised:
                    make()
                self.assertIn(exception, str(raised.exception))


class MaskMemberTest(unittest.TestCase):
    def test_crops_by_rectangle_size_and_width_and_height(self):
        mask = bits("#..", ".#.", "..#")
        cases = [(mask.crop(imaging.Rectangle(1, 1, 3, 2)), cells("#..", ".#.")),
                 (mask.crop(imaging.Size(2, 1)), cells("#.")),
                 (mask.crop(2, 2), cells("#.", ".#")),
                 (masks.CircleMask(1, 1, 1).crop(imaging.Rectangle(-1, 0, 2, 1)), cells(".."))]
        for result, expected in cases:
            with self.subTest(expected=expected):
                self.assertIs(type(result), masks.ImageMask)
                self.assertEqual(grid(result), expected)
                self.assertIsInstance(masks.ImageBitMask._cast_to(result).value, masks.ImageBitMask)

    def test_inflate_grows_and_a_negative_size_shrinks(self):
        mask = bits(".....", ".....", "..#..", ".....")
        self.assertEqual(grid(mask.inflate(1)), cells(".....", ".###.", ".###.", ".###."))
        self.assertEqual(grid(mask.inflate(0)), grid(mask))
        square = bits("###.", "###.", "###.", "....")
        # The mask's edge shrinks nothing: only the pixel with a neighbour outside the square goes.
        self.assertEqual(grid(square.inflate(-1)), cells("##..", "##..", "....", "...."))
        self.assertEqual(grid(masks.RectangleMask(0, 0, 2, 1).inflate(1 << 30)), cells("##"))

    def test_clone_is_a_copy_of_the_masks_own_class(self):
        for mask in (bits("#.", ".#"), masks.CircleMask(1, 1, 1), masks.EmptyImageMask(2, 1)):
            with self.subTest(cls=type(mask).__name__):
                copy = mask.clone()
                self.assertIs(type(copy), lumiret.Object)
                typed = type(mask)._reinterpret_obj(copy)
                self.assertEqual(grid(typed), grid(mask))
        original = bits("#.")
        copy = masks.ImageBitMask._reinterpret_obj(original.clone())
        original.set_mask_pixel(1, 0, True)
        self.assertEqual(grid(copy), cells("#."))

    def test_a_selection_keeps_its_image_and_applies_to_it(self):
        image = painted_image(self, 2, 1, lambda x: RED if x == 0 else BLUE)
        selection = wand.MagicWandTool.select(image, wand.MagicWandSettings(0, 0))
        self.assertEqual(selection.source.width, 2)
        bounds = selection.bounds
        self.assertEqual((bounds.x, bounds.y, bounds.width, bounds.height), (0, 0, 2, 1))
        # Joined with the wand's selection of the other colour: both pixels.
        self.assertEqual(grid(selection.union(wand.MagicWandSettings(1, 0))), cells("##"))
        # The wand on another image, whose red pixel is on the right.
        other = painted_image(self, 2, 1, lambda x: BLUE if x == 0 else RED)
        self.assertEqual(grid(selection.intersect(other, wand.MagicWandSettings(1, 0))), cells(".."))
        self.assertEqual(grid(selection.exclusive_disjunction(other, wand.MagicWandSettings(1, 0))), cells("##"))
        selection.apply()
        self.assertEqual([image.get_argb_32_pixel(x, 0) >> 24 & 0xFF for x in range(2)], [255, 0])
        self.assertIsNone(bits("#").source)
        for act in (lambda: bits("#").apply(), lambda: bits("#").union(wand.MagicWandSettings(0, 0))):
            with self.assertRaises(RuntimeError) as raised:
                act()
            self.assertEqual(str(raised.exception),
                             "Proxy error(System.InvalidOperationException): The mask has no source image.")


class GrayscaleMaskTest(unittest.TestCase):
    @staticmethod
    def gray(*rows):
        mask = masks.ImageGrayscaleMask(len(rows[0]), len(rows))
        for y, row in enumerate(rows):
            for x, value in enumerate(row):
                mask.set(x, y, value)
        return mask

    def test_values_are_read_as_one_byte(self):
        # The stand-in answers the byte with its register's upper bits set:
        # a module reading 32 bits would see another number.
        mask = self.gray([0, 200, 255])
        self.assertEqual(grid(mask), [[0, 200, 255]])
        self.assertEqual(grid(mask, "get_byte_opacity"), [[0, 200, 255]])
        self.assertEqual(grid(mask, "is_opaque"), [[0, 0, 1]])
        self.assertEqual(grid(mask, "is_transparent"), [[1, 0, 0]])
        self.assertEqual(grid(bits("#."), "get_byte_opacity"), [[255, 0]])
        with self.assertRaises(OverflowError):
            mask.set(0, 0, 256)

    def test_combinators_by_values(self):
        a, b = self.gray([0, 100, 200, 255]), self.gray([50, 150, 100, 255])
        cases = [(a.union(b), [50, 150, 200, 255]), (a.subtract(b), [0, 100, 155, 0]),
                 (a.intersect(b), [0, 100, 100, 255]), (a.exclusive_disjunction(b), [50, 50, 100, 0]),
                 (a.invert(), [255, 155, 55, 0]), (a.crop(imaging.Rectangle(1, 0, 2, 1)), [100, 200])]
        for result, expected in cases:
            with self.subTest(expected=expected):
                self.assertIs(type(result), masks.ImageGrayscaleMask)
                self.assertEqual(grid(result), [expected])
        with self.assertRaises(TypeError):
            a.union(bits("#"))

    def test_feathering_averages_the_square_about_each_pixel(self):
        settings = masks.FeatheringSettings()
        settings.size = 1
        settings.mode = masks.FeatheringMode.ADJUSTED
        feathered = bits("..#").get_feathered(settings)
        self.assertIs(type(feathered), masks.ImageGrayscaleMask)
        self.assertEqual(grid(feathered), [[0, 85, 128]])
        settings.mode = masks.FeatheringMode.NONE
        self.assertEqual(grid(bits("..#").get_feathered(settings)), [[0, 0, 255]])
        settings.size = -1
        with self.assertRaises(RuntimeError) as raised:
            bits("#").get_feathered(settings)
        self.assertIn("System.ArgumentOutOfRangeException", str(raised.exception))

    def test_a_mask_over_an_image_scales_its_alpha(self):
        image = painted_image(self, 3, 1, lambda x: BLUE)
        mask = masks.ImageGrayscaleMask(image)
        self.assertEqual((mask.width, mask.height, mask.source.width), (3, 1, 3))
        for x, value in enumerate([0, 128, 255]):
            mask.set(x, 0, value)
        mask.apply()
        self.assertEqual([image.get_argb_32_pixel(x, 0) >> 24 & 0xFF for x in range(3)], [0, 128, 255])
        mask.apply_to(image)
        self.assertEqual([image.get_argb_32_pixel(x, 0) >> 24 & 0xFF for x in range(3)], [0, 64, 255])
        # Through the mask interface, the alpha becomes the opacity.
        wand.RasterImageExtension.apply_mask(image, self.gray([10, 20, 30]))
        self.assertEqual([image.get_argb_32_pixel(x, 0) >> 24 & 0xFF for x in range(3)], [10, 20, 30])


def unsigned_grid(image):
    return [[image.get_argb_32_pixel(x, y) & 0xFFFFFFFF for x in range(image.width)] for y in range(image.height)]


def layer_pixels(layers):
    """Each layer as (object number, its image's pixels, its mask's pixels)."""
    return [(layer.object_number, unsigned_grid(layer.get_image()), unsigned_grid(layer.get_mask()))
            for layer in layers]


def disposed_text(type_name):
    return ("Proxy error(System.ObjectDisposedException): Cannot access a disposed object.\n"
            "Object name: '%s'." % type_name)


RESULT_TYPE = "Zorvik.Imaging.Masking.Result.MaskingResult"
U_RED, U_BLUE = RED & 0xFFFFFFFF, BLUE & 0xFFFFFFFF
CLEAR_BLUE, WHITE, BLACK = U_BLUE & 0xFFFFFF, 0xFFFFFFFF, 0xFF000000
# A 3x2 image whose left column is red (its top-left corner's colour) and the
# rest blue: the corner's layer first, then the rest, each image transparent
# and each mask black outside its layer.
LAYERS = [
    (0, [[U_RED, CLEAR_BLUE, CLEAR_BLUE]] * 2, [[WHITE, BLACK, BLACK]] * 2),
    (1, [[U_RED & 0xFFFFFF, U_BLUE, U_BLUE]] * 2, [[BLACK, WHITE, WHITE]] * 2),
]


class DecompositionTest(unittest.TestCase):
    def setUp(self):
        self.image = painted_image(self, 3, 2, lambda x: RED if x == 0 else BLUE)
        self.masking = masking_ns.ImageMasking(self.image)
        self.options = options.GraphCutMaskingOptions()

    def decompose(self):
        result = self.masking.decompose(self.options)
        self.addCleanup(result.__exit__, None, None, None)
        return result

    def test_the_corner_colour_and_the_rest(self):
        result = self.decompose()
        self.assertIs(type(result), imaging.masking.result.MaskingResult)
        layers = list(result)
        self.assertEqual(result.length, len(layers))
        self.assertEqual(layer_pixels(layers), LAYERS)
        self.assertEqual(layer_pixels([result[0], result[1]]), LAYERS)
        self.assertTrue(all(type(layer) is imaging.masking.result.IMaskingLayer for layer in layers))
        # The options it ran with, seen as MaskingOptions.
        self.assertIs(type(result.MASKING_OPTIONS), options.MaskingOptions)
        self.assertEqual(result.MASKING_OPTIONS, self.options)
        self.assertIsNone(self.masking.decompose(None).MASKING_OPTIONS)

    def test_the_image_is_read_when_it_decomposes(self):
        before = self.decompose()
        for y in range(2):
            self.image.set_argb_32_pixel(0, y, BLUE)
        self.assertEqual(layer_pixels(before), LAYERS)
        (number, image, mask), rest = layer_pixels(self.decompose())
        self.assertEqual((number, image, mask), (0, [[U_BLUE] * 3] * 2, [[WHITE] * 3] * 2))
        self.assertEqual(rest, (1, [[CLEAR_BLUE] * 3] * 2, [[BLACK] * 3] * 2))  # a layer of no pixels

    def test_items_out_of_range(self):
        result = self.decompose()
        cases = [(2, IndexError, "list index out of range"),
                 (-1, IndexError, "list index out of range"),  # reaches the managed side unchanged
                 (-3, IndexError, "list index out of range"),
                 (2 ** 31, OverflowError, "the index (2147483648) is out of the INT32 range"),
                 (-2 ** 31 - 1, OverflowError, "the index (-2147483649) is out of the INT32 range")]
        for index, error, text in cases:
            with self.subTest(index=index):
                with self.assertRaises(error) as raised:
                    result[index]
                self.assertEqual(str(raised.exception), text)
        with self.assertRaises(TypeError):
            len(result)  # no length slot: the number of layers is `length`

    def test_the_result_disposes_and_then_refuses(self):
        result = self.masking.decompose(self.options)
        kept, started = result[1], iter(result)
        next(started)
        with result as entered:
            self.assertIs(entered, result)
        with self.assertRaises(RuntimeError) as raised:
            next(started)
        self.assertIn("Collection was modified", str(raised.exception))
        self.assertTrue(result.disposed)
        for read in (lambda: result.length, lambda: result[0], lambda: iter(result),
                     lambda: result.MASKING_OPTIONS):
            with self.assertRaises(RuntimeError) as raised:
                read()
            self.assertEqual(str(raised.exception), disposed_text(RESULT_TYPE))
        # A layer read before keeps its images.
        self.assertEqual(layer_pixels([kept]), LAYERS[1:])

    def test_a_session_decomposes_and_improves_alike(self):
        class Arguments(options.IMaskingArgs):
            pass

        with self.masking.create_session(self.options) as session:
            for made in (session.decompose(), session.improve_decomposition(None),
                         session.improve_decomposition(Arguments()),
                         session.improve_decomposition(options.ManualMaskingArgs())):
                with made:
                    self.assertEqual(layer_pixels(made), LAYERS)
        with self.assertRaises(RuntimeError) as raised:
            session.decompose()
        self.assertEqual(str(raised.exception), disposed_text("Zorvik.Standin.MaskingSession"))

    def test_what_it_cannot_decompose(self):
        with self.assertRaises(RuntimeError) as raised:
            masking_ns.ImageMasking(None)
        self.assertIn("System.ArgumentNullException", str(raised.exception))
        self.image.__exit__(None, None, None)
        with self.assertRaises(RuntimeError) as raised:
            self.masking.decompose(None)
        self.assertIn("System.ObjectDisposedException", str(raised.exception))


class DecompositionTaskTest(unittest.TestCase):
    def setUp(self):
        self.image = painted_image(self, 3, 2, lambda x: RED if x == 0 else BLUE)
        self.masking = masking_ns.ImageMasking(self.image)

    def test_the_task_gives_the_same_layers(self):
        session = self.masking.create_session(None)
        self.addCleanup(session.__exit__, None, None, None)
        for task in (self.masking.decompose_async(None), session.decompose_async(),
                     session.improve_decomposition_async(None)):
            with self.subTest(task=task), task:
                self.assertIs(type(task), masking_ns.IMaskingAsyncTask)
                self.assertIsNone(task.get_masking_result())  # not run yet
                self.assertIsNone(task.run_async())
                self.assertEqual((task.is_busy, task.is_canceled, task.is_faulted), (False, False, False))
                first, second = task.get_masking_result(), task.get_masking_result()
                self.assertIsNot(first, second)
                self.assertEqual(first, second)  # the one managed result
                self.assertEqual(layer_pixels(first), LAYERS)
                task.wait_on_done()  # runs nothing again
                self.assertEqual(task.get_masking_result(), first)

    def test_wait_on_done_runs_it_and_a_canceled_task_gives_none(self):
        waited = self.masking.decompose_async(None)
        waited.wait_on_done()
        self.assertEqual(layer_pixels(waited.get_masking_result()), LAYERS)
        canceled = self.masking.decompose_async(None)
        canceled.cancel()
        canceled.run_async()
        self.assertTrue(canceled.is_canceled)
        self.assertIsNone(canceled.get_masking_result())

    def test_a_disposed_task_refuses(self):
        task = self.masking.decompose_async(None)
        task.__exit__(None, None, None)
        for act in (task.run_async, task.get_masking_result):
            with self.assertRaises(RuntimeError) as raised:
                act()
            self.assertEqual(str(raised.exception), disposed_text("Zorvik.Standin.MaskingTask"))


class MisreportedItemTest(unittest.TestCase):
    """The item slot over a result whose indexer answers a status it was
    armed with (the stand-in's misreport of "SqGetItem")."""

    def setUp(self):
        image = painted_image(self, 2, 1, lambda x: RED)
        self.result = masking_ns.ImageMasking(image).decompose(None)
        self.addCleanup(self.result.__exit__, None, None, None)

    def misreport(self, status, raise_error=False, deliver=False):
        generic_standin.misreport(inline_handle(self.result), "SqGetItem", status, raise_error, deliver)

    def test_a_status_without_an_error_raises_system_error(self):
        for status in (1, 5, -1):
            for deliver in (False, True):
                with self.subTest(status=status, deliver=deliver):
                    live = standin.live_handles()
                    self.misreport(status, deliver=deliver)
                    with self.assertRaises(SystemError) as raised:
                        self.result[0]
                    self.assertEqual(str(raised.exception),
                                     "btp_SqGetItem answered status %d without an error" % status)
                    self.assertEqual(standin.live_handles(), live)  # a delivered item is released
        self.assertEqual(self.result[0].object_number, 0)  # answered once

    def test_a_status_with_its_error_raises_that_error(self):
        self.misreport(7, raise_error=True)
        with self.assertRaises(RuntimeError) as raised:
            self.result[0]
        self.assertEqual(str(raised.exception), "Proxy error(System.InvalidOperationException): misreported status")


MASKING_TYPES = [("Zorvik.Imaging.Masking", "ImageMasking"), ("Zorvik.Imaging.Masking", "IMaskingSession"),
                 ("Zorvik.Imaging.Masking", "IMaskingAsyncTask"),
                 ("Zorvik.Imaging.Masking.Result", "MaskingResult"), ("Zorvik.Imaging.Masking.Result", "IMaskingLayer")]


class BindingTest(unittest.TestCase):
    def test_bind_logs_in_catalogue_order(self):
        entries = {(data["namespace"], entry["name"]): entry for data in catalogue.load() for entry in data["types"]}
        with tempfile.TemporaryDirectory() as folder:
            log = os.path.join(folder, "bind.log")
            done = procs.run_python("""
                import zorvik.imaging as imaging
                image = imaging.RasterImage.create(1, 1)
                masking = imaging.masking.ImageMasking(image)
                session = masking.create_session(None)
                task = session.decompose_async()
                task.run_async()
                result = task.get_masking_result()
                print(result.length, result[0].object_number)
                """, ZORVIK_STANDIN_BIND_LOG=log)
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertEqual(done.stdout.split(), [b"2", b"0"])
            records = standin.read_bind_log(log)
        for namespace, name in MASKING_TYPES:
            entry = entries[(namespace, name)]
            class_name = catalogue.wrapper_class_name(namespace, name, entry["code"])
            with self.subTest(name):
                bound = [r for r in records if r.class_name == class_name]
                expected = [e[0] for e in entry["entries"]] + [e[0] for e in catalogue.BUILTIN_SETS[entry["builtins"]]]
                self.assertEqual([r.method for r in bound], expected)
                self.assertEqual(len(bound), entry["entry_count"])
                self.assertEqual({r.status for r in bound}, {0})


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

    def test_members_over_generic_instances(self):
        # The masking result iterates through the generic enumerable of
        # layers, and its layers are an array; the magic wand takes an array.
        self.assertTrue(hasattr(imaging.masking.ImageMasking, "decompose"))
        self.assertTrue(hasattr(imaging.masking.result.MaskingResult, "layers"))
        self.assertTrue(hasattr(imaging.magicwand.MagicWandTool, "process"))
        with self.assertRaisesRegex(TypeError, "missing required argument 'mask'"):
            imaging.watermark.options.TeleaWatermarkOptions()


if __name__ == "__main__":
    unittest.main()
