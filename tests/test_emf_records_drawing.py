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

import _core_text  # noqa: E402  (its FakeBuffer exports whatever view it is told)
import zorvik.imaging as imaging  # noqa: E402
from support.objects import inline_handle  # noqa: E402

REC = imaging.fileformats.emf.emf.records
CONSTS = imaging.fileformats.emf.emf.consts
OBJECTS = imaging.fileformats.emf.emf.objects
NAMESPACE = "Zorvik.Imaging.FileFormats.Emf.Emf.Records"
OBJECTS_NAMESPACE = "Zorvik.Imaging.FileFormats.Emf.Emf.Objects"
POINT_ARRAY = "Zorvik.Tiblor.Generic.SiApiArray_1345708E"
REFUSED = ("System.InvalidOperationException", "refused")
NAMESPACES = (NAMESPACE,)
DRAWING_BASES = ("EmfDrawingRecordType", "EmfBoundedRecord", "EmfPolyShape", "EmfPolyPolyShape")
STATE_BASES = ("EmfStateRecordType", "EmfTransformRecordType", "EmfObjectCreationRecordType",
               "EmfObjectManipulationRecordType", "EmfOpenGlRecordType", "EmfPathBracketRecordType")
# Loading the catalogue validates all of it: once.
TYPES = catalogued(NAMESPACES)


def owner(name):
    namespace, entry = TYPES[name] if name in TYPES else catalogued((OBJECTS_NAMESPACE,))[name]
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
    ENTRY_COUNTS = {"EmfSmallTextOut": 24, "EmfColorMatchToTargetW": 18, "EmfSetMapMode": 9, "EmfPolyDraw16": 8,
                    "EmfAbortPath": 6}
    SAMPLED_COUNTS = True
    FIRST_USE = """
        records = imaging.fileformats.emf.emf.records
        for name in dir(records):
            cls = getattr(records, name)
            if isinstance(cls, type) and name.startswith("Emf") and hasattr(cls, "_type_of"):
                cls._type_of()
        """

    def test_counts_per_base(self):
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
        copies = sum(1 for name in drawing + state for c in TYPES[name][1]["constructors"]
                     if c["params"])
        self.assertEqual(copies, 93)
        enumerations = [e["name"] for data in format_types.loaded() if data["namespace"] == NAMESPACE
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
        self.assertEqual(attempt_texts(self, lambda: REC.EmfPolyBezierTo16(source=source)),
                         ["function missing required argument 'record' (pos 1)",
                          "function takes at most 0 keyword arguments (1 given)"])
        # The () form comes first on the map-mode record, and so does its text.
        self.assertEqual(attempt_texts(self, lambda: REC.EmfSetMapMode(source=source)),
                         ["function takes at most 0 keyword arguments (1 given)",
                          "function missing required argument 'record' (pos 1)"])
        for call, text in ((lambda: REC.EmfPolyDraw16(), "function missing required argument 'source' (pos 1)"),
                           (lambda: REC.EmfAbortPath(source), "function takes at most 0 arguments (1 given)")):
            self.assertEqual(attempt_texts(self, call), text)  # one form: the parser's own text, no list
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

    def test_a_view_refused_for_a_simple_request(self):
        # A strided memoryview refuses the simple request itself; an exporter
        # that lends a strided view all the same has it released.
        for label, record, prop in (("profile data", REC.EmfSetIcmProfileA(REC.EmfRecord()), "data"),
                                    ("region data", REC.EmfInvertRgn(REC.EmfRecord()), "rgn_data")):
            setattr(record, prop, b"kept")
            for value, text in ((memoryview(b"abcd")[::2], "can't get internal buffer"),
                                (_core_text.FakeBuffer(16, True), "buffer is not contiguous")):
                with self.subTest(label, value=type(value).__name__):
                    live = standin.live_handles()
                    with self.assertRaises(BufferError) as caught:
                        setattr(record, prop, value)
                    self.assertEqual(str(caught.exception), text)
                    self.assertEqual(getattr(value, "exports", 0), 0, "the lent view is released")
                    self.assertEqual(bytes(getattr(record, prop)), b"kept")
                    self.assertEqual(standin.live_handles(), live)



class AssignabilityErrorsTest(unittest.TestCase):
    """A managed error in the assignability test is raised as it stands,
    never read as an answer: not by the builtin, not by a converter."""

    def tearDown(self):
        standin.clear_throws()

    def test_the_builtin_raises_the_managed_error(self):
        foreign = REC.EmfRecord()
        for name in ("EmfPolyline", "EmfSetMapMode", "EmfAbortPath"):
            with self.subTest(name):
                cls = getattr(REC, name)
                cls._type_of()
                standin.throw_next(owner(name), "btp_IsAssignable", *REFUSED)
                with self.assertRaisesRegex(RuntimeError, "InvalidOperationException.*refused"):
                    cls._is_assignable(foreign)

    def test_a_converter_raises_the_managed_error_and_accepts_nothing(self):
        # Each value wraps a managed object of another type, so only the
        # managed test can accept it.  Where a second form is tried, the
        # error is that attempt's text, not the converter's refusal.
        managed = "Proxy error(System.InvalidOperationException): refused"
        cases = (
            ("copy form alone", owner("EmfRecord"), lambda: REC.EmfPolyDraw16(OBJECTS.EmfLogFont()), None),
            ("copy form", owner("EmfRecord"), lambda: REC.EmfPolyline(OBJECTS.EmfLogFont()),
             [managed, "function takes at most 0 arguments (1 given)"]),
            ("record keyword", owner("EmfRecord"), lambda: REC.EmfLineTo(record=OBJECTS.EmfLogFont()),
             [managed, "function takes at most 0 keyword arguments (1 given)"]),
            ("object property", owner("EmfLogPen"),
             lambda: setattr(REC.EmfCreatePen(REC.EmfRecord()), "log_pen", OBJECTS.EmfLogFont()), None),
            ("point array", POINT_ARRAY, lambda: setattr(REC.EmfPolyline(), "a_points", REC.EmfRecord()), None),
        )
        for label, class_name, call, texts in cases:
            with self.subTest(label):
                live = standin.live_handles()
                standin.throw_next(class_name, "btp_IsAssignable", *REFUSED)
                if texts is None:
                    with self.assertRaises(RuntimeError) as caught:
                        call()
                    self.assertEqual(str(caught.exception), managed)
                else:
                    self.assertEqual(attempt_texts(self, call), texts)
                standin.clear_throws()
                self.assertEqual(standin.live_handles(), live)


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

    def test_a_managed_layout_mode_no_member_has_is_the_value_error(self):
        for record in (imaging.fileformats.wmf.objects.WmfSetLayout(), REC.EmfSetLayout(REC.EmfRecord())):
            with self.subTest(type(record).__name__):
                standin.set_model_field_bits(inline_handle(record), "LayoutMode", 2)
                with self.assertRaisesRegex(ValueError, r"^2 is not a valid (EmfSetLayout\.)?LayoutModeEnum$"):
                    record.layout_mode


class ModelRoundTripTest(unittest.TestCase):
    """Every settable property of a plain kind (number, text, bytes,
    enumeration of any namespace, structure) keeps what it is given, two
    different values in turn, on every drawing and state record made."""

    NUMBERS = {"int32": lambda n, p: 1000 * p + n, "float": lambda n, p: 0.5 * p + n,
               "string": lambda n, p: "text %d/%d" % (n, p), "bytes": lambda n, p: bytes((p, n % 256))}

    @classmethod
    def setUpClass(cls):
        cls.index = catalogue.Index(format_types.loaded())

    def python_class(self, namespace, entry):
        found = imaging
        for part in namespace.split(".")[2:]:
            found = getattr(found, part.lower())
        if entry.get("owner"):
            found = getattr(found, entry["owner"])
        return getattr(found, entry["name"])

    def value(self, converter, n, which):
        """A value of the converter for pass 1 or 2, or None for a kind not checked here."""
        if converter in self.NUMBERS:
            return self.NUMBERS[converter](n, which)
        found = None if converter.startswith("array:") else self.index.find(converter)
        if not found or not found[1]:
            return None
        namespace, entry = found
        if "members" in entry:
            return getattr(self.python_class(namespace, entry), entry["members"][-1 if which == 1 else 0][0])
        if entry.get("kind") == "structure":
            params = max((c["params"] for c in entry["constructors"]
                          if all(kind == "int32" for _, kind in c["params"])), key=len)
            return self.python_class(namespace, entry)(*[10 * which + n + i for i in range(len(params))])
        return None

    def test_plain_properties_keep_what_they_are_given(self):
        names = family(DRAWING_BASES + STATE_BASES) + ["EmfLineTo", "EmfMoveToEx", "EmfDeleteObject",
                                                       "EmfSelectObject", "EmfSetMapMode"]
        checked = set()
        for name in names:
            entry = TYPES[name][1]
            if not entry["constructors"]:
                continue  # a base of others
            cls = getattr(REC, name)
            record = cls() if any(not c["params"] for c in entry["constructors"]) else cls(REC.EmfRecord())
            props, base = [], name
            while base in TYPES:  # the declaring bases' properties too
                props += [prop for prop in TYPES[base][1]["properties"] if prop["set"]]
                base = TYPES[base][1].get("base")
            for which in (1, 2):
                values = [(prop, self.value(prop["value"], n, which)) for n, prop in enumerate(props)]
                values = [(prop, value) for prop, value in values if value is not None]
                for prop, value in values:
                    setattr(record, prop["python"], value)
                for prop, value in values:
                    with self.subTest(name, property=prop["python"], which=which):
                        got = getattr(record, prop["python"])
                        self.assertEqual(bytes(got) if prop["value"] == "bytes" else got, value)
                        checked.add((name, prop["python"]))
        # The number, enumeration and structure properties of the records, theirs and their bases'.
        self.assertEqual(len(checked), 360)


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
        single = [name for name in family(("EmfPolyShape",)) if name != "EmfPolyShape"]
        multi = [name for name in family(("EmfPolyPolyShape",)) if name != "EmfPolyPolyShape"]
        self.assertEqual((len(single), len(multi)), (12, 4))
        lines = self.run_failing("EmfPolyShape", single + multi + ["EmfEllipse"])
        for name, line in zip(single, lines):
            self.assertTrue(line.startswith(name + " refused") and "refereced" in line, line)
        self.assertEqual(lines[len(single):], ["%s made" % name for name in multi + ["EmfEllipse"]])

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
