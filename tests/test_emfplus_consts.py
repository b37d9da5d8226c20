"""The EMF+ constants: the 44 enumerations made at import in
zorvik.imaging.fileformats.emf.emfplus.consts, their members in declaration
order and their values crossing at each one's own width (one byte, 16 bits
signed, 32 bits signed or unsigned), and the image-effect identifiers read
anew at every access."""
import enum
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools"))
import catalogue  # noqa: E402  (tools/ is not a package)
import generate  # noqa: E402

import _wrapper_enums as converters  # noqa: E402
import zorvik.imaging as imaging  # noqa: E402
import zorvik.lumiret as lumiret  # noqa: E402
from support import format_types, procs, standin  # noqa: E402
from support.leaks import setUpModule, tearDownModule  # noqa: E402,F401
from support.objects import inline_handle  # noqa: E402

CONSTS = imaging.fileformats.emf.emfplus.consts
NAMESPACE = "Zorvik.Imaging.FileFormats.Emf.EmfPlus.Consts"
IDENTIFIERS = "EmfPlusImageEffectsIdentifiers"
IDENTIFIERS_FULL_NAME = "zorvik.imaging.fileformats.emf.emfplus.consts." + IDENTIFIERS

# name: (members, base, C type of the value, converters, first member, last member)
ENUMERATIONS = {
    "EmfPlusCombineMode": (6, enum.IntEnum, "uint8_t", "both", ("COMBINE_MODE_REPLACE", 0), ("COMBINE_MODE_COMPLEMENT", 5)),
    "EmfPlusCompositingMode": (2, enum.IntEnum, "uint8_t", "both", ("COMPOSITING_MODE_SOURCE_OVER", 0),
                               ("COMPOSITING_MODE_SOURCE_COPY", 1)),
    "EmfPlusCompositingQuality": (5, enum.IntEnum, "uint8_t", "both", ("COMPOSITING_QUALITY_DEFAULT", 1),
                                  ("COMPOSITING_QUALITY_ASSUME_LINEAR", 5)),
    "EmfPlusInterpolationMode": (8, enum.IntEnum, "uint8_t", "both", ("INTERPOLATION_MODE_DEFAULT", 0),
                                 ("INTERPOLATION_MODE_HIGH_QUALITY_BICUBIC", 7)),
    "EmfPlusPixelOffsetMode": (5, enum.IntEnum, "uint8_t", "both", ("PIXEL_OFFSET_MODE_DEFAULT", 0),
                               ("PIXEL_OFFSET_MODE_HALF", 4)),
    "EmfPlusSmoothingMode": (6, enum.IntEnum, "uint8_t", "both", ("SMOOTHING_MODE_DEFAULT", 0),
                             ("SMOOTHING_MODE_ANTI_ALIAS_8X8", 5)),
    "EmfPlusTextRenderingHint": (6, enum.IntEnum, "uint8_t", "both", ("TEXT_RENDERING_HINT_SYSTEM_DEFAULT", 0),
                                 ("TEXT_RENDERING_HINT_CLEAR_TYPE_GRID_FIT", 5)),
    "EmfPlusBrushType": (5, enum.IntEnum, "int32_t", "both", ("BRUSH_TYPE_SOLID_COLOR", 0),
                         ("BRUSH_TYPE_LINEAR_GRADIENT", 4)),
    "EmfPlusBrushDataFlags": (8, enum.IntFlag, "int32_t", "both", ("BRUSH_DATA_PATH", 1),
                              ("BRUSH_DATA_DO_NOT_TRANSFORM", 0x100)),
    "EmfPlusHatchStyle": (53, enum.IntEnum, "int32_t", "both", ("HATCH_STYLE_HORIZONTAL", 0),
                          ("HATCH_STYLE_SOLID_DIAMOND", 52)),
    "EmfPlusWrapMode": (5, enum.IntEnum, "int32_t", "both", ("WRAP_MODE_TILE", 0), ("WRAP_MODE_CLAMP", 4)),
    "EmfPlusFilterType": (7, enum.IntEnum, "uint8_t", "both", ("FILTER_TYPE_NONE", 0), ("FILTER_TYPE_GAUSSIAN_QUAD", 7)),
    "EmfPlusObjectClamp": (2, enum.IntEnum, "int32_t", "both", ("RECT_CLAMP", 0), ("BITMAP_CLAMP", 1)),
    "EmfPlusUnitType": (7, enum.IntEnum, "int32_t", "both", ("UNIT_TYPE_WORLD", 0), ("UNIT_TYPE_MILLIMETER", 6)),
    "EmfPlusGraphicsVersionEnum": (2, enum.IntEnum, "int32_t", "both", ("GRAPHICS_VERSION1", 1),
                                   ("GRAPHICS_VERSION_1_1", 2)),
    "EmfPlusLineCapType": (11, enum.IntEnum, "int32_t", "both", ("LINE_CAP_TYPE_FLAT", 0), ("LINE_CAP_TYPE_CUSTOM", 0xFF)),
    "EmfPlusLineJoinType": (4, enum.IntEnum, "int32_t", "both", ("LINE_JOIN_TYPE_MITER", 0),
                            ("LINE_JOIN_TYPE_MITER_CLIPPED", 3)),
    "EmfPlusLineStyle": (6, enum.IntEnum, "int32_t", "both", ("LINE_STYLE_SOLID", 0), ("LINE_STYLE_CUSTOM", 5)),
    "EmfPlusDashedLineCapType": (3, enum.IntEnum, "int32_t", "both", ("DASHED_LINE_CAP_TYPE_FLAT", 0),
                                 ("DASHED_LINE_CAP_TYPE_TRIANGLE", 3)),
    "EmfPlusCustomLineCapDataType": (2, enum.IntEnum, "int32_t", "both", ("CUSTOM_LINE_CAP_DATA_TYPE_DEFAULT", 0),
                                     ("CUSTOM_LINE_CAP_DATA_TYPE_ADJUSTABLE_ARROW", 1)),
    "EmfPlusCustomLineCapDataFlags": (2, enum.IntFlag, "int32_t", "both", ("CUSTOM_LINE_CAP_DATA_FILL_PATH", 1),
                                      ("CUSTOM_LINE_CAP_DATA_LINE_PATH", 2)),
    "EmfPlusPenAlignment": (5, enum.IntEnum, "int32_t", "both", ("PEN_ALIGNMENT_CENTER", 0), ("PEN_ALIGNMENT_RIGHT", 4)),
    "EmfPlusPenDataFlags": (13, enum.IntFlag, "int32_t", "both", ("PEN_DATA_TRANSFORM", 1),
                            ("PEN_DATA_CUSTOM_END_CAP", 0x1000)),
    "EmfPlusStringAlignment": (3, enum.IntEnum, "int32_t", "both", ("STRING_ALIGNMENT_NEAR", 0),
                               ("STRING_ALIGNMENT_FAR", 2)),
    "EmfPlusStringDigitSubstitution": (4, enum.IntEnum, "int32_t", "both", ("STRING_DIGIT_SUBSTITUTION_USER", 0),
                                       ("STRING_DIGIT_SUBSTITUTION_TRADITIONAL", 3)),
    "EmfPlusStringFormatFlags": (10, enum.IntFlag, "uint32_t", "both", ("STRING_FORMAT_DIRECTION_RIGHT_TO_LEFT", 1),
                                 ("STRING_FORMAT_BYPASS_GDI", 0x80000000)),
    "EmfPlusStringTrimming": (6, enum.IntEnum, "int32_t", "both", ("STRING_TRIMMING_NONE", 0),
                              ("STRING_TRIMMING_ELLIPSIS_PATH", 5)),
    "EmfPlusHotkeyPrefix": (3, enum.IntEnum, "int32_t", "both", ("HOTKEY_PREFIX_NONE", 0), ("HOTKEY_PREFIX_HIDE", 2)),
    "EmfPlusFontStyleFlags": (4, enum.IntFlag, "int32_t", "both", ("FONT_STYLE_BOLD", 1), ("FONT_STYLE_STRIKEOUT", 8)),
    "EmfPlusDriverStringOptionsFlags": (4, enum.IntFlag, "int32_t", "both", ("DRIVER_STRING_OPTIONS_CMAP_LOOKUP", 1),
                                        ("DRIVER_STRING_OPTIONS_LIMIT_SUBPIXEL", 8)),
    "EmfPlusLanguageIdentifierType": (224, enum.IntEnum, "int16_t", "both", ("LANG_NEUTRAL", 0), ("ZH_HANT", 0x7C04)),
    "EmfPlusObjectType": (10, enum.IntEnum, "uint8_t", "both", ("OBJECT_TYPE_INVALID", 0),
                          ("OBJECT_TYPE_CUSTOM_LINE_CAP", 9)),
    "EmfPlusPathPointFlags": (3, enum.IntFlag, "int16_t", "both", ("C", 0x4000), ("P", 0x800)),
    "EmfPlusPathPointTypeEnum": (3, enum.IntEnum, "int32_t", "both", ("PATH_POINT_TYPE_START", 0),
                                 ("PATH_POINT_TYPE_BEZIER", 3)),
    "EmfPlusPathPointTypeFlags": (3, enum.IntFlag, "int32_t", "both", ("PATH_POINT_TYPE_DASH_MODE", 1),
                                  ("PATH_POINT_TYPE_CLOSE_SUBPATH", 8)),
    "EmfPlusRecordType": (58, enum.IntEnum, "int16_t", "to_python", ("EMF_PLUS_HEADER", 0x4001),
                          ("EMF_PLUS_SET_TS_CLIP", 0x403A)),
    "EmfPlusRegionNodeDataType": (9, enum.IntEnum, "int32_t", "both", ("REGION_NODE_DATA_TYPE_AND", 1),
                                  ("REGION_NODE_DATA_TYPE_INFINITE", 0x10000003)),
    "EmfPlusBitmapDataType": (2, enum.IntEnum, "int32_t", "both", ("BITMAP_DATA_TYPE_PIXEL", 0),
                              ("BITMAP_DATA_TYPE_COMPRESSED", 1)),
    "EmfPlusImageDataType": (3, enum.IntEnum, "int32_t", "both", ("IMAGE_DATA_TYPE_UNKNOWN", 0),
                             ("IMAGE_DATA_TYPE_METAFILE", 2)),
    "EmfPlusMetafileDataType": (5, enum.IntEnum, "int32_t", "both", ("METAFILE_DATA_TYPE_WMF", 1),
                                ("METAFILE_DATA_TYPE_EMF_PLUS_DUAL", 5)),
    "EmfPlusPixelFormat": (15, enum.IntEnum, "int32_t", "both", ("PIXEL_FORMAT_UNDEFINED", 0),
                           ("PIXEL_FORMAT_64BPP_PARGB", 0x001A400E)),
    "EmfPlusPaletteStyleFlags": (3, enum.IntFlag, "int32_t", "both", ("PALETTE_STYLE_HAS_ALPHA", 1),
                                 ("PALETTE_STYLE_HALFTONE", 4)),
    "EmfPlusCurveAdjustments": (8, enum.IntEnum, "int32_t", "both", ("ADJUST_EXPOSURE", 0),
                                ("ADJUST_BLACK_SATURATION", 7)),
    "EmfPlusCurveChannel": (4, enum.IntEnum, "int32_t", "both", ("CURVE_CHANNEL_ALL", 0), ("CURVE_CHANNEL_BLUE", 3)),
}
# (type, host-table entries builtins included, Python type below fileformats).
TYPES = [(name, 7, "emf.emfplus.consts." + name) for name in ENUMERATIONS]
TYPES.append((IDENTIFIERS, 13, "emf.emfplus.consts." + IDENTIFIERS))

_TYPES = format_types.FormatTypes((NAMESPACE,), enumerations=True)
catalogued, wrapper_class = _TYPES.catalogued, _TYPES.wrapper_class
python_type = format_types.python_type


def members(enumeration):
    return [(name, int(value)) for name, value in enumeration.__members__.items()]


class MembersTest(unittest.TestCase):
    def test_every_enumeration_in_order_and_at_its_width(self):
        found = catalogued()
        self.assertEqual(sorted(name for name, (_, entry) in found.items() if "kind" not in entry), sorted(ENUMERATIONS))
        self.assertEqual(sum(count for count, *_ in ENUMERATIONS.values()), 557)
        for name, (count, base, c_type, directions, first, last) in ENUMERATIONS.items():
            with self.subTest(name):
                entry = found[name][1]
                made = getattr(CONSTS, name)
                self.assertTrue(issubclass(made, base))
                self.assertEqual(made.__name__, name)
                self.assertEqual(len(made.__members__), count)
                self.assertEqual(members(made), [tuple(member) for member in entry["members"]])
                self.assertEqual([members(made)[0], members(made)[-1]], [first, last])
                self.assertEqual(len({value for _, value in members(made)}), count, "no aliases")
                for marker in ("_zorvik_clr_host", "_qelsc2p_handle"):
                    self.assertNotIn(marker, vars(made))
                source = "\n".join(generate.enumeration_lines(NAMESPACE, entry))
                to_managed = "wrpPy_conv_py_to_clr_%s_%s" % (entry["code"], name)
                to_python = "PyObject *wrpPy_conv_clr_to_py_%s_%s(%s value)" % (entry["code"], name, c_type)
                self.assertEqual(to_managed in source, directions == "both")
                self.assertIn(to_python, source)

    def test_long_lists_and_kept_spellings(self):
        language = CONSTS.EmfPlusLanguageIdentifierType
        values = [int(member) for member in language]
        self.assertEqual(values, sorted(set(values)))
        self.assertEqual([member.name for member in language][:2], ["LANG_NEUTRAL", "ZH_CHS"])
        self.assertEqual((language.EN_US, language.AR_029, language.AR_MC, language.BR, language.PT),
                         (0x0409, 0x2409, 0x180C, 0x0416, 0x0816))
        self.assertIs(language(0x0409), language.EN_US)
        records = CONSTS.EmfPlusRecordType
        self.assertEqual([int(member) for member in records], list(range(0x4001, 0x403B)))
        hatch = CONSTS.EmfPlusHatchStyle
        self.assertEqual([int(member) for member in hatch], list(range(53)))
        self.assertEqual(hatch.HATCH_STYLE_05_PERCENT, 6)
        self.assertEqual(CONSTS.EmfPlusPixelFormat.PIXEL_FORMAT_32BPP_ARGB, 0x0026200A)
        self.assertEqual(CONSTS.EmfPlusRegionNodeDataType.REGION_NODE_DATA_TYPE_RECT, 0x10000000)

    def test_values_without_a_member(self):
        consts = CONSTS
        for enumeration, value in ((consts.EmfPlusCompositingQuality, 0), (consts.EmfPlusFilterType, 5),
                                   (consts.EmfPlusGraphicsVersionEnum, 0), (consts.EmfPlusPathPointTypeEnum, 2),
                                   (consts.EmfPlusRegionNodeDataType, 6), (consts.EmfPlusMetafileDataType, 0)):
            with self.subTest(enumeration.__name__, value=value), self.assertRaises(ValueError):
                enumeration(value)


class ConverterTest(unittest.TestCase):
    def test_members_cross_at_their_width(self):
        # The test module checks that nothing is written past the width.
        consts = CONSTS
        formats = consts.EmfPlusStringFormatFlags
        points = consts.EmfPlusPathPointFlags
        cases = [("EmfPlusCombineMode", consts.EmfPlusCombineMode.COMBINE_MODE_XOR, 3),
                 ("EmfPlusObjectType", consts.EmfPlusObjectType.OBJECT_TYPE_CUSTOM_LINE_CAP, 9),
                 ("EmfPlusFilterType", consts.EmfPlusFilterType.FILTER_TYPE_GAUSSIAN_QUAD, 7),
                 ("EmfPlusLanguageIdentifierType", consts.EmfPlusLanguageIdentifierType.ZH_HANT, 0x7C04),
                 ("EmfPlusPathPointFlags", points.C | points.R | points.P, 0x5800),
                 ("EmfPlusStringFormatFlags", formats.STRING_FORMAT_BYPASS_GDI, 0x80000000),
                 ("EmfPlusStringFormatFlags", formats.STRING_FORMAT_NO_WRAP | formats.STRING_FORMAT_NO_CLIP, 0x5000),
                 ("EmfPlusPathPointTypeFlags", consts.EmfPlusPathPointTypeFlags(9), 9),
                 ("EmfPlusRegionNodeDataType", consts.EmfPlusRegionNodeDataType.REGION_NODE_DATA_TYPE_RECT, 0x10000000),
                 ("EmfPlusPixelFormat", consts.EmfPlusPixelFormat.PIXEL_FORMAT_32BPP_ARGB, 0x0026200A),
                 ("EmfPlusBrushDataFlags", consts.EmfPlusBrushDataFlags(3), 3),
                 ("EmfPlusPaletteStyleFlags", consts.EmfPlusPaletteStyleFlags(3), 3)]
        for name, member, value in cases:
            with self.subTest(name, value=value):
                self.assertEqual(converters.to_managed(name, member), value)
                back = converters.to_python(name, value)
                self.assertIs(type(back), type(member))
                self.assertEqual(back, member)
                if type(member).__members__.get(member.name) is member:
                    self.assertIs(back, member)

    def test_results(self):
        consts = CONSTS
        formats = consts.EmfPlusStringFormatFlags
        self.assertEqual(converters.to_python("EmfPlusStringFormatFlags", 0x80001000),
                         formats.STRING_FORMAT_BYPASS_GDI | formats.STRING_FORMAT_NO_WRAP)
        self.assertIs(converters.to_python("EmfPlusRecordType", 0x403A), consts.EmfPlusRecordType.EMF_PLUS_SET_TS_CLIP)
        self.assertEqual(converters.to_python("EmfPlusRecordType", 0x403A), 16442)
        self.assertIs(converters.to_python("EmfPlusObjectType", 0), consts.EmfPlusObjectType.OBJECT_TYPE_INVALID)
        for name, value, expected in (("EmfPlusPaletteStyleFlags", 0, 0), ("EmfPlusPaletteStyleFlags", 5, 5),
                                      ("EmfPlusPathPointFlags", 0, 0), ("EmfPlusBrushDataFlags", 0, 0)):
            with self.subTest(name, value=value):
                got = converters.to_python(name, value)
                self.assertEqual((type(got).__name__, int(got)), (name, expected))
        # 0xFFFF at 16 bits is -1 before the type is asked: no member.
        for name, value in (("EmfPlusLanguageIdentifierType", 0xFFFF), ("EmfPlusLanguageIdentifierType", 1),
                            ("EmfPlusRecordType", 0x4000), ("EmfPlusRecordType", 0x403B),
                            ("EmfPlusCombineMode", 6), ("EmfPlusRegionNodeDataType", 0)):
            with self.subTest(name, value=value), self.assertRaises(ValueError):
                converters.to_python(name, value)
        with self.assertRaisesRegex(ValueError, "^-1 is not a valid EmfPlusLanguageIdentifierType$"):
            converters.to_python("EmfPlusLanguageIdentifierType", 0xFFFF)

    def test_refused_values(self):
        consts = CONSTS
        cases = [("EmfPlusCombineMode", 3, "int"), ("EmfPlusCombineMode", True, "bool"),
                 ("EmfPlusCombineMode", None, "NoneType"),
                 ("EmfPlusCombineMode", consts.EmfPlusSmoothingMode.SMOOTHING_MODE_NONE, "EmfPlusSmoothingMode"),
                 ("EmfPlusWrapMode", 4, "int"),
                 ("EmfPlusWrapMode", consts.EmfPlusWrapMode.WRAP_MODE_CLAMP * 1, "int"),
                 ("EmfPlusLanguageIdentifierType", 0x0409, "int"),
                 ("EmfPlusPathPointTypeFlags", consts.EmfPlusPathPointTypeEnum.PATH_POINT_TYPE_LINE,
                  "EmfPlusPathPointTypeEnum"),
                 ("EmfPlusPathPointTypeEnum", consts.EmfPlusPathPointTypeFlags.PATH_POINT_TYPE_DASH_MODE,
                  "EmfPlusPathPointTypeFlags"),
                 ("EmfPlusPixelFormat", 2498570, "int"), ("EmfPlusFontStyleFlags", 1, "int")]
        for name, value, type_name in cases:
            with self.subTest(name, value=value):
                with self.assertRaises(TypeError) as caught:
                    converters.to_managed(name, value)
                self.assertEqual(str(caught.exception), "can't build %s value from '%s'" % (name, type_name))
        with self.assertRaises(TypeError) as caught:
            converters.to_managed("EmfPlusWrapMode", consts.EmfPlusBrushType.BRUSH_TYPE_LINEAR_GRADIENT)
        self.assertEqual(str(caught.exception), "can't build EmfPlusWrapMode value from 'EmfPlusBrushType'")
        with self.assertRaisesRegex(KeyError, "^'EmfPlusRecordType has no converter from Python'$"):
            converters.to_managed("EmfPlusRecordType", consts.EmfPlusRecordType.EMF_PLUS_HEADER)

    def test_a_flag_value_beyond_its_width_is_refused(self):
        # Never cut to the width: the bits above it would be lost silently.
        consts = CONSTS
        cases = [("EmfPlusPathPointFlags", consts.EmfPlusPathPointFlags(1 << 16 | 0x4000), "INT16", 1 << 16 | 0x4000),
                 ("EmfPlusStringFormatFlags", consts.EmfPlusStringFormatFlags(1 << 32 | 1), "UINT32", 1 << 32 | 1),
                 ("EmfPlusFontStyleFlags", consts.EmfPlusFontStyleFlags(1 << 32), "INT32", 1 << 32)]
        for name, value, width, number in cases:
            with self.subTest(name), self.assertRaises(OverflowError) as caught:
                converters.to_managed(name, value)
            self.assertEqual(str(caught.exception), "value '%d' is out of the %s range" % (number, width))
        # The top bit of a signed width is within it.
        self.assertEqual(converters.to_managed("EmfPlusFontStyleFlags", consts.EmfPlusFontStyleFlags(1 << 31)),
                         -(1 << 31))

    def test_the_type_is_kept_after_the_submodule_lets_it_go(self):
        # The converter holds its own reference to the type it calls.
        done = procs.run_python("""
            import gc
            import _wrapper_enums as converters
            import zorvik.imaging as imaging
            consts = imaging.fileformats.emf.emfplus.consts
            assert "EmfPlusObjectType" in dir(consts)  # registered
            del consts.EmfPlusObjectType, consts.EmfPlusStringFormatFlags
            gc.collect()
            for name, value in (("EmfPlusObjectType", 9), ("EmfPlusStringFormatFlags", 0x80000000)):
                got = converters.to_python(name, value)
                print(type(got).__name__, int(got), got.name)
            """)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(done.stdout.decode().splitlines(),
                         ["EmfPlusObjectType 9 OBJECT_TYPE_CUSTOM_LINE_CAP",
                          "EmfPlusStringFormatFlags 2147483648 STRING_FORMAT_BYPASS_GDI"])


class BuiltinsTest(unittest.TestCase):
    # One enumeration of each width, the one handed out only among them.
    SAMPLES = [("EmfPlusCombineMode", "COMBINE_MODE_XOR"), ("EmfPlusLanguageIdentifierType", "ZH_HANT"),
               ("EmfPlusRecordType", "EMF_PLUS_SET_TS_CLIP"), ("EmfPlusStringFormatFlags", "STRING_FORMAT_BYPASS_GDI"),
               ("EmfPlusBrushType", "BRUSH_TYPE_LINEAR_GRADIENT")]

    def test_values_reach_the_managed_side_at_their_width(self):
        # The box's text is the value the entry was given.
        for name, member_name in self.SAMPLES:
            with self.subTest(name):
                member = getattr(CONSTS, name)[member_name]
                box = member._as_uni_enum()
                self.assertIs(type(box), lumiret.Enum)
                self.assertEqual(standin.object_text(inline_handle(box)), str(int(member)))
                got = member.get_type()
                self.assertIs(type(got), lumiret.Type)
                self.assertEqual(standin.object_text(inline_handle(got)), NAMESPACE + "." + name)

    def test_answers_without_the_managed_side(self):
        mode = CONSTS.EmfPlusCombineMode
        self.assertIs(mode._qelsc2p_asserttp(), Ellipsis)
        self.assertIs(mode.COMBINE_MODE_XOR._qelsc2p_asserttp(), Ellipsis)
        for result in (mode.COMBINE_MODE_XOR._cast_from(object()), mode._cast_to(5), mode._cast_as(None)):
            self.assertEqual((result.status, result.value), (0, None))
        self.assertIs(mode._is_assignable(None), False)
        self.assertIs(mode._is_assignable(mode.COMBINE_MODE_XOR), False)
        with self.assertRaises(TypeError) as caught:
            mode._reinterpret_obj(5)
        self.assertEqual(str(caught.exception), "_reinterpret_obj() expects a .Net Object argument, got a int object")

class IdentifiersTest(unittest.TestCase):
    NAMES = ["BLUR_EFFECT_GUID", "BRIGHTNESS_CONTRAST_EFFECT_GUID", "COLOR_BALANCE_EFFECT_GUID",
             "COLOR_CURVE_EFFECT_GUID", "COLOR_LOOKUP_TABLE_EFFECT_GUID", "COLOR_MATRIX_EFFECT_GUID",
             "HUE_SATURATION_LIGHTNESS_EFFECT_GUID", "LEVELS_EFFECT_GUID", "RED_EYE_CORRECTION_EFFECT_GUID",
             "SHARPEN_EFFECT_GUID", "TINT_EFFECT_GUID"]

    def test_read_anew_at_every_access(self):
        ids = CONSTS.EmfPlusImageEffectsIdentifiers
        reads = []
        calls = standin.entries_called(lambda: reads.extend([ids.TINT_EFFECT_GUID, ids.TINT_EFFECT_GUID]),
                                       wrapper_class(IDENTIFIERS))
        self.assertEqual(calls, ["getsa_TintEffectGuid"] * 2)
        self.assertEqual(reads[0], reads[1])
        self.assertIsNot(reads[0], reads[1])
        texts = [getattr(ids, name) for name in self.NAMES]
        self.assertEqual(len(set(texts)), 11)
        self.assertTrue(all(type(text) is str for text in texts))
        self.assertEqual([name for name in vars(ids) if name.isupper()], self.NAMES)

    def test_contain(self):
        ids = CONSTS.EmfPlusImageEffectsIdentifiers
        self.assertIs(ids.contain(ids.TINT_EFFECT_GUID), True)
        self.assertIs(ids.contain(object_guid=ids.TINT_EFFECT_GUID), True)
        self.assertIs(ids.contain(ids.BLUR_EFFECT_GUID), False)
        self.assertIs(ids.contain(object_guid=None), False)
        for args, kwargs, text in (((5,), {}, "can't build String from 'int'"), ((), {}, None),
                                   (("a", "b"), {}, None)):
            with self.subTest(args=args), self.assertRaises(TypeError) as caught:
                ids.contain(*args, **kwargs)
            if text is not None:
                self.assertEqual(str(caught.exception), text)

    def test_the_static_class(self):
        ids = CONSTS.EmfPlusImageEffectsIdentifiers
        self.assertEqual(ids.__module__ + "." + ids.__qualname__, IDENTIFIERS_FULL_NAME)
        with self.assertRaisesRegex(TypeError, "^type has no available constructor$"):
            ids()
        self.assertIs(ids._is_assignable(None), False)
        for result in (ids._cast_to(None), ids._cast_as(None)):
            self.assertEqual((result.status, result.value), (0, None))
        with self.assertRaises(TypeError) as caught:
            ids._reinterpret_obj(1)
        self.assertEqual(str(caught.exception), "cannot convert from  'int' to '%s'" % IDENTIFIERS_FULL_NAME)
        self.assertIs(type(ids._type_of()), lumiret.Type)

    def test_a_managed_null_or_failure(self):
        ids = CONSTS.EmfPlusImageEffectsIdentifiers
        standin.null_object_results()
        try:
            self.assertIsNone(ids.SHARPEN_EFFECT_GUID)
        finally:
            standin.null_object_results(False)
        for entry, call in (("getsa_LevelsEffectGuid", lambda: ids.LEVELS_EFFECT_GUID),
                            ("call_000_Contain", lambda: ids.contain(ids.TINT_EFFECT_GUID))):
            standin.throw_next(wrapper_class(IDENTIFIERS), entry, "System.X", "raised")
            try:
                with self.subTest(entry), self.assertRaisesRegex(RuntimeError, standin.RAISED):
                    call()
            finally:
                standin.clear_throws()


class BindingTest(unittest.TestCase):
    def test_bind_logs_in_catalogue_order_at_first_use_only(self):
        format_types.assert_bound_at_first_use(self, "test_emfplus_consts", ("emf.emfplus.consts",), TYPES,
                                                catalogued, wrapper_class, first_imports="import _wrapper_enums")

    def test_a_failed_binding(self):
        done = procs.run_python("""
            import zorvik.imaging as imaging
            ids = imaging.fileformats.emf.emfplus.consts.EmfPlusImageEffectsIdentifiers
            for call in (lambda: ids.TINT_EFFECT_GUID, lambda: ids.contain(None), ids._type_of, ids):
                try:
                    call()
                except TypeError as error:
                    print(str(error))
            print(ids._cast_to(None).status, ids._is_assignable(None))
            """, ZORVIK_STANDIN_FAIL_BIND=wrapper_class(IDENTIFIERS) + ":getsa_SharpenEffectGuid")
        self.assertEqual(done.returncode, 0, done.stderr)
        expected = ("While initializing the host for the '%s (Assembly=WrpInterop.Zorvik.Imaging)' type, an error "
                    "occurred - Method 'getsa_SharpenEffectGuid' not found (error=-2146233069)" % wrapper_class(IDENTIFIERS))
        self.assertEqual(done.stdout.decode().splitlines(), [expected] * 4 + ["0 False"])


if __name__ == "__main__":
    unittest.main()
