"""Members that take or give arrays, end to end: a polygon drawn and filled
from points checked by pixels, a matrix moving the points of an array, its
elements as an array, palettes from arrays and lists, and an image made on a
file source saved to that file."""
import os
import shutil
import sys
import tempfile
import unittest
import _core_objects
import zorvik.imaging as imaging
from support import standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401
from zorvik.imaging import Graphics, PointF

SolidBrush = imaging.brushes.SolidBrush

WHITE, RED, BLUE = 0xFFFFFFFF, 0xFFFF0000, 0xFF0000FF


def filled(code, values):
    array = _core_objects.wrap("sealed", standin.new_generic_array(code, len(values)),
                               getattr(imaging._tiblor._generic, "_ArrayWrapper_" + code))
    for index, value in enumerate(values):
        array[index] = value
    return array


def pixels(image):
    return [[image.get_argb_32_pixel(x, y) & 0xFFFFFFFF for x in range(image.width)] for y in range(image.height)]


class PolygonTest(unittest.TestCase):
    def test_a_polygon_from_a_list_and_from_an_array(self):
        with imaging.RasterImage.create(10, 10) as image:
            graphics = Graphics(image)
            graphics.clear(imaging.Color.white)
            square = [PointF(0, 0), PointF(4, 0), PointF(4, 4), PointF(0, 4)]
            graphics.fill_polygon(SolidBrush(imaging.Color.red), square)
            corners = filled("1345708E", [imaging.Point(6, 6), imaging.Point(9, 6), imaging.Point(9, 9)])
            graphics.draw_polygon(imaging.Pen.create_with_brush(SolidBrush(imaging.Color.blue)), corners)
            expected = [[WHITE] * 10 for _ in range(10)]
            for y in range(4):
                for x in range(4):
                    expected[y][x] = RED  # the pixel centres inside the square
            for x, y in [(6, 6), (7, 6), (8, 6), (9, 6), (9, 7), (9, 8), (9, 9), (8, 8), (7, 7)]:
                expected[y][x] = BLUE  # three edges, the last closing the outline
            self.assertEqual(pixels(image), expected)

    def test_points_of_another_structure_are_refused_by_the_managed_side(self):
        with imaging.RasterImage.create(4, 4) as image:
            # A list passes any array converter: the PointF form is chosen and
            # its managed side refuses Points.
            with self.assertRaisesRegex(RuntimeError, "InvalidCastException"):
                Graphics(image).draw_polygon(imaging.Pen(imaging.Color.red), [imaging.Point(0, 0)])


class InterruptedImportTest(unittest.TestCase):
    # The managed side reads the points, and their conversion imports decimal
    # the first time: an import hook's interrupt reaches the caller in the
    # managed side's text, which names it; a real import failure stays the
    # ImportError of the module.
    class Hook:
        def __init__(self, error):
            self.error = error

        def find_spec(self, name, path=None, target=None):
            if name == "decimal":
                raise self.error("decimal refused")
            return None

    def test_the_text_names_what_the_import_raised(self):
        cases = [
            (KeyboardInterrupt, "\nKeyboardInterrupt: decimal refused\n"),
            (SystemExit, "\nSystemExit: decimal refused\n"),
            (ImportError, "ImportError: Unable to import the specified module decimal. The module not found or "
                          "errors occurred while initializing it.\n"),
        ]
        with imaging.RasterImage.create(4, 4) as image:
            graphics, brush = Graphics(image), SolidBrush(imaging.Color.red)
            for error, text in cases:
                with self.subTest(error=error.__name__):
                    saved, hook = sys.modules.pop("decimal", None), self.Hook(error)
                    sys.meta_path.insert(0, hook)
                    try:
                        with self.assertRaises(RuntimeError) as caught:
                            graphics.fill_polygon(brush, [PointF(0, 0), PointF(3, 0), PointF(3, 3)])
                    finally:
                        sys.meta_path.remove(hook)
                        if saved is not None:
                            sys.modules["decimal"] = saved
                    message = str(caught.exception)
                    self.assertTrue(message.startswith("Proxy error(Zorvik.Tiblor.Interop.PythonException): "),
                                    message)
                    self.assertTrue(message.endswith(text), message)


class MatrixTest(unittest.TestCase):
    def test_transform_points_moves_an_array_and_refuses_a_list(self):
        matrix = imaging.Matrix()
        matrix.translate(10, 20)
        matrix.scale(2, 3)  # prepended: scaled, then moved
        points = filled("A55370F3", [PointF(1, 2), PointF(-1, 0)])
        self.assertIsNone(matrix.transform_points(points))
        self.assertEqual([(p.x, p.y) for p in points], [(12.0, 26.0), (8.0, 20.0)])
        # The managed side writes into the array it is given: a list or
        # sequence would be read and left unchanged, so it is refused.
        for given in ([PointF(1, 2)], (PointF(1, 2),)):
            with self.assertRaises(TypeError) as caught:
                matrix.transform_points(given)
            self.assertEqual(str(caught.exception), "the call writes into this array: a '%s' would not receive it, "
                             "pass an array" % type(given).__name__)
            self.assertEqual([(p.x, p.y) for p in given], [(1.0, 2.0)])

    def test_elements_are_a_new_array_at_each_read(self):
        matrix = imaging.Matrix(1, 2, 3, 4, 5, 6)
        elements = matrix.elements
        self.assertIsInstance(elements, imaging._tiblor._generic._ArrayWrapper_A4A4219C)
        self.assertEqual(list(elements), [1.0, 2.0, 3.0, 4.0, 5.0, 6.0])
        elements[0] = 9.0
        self.assertEqual(list(matrix.get_elements()), [1.0, 2.0, 3.0, 4.0, 5.0, 6.0])


class PaletteTest(unittest.TestCase):
    def test_palettes_from_argb_values_and_from_colours(self):
        palette = imaging.ColorPalette([0x11223344, -1])
        self.assertEqual((palette.entries_count, palette.get_argb_32_color(0)), (2, 0x11223344))
        colours = filled("625B1A7D", [imaging.Color.red, imaging.Color.blue])
        palette = imaging.ColorPalette(colours)
        self.assertEqual([palette.get_argb_32_color(i) & 0xFFFFFFFF for i in range(2)], [RED, BLUE])
        with self.assertRaisesRegex(RuntimeError, "OverflowException|InvalidCastException"):
            imaging.ColorPalette([2 ** 40])

    def test_a_null_array_raises_and_makes_no_palette(self):
        # Each form with its array null: a managed error, never an object
        # that wraps nothing.
        for arguments in [dict(argb_32_entries=None), dict(argb_32_entries=None, is_compact_palette=True),
                          dict(entries=None), dict(entries=None, is_compact_palette=False)]:
            with self.subTest(**arguments):
                with self.assertRaisesRegex(RuntimeError, r"NullReferenceException\): Object reference not set"):
                    imaging.ColorPalette(**arguments)


class FileSourceTest(unittest.TestCase):
    def test_an_image_made_on_a_file_source_saves_to_its_file(self):
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        path = os.path.join(folder, "made é.zsri")
        options = imaging.imageoptions.PngOptions()
        source = imaging.sources.FileCreateSource(path)
        self.assertEqual(source.file_path, path)
        options.source = source
        with imaging.Image.create(options, 3, 2) as image:
            self.assertFalse(os.path.exists(path))
            image.save()
        with imaging.Image.load(path) as loaded:
            self.assertEqual((loaded.width, loaded.height), (3, 2))


if __name__ == "__main__":
    unittest.main()


class ArrayPropertyTest(unittest.TestCase):
    """A property of an array type keeps what it is given: a managed array
    itself, or an array of its own holding a Python list's or sequence's
    items, each read through the module's typed callbacks of the array's
    element (their conversion errors reach the caller)."""

    def test_lists_and_sequences_come_back_as_arrays_of_their_items(self):
        point, rectangle = imaging.Point(1, 2), imaging.Rectangle(1, 2, 3, 4)
        masking = imaging.masking.options.AutoMaskingArgs
        cases = [
            (imaging.imageoptions.MultiPageOptions, "pages", [3, -1, 2 ** 31 - 1], "1C150A13"),
            (imaging.imageoptions.MultiPageOptions, "page_titles", ("a", None, "é\U0001F600"), "B3A70401"),
            (imaging.Blend, "positions", [0.5, 1.0], "A4A4219C"),
            (masking, "orphaned_points", [point, imaging.Point(3, 4)], "1345708E"),
            (masking, "objects_rectangles", (rectangle,), "062F9082"),
        ]
        for make, name, values, code in cases:
            with self.subTest(name):
                owner = make()
                setattr(owner, name, values)
                kept = getattr(owner, name)
                self.assertIs(type(kept), getattr(imaging._tiblor._generic, "_ArrayWrapper_" + code))
                self.assertEqual(list(kept), list(values))
        points = masking()
        points.orphaned_points = [point]
        point.x = 7  # the array holds a copy
        self.assertEqual(points.orphaned_points[0], imaging.Point(1, 2))

    def test_inner_lists_of_a_nested_array_become_arrays(self):
        args = imaging.masking.options.AutoMaskingArgs()
        args.objects_points = [[imaging.Point(1, 2), imaging.Point(3, 4)], None, ()]
        outer = args.objects_points
        self.assertEqual([None if inner is None else list(inner) for inner in outer],
                         [[imaging.Point(1, 2), imaging.Point(3, 4)], None, []])

    def test_a_managed_array_is_kept_itself_and_none_clears(self):
        options = imaging.imageoptions.MultiPageOptions()
        pages = filled("1C150A13", [1, 2])
        options.pages = pages
        pages[0] = 9
        self.assertEqual(list(options.pages), [9, 2])
        options.pages = None
        self.assertIsNone(options.pages)

    def test_a_refused_item_leaves_the_property_as_it_was(self):
        options, args = imaging.imageoptions.MultiPageOptions(), imaging.masking.options.AutoMaskingArgs()
        options.pages = [1]
        args.orphaned_points = [imaging.Point(1, 1)]
        cases = [(options, "pages", [1, "x"], "integer argument expected, got 'str'"),
                 (options, "pages", [2 ** 31], "value '2147483648' is out of the INT32 range"),
                 (args, "orphaned_points", [imaging.Point(), None], "can't build Point value from 'NoneType'"),
                 (args, "objects_points", [[imaging.Point(), 3]], "can't build Point value from 'int'")]
        for owner, name, values, text in cases:
            with self.subTest(values=values):
                before = getattr(owner, name)
                before = None if before is None else list(before)
                with self.assertRaisesRegex(RuntimeError, r"PythonException\): \w+Error: %s" % text):
                    setattr(owner, name, values)
                after = getattr(owner, name)
                self.assertEqual(None if after is None else list(after), before)
        with self.assertRaisesRegex(TypeError, "can't build Array value from '.*_ArrayWrapper_062F9082'"):
            args.orphaned_points = filled("062F9082", [imaging.Rectangle()])
