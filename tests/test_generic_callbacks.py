"""The table of Python-sequence callback tables the module registers, reached
by position as the managed side reaches it.  An element type's list,
sequence and iterator slots convert items into the element's managed form.
The element-taking slots of the ICmxDocElement tables are
tests/test_cmx.py's."""
import ctypes
import os
import struct
import sys
import unittest

import _core_objects
import zorvik.imaging as imaging
import zorvik.lumiret as lumiret
from support import standin
from support.objects import SilentSequence
from support.leaks import setUpModule, tearDownModule  # noqa: F401

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools"))
import generic  # noqa: E402  (tools/ is not a package)

I32, PTR, OBJ = ctypes.c_int32, ctypes.c_void_p, ctypes.py_object
# The signature of each slot, by the arguments the managed side passes.
SIGNATURES = {
    "get_item": {"pylist": (OBJ, I32, PTR), "pyseq": (OBJ, I32, PTR, PTR)},
    "iter_next": {"pyiter": (OBJ, PTR, PTR)},
    "set_item": {"pylist": (OBJ, I32, PTR)}, "insert": {"pylist": (OBJ, I32, PTR)},
    "add": {"pylist": (OBJ, PTR)}, "remove": {"pylist": (OBJ, PTR)},
    "contains": {"pylist": (OBJ, PTR), "pyseq": (OBJ, PTR)}, "index_of": {"pylist": (OBJ, PTR), "pyseq": (OBJ, PTR)},
}

INT32_MAX = 2 ** 31 - 1


def counted_alone(value):
    """Whether the test alone moves `value`'s count: None and a small int are
    objects the whole process shares (before 3.12 counted), whose count any
    other code may change."""
    return value is not None and not (type(value) is int and -5 <= value <= 256)
TIFF = imaging.fileformats.tiff.enums
EMF_POINTS = imaging.fileformats.emf.emf.consts.EmfPointEnum
INT_ERROR = (TypeError, "integer argument expected, got 'str'")


def cmx_specs():
    return imaging.fileformats.cmx.objectmodel.specs


def emfplus_objects():
    return imaging.fileformats.emf.emfplus.objects
def emf_objects():
    return imaging.fileformats.emf.emf.objects


def emfplus_records():
    return imaging.fileformats.emf.emfplus.records


def tag_value():
    """A tag value of the stand-in's model (the type has no constructor)."""
    made = _core_objects.wrap("sealed", standin.new_model_object(
        "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_FileFormats.WrpNs_Tiff.WrpCs_TiffData_48416637"), lumiret.Object)
    return imaging.fileformats.tiff.TiffDataType._reinterpret_obj(made)


def tiff_frame():
    """A TIFF frame of one pixel."""
    return imaging.fileformats.tiff.TiffFrame(imaging.imageoptions.TiffOptions(TIFF.TiffExpectedFormat.DEFAULT), 1, 1)


def f32(value):
    return struct.unpack("f", struct.pack("f", value))[0]


# The ready element types: (generic code, list position, sequence position,
# managed form, valid items (boundary values and None where the converter
# takes it), an item of the wrong type and its error, an item out of range
# and its error).  Positions and forms are those the managed side was built
# with.
ELEMENTS = [
    ("FEEEDA53", 0, 63, "variant", lambda: [imaging.CmykColor()], "x",
     (TypeError, "can't build CmykColor value from 'str'"), None),
    ("625B1A7D", 1, 64, "variant", lambda: [imaging.Color()], 1, (TypeError, "can't build Color value from 'int'"),
     None),
    ("BEA10916", 2, 65, "handle", lambda: [imaging.ColorMap(), None], "x", None, None),
    ("6555472E", 3, 66, "handle", lambda: [imaging.Figure(), None], "x", None, None),
    ("1ECCFEB7", 4, 67, "handle", lambda: [imaging.fileformats.cdr.objects.CdrStyle(), None], 1,
     (TypeError, "can't build CdrStyle value from 'int'"), None),
    ("EAF0A581", 5, 68, "handle", lambda: [imaging.fileformats.cdr.types.CdrGradientStop(), None], "x",
     (TypeError, "can't build CdrGradientStop value from 'str'"), None),
    ("C189B195", 6, 69, "variant", lambda: [imaging.fileformats.cdr.types.PointD(0.5, -1.5)], None,
     (TypeError, "can't build PointD value from 'NoneType'"), None),
    ("D2A1E00D", 26, 88, "handle",
     lambda: [imaging.fileformats.opendocument.objects.graphic.OdMoveTo(None),
              imaging.fileformats.opendocument.objects.graphic.OdPage(None), None], "x",
     (TypeError, "can't build OdGraphicObject value from 'str'"), None),
    ("E27021A2", 7, 70, "variant", lambda: [None], 5, (TypeError, "can't build ICmxDocElement value from 'int'"),
     None),
    ("499ABFFB", 9, 71, "handle", lambda: [cmx_specs().CmxPathPointSpec(), None], "x",
     (TypeError, "can't build CmxPathPointSpec value from 'str'"), None),
    ("217B00B1", 10, 72, "handle", lambda: [cmx_specs().CmxRasterImage(), None], 5,
     (TypeError, "can't build CmxRasterImage value from 'int'"), None),
    ("4AC46A1C", 11, 73, "handle", lambda: [imaging.fileformats.cmx.objectmodel.styles.CmxColor(), None], 5,
     (TypeError, "can't build CmxColor value from 'int'"), None),
    ("42A43F05", 12, 74, "handle",
     lambda: [imaging.fileformats.core.vectorpaths.LengthRecord(), imaging.fileformats.core.vectorpaths.BezierKnotRecord(),
              None], "x", (TypeError, "can't build VectorPathRecord value from 'str'"), None),
    # Flags of 8 bits: a combination Python makes beyond them is refused, not cut down.
    # The EMF+ object arrays: an element is refused unless it is of the declared type.
    ("7803D605", 20, 82, "handle",
     lambda: [emfplus_objects().EmfPlusPathPointType(), emfplus_objects().EmfPlusPathPointTypeRle(), None], "x",
     (TypeError, "can't build EmfPlusBasePointType value from 'str'"), None),
    ("354629BA", 21, 83, "handle",
     lambda: [emfplus_objects().EmfPlusBlendColors(), emfplus_objects().EmfPlusBlendFactors(), None],
     2.5, (TypeError, "can't build EmfPlusBlendBase value from 'float'"), None),
    ("3713B174", 22, 84, "handle", lambda: [emfplus_objects().EmfPlusCharacterRange(), None], "x",
     (TypeError, "can't build EmfPlusCharacterRange value from 'str'"), None),
    ("013B3C03", 23, 85, "handle", lambda: [emfplus_objects().EmfPlusRegionNode(), None], 5,
     (TypeError, "can't build EmfPlusRegionNode value from 'int'"), None),
    # The EMF+ records: any record kind is an item, a non-record is refused.
    ("147D39B3", 24, 86, "handle",
     lambda: [emfplus_records().EmfPlusRecord(), emfplus_records().EmfPlusClear(emfplus_records().EmfPlusRecord()),
              None], "x", (TypeError, "can't build EmfPlusRecord value from 'str'"), None),
    ("C642B541", 13, 75, "u8", lambda: [EMF_POINTS.MOVETO | EMF_POINTS.CLOSEFIGURE, EMF_POINTS(0)], 6,
     (TypeError, "can't build EmfPointEnum value from 'int'"),
     (EMF_POINTS(256), (OverflowError, "value '256' is out of the UINT8 range"))),
    # The EMF objects' arrays: classes, None taken.
    ("9A223DA2", 14, 76, "handle", lambda: [emf_objects().EmfFormat(), None], 5,
     (TypeError, "can't build EmfFormat value from 'int'"), None),
    ("F6F34989", 15, 77, "handle", lambda: [emf_objects().EmfGradientRectangle(), None], "x",
     (TypeError, "can't build EmfGradientRectangle value from 'str'"), None),
    ("486FA73C", 16, 78, "handle", lambda: [emf_objects().EmfPoint28To4(), None], emf_objects().EmfFormat(),
     (TypeError, "can't build EmfPoint28To4 value from 'zorvik.imaging.fileformats.emf.emf.objects.EmfFormat'"), None),
    ("7C7C896A", 17, 79, "handle", lambda: [emf_objects().EmfText(), None], 5,
     (TypeError, "can't build EmfText value from 'int'"), None),
    ("CE857147", 18, 80, "handle", lambda: [emf_objects().EmfTriVertex(), None], "x",
     (TypeError, "can't build EmfTriVertex value from 'str'"), None),
    ("12352BF7", 19, 81, "handle", lambda: [emf_objects().EmfUniversalFontId(), None], 5,
     (TypeError, "can't build EmfUniversalFontId value from 'int'"), None),
    ("4AACEDD0", 25, 87, "handle", lambda: [None], 5,
     (TypeError, "can't build EmfSpoolFontDefinitionRecordType value from 'int'"), None),
    ("49A0DABC", 27, 89, "i32", lambda: [TIFF.TiffSampleFormats.UINT, TIFF.TiffSampleFormats.COMPLEX_IEEE_FP], 1,
     (TypeError, "can't build TiffSampleFormats value from 'int'"), None),
    ("BED0CDEB", 28, 90, "i32", lambda: [TIFF.TiffTags.SUB_FILE_TYPE, TIFF.TiffTags.XP_SUBJECT],
     TIFF.TiffSampleFormats.UINT, (TypeError, "can't build TiffTags value from 'TiffSampleFormats'"), None),
    ("016A6CD9", 30, 92, "handle", lambda: [tag_value(), None], "x",
     (TypeError, "can't build TiffDataType value from 'str'"), None),
    ("B1F44FA3", 29, 91, "handle", lambda: [imaging.fileformats.tiff.pathresources.PathResource(), None], "x",
     (TypeError, "can't build PathResource value from 'str'"), None),
    ("74EA2F28", 31, 93, "handle", lambda: [tiff_frame(), None], imaging.Figure(),
     (TypeError, "can't build TiffFrame value from 'zorvik.imaging.Figure'"), None),
    ("6BABA6EA", 34, 96, "handle", lambda: [imaging.fileformats.wmf.objects.WmfScanObject(), None], 5,
     (TypeError, "can't build WmfScanObject value from 'int'"), None),
    ("1B67E715", 32, 94, "handle", lambda: [imaging.fileformats.tiff.TiffRational(1, 2), None],
     imaging.fileformats.tiff.TiffSRational(1, 2),
     (TypeError, "can't build TiffRational value from 'zorvik.imaging.fileformats.tiff.TiffSRational'"), None),
    ("F02F20AC", 33, 95, "handle", lambda: [imaging.fileformats.tiff.TiffSRational(-1, 2), None], "x",
     (TypeError, "can't build TiffSRational value from 'str'"), None),
    ("98B5B8CE", 35, 97, "handle", lambda: [None], imaging.Figure(), None, None),
    ("5CFF96ED", 36, 98, "variant", lambda: [imaging.imagefilters.complexutils.Complex()], None, None, None),
    ("EAF7F1FF", 37, 99, "handle", lambda: [imaging.imageoptions.VectorRasterizationOptions(), None], 2.5,
     None, None),
    ("B3E2D7F2", 38, 100, "handle", lambda: [None], imaging.Figure(), None, None),
    ("36D2EF95", 39, 101, "handle", lambda: [imaging.masking.options.AssumedObjectData(), None], "x", None, None),
    ("54BE9857", 40, 102, "handle", lambda: [None], "x", None, None),
    ("1345708E", 41, 103, "variant", lambda: [imaging.Point(-2 ** 31, INT32_MAX)], "x",
     (TypeError, "can't build Point value from 'str'"), None),
    ("1D8CC1EB", 43, 104, "variant", lambda: [None], 2.5, (TypeError, "can't build Array value from 'float'"), None),
    ("A55370F3", 44, 105, "variant", lambda: [imaging.PointF(0.5, -1.5)], None,
     (TypeError, "can't build PointF value from 'NoneType'"), None),
    ("FB027BCC", 45, 106, "handle", lambda: [None], imaging.ColorMap(), None, None),
    ("062F9082", 46, 107, "variant", lambda: [imaging.Rectangle(1, 2, 3, 4)], imaging.Point(),
     (TypeError, "can't build Rectangle value from 'zorvik.imaging.Point'"), None),
    ("8857538E", 47, 108, "variant", lambda: [imaging.RectangleF(1.5, 2, 3, 4)], "x",
     (TypeError, "can't build RectangleF value from 'str'"), None),
    ("A0FB8FA6", 48, 109, "handle", lambda: [imaging.shapes.RectangleShape(), None], "x", None, None),
    ("728689B6", 49, 110, "bytes", lambda: [b"a\x00\xff", bytearray(b"z"), b"", None], "x",
     (TypeError, "can't build byte[] from 'str'"), None),
    ("23DE84C0", 50, 111, "f64", lambda: [1.5, -0.0, 1e308, 7], "x", None, None),
    ("FAEE3A42", 51, 112, "i16", lambda: [-2 ** 15, 2 ** 15 - 1], "x", INT_ERROR, (2 ** 15, OverflowError)),
    ("1C150A13", 52, 113, "i32", lambda: [-2 ** 31, 0, INT32_MAX], True, (TypeError, "integer argument expected, got 'bool'"),
     (2 ** 31, (OverflowError, "value '2147483648' is out of the INT32 range"))),
    ("E2EB6BB6", 53, 114, "variant", lambda: [None], 2.5, (TypeError, "can't build Array value from 'float'"), None),
    ("BF619653", 54, 115, "i64", lambda: [-2 ** 63, 2 ** 63 - 1], "x", INT_ERROR, (2 ** 63, OverflowError)),
    ("AB001DF4", 55, 116, "variant", lambda: [7, "text", imaging.Point(1, 2), imaging.ColorMap(), None], object(),
     (TypeError, "unknown variant type"), None),
    ("F74F45EF", 56, 117, "i8", lambda: [-128, 127], "x", INT_ERROR, (128, OverflowError)),
    ("A4A4219C", 57, 118, "f32", lambda: [0.1, -3.5], "x", None, None),
    ("2A2B9FCC", 58, 119, "variant", lambda: [None], 2.5, (TypeError, "can't build Array value from 'float'"), None),
    ("B3A70401", 59, 120, "string", lambda: ["", "text", "\U0001f600", None], 5,
     (TypeError, "can't build String from 'int'"), None),
    ("4FC011C9", 60, 121, "u16", lambda: [0, 2 ** 16 - 1], "x", None, (2 ** 16, OverflowError)),
    ("A987E49E", 61, 122, "u32", lambda: [0, 2 ** 32 - 1], "x", None, (2 ** 32, OverflowError)),
    ("AA81E28F", 62, 123, "u64", lambda: [0, 2 ** 64 - 1], "x", None, (2 ** 64, OverflowError)),
]
POINT_ITERATOR = 42
# The ICmxDocElement tables (tests/test_cmx.py): list, iterator and sequence.
CMX_TABLES = {7, 8, 70}


def expected(form, value):
    """What the managed side keeps of an element, as py_values() gives it."""
    if value is None:
        return (0, None)
    if form == "handle":
        return (0, str(value))
    if form == "string":
        return (2, value)
    if form == "bytes":
        return (1, bytes(value).decode("latin-1"))
    if form == "variant":
        if isinstance(value, str):
            return (2, value)
        if isinstance(value, int):
            return (5, value)
        return (0 if isinstance(value, imaging.ColorMap) else 1, str(value))
    return (1, value)


def received(form):
    """The one value the last call gave, numbers read back as numbers."""
    values = standin.py_values()
    standin.clear_py_values()
    if len(values) != 1:
        return values
    kind, payload = values[0]
    if form in ("f32", "f64"):
        return (kind, float(payload))
    if form.startswith(("i", "u")):
        return (kind, int(payload))
    return (kind, payload)


def registered_tables():
    index = standin.registrations().index("SetPyGenericCallbacks")
    return ctypes.cast(standin.registered_table(index), ctypes.POINTER(ctypes.c_void_p))


def call_slot(table, slot, access, target):
    """Calls one slot with arguments of its signature, the interpreter lock
    held; a pending error is raised."""
    signature = SIGNATURES[slot][access]
    function = ctypes.PYFUNCTYPE(I32, *signature)(table)
    args = [target if kind is OBJ else 0 for kind in signature]
    keep, out = ctypes.c_void_p(), (ctypes.c_uint64 * 2)()
    if access != "pylist" and slot in ("get_item", "iter_next"):
        args[-2:] = [ctypes.addressof(keep), ctypes.addressof(out)]
    elif slot == "get_item":
        args[-1] = ctypes.addressof(out)
    return function(*args)


class GenericCallbackTablesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tables = generic.load(os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                                               "api")).callback_tables()

    def tearDown(self):
        standin.clear_py_values()
        standin.release_recently_kept()

    def test_is_the_eighth_registration(self):
        self.assertEqual(standin.registrations().index("SetPyGenericCallbacks"), 7)

    def test_the_cases_stand_at_their_positions(self):
        for code, list_position, seq_position, *_ in ELEMENTS:
            self.assertEqual(self.tables[list_position].name, "m_pygn_pylist_%s_pytocsfx" % code)
            self.assertEqual(self.tables[seq_position].name, "m_pygn_pyseq_%s_pytocsfx" % code)
        self.assertEqual(self.tables[POINT_ITERATOR].name, "m_pygn_pyiter_1345708E_pytocsfx")

    def test_every_position_holds_a_table_of_its_own(self):
        registered = registered_tables()
        for position in range(len(self.tables)):
            self.assertTrue(registered[position], position)
        self.assertEqual(len({registered[position] for position in range(len(self.tables))}), 124)
        # Each is reached by a case: here, or for the ICmxDocElement tables in tests/test_cmx.py.
        cases = {row[1] for row in ELEMENTS} | {row[2] for row in ELEMENTS} | {POINT_ITERATOR} | CMX_TABLES
        self.assertEqual(cases, set(range(len(self.tables))))

    def test_valid_items_cross_in_their_form(self):
        # A list item is borrowed (no reference comes back); a sequence item
        # comes back through `keep`, a negative index counting from the end.
        for code, list_position, seq_position, form, valid, *_ in ELEMENTS:
            items = valid()
            for index, value in enumerate(items):
                with self.subTest(code=code, value=value):
                    before = sys.getrefcount(value)
                    self.assertEqual(standin.py_generic_callback(list_position, "pylist", form, items, index)[:3],
                                     (0, None, False))
                    self.assert_received(form, value)
                    if counted_alone(value):
                        self.assertEqual(sys.getrefcount(value), before)
                    for at in (index, index - len(items)):
                        self.assertEqual(standin.py_generic_callback(seq_position, "pyseq", form, tuple(items),
                                                                     at)[:3], (0, None, True))
                        self.assert_received(form, value)

    def assert_received(self, form, value):
        kind, payload = received(form)
        want_kind, want = expected(form, value)
        self.assertEqual(kind, want_kind)
        if form == "f32":
            payload, want = f32(payload), f32(want)
        self.assertEqual(payload, want)

    def test_none_crosses_as_the_form_stands_for_it(self):
        # A null handle, a VariantArg of kind 0, a str view of length -1, and
        # a held buffer left untouched (no data), all with status 0.  The
        # records' padding is not compared.
        for position, form, layout, fields in ((65, "handle", "<Q", (0,)), (116, "variant", "<I4xQ", (0, 0)),
                                               (120, "string", "<iiQ", (-1, 0, 0))):
            with self.subTest(form=form):
                answer, error, kept, got = standin.py_generic_callback(position, "pyseq", form, [None])
                self.assertEqual((answer, error, kept), (0, None, True))
                self.assertEqual(struct.unpack_from(layout, got), fields)
        held, _, data, length = struct.unpack("<I4xQQi4x", standin.py_generic_callback(110, "pyseq", "bytes",
                                                                                       [None])[3])
        self.assertEqual((held, data, length), (0, 0, 0))
        for position, form in ((103, "variant"), (113, "i32"), (111, "f64")):
            with self.subTest(form=form):
                answer, error, kept, _ = standin.py_generic_callback(position, "pyseq", form, [None])
                self.assertEqual((answer, kept, type(error)), (-1, False, TypeError))

    def test_wrong_and_out_of_range_items_fail_with_the_converters_error(self):
        for code, list_position, seq_position, form, _, wrong, wrong_error, too_big in ELEMENTS:
            cases = [(wrong, wrong_error or (TypeError, None))] + ([too_big] if too_big else [])
            for value, error in cases:
                error_type, message = error if isinstance(error, tuple) else (error, None)
                for position, access in ((list_position, "pylist"), (seq_position, "pyseq")):
                    with self.subTest(code=code, value=value, access=access):
                        target = [value]
                        before = sys.getrefcount(value)
                        answer, raised, kept, _ = standin.py_generic_callback(position, access, form, target)
                        self.assertEqual((answer, kept), (-1, False))
                        self.assertIsInstance(raised, error_type)
                        if message:
                            self.assertEqual(str(raised), message)
                        del raised
                        if counted_alone(value):
                            self.assertEqual(sys.getrefcount(value), before)
                        self.assertEqual(standin.py_values(), [])

    def test_indexes_out_of_range(self):
        # A list read does not count from the end; a sequence read does.
        for position, access, items, index in ((52, "pylist", [1, 2, 3], 3), (52, "pylist", [1, 2, 3], -1),
                                               (113, "pyseq", (1, 2, 3), 3), (113, "pyseq", (1, 2, 3), -4),
                                               (120, "pyseq", "abc", 3)):
            with self.subTest(access=access, index=index):
                answer, error, kept, _ = standin.py_generic_callback(position, access, "i32", items, index)
                self.assertEqual((answer, type(error), kept), (-2, IndexError, False))
        answer, error, _, _ = standin.py_generic_callback(52, "pylist", "i32", [1], 5, managed=True)
        self.assertEqual((answer, type(error)), (-2, RuntimeError))
        self.assertIn("ArgumentOutOfRangeException", str(error))

    def test_a_str_is_a_sequence_of_characters(self):
        for index, char in enumerate("a\U0001f600b"):
            self.assertEqual(standin.py_generic_callback(120, "pyseq", "string", "a\U0001f600b", index)[:3],
                             (0, None, True))
            self.assertEqual(received("string"), (2, char))

    def test_raising_and_lying_containers(self):
        class Raising:
            def __len__(self):
                return 2

            def __getitem__(self, index):
                raise (IndexError if index else KeyError)("item %d" % index)

        for position, access, target, index, answer, error in (
                (52, "pylist", (1,), 0, -1, SystemError),       # not a list
                (113, "pyseq", 5, 0, -1, TypeError),            # not a sequence
                (113, "pyseq", Raising(), 0, -1, KeyError),
                (113, "pyseq", Raising(), 1, -2, IndexError),
                (52, "pylist", [1.5], 0, -1, TypeError),
                (113, "pyseq", SilentSequence(), 0, -1, SystemError)):
            with self.subTest(target=type(target).__name__, index=index):
                got, raised, kept, _ = standin.py_generic_callback(position, access, "i32", target, index)
                self.assertEqual((got, type(raised), kept), (answer, error, False))

    def test_iterator_steps(self):
        points = [imaging.Point(1, 2), imaging.Point(-3, 4)]
        iterator = iter(points)
        for point in points:
            self.assertEqual(standin.py_generic_callback(POINT_ITERATOR, "pyiter", "variant", iterator)[:3],
                             (0, None, True))
            self.assertEqual(received("variant"), (1, str(point)))
        for _ in range(2):  # an exhausted iterator stays exhausted
            self.assertEqual(standin.py_generic_callback(POINT_ITERATOR, "pyiter", "variant", iterator)[:3],
                             (1, None, False))
        self.assertEqual(standin.py_values(), [])

        def failing():
            yield imaging.Point()
            raise LookupError("step")

        for target, answers in ((iter(["x"]), [(2, TypeError)]), (failing(), [(0, type(None)), (2, LookupError)]),
                                ([points[0]], [(2, TypeError)])):
            for answer, error in answers:
                with self.subTest(target=target, answer=answer):
                    got, raised, kept, _ = standin.py_generic_callback(POINT_ITERATOR, "pyiter", "variant", target)
                    self.assertEqual((got, type(raised), kept), (answer, error, answer == 0))

    def test_a_conversion_that_empties_the_list_is_harmless(self):
        # The Object converter's tests run the item's own Python code, which
        # takes the only reference the list held: the item must outlive the
        # conversion (under the sanitizers: no use after free).
        items = []

        class Leaving:
            @property
            def __class__(self):
                items.clear()
                return int

            def __getattr__(self, name):
                items.clear()
                raise AttributeError(name)

        items.append(Leaving())
        answer, error, kept, _ = standin.py_generic_callback(55, "pylist", "variant", items, 0)
        self.assertEqual((answer, type(error), kept, items), (-1, TypeError, False, []))

    def test_a_python_list_read_whole_by_the_managed_side(self):
        # By index through the list table, a slice of it through the
        # sequence table, and every item through the iterator table.
        points = [imaging.Point(i, -i) for i in range(5)]
        got = []
        for index in range(len(points)):
            standin.py_generic_callback(41, "pylist", "variant", points, index)
            got.append(received("variant")[1])
        self.assertEqual(got, [str(point) for point in points])
        window = points[1:4]
        got = []
        for index in range(len(window)):
            standin.py_generic_callback(103, "pyseq", "variant", window, index)
            got.append(received("variant")[1])
        self.assertEqual(got, [str(point) for point in window])
        iterator, got = iter(points), []
        while standin.py_generic_callback(POINT_ITERATOR, "pyiter", "variant", iterator)[0] == 0:
            got.append(received("variant")[1])
        self.assertEqual(got, [str(point) for point in points])


if __name__ == "__main__":
    unittest.main()
