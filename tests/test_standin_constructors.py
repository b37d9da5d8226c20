"""Every constructor form of the stand-in's hand-written classes makes an
object that the class's own entries take, holding the state its form gives:
a sweep over the catalogue's constructors and factories of each class with
hand-written entries, then the colour matrix, matrix, region, palette and
TIFF options forms and the format images' factories through the module, their
results driven through the entries of their own and read back (the matrix's
elements, the region's area, the pixels a clip lets through)."""
import ctypes
import io
import math
import os
import struct
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools"))

import catalogue  # noqa: E402  (tools/ is not a package)

import _core_objects as native  # noqa: E402
import zorvik.imaging as imaging  # noqa: E402
from support import format_types, standin  # noqa: E402
from support.leaks import setUpModule, tearDownModule  # noqa: E402,F401
from support.objects import inline_handle  # noqa: E402
from test_array_members import filled  # noqa: E402
from test_drawing import RED, WHITE, colour, raster_image, saved_pixels  # noqa: E402
from zorvik import lumiret  # noqa: E402
from zorvik.imaging import (ColorMatrix, Graphics, GraphicsPath, Matrix, Point, PointF,  # noqa: E402
                            Rectangle, RectangleF, Region)

# Arguments the sweep can pass blank: a null VariantArg, a null handle, zero.
BLANK_PARAMETERS = {
    "variant": ctypes.c_void_p, "handle": ctypes.c_void_p, "i8": ctypes.c_int8, "u8": ctypes.c_uint8,
    "i16": ctypes.c_int16, "u16": ctypes.c_uint16, "i32": ctypes.c_int32, "u32": ctypes.c_uint32,
    "i64": ctypes.c_int64, "u64": ctypes.c_uint64, "f32": ctypes.c_float, "f64": ctypes.c_double,
}
RESULTS = dict(BLANK_PARAMETERS, void=None, object=ctypes.py_object, handle=ctypes.c_void_p)
IDENTITY_ROWS = [[float(row == column) for column in range(5)] for row in range(5)]


def owned(handle):
    """A Python object releasing a handle the runtime handed out."""
    return native.wrap("sealed", handle, lumiret.Object) if handle else None


def refusal(error):
    return "InvalidCastException" in str(error)


def hand_written_classes():
    """(wrapper class, catalogue entry) of every structure and class with a
    hand-written entry."""
    for data in catalogue.load():
        for entry in data["types"]:
            if entry["kind"] in ("class", "structure"):
                wrapper = catalogue.wrapper_class_name(data["namespace"], entry["name"], entry["code"])
                if any(standin.is_hand_written(wrapper, name) for name, _, _ in entry["entries"]):
                    yield wrapper, entry


def constructor_forms(entry):
    """The constructors and the static factories answering the type."""
    forms = [form["entry"] for form in entry["constructors"]]
    for method in entry["methods"]:
        statics = method.get("static_overloads", method["overloads"] if method["kind"].startswith("static") else [])
        forms += [overload["entry"] for overload in statics if overload["result"] == entry["name"]]
    return forms


def call_entry(wrapper, signature, *arguments):
    name, result, params = signature
    function = ctypes.PYFUNCTYPE(RESULTS[result], *[BLANK_PARAMETERS.get(p, ctypes.c_void_p) for p in params])
    return function(standin.find_method(wrapper, name))(*arguments)


class ConstructorSweepTest(unittest.TestCase):
    def test_every_form_makes_an_object_its_own_entries_take(self):
        """Each form is called with blank arguments; what it makes is handed
        to every hand-written entry of the class that takes the object alone."""
        blank = standin.VariantArg(0, None)
        swept, refused = 0, []
        for wrapper, entry in hand_written_classes():
            signatures = {signature[0]: signature for signature in entry["entries"]}
            # A disposed object is refused as disposed, which would hide a refusal by type.
            own = [s for s in entry["entries"] if s[2] == ("self",) and standin.is_hand_written(wrapper, s[0])
                   and "Dispose" not in s[0]]
            for form in constructor_forms(entry):
                signature = signatures[form]
                if signature[1] != "handle" or not set(signature[2]) <= set(BLANK_PARAMETERS):
                    continue
                arguments = [ctypes.addressof(blank) if p == "variant" else BLANK_PARAMETERS[p](0)
                             for p in signature[2]]
                try:
                    made = owned(call_entry(wrapper, signature, *arguments))
                except RuntimeError:
                    continue  # a blank argument it refuses
                if made is None:
                    continue
                swept += 1
                for own_signature in own:
                    try:
                        answer = call_entry(wrapper, own_signature, inline_handle(made))
                    except RuntimeError as error:
                        if refusal(error):
                            refused.append("%s %s: %s" % (entry["name"], form, own_signature[0]))
                        continue
                    if own_signature[1] == "handle":
                        owned(answer)
        self.assertGreater(swept, 100)
        self.assertEqual(refused, [])


def error_text(exception_type, message):
    return "Proxy error(%s): %s" % (exception_type, message)


def box(x, y, width, height):
    return imaging.Shape._reinterpret_obj(owned(standin.new_box_shape(x, y, width, height)))


def path_of(*boxes):
    """A path of one figure holding boxes (x, y, width, height)."""
    figure, path = imaging.Figure(), GraphicsPath()
    for corners in boxes:
        figure.add_shape(box(*corners))
    path.add_figure(figure)
    return path


class ColorMatrixFormsTest(unittest.TestCase):
    ROWS = [[1, 2, 3, 4, 5], [6, 7, 8, 9, 10], [11, 12, 13, 14, 15], [16, 17, 18, 19, 20], [21, 22, 23, 24, 0.5]]

    def forms(self):
        rows = self.ROWS
        return [("no rows", ColorMatrix, IDENTITY_ROWS),
                ("list of lists", lambda: ColorMatrix(rows), rows),
                ("tuple of tuples", lambda: ColorMatrix(tuple(tuple(row) for row in rows)), rows),
                ("keyword", lambda: ColorMatrix(new_color_matrix=rows), rows),
                ("longer rows, more of them: the first five cells of five",
                 lambda: ColorMatrix([row + [99] for row in rows] + [[99] * 6]), rows),
                ("cells beyond the Single range: infinities", lambda: ColorMatrix(self.beyond(rows, 1e300, -1e300)),
                 self.beyond(rows, math.inf, -math.inf))]

    @staticmethod
    def beyond(rows, high, low):
        """The rows with the diagonal's first two cells replaced."""
        rows = [list(row) for row in rows]
        rows[0][0], rows[1][1] = high, low
        return rows

    def test_every_form_is_a_matrix_of_its_rows_that_every_entry_takes(self):
        for name, make, rows in self.forms():
            with self.subTest(name):
                matrix = make()
                self.assertEqual([[getattr(matrix, "matrix%d%d" % (r, c)) for c in range(5)] for r in range(5)], rows)
                self.assertEqual([[matrix.get(r, c) for c in range(5)] for r in range(5)], rows)
                self.assertEqual([list(row) for row in matrix.get_matrix()], rows)
                matrix.set(4, 3, 7.5)
                matrix.matrix02 = -2
                self.assertEqual((matrix.matrix43, matrix.get(0, 2)), (7.5, -2))
                with self.assertRaises(RuntimeError) as raised:
                    matrix.get(5, 0)
                self.assertIn("System.IndexOutOfRangeException", str(raised.exception))
                self.assertEqual(ColorMatrix.MATRIX_TOTAL_ELEMENTS_COUNT, 25)
                imaging.ImageAttributes().set_color_matrix(matrix)

    def test_a_row_that_fails_to_read_fails_the_constructor(self):
        class FailingRows:
            def __len__(self):
                return 5

            def __getitem__(self, index):
                raise ValueError("no row %d" % index)
        for name, rows, expected in [("a failing sequence", FailingRows(), "ValueError: no row 0"),
                                     ("a text cell", [[1, 2, 3, 4, "x"]] * 5,
                                      "TypeError: numeric argument expected, got 'str'")]:
            with self.subTest(name):
                with self.assertRaises(RuntimeError) as raised:
                    ColorMatrix(rows)
                self.assertIn("Zorvik.Tiblor.Interop.PythonException", str(raised.exception))
                self.assertIn(expected, str(raised.exception))

    def test_rows_it_cannot_read_are_refused(self):
        short = error_text("System.IndexOutOfRangeException", "Index was outside the bounds of the array.")
        null = error_text("System.NullReferenceException", "Object reference not set to an instance of an object.")
        for name, rows, expected in [("none", None, null), ("four rows", self.ROWS[:4], short),
                                     ("a row of four", self.ROWS[:4] + [[1, 2, 3, 4]], short),
                                     ("a row none", self.ROWS[:4] + [None], null)]:
            with self.subTest(name):
                with self.assertRaises(RuntimeError) as raised:
                    ColorMatrix(rows)
                self.assertEqual(str(raised.exception), expected)


def elements(matrix):
    return [matrix.m11, matrix.m12, matrix.m21, matrix.m22, matrix.m31, matrix.m32]


def mapped(elements_, x, y):
    m11, m12, m21, m22, m31, m32 = elements_
    return (x * m11 + y * m21 + m31, x * m12 + y * m22 + m32)


class MatrixFormsTest(unittest.TestCase):
    # A rectangle and the points its left-top, right-top and left-bottom
    # corners go to: a scale with a move, a quarter turn with a shear.
    PARALLELOGRAMS = [((1, 2, 4, 8), [(10, 20), (18, 20), (10, 36)]),
                      ((0, 0, 2, 1), [(1, 1), (1, 3), (-1, 2)])]

    def forms(self):
        forms = [("no arguments", Matrix, None), ("six elements", lambda: Matrix(1, 2, 3, 4, 5, 6), None),
                 ("a copy", lambda: Matrix(Matrix(2, 0, 0, 3, 1, 1)), None)]
        for rect, points in self.PARALLELOGRAMS:
            fr, fp = RectangleF(*rect), [PointF(*p) for p in points]
            ir, ip = Rectangle(*rect), [Point(*p) for p in points]
            forms += [("RectangleF %s" % (rect,), lambda fr=fr, fp=fp: Matrix(fr, fp), (rect, points)),
                      ("Rectangle %s" % (rect,), lambda ir=ir, ip=ip: Matrix(ir, ip), (rect, points)),
                      ("create_with_rect_f %s" % (rect,), lambda fr=fr, fp=fp: Matrix.create_with_rect_f(fr, fp),
                       (rect, points)),
                      ("create_with_rect %s" % (rect,), lambda ir=ir, ip=ip: Matrix.create_with_rect(ir, ip),
                       (rect, points))]
        return forms

    def test_a_matrix_from_a_rectangle_takes_its_corners_to_the_points(self):
        for name, make, parallelogram in self.forms():
            if parallelogram is None:
                continue
            with self.subTest(name):
                (x, y, width, height), points = parallelogram
                got = elements(make())
                self.assertEqual([mapped(got, *corner) for corner in [(x, y), (x + width, y), (x, y + height)]],
                                 points)

    def test_every_form_is_a_matrix_every_entry_takes(self):
        for name, make, _ in self.forms():
            with self.subTest(name):
                matrix = make()
                start = elements(matrix)
                self.assertEqual(list(matrix.elements), start)
                self.assertEqual(list(matrix.get_elements()), start)
                self.assertIs(Matrix.equals(matrix, Matrix(*start)), True)
                self.assertEqual(elements(Matrix(matrix)), start)
                other = Matrix()
                other.multiply(matrix)
                self.assertEqual(elements(other), start)
                with raster_image(2, 2) as image:
                    graphics = Graphics(image)
                    graphics.transform = matrix
                    self.assertEqual(elements(graphics.transform), start)
                    graphics.reset_transform()
                    graphics.multiply_transform(matrix)
                    self.assertEqual(elements(graphics.transform), start)
                matrix.translate(1, 0)
                matrix.scale(2, 2)
                matrix.rotate(90)
                matrix.rotate_at(90, PointF(1, 1))
                matrix.multiply(Matrix(1, 0, 0, 1, 3, 3))
                matrix.reset()
                self.assertEqual(elements(matrix), [1, 0, 0, 1, 0, 0])

    def test_points_or_a_rectangle_it_cannot_map_from_are_refused(self):
        three = [PointF(0, 0)] * 3
        for name, call, expected in [
                ("two points", lambda: Matrix(RectangleF(0, 0, 1, 1), [PointF(0, 0)] * 2),
                 ("System.ArgumentException", "The parallelogram takes three points. (Parameter 'plgpts')")),
                ("four points", lambda: Matrix.create_with_rect(Rectangle(0, 0, 1, 1), [Point(0, 0)] * 4),
                 ("System.ArgumentException", "The parallelogram takes three points. (Parameter 'plgpts')")),
                ("a point none", lambda: Matrix(RectangleF(0, 0, 1, 1), [PointF(0, 0), None, PointF(0, 1)]),
                 ("System.InvalidCastException", "Specified cast is not valid.")),
                ("no points", lambda: Matrix(RectangleF(0, 0, 1, 1), None),
                 ("System.ArgumentNullException", "Value cannot be null. (Parameter 'plgpts')")),
                ("no width", lambda: Matrix(RectangleF(0, 0, 0, 1), three),
                 ("System.ArgumentException", "The rectangle has no area. (Parameter 'rect')")),
                ("no height", lambda: Matrix.create_with_rect_f(RectangleF(0, 0, 1, 0), three),
                 ("System.ArgumentException", "The rectangle has no area. (Parameter 'rect')"))]:
            with self.subTest(name):
                with self.assertRaises(RuntimeError) as raised:
                    call()
                self.assertEqual(str(raised.exception), error_text(*expected))

    # The forms taking Single values; the Int32 forms carry none that is not
    # finite and make no element beyond the Single range (below).
    FLOAT_FORMS = [("Matrix", Matrix), ("create_with_rect_f", Matrix.create_with_rect_f)]
    CORNERS = [(0, 0), (1, 0), (0, 1)]

    def test_what_is_not_finite_or_makes_an_element_beyond_the_single_range_is_refused(self):
        # A NaN side made NaN elements, an infinite one zeros, a NaN position
        # NaN offsets; a tiny side or a far point made an element beyond the
        # Single range, narrowed to a Single.
        not_finite = ("System.ArgumentException", "The rectangle is not finite. (Parameter 'rect')")
        point = ("System.ArgumentException", "A point of the parallelogram is not finite. (Parameter 'plgpts')")
        beyond = ("System.ArgumentException", "The rectangle and points make elements beyond the Single range.")
        rows = []
        for field in range(4):
            for value in (math.nan, math.inf, -math.inf):
                rect = [0, 0, 1, 1]
                rect[field] = value
                rows.append(("rectangle %s" % (rect,), rect, self.CORNERS, not_finite))
        rows += [("no width and a NaN position", (math.nan, 0, 0, 1), self.CORNERS, not_finite),
                 ("a NaN corner", (0, 0, 1, 1), [(math.nan, 0), (1, 0), (0, 1)], point),
                 ("an infinite corner", (0, 0, 1, 1), [(0, 0), (1, math.inf), (0, 1)], point),
                 ("a corner at minus infinity", (0, 0, 1, 1), [(0, 0), (1, 0), (-math.inf, 1)], point),
                 ("a tiny width", (0, 0, 1e-38, 1), [(0, 0), (3e38, 0), (0, 1)], beyond),
                 ("a tiny height", (0, 0, 1, 1e-38), [(0, 0), (1, 0), (0, -3e38)], beyond),
                 ("the least width", (0, 0, 2 ** -149, 1), [(0, 0), (1, 0), (0, 1)], beyond),
                 ("corners across the range", (0, 0, 1, 1), [(-3e38, 0), (3e38, 0), (0, 1)], beyond),
                 ("an offset beyond the range", (3e38, 0, 1, 1), [(0, 0), (2, 0), (0, 1)], beyond)]
        for form, make in self.FLOAT_FORMS:
            for name, rect, corners, expected in rows:
                with self.subTest(form=form, case=name):
                    with self.assertRaises(RuntimeError) as raised:
                        make(RectangleF(*rect), [PointF(*corner) for corner in corners])
                    self.assertEqual(str(raised.exception), error_text(*expected))

    def test_elements_up_to_the_largest_single_are_made(self):
        largest = struct.unpack("<f", bytes.fromhex("ffff7f7f"))[0]
        for form, make in self.FLOAT_FORMS:
            for corners, expected in [([(0, 0), (largest, 0), (0, 1)], [largest, 0, 0, 1, 0, 0]),
                                      ([(-largest, 0), (0, 0), (0, 1)], [largest, 0, largest, 1, -largest, 0]),
                                      ([(0, 0), (1, 0), (0, 2 ** -149)], [1, 0, 0, 2 ** -149, 0, 0])]:
                with self.subTest(form=form, corners=corners):
                    self.assertEqual(elements(make(RectangleF(0, 0, 1, 1), [PointF(*c) for c in corners])), expected)
        # The Int32 forms: a point across the whole range over the least side.
        low, high = -2 ** 31, 2 ** 31 - 1
        for form, make in [("Matrix", Matrix), ("create_with_rect", Matrix.create_with_rect)]:
            with self.subTest(form=form):
                got = elements(make(Rectangle(high, high, 1, 1), [Point(low, low), Point(high, low), Point(low, high)]))
                self.assertTrue(all(math.isfinite(element) for element in got), got)
                across = struct.unpack("<f", struct.pack("<f", high - low))[0]
                self.assertEqual(got[:4], [across, 0, 0, across])

    def test_a_result_beyond_the_single_range_is_an_infinity(self):
        # As Single arithmetic gives it: within half a unit in the last place
        # above the largest Single a result still rounds to it.
        largest = struct.unpack("<f", bytes.fromhex("ffff7f7f"))[0]
        inf = math.inf

        def changed(matrix, change):
            change(matrix)
            return elements(matrix)

        def points_moved(matrix, points):
            array = filled("A55370F3", [PointF(*point) for point in points])
            matrix.transform_points(array)
            return [(point.x, point.y) for point in array]
        for name, result, expected in [
                ("multiply", lambda: changed(Matrix(3e38, 0, 0, 1, 0, 0),
                                             lambda m: m.multiply(Matrix(2, 0, 0, 1, 0, 0))),
                 [inf, 0, 0, 1, 0, 0]),
                ("scale", lambda: changed(Matrix(-3e38, 0, 0, 1, 0, 0), lambda m: m.scale(2, 1)),
                 [-inf, 0, 0, 1, 0, 0]),
                ("translate by less than half a unit", lambda: changed(Matrix(1, 0, 0, 1, largest, 0),
                                                                       lambda m: m.translate(2.0 ** 102, 0)),
                 [1, 0, 0, 1, largest, 0]),
                ("translate by half a unit", lambda: changed(Matrix(1, 0, 0, 1, largest, 0),
                                                             lambda m: m.translate(2.0 ** 103, 0)),
                 [1, 0, 0, 1, inf, 0]),
                ("transform_points", lambda: points_moved(Matrix(2, 0, 0, 1, 0, 0), [(3e38, 1), (-3e38, 2)]),
                 [(inf, 1), (-inf, 2)])]:
            with self.subTest(name):
                self.assertEqual(result(), expected)
        # Drawing through a page scale beyond the range, or a transform whose
        # inverse is: neither can be undone, so nothing is painted.
        for name, prepare in [("page scale", lambda g: (setattr(g, "page_unit", imaging.GraphicsUnit.INCH),
                                                        setattr(g, "page_scale", 3e38))),
                              ("inverse", lambda g: setattr(g, "transform", Matrix(2 ** -149, 0, 0, 1, 0, 0)))]:
            with self.subTest(name), raster_image(2, 2, [WHITE] * 4) as image:
                graphics = Graphics(image)
                prepare(graphics)
                graphics.fill_rectangle(imaging.brushes.SolidBrush(colour(RED)), 0, 0, 1, 1)
                self.assertEqual(saved_pixels(image), [WHITE] * 4)


class RegionFormsTest(unittest.TestCase):
    PROBES = [(x + 0.5, y + 0.5) for x in range(-1, 9) for y in range(-1, 9)]

    @staticmethod
    def inside(*rects):
        """The probes inside exactly one of the rectangles (x, y, w, h)."""
        def holds(x, y):
            return sum(rx <= x < rx + w and ry <= y < ry + h for rx, ry, w, h in rects) % 2 == 1
        return holds

    def forms(self):
        return [("no arguments", Region, lambda x, y: True),
                ("RectangleF", lambda: Region(RectangleF(1, 2, 3, 4)), self.inside((1, 2, 3, 4))),
                ("Rectangle", lambda: Region(Rectangle(1, 2, 3, 4)), self.inside((1, 2, 3, 4))),
                ("create_with_rect_f", lambda: Region.create_with_rect_f(RectangleF(1, 2, 3, 4)),
                 self.inside((1, 2, 3, 4))),
                ("create_with_rect", lambda: Region.create_with_rect(Rectangle(1, 2, 3, 4)), self.inside((1, 2, 3, 4))),
                ("an empty path", lambda: Region(GraphicsPath()), self.inside()),
                ("a path of a box", lambda: Region(path_of((1, 2, 3, 4))), self.inside((1, 2, 3, 4))),
                ("a path of two boxes, overlapping", lambda: Region(path_of((0, 0, 4, 4), (2, 2, 4, 4))),
                 self.inside((0, 0, 4, 4), (2, 2, 4, 4))),
                ("create_with_path", lambda: Region.create_with_path(path_of((1, 2, 3, 4))),
                 self.inside((1, 2, 3, 4))),
                ("deep_clone", lambda: Region(path_of((1, 2, 3, 4))).deep_clone(), self.inside((1, 2, 3, 4)))]

    def area(self, region):
        return [region.is_visible(x, y) for x, y in self.PROBES]

    def test_every_form_holds_its_area_and_every_entry_takes_it(self):
        for name, make, holds in self.forms():
            with self.subTest(name):
                region = make()
                expected = [holds(x, y) for x, y in self.PROBES]
                self.assertEqual(self.area(region), expected)
                self.assertEqual(self.area(region.deep_clone()), expected)
                self.assertIs(region.is_empty(None), not any(expected))
                united = Region()
                united.make_empty()
                united.union(region)
                self.assertIs(united.equals(region, None), True)
                for operation in ("intersect", "union", "xor", "exclude", "complement"):
                    getattr(make(), operation)(region)
                    getattr(Region(), operation)(make())
                moved = make()
                moved.translate(1, 0)
                moved.transform(Matrix(1, 0, 0, 1, -1, 0))
                self.assertEqual(self.area(moved), expected)
                region.make_empty()
                self.assertIs(region.is_empty(None), True)
                region.make_infinite()
                self.assertIs(region.is_infinite(None), True)

    def test_a_path_combines_as_its_area(self):
        square = (2, 2, 4, 4)
        for name, keeps in [("union", lambda a, b: a or b), ("intersect", lambda a, b: a and b),
                            ("exclude", lambda a, b: a and not b), ("xor", lambda a, b: a != b),
                            ("complement", lambda a, b: b and not a)]:
            for method in (name, name + "_path"):
                with self.subTest(method):
                    region = Region(Rectangle(0, 0, 4, 4))
                    getattr(region, method)(path_of(square))
                    first, second = self.inside((0, 0, 4, 4)), self.inside(square)
                    self.assertEqual(self.area(region), [keeps(first(x, y), second(x, y)) for x, y in self.PROBES])

    def test_no_path_is_refused(self):
        for name, call in [("Region", lambda: Region(None)),
                           ("create_with_path", lambda: Region.create_with_path(None)),
                           ("union", lambda: Region().union(None)), ("xor_path", lambda: Region().xor_path(None))]:
            with self.subTest(name):
                with self.assertRaises(RuntimeError) as raised:
                    call()
                self.assertEqual(str(raised.exception),
                                 error_text("System.ArgumentNullException", "Value cannot be null. (Parameter 'path')"))

    def test_a_clip_of_a_path_lets_through_its_area_alone(self):
        for name, path, painted in [("empty", GraphicsPath(), []),
                                    ("a box", path_of((2, 3, 4, 2)), [(x, y) for x in range(2, 6) for y in (3, 4)]),
                                    ("two boxes, overlapping", path_of((0, 0, 2, 2), (1, 1, 2, 2)),
                                     [(0, 0), (1, 0), (0, 1), (2, 1), (1, 2), (2, 2)])]:
            with self.subTest(name), raster_image(8, 6) as image:
                graphics = Graphics(image)
                graphics.clear(colour(WHITE))
                graphics.clip = Region(path)
                graphics.fill_rectangle(imaging.brushes.SolidBrush(colour(RED)), 0, 0, 8, 6)
                pixels = saved_pixels(image)
                self.assertEqual([(i % 8, i // 8) for i, pixel in enumerate(pixels) if pixel == RED],
                                 sorted(painted, key=lambda p: (p[1], p[0])))
                self.assertEqual(pixels.count(WHITE), 48 - len(painted))


class PaletteFormsTest(unittest.TestCase):
    def test_every_factory_makes_a_palette_of_its_entries(self):
        palette = imaging.ColorPalette
        red, blue = imaging.Color.red, imaging.Color.blue
        argb = [red.to_argb(), blue.to_argb()]
        for name, make in [("ARGB", lambda: palette.create_with_argb(argb)),
                           ("ARGB, compact", lambda: palette.create_with_argb_compact(argb, True)),
                           ("colours", lambda: palette.create_with_colors([red, blue])),
                           ("colours, compact", lambda: palette.create_with_colors_compact([red, blue], True)),
                           ("a copy", lambda: palette.copy_palette(palette(argb))),
                           ("a copy, compact", lambda: palette.copy_palette(palette(argb), True))]:
            with self.subTest(name):
                made = make()
                self.assertEqual((made.entries_count, [made.get_argb_32_color(i) for i in range(2)]), (2, argb))
                self.assertEqual((made.get_color(1).to_argb(), made.get_nearest_color_index(blue),
                                  made.is_compact_palette), (blue.to_argb(), 1, False))
        with self.assertRaises(RuntimeError) as raised:
            palette.copy_palette(None)
        self.assertEqual(str(raised.exception),
                         error_text("System.ArgumentNullException", "Value cannot be null. (Parameter 'palette')"))


class TiffOptionsFormsTest(unittest.TestCase):
    def test_the_forms_from_tags_and_the_factories_keep_their_tags(self):
        options, tiff = imaging.imageoptions, imaging.fileformats.tiff
        width = tiff.tifftagtypes.TiffShortType(tiff.enums.TiffTags.IMAGE_WIDTH)
        for cls in (options.TiffOptions, options.BigTiffOptions):
            for name, make, count in [("tags", lambda: cls([width, None]), 1),
                                      ("create_with_tags", lambda: cls.create_with_tags([width]), 1),
                                      ("create_with_options", lambda: cls.create_with_options(cls([width])), 1),
                                      ("create_with_format",
                                       lambda: cls.create_with_format(tiff.enums.TiffExpectedFormat.DEFAULT), 0)]:
                with self.subTest(cls.__name__, form=name):
                    made = make()
                    self.assertEqual((type(made), made.tag_count), (cls, count))
                    self.assertIs(made.is_tag_present(tiff.enums.TiffTags.IMAGE_WIDTH), count == 1)
                    made.add_tag(tiff.tifftagtypes.TiffShortType(tiff.enums.TiffTags.IMAGE_LENGTH))
                    self.assertEqual([tag.tag_id for tag in made.tags], [256] * count + [257])


class FormatFactoriesTest(unittest.TestCase):
    """The format classes' factories make what their constructors make: an
    image of the class from a stream, a file or an image."""

    def test_every_factory_makes_an_image_of_its_class(self):
        ff = imaging.fileformats
        pixels = [0xFF000000 + i for i in range(6)]  # 3 x 2
        data = format_types.raster_file(3, 2, pixels)
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        path = os.path.join(folder.name, "in.zsri")
        with open(path, "wb") as out:
            out.write(data)
        source = imaging.RasterImage.create(3, 2)
        source.set_argb_32_pixel(2, 1, 0x7F010203)
        rgb = ff.bmp.BitmapCompression.RGB
        bmp, webp, frame = ff.bmp.BmpImage, ff.webp.WebPImage, ff.gif.blocks.GifFrameBlock
        loaded = pixels[5] - (1 << 32)
        formats = {bmp: imaging.FileFormat.BMP, webp: imaging.FileFormat.WEBP, frame: imaging.FileFormat.GIF}
        for cls, name, arguments, pixel in [
                (bmp, "create_from_stream", lambda: [io.BytesIO(data)], loaded),
                (bmp, "create_from_stream_with_params", lambda: [io.BytesIO(data), 8, rgb, 72.0, 96.0], loaded),
                (bmp, "create_from_file_with_params", lambda: [path, 8, rgb, 72.0, 96.0], loaded),
                (bmp, "create_from_image", lambda: [source], 0x7F010203),
                (bmp, "create_from_image_with_params", lambda: [source, 8, rgb, 72.0, 96.0], 0x7F010203),
                (webp, "create_from_stream", lambda: [io.BytesIO(data)], loaded),
                (webp, "create_from_stream_with_options", lambda: [io.BytesIO(data), None], loaded),
                (webp, "create_from_file_with_options", lambda: [path, None], loaded),
                (webp, "create_from_image", lambda: [source], 0x7F010203),
                (webp, "create_from_image_with_options", lambda: [source, None], 0x7F010203),
                (frame, "create_from_image", lambda: [source], 0x7F010203),
                (frame, "create_from_image_left_top", lambda: [source, 1, 2], 0x7F010203),
                (frame, "create_from_image_left_top_pal_sorted_interlaced_code_size",
                 lambda: [source, 1, 2, True, False, 8], 0x7F010203),
                (frame, "create_from_stream", lambda: [io.BytesIO(data)], loaded),
                (frame, "create_from_stream_left_top", lambda: [io.BytesIO(data), 1, 2], loaded),
                (frame, "create_from_stream_left_top_pal_sorted_interlaced_code_size",
                 lambda: [io.BytesIO(data), 1, 2, True, False, 8], loaded),
                (frame, "create_from_file_left_top", lambda: [path, 1, 2], loaded),
                (frame, "create_from_file_left_top_pal_sorted_interlaced_code_size",
                 lambda: [path, 1, 2, True, False, 8], loaded)]:
            with self.subTest(cls.__name__, factory=name):
                image = getattr(cls, name)(*arguments())
                self.assertIs(type(image), cls)
                self.assertEqual((image.width, image.height), (3, 2))
                self.assertEqual(imaging.RasterImage._cast_to(image).value.get_argb_32_pixel(2, 1), pixel)
                self.assertIs(image.file_format, formats[cls])
                if "left_top" in name:
                    self.assertEqual((image.left, image.top), (1, 2))
                if "with_params" in name:
                    self.assertEqual((image.horizontal_resolution, image.vertical_resolution), (72.0, 96.0))
