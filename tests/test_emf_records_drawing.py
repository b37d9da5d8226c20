"""The EMF drawing records and the state, transform, object and path-bracket
records: counts per base, bind logs at first use, the constructor forms, the
value kinds of their properties, the layout mode shared with the WMF
set-layout record, and failing base tables, over the stand-in's model."""
import collections
import math
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools"))
import catalogue  # noqa: E402  (tools/ is not a package)

from support import format_types, procs, standin  # noqa: E402
from support.format_types import attempt_texts, catalogued  # noqa: E402
from support.leaks import setUpModule, tearDownModule  # noqa: E402,F401

import zorvik.imaging as imaging  # noqa: E402

REC = imaging.fileformats.emf.emf.records
CONSTS = imaging.fileformats.emf.emf.consts
NAMESPACE = "Zorvik.Imaging.FileFormats.Emf.Emf.Records"
NAMESPACES = (NAMESPACE,)
DRAWING_BASES = ("EmfDrawingRecordType", "EmfBoundedRecord", "EmfPolyShape", "EmfPolyPolyShape")
STATE_BASES = ("EmfStateRecordType", "EmfTransformRecordType", "EmfObjectCreationRecordType",
               "EmfObjectManipulationRecordType", "EmfOpenGlRecordType", "EmfPathBracketRecordType")
# Loading the catalogue validates all of it: once.
TYPES = catalogued(NAMESPACES)


def owner(name):
    namespace, entry = TYPES[name]
    return format_types.wrapper_class(namespace, entry)


def family(base_names):
    """Types of the catalogue whose chain reaches one of `base_names` (the bases included)."""
    types = TYPES
    found = []
    for name, (_, entry) in types.items():
        chain = [name]
        while chain[-1] in types and chain[-1] not in base_names:
            chain.append(types[chain[-1]][1].get("base"))
        if chain[-1] in base_names:
            found.append(name)
    return found


class TypesTest(format_types.FormatTypesChecks, unittest.TestCase):
    NAMESPACES = NAMESPACES
    ENTRY_COUNTS = {name: entry["entry_count"] for name, (_, entry) in TYPES.items()}
    FIRST_USE = """
        records = imaging.fileformats.emf.emf.records
        for name in dir(records):
            cls = getattr(records, name)
            if isinstance(cls, type) and name.startswith("Emf") and hasattr(cls, "_type_of"):
                cls._type_of()
        """

    def test_counts_per_base_and_stated_entry_counts(self):
        drawing = family(DRAWING_BASES) + ["EmfLineTo", "EmfMoveToEx"]
        state = family(STATE_BASES) + ["EmfDeleteObject", "EmfSelectObject", "EmfSetMapMode"]
        self.assertEqual((len(drawing), len(state)), (44, 65))
        bases = collections.Counter(TYPES[name][1]["base"] for name in drawing + state)
        self.assertEqual(bases["EmfPolyShape"], 12)
        self.assertEqual(bases["EmfPolyPolyShape"], 4)
        self.assertEqual(bases["EmfDrawingRecordType"], 23)
        self.assertEqual(bases["EmfStateRecordType"], 31)
        self.assertEqual(bases["EmfPathBracketRecordType"], 6)
        self.assertEqual(bases["EmfRecord"], 2 + 6 + 3 + 1)
        for name, count in (("EmfSmallTextOut", 24), ("EmfColorMatchToTargetW", 18), ("EmfSetMapMode", 9),
                            ("EmfPolyDraw16", 8), ("EmfAbortPath", 6)):
            self.assertEqual(self.ENTRY_COUNTS[name], count, name)
        copies = sum(1 for name in drawing + state for c in TYPES[name][1]["constructors"]
                     if c["params"])
        self.assertEqual(copies, 93)
        enumerations = [e["name"] for data in catalogue.load() if data["namespace"] == NAMESPACE
                        for e in data["enumerations"]]
        self.assertEqual(enumerations[-1], "LayoutModeEnum")
        self.assertIs(REC.EmfSetLayout.LayoutModeEnum, REC.EmfSetLayout.LayoutModeEnum)


class ConstructorsTest(unittest.TestCase):
    def null_copy(self, cls):
        # A copy form copies the fields of its source: a null one is refused.
        with self.assertRaisesRegex(RuntimeError, "NullReferenceException"):
            cls(None)

    def test_forms_by_the_call_log(self):
        source = REC.EmfRecord()
        cases = (
            ("EmfPolyBezierTo16", lambda: REC.EmfPolyBezierTo16(record=source), ["ctor_000_EmfPolyBezierTo16"]),
            ("EmfPolyBezierTo16", lambda: REC.EmfPolyBezierTo16(), ["ctor_001_EmfPolyBezierTo16"]),
            ("EmfSetMapMode", lambda: REC.EmfSetMapMode(), ["ctor_000_EmfSetMapMode"]),
            ("EmfSetMapMode", lambda: self.null_copy(REC.EmfSetMapMode), ["ctor_001_EmfSetMapMode"]),
            ("EmfExtCreatePen", lambda: REC.EmfExtCreatePen(record=source), ["ctor_000_EmfExtCreatePen"]),
            ("EmfAbortPath", lambda: REC.EmfAbortPath(), ["ctor_000_EmfAbortPath"]),
            ("EmfGradientFill", lambda: REC.EmfGradientFill(source), ["ctor_000_EmfGradientFill"]),
        )
        for name, call, expected in cases:
            with self.subTest(name):
                self.assertEqual(standin.entries_called(call, owner(name)), expected)

    def test_refused_forms(self):
        source = REC.EmfRecord()
        texts = attempt_texts(self, lambda: REC.EmfPolyBezierTo16(source=source))
        self.assertIsInstance(texts, list)
        self.assertEqual(len(texts), 2)
        texts = attempt_texts(self, lambda: REC.EmfSetMapMode(source=source))
        self.assertEqual(len(texts), 2)
        self.assertIn("at most 0", texts[0])  # the () form's text first
        for call in (lambda: REC.EmfPolyDraw16(), lambda: REC.EmfAbortPath(source)):
            with self.assertRaises(TypeError) as caught:
                call()
            self.assertIsInstance(caught.exception.args[0], str)
        with self.assertRaisesRegex(TypeError, "^type has no available constructor$"):
            REC.EmfStateRecordType()

    def test_a_copy_by_the_record_keyword(self):
        src = REC.EmfLineTo()
        src.point = imaging.Point(3, 4)
        self.assertEqual(standin.entries_called(lambda: REC.EmfLineTo(record=src), owner("EmfLineTo")),
                         ["ctor_000_EmfLineTo"])
        copy = REC.EmfLineTo(record=src)
        self.assertEqual((copy.point.x, copy.point.y), (3, 4))
        src.point = imaging.Point(5, 6)
        self.assertEqual(copy.point.x, 3, "the copy keeps fields of its own")


class PropertiesTest(unittest.TestCase):
    def test_inherited_members_use_the_declaring_table(self):
        self.assertEqual(standin.entries_called(lambda: REC.EmfPolyline().bounds, owner("EmfBoundedRecord")),
                         ["get_Bounds"])
        self.assertEqual(standin.entries_called(lambda: REC.EmfSetWorldTransform().xform,
                                                owner("EmfTransformRecordType")), ["get_Xform"])

    def test_point_lists_and_point_types(self):
        record = REC.EmfPolyPolygon()
        record.a_points = [[imaging.Point(1, 2), imaging.Point(3, 4)], [imaging.Point(5, 6)]]
        points = record.a_points
        self.assertEqual([[(p.x, p.y) for p in inner] for inner in points], [[(1, 2), (3, 4)], [(5, 6)]])
        with self.assertRaisesRegex((TypeError, RuntimeError), "can't build EmfPointEnum value from 'int'"):
            REC.EmfPolyDraw().ab_types = [CONSTS.EmfPointEnum.MOVETO, 1]

    def test_single_precision_scales_and_angles(self):
        arc = REC.EmfAngleArc()
        arc.start_angle = 0.1
        self.assertEqual(arc.start_angle, 0.10000000149011612)
        text = REC.EmfExtTextOutW()
        with self.assertRaisesRegex(TypeError, "numeric argument expected, got 'bool'"):
            text.ex_scale = True
        text.ex_scale = 1e300
        self.assertTrue(math.isinf(text.ex_scale))

    def test_gradient_mode_is_the_constants_enumeration(self):
        record = REC.EmfGradientFill(REC.EmfRecord())
        member = list(CONSTS.EmfGradientFill)[0]
        record.ul_mode = member
        self.assertIs(record.ul_mode, member)
        with self.assertRaisesRegex(TypeError, "can't build EmfGradientFill value from"):
            record.ul_mode = REC.EmfGradientFill(REC.EmfRecord())

    def test_read_only_objects_and_buffers(self):
        for name in ("EmfSetIcmProfileA", "EmfSetIcmProfileW", "EmfColorMatchToTargetW"):
            with self.subTest(name):
                record = getattr(REC, name)(REC.EmfRecord())
                for attribute in ("name", "raw_data"):
                    with self.assertRaises(AttributeError):
                        setattr(record, attribute, "x")
        with self.assertRaisesRegex(BufferError, "can't get internal buffer|not contiguous"):
            REC.EmfSetIcmProfileA(REC.EmfRecord()).data = memoryview(b"abcd")[::2]

    def test_a_throwing_assignability_test_is_the_managed_error(self):
        foreign = REC.EmfRecord()
        REC.EmfPolyline._type_of()
        standin.throw_next(owner("EmfPolyline"), "btp_IsAssignable", "System.InvalidOperationException", "refused")
        try:
            with self.assertRaisesRegex(RuntimeError, "refused"):
                REC.EmfPolyline._is_assignable(foreign)
        finally:
            standin.clear_throws()


class JoinTest(unittest.TestCase):
    def test_the_wmf_layout_mode_registers_the_emf_record_first(self):
        done = procs.run_python("""
            import zorvik.imaging as imaging
            record = imaging.fileformats.wmf.objects.WmfSetLayout()
            print(repr(record.layout_mode))
            layout = imaging.fileformats.emf.emf.records.EmfSetLayout
            print(record.layout_mode is layout.LayoutModeEnum.LAYOUT_LTR)
            try:
                record.layout_mode = 8
            except TypeError as error:
                print(error)
            record.layout_mode = layout.LayoutModeEnum.LAYOUT_BITMAPORIENTATIONPRESERVED
            print(int(record.layout_mode))
            """)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        lines = done.stdout.decode().splitlines()
        self.assertIn("LAYOUT_LTR", lines[0])
        self.assertEqual(lines[1:], ["True", "can't build LayoutModeEnum value from 'int'", "8"])


class FailingBasesTest(unittest.TestCase):
    def run_failing(self, base, names):
        done = procs.run_python("""
            import zorvik.imaging as imaging
            records = imaging.fileformats.emf.emf.records
            for name in %r:
                try:
                    getattr(records, name)()
                    print(name, "made")
                except TypeError as error:
                    print(name, "refused", repr(str(error)), repr(str(error.__cause__)))
            """ % (tuple(names),), ZORVIK_STANDIN_FAIL_BIND="%s:btp_CastAs" % owner(base))
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        return done.stdout.decode().splitlines()

    def test_a_failing_poly_shape_table_disables_only_the_single_list_records(self):
        lines = self.run_failing("EmfPolyShape", ("EmfPolyline", "EmfPolyDraw", "EmfPolyPolygon", "EmfEllipse"))
        self.assertIn("refereced", lines[0])
        self.assertIn("refereced", lines[1])
        self.assertEqual(lines[2:], ["EmfPolyPolygon made", "EmfEllipse made"])

    def test_a_failing_state_base_leaves_the_map_mode_working(self):
        lines = self.run_failing("EmfStateRecordType", ("EmfSaveDc", "EmfSetMapMode"))
        self.assertIn("refereced", lines[0])
        self.assertEqual(lines[1], "EmfSetMapMode made")

    def test_a_failing_path_bracket_base_chains_the_widen_path(self):
        lines = self.run_failing("EmfPathBracketRecordType", ("EmfWidenPath",))
        self.assertIn("'one or more refereced type is not initialized'", lines[0])
        self.assertIn("btp_CastAs", lines[0])


if __name__ == "__main__":
    unittest.main()
