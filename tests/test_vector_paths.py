"""Vector path records and Python path data: what each type binds and when,
the constructor groups, records made from their bytes (read during the
call, the kind their first two bytes give), the factory's records viewed
through their kind's class, and Python implementations of the path data
driven through their reverse entries."""
import os
import struct
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools"))
import catalogue  # noqa: E402  (tools/ is not a package)

import _core_objects
import zorvik.imaging as imaging
from support import format_types, procs, standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401

vp = imaging.fileformats.core.vectorpaths
NAMESPACE = "Zorvik.Imaging.FileFormats.Core.VectorPaths"
RECORD_TYPE = NAMESPACE + ".%s"
# Host-table entries of each type, builtins included.
ENTRY_COUNTS = {"VectorPathType": 7, "PathOperations": 7, "VectorPathRecord": 6, "BezierKnotRecord": 18,
                "ClipboardRecord": 12, "InitialFillRuleRecord": 13, "LengthRecord": 20, "PathFillRuleRecord": 8,
                "VectorPathRecordFactory": 7, "IVectorPathData": 16}
# The record class of each kind.
CLASS_OF_KIND = ["LengthRecord", "BezierKnotRecord", "BezierKnotRecord", "LengthRecord", "BezierKnotRecord",
                 "BezierKnotRecord", "PathFillRuleRecord", "ClipboardRecord", "InitialFillRuleRecord"]
PATH_DATA = {"get_paths": 88, "set_paths": 89, "get_version": 90, "set_version": 91, "get_is_disabled": 92,
             "set_is_disabled": 93, "get_is_not_linked": 94, "set_is_not_linked": 95, "get_is_inverted": 96,
             "set_is_inverted": 97}
RECORD_ARRAY = "42A43F05"


def catalogued():
    """(entry, its binding order) of every type of the namespace, by name."""
    data = [data for data in catalogue.load() if data["namespace"] == NAMESPACE][0]
    types = {entry["name"]: (entry, [e[0] for e in entry["entries"]] +
                             [e[0] for e in catalogue.BUILTIN_SETS[entry["builtins"]]]) for entry in data["types"]}
    for entry in data["enumerations"]:
        types[entry["name"]] = (entry, [name for name, _, _ in catalogue.ENUMERATION_ENTRIES])
    return types


def wrapper_class(entry):
    return ".".join("WrpNs_" + part for part in NAMESPACE.split(".")) + ".WrpCs_%s_%s" % (entry["name"][:8],
                                                                                        entry["code"])


OWNERS = {wrapper_class(entry): name for name, (entry, _) in catalogued().items()}


def record_bytes(kind, size=26):
    return bytearray(struct.pack(">h", kind) + bytes(size - 2))


class CatalogueTest(unittest.TestCase):
    def test_entry_counts(self):
        format_types.assert_entry_counts(self, ENTRY_COUNTS, format_types.catalogued(NAMESPACE, enumerations=True))

    def test_bind_logs_in_catalogue_order_at_first_use_only(self):
        with tempfile.TemporaryDirectory() as folder:
            log = os.path.join(folder, "bind.log")
            done = procs.run_python("""
                import zorvik.imaging as imaging
                from support import standin
                import test_vector_paths as t

                def bound():
                    return len([r for r in standin.read_bind_log(%r) if r.class_name in t.OWNERS])

                vp = imaging.fileformats.core.vectorpaths
                print(bound())
                dir(vp)
                print(bound())
                vp.VectorPathRecordFactory().produce_path_record(b"\\x00\\x01").type
                for cls in (vp.BezierKnotRecord, vp.ClipboardRecord, vp.InitialFillRuleRecord, vp.LengthRecord,
                            vp.PathFillRuleRecord):
                    cls()
                for cls in (vp.IVectorPathData, vp.VectorPathType, vp.PathOperations):
                    cls._type_of()
                """ % log, "", ZORVIK_STANDIN_BIND_LOG=log)
            self.assertEqual(done.returncode, 0, done.stderr.decode())
            # Nothing at import, nor when the namespace's types are made.
            self.assertEqual(done.stdout.decode().split(), ["0", "0"])
            records = [r for r in standin.read_bind_log(log) if r.class_name in OWNERS]
        for name, (_, order) in catalogued().items():
            with self.subTest(name):
                bound = [r for r in records if OWNERS[r.class_name] == name]
                self.assertEqual([r.method for r in bound], order)
                self.assertEqual({r.status for r in bound}, {0})


class ConstructorTest(unittest.TestCase):
    def test_the_entry_each_argument_reaches(self):
        cases = [
            (vp.LengthRecord, (), {}, "ctor_001_LengthRecord"),  # after the bytes overload failed to parse
            (vp.LengthRecord, (record_bytes(0),), {}, "ctor_000_LengthRecord"),
            (vp.LengthRecord, (), {"data": bytes(record_bytes(3))}, "ctor_000_LengthRecord"),
            (vp.InitialFillRuleRecord, (), {}, "ctor_000_InitialFillRuleRecord"),
            (vp.InitialFillRuleRecord, (True,), {}, "ctor_001_InitialFillRuleRecord"),
            (vp.InitialFillRuleRecord, (record_bytes(8),), {}, "ctor_002_InitialFillRuleRecord"),
            (vp.BezierKnotRecord, (), {}, "ctor_000_BezierKnotRecord"),
            (vp.BezierKnotRecord, (record_bytes(4),), {}, "ctor_001_BezierKnotRecord"),
            (vp.PathFillRuleRecord, (), {"data": memoryview(record_bytes(6))}, "ctor_001_PathFillRuleRecord"),
        ]
        types = catalogued()
        for cls, args, kwargs, entry in cases:
            with self.subTest(cls=cls.__name__, args=args, kwargs=kwargs):
                owner = wrapper_class(types[cls.__name__][0])
                self.assertEqual(standin.entries_called(lambda: cls(*args, **kwargs), owner), [entry])

    def test_a_text_per_attempt_when_none_parses(self):
        with self.assertRaises(TypeError) as caught:
            vp.InitialFillRuleRecord(1)
        self.assertEqual(caught.exception.args[0], ["function takes at most 0 arguments (1 given)",
                                                    "can't build bool from 'int'", "can't build byte[] from 'int'"])
        with self.assertRaises(TypeError) as caught:
            vp.LengthRecord(1)
        self.assertEqual(caught.exception.args[0], ["can't build byte[] from 'int'",
                                                    "function takes at most 0 arguments (1 given)"])
        with self.assertRaisesRegex(TypeError, "^type has no available constructor$"):
            vp.VectorPathRecord()


class RecordTest(unittest.TestCase):
    def test_a_record_s_kind(self):
        # Without bytes, its class's first kind; from bytes, the kind they begin with.
        kinds = vp.VectorPathType
        for cls, kind in ((vp.LengthRecord, 0), (vp.BezierKnotRecord, 1), (vp.PathFillRuleRecord, 6),
                          (vp.ClipboardRecord, 7), (vp.InitialFillRuleRecord, 8)):
            with self.subTest(cls.__name__):
                self.assertIs(cls().type, kinds(kind))
        self.assertIs(vp.LengthRecord(record_bytes(3)).type, kinds.OPEN_SUBPATH_LENGTH_RECORD)
        self.assertIs(vp.BezierKnotRecord(record_bytes(5)).type, kinds.OPEN_SUBPATH_BEZIER_KNOT_UNLINKED)
        made = vp.InitialFillRuleRecord.create_filled_with_pixels(True)
        self.assertIs(type(made), vp.InitialFillRuleRecord)
        self.assertEqual((made.type, made.is_fill_starts_with_all_pixels), (kinds.INITIAL_FILL_RULE_RECORD, True))
        self.assertIs(vp.InitialFillRuleRecord(False).is_fill_starts_with_all_pixels, False)
        self.assertIs(vp.InitialFillRuleRecord.create_from_bytes(b"\x00\x08").type, kinds.INITIAL_FILL_RULE_RECORD)

    def test_the_factory_makes_a_record_of_its_kind_s_class(self):
        factory = vp.VectorPathRecordFactory()
        classes = {name: getattr(vp, name) for name in set(CLASS_OF_KIND)}
        for kind, name in enumerate(CLASS_OF_KIND):
            with self.subTest(kind=kind):
                record = factory.produce_path_record(record_bytes(kind))
                # Always the declared result type; the kind's class views it.
                self.assertIs(type(record), vp.VectorPathRecord)
                self.assertIs(record.type, vp.VectorPathType(kind))
                for other, cls in classes.items():
                    view = cls._cast_as(record).value
                    self.assertIs(type(view), cls if other == name else type(None), other)
        bezier = factory.produce_path_record(record_bytes(2))
        view = vp.BezierKnotRecord._cast_as(bezier).value
        self.assertIs(type(view), vp.BezierKnotRecord)
        view.is_linked = True
        self.assertIs(vp.BezierKnotRecord._cast_as(bezier).value.is_linked, True)  # the same managed record
        with self.assertRaisesRegex(TypeError, "_reinterpret_obj\\(\\) expects a .Net Object argument, "
                                               "got a zorvik.imaging.fileformats.core.vectorpaths.VectorPathRecord"):
            vp.BezierKnotRecord._reinterpret_obj(bezier)

    def test_bytes_are_read_during_the_call(self):
        # The caller may change or resize its buffer once the call is over:
        # the module released it, and the record kept what it read.
        factory = vp.VectorPathRecordFactory()
        cases = [(lambda data: vp.LengthRecord(data), 3), (lambda data: vp.BezierKnotRecord(data=data), 4),
                 (vp.InitialFillRuleRecord.create_from_bytes, 8), (factory.produce_path_record, 7)]
        for make, kind in cases:
            with self.subTest(kind=kind):
                data = record_bytes(kind)
                record = make(data)
                data[:2] = b"\x00\x00"
                data.extend(bytes(1 << 16))
                del data[:]
                self.assertIs(record.type, vp.VectorPathType(kind))

    def test_data_that_holds_no_record_of_the_class(self):
        factory = vp.VectorPathRecordFactory()
        cases = [(factory.produce_path_record, None, "ArgumentNullException"),
                 (factory.produce_path_record, b"\x00", "ArgumentException"),
                 (factory.produce_path_record, b"\x00\x09", "ArgumentException"),
                 (factory.produce_path_record, b"\xff\xff", "ArgumentException"),
                 (vp.LengthRecord, record_bytes(1), "ArgumentException"),
                 (vp.ClipboardRecord, record_bytes(6), "ArgumentException")]
        for make, data, exception in cases:
            with self.subTest(data=data):
                with self.assertRaisesRegex(RuntimeError, r"^Proxy error\(System\.%s\)" % exception):
                    make(data)
        with self.assertRaisesRegex(TypeError, "^can't build byte\\[\\] from 'int'$"):
            factory.produce_path_record(5)

    def test_values_cross_through_their_converters(self):
        length, clipboard, bezier = vp.LengthRecord(), vp.ClipboardRecord(), vp.BezierKnotRecord()
        stored = [
            (length, "record_count", 65535, 65535), (length, "shape_index", 0, 0),
            (length, "bezier_knot_records_count", -2 ** 31, -2 ** 31),
            (length, "path_operations", vp.PathOperations.COMBINE_SHAPES, vp.PathOperations.COMBINE_SHAPES),
            (length, "is_open", True, True), (clipboard, "resolution", 300, 300.0),
            (clipboard, "bounding_rect", imaging.RectangleF(1, 2, 3, 4), imaging.RectangleF(1, 2, 3, 4)),
        ]
        for record, name, value, back in stored:
            with self.subTest(name=name, value=value):
                setattr(record, name, value)
                self.assertEqual(getattr(record, name), back)
        bezier.points = [imaging.Point(1, 2), imaging.Point(3, 4)]
        self.assertEqual(type(bezier.points).__name__, "_ArrayWrapper_1345708E")
        self.assertEqual(list(bezier.points), [imaging.Point(1, 2), imaging.Point(3, 4)])
        refused = [
            (length, "record_count", 65536, OverflowError, "value '65536' is out of the UINT16 range"),
            (length, "bezier_knot_records_count", 2 ** 31, OverflowError,
             "value '2147483648' is out of the INT32 range"),
            (length, "is_closed", 1, TypeError, "can't build bool from 'int'"),
            (length, "path_operations", 1, TypeError, "can't build PathOperations value from 'int'"),
            (clipboard, "resolution", True, TypeError, "numeric argument expected, got 'bool'"),
            (clipboard, "bounding_rect", None, TypeError, "can't build RectangleF value from 'NoneType'"),
            (bezier, "path_points", 5, TypeError, "can't build Array value from 'int'"),
        ]
        for record, name, value, error, text in refused:
            with self.subTest(name=name, value=value):
                with self.assertRaises(error) as caught:
                    setattr(record, name, value)
                self.assertEqual(str(caught.exception), text)
        with self.assertRaisesRegex(AttributeError, "does not support deletion of 'shape_index' property"):
            del length.shape_index
        with self.assertRaises(AttributeError):
            length.type = vp.VectorPathType.CLIPBOARD_RECORD


class Paths(vp.IVectorPathData):
    """Path data whose every read of `paths` makes a new list, held only by
    the reverse entry's slot record once the property returns."""

    def __init__(self, **values):
        self.__dict__.update(values)
        self.assigned = []

    @property
    def paths(self):
        return [vp.LengthRecord(), vp.BezierKnotRecord(), None] if self.fresh else self.value

    @paths.setter
    def paths(self, value):
        self.assigned.append(value)

    version = property(lambda self: self.value, lambda self, value: self.assigned.append(value))
    is_disabled = property(lambda self: self.value, lambda self, value: self.assigned.append(value))
    is_not_linked = property(lambda self: self.value, lambda self, value: self.assigned.append(value))
    is_inverted = property(lambda self: self.value, lambda self, value: self.assigned.append(value))


def variant(data):
    return struct.unpack("<IxxxxQ", data[:16])


class PathDataTest(unittest.TestCase):
    def test_a_python_list_of_paths_is_read_after_the_entry_returns(self):
        answer, handle, text = standin.reverse_call_array(PATH_DATA["get_paths"], Paths(fresh=True), RECORD_ARRAY)
        self.assertEqual(answer, 1, text)
        array = _core_objects.wrap("sealed", handle, getattr(imaging._tiblor._generic, "_ArrayWrapper_" + RECORD_ARRAY))
        self.assertEqual(standin.generic_items(handle),
                         [RECORD_TYPE % "LengthRecord", RECORD_TYPE % "BezierKnotRecord", "null"])
        # Elements come back as the base class, whatever their kind.
        self.assertEqual([None if record is None else (type(record), record.type) for record in array],
                         [(vp.VectorPathRecord, vp.VectorPathType.CLOSED_SUBPATH_LENGTH_RECORD),
                          (vp.VectorPathRecord, vp.VectorPathType.CLOSED_SUBPATH_BEZIER_KNOT_LINKED), None])

    def test_paths_handed_out(self):
        kept, sequence = [vp.PathFillRuleRecord()], (vp.ClipboardRecord(),)
        cases = [(kept, (2, id(kept))), (sequence, (3, id(sequence))), (None, (0, 0)),
                 (5, "can't build Array value from 'int'")]
        for value, expected in cases:
            with self.subTest(value=value):
                answer, data, text = standin.reverse_call(PATH_DATA["get_paths"], Paths(fresh=False, value=value))
                if isinstance(expected, str):
                    self.assertEqual(answer, 0)
                    self.assertIn("TypeError: " + expected, text)
                else:
                    self.assertEqual((answer, variant(data)), (1, expected), text)

    def test_paths_assigned(self):
        impl = Paths()
        handle = standin.new_generic_array(RECORD_ARRAY, 2)
        self.assertEqual(standin.reverse_call(PATH_DATA["set_paths"], impl, handle)[0], 1)
        self.assertEqual(standin.reverse_call(PATH_DATA["set_paths"], impl, 0)[0], 1)
        array, none = impl.assigned
        self.assertEqual(type(array).__name__, "_ArrayWrapper_" + RECORD_ARRAY)
        self.assertEqual(list(array), [None, None])
        self.assertIsNone(none)

    def test_numbers_and_flags(self):
        cases = [
            # (entry, value the property gives or word passed, stored int32 / assigned value / error text)
            ("get_version", 7, 7), ("get_version", True, "integer argument expected, got 'bool'"),
            ("get_version", 2 ** 31, "value '2147483648' is out of the INT32 range"),
            ("set_version", -5, -5),
            ("get_is_disabled", True, 1), ("get_is_disabled", 1, "can't build bool from 'int'"),
            ("get_is_not_linked", False, 0), ("get_is_inverted", None, "can't build bool from 'NoneType'"),
            ("set_is_disabled", 5, True), ("set_is_not_linked", 0, False), ("set_is_inverted", -1, True),
        ]
        for entry, value, expected in cases:
            with self.subTest(entry=entry, value=value):
                if entry.startswith("set_"):
                    impl = Paths()
                    self.assertEqual(standin.reverse_call(PATH_DATA[entry], impl, value)[0], 1)
                    self.assertEqual(impl.assigned, [expected])
                    self.assertIs(type(impl.assigned[0]), type(expected))
                    continue
                answer, data, text = standin.reverse_call(PATH_DATA[entry], Paths(value=value))
                if isinstance(expected, str):
                    self.assertEqual(answer, 0)
                    self.assertIn(expected, text)
                else:
                    self.assertEqual((answer, struct.unpack("<i", data[:4])[0]), (1, expected), text)

    def test_a_read_only_property_refuses_the_managed_side_s_value(self):
        class ReadOnly(vp.IVectorPathData):
            version = property(lambda self: 1)

        answer, _, text = standin.reverse_call(PATH_DATA["set_version"], ReadOnly(), 2)
        self.assertEqual(answer, 0)
        self.assertIn("AttributeError", text)

    def test_a_subclass_that_defines_nothing(self):
        class P(vp.IVectorPathData):
            pass

        for action, error, text in [
                (lambda: setattr(P(), "version", 3), NotImplementedError,
                 "'version' abstract property should be implemented in subclasses"),
                (lambda: P().paths, NotImplementedError, "'paths' abstract property should be implemented in subclasses"),
                (lambda: delattr(P(), "is_inverted"), AttributeError,
                 "'P' object does not support deletion of 'is_inverted' property"),
                (lambda: P().get_type(), NotImplementedError, "get_type method should be implemented in subclasses"),
                (vp.IVectorPathData, TypeError,
                 "Can't directly instantiate the 'zorvik.imaging.fileformats.core.vectorpaths.IVectorPathData' "
                 "abstract class. 'zorvik.imaging.fileformats.core.vectorpaths.IVectorPathData' must be subclassed.")]:
            with self.subTest(text):
                with self.assertRaises(error) as caught:
                    action()
                self.assertEqual(str(caught.exception), text)
        self.assertNotEqual(P(), P())
        self.assertIs(P._qelsc2p_asserttp(), False)
        self.assertIs(vp.IVectorPathData._qelsc2p_asserttp(), True)


if __name__ == "__main__":
    unittest.main()
