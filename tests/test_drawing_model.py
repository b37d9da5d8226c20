"""The drawing model's types through the module: their host tables bound in
binding order, the validity states the shape types share with their base,
and the overload choices the call log shows."""
import ctypes
import io
import os
import re
import struct
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools"))

import catalogue  # noqa: E402  (tools/ is not a package)

import _core_objects as native  # noqa: E402
import zorvik.imaging as imaging  # noqa: E402
from support import procs, standin  # noqa: E402
from support.leaks import setUpModule, tearDownModule  # noqa: E402,F401
from zorvik import lumiret  # noqa: E402

ROOT_NAMESPACE = ".".join(catalogue.ROOT_NAMESPACE)
DRAWING_TYPES = ["Graphics", "Region", "ObjectWithBounds", "GraphicsPath", "Figure", "Shape", "ShapeSegment",
                 "TransparencySupporter", "Brush", "Pen", "CustomLineCap", "Font", "StringFormat", "Blend",
                 "ColorBlend", "Matrix", "FontSettings", "OpenTypeFontsCache", "IObjectWithBounds", "IOrderedShape"]
BOUNDS = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_ObjectWi_239D4F89"
# A raster image of one pixel in the stand-in's format.
ONE_PIXEL = b"ZSRI" + struct.pack("<iiB3x", 1, 1, 32) + bytes(4)


def root_types():
    root = next(data for data in catalogue.load() if data["namespace"] == ROOT_NAMESPACE)
    return {entry["name"]: entry for entry in root["types"]}


def class_name(entry):
    return catalogue.wrapper_class_name(ROOT_NAMESPACE, entry["name"], entry["code"])


def model_instance(python_type, entry):
    """An instance over a new object of the stand-in's model, for a type the
    module gives no way to make here."""
    made = native.wrap("sealed", standin.new_model_object(class_name(entry)), lumiret.Object)
    return python_type._reinterpret_obj(made)


class BindingTest(unittest.TestCase):
    def test_each_table_binds_on_first_use_in_binding_order(self):
        types = root_types()
        at_import, records = procs.first_use_bindings("zorvik.imaging", DRAWING_TYPES)
        classes = {class_name(types[name]): name for name in DRAWING_TYPES}
        self.assertFalse([r for r in at_import if r.class_name in classes])
        for name in DRAWING_TYPES:
            entry = types[name]
            with self.subTest(name):
                bound = [r for r in records if r.class_name == class_name(entry)]
                self.assertEqual(len(bound), entry["entry_count"])
                self.assertEqual([r.method for r in bound][:len(entry["entries"])], [e[0] for e in entry["entries"]])
                self.assertEqual({r.status for r in bound}, {0})

    def test_a_failing_bounds_table_makes_the_shape_types_refuse(self):
        lines = procs.validity_errors(["imaging.GraphicsPath", "imaging.Figure", "imaging.Shape._type_of",
                                       "imaging.ObjectWithBounds._type_of", "imaging.ShapeSegment._type_of"],
                                      BOUNDS + ":get_Bounds")
        message = procs.binding_failure(BOUNDS, "get_Bounds")
        chained = "one or more refereced type is not initialized | " + message
        self.assertEqual(lines, [chained, chained, chained, message + " | -", "made"])

class OverloadRoutingTest(unittest.TestCase):
    def test_calls_reach_the_entries_of_their_try_order(self):
        types = root_types()
        # The stand-in draws on a real image with a solid brush, and
        # keeps a matrix's elements in a matrix its constructor made.
        image = imaging.Image.load_stream(io.BytesIO(ONE_PIXEL))
        self.addCleanup(image.__exit__, None, None, None)
        graphics, region, other_region = imaging.Graphics(image), imaging.Region(), imaging.Region()
        path = model_instance(imaging.GraphicsPath, types["GraphicsPath"])
        pen = model_instance(imaging.Pen, types["Pen"])
        brush = imaging.brushes.SolidBrush(imaging.Color.black)
        made = standin.managed_function(class_name(types["Matrix"]), "ctor_000_Matrix", ctypes.c_void_p)()
        matrix = imaging.Matrix._reinterpret_obj(native.wrap("sealed", made, lumiret.Object))
        point, point_f = imaging.Point(1, 2), imaging.PointF(1.5, 2.5)
        cases = [
            # (call, type called, entries called)
            (lambda: graphics.draw_line(pen, 0, 0, 10, 10), "Graphics", ["call_002_DrawLine"]),
            (lambda: graphics.draw_line(pen, 0.5, 0, 10, 10), "Graphics", ["call_003_DrawLine"]),
            (lambda: graphics.draw_line(pen, point, point), "Graphics", ["call_000_DrawLine"]),
            # The float form comes first: ints never reach the int form but through its named twin.
            (lambda: graphics.fill_rectangle(brush, 0, 0, 1, 1), "Graphics", ["call_002_FillRectangle"]),
            (lambda: graphics.fill_rectangle_with_brush(brush, 0, 0, 1, 1), "Graphics",
             ["call_000_FillRectangleWithBrush"]),
            (lambda: graphics.draw_arc(None, 0, 0, 1, 1, 0, 90), "Graphics", ["call_000_DrawArc"]),
            (lambda: graphics.draw_arc_xy(None, 0, 0, 1, 1, 0, 90), "Graphics", ["call_000_DrawArcXY"]),
            # A Point is refused by the PointF and RectangleF converters first.
            (lambda: region.is_visible(point), "Region", ["call_009_IsVisible"]),
            (lambda: region.is_visible(1, 2), "Region", ["call_000_IsVisible"]),
            (lambda: region.is_visible(1, 2, None), "Region", ["call_002_IsVisible"]),
            (lambda: region.is_visible_with_graphics(1, 2, None), "Region", ["call_000_IsVisibleWithGraphics"]),
            (lambda: region.is_visible(rect=imaging.Rectangle(0, 0, 1, 1)), "Region", ["call_012_IsVisible"]),
            (lambda: region.equals(other_region, None), "Region", ["call_000_Equals"]),
            # The path's own overloads name the point "point" alone and "pt" beside a Graphics.
            (lambda: path.is_visible(pt=point_f, graphics=None), "GraphicsPath", ["call_005_IsVisible"]),
            (lambda: path.is_visible(point=point), "GraphicsPath", ["call_003_IsVisible"]),
            (lambda: path.get_bounds(None, None), "GraphicsPath", ["call_001_GetBounds"]),
            (lambda: matrix.scale(sx=2, sy=3), "Matrix", ["call_001_Scale"]),
            (lambda: matrix.scale(scale_x=2, scale_y=3, order=imaging.MatrixOrder.APPEND), "Matrix",
             ["call_000_Scale"]),
            (lambda: imaging.Matrix.equals(matrix, None), "Matrix", ["call_000_Equals"]),
            # Static members are read from the managed side at every access.
            (lambda: (imaging.Matrix.TYPE_FLIP, imaging.Matrix.TYPE_FLIP), "Matrix",
             ["getsa_TypeFlip", "getsa_TypeFlip"]),
            (lambda: imaging.FontSettings.set_get_system_alternative_font(True), "FontSettings",
             ["setsa_GetSystemAlternativeFont"]),
        ]
        for call, owner, expected in cases:
            with self.subTest(owner=owner, expected=expected):
                self.assertEqual(standin.entries_called(call, class_name(types[owner])), expected)

    def test_a_call_no_overload_takes_lists_every_refusal_in_try_order(self):
        region = imaging.Region()
        with self.assertRaises(TypeError) as caught:
            standin.entries_called(region.is_visible, class_name(root_types()["Region"]))
        texts, = caught.exception.args
        self.assertEqual([re.search(r"'(\w+)' \(pos 1\)", text).group(1) for text in texts],
                         ["x", "point", "x", "point", "x", "rect", "x", "rect", "x", "point", "point", "x", "rect",
                          "x", "rect"])
        with self.assertRaises(TypeError) as caught:
            region.is_visible_with_graphics(1.5, 2, None)
        self.assertEqual(str(caught.exception), "integer argument expected, got 'float'")


if __name__ == "__main__":
    unittest.main()
