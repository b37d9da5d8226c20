"""Drawing through the module on the stand-in: pixels painted by a Graphics
under its transform, page scale and clip and read back from the saved image;
matrix maths in both orders against values computed here; regions as areas;
pens keeping their settings."""
import ctypes
import io
import math
import struct
import unittest

import _core_objects as native
import zorvik.imaging as imaging
from support import standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401
from support.objects import inline_handle
from zorvik import lumiret
from zorvik.imaging import Graphics, Image, MatrixOrder, Pen, PointF, Rectangle, Region

# Namespaces below the root are attributes, not modules of their own.
SolidBrush, HatchBrush = imaging.brushes.SolidBrush, imaging.brushes.HatchBrush

GRAPHICS = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Graphics_20782F27"
MATRIX = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Matrix_A642C68D"
PATH = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Graphics_05FC72F6"
WHITE, RED, BLUE, GREEN = 0xFFFFFFFF, 0xFFFF0000, 0xFF0000FF, 0xFF00FF00

# Matrix's six-element constructor entry, which the tests call directly.
new_matrix_entry = standin.managed_function(MATRIX, "ctor_001_Matrix", ctypes.c_void_p, *[ctypes.c_float] * 6)


def raster_image(width, height, pixels=None):
    pixels = pixels or [0] * (width * height)
    data = b"ZSRI" + struct.pack("<iiB3x", width, height, 32) + struct.pack("<%dI" % len(pixels), *pixels)
    return Image.load_stream(io.BytesIO(data))


def saved_pixels(image):
    out = io.BytesIO()
    image.save(out)
    data = out.getvalue()
    width, height = struct.unpack_from("<ii", data, 4)
    return list(struct.unpack_from("<%dI" % (width * height), data, 16))


def colour(argb):
    return imaging.Color.from_argb(argb - (1 << 32) if argb >= 1 << 31 else argb)


def solid_brush(argb):
    return SolidBrush(colour(argb))


def clear(graphics, argb):
    graphics.clear(colour(argb))


def new_matrix(*elements):
    return imaging.Matrix._reinterpret_obj(native.wrap("sealed", new_matrix_entry(*elements), lumiret.Object))


def elements(matrix):
    return [matrix.m11, matrix.m12, matrix.m21, matrix.m22, matrix.m31, matrix.m32]


def product(a, b):
    """a then b, for row vectors (x, y, 1) times [[m11, m12], [m21, m22], [m31, m32]]."""
    return [a[0] * b[0] + a[1] * b[2], a[0] * b[1] + a[1] * b[3], a[2] * b[0] + a[3] * b[2],
            a[2] * b[1] + a[3] * b[3], a[4] * b[0] + a[5] * b[2] + b[4], a[4] * b[1] + a[5] * b[3] + b[5]]


def rotation(degrees):
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return [c, s, -s, c, 0, 0]


def null_error(parameter):
    return "Proxy error(System.ArgumentNullException): Value cannot be null. (Parameter '%s')" % parameter


class PixelTest(unittest.TestCase):
    def grid(self, background, *areas):
        """10 x 10 pixels of the background with (colour, xs, ys) painted over."""
        pixels = [background] * 100
        for colour, xs, ys in areas:
            for y in ys:
                for x in xs:
                    pixels[y * 10 + x] = colour
        return pixels

    def test_a_cleared_and_translated_surface_saved_and_read_back(self):
        with raster_image(10, 10) as image:
            graphics = Graphics(image)
            clear(graphics, WHITE)
            graphics.translate_transform(2, 1)
            graphics.fill_rectangle(solid_brush(RED), 0, 0, 3, 2)
            graphics.draw_line(Pen.create_with_brush(solid_brush(BLUE)), 0, 5, 4, 5)
            # Prepended: the scale comes first, then the translation.
            graphics.scale_transform(2, 2)
            graphics.fill_rectangle(solid_brush(GREEN), 3, 3, 1, 1)
            self.assertEqual(saved_pixels(image), self.grid(WHITE, (RED, range(2, 5), range(1, 3)),
                                                            (BLUE, range(2, 7), [6]),
                                                            (GREEN, range(8, 10), range(7, 9))))

    def test_a_line_paints_from_the_pixel_holding_one_end_to_the_one_holding_the_other(self):
        # An end far outside moves to the image's edge along the line; an end
        # inside stays where it is.
        far = 1e30
        diagonal = [(i, i) for i in range(6)]
        cases = [((0, 0), (7, 5), [(0, 0), (1, 1), (2, 1), (3, 2), (4, 3), (5, 4), (6, 4), (7, 5)]),
                 ((-3, -3), (3, 3), diagonal[:4]),
                 ((-far, 2), (3, 2), [(x, 2) for x in range(4)]),
                 ((3, 2), (-far, 2), [(x, 2) for x in range(4)]),
                 ((-far, 2), (far, 2), [(x, 2) for x in range(8)]),
                 ((2, far), (2, -far), [(2, y) for y in range(6)]),
                 ((-far, -far), (far, far), diagonal),
                 ((far, far), (-far, -far), diagonal),
                 ((-far, -far), (3, 3), diagonal[:4]),
                 ((-far, 7), (far, 7), [])]
        for start, end, painted in cases:
            with self.subTest(start=start, end=end), raster_image(8, 6) as image:
                Graphics(image).draw_line(Pen(colour(RED)), PointF(*start), PointF(*end))
                pixels = saved_pixels(image)
                self.assertEqual([(i % 8, i // 8) for i, argb in enumerate(pixels) if argb == RED], sorted(
                    painted, key=lambda xy: (xy[1], xy[0])))

    def test_page_scale_clip_outline_and_images(self):
        with raster_image(10, 10) as image, raster_image(2, 1, [RED, BLUE]) as source:
            graphics = Graphics(image)
            graphics.clip = Region(Rectangle(0, 0, 10, 8))
            clear(graphics, WHITE)
            graphics.draw_rectangle(Pen.create_with_brush(solid_brush(GREEN)), 6, 0, 3, 2)
            graphics.draw_image_at_xy(source, 1, 1)
            graphics.draw_image_in_rect(source, 0, 4, 4, 2)
            graphics.page_unit = imaging.GraphicsUnit.PIXEL
            graphics.page_scale = 2
            graphics.fill_rectangle(solid_brush(BLUE), 3, 3, 2, 2)  # rows 8 and 9 are clipped
            pixels = self.grid(WHITE, (GREEN, range(6, 10), [0, 2]), (GREEN, [6, 9], [1]),
                               (RED, [1], [1]), (BLUE, [2], [1]), (RED, [0, 1], [4, 5]), (BLUE, [2, 3], [4, 5]),
                               (BLUE, range(6, 10), range(6, 8)))
            for i in range(80, 100):
                pixels[i] = 0
            self.assertEqual(saved_pixels(image), pixels)

    def test_a_solid_brush_paints_its_colour_at_its_opacity(self):
        # The colour replaces the pixel, its alpha scaled by the opacity
        # (clamped to 0-1, NaN as 0); a pen paints with its brush's.
        cases = [(None, RED, RED), (0.5, RED, 0x80FF0000), (0.25, 0x80FF0000, 0x20FF0000), (0, BLUE, 0x000000FF),
                 (2, GREEN, GREEN), (-1, GREEN, 0x0000FF00), (float("nan"), GREEN, 0x0000FF00)]
        for opacity, argb, painted in cases:
            with self.subTest(opacity=opacity, argb=hex(argb)), raster_image(2, 1) as image:
                brush = SolidBrush(color=colour(argb))
                if opacity is not None:
                    brush.opacity = opacity
                graphics = Graphics(image)
                clear(graphics, WHITE)
                graphics.fill_rectangle(brush, 0, 0, 1, 1)
                graphics.draw_line(Pen(brush), 1, 0, 1, 0)
                self.assertEqual(saved_pixels(image), [painted, painted])

    def test_a_brush_set_up_after_it_is_made(self):
        with raster_image(2, 1) as image:
            brush = SolidBrush()
            self.assertEqual((brush.color, brush.opacity), (imaging.Color.empty, 1))
            graphics = Graphics(image)
            clear(graphics, WHITE)
            graphics.fill_rectangle(brush, 0, 0, 1, 1)
            brush.color = imaging.Color.blue
            graphics.fill_rectangle(brush, 1, 0, 1, 1)
            self.assertEqual(saved_pixels(image), [0, BLUE])

    def test_only_a_live_solid_brush_paints(self):
        with raster_image(1, 1) as image:
            graphics = Graphics(image)
            with SolidBrush(imaging.Color.red) as disposed:
                pass
            cases = [(HatchBrush(), "System.NotSupportedException): The stand-in paints with solid brushes only, "
                                    "not 'Zorvik.Imaging.Brushes.HatchBrush'."),
                     (disposed, "System.ObjectDisposedException): Cannot access a disposed object.")]
            for brush, text in cases:
                with self.subTest(type(brush).__name__):
                    with self.assertRaises(RuntimeError) as raised:
                        graphics.fill_rectangle(brush, 0, 0, 1, 1)
                    self.assertIn(text, str(raised.exception))

    def test_a_missing_pen_brush_or_image_is_refused(self):
        with raster_image(10, 10) as image:
            graphics = Graphics(image)
            for call, parameter in [(lambda: graphics.draw_line(None, 0, 0, 1, 1), "pen"),
                                    (lambda: graphics.draw_rectangle(None, 0, 0, 1, 1), "pen"),
                                    (lambda: graphics.fill_rectangle(None, 0, 0, 1, 1), "brush"),
                                    (lambda: graphics.draw_image_at_xy(None, 0, 0), "image"),
                                    (lambda: Graphics(None), "image"),
                                    (lambda: Pen.create_with_brush(None), "brush")]:
                with self.subTest(parameter=parameter):
                    with self.assertRaises(RuntimeError) as raised:
                        call()
                    self.assertEqual(str(raised.exception), null_error(parameter))
            self.assertEqual(saved_pixels(image), [0] * 100)


class MatrixTest(unittest.TestCase):
    def assert_elements(self, matrix, expected):
        for got, want in zip(elements(matrix), expected):
            self.assertAlmostEqual(got, want, places=4)

    def test_operations_in_both_orders(self):
        start = [1, 2, 3, 4, 5, 6]
        operations = [("translate", (10, 20), [1, 0, 0, 1, 10, 20]), ("scale", (2, 3), [2, 0, 0, 3, 0, 0]),
                      ("rotate", (30,), rotation(30)),
                      ("multiply", (new_matrix(0, 1, 1, 0, 7, 8),), [0, 1, 1, 0, 7, 8])]
        for name, arguments, operation in operations:
            for order, expected in [(MatrixOrder.PREPEND, product(operation, start)),
                                    (MatrixOrder.APPEND, product(start, operation))]:
                with self.subTest(operation=name, order=order):
                    matrix = new_matrix(*start)
                    getattr(matrix, name)(*arguments, order)
                    self.assert_elements(matrix, expected)
            with self.subTest(operation=name, order=None):
                matrix = new_matrix(*start)
                getattr(matrix, name)(*arguments)
                self.assert_elements(matrix, product(operation, start))
        self.assertNotEqual(product([1, 0, 0, 1, 10, 20], start), product(start, [1, 0, 0, 1, 10, 20]))

    def test_rotation_about_a_point_reset_and_equality(self):
        matrix = new_matrix(1, 0, 0, 1, 0, 0)
        matrix.rotate_at(90, PointF(5, 5))
        m11, m12, m21, m22, m31, m32 = elements(matrix)
        # The point (10, 5) turns a quarter about (5, 5) to (5, 10).
        self.assertAlmostEqual(10 * m11 + 5 * m21 + m31, 5, places=4)
        self.assertAlmostEqual(10 * m12 + 5 * m22 + m32, 10, places=4)
        self.assertIs(imaging.Matrix.equals(matrix, new_matrix(1, 0, 0, 1, 0, 0)), False)
        matrix.reset()
        self.assertIs(imaging.Matrix.equals(matrix, new_matrix(1, 0, 0, 1, 0, 0)), True)
        self.assertIs(imaging.Matrix.equals(None, None), True)
        self.assertIs(imaging.Matrix.equals(matrix, None), False)
        with self.assertRaises(RuntimeError) as raised:
            matrix.multiply(None)
        self.assertEqual(str(raised.exception), null_error("matrix"))

    def test_transforms_of_graphics_and_pens_are_copies(self):
        with raster_image(1, 1) as image:
            for owner in [Graphics(image), Pen.create_with_brush(solid_brush(RED))]:
                with self.subTest(owner=type(owner).__name__):
                    owner.translate_transform(1, 2)
                    owner.rotate_transform(90, MatrixOrder.APPEND)
                    transform = owner.transform
                    self.assert_elements(transform, product([1, 0, 0, 1, 1, 2], rotation(90)))
                    transform.reset()
                    self.assertAlmostEqual(owner.transform.m31, -2, places=4)
                    owner.transform = transform
                    owner.reset_transform()
                    self.assert_elements(owner.transform, [1, 0, 0, 1, 0, 0])


class RegionTest(unittest.TestCase):
    def test_combinations_as_areas(self):
        def inside(x, y, left, top):
            return left <= x < left + 4 and top <= y < top + 4
        probes = [(x + 0.5, y + 0.5) for x in range(-1, 8) for y in range(-1, 8)]
        for name, keeps in [("union", lambda a, b: a or b), ("intersect", lambda a, b: a and b),
                            ("exclude", lambda a, b: a and not b), ("xor", lambda a, b: a != b),
                            ("complement", lambda a, b: b and not a)]:
            for other in [Rectangle(2, 2, 4, 4), Region(Rectangle(2, 2, 4, 4))]:
                with self.subTest(operation=name, other=type(other).__name__):
                    region = Region(Rectangle(0, 0, 4, 4))
                    getattr(region, name)(other)
                    self.assertEqual([region.is_visible(x, y) for x, y in probes],
                                     [keeps(inside(x, y, 0, 0), inside(x, y, 2, 2)) for x, y in probes])

    def test_empty_infinite_translate_and_clone(self):
        region = Region()
        self.assertIs(region.is_infinite(None), True)
        region.intersect(Rectangle(0, 0, 2, 2))
        self.assertEqual((region.is_infinite(None), region.is_empty(None)), (False, False))
        clone = region.deep_clone()
        region.translate(10, 0)
        self.assertEqual((region.is_visible(PointF(11, 1)), clone.is_visible(PointF(11, 1))), (True, False))
        self.assertIs(clone.equals(Region(Rectangle(0, 0, 2, 2)), None), True)
        self.assertIs(region.is_visible(Rectangle(11, 1, 5, 5)), True)
        region.make_empty()
        self.assertIs(region.is_empty(None), True)

    def test_nan_holds_nothing(self):
        nan = float("nan")
        region = Region(imaging.RectangleF(nan, 0, 1, 1))
        self.assertIs(region.is_empty(None), True)
        region.union(imaging.RectangleF(0, 0, 2, 2))
        region.union(imaging.RectangleF(0, 0, nan, 2))
        self.assertEqual((region.is_visible(1, 1), region.is_visible(3, 1)), (True, False))
        region.translate(nan, 0)
        self.assertIs(region.is_empty(None), True)


class PenTest(unittest.TestCase):
    def test_a_pen_of_a_colour_gives_it_back_and_paints_with_it(self):
        pen = Pen(imaging.Color.blue, 2)
        self.assertEqual((pen.color, pen.width), (imaging.Color.blue, 2))
        with raster_image(10, 10) as image:
            graphics = Graphics(image)
            clear(graphics, WHITE)
            graphics.draw_line(pen, 0, 0, 3, 0)
            self.assertEqual(saved_pixels(image)[:5], [BLUE] * 4 + [WHITE])

    def test_settings_are_kept(self):
        brush = solid_brush(RED)
        pen = Pen.create_with_brush_width(brush, 3)
        self.assertEqual(pen.width, 3)
        kept = pen.brush
        self.assertEqual(standin.object_type_name(inline_handle(kept)), "Zorvik.Imaging.Brushes.SolidBrush")
        pen.set_line_cap(imaging.LineCap.ROUND, imaging.LineCap.SQUARE, imaging.DashCap.TRIANGLE)
        pen.dash_style = imaging.DashStyle.DOT
        self.assertEqual((pen.start_cap, pen.end_cap, pen.dash_cap, pen.dash_style),
                         (imaging.LineCap.ROUND, imaging.LineCap.SQUARE, imaging.DashCap.TRIANGLE,
                          imaging.DashStyle.DOT))


class BoundsTest(unittest.TestCase):
    def box(self, x, y, width, height):
        return imaging.Shape._reinterpret_obj(
            native.wrap("sealed", standin.new_box_shape(x, y, width, height), lumiret.Object))

    def path(self):
        # Made by the managed side's entry and wrapped as it hands one over.
        made = standin.managed_function(PATH, "ctor_000_GraphicsPath", ctypes.c_void_p)()
        return imaging.GraphicsPath._reinterpret_obj(native.wrap("sealed", made, lumiret.Object))

    def assert_bounds(self, rectangle, expected):
        self.assertEqual([rectangle.x, rectangle.y, rectangle.width, rectangle.height], expected)

    def test_figures_and_paths_bound_their_parts_and_transform_them(self):
        figure, other = imaging.Figure(), imaging.Figure()
        self.assert_bounds(figure.bounds, [0, 0, 0, 0])
        self.assert_bounds(self.box(1, 2, 3, 4).bounds, [1, 2, 3, 4])
        figure.add_shape(self.box(1, 2, 3, 4))
        figure.add_shape(self.box(10, 0, 1, 1))
        self.assert_bounds(figure.bounds, [1, 0, 10, 6])
        other.add_shape(self.box(-5, -5, 1, 1))
        path = self.path()
        path.add_figure(figure)
        path.add_figure(other)
        self.assert_bounds(path.bounds, [-5, -5, 16, 11])
        self.assert_bounds(path.get_bounds(new_matrix(2, 0, 0, 1, 0, 0)), [-10, -5, 32, 11])
        clone = path.deep_clone()
        path.transform(new_matrix(1, 0, 0, 1, 5, 5))
        self.assert_bounds(figure.bounds, [6, 5, 10, 6])  # the path's figure itself moved
        self.assert_bounds(path.bounds, [0, 0, 16, 11])
        path.remove_figure(other)
        self.assert_bounds(path.bounds, [6, 5, 10, 6])
        self.assert_bounds(clone.bounds, [0, 0, 16, 11])  # its figures are copies, its shapes shared
        path.reset()
        self.assert_bounds(path.bounds, [0, 0, 0, 0])
        for call, parameter in [(lambda: figure.add_shape(None), "shape"), (lambda: path.add_figure(None), "figure"),
                                (lambda: figure.transform(None), "matrix")]:
            with self.subTest(parameter=parameter):
                with self.assertRaises(RuntimeError) as raised:
                    call()
                self.assertEqual(str(raised.exception), null_error(parameter))


class FontTest(unittest.TestCase):
    def test_constructors_store_what_the_read_only_properties_answer(self):
        style = imaging.FontStyle.BOLD | imaging.FontStyle.STRIKEOUT
        font = imaging.Font("Serif", 12.5, style, imaging.GraphicsUnit.PIXEL)
        self.assertEqual((font.name, font.size, font.style, font.unit, font.character_set),
                         ("Serif", 12.5, style, imaging.GraphicsUnit.PIXEL, imaging.CharacterSet.DEFAULT))
        self.assertEqual((font.bold, font.italic, font.underline, font.strikeout), (True, False, False, True))
        restyled = imaging.Font(font, imaging.FontStyle.ITALIC)
        self.assertEqual((restyled.name, restyled.size, restyled.italic, restyled.bold), ("Serif", 12.5, True, False))
        self.assertEqual(imaging.Font.create_with_size("Mono", 3).unit, imaging.GraphicsUnit.POINT)
        with self.assertRaises(RuntimeError) as raised:
            imaging.Font.create_from_prototype(None, imaging.FontStyle.BOLD)
        self.assertEqual(str(raised.exception), null_error("prototype"))

    def test_font_settings_keep_their_statics_until_reset(self):
        settings = imaging.FontSettings
        settings.set_default_font_name("Serif")
        settings.set_get_system_alternative_font(True)
        self.assertEqual((settings.default_font_name, settings.get_system_alternative_font), ("Serif", True))
        settings.reset()
        self.assertEqual((settings.default_font_name, settings.get_system_alternative_font), (None, False))


if __name__ == "__main__":
    unittest.main()
