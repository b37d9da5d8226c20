"""The API catalogue under api/ and its loader/validator (pure Python)."""

import enum
import os
import shutil
import sys
import tempfile
import unittest

REPO_ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(REPO_ROOT, "tools"))

import catalogue  # noqa: E402  (tools/ is not a package)


def _root_enumerations():
    (root,) = [data for data in catalogue.load() if data["namespace"] == "Zorvik.Imaging"]
    return {entry["name"]: entry for entry in root["enumerations"]}


class RootEnumerationsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.enums = _root_enumerations()

    def test_counts_and_bases(self):
        self.assertEqual(len(self.enums), 44)
        flags = {name for name, entry in self.enums.items() if entry["base"] == "IntFlag"}
        self.assertEqual(flags, {"StringFormatFlags", "FontStyle", "FileFormat"})

    def test_underlying_types(self):
        odd = {name: entry["underlying"] for name, entry in self.enums.items()
               if entry["underlying"] != "Int32"}
        self.assertEqual(odd, {"ResolutionUnit": "Byte", "FileFormat": "UInt64"})

    def test_converters(self):
        one_way = {name: entry["converters"] for name, entry in self.enums.items()
                   if entry["converters"] != "both"}
        self.assertEqual(one_way, {
            "PenType": "to_python", "PixelFormat": "to_python",
            "MatrixOrder": "to_managed", "WarpMode": "to_managed",
            "ColorAdjustType": "to_managed", "ColorChannelFlag": "to_managed",
            "ColorMatrixFlag": "to_managed", "PaletteMiningMethod": "to_managed",
            "RotateFlipType": "to_managed", "SeekOrigin": "to_managed",
            "ProcessingType": "none",
        })

    def test_spot_checks(self):
        cases = [
            # (enumeration, member count, first pair, last pair, other pairs in it)
            ("KnownColor", 141, ("TRANSPARENT", 27), ("YELLOW_GREEN", 167),
             [("BLACK", 35), ("ALICE_BLUE", 28)]),
            ("LineCap", 11, ("FLAT", 0), ("CUSTOM", 255),
             [("ANCHOR_MASK", 240), ("NO_ANCHOR", 16), ("ARROW_ANCHOR", 20)]),
            ("DashCap", 3, ("FLAT", 0), ("TRIANGLE", 3), [("ROUND", 2)]),
            ("CharacterSet", 20, ("ANSI", 0), ("BALTIC", 186),
             [("OEM", 255), ("JOHAB", 130), ("MAC", 77)]),
            ("HatchStyle", 56, ("HORIZONTAL", 0), ("SOLID_DIAMOND", 52),
             [("MIN", 0), ("LARGE_GRID", 4), ("MAX", 4), ("PERCENT05", 6)]),
            ("CompositingQuality", 6, ("INVALID", -1), ("ASSUME_LINEAR", 4), []),
            ("InterpolationMode", 9, ("INVALID", -1), ("HIGH_QUALITY_BICUBIC", 7), []),
            ("StringFormatFlags", 10, ("DIRECTION_RIGHT_TO_LEFT", 1),
             ("EXACT_ALIGNMENT", 32768), [("DISPLAY_FORMAT_CONTROL", 32)]),
            ("FileFormat", 33, ("UNKNOWN", 0), ("BIG_TIFF", 2147483648),
             [("CUSTOM", 1), ("BMP", 2), ("HTML_5_CANVAS", 4194304)]),
            ("ColorCompareMethod", 1, ("EUCLIDIAN", 0), ("EUCLIDIAN", 0), []),
            ("ColorAdjustType", 7, ("DEFAULT", 0), ("ANY", 6), [("COUNT", 5)]),
            ("RotateFlipType", 16, ("ROTATE_NONE_FLIP_NONE", 0), ("ROTATE_270_FLIP_XY", 15),
             [("ROTATE_180_FLIP_XY", 14)]),
            ("ResizeType", 17, ("NONE", 0), ("BELL", 16), [("SIN_C", 15)]),
            ("ResolutionUnit", 3, ("NONE", 0), ("CM", 2), [("INCH", 1)]),
            ("SeekOrigin", 3, ("BEGIN", 0), ("END", 2), [("CURRENT", 1)]),
        ]
        for name, count, first, last, others in cases:
            with self.subTest(name):
                entry = self.enums[name]
                members = entry["members"]
                self.assertEqual(entry["member_count"], count)
                self.assertEqual(len(members), count)
                self.assertEqual((members[0], members[-1]), (first, last))
                for pair in others:
                    self.assertIn(pair, members)

    def test_known_color_runs_without_gap(self):
        values = [value for _, value in self.enums["KnownColor"]["members"]]
        self.assertEqual(values, list(range(27, 168)))

    def test_file_format_single_bits(self):
        values = [value for _, value in self.enums["FileFormat"]["members"]]
        self.assertEqual(values, [0, 1] + [1 << bit for bit in range(1, 32)])

    def test_aliases_follow_enum_rule(self):
        # The catalogue must build valid enum types; in an IntEnum a later name
        # with an earlier value becomes an alias, so only these two shrink.
        shrunk = {}
        for name, entry in self.enums.items():
            made = getattr(enum, entry["base"])(name, entry["members"])
            self.assertEqual(len(made.__members__), entry["member_count"], name)
            values = [value for _, value in entry["members"]]
            if len(set(values)) != len(values):
                shrunk[name] = len(set(values))
                self.assertEqual(len(list(made)), len(set(values)), name)
        self.assertEqual(shrunk, {"HatchStyle": 53, "CharacterSet": 19})
        character_set = enum.IntEnum("CharacterSet", self.enums["CharacterSet"]["members"])
        self.assertIs(character_set.HANGUL, character_set.HANGEUL)
        self.assertEqual(character_set(129).name, "HANGEUL")

    def test_wrapper_class_names(self):
        expected = {
            "DashCap": "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_DashCap_D1787CDC",
            "DashStyle": "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_DashStyl_0485D9C2",
            "PenAlignment": "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_PenAlign_A196FDBB",
            "WrapMode": "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_WrapMode_F2CC5E1D",
            "CompositingQuality": "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Composit_887FDB6D",
            "GraphicsUnit": "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Graphics_F6866C74",
            "WarpMode": "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_WarpMode_0A881F78",
            "CharacterSet": "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Characte_D68A5BFB",
            "StringFormatFlags": "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_StringFo_04A07CDE",
            "KnownColor": "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_KnownCol_1BC606EF",
            "DitheringMethod": "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Ditherin_F4B20881",
            "DitheringMethods": "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Ditherin_5F8FB380",
            "ResolutionUnit": "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Resoluti_EDDDA127",
            "FileFormat": "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_FileForm_D008C472",
            "SeekOrigin": "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_SeekOrig_1165A6E6",
        }
        for name, class_name in expected.items():
            with self.subTest(name):
                entry = self.enums[name]
                self.assertEqual(
                    catalogue.wrapper_class_name("Zorvik.Imaging", name, entry["code"]),
                    class_name)
        self.assertEqual(
            catalogue.wrapper_class_name("Zorvik.Imaging.Xmp.Types.Complex.Colorant",
                                         "ColorMode", "6BFBC0BE1"),
            "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_Xmp.WrpNs_Types.WrpNs_Complex"
            ".WrpNs_Colorant.WrpCs_ColorMod_6BFBC0BE1")


GOOD_ENTRY = """{
    "name": "Sample", "code": "%(code)s", "base": "IntEnum", "underlying": "%(underlying)s",
    "converters": "both", "member_count": %(count)s,
    "members": [("FIRST", 0), ("SECOND", %(value)s)],
}"""


def _namespace_file(namespace, *entries):
    return '# test\n{"namespace": "%s", "enumerations": [%s]}\n' % (namespace, ",".join(entries))


def _entry(code="0000ABCD", underlying="Int32", count=2, value=1):
    return GOOD_ENTRY % dict(code=code, underlying=underlying, count=count, value=value)


# Messages of rules checked per enumeration: their errors also name the entry.
PER_ENTRY = {"code '0000abcd'", "code 'ABCDEF'", "code '0000ABCD2'", "code 0000ABCD already used",
             "SECOND = 256 does not fit Byte", "does not fit UInt16", "does not fit Int32",
             "member_count is 3 but 2 members", "not upper snake case", "underlying 'Int8'",
             "base 'Flag'", "missing key(s) 'converters'"}


class ValidatorTest(unittest.TestCase):
    def setUp(self):
        self.api = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.api)

    @staticmethod
    def write(api, relative, text):
        path = os.path.join(api, relative, "catalogue.py")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as handle:
            handle.write(text)
        return path

    def test_valid_tree(self):
        self.write(self.api, "", _namespace_file("Zorvik.Imaging", _entry()))
        self.write(self.api, os.path.join("fileformats", "tiff"),
                   _namespace_file("Zorvik.Imaging.FileFormats.Tiff", _entry(code="0000ABCD1"),
                                   _entry(code="12345678", underlying="Byte", value=255)
                                   .replace('"Sample"', '"Other"')))
        namespaces = catalogue.load(self.api)
        self.assertEqual([data["namespace"] for data in namespaces],
                         ["Zorvik.Imaging", "Zorvik.Imaging.FileFormats.Tiff"])

    def test_rejected(self):
        cases = [
            # (label, {relative dir: file text}, text the error must contain)
            ("lower-case code", {"": _namespace_file("Zorvik.Imaging", _entry(code="0000abcd"))},
             "code '0000abcd'"),
            ("short code", {"": _namespace_file("Zorvik.Imaging", _entry(code="ABCDEF"))},
             "code 'ABCDEF'"),
            ("ninth digit not 1", {"": _namespace_file("Zorvik.Imaging", _entry(code="0000ABCD2"))},
             "code '0000ABCD2'"),
            ("duplicate code across files",
             {"": _namespace_file("Zorvik.Imaging", _entry()),
              "sub": _namespace_file("Zorvik.Imaging.Sub", _entry())},
             "code 0000ABCD already used"),
            ("Byte out of range",
             {"": _namespace_file("Zorvik.Imaging", _entry(underlying="Byte", value=256))},
             "SECOND = 256 does not fit Byte"),
            ("negative unsigned",
             {"": _namespace_file("Zorvik.Imaging", _entry(underlying="UInt16", value=-1))},
             "does not fit UInt16"),
            ("Int32 overflow",
             {"": _namespace_file("Zorvik.Imaging", _entry(value=1 << 31))},
             "does not fit Int32"),
            ("count mismatch", {"": _namespace_file("Zorvik.Imaging", _entry(count=3))},
             "member_count is 3 but 2 members"),
            ("wrong root namespace", {"": _namespace_file("Zorvik.Imaging.Tiff", _entry())},
             "does not match"),
            ("wrong sub namespace",
             {"": _namespace_file("Zorvik.Imaging"),
              os.path.join("fileformats", "tiff"): _namespace_file("Zorvik.Imaging.Tiff", _entry())},
             "does not match"),
            ("member name case",
             {"": _namespace_file("Zorvik.Imaging", _entry().replace('"SECOND"', '"Second"'))},
             "not upper snake case"),
            ("unknown underlying", {"": _namespace_file("Zorvik.Imaging", _entry(underlying="Int8"))},
             "underlying 'Int8'"),
            ("bad base",
             {"": _namespace_file("Zorvik.Imaging", _entry().replace('"IntEnum"', '"Flag"'))},
             "base 'Flag'"),
            ("missing key",
             {"": _namespace_file("Zorvik.Imaging", _entry().replace('"converters": "both",', ""))},
             "missing key(s) 'converters'"),
            ("not a literal", {"": "{'namespace': __import__('os')}"}, "not a single literal"),
        ]
        for label, files, message in cases:
            with self.subTest(label):
                api = tempfile.mkdtemp(dir=self.api)
                paths = [self.write(api, relative, text) for relative, text in files.items()]
                with self.assertRaises(catalogue.CatalogueError) as caught:
                    catalogue.load(api)
                text = str(caught.exception)
                self.assertIn(message, text)
                self.assertTrue(any(text.startswith(path) for path in paths), text)
                if message in PER_ENTRY:
                    self.assertIn("enumeration 'Sample' (entry 0)", text)

if __name__ == "__main__":
    unittest.main()
