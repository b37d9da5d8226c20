"""Value types: instances own a handle to a boxed managed value; constructors
and methods try their overloads in order; properties and instance methods act
on the value behind the instance's handle."""
import os
import tempfile
import unittest

from support import procs, standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401

import zorvik.imaging as imaging
from zorvik.imaging import Point, PointF, Rectangle, RectangleF, Size, SizeF

POINT = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Point_49E9716C"
POINT_F = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_PointF_27BDE7CF"


def coordinates(value):
    return value.x, value.y


class CallLog:
    """The managed entries called inside the block, by class."""

    def __enter__(self):
        standin.clear_call_log()
        standin.enable_call_log()
        return self

    def __exit__(self, *exc):
        standin.enable_call_log(False)
        self.lines = standin.call_log()

    def entries(self, class_name):
        return [line[len(class_name) + 1:] for line in self.lines if line.startswith(class_name + ".")]


class ConstructionTest(unittest.TestCase):
    def test_overload_choice(self):
        size = Size(5, 6)
        cases = [((3, 4), {}, "ctor_000_Point", (3, 4)),
                 ((), {"x": 3, "y": 4}, "ctor_000_Point", (3, 4)),
                 ((), {"size": size}, "ctor_001_Point", (5, 6)),
                 ((size,), {}, "ctor_001_Point", (5, 6)),
                 ((0x00020001,), {}, "ctor_002_Point", (1, 2)),
                 ((), {}, "ctor_003_Point", (0, 0))]
        for args, kwargs, entry, expected in cases:
            with self.subTest(args=args, kwargs=kwargs):
                with CallLog() as log:
                    point = Point(*args, **kwargs)
                self.assertEqual(log.entries(POINT), [entry])
                self.assertEqual(coordinates(point), expected)

    def test_every_attempt_failing(self):
        int_expected = "integer argument expected, got '%s'"
        cases = [
            (Point, ("a",), [int_expected % "str", "can't build Size value from 'str'", int_expected % "str",
                             "function takes at most 0 arguments (1 given)"]),
            (Point, (1.5, 2), [int_expected % "float", "function takes at most 1 argument (2 given)",
                               "function takes at most 1 argument (2 given)",
                               "function takes at most 0 arguments (2 given)"]),
            (PointF, (True, 2), ["numeric argument expected, got 'bool'",
                                 "function takes at most 0 arguments (2 given)"]),
        ]
        for type_, args, texts in cases:
            with self.subTest(type_=type_.__name__, args=args):
                with self.assertRaises(TypeError) as caught:
                    type_(*args)
                self.assertEqual(caught.exception.args, (texts,))
        with self.assertRaises(TypeError) as caught:
            Size(3)
        self.assertEqual(len(caught.exception.args[0]), 3)

    def test_numbers_cross_at_their_width(self):
        self.assertEqual(coordinates(PointF(1, 2)), (1.0, 2.0))
        self.assertEqual(PointF(0.1, 0).x, 0.10000000149011612)  # single precision
        with self.assertRaises(TypeError) as caught:
            Point(2 ** 31, 0)
        self.assertEqual(caught.exception.args[0][0], "value '2147483648' is out of the INT32 range")

    def test_second_init_replaces_and_releases(self):
        point = Point(1, 2)
        live = standin.live_handles()
        Point.__init__(point, 7, 8)
        self.assertEqual(coordinates(point), (7, 8))
        self.assertEqual(standin.live_handles(), live)

    def test_unbound_instance_never_reaches_an_entry(self):
        point = Point.__new__(Point)
        with self.assertRaises(ValueError):
            Point.add(point, Size(1, 1))
        unbound = "the method cannot be invoked on an object that is not bound to the clr object"
        with CallLog() as log:
            for call in (lambda: point.x, lambda: setattr(point, "x", 1), point.to_long, lambda: point.offset(1, 1),
                         lambda: point._cast_from(None)):
                with self.assertRaises(NotImplementedError) as caught:
                    call()
                self.assertEqual(str(caught.exception), unbound)
        self.assertEqual(log.entries(POINT), [])


class MemberTest(unittest.TestCase):
    def test_properties(self):
        point = Point(1, 2)
        point.x = 10
        point.y = -5
        self.assertEqual(coordinates(point), (10, -5))
        self.assertIs(point.is_empty, False)
        self.assertIs(Point().is_empty, True)
        with self.assertRaises(AttributeError) as caught:
            del point.x
        self.assertEqual(str(caught.exception), "'zorvik.imaging.Point' object does not support deletion of 'x' property")
        with self.assertRaises(AttributeError):
            point.is_empty = True
        with self.assertRaises(TypeError):
            point.x = 1.5

    def test_instance_methods_act_in_place(self):
        point = Point(1, 2)
        self.assertIsNone(point.offset(10, 20))
        self.assertEqual(coordinates(point), (11, 22))
        with CallLog() as log:
            point.offset(Point(1, 1))
        self.assertEqual(log.entries(POINT)[-1], "call_000_Offset")
        self.assertEqual(coordinates(point), (12, 23))

    def test_static_methods(self):
        self.assertEqual(coordinates(Point.add(Point(1, 2), Size(3, 4))), (4, 6))
        self.assertEqual(coordinates(Point.subtract(Point(1, 2), Size(3, 4))), (-2, -2))
        self.assertEqual(coordinates(Point.create_from_size(Size(3, 4))), (3, 4))
        self.assertEqual(coordinates(Point.create_from_d_word(0x00040003)), (3, 4))
        source = PointF(1.5, -2.5)
        self.assertEqual(coordinates(Point.ceiling(source)), (2, -2))
        self.assertEqual(coordinates(Point.truncate(source)), (1, -2))
        self.assertEqual(coordinates(Point.round(PointF(1.4, 2.6))), (1, 3))

    def test_out_lists(self):
        packed = Point(3, -4).to_long()
        self.assertIsInstance(packed, int)
        xs, ys = [], []
        self.assertIsNone(Point.from_long(packed, xs, ys))
        self.assertEqual((xs, ys), ([3], [-4]))
        xs, ys = [0], [0, 9]
        Point.from_long(packed, xs, ys)
        self.assertEqual((xs, ys), ([3], [-4, 9]))
        with self.assertRaises(TypeError) as caught:
            Point.from_long(packed, (), [])
        self.assertEqual(str(caught.exception), "argument should be empty list, not 'tuple'")

    def test_overloads_reach_their_entries(self):
        point = PointF(1, 2)
        with CallLog() as log:
            PointF.add(point, Size(1, 1))
            PointF.add(point, SizeF(1, 1))
        self.assertEqual(log.entries(POINT_F), ["call_000_Add", "call_001_Add"])
        with self.assertRaises(TypeError) as caught:
            PointF.add(point, point)
        self.assertEqual(len(caught.exception.args[0]), 2)

    def test_parameters_refuse_other_values(self):
        for value, name in ((None, "NoneType"), (PointF(1, 2), "zorvik.imaging.PointF"), (3, "int")):
            with self.subTest(value=value):
                with self.assertRaises(TypeError) as caught:
                    Point.add(value, Size(1, 1))
                self.assertEqual(str(caught.exception), "can't build Point value from '%s'" % name)

    def test_static_members_are_new_values(self):
        first, second = Point.empty, Point.empty
        self.assertIsNot(first, second)
        self.assertEqual(first, second)
        self.assertEqual(hash(first), hash(second))
        self.assertEqual(coordinates(Point(1, 2).empty), (0, 0))

    def test_value_semantics_through_the_object_service(self):
        self.assertEqual(Point(3, 4), Point(3, 4))
        self.assertNotEqual(Point(3, 4), Point(4, 3))
        self.assertEqual(repr(Point(3, 4)), "{X=3,Y=4}")
        self.assertEqual(str(Size(3, 4)), "{Width=3, Height=4}")
        self.assertEqual(repr(PointF(1.5, 2)), "{X=1.5, Y=2}")


class BuiltinsTest(unittest.TestCase):
    def test_casts(self):
        with CallLog() as log:
            result = Point._cast_as(None)
        self.assertEqual((result.status, result.value), (0, None))
        self.assertEqual(log.entries(POINT), [])
        with CallLog() as log:
            Point._cast_to(None)
        self.assertEqual(log.entries(POINT), ["btp_CastTo"])
        cast = Point._cast_to(Point(1, 2))
        self.assertEqual(coordinates(cast.value), (1, 2))
        for value in (None, 3, PointF(1, 2)):
            self.assertIs(Point._is_assignable(value), False)
        self.assertIs(Point._is_assignable(Point()), True)

    def test_cast_from(self):
        for argument in (None, 42, "x"):
            result = PointF()._cast_from(argument)
            self.assertEqual((result.status, result.value), (0, None))
        with self.assertRaises(TypeError) as caught:
            Point()._cast_from(42)
        self.assertEqual(str(caught.exception), "_cast_from() expects a .Net Type argument, got a int object")

    def test_type_level_builtins(self):
        self.assertIs(Point._qelsc2p_asserttp(), True)
        self.assertIsNotNone(Point._type_of())
        self.assertIsNotNone(Point(1, 2).get_type())
        with self.assertRaises(TypeError) as caught:
            Point._reinterpret_obj(Point())
        self.assertEqual(str(caught.exception),
                         "_reinterpret_obj() expects a .Net Object argument, got a zorvik.imaging.Point object")
        self.assertIsNone(Point._reinterpret_obj(None))

    def test_registration(self):
        for type_ in (Point, PointF, Size, SizeF, Rectangle, RectangleF):
            with self.subTest(type_.__name__):
                self.assertIs(vars(type_)["_zorvik_clr_host"], Ellipsis)
                self.assertIs(vars(type_)["_qelsc2p_handle"], Ellipsis)
                self.assertEqual(type_.__module__, "zorvik.imaging")
                with self.assertRaises(TypeError):
                    type("Sub", (type_,), {})


class BindingTest(unittest.TestCase):
    def test_lazy_binding_in_order_and_a_missing_entry(self):
        with tempfile.TemporaryDirectory() as folder:
            log = os.path.join(folder, "bind.log")
            done = procs.run_python("""
                import zorvik.imaging as imaging
                from support import standin
                print(sum(1 for r in standin.read_bind_log(%r) if "_49E9716C" in r.class_name))
                for call in (lambda: imaging.Point(1, 2), lambda: imaging.Point.empty,
                             lambda: imaging.Point.add(None, None), imaging.Point._type_of):
                    try:
                        call()
                    except TypeError as error:
                        print(str(error))
                """ % log, ZORVIK_STANDIN_FAIL_BIND=POINT + ":getsa_Empty", ZORVIK_STANDIN_BIND_LOG=log)
            self.assertEqual(done.returncode, 0, done.stderr)
            records = [r for r in standin.read_bind_log(log) if r.class_name == POINT]
        lines = done.stdout.decode().splitlines()
        self.assertEqual(lines[0], "0")
        expected = ("While initializing the host for the '%s (Assembly=WrpInterop.Zorvik.Imaging)' type, an error "
                    "occurred - Method 'getsa_Empty' not found (error=-2146233069)" % POINT)
        self.assertEqual(lines[1:], [expected] * 4)
        self.assertEqual([r.method for r in records][:3], ["ctor_000_Point", "ctor_001_Point", "ctor_002_Point"])
        self.assertEqual(records[-1].method, "getsa_Empty")
        self.assertEqual(len(records), 21)


if __name__ == "__main__":
    unittest.main()
