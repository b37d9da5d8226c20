"""The TIFF enumerations: made at import in zorvik.imaging.fileformats.tiff.enums,
their members in declaration order (not value order) with the names as the
library spells them, the converters at each enumeration's own width and only
in the directions the library uses them, and the host tables bound on first
use only."""
import enum
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools"))
import catalogue  # noqa: E402  (tools/ is not a package)
import generate  # noqa: E402

from support import procs, standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401
from support.objects import inline_handle

import _core_objects as native
import _wrapper_enums as converters
import zorvik.imaging as imaging
import zorvik.lumiret as lumiret

TIFF = imaging.fileformats.tiff.enums
NAMESPACE = "Zorvik.Imaging.FileFormats.Tiff.Enums"
TIFF_OPTIONS = catalogue.wrapper_class_name("Zorvik.Imaging.ImageOptions", "TiffOptions", "082C74F0")

# name: (members, base, C type of the value, converters, first member, last member)
ENUMERATIONS = {
    "Group3Options": (4, enum.IntFlag, "uint32_t", "both", ("ENCODING_1D", 0), ("FILL_BITS", 4)),
    "TiffAlphaStorage": (3, enum.IntEnum, "uint16_t", "both", ("UNSPECIFIED", 0), ("UNASSOCIATED", 2)),
    "TiffByteOrder": (2, enum.IntEnum, "uint16_t", "both", ("BIG_ENDIAN", 0x4D4D), ("LITTLE_ENDIAN", 0x4949)),
    "TiffCompressions": (24, enum.IntEnum, "uint16_t", "both", ("NONE", 1), ("JP2000", 34712)),
    "TiffDataTypes": (16, enum.IntEnum, "uint16_t", "to_python", ("BYTE", 1), ("IFD8", 18)),
    "TiffExpectedFormat": (21, enum.IntEnum, "int32_t", "to_managed", ("DEFAULT", 0),
                           ("TIFF_NO_COMPRESSION_CMYKA", 20)),
    "TiffFileStandards": (2, enum.IntEnum, "uint16_t", "both", ("BASELINE", 0), ("EXTENDED", 1)),
    "TiffFillOrders": (2, enum.IntEnum, "uint16_t", "both", ("MSB_2_LSB", 1), ("LSB_2_MSB", 2)),
    "TiffNewSubFileTypes": (5, enum.IntEnum, "uint32_t", "both", ("FILE_TYPE_DEFAULT", 0), ("FILE_TYPE_LAST", 5)),
    "TiffOrientations": (8, enum.IntEnum, "uint16_t", "both", ("TOP_LEFT", 1), ("LEFT_BOTTOM", 8)),
    "TiffPhotometrics": (12, enum.IntEnum, "uint16_t", "both", ("MIN_IS_WHITE", 0), ("LOGLUV", 32845)),
    "TiffPlanarConfigs": (2, enum.IntEnum, "uint16_t", "both", ("CONTIGUOUS", 1), ("SEPARATE", 2)),
    "TiffPredictor": (2, enum.IntEnum, "uint16_t", "both", ("NONE", 1), ("HORIZONTAL", 2)),
    "TiffResolutionUnits": (3, enum.IntEnum, "uint16_t", "both", ("NONE", 1), ("CENTIMETER", 3)),
    "TiffSampleFormats": (6, enum.IntEnum, "int32_t", "both", ("UINT", 1), ("COMPLEX_IEEE_FP", 6)),
    "TiffTags": (96, enum.IntEnum, "int32_t", "both", ("SUB_FILE_TYPE", 254), ("XP_SUBJECT", 40095)),
    "TiffThresholds": (3, enum.IntEnum, "uint16_t", "both", ("NO_DITHERING", 1), ("ERROR_DIFFUSE", 3)),
}


def catalogued():
    """The namespace's enumeration entries by name, and the namespace."""
    data = next(data for data in catalogue.load() if data["namespace"] == NAMESPACE)
    return {entry["name"]: entry for entry in data["enumerations"]}


def names(enumeration):
    return list(enumeration.__members__)


class MembersTest(unittest.TestCase):
    def test_every_enumeration_in_order_and_at_its_width(self):
        entries = catalogued()
        self.assertEqual(sorted(entries), sorted(ENUMERATIONS))
        for name, (count, base, c_type, directions, first, last) in ENUMERATIONS.items():
            with self.subTest(name):
                made = getattr(TIFF, name)
                self.assertTrue(issubclass(made, base))
                self.assertEqual(made.__name__, name)
                members = list(made.__members__.items())
                self.assertEqual(len(members), count)
                self.assertEqual(len({int(value) for _, value in members}), count, "no aliases")
                self.assertEqual([(n, int(v)) for n, v in (members[0], members[-1])], [first, last])
                self.assertEqual([(n, int(v)) for n, v in members], [tuple(m) for m in entries[name]["members"]])
                for marker in ("_zorvik_clr_host", "_qelsc2p_handle"):
                    self.assertNotIn(marker, vars(made))
                # The converters the module emits: at the value's width, and
                # only those the library's members use.
                source = "\n".join(generate.enumeration_lines(NAMESPACE, entries[name]))
                code = entries[name]["code"]
                to_managed = "wrpPy_conv_py_to_clr_%s_%s" % (code, name)
                to_python = "PyObject *wrpPy_conv_clr_to_py_%s_%s(%s value)" % (code, name, c_type)
                self.assertEqual(to_managed in source, directions != "to_python")
                self.assertEqual(to_python in source, directions != "to_managed")
                if directions != "to_python":
                    self.assertIn("enum_to_managed<%s>(kEnum_%s" % (c_type, code), source)

    def test_tag_identifiers(self):
        tags = TIFF.TiffTags
        self.assertEqual(len(tags), 96)
        self.assertIs(tags(513), tags.JPEG_INERCHANGE_FORMAT)
        self.assertEqual(tags(513).name, "JPEG_INERCHANGE_FORMAT")
        self.assertNotIn("JPEG_INTERCHANGE_FORMAT", names(tags))
        self.assertEqual((tags.IMAGE_WIDTH, tags.XP_SUBJECT), (256, 40095))
        # Declaration order, not value order.
        order = [member.name for member in tags]
        at = order.index("ICC_PROFILE")
        self.assertEqual(order[at:at + 3], ["ICC_PROFILE", "EXIF_IFD_POINTER", "XP_TITLE"])
        self.assertGreater(tags.ICC_PROFILE, tags.EXIF_IFD_POINTER)
        self.assertNotEqual(order, [member.name for member in sorted(tags)])

    def test_spellings_and_places_kept(self):
        compressions = [member.name for member in TIFF.TiffCompressions]
        at = compressions.index("DEFLATE")
        self.assertEqual(compressions[at:at + 3], ["DEFLATE", "ADOBE_DEFLATE", "DCS"])
        self.assertEqual(TIFF.TiffCompressions.ADOBE_DEFLATE, 8)
        formats = names(TIFF.TiffExpectedFormat)
        self.assertIn("TIFF_CCIT_RLE", formats)
        self.assertNotIn("TIFF_CCITT_RLE", formats)
        self.assertEqual(TIFF.TiffExpectedFormat.TIFF_CCIT_RLE, 13)

    def test_values_without_a_member(self):
        for enumeration, value in ((TIFF.TiffPhotometrics, 7), (TIFF.TiffDataTypes, 14), (TIFF.TiffDataTypes, 15),
                                   (TIFF.TiffTags, 50000), (TIFF.TiffNewSubFileTypes, 3)):
            with self.subTest(enumeration.__name__, value=value), self.assertRaises(ValueError):
                enumeration(value)


class ConverterTest(unittest.TestCase):
    def test_members_cross_at_their_width(self):
        # The test module checks that nothing is written past the width.
        for name, member, value in (("Group3Options", TIFF.Group3Options.ENCODING_2D | TIFF.Group3Options.FILL_BITS, 5),
                                    ("Group3Options", TIFF.Group3Options.ENCODING_1D, 0),
                                    ("TiffNewSubFileTypes", TIFF.TiffNewSubFileTypes.FILE_TYPE_LAST, 5),
                                    ("TiffByteOrder", TIFF.TiffByteOrder.BIG_ENDIAN, 0x4D4D),
                                    ("TiffResolutionUnits", TIFF.TiffResolutionUnits.CENTIMETER, 3),
                                    ("TiffTags", TIFF.TiffTags.XP_SUBJECT, 40095)):
            with self.subTest(name, value=value):
                self.assertEqual(converters.to_managed(name, member), value)
                back = converters.to_python(name, value)
                self.assertIs(type(back), type(member))
                self.assertEqual(back, member)

    def test_a_flag_combination_wider_than_the_type_is_refused(self):
        with self.assertRaises(OverflowError) as caught:
            converters.to_managed("Group3Options", TIFF.Group3Options(1 << 32 | 1))
        self.assertEqual(str(caught.exception), "value '4294967297' is out of the UINT32 range")

    def test_refused_values(self):
        subfile = TIFF.TiffNewSubFileTypes
        cases = [("TiffNewSubFileTypes", subfile.FILE_TYPE_REDUCED_IMAGE | subfile.FILE_TYPE_PAGE, "int"),
                 ("TiffTags", 256, "int"), ("TiffByteOrder", None, "NoneType"), ("Group3Options", 1, "int"),
                 ("TiffResolutionUnits", TIFF.TiffPredictor.NONE, "TiffPredictor")]
        for name, value, type_name in cases:
            with self.subTest(name, value=value):
                with self.assertRaises(TypeError) as caught:
                    converters.to_managed(name, value)
                self.assertEqual(str(caught.exception), "can't build %s value from '%s'" % (name, type_name))

    def test_a_result_without_a_member_raises_value_error(self):
        for name, value in (("TiffTags", 50000), ("TiffNewSubFileTypes", 3), ("TiffByteOrder", 0)):
            with self.subTest(name, value=value), self.assertRaises(ValueError):
                converters.to_python(name, value)
        self.assertEqual(converters.to_python("Group3Options", 7), 7)  # flags combine


class BuiltinsTest(unittest.TestCase):
    def test_answers_without_the_managed_side(self):
        orientations, compressions = TIFF.TiffOrientations, TIFF.TiffCompressions
        self.assertIs(orientations._qelsc2p_asserttp(), Ellipsis)
        self.assertIs(orientations.TOP_LEFT._qelsc2p_asserttp(), Ellipsis)
        result = TIFF.TiffTags.COMPRESSION._cast_from(None)
        self.assertEqual((result.status, result.value), (0, None))
        result = compressions._cast_to(5)
        self.assertEqual((result.status, result.value), (0, None))
        self.assertIs(compressions._is_assignable(None), False)

    def test_get_type_is_the_managed_type_of_the_enumeration(self):
        got = TIFF.TiffTags.COMPRESSION.get_type()
        self.assertIs(type(got), lumiret.Type)
        self.assertEqual(standin.object_text(inline_handle(got)), "Zorvik.Imaging.FileFormats.Tiff.Enums.TiffTags")


def tiff_options():
    """Export options of the stand-in's model, wrapped as the managed side hands them over."""
    made = native.wrap("sealed", standin.new_model_object(TIFF_OPTIONS), lumiret.Object)
    return imaging.imageoptions.TiffOptions._reinterpret_obj(made)


class ArraysTest(unittest.TestCase):
    """The arrays of sample formats and of tags, read by the managed side
    through the Python-sequence callbacks of their elements."""

    def test_sample_formats_cross_as_members_only(self):
        options, formats = tiff_options(), TIFF.TiffSampleFormats
        for given in ([formats.UINT, formats.COMPLEX_IEEE_FP], (formats.VOID,)):
            with self.subTest(given=given):
                options.sample_format = given
                got = list(options.sample_format)
                self.assertEqual(got, list(given))
                self.assertIs(type(got[0]), formats)
        for given, name in (([1], "int"), ([TIFF.TiffTags.IMAGE_WIDTH], "TiffTags")):
            with self.subTest(given=given):
                with self.assertRaisesRegex(RuntimeError, "TypeError: can't build TiffSampleFormats value from '%s'"
                                            % name):
                    options.sample_format = given

    def test_tags_pass_as_an_input_array(self):
        options, tags = tiff_options(), TIFF.TiffTags
        calls = standin.entries_called(lambda: (options.remove_tags([tags.IMAGE_WIDTH]),
                                                options.remove_tags((tags.MAKE, tags.XP_SUBJECT))), TIFF_OPTIONS)
        self.assertEqual(calls, ["call_000_RemoveTags"] * 2)
        with self.assertRaisesRegex(TypeError, "^can't build Array value from 'int'$"):
            options.remove_tags(256)


class BindingTest(unittest.TestCase):
    def test_nothing_bound_at_import_each_table_at_first_use(self):
        with tempfile.TemporaryDirectory() as folder:
            log = os.path.join(folder, "bind.log")
            done = procs.run_python("""
                import zorvik.imaging as imaging
                tiff = imaging.fileformats.tiff.enums
                tiff.TiffByteOrder._type_of()
                tiff.TiffTags.IMAGE_WIDTH._as_uni_enum()
                """, ZORVIK_STANDIN_BIND_LOG=log)
            self.assertEqual(done.returncode, 0, done.stderr)
            records = [r for r in standin.read_bind_log(log) if ".WrpNs_Tiff.WrpNs_Enums." in r.class_name]
        prefix = "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_FileFormats.WrpNs_Tiff.WrpNs_Enums."
        entries = [name for name, _, _ in catalogue.ENUMERATION_ENTRIES]
        self.assertEqual([(r.class_name, r.method, r.status) for r in records],
                         [(prefix + "WrpCs_TiffByte_FCDD20E2", entry, 0) for entry in entries]
                         + [(prefix + "WrpCs_TiffTags_A102929E", entry, 0) for entry in entries])


if __name__ == "__main__":
    unittest.main()
