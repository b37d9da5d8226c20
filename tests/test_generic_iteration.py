"""The generic enumerators and enumerables over the stand-in's generic
collections: their types in zorvik.imaging._tiblor._generic, every element
kind as MoveNext delivers it, the enumerator's steps, GetEnumerator's modes,
the builtins and casts, and what a misreporting entry is answered with."""
import gc
import os
import sys
import unittest

import _core_objects

import zorvik.imaging as imaging
import zorvik.lumiret as lumiret
from support import generic_standin as gs
from support import standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401
from support.objects import NOT_BOUND, ManagedTestCase, inline_handle

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools"))
import catalogue  # noqa: E402  (tools/ is not a package)

GENERIC = imaging._tiblor._generic
MODIFIED = "Collection was modified; enumeration operation may not execute."
# The enumerable codes, each with an enumerator type; the nested arrays'
# elements are the arrays.
ENUMERABLE = ("0134E954", "04175F41", "062F9082", "1345708E", "1C150A13", "1D8CC1EB", "23DE84C0", "26B86E22", "2A2B9FCC",
         "36D2EF95", "42A43F05", "4559CA34", "4FC011C9", "54BE9857", "5CFF96ED", "625B1A7D", "6555472E", "728689B6",
         "78C1ECB3", "7BB07EEB", "8857538E", "98B5B8CE", "9B1ED8D1", "A0FB8FA6", "A4A4219C", "A55370F3", "A987E49E",
         "AA81E28F", "B3444F9C", "B3A70401", "B6DF9EEC", "B9AAA04F", "BAB6C6E4", "BF619653", "D3B1868C", "E2EB6BB6", "EAF7F1FF",
         "EB73CE8F", "F74F45EF", "FAEE3A42", "FEEEDA53")
ENUMERABLE += ("1295C34A", "9A9FBCFC")  # the page arrays of DICOM and DjVu images
ENUMERABLE += ("1ECCFEB7", "7C415AE9", "C189B195", "E433BE27", "EAF0A581")  # the CDR collections
ENUMERABLE += ("D2A1E00D", "DC036CD5")  # the OpenDocument graphic objects and objects
ENUMERABLE += ("16899D9A", "217B00B1", "3E18B79F", "499ABFFB", "4AC46A1C", "E27021A2")  # the CMX lists and arrays
ENUMERABLE += ("49A0DABC",)  # the TIFF sample-format array
ENUMERABLE += ("016A6CD9", "1B67E715", "F02F20AC")  # the arrays of TIFF tag values and rationals
ENUMERABLE += ("C642B541", "4AACEDD0")  # the EMF point kinds and spool font records
ENUMERABLE += ("12352BF7", "486FA73C", "7C7C896A", "9A223DA2", "CE857147", "F6F34989")  # the EMF objects' arrays
ENUMERABLE += ("74EA2F28", "B1F44FA3")  # the TIFF frame array, the path-resource array and list
ENUMERABLE += ("6BABA6EA",)  # the WMF scan-object array
ENUMERABLE += ("013B3C03", "354629BA", "3713B174", "7803D605")  # the EMF+ object arrays
ENUMERABLE += ("147D39B3",)  # the EMF+ record array
TYPED = ("1345708E", "1C150A13", "98B5B8CE")
ITER_METHODS = ["_type_of", "_cast_to", "_cast_from", "_reinterpret_obj", "_cast_as", "_is_assignable", "get_type",
                "_qelsc2p_asserttp", "__enter__", "__exit__"]


def wrap(handle, python_type):
    """A handle wrapped as the managed side hands one over."""
    return _core_objects.wrap("sealed", handle, python_type)


class Source(int):
    """The handle of a new sequence, kept alive (and released) by a wrapper
    of its own."""

    def __new__(cls, code, items):
        self = super().__new__(cls, gs.new_sequence(code, items))
        self.keeper = wrap(int(self), lumiret.Object)
        return self


def enumerator(code, items):
    """An _IterWrapper_<code> over a new sequence of the items, and the sequence."""
    source = Source(code, items)
    return wrap(gs.new_enumerator(source), getattr(GENERIC, "_IterWrapper_" + code)), source


def type_name(obj):
    """The managed text of a zorvik.lumiret Type."""
    return standin.object_text(inline_handle(obj))


def handle_of(obj):
    """The handle a wrapper of the module holds (inline)."""
    return inline_handle(obj)


def iterable(code, items):
    source = gs.new_sequence(code, items)
    return wrap(source, getattr(GENERIC, "_IterableWrapper_" + code)), source


class Exporter(imaging.IImageExporterDescriptor):
    pass


class TypesTest(unittest.TestCase):
    def test_every_enumerable_code_has_its_types(self):
        names = {name for name in dir(GENERIC) if name.startswith(("_IterWrapper_", "_IterableWrapper_"))}
        self.assertEqual({name for name in names if name.startswith("_IterableWrapper_")},
                         {"_IterableWrapper_" + code for code in TYPED})
        self.assertEqual({name[len("_IterWrapper_"):] for name in names if name.startswith("_IterWrapper_")},
                         set(ENUMERABLE))

    def test_shape_of_the_types(self):
        for name in ("_IterWrapper_1345708E", "_IterWrapper_B3A70401", "_IterableWrapper_98B5B8CE"):
            with self.subTest(name=name):
                python_type = getattr(GENERIC, name)
                self.assertEqual(python_type.__name__, name)
                self.assertEqual(python_type.__module__, "zorvik.imaging._tiblor._generic")
                self.assertEqual(python_type.__bases__, (object,))
                self.assertFalse(python_type.__flags__ & (1 << 10), "subclassable")  # Py_TPFLAGS_BASETYPE
                self.assertFalse(python_type.__flags__ & (1 << 14), "collected")  # Py_TPFLAGS_HAVE_GC
                self.assertIsNone(python_type.__dict__["_zorvik_clr_host"])
                self.assertIs(python_type.__dict__["_qelsc2p_handle"], Ellipsis)
                with self.assertRaises(TypeError):
                    type("Derived", (python_type,), {})
                with self.assertRaisesRegex(TypeError, "^type has no available constructor$"):
                    python_type()

    def test_builtins_come_first_in_the_method_tables(self):
        methods = [name for name in GENERIC._IterWrapper_1C150A13.__dict__ if name in ITER_METHODS]
        self.assertEqual(methods, ITER_METHODS)
        methods = [name for name in GENERIC._IterableWrapper_1C150A13.__dict__ if name in ITER_METHODS]
        self.assertEqual(methods, ITER_METHODS[:8])
        self.assertNotIn("__next__", GENERIC._IterableWrapper_1C150A13.__dict__)


class ElementsTest(unittest.TestCase):
    """Each element kind, as its enumerator yields it."""

    NUMBERS = [
        ("1C150A13", [-1, 0, 2147483647, -2147483648]), ("A987E49E", [4294967295, 0]),
        ("BF619653", [-9223372036854775808, 9223372036854775807]), ("AA81E28F", [2 ** 64 - 1, 0]),
        ("F74F45EF", [-128, 127, -1]), ("FAEE3A42", [-32768, 32767]), ("4FC011C9", [65535, 0]),
        ("23DE84C0", [0.1, -2.5]),
    ]

    def test_numbers_at_their_width(self):
        for code, values in self.NUMBERS:
            with self.subTest(code=code):
                found, _ = enumerator(code, values)
                self.assertEqual(list(found), values)
                self.assertTrue(all(type(value) is type(values[0]) for value in found))
        found, _ = enumerator("A4A4219C", [0.1])
        self.assertEqual(list(found), [0.10000000149011612])

    def test_strings_and_bytes_are_delivered_objects_and_null_is_none(self):
        found, _ = enumerator("B3A70401", [gs.Text("h\u00e9"), gs.Text(""), gs.Text(None)])
        self.assertEqual(list(found), ["h\u00e9", "", None])
        found, _ = enumerator("728689B6", [gs.Bytes(b"\x00\xff"), gs.Bytes(None)])
        items = list(found)
        self.assertEqual(items, [bytearray(b"\x00\xff"), None])
        self.assertIs(type(items[0]), bytearray)

    def test_structures_and_classes_as_the_declared_type(self):
        point = imaging.Point(3, -4)
        found, _ = enumerator("1345708E", [gs.Managed(handle_of(point)), gs.Managed(None)])
        items = list(found)
        self.assertIs(type(items[0]), imaging.Point)
        self.assertEqual((items[0].x, items[0].y), (3, -4))
        self.assertIsNone(items[1])
        raster = imaging.RasterImage.create(2, 2)
        found, _ = enumerator("98B5B8CE", [gs.Managed(handle_of(raster))])
        (image,) = list(found)
        self.assertIs(type(image), imaging.Image)  # never the more derived type
        self.assertEqual(type_name(image.get_type()), type_name(raster.get_type()))

    def test_each_structure_element_is_a_copy(self):
        point = imaging.Point(1, 2)
        found, _ = enumerator("1345708E", [gs.Managed(handle_of(point))])
        (item,) = list(found)
        item.x = 9
        self.assertEqual(point.x, 1)

    def test_nullable_points(self):
        kept = imaging.Point(5, 6)
        found, _ = enumerator("78C1ECB3", [gs.Managed(None), gs.Managed(handle_of(kept))])
        empty, point = list(found)
        self.assertIsNone(empty)
        self.assertIs(type(point), imaging.Point)
        self.assertEqual((point.x, point.y), (5, 6))

    def test_interfaces_a_python_implementation_comes_back_as_itself(self):
        exporter = Exporter()
        managed = wrap(standin.new_object("Zorvik.Standin.Thing", "thing"), lumiret.Object)
        found, _ = enumerator("0134E954", [gs.Lent(exporter), gs.Managed(handle_of(managed)), gs.Managed(None)])
        same, other, empty = list(found)
        self.assertIs(same, exporter)
        self.assertIs(type(other), imaging.IImageExporterDescriptor)
        self.assertIsNone(empty)


class UnboundTest(ManagedTestCase):
    """`T.__new__(T)` of a generic type wraps nothing: iterating it, or
    stepping an enumerator, is refused before any managed call."""

    def test_iterating_and_stepping_refuse(self):
        for name, code in [("_ListWrapper_1C150A13", "iter(u)"), ("_ArrayWrapper_1C150A13", "iter(u)"),
                           ("_IListWrapper_B3A70401", "iter(u)"), ("_IColWrapper_B3A70401", "iter(u)"),
                           ("_IterableWrapper_1C150A13", "iter(u)"), ("_IterWrapper_1C150A13", "next(u)")]:
            with self.subTest(type=name):
                cls = getattr(GENERIC, name)
                names = {"u": cls.__new__(cls)}

                def run():
                    with self.assertRaisesRegex(NotImplementedError, "^%s$" % NOT_BOUND):
                        exec(code, names)
                self.assertEqual(self.calls_of(run), [])


class StepsTest(unittest.TestCase):
    def test_iter_of_an_enumerator_is_itself(self):
        found, _ = enumerator("1C150A13", [1])
        self.assertIs(iter(found), found)

    def test_an_empty_sequence_and_every_step_after_the_end_stops(self):
        found, source = enumerator("1C150A13", [])
        self.assertRaises(StopIteration, next, found)
        gs.misreport(source, "MoveNext", 0)  # the managed side is no longer asked
        with self.assertRaises(StopIteration) as stopped:
            next(found)
        self.assertEqual(stopped.exception.args, ())

    def test_a_change_of_the_collection_during_iteration(self):
        found, source = enumerator("1C150A13", [1, 2])
        self.assertEqual(next(found), 1)
        gs.add(source, 3)
        with self.assertRaisesRegex(RuntimeError, "InvalidOperationException.*" + MODIFIED):
            next(found)
        # the enumerator stays a usable object
        self.assertRegex(repr(found), "GenericEnumerator")

    def test_failing_at_item_k(self):
        found, source = enumerator("B3A70401", [gs.Text("a"), gs.Text("b"), gs.Text("c")])
        gs.fail_at(source, 1)
        self.assertEqual(next(found), "a")
        self.assertRaises(RuntimeError, next, found)

    def test_context_manager_disposes_and_lets_errors_through(self):
        found, _ = enumerator("1C150A13", [1])
        with self.assertRaises(KeyError):
            with found as bound:
                self.assertIs(bound, found)
                raise KeyError("body")

    def test_repr_and_str_are_the_managed_text(self):
        found, _ = enumerator("1C150A13", [])
        self.assertEqual(repr(found), "Zorvik.Standin.GenericEnumerator`1[System.Int32]")
        self.assertEqual(str(found), repr(found))


class GetEnumeratorTest(unittest.TestCase):
    def test_modes(self):
        wrapped, source = iterable("1C150A13", [7, 8])
        self.assertIs(type(iter(wrapped)), GENERIC._IterWrapper_1C150A13)
        self.assertEqual(list(wrapped), [7, 8])
        self.assertEqual(list(wrapped), [7, 8])  # a new enumerator each time
        python_iterator = iter([1, 2])
        gs.enumerate_with(source, "python", python_iterator)
        self.assertIs(iter(wrapped), python_iterator)
        gs.enumerate_with(source, "null")
        with self.assertRaisesRegex(TypeError, "non-iterator of type 'NoneType'"):
            iter(wrapped)
        gs.enumerate_with(source, "items")
        gs.fail_at(source, 1)
        self.assertRaises(RuntimeError, list, wrapped)

    def test_every_typed_enumerable(self):
        point, raster = imaging.Point(1, 1), imaging.RasterImage.create(1, 1)
        for code, items in (("1345708E", [gs.Managed(handle_of(point))]), ("1C150A13", [5]),
                            ("98B5B8CE", [gs.Managed(handle_of(raster))])):
            with self.subTest(code=code):
                wrapped, _ = iterable(code, items)
                self.assertEqual(len(list(wrapped)), 1)


class MisreportTest(unittest.TestCase):
    """The status alone never decides: a pending error fails the step and
    what came with it is released; a failure status without an error is
    SystemError."""

    def assert_no_handle_left(self, action):
        gc.collect()
        before = standin.live_handles()
        action()
        gc.collect()
        self.assertEqual(standin.live_handles(), before)

    def test_success_with_an_error_pending_releases_what_came_with_it(self):
        point = imaging.Point(1, 2)
        found, source = enumerator("1345708E", [gs.Managed(handle_of(point))])
        wrapped, sequence = iterable("1C150A13", [1])
        for method, target, step in (("MoveNext", source, lambda: next(found)),
                                     ("GetEnumerator", sequence, lambda: iter(wrapped))):
            with self.subTest(method=method):
                def failing():
                    gs.misreport(target, method, 0, raise_error=True, deliver=True)
                    self.assertRaisesRegex(RuntimeError, "misreported status", step)
                self.assert_no_handle_left(failing)

    def test_a_delivered_string_with_an_error_pending_is_released(self):
        found, source = enumerator("B3A70401", [gs.Text("delivered %d" % n) for n in range(60)])
        next(found)
        gc.collect()
        blocks = sys.getallocatedblocks()
        for _ in range(50):
            gs.misreport(source, "MoveNext", 0, raise_error=True, deliver=True)
            self.assertRaises(RuntimeError, next, found)
        gc.collect()
        self.assertLess(sys.getallocatedblocks() - blocks, 40)

    def test_failure_status_without_an_error(self):
        found, source = enumerator("1C150A13", [1])
        gs.misreport(source, "MoveNext", 2)
        with self.assertRaisesRegex(SystemError, "MoveNext"):
            next(found)
        self.assertEqual(next(found), 1)  # usable afterwards

    def test_end_with_an_error_pending(self):
        found, source = enumerator("1C150A13", [])
        gs.misreport(source, "MoveNext", 1, raise_error=True)
        self.assertRaisesRegex(RuntimeError, "misreported status", next, found)

    def test_get_enumerator_failure_without_an_error(self):
        wrapped, source = iterable("1C150A13", [1])
        gs.misreport(source, "GetEnumerator", -3)
        self.assertRaisesRegex(SystemError, "GetEnumerator", iter, wrapped)

    def test_a_cast_with_status_0_and_a_handle_releases_it(self):
        wrapped, source = iterable("1C150A13", [1])
        for name in ("_cast_to", "_cast_as"):
            with self.subTest(builtin=name):
                def cast():
                    gs.misreport(source, "btp_CastTo" if name == "_cast_to" else "btp_CastAs", 0, deliver=True)
                    result = getattr(GENERIC._IterableWrapper_1C150A13, name)(wrapped)
                    self.assertEqual((result.status, result.value), (0, None))
                self.assert_no_handle_left(cast)


class BuiltinsTest(unittest.TestCase):
    def test_type_of(self):
        for python_type, name in ((GENERIC._IterWrapper_1345708E, "IEnumerator`1[Zorvik.Imaging.Point]"),
                                  (GENERIC._IterableWrapper_1345708E, "IEnumerable`1[Zorvik.Imaging.Point]")):
            self.assertEqual(type_name(python_type._type_of()), "System.Collections.Generic." + name)

    def test_is_assignable(self):
        wrapped, _ = iterable("1C150A13", [])
        other, _ = iterable("98B5B8CE", [])
        found = iter(wrapped)
        for candidate, as_iterable, as_iterator in ((None, False, False), (5, False, False), ("x", False, False),
                                                    (wrapped, True, False), (other, False, False),
                                                    (found, False, True)):
            with self.subTest(candidate=candidate):
                self.assertIs(GENERIC._IterableWrapper_1C150A13._is_assignable(candidate), as_iterable)
                self.assertIs(GENERIC._IterWrapper_1C150A13._is_assignable(candidate), as_iterator)

    def test_casts_wrap_in_the_builtins_own_type(self):
        wrapped, _ = iterable("1C150A13", [4])
        found = iter(wrapped)
        cast = GENERIC._IterableWrapper_1C150A13._cast_to(wrapped)
        self.assertEqual(cast.status, 1)
        self.assertIs(type(cast.value), GENERIC._IterableWrapper_1C150A13)
        self.assertEqual(list(cast.value), [4])
        cast = GENERIC._IterWrapper_1C150A13._cast_as(found)
        self.assertIs(type(cast.value), GENERIC._IterWrapper_1C150A13)
        missed = GENERIC._IterWrapper_1C150A13._cast_as(wrapped)
        self.assertEqual((missed.status, missed.value), (2, None))
        with self.assertRaisesRegex(RuntimeError, "InvalidCastException"):
            GENERIC._IterWrapper_1C150A13._cast_to(wrapped)
        for builtin in (GENERIC._IterWrapper_1C150A13._cast_to, GENERIC._IterWrapper_1C150A13._cast_as):
            nothing = builtin(5)
            self.assertEqual((nothing.status, nothing.value), (0, None))
        self.assertEqual(GENERIC._IterWrapper_1C150A13._cast_as(None).status, 0)
        through_none = GENERIC._IterWrapper_1C150A13._cast_to(None)
        self.assertEqual((through_none.status, through_none.value), (1, None))

    def test_cast_from_and_reinterpret(self):
        found, _ = enumerator("1C150A13", [])
        result = found._cast_from(object())
        self.assertEqual((result.status, result.value), (0, None))
        long_name = type("N" * 150, (), {})()
        for argument, shown in ((5, "int"), (found, "zorvik.imaging._tiblor._generic._IterWrapper_1C150A13"),
                                (long_name, "N" * 100)):
            with self.subTest(argument=shown):
                with self.assertRaises(TypeError) as refused:
                    GENERIC._IterWrapper_1C150A13._reinterpret_obj(argument)
                self.assertEqual(str(refused.exception),
                                 "cannot convert from  '%s' to 'zorvik.imaging._tiblor._generic._IterWrapper_1C150A13'"
                                 % shown)

    def test_get_type_and_hash_reach_the_managed_object(self):
        wrapped, _ = iterable("1C150A13", [])
        self.assertEqual(type_name(wrapped.get_type()), "Zorvik.Standin.GenericSequence`1[System.Int32]")
        self.assertEqual(wrapped, GENERIC._IterableWrapper_1C150A13._cast_to(wrapped).value)
        self.assertTrue(GENERIC._IterableWrapper_1C150A13._qelsc2p_asserttp())


class MembersTest(unittest.TestCase):
    """Members of the API that take or give the enumerables."""

    def test_int_range_get_range(self):
        found = imaging.IntRange.get_range(1, 4, -3)
        self.assertIs(type(found), GENERIC._IterableWrapper_1C150A13)
        self.assertEqual(list(found), [1, -2, -5, -8])
        self.assertEqual(list(imaging.IntRange.get_range(0, 0, 1)), [])

    def test_masking_result_iterates_through_the_layers_enumerable(self):
        managed = wrap(standin.new_object("Zorvik.Standin.Thing", "layer"), lumiret.Object)
        # a managed object that is an IEnumerable<IMaskingLayer>, as a result
        result = wrap(gs.new_sequence("04175F41", [gs.Managed(handle_of(managed))]),
                      imaging.masking.result.MaskingResult)
        found = iter(result)
        self.assertIs(type(found), GENERIC._IterWrapper_04175F41)
        (layer,) = list(found)
        self.assertIs(type(layer), imaging.masking.result.IMaskingLayer)

    def test_watermark_mask_takes_a_point_enumerable(self):
        options = wrap(standin.new_model_object(catalogue.wrapper_class_name(
            "Zorvik.Imaging.Watermark.Options", "WatermarkOptions", "B5259616")),
            imaging.watermark.options.WatermarkOptions)
        points = [imaging.Point(1, 2)]
        options.mask = points  # a Python iterable is lent as itself
        self.assertIs(options.mask, points)
        wrapped, _ = iterable("1345708E", [])
        options.mask = wrapped
        self.assertIs(type(options.mask), GENERIC._IterableWrapper_1345708E)
        self.assertEqual(options.mask, wrapped)
        options.mask = None
        self.assertIsNone(options.mask)
        other, _ = iterable("1C150A13", [])
        for refused, shown in ((5, "int"), (other, "zorvik.imaging._tiblor._generic._IterableWrapper_1C150A13")):
            with self.assertRaisesRegex(TypeError, "^can't build IEnumerable value from '%s'$" % shown):
                options.mask = refused


if __name__ == "__main__":
    unittest.main()
