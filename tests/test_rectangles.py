"""Sizes and rectangles: conversions between the value types, structure-valued
properties, and the mixed methods, static on the class and in-place on an
instance."""
import unittest

from support import standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401

from zorvik.imaging import Point, PointF, Rectangle, RectangleF, Size, SizeF

RECTANGLE = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Rectangl_2C7C4A35"


def box(rectangle):
    return rectangle.x, rectangle.y, rectangle.width, rectangle.height


class SizeTest(unittest.TestCase):
    def test_constructors_and_conversions(self):
        self.assertEqual((Size(Point(3, 4)).width, Size(Point(3, 4)).height), (3, 4))
        self.assertEqual((Size(width=3, height=4).width, Size().height), (3, 0))
        sized = SizeF(PointF(1.5, 2))
        self.assertEqual((sized.width, sized.height), (1.5, 2.0))
        self.assertEqual(SizeF(SizeF(1, 2)).height, 2.0)
        with self.assertRaises(TypeError) as caught:
            SizeF(Size(1, 2))
        self.assertEqual(len(caught.exception.args[0]), 4)
        point = SizeF(2.5, 3.5).to_point_f()
        self.assertIsInstance(point, PointF)
        self.assertEqual((point.x, point.y), (2.5, 3.5))
        truncated = SizeF(2.7, 3.2).to_size()
        self.assertEqual((truncated.width, truncated.height), (2, 3))

    def test_arithmetic(self):
        total = Size.add(Size(1, 2), Size(10, 20))
        self.assertEqual((total.width, total.height), (11, 22))
        rounded = Size.round(SizeF(1.5, 2.5))
        self.assertEqual((rounded.width, rounded.height), (2, 2))


class RectangleTest(unittest.TestCase):
    def test_constructors_and_edges(self):
        rectangle = Rectangle(1, 2, 10, 20)
        self.assertEqual((rectangle.left, rectangle.top, rectangle.right, rectangle.bottom), (1, 2, 11, 22))
        made = Rectangle(Point(1, 2), Size(10, 20))
        self.assertEqual(made, rectangle)
        self.assertEqual(box(Rectangle.from_left_top_right_bottom(1, 2, 11, 22)), (1, 2, 10, 20))
        self.assertEqual(repr(rectangle), "{X=1,Y=2,Width=10,Height=20}")

    def test_structure_properties_copy_values(self):
        rectangle = Rectangle(1, 2, 10, 20)
        location = rectangle.location
        self.assertIsInstance(location, Point)
        location.x = 100  # a copy: the rectangle keeps its own value
        self.assertEqual(rectangle.x, 1)
        rectangle.size = Size(5, 6)
        self.assertEqual(box(rectangle), (1, 2, 5, 6))
        with self.assertRaises(TypeError) as caught:
            rectangle.size = Point(1, 1)
        self.assertEqual(str(caught.exception), "can't build Size value from 'zorvik.imaging.Point'")

    def test_mixed_methods(self):
        rectangle = Rectangle(10, 10, 10, 10)
        grown = Rectangle.inflate(rectangle, 1, 2)
        self.assertEqual(box(grown), (9, 8, 12, 14))
        self.assertEqual(box(rectangle), (10, 10, 10, 10))
        self.assertIsNone(rectangle.inflate(1, 2))
        self.assertEqual(box(rectangle), (9, 8, 12, 14))
        rectangle.inflate(Size(1, 1))
        self.assertEqual(box(rectangle), (8, 7, 14, 16))
        overlap = Rectangle.intersect(Rectangle(0, 0, 10, 10), Rectangle(5, 5, 10, 10))
        self.assertEqual(box(overlap), (5, 5, 5, 5))
        target = Rectangle(0, 0, 10, 10)
        self.assertIsNone(target.intersect(Rectangle(5, 5, 10, 10)))
        self.assertEqual(box(target), (5, 5, 5, 5))
        with self.assertRaises(TypeError) as caught:
            Rectangle(0, 0, 1, 1).inflate("a")
        self.assertEqual(len(caught.exception.args[0]), 2)

    def test_mixed_methods_on_floats(self):
        rectangle = RectangleF(0, 0, 2, 2)
        self.assertEqual(box(RectangleF.inflate(rectangle, 0.5, 0.5)), (-0.5, -0.5, 3.0, 3.0))
        rectangle.inflate(0.5, 0.5)
        self.assertEqual(box(rectangle), (-0.5, -0.5, 3.0, 3.0))

    def test_tests_and_combinations(self):
        rectangle = Rectangle(0, 0, 10, 10)
        self.assertIs(rectangle.contains(5, 5), True)
        self.assertIs(rectangle.contains(Point(20, 5)), False)
        self.assertIs(rectangle.contains_rect(Rectangle(1, 1, 2, 2)), True)
        self.assertIs(rectangle.intersects_with(Rectangle(9, 9, 5, 5)), True)
        self.assertEqual(box(Rectangle.union(rectangle, Rectangle(20, 20, 1, 1))), (0, 0, 21, 21))
        self.assertEqual(box(Rectangle.round(RectangleF(0.4, 0.6, 1.5, 2.5))), (0, 1, 2, 2))
        self.assertIs(Rectangle().is_empty, True)

    def test_mixed_descriptors_installed_after_the_static_field(self):
        names = [name for name in vars(Rectangle) if name in ("empty", "inflate", "intersect")]
        self.assertEqual(names, ["empty", "inflate", "intersect"])
        standin.clear_call_log()
        standin.enable_call_log()
        try:
            Rectangle(0, 0, 1, 1).inflate(1, 1)
            Rectangle.inflate(Rectangle(0, 0, 1, 1), 1, 1)
        finally:
            standin.enable_call_log(False)
        calls = [line.split(".")[-1] for line in standin.call_log() if line.startswith(RECTANGLE)]
        self.assertEqual(calls, ["ctor_000_Rectangle", "call_001_Inflate", "ctor_000_Rectangle", "call_000_Inflate"])


if __name__ == "__main__":
    unittest.main()
