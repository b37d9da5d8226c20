"""The EMF objects (fonts, pens, brushes, palettes, headers) and the EMF
records of the base families: the record base and its categories, the
metafile header and its extensions, the bitmap-transfer, clipping, comment,
control and escape records, the blend function and the nested enumerations
the records own."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools"))
import catalogue  # noqa: E402  (tools/ is not a package)

from support import format_types, nomemory, procs, standin  # noqa: E402
from support.format_types import attempt_texts, catalogued  # noqa: E402
from support.leaks import setUpModule, tearDownModule  # noqa: E402,F401
from support.objects import inline_handle, inline_kind  # noqa: E402

import _core_objects  # noqa: E402,F401
import zorvik.imaging as imaging  # noqa: E402
from test_call_path import ROUNDS, SWEEP  # noqa: E402

EMF = imaging.fileformats.emf.emf
OBJECTS, RECORDS, CONSTS = EMF.objects, EMF.records, EMF.consts
OBJECTS_NS = "Zorvik.Imaging.FileFormats.Emf.Emf.Objects"
RECORDS_NS = "Zorvik.Imaging.FileFormats.Emf.Emf.Records"
NAMESPACES = (OBJECTS_NS, RECORDS_NS)
COMMENT_ENUM = RECORDS.EmfCommentRecordType.CommentIdentifierEnum
REFUSED = ("System.InvalidOperationException", "refused")


def owner(name):
    namespace, entry = catalogued(NAMESPACES)[name]
    return format_types.wrapper_class(namespace, entry)


def enumeration_owner(name):
    entry = next(e for data in format_types.loaded() if data["namespace"] == RECORDS_NS
                 for e in data["enumerations"] if e["name"] == name)
    return format_types.wrapper_class(RECORDS_NS, entry)


def record():
    return RECORDS.EmfRecord()


class TypesTest(format_types.FormatTypesChecks, unittest.TestCase):
    NAMESPACES = NAMESPACES
    ENTRY_COUNTS = {
        # objects
        "EmfObject": 5, "EmfHeaderObject": 33, "EmfHeaderExtension1": 12, "EmfHeaderExtension2": 10, "EmfFormat": 14,
        "EmfLogFont": 34, "EmfLogFontEx": 12, "EmfLogFontExDv": 8, "EmfLogFontPanose": 24, "EmfPanose": 26,
        "EmfDesignVector": 12, "EmfUniversalFontId": 10, "EmfBasePen": 9, "EmfLogPen": 14, "EmfLogPenEx": 21,
        "EmfLogBrushEx": 12, "EmfLogPalette": 10, "EmfTriVertex": 18, "EmfGradientRectangle": 10,
        "EmfGradientTriangle": 12, "EmfPoint28To4": 10, "EmfBitFix28To4": 11, "EmfRegionData": 11,
        "EmfRegionDataHeader": 16, "EmfText": 20, "EmfPixelFormatDescriptor": 58, "EmfColorAdjustment": 30,
        "EmfEpsData": 14,
        # records
        "EmfRecord": 14, "EmfBitmapRecordType": 5, "EmfClippingRecordType": 5, "EmfCommentRecordType": 9,
        "EmfControlRecordType": 5, "EmfEscapeRecordType": 7, "EmfMetafileHeader": 18,
        "EmfMetafileHeaderExtension1": 13, "EmfMetafileHeaderExtension2": 11, "EmfBitBlt": 30, "EmfStretchBlt": 39,
        "EmfMaskBlt": 38, "EmfRop4": 8, "EmfBlendFunction": 14, "EmfAlphaBlend": 34, "EmfTransparentBlt": 34,
        "EmfPlgBlt": 34, "EmfSetDiBitsToDevice": 28, "EmfStretchDiBits": 30, "EmfExcludeClipRect": 9,
        "EmfExtSelectClipRgn": 13, "EmfIntersectClipRect": 8, "EmfOffsetClipRgn": 9, "EmfSelectClipPath": 9,
        "EmfSetMetaRgn": 6, "EmfComment": 10, "EmfCommentEmfPlus": 10, "EmfCommentEmfSpool": 13,
        "EmfCommentPublicRecordType": 9, "EmfCommentBeginGroup": 12, "EmfCommentEndGroup": 6,
        "EmfCommentMultiFormats": 12, "EmfCommentWindowsMetaFile": 16, "EmfEof": 11, "EmfDrawEscape": 10,
        "EmfExtEscape": 10, "EmfNamedEscape": 14, "EmfVertexData": 12,
    }
    # The drawing and state records of the same namespace have their own tests.
    ONLY = set(ENTRY_COUNTS) | {"AlphaFormatEnum", "CommentIdentifierEnum", "EmfSpoolRecordIdentifierEnum"}
    FIRST_USE = """
        emf = imaging.fileformats.emf.emf
        for name in %r:
            getattr(emf.objects, name, None) or getattr(emf.records, name)
            (getattr(emf.objects, name, None) or getattr(emf.records, name))._type_of()
        """ % sorted(ENTRY_COUNTS)

    def test_type_counts_per_file_and_base(self):
        # namespace: ({base: types}, {converters: types}, enumerations)
        expected = {
            OBJECTS_NS: ({"MetaObject": 1, "EmfObject": 20, "EmfHeaderObject": 2, "EmfLogFont": 2, "EmfLogFontEx": 1,
                          "EmfBasePen": 2}, {"both": 21, "to_managed": 1, "none": 6}, 0),
            RECORDS_NS: ({"MetaObject": 1, "EmfRecord": 6, "EmfBitmapRecordType": 8, "EmfClippingRecordType": 6,
                          "EmfCommentRecordType": 4, "EmfCommentPublicRecordType": 4, "EmfControlRecordType": 1,
                          "EmfEscapeRecordType": 3, "EmfMetafileHeader": 1, "EmfMetafileHeaderExtension1": 1,
                          None: 3}, {"both": 7, "none": 31}, 3),
        }
        for data in format_types.loaded():
            if data["namespace"] in expected:
                bases, converters, enumerations = {}, {}, len(data["enumerations"])
                owned = [entry for entry in data["enumerations"] if entry["name"] in TypesTest.ONLY]
                enumerations = len(owned) if data["namespace"] == RECORDS_NS else enumerations
                for entry in data["types"]:
                    if data["namespace"] == RECORDS_NS and entry["name"] not in TypesTest.ONLY:
                        continue  # the drawing and state records
                    bases[entry.get("base")] = bases.get(entry.get("base"), 0) + 1
                    converters[entry["converters"]] = converters.get(entry["converters"], 0) + 1
                with self.subTest(data["namespace"]):
                    self.assertEqual((bases, converters, enumerations), expected[data["namespace"]])
        self.assertTrue(issubclass(OBJECTS.EmfObject, imaging.fileformats.emf.MetaObject))
        self.assertTrue(issubclass(RECORDS.EmfRecord, imaging.fileformats.emf.MetaObject))
        self.assertEqual([cls.__base__ for cls in (RECORDS.EmfRop4, RECORDS.EmfVertexData, RECORDS.EmfBlendFunction)],
                         [object] * 3)

    def test_nested_enumerations_stand_in_their_owners(self):
        order = [entry["name"] for _, _, entry in catalogue.registration_order(format_types.loaded())]
        for name, owner_type, underlying, members in [
                ("AlphaFormatEnum", RECORDS.EmfBlendFunction, "Byte", 2),
                ("CommentIdentifierEnum", RECORDS.EmfCommentRecordType, "Int32", 3),
                ("EmfSpoolRecordIdentifierEnum", RECORDS.EmfCommentEmfSpool, "Int32", 1)]:
            with self.subTest(name):
                enumeration = vars(owner_type)[name]
                self.assertFalse(hasattr(RECORDS, name))
                self.assertEqual(enumeration.__qualname__, owner_type.__name__ + "." + name)
                self.assertEqual(len(enumeration.__members__), members)
                self.assertGreater(order.index(name), order.index(owner_type.__name__))
        self.assertIs(RECORDS.EmfComment.CommentIdentifierEnum, COMMENT_ENUM)

    def test_a_failing_bitmap_category_disables_its_records_only(self):
        bitmaps = sorted(name for name, (_, entry) in catalogued(NAMESPACES).items()
                         if entry.get("base") == "EmfBitmapRecordType")
        self.assertEqual(len(bitmaps), 8)
        calls = ["imaging.fileformats.emf.emf.records.%s._type_of" % name
                 for name in bitmaps + ["EmfExcludeClipRect", "EmfComment", "EmfRecord"]]
        lines = procs.validity_errors(calls, owner("EmfBitmapRecordType") + ":btp_TypeOf")
        for name, line in zip(bitmaps, lines):
            with self.subTest(name):
                self.assertIn("btp_TypeOf", line.partition(" | ")[2])
        self.assertEqual(lines[len(bitmaps):], ["made"] * 3)


class RecordTest(unittest.TestCase):
    def test_a_record_from_an_int_lists_three_texts(self):
        self.assertEqual(attempt_texts(self, lambda: RECORDS.EmfRecord(5)),
                         ["function takes at most 0 arguments (1 given)", "can't build EmfRecord value from 'int'",
                          "can't build EmfRecordType value from 'int'"])

    def test_created_from_a_type_the_record_is_of_the_class_it_names(self):
        for record_type, run_time in [(CONSTS.EmfRecordType.EMR_BITBLT, "EmfBitBlt"),
                                      (CONSTS.EmfRecordType.EMR_HEADER, "EmfMetafileHeader"),
                                      (CONSTS.EmfRecordType.EMR_EOF, "EmfEof"),
                                      (CONSTS.EmfRecordType.EMR_POLYGON, "EmfRecord")]:
            with self.subTest(run_time):
                made = RECORDS.EmfRecord.create_from_type(record_type)
                self.assertIs(type(made), RECORDS.EmfRecord)
                self.assertIs(made.type, record_type)
                self.assertEqual(format_types.run_time_type(made), RECORDS_NS + "." + run_time)
        made = RECORDS.EmfRecord.create_from_type(CONSTS.EmfRecordType.EMR_BITBLT)
        cast = RECORDS.EmfBitBlt._cast_as(made)
        self.assertIs(type(cast.value), RECORDS.EmfBitBlt)
        self.assertEqual(inline_handle(cast.value) != 0, True)
        self.assertEqual(format_types.run_time_type(cast.value), format_types.run_time_type(made))
        self.assertIsNone(RECORDS.EmfStretchBlt._cast_as(made).value)

    def test_copy_forms_take_a_base_and_keep_its_fields(self):
        source = record()
        source.size = 12
        source.type = CONSTS.EmfRecordType.EMR_BITBLT
        for cls in (RECORDS.EmfBitBlt, RECORDS.EmfComment, RECORDS.EmfEof, RECORDS.EmfNamedEscape):
            with self.subTest(cls.__name__):
                copy = cls(source)
                self.assertEqual((copy.size, copy.type), (12, CONSTS.EmfRecordType.EMR_BITBLT))
        font = OBJECTS.EmfLogFont()
        font.height = 7
        self.assertEqual(OBJECTS.EmfLogFontEx(font).height, 7)
        with self.assertRaises(TypeError) as caught:
            OBJECTS.EmfLogFontExDv(OBJECTS.EmfLogFont())
        self.assertEqual(str(caught.exception),
                         "can't build EmfLogFontEx value from 'zorvik.imaging.fileformats.emf.emf.objects.EmfLogFont'")
        wrapped = OBJECTS.EmfLogFont._cast_to(OBJECTS.EmfLogFontEx(font)).value
        self.assertIs(type(wrapped), OBJECTS.EmfLogFont)
        self.assertEqual(OBJECTS.EmfLogFontExDv(wrapped).height, 7)

    def test_header_routing(self):
        header_class, extension_class = owner("EmfMetafileHeader"), owner("EmfMetafileHeaderExtension1")
        header = RECORDS.EmfMetafileHeader()

        def refused_null():
            with self.assertRaisesRegex(RuntimeError, "NullReferenceException"):
                RECORDS.EmfMetafileHeader(None)
        for label, call, entry in [("()", RECORDS.EmfMetafileHeader, "ctor_001"), ("(None)", refused_null, "ctor_000"),
                                   ("(h)", lambda: RECORDS.EmfMetafileHeader(header), "ctor_000"),
                                   ("(record=h)", lambda: RECORDS.EmfMetafileHeader(record=header), "ctor_000"),
                                   ("(header=h)", lambda: RECORDS.EmfMetafileHeader(header=header), "ctor_002")]:
            with self.subTest(label):
                self.assertEqual(standin.entries_called(call, header_class), [entry + "_EmfMetafileHeader"])
        extension = RECORDS.EmfMetafileHeaderExtension1(header)
        extension.size, extension.emf_pixel_format_buffer = 9, b"pf"
        made = []
        self.assertEqual(standin.entries_called(
            lambda: made.append(RECORDS.EmfMetafileHeaderExtension1(header=extension)), extension_class),
            ["ctor_000_EmfMetafileHeaderExtension1"])
        self.assertEqual((made[0].size, made[0].emf_pixel_format_buffer), (9, bytearray(b"pf")))
        self.assertEqual(RECORDS.EmfEof(record=extension).size, 9)

    def test_comment_identifiers_take_their_enumeration_only(self):
        comment = RECORDS.EmfComment(record())
        with self.assertRaises(TypeError) as caught:
            comment.comment_identifier = 0
        self.assertEqual(str(caught.exception), "can't build CommentIdentifierEnum value from 'int'")
        comment.comment_identifier = COMMENT_ENUM.EMR_COMMENT_EMFPLUS
        self.assertEqual(standin.model_field_bits(inline_handle(comment), "CommentIdentifier"), 726027589)
        self.assertIs(comment.comment_identifier, COMMENT_ENUM.EMR_COMMENT_EMFPLUS)

    def test_redeclared_properties_call_their_own_entries(self):
        pen = OBJECTS.EmfLogPen()
        for label, read, entry_owner in [("base descriptor", lambda: OBJECTS.EmfBasePen.pen_style.__get__(pen),
                                          "EmfBasePen"),
                                         ("attribute", lambda: pen.pen_style, "EmfLogPen")]:
            with self.subTest(label):
                self.assertEqual(standin.entries_called(read, owner(entry_owner)), ["get_PenStyle"])
        for name in ("EmfLogPen", "EmfLogPenEx"):
            for prop in ("pen_style", "argb_32_color_ref"):
                self.assertIn(prop, vars(getattr(OBJECTS, name)))
        for name in ("EmfCommentRecordType", "EmfComment", "EmfCommentEmfPlus", "EmfCommentEmfSpool",
                     "EmfCommentPublicRecordType"):
            self.assertIn("comment_identifier", vars(getattr(RECORDS, name)), name)

    def test_arrays_of_formats_and_of_bytes(self):
        # A Python list crosses through the module's typed callbacks: not this
        # process's, whose test modules registered theirs first.
        done = procs.run_python("""
            import zorvik.imaging as imaging
            emf = imaging.fileformats.emf.emf
            multi = emf.records.EmfCommentMultiFormats(emf.records.EmfRecord())
            multi.a_formats = [emf.objects.EmfFormat(), emf.objects.EmfFormat()]
            print(type(multi.a_formats).__name__, len(multi.a_formats), type(multi.a_formats[1]).__name__)
            multi.format_data = [b"ab", b"c"]
            print(list(multi.format_data) == [bytearray(b"ab"), bytearray(b"c")])
            """)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        self.assertEqual(done.stdout.decode().split(), ["_ArrayWrapper_9A223DA2", "2", "EmfFormat", "True"])


class WidthTest(unittest.TestCase):
    # The stand-in sets the upper bits of a byte or 16-bit result's register:
    # a getter read wider than its value's width reads them.
    def test_blend_function_keeps_its_word(self):
        blend = RECORDS.EmfBlendFunction(0x01FF0000)
        self.assertEqual(inline_kind(blend), 1)
        self.assertIs(blend.alpha_format, RECORDS.EmfBlendFunction.AlphaFormatEnum.AC_SRC_ALPHA)
        self.assertEqual((blend.src_constant_alpha, blend.blend_operation, blend.blend_flags), (255, 0, 0))
        self.assertEqual(RECORDS.EmfBlendFunction(0x00800102).to_int(), 0x00800102)
        self.assertIs(RECORDS.EmfBlendFunction().alpha_format,
                      RECORDS.EmfBlendFunction.AlphaFormatEnum.NOT_TRANSPARENCY)

    def test_header_counts_are_16_bit_signed(self):
        header = OBJECTS.EmfHeaderObject()
        for prop in ("handles", "reserved"):
            for value in (-32767, -1, 0, 32767):
                with self.subTest(prop, value=value):
                    setattr(header, prop, value)
                    self.assertEqual(getattr(header, prop), value)
            with self.assertRaises(OverflowError):
                setattr(header, prop, 32768)


class SoundFormsTest(unittest.TestCase):
    def tearDown(self):
        standin.clear_throws()

    def test_a_managed_error_in_the_assignability_test_is_raised(self):
        source = record()
        for label, cls, class_name in [("record", RECORDS.EmfRecord, owner("EmfRecord")),
                                       ("structure", RECORDS.EmfBlendFunction, owner("EmfBlendFunction")),
                                       ("nested enumeration", COMMENT_ENUM, enumeration_owner("CommentIdentifierEnum"))]:
            with self.subTest(label):
                standin.throw_next(class_name, "btp_IsAssignable", *REFUSED)
                with self.assertRaisesRegex(RuntimeError, "InvalidOperationException.*refused"):
                    cls._is_assignable(source)

    def test_a_managed_error_in_a_converter_s_assignability_test_is_raised(self):
        header = RECORDS.EmfMetafileHeader()
        standin.throw_next(owner("EmfHeaderObject"), "btp_IsAssignable", *REFUSED)
        with self.assertRaisesRegex(RuntimeError, "InvalidOperationException.*refused"):
            header.emf_header = OBJECTS.EmfLogFont()
        standin.throw_next(owner("EmfRecord"), "btp_IsAssignable", *REFUSED)
        source = OBJECTS.EmfLogFont()
        live = standin.live_handles()
        with self.assertRaisesRegex(RuntimeError, "refused"):
            RECORDS.EmfBitBlt(source)
        self.assertEqual(standin.live_handles(), live)

    def test_a_structure_is_no_record(self):
        blend = RECORDS.EmfBlendFunction(5)
        self.assertEqual(standin.entries_called(lambda: self.assertFalse(RECORDS.EmfRecord._is_assignable(blend)),
                                                owner("EmfRecord")), [])
        with self.assertRaises(TypeError) as caught:
            RECORDS.EmfBitBlt(blend)
        self.assertEqual(str(caught.exception), "can't build EmfRecord value from "
                         "'zorvik.imaging.fileformats.emf.emf.records.EmfBlendFunction'")

    def test_a_second_initialisation_leaves_no_handle(self):
        for label, made, again in [("record", RECORDS.EmfRecord(), ()),
                                   ("copied record", RECORDS.EmfBitBlt(record()), (record(),)),
                                   ("structure", RECORDS.EmfBlendFunction(3), (4,))]:
            with self.subTest(label):
                first = inline_handle(made)
                live = standin.live_handles()
                made.__init__(*again)
                self.assertFalse(standin.is_live(first))
                self.assertEqual(standin.live_handles(), live)
        # A second __init__ whose argument fails the assignability test keeps the first handle, and makes none.
        made = RECORDS.EmfBitBlt(record())
        first, live = inline_handle(made), standin.live_handles()
        standin.throw_next(owner("EmfRecord"), "btp_IsAssignable", *REFUSED)
        with self.assertRaisesRegex(RuntimeError, "refused"):
            made.__init__(OBJECTS.EmfLogFont())
        self.assertEqual((inline_handle(made), standin.live_handles()), (first, live))

    def test_memory_exhaustion_ends_the_attempts(self):
        class Exhausting:
            @property
            def _qelsc2p_handle(self):
                raise MemoryError("exhausted")
        for label, call in [("record", lambda x: RECORDS.EmfRecord(x)),
                            ("header", lambda x: RECORDS.EmfMetafileHeader(x))]:
            with self.subTest(label):
                with self.assertRaisesRegex(MemoryError, "^exhausted$"):
                    call(Exhausting())

    @nomemory.needs_hook
    def test_failure_paths_leak_nothing(self):
        setup = """
            records = zorvik.imaging.fileformats.emf.emf.records
            alpha = records.EmfAlphaBlend(records.EmfRecord())
            alpha.blend_function = records.EmfBlendFunction(0x01FF0000)
            """
        for operation, outcome in [
                ("lambda: records.EmfBitBlt(records.EmfRecord())", "lambda r: r.size"),
                ("lambda: records.EmfBlendFunction(0x01FF0000)", "lambda b: b.alpha_format.name"),
                # a boxed value read out, wrapped, and released when wrapping fails
                ("lambda: alpha.blend_function", "lambda b: b.src_constant_alpha")]:
            with self.subTest(operation):
                done = procs.run_python(SWEEP, setup, "sweep(%s, %s, 40, %d)" % (operation, outcome, ROUNDS))
                self.assertEqual(done.returncode, 0, done.stderr)
                outcomes, left = done.stdout.decode().splitlines()
                blocks, handles = map(int, left.split())
                self.assertIn("MemoryError", outcomes)
                self.assertLess(blocks, ROUNDS // 2, done.stdout)
                self.assertEqual(handles, 0, done.stdout)


if __name__ == "__main__":
    unittest.main()
