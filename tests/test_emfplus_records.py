"""The EMF+ records in zorvik.imaging.fileformats.emf.emfplus.records: the
record base, its eight categories and the 54 records, counted per base and
per host table, bound in catalogue order at first use; the constructor forms
(a record is built from a record of any kind and takes the fields the two
share), the record type read at its width, and the redeclared header fields
calling their own table, over the stand-in's model."""
import collections
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools"))
import catalogue  # noqa: E402  (tools/ is not a package)

from support import format_types, standin  # noqa: E402
from support.format_types import attempt_texts, catalogued  # noqa: E402
from support.leaks import setUpModule, tearDownModule  # noqa: E402,F401
from support.objects import inline_handle  # noqa: E402

import zorvik.imaging as imaging  # noqa: E402

REC = imaging.fileformats.emf.emfplus.records
CONSTS = imaging.fileformats.emf.emfplus.consts
NAMESPACE = "Zorvik.Imaging.FileFormats.Emf.EmfPlus.Records"
NAMESPACES = (NAMESPACE,)
FULL = "zorvik.imaging.fileformats.emf.emfplus.records."
TYPES = catalogued(NAMESPACES)
CATEGORIES = ("EmfPlusClippingRecordType", "EmfPlusControlRecordType", "EmfPlusDrawingRecordType",
              "EmfPlusObjectRecordType", "EmfPlusPropertyRecordType", "EmfPlusStateRecordType",
              "EmfPlusTerminalServerRecordType", "EmfPlusTransformRecordType")
RECORDS = sorted(name for name in TYPES if name not in CATEGORIES and name != "EmfPlusRecord")


def owner(name):
    namespace, entry = TYPES[name]
    return format_types.wrapper_class(namespace, entry)


def raised(call):
    """The exception `call()` raises, None when it returns."""
    try:
        call()
    except Exception as error:  # noqa: BLE001  (the test compares it)
        return error
    return None


class TypesTest(format_types.FormatTypesChecks, unittest.TestCase):
    NAMESPACES = NAMESPACES
    ENTRY_COUNTS = {
        "EmfPlusRecord": 14, "EmfPlusComment": 10,
        # control
        "EmfPlusHeader": 19, "EmfPlusEndOfFile": 8, "EmfPlusGetDc": 8,
        # object
        "EmfPlusObject": 16, "EmfPlusSerializableObject": 16,
        # path and region drawing
        "EmfPlusDrawPath": 10, "EmfPlusFillPath": 12, "EmfPlusFillRegion": 12,
        # clipping
        "EmfPlusResetClip": 6, "EmfPlusOffsetClip": 10, "EmfPlusSetClipPath": 10, "EmfPlusSetClipRect": 10,
        "EmfPlusSetClipRegion": 10,
        # state
        "EmfPlusSave": 8, "EmfPlusRestore": 8, "EmfPlusBeginContainerNoParams": 8, "EmfPlusEndContainer": 8,
        "EmfPlusBeginContainer": 13,
        # property
        "EmfPlusSetAntiAliasMode": 10, "EmfPlusSetCompositingMode": 8, "EmfPlusSetCompositingQuality": 8,
        "EmfPlusSetInterpolationMode": 8, "EmfPlusSetPixelOffsetMode": 8, "EmfPlusSetRenderingOrigin": 10,
        "EmfPlusSetTextContrast": 8, "EmfPlusSetTextRenderingHint": 8,
        # terminal server, the world and page transforms among them
        "EmfPlusSetTsClip": 10, "EmfPlusSetTsGraphics": 30, "EmfPlusSetWorldTransform": 8,
        "EmfPlusResetWorldTransform": 6, "EmfPlusMultiplyWorldTransform": 9, "EmfPlusTranslateWorldTransform": 11,
        "EmfPlusScaleWorldTransform": 11, "EmfPlusRotateWorldTransform": 9, "EmfPlusSetPageTransform": 9,
        # drawing
        "EmfPlusDrawArc": 20, "EmfPlusDrawPie": 16, "EmfPlusFillPie": 18, "EmfPlusDrawEllipse": 12,
        "EmfPlusFillEllipse": 14, "EmfPlusDrawRects": 12, "EmfPlusFillRects": 14, "EmfPlusDrawLines": 16,
        "EmfPlusDrawBeziers": 14, "EmfPlusDrawCurve": 16, "EmfPlusDrawClosedCurve": 16,
        "EmfPlusFillClosedCurve": 20, "EmfPlusFillPolygon": 16, "EmfPlusDrawImage": 18,
        "EmfPlusDrawImagePoints": 22, "EmfPlusDrawString": 20, "EmfPlusDrawDriverString": 24, "EmfPlusClear": 8,
    }
    ENTRY_COUNTS.update({name: 5 for name in CATEGORIES})
    FIRST_USE = """
        records = imaging.fileformats.emf.emfplus.records
        for name in %r:
            getattr(records, name)._type_of()
        """ % sorted(ENTRY_COUNTS)

    def test_types_per_base_and_totals(self):
        per_base = collections.Counter(entry["base"] for _, entry in TYPES.values())
        self.assertEqual(dict(per_base), {
            "MetaObject": 1, "EmfPlusRecord": 9, "EmfPlusClippingRecordType": 5, "EmfPlusControlRecordType": 3,
            "EmfPlusDrawingRecordType": 21, "EmfPlusObjectRecordType": 2, "EmfPlusPropertyRecordType": 8,
            "EmfPlusStateRecordType": 5, "EmfPlusTerminalServerRecordType": 9})
        self.assertNotIn("EmfPlusTransformRecordType", per_base)  # the transform category has no record
        self.assertEqual(len(TYPES), 63)
        self.assertEqual(len(RECORDS), 54)
        self.assertEqual(sum(entry["entry_count"] for _, entry in TYPES.values()), 723)
        properties = [prop for _, entry in TYPES.values() for prop in entry["properties"]]
        self.assertEqual((len(properties), sum(1 for prop in properties if prop["set"] is None)), (182, 12))
        # The base's converters are the only ones: records come in as the base.
        self.assertEqual([name for name, (_, entry) in TYPES.items() if entry["converters"] != "none"],
                         ["EmfPlusRecord"])

    def test_nine_digit_codes_name_the_types_sharing_an_objects_name(self):
        self.assertEqual({name: entry["code"] for name, (_, entry) in TYPES.items() if len(entry["code"]) == 9},
                         {"EmfPlusObject": "74B4700C1", "EmfPlusFillPath": "CB1B4B1D1"})
        self.assertEqual(owner("EmfPlusObject"), "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_FileFormats.WrpNs_Emf."
                                                 "WrpNs_EmfPlus.WrpNs_Records.WrpCs_EmfPlusO_74B4700C1")
        self.assertEqual(REC.EmfPlusFillPath.__name__, "EmfPlusFillPath")
        self.assertIsNot(REC.EmfPlusObject, imaging.fileformats.emf.emfplus.objects.EmfPlusObject)

    def test_narrow_values_at_their_width(self):
        # A narrow value read through a 32-bit entry would take undefined bits.
        widths = {"Int32": "i32", "UInt32": "u32", "Int16": "i16", "Byte": "u8"}
        enums = {e["name"]: widths[e["underlying"]] for data in catalogue.load()
                 if data["namespace"] == "Zorvik.Imaging.FileFormats.Emf.EmfPlus.Consts" for e in data["enumerations"]}
        natives = {"int16": "i16", "uint8": "u8", "int32": "i32", "bool": "i32", "float": "f32"}
        narrow = collections.Counter()
        for name, (_, entry) in TYPES.items():
            results = {e[0]: e[1] for e in entry["entries"]}
            for prop in entry["properties"]:
                width = natives.get(prop["value"]) or enums.get(prop["value"])
                if width is None:
                    continue
                with self.subTest(type=name, prop=prop["python"]):
                    self.assertEqual(results[prop["get"]], width)
                if width in ("i16", "u8"):
                    narrow[prop["value"] if prop["value"] in natives else "enumeration " + width] += 1
        self.assertEqual({e[0]: e[1] for e in TYPES["EmfPlusRecord"][1]["entries"]}["get_Type"], "i16")
        self.assertEqual(dict(narrow), {"int16": 9, "uint8": 18, "enumeration i16": 1, "enumeration u8": 16})


class ConstructorsTest(unittest.TestCase):
    def test_calling_a_category(self):
        for name in CATEGORIES:
            with self.subTest(name):
                with self.assertRaisesRegex(TypeError, "^type has no available constructor$"):
                    getattr(REC, name)()

    def test_the_base_forms(self):
        source = REC.EmfPlusRecord()
        for label, call, entry in (("none", lambda: REC.EmfPlusRecord(), "ctor_000_EmfPlusRecord"),
                                   ("position", lambda: REC.EmfPlusRecord(source), "ctor_001_EmfPlusRecord"),
                                   ("keyword", lambda: REC.EmfPlusRecord(source=source), "ctor_001_EmfPlusRecord")):
            with self.subTest(label):
                self.assertEqual(standin.entries_called(call, owner("EmfPlusRecord")), [entry])
        texts = attempt_texts(self, lambda: REC.EmfPlusRecord(1))
        self.assertEqual(len(texts), 2)
        self.assertIn("takes at most 0 arguments", texts[0])
        self.assertEqual(texts[1], "can't build EmfPlusRecord value from 'int'")

    def test_every_record_takes_one_source(self):
        base = REC.EmfPlusRecord()
        base.size = 1234
        for name in RECORDS:
            cls, ctor = getattr(REC, name), "ctor_000_" + name
            with self.subTest(name):
                error = raised(cls)
                self.assertIsInstance(error, TypeError)
                self.assertIsInstance(error.args[0], str, "one signature: the parse error unchanged")
                error = raised(lambda: cls(base, base))
                self.assertIsInstance(error, TypeError)
                self.assertIsInstance(error.args[0], str)
                with self.assertRaises(TypeError) as caught:
                    cls(5)
                self.assertEqual(str(caught.exception), "can't build EmfPlusRecord value from 'int'")
                self.assertEqual(standin.entries_called(lambda: cls(base), owner(name)), [ctor])
                made = cls(source=base)
                self.assertIs(type(made), cls)
                self.assertEqual(made.size, 1234, "the source's handle reached the constructor")
                # None passes the converter; the managed copy refuses a null source.
                self.assertEqual(standin.entries_called(lambda: self.assertIsInstance(
                    raised(lambda: cls(source=None)), RuntimeError), owner(name)), [ctor])
                for action in (lambda: setattr(made, "type", CONSTS.EmfPlusRecordType.EMF_PLUS_CLEAR),
                               lambda: delattr(made, "type")):
                    self.assertIsInstance(raised(action), AttributeError)

    def test_a_copy_takes_the_shared_fields(self):
        rec = REC.EmfPlusRecord()
        self.assertEqual(standin.model_field_bits(inline_handle(rec), "Type") or 0, 0)
        rec.flags = -2
        rec.data_size = 77
        clear = REC.EmfPlusClear(rec)
        self.assertEqual((clear.flags, clear.data_size), (-2, 77))
        clear.argb_32_color = -16777216
        self.assertEqual(REC.EmfPlusRecord(clear).flags, -2)
        rec.flags = 5
        self.assertEqual(clear.flags, -2, "the copy keeps fields of its own")


class RecordTypeTest(unittest.TestCase):
    def test_read_at_its_width(self):
        rec = REC.EmfPlusRecord()
        with self.assertRaisesRegex(ValueError, "^0 is not a valid EmfPlusRecordType$"):
            rec.type  # noqa: B018  (a fresh record leaves Type 0)
        standin.set_model_field_bits(inline_handle(rec), "Type", 0x4012)
        self.assertIs(rec.type, CONSTS.EmfPlusRecordType.EMF_PLUS_DRAW_ARC)
        for bits in (0x4000, 0xFFFF):
            with self.subTest(hex(bits)):
                standin.set_model_field_bits(inline_handle(rec), "Type", bits)
                with self.assertRaises(ValueError):
                    rec.type  # noqa: B018
        self.assertEqual(standin.entries_called(lambda: raised(lambda: rec.type), owner("EmfPlusRecord")),
                         ["get_Type"])


class RedeclaredTest(unittest.TestCase):
    CASES = (("EmfPlusComment", "flags", "Flags", -7), ("EmfPlusEndOfFile", "flags", "Flags", 32767),
             ("EmfPlusGetDc", "flags", "Flags", -32768), ("EmfPlusSerializableObject", "flags", "Flags", 1),
             ("EmfPlusDrawArc", "size", "Size", -1), ("EmfPlusDrawArc", "data_size", "DataSize", 2 ** 31 - 1))

    def test_own_entries_on_the_type_and_the_base_descriptor_on_demand(self):
        base = REC.EmfPlusRecord()
        for name, prop, managed, value in self.CASES:
            obj = getattr(REC, name)(base)
            with self.subTest(name=name, prop=prop):
                self.assertIn(prop, vars(getattr(REC, name)))
                for label, action, calls_own in (
                        ("get", lambda: getattr(obj, prop), True),
                        ("set", lambda: setattr(obj, prop, value), True),
                        ("base descriptor", lambda: getattr(REC.EmfPlusRecord, prop).__get__(obj), False)):
                    own = standin.entries_called(action, owner(name))
                    shared = standin.entries_called(action, owner("EmfPlusRecord"))
                    entry = ("set_" if label == "set" else "get_") + managed
                    self.assertEqual((own, shared), (([entry], []) if calls_own else ([], [entry])), label)
                self.assertEqual(getattr(obj, prop), value)

    def test_inherited_fields_use_the_base_table(self):
        clear = REC.EmfPlusClear(REC.EmfPlusRecord())
        self.assertNotIn("flags", vars(REC.EmfPlusClear))
        self.assertEqual(standin.entries_called(lambda: clear.flags, owner("EmfPlusRecord")), ["get_Flags"])
        self.assertEqual(standin.entries_called(lambda: clear.flags, owner("EmfPlusClear")), [])
        with self.assertRaises(AttributeError) as caught:
            del REC.EmfPlusComment(REC.EmfPlusRecord()).size
        self.assertEqual(str(caught.exception),
                         "'%sEmfPlusComment' object does not support deletion of 'size' property" % FULL)


if __name__ == "__main__":
    unittest.main()
