"""The API catalogue under api/ and its loader/validator (pure Python)."""

import ast
import enum
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

REPO_ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(REPO_ROOT, "tools"))

import catalogue  # noqa: E402  (tools/ is not a package)
from support.catalogues import plain_class, write  # noqa: E402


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


def _root_types():
    (root,) = [data for data in catalogue.load() if data["namespace"] == "Zorvik.Imaging"]
    return root["types"]


def _keywords(overloads):
    return [tuple(keyword for keyword, _ in overload["params"]) for overload in overloads]


class _RootTypesCase(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.ordered = _root_types()
        cls.types = {entry["name"]: entry for entry in cls.ordered}


class RootTypesTest(_RootTypesCase):
    def test_registration_order_and_identity(self):
        # (name, code, kind, converters, builtins, host-table entries, managed wrapper class)
        expected = [
            ("Point", "49E9716C", "structure", "both", "structure_cast_from", 29, "WrpCs_Point_49E9716C"),
            ("PointF", "27BDE7CF", "structure", "both", "structure", 23, "WrpCs_PointF_27BDE7CF"),
            ("Size", "20104D6C", "structure", "both", "structure_cast_from", 22, "WrpCs_Size_20104D6C"),
            ("SizeF", "D655386A", "structure", "both", "structure_cast_from", 24, "WrpCs_SizeF_D655386A"),
            ("Rectangle", "2C7C4A35", "structure", "both", "structure", 54, "WrpCs_Rectangl_2C7C4A35"),
            ("RectangleF", "7A8BAB0F", "structure", "both", "structure", 51, "WrpCs_Rectangl_7A8BAB0F"),
            ("IntRange", "E13FB1F9", "class", "to_managed", "class", 12, "WrpCs_IntRange_E13FB1F9"),
            ("DisposableObject", "487992B5", "class", "none", "class", 7, "WrpCs_Disposab_487992B5"),
            ("DataStreamSupporter", "696F6C95", "class", "none", "class", 13, "WrpCs_DataStre_696F6C95"),
        ]
        actual = [(entry["name"], entry["code"], entry["kind"], entry["converters"], entry["builtins"],
                   entry["entry_count"], catalogue.wrapper_class_name("Zorvik.Imaging", entry["name"],
                                                                      entry["code"]).split(".")[-1])
                  for entry in self.ordered]
        self.assertEqual(actual[:len(expected)], expected)

    def test_host_table_positions(self):
        # Positions (from 0) of the whole host table, builtins included.
        cases = [
            ("Size", {0: "ctor_000_Size", 7: "call_000_Round", 13: "getsa_Empty", 16: "btp_CastFrom",
                      21: "btp_GetTpExtraTie"}),
            ("SizeF", {2: "ctor_002_SizeF", 9: "call_000_ToSize", 15: "getsa_Empty", 18: "btp_CastFrom"}),
            ("Rectangle", {3: "call_000_Inflate", 5: "call_002_Inflate", 14: "call_000_Ceiling",
                           24: "call_000_Normalize", 25: "get_Location", 44: "set_Bottom",
                           45: "get_IsEmpty", 46: "getsa_Empty", 47: "btp_TypeOf", 49: "btp_ReInterpretObj",
                           53: "btp_GetTpExtraTie"}),
            ("RectangleF", {14: "call_000_InflateRect", 18: "call_000_Normalize", 19: "call_000_ContainsPointF",
                            22: "get_Location", 42: "get_IsEmpty", 43: "getsa_Empty", 50: "btp_GetTpExtraTie"}),
            ("IntRange", {2: "ctor_002_IntRange", 3: "call_000_GetRange", 6: "set_Range", 7: "btp_TypeOf",
                          11: "btp_IsAssignable"}),
        ]
        for name, positions in cases:
            with self.subTest(name):
                entry = self.types[name]
                table = [item[0] for item in entry["entries"]] + \
                    [item[0] for item in catalogue.BUILTIN_SETS[entry["builtins"]]]
                self.assertEqual(len(table), entry["entry_count"])
                self.assertEqual({position: table[position] for position in positions}, positions)

    def test_constructor_attempts(self):
        expected = {
            "Size": [("point",), ("width", "height"), ()],
            "SizeF": [("size",), ("point",), ("width", "height"), ()],
            "Rectangle": [("x", "y", "width", "height"), ("location", "size"), ()],
            "RectangleF": [("x", "y", "width", "height"), ("location", "size"), ()],
            "IntRange": [("start", "count"), ("start", "count", "delta"), ("range",)],
        }
        for name, keywords in expected.items():
            with self.subTest(name):
                self.assertEqual(_keywords(self.types[name]["constructors"]), keywords)
        self.assertEqual(self.types["SizeF"]["constructors"][1]["params"], [("point", "PointF")])
        self.assertEqual(self.types["RectangleF"]["constructors"][1]["params"],
                         [("location", "PointF"), ("size", "SizeF")])
        self.assertEqual(self.types["IntRange"]["constructors"][2]["params"], [("range", "array:1C150A13")])

    def test_method_tables(self):
        # The method table proper: mixed methods are installed apart from it.
        expected = {
            "Size": "add:static ceiling:static subtract:static truncate:static round:static",
            "SizeF": "create_from_size_f:static create_from_point_f:static add:static subtract:static "
                     "to_point_f:noargs to_size:noargs",
            "Rectangle": "contains:instance offset:instance from_points:static ceiling:static truncate:static "
                         "round:static inflate_rect:static intersect_rects:static union:static "
                         "from_left_top_right_bottom:static contains_point:instance contains_rect:instance "
                         "intersects_with:instance normalize:noargs",
            "RectangleF": "contains:instance offset:instance from_points:static inflate_rect:static "
                          "intersect_rects:static union:static from_left_top_right_bottom:static "
                          "normalize:noargs contains_point_f:instance contains_rect_f:instance "
                          "intersects_with:instance",
            "IntRange": "get_range:static get_array_one_item_from_index:instance",
        }
        for name, table in expected.items():
            with self.subTest(name):
                methods = [method for method in self.types[name]["methods"] if method["kind"] != "mixed"]
                self.assertEqual(" ".join("%s:%s" % (method["python"], method["kind"]) for method in methods),
                                 table)

    def test_overload_lists(self):
        cases = [
            # (type, method, [(entry, params, result)])
            ("Rectangle", "contains", [
                ("call_000_Contains", [("x", "int32"), ("y", "int32")], "bool"),
                ("call_001_Contains", [("point", "Point")], "bool"),
                ("call_002_Contains", [("rect", "Rectangle")], "bool")]),
            ("RectangleF", "offset", [
                ("call_000_Offset", [("pos", "PointF")], "none"),
                ("call_001_Offset", [("x", "float"), ("y", "float")], "none")]),
            ("Rectangle", "ceiling", [("call_000_Ceiling", [("value", "RectangleF")], "Rectangle")]),
            ("Size", "ceiling", [("call_000_Ceiling", [("size", "SizeF")], "Size")]),
            ("SizeF", "to_size", [("call_000_ToSize", [], "Size")]),
            ("IntRange", "get_range", [
                ("call_000_GetRange", [("start", "int32"), ("count", "int32"), ("delta", "int32")],
                 "iterable:1C150A13")]),
            ("IntRange", "get_array_one_item_from_index", [
                ("call_000_GetArrayOneItemFromIndex", [("index", "int32")], "array:1C150A13")]),
        ]
        for name, python, expected in cases:
            with self.subTest(type=name, method=python):
                (method,) = [method for method in self.types[name]["methods"] if method["python"] == python]
                self.assertEqual([(overload["entry"], overload["params"], overload["result"])
                                  for overload in method["overloads"]], expected)

    def test_mixed_methods(self):
        # (type, method, static keywords, static result, instance keywords)
        cases = [
            ("Rectangle", "inflate", [("rect", "x", "y")], "Rectangle", [("width", "height"), ("size",)]),
            ("Rectangle", "intersect", [("a", "b")], "Rectangle", [("rect",)]),
            ("RectangleF", "inflate", [("rect", "x", "y")], "RectangleF", [("x", "y"), ("size",)]),
            ("RectangleF", "intersect", [("a", "b")], "RectangleF", [("rect",)]),
        ]
        for name, python, static, result, instance in cases:
            with self.subTest(type=name, method=python):
                (method,) = [method for method in self.types[name]["methods"] if method["python"] == python]
                self.assertEqual(method["kind"], "mixed")
                self.assertEqual(_keywords(method["static_overloads"]), static)
                self.assertEqual([overload["result"] for overload in method["static_overloads"]], [result])
                self.assertEqual(_keywords(method["instance_overloads"]), instance)
                self.assertEqual({overload["result"] for overload in method["instance_overloads"]}, {"none"})
        mixed = {name: [method["python"] for method in entry["methods"] if method["kind"] == "mixed"]
                 for name, entry in self.types.items()}
        self.assertEqual({name: names for name, names in mixed.items() if names},
                         {"Rectangle": ["inflate", "intersect"], "RectangleF": ["inflate", "intersect"]})
        inflate_f = self.types["RectangleF"]["methods"][0]
        self.assertEqual(inflate_f["instance_overloads"][1]["params"], [("size", "SizeF")])

    def test_properties_and_statics(self):
        # "python:value", "-" marking a read-only property
        cases = [
            ("Size", "is_empty:bool- width:int32 height:int32", ["empty:Size"]),
            ("SizeF", "is_empty:bool- width:float height:float", ["empty:SizeF"]),
            ("Rectangle", "location:Point size:Size x:int32 y:int32 width:int32 height:int32 left:int32"
                          " top:int32 right:int32 bottom:int32 is_empty:bool-", ["empty:Rectangle"]),
            ("RectangleF", "location:PointF size:SizeF x:float y:float width:float height:float left:float"
                           " top:float right:float bottom:float is_empty:bool-", ["empty:RectangleF"]),
            ("IntRange", "range:array:1C150A13", []),
        ]
        for name, properties, statics in cases:
            with self.subTest(name):
                entry = self.types[name]
                self.assertEqual(" ".join("%s:%s%s" % (prop["python"], prop["value"], "" if prop["set"] else "-")
                                          for prop in entry["properties"]), properties)
                self.assertEqual(["%s:%s" % (member["python"], member["value"]) for member in entry["statics"]],
                                 statics)

    def test_int_range_native_signatures(self):
        entries = {name: (result, params) for name, result, params in self.types["IntRange"]["entries"]}
        self.assertEqual(entries["call_000_GetRange"], ("void", ("i32", "i32", "i32", "out_variant")))
        self.assertEqual(entries["call_000_GetArrayOneItemFromIndex"], ("handle", ("self", "i32")))
        self.assertEqual(entries["set_Range"], ("void", ("self", "variant")))


class RootInterfacesTest(_RootTypesCase):
    def test_registration_order_and_identity(self):
        # (name, code, bases, converters, host-table entries, managed wrapper class), in registration order
        expected = [
            ("IColorPalette", "94ABF788", [], "both", 14, "WrpCs_IColorPa_94ABF788"),
            ("IColorConverter", "619B5036", [], "both", 7, "WrpCs_IColorCo_619B5036"),
            ("IIndexedColorConverter", "16FE1E06", [], "both", 7, "WrpCs_IIndexed_16FE1E06"),
            ("IImageDescriptor", "78FF1DD1", [], "none", 7, "WrpCs_IImageDe_78FF1DD1"),
            ("IHasMetadata", "83318096", [], "none", 6, "WrpCs_IHasMeta_83318096"),
            ("IImageLoader", "0A801E26", [], "both", 7, "WrpCs_IImageLo_0A801E26"),
            ("IImageLoaderDescriptor", "6121702E", ["IImageDescriptor"], "both", 8, "WrpCs_IImageLo_6121702E"),
            ("IImageExporter", "18AD660C", [], "both", 8, "WrpCs_IImageEx_18AD660C"),
            ("IImageExporterDescriptor", "F381270B", ["IImageDescriptor"], "both", 8, "WrpCs_IImageEx_F381270B"),
            ("IImageCreator", "C74FBE79", [], "both", 7, "WrpCs_IImageCr_C74FBE79"),
            ("IImageCreatorDescriptor", "ACDC37EA", ["IImageDescriptor"], "both", 8, "WrpCs_IImageCr_ACDC37EA"),
            ("IMultipageImage", "899FE32D", [], "none", 8, "WrpCs_IMultipa_899FE32D"),
            ("IMultipageImageExt", "80A41A6E", ["IMultipageImage"], "none", 7, "WrpCs_IMultipa_80A41A6E"),
            ("IAnimationFrame", "378835B7", [], "none", 12, "WrpCs_IAnimati_378835B7"),
            ("IPartialPixelLoader", "AEDAD1DF", [], "both", 7, "WrpCs_IPartial_AEDAD1DF"),
            ("IPartialArgb32PixelLoader", "C11DA4C6", [], "both", 7, "WrpCs_IPartial_C11DA4C6"),
            ("IPartialArgb64PixelLoader", "1A10AB9F", ["IPartialArgb32PixelLoader"], "both", 7,
             "WrpCs_IPartial_1A10AB9F"),
            ("IPartialRawDataLoader", "1ACC3487", [], "both", 8, "WrpCs_IPartial_1ACC3487"),
            ("IRasterImageRawDataLoader", "059FABA2", [], "none", 9, "WrpCs_IRasterI_059FABA2"),
            ("IRasterImagePixelLoader", "C1194DFE", ["IRasterImageRawDataLoader"], "none", 7,
             "WrpCs_IRasterI_C1194DFE"),
            ("IRasterImageArgb32PixelLoader", "5E649B0B", ["IRasterImageRawDataLoader"], "none", 7,
             "WrpCs_IRasterI_5E649B0B"),
            ("IRasterImageArgb64PixelLoader", "053459C3", ["IRasterImageRawDataLoader"], "none", 7,
             "WrpCs_IRasterI_053459C3"),
            ("IBufferProcessor", "6A267B0E", [], "none", 7, "WrpCs_IBufferP_6A267B0E"),
            ("IAdvancedBufferProcessor", "048E264D", ["IBufferProcessor"], "none", 8, "WrpCs_IAdvance_048E264D"),
            ("IObjectWithBounds", "CA06116D", [], "none", 10, "WrpCs_IObjectW_CA06116D"),
            ("IOrderedShape", "748FD148", [], "none", 11, "WrpCs_IOrdered_748FD148"),
            ("IMetadataContainer", "EE7C83D5", ["IHasExifData", "IHasXmpData", "IHasMetadata"], "none", 7,
             "WrpCs_IMetadat_EE7C83D5"),
        ]
        actual = [(entry["name"], entry["code"], entry["bases"], entry["converters"], entry["entry_count"],
                   catalogue.wrapper_class_name("Zorvik.Imaging", entry["name"], entry["code"]).split(".")[-1])
                  for entry in self.ordered if entry["kind"] == "interface"]
        self.assertEqual(actual, expected)

    def test_own_members_only(self):
        # "methods | properties" by Python name: inherited members stay on the base interface
        expected = {
            "IImageDescriptor": " | supported_format",
            "IImageLoaderDescriptor": "can_load create_instance | ",
            "IImageExporter": "export | ",
            "IMultipageImage": " | page_count pages",
            "IMultipageImageExt": "add_page | ",
            "IAnimationFrame": "get_full_frame | frame_time frame_top frame_left use_alpha_blending disposal_method",
            "IPartialArgb64PixelLoader": "process64 | ",
            "IRasterImageRawDataLoader": "load_raw_data | is_raw_data_available raw_data_settings",
            "IRasterImageArgb32PixelLoader": "load_partial_argb_32_pixels | ",
            "IAdvancedBufferProcessor": "finish_row finish_rows | ",
        }
        for name, members in expected.items():
            with self.subTest(name):
                entry = self.types[name]
                self.assertEqual("%s | %s" % (" ".join(method["python"] for method in entry["methods"]),
                                              " ".join(prop["python"] for prop in entry["properties"])), members)

    def test_registries(self):
        # (code, host-table entries, static method names, "python:value" of the statics)
        expected = {
            "ImageLoadersRegistry": ("85070CBC", 10, "register get_first_supported_descriptor_by_type_name "
                                     "get_first_supported_descriptor_by_file_format get_first_supported_descriptor "
                                     "create_first_supported_loader register_loader unregister_loader",
                                     ["registered_formats:FileFormat", "registered_descriptors:array:D3B1868C"]),
            "ImageExportersRegistry": ("47067C39", 8, "register get_first_supported_descriptor "
                                       "create_first_supported_exporter register_exporter unregister_exporter",
                                       ["registered_formats:FileFormat",
                                        "registered_exporter_descriptors:array:0134E954"]),
            "ImageCreatorsRegistry": ("787A7E13", 8, "register get_first_supported_descriptor "
                                      "create_first_supported_creator register_creator unregister_creator",
                                      ["registered_formats:FileFormat", "registered_descriptors:array:26B86E22"]),
        }
        for name, (code, count, methods, statics) in expected.items():
            with self.subTest(name):
                entry = self.types[name]
                self.assertEqual((entry["code"], entry["kind"], entry["entry_count"]), (code, "static_class", count))
                self.assertEqual(" ".join(method["python"] for method in entry["methods"]), methods)
                self.assertEqual({method["kind"] for method in entry["methods"]}, {"static"})
                self.assertEqual(["%s:%s" % (member["python"], member["value"]) for member in entry["statics"]],
                                 statics)
        (create,) = [method for method in self.types["ImageLoadersRegistry"]["methods"]
                     if method["python"] == "create_first_supported_loader"]
        self.assertEqual(create["overloads"][0]["params"], [("stream", "stream"), ("load_options", "LoadOptions")])
        self.assertEqual(create["overloads"][0]["result"], "IImageLoader")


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

    write = staticmethod(write)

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
            ("a list of types no file catalogues",
             {"": '{"namespace": "Zorvik.Imaging", "enumerations": [], "pending": {"Later": "class"}}'},
             "unknown key(s) 'pending'"),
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


def _good_types():
    """A structure and a class that use every kind of member and converter."""
    return [
        {"name": "Sample", "code": "1234ABCD", "kind": "structure", "converters": "both",
         "builtins": "structure", "entry_count": 16,
         "entries": [
             ("ctor_000_Sample", "handle", ("i32",)),
             ("ctor_001_Sample", "handle", ()),
             ("call_000_Grow", "handle", ("variant", "i32")),
             ("call_001_Grow", "void", ("self", "i32")),
             ("call_000_Fill", "void", ("i32", "out_variant")),
             ("call_000_Mode", "i32", ("self",)),
             ("get_Width", "f32", ("self",)),
             ("set_Width", "void", ("self", "f32")),
             ("getsa_Empty", "handle", ()),
         ],
         "constructors": [{"entry": "ctor_000_Sample", "params": [("width", "int32")]},
                          {"entry": "ctor_001_Sample", "params": []}],
         "methods": [
             {"python": "grow", "kind": "mixed",
              "static_overloads": [{"entry": "call_000_Grow", "params": [("sample", "Sample"), ("by", "int32")],
                                    "result": "Sample"}],
              "instance_overloads": [{"entry": "call_001_Grow", "params": [("by", "int32")], "result": "none"}]},
             {"python": "fill", "kind": "static", "overloads": [
                 {"entry": "call_000_Fill", "params": [("count", "int32")], "result": "iterable:1C150A13"}]},
             {"python": "mode", "kind": "noargs", "overloads": [
                 {"entry": "call_000_Mode", "params": [], "result": "Mode"}]},
         ],
         "properties": [{"python": "width", "get": "get_Width", "set": "set_Width", "value": "float"}],
         "statics": [{"python": "empty", "entry": "getsa_Empty", "value": "Sample"}]},
        {"name": "Holder", "code": "5678ABCD", "kind": "class", "converters": "to_managed",
         "builtins": "class", "entry_count": 7,
         "entries": [("ctor_000_Holder", "handle", ("handle", "variant")),
                     ("call_000_Take", "void", ("self", "handle"))],
         "constructors": [{"entry": "ctor_000_Holder", "params": [("other", "Holder"), ("items", "array:1C150A13")]}],
         "methods": [{"python": "take", "kind": "instance", "overloads": [
             {"entry": "call_000_Take", "params": [("other", "Holder")], "result": "none"}]}],
         "properties": [], "statics": []},
    ]


def _types_file(namespace, types, enumeration="Mode", code="0000ABCD"):
    enumerations = [ast.literal_eval(_entry(code=code).replace('"Sample"', '"%s"' % enumeration))]
    return repr({"namespace": namespace, "enumerations": enumerations, "types": types})


_DELETE = object()


def _replaced(data, path, value):
    """`data` with the item at `path` replaced (or deleted)."""
    target = data
    for key in path[:-1]:
        target = target[key]
    if value is _DELETE:
        del target[path[-1]]
    else:
        target[path[-1]] = value
    return data


def _changed(path, value):
    """The good types with the item at `path` replaced (or deleted)."""
    return _replaced(_good_types(), path, value)


GROW_000 = {"entry": "call_000_Grow", "params": [("sample", "Sample"), ("by", "int32")], "result": "Sample"}
GROW_001 = {"entry": "call_001_Grow", "params": [("by", "int32")], "result": "none"}


class _RefusedTreeTest(unittest.TestCase):
    """Catalogue trees written to a scratch directory, refused by the loader."""

    def setUp(self):
        self.api = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.api)

    def load_refused(self, files):
        api = tempfile.mkdtemp(dir=self.api)
        paths = [ValidatorTest.write(api, relative, text) for relative, text in files.items()]
        with self.assertRaises(catalogue.CatalogueError) as caught:
            catalogue.load(api)
        text = str(caught.exception)
        self.assertTrue(any(text.startswith(path) for path in paths), text)
        return text


class TypeValidatorTest(_RefusedTreeTest):
    def test_valid_types(self):
        ValidatorTest.write(self.api, "", _types_file("Zorvik.Imaging", _good_types()))
        (root,) = catalogue.load(self.api)
        self.assertEqual(root["types"], _good_types())

    def test_rejected(self):
        S = 0  # the structure's index; 1 is the class
        cases = [
            # (label, path in the good types, new value, text the error must contain)
            ("missing key", (S, "statics"), _DELETE, "missing key(s) 'statics'"),
            ("keys of a mixed method", (S, "methods", 0),
             {"python": "grow", "kind": "mixed", "overloads": [GROW_000, GROW_001]},
             "missing key(s) 'static_overloads', 'instance_overloads'"),
            ("method kind", (S, "methods", 1, "kind"), "class", "kind 'class' is not one of"),
            ("type kind", (S, "kind"), "value", "kind 'value' is not one of structure, class"),
            ("builtins of the kind", (S, "builtins"), "class",
             "builtins 'class' is not one of structure, structure_cast_from"),
            ("code", (S, "code"), "1234abcd", "code '1234abcd'"),
            ("name", (S, "name"), "sample", "name must be a capitalised identifier"),
            ("code of an enumeration", (S, "code"), "0000ABCD", "code 0000ABCD already used by"),
            ("entry count", (S, "entry_count"), 15, "entry_count is 15 but 9 own and 7 builtin"),
            ("entry twice", (S, "entries", 1), ("ctor_000_Sample", "handle", ()),
             "entry 'ctor_000_Sample' appears twice"),
            ("constructor numbering", (S, "entries", 1), ("ctor_002_Sample", "handle", ()),
             "constructor 1 must be ctor_001_Sample"),
            ("overload numbering", (S, "entries", 3), ("call_002_Grow", "void", ("self", "i32")),
             "entry 'call_002_Grow': overload number 002, expected 001"),
            ("overloads apart", (S, "entries", slice(3, 5)),
             [("call_000_Fill", "void", ("i32", "out_variant")), ("call_001_Grow", "void", ("self", "i32"))],
             "the overloads of Grow are not adjacent"),
            ("section order", (S, "entries", slice(6, 9)),
             [("getsa_Empty", "handle", ()), ("get_Width", "f32", ("self",)),
              ("set_Width", "void", ("self", "f32"))],
             "entry 'get_Width' stands after the getsa entries"),
            ("setter apart from its getter", (S, "entries", slice(6, 8)),
             [("set_Width", "void", ("self", "f32")), ("get_Width", "f32", ("self",))],
             "entry 'set_Width' does not directly follow get_Width"),
            ("builtin among the own entries", (S, "entries", 8), ("btp_TypeOf", "i32", ("out_handle",)),
             "entry 'btp_TypeOf' is not a ctor_, call_, get_, set_, getsa_ or btp_SqGetItem entry"),
            ("native type", (S, "entries", 5), ("call_000_Mode", "int", ("self",)),
             "entry 'call_000_Mode': result 'int' is not one of"),
            ("self not first", (S, "entries", 3), ("call_001_Grow", "void", ("i32", "self")),
             "entry 'call_001_Grow': self can only be the first parameter"),
            ("missing entry", (S, "constructors", 0, "entry"), "ctor_009_Sample",
             "constructor 0: no entry 'ctor_009_Sample'"),
            ("entry of another section", (S, "properties", 0, "get"), "set_Width",
             "property 'width' getter: entry 'set_Width' is not a get_ entry"),
            ("entry used twice", (S, "constructors", 1, "entry"), "ctor_000_Sample",
             "constructor 1: entry 'ctor_000_Sample' is already used by constructor 0"),
            ("entry unused", (S, "statics"), [], "entry 'getsa_Empty' is used by no member"),
            ("members out of binding order", (S, "constructors"),
             [{"entry": "ctor_001_Sample", "params": []}, {"entry": "ctor_000_Sample", "params": [("width", "int32")]}],
             "constructor 0 uses 'ctor_001_Sample' where binding order has 'ctor_000_Sample'"),
            ("overloads of one managed method", (S, "methods", slice(0, 1)),
             [{"python": "grow", "kind": "static", "overloads": [GROW_000]},
              {"python": "grow_by", "kind": "instance", "overloads": [GROW_001]}],
             "method 'grow': its overloads call_000_Grow are not all the overloads of one managed method"),
            ("instance form without self", (S, "methods", 1, "kind"), "instance",
             "method 'fill' overload 0: entry 'call_000_Fill' must take the instance first"),
            ("static form with self", (S, "methods", 2, "kind"), "static_noargs",
             "method 'mode' overload 0: entry 'call_000_Mode' must not take the instance first"),
            ("noargs with parameters", (S, "methods", 2, "overloads", 0, "params"), [("x", "int32")],
             "a noargs method has one overload without parameters"),
            ("parameter converter", (S, "constructors", 0, "params"), [("width", "float")],
             "constructor 0: parameter 'width': converter 'float' passes f32 but 'ctor_000_Sample' takes i32"),
            ("class where a structure is passed", (S, "methods", 0, "static_overloads", 0, "params", 0),
             ("sample", "Holder"), "converter 'Holder' passes handle but 'call_000_Grow' takes variant"),
            ("parameter count", (S, "constructors", 0, "params"), [],
             "'ctor_000_Sample' takes 1 parameter(s), 0 converter(s) given"),
            ("result converter", (S, "methods", 2, "overloads", 0, "result"), "float",
             "method 'mode' overload 0: result 'float' needs f32 but 'call_000_Mode' returns i32"),
            ("filled record", (S, "entries", 4), ("call_000_Fill", "void", ("i32",)),
             "result 'iterable:1C150A13' needs out_variant as the last parameter of 'call_000_Fill'"),
            ("unknown converter", (S, "properties", 0, "value"), "Nothing",
             "converter 'Nothing' names no enumeration or type"),
            ("bad generic code", (1, "constructors", 0, "params", 1), ("items", "array:1c150a13"),
             "converter 'array:1c150a13' names no enumeration or type"),
            ("result-only converter as a parameter", (S, "constructors", 0, "params"), [("width", "none")],
             "converter 'none' cannot convert a parameter"),
            ("no converter to Python", (S, "statics", 0, "value"), "Holder",
             "static 'empty': 'Holder' has no to_python converter"),
            ("no converter to managed", (S, "converters"), "to_python",
             "'Sample' has no to_managed converter"),
            ("Python name case", (S, "properties", 0, "python"), "Width",
             "Python name 'Width' is not lower or upper snake case"),
            ("Python name twice", (S, "properties", 0, "python"), "grow",
             "Python name 'grow' is already used by methods 'grow'"),
            ("keyword case", (S, "constructors", 0, "params"), [("Width", "int32")],
             "keyword 'Width' is not lower snake case"),
            ("Python keyword as a keyword", (S, "constructors", 0, "params"), [("lambda", "int32")],
             "constructor 0: keyword 'lambda' is a Python keyword"),
            ("Python keyword as a name", (S, "methods", 1, "python"), "import",
             "methods: Python name 'import' is a Python keyword"),
            ("Python name of another member", (S, "properties", 0, "python"), "height",
             "properties: Python name 'height' does not follow the managed name 'Width' (the naming rule gives "
             "'width')"),
            ("Python name of a mixed method", (S, "methods", 0, "python"), "grow_by",
             "methods: Python name 'grow_by' does not follow the managed name 'Grow'"),
            ("constant in upper case of another member", (S, "statics", 0, "python"), "FULL",
             "statics: Python name 'FULL' does not follow the managed name 'Empty'"),
            ("method over a protocol method", (1, "slot_set"), "icol",
             "methods: Python name 'count' is already used by protocol method 'count'"),
            ("types not a list", ("types",), None, "types must be a list"),
            ("implemented class", (1, "implements"), ["Sample"], "implements 'Sample' is not a catalogued interface"),
            ("implemented unknown", (1, "implements"), ["INothing"],
             "implements 'INothing' is not a catalogued interface"),
            ("tag enumeration of a type", (1, "tag_enumeration"), "Holder",
             "tag_enumeration 'Holder' is not a catalogued enumeration"),
            ("writes into a non-array", (1, "methods", 0, "overloads", 0, "writes_into"), ["other"],
             "method 'take' overload 0: writes_into must name array parameters of the overload, each once"),
        ]
        for label, path, value, message in cases:
            with self.subTest(label):
                if label == "method over a protocol method":
                    types = _changed(path, value)
                    types[1].update(protocol_methods=["count"])
                    types[1]["methods"][0]["python"] = "count"
                    text = self.load_refused({"": _types_file("Zorvik.Imaging", types)})
                elif path == ("types",):
                    text = self.load_refused({"": _types_file("Zorvik.Imaging", {})})
                else:
                    types = _changed(path, value)
                    text = self.load_refused({"": _types_file("Zorvik.Imaging", types)})
                    self.assertIn("type %r (entry %d)" % (types[path[0]]["name"], path[0]), text)
                self.assertIn(message, text)

    def test_native_argument_limit(self):
        # The call path passes sixteen native arguments, no more.
        for count, refused in ((16, False), (17, True)):
            with self.subTest(count=count):
                keywords = ["p%d" % i for i in range(count)]
                types = _changed((1, "entries", 0), ("ctor_000_Holder", "handle", ("handle",) * count))
                types[1]["constructors"][0]["params"] = [(keyword, "Holder") for keyword in keywords]
                text = _types_file("Zorvik.Imaging", types)
                if refused:
                    self.assertIn("entry 'ctor_000_Holder' takes 17 native arguments; the call path passes at most 16",
                                  self.load_refused({"": text}))
                else:
                    ValidatorTest.write(self.api, "", text)
                    catalogue.load(self.api)

    def test_interfaces_python_cannot_implement(self):
        def sealed(**keys):
            return plain_class("ITask", "7777ABCD", **dict(
                {"kind": "sealed_interface", "builtins": "sealed_interface", "converters": "to_python"}, **keys))
        run = {"entry_count": 6, "entries": [("call_000_Run", "void", ())], "methods": [
            {"python": "run", "kind": "static", "overloads": [{"entry": "call_000_Run", "params": [], "result": "none"}]}]}
        ValidatorTest.write(self.api, "", _types_file("Zorvik.Imaging", [sealed(disposable=True)]))
        self.assertEqual(catalogue.load(self.api)[0]["types"][0]["builtins"], "sealed_interface")
        for label, keys, message in [
                ("a converter to managed", {"converters": "both"},
                 "an interface Python cannot implement has a converter to Python or none"),
                ("a static method", run, "an interface Python cannot implement has instance members only"),
                ("the class builtins", {"builtins": "class"}, "builtins 'class' is not one of sealed_interface")]:
            with self.subTest(label):
                self.assertIn(message, self.load_refused({"": _types_file("Zorvik.Imaging", [sealed(**keys)])}))

    def test_setter_of_a_static_over_a_method(self):
        # A settable static `empty` brings `set_empty`, which a method has.
        types = _good_types()
        sample = types[0]
        sample["entries"][4:5] = [("call_000_SetEmpty", "void", ("i32", "out_variant"))]
        sample["entries"].append(("setsa_Empty", "void", ("variant",)))
        sample["entry_count"] += 1
        sample["methods"][1].update(python="set_empty")
        sample["methods"][1]["overloads"][0]["entry"] = "call_000_SetEmpty"
        sample["statics"][0]["set"] = "setsa_Empty"
        text = self.load_refused({"": _types_file("Zorvik.Imaging", types)})
        self.assertIn("setter: Python name 'set_empty' is already used by methods 'set_empty'", text)

    def test_python_names_by_the_naming_rule(self):
        cases = [("SaveToStream", "save_to_stream"), ("IsCached", "is_cached"), ("YCbCr", "y_cb_cr"),
                 ("GetArgb32Pixel", "get_argb_32_pixel"), ("Audio16Channel", "audio_16_channel"),
                 ("Angle1", "angle1"), ("Timecode60", "timecode60"), ("ToPointF", "to_point_f"),
                 ("GetEmboss3x3", "get_emboss_3x3")]
        self.assertEqual([(managed, catalogue.snake_case(managed)) for managed, _ in cases], cases)
        self.assertIn("rgb_16_bpp_555", catalogue.python_names_of("Rgb16Bpp555"))
        self.assertIn("ASSEMBLY_VERSION", catalogue.python_names_of("AssemblyVersion", constant=True))
        self.assertNotIn("ASSEMBLY_VERSION", catalogue.python_names_of("AssemblyVersion"))

    def test_rejected_files(self):
        sub = os.path.join("fileformats", "tiff")
        cases = [
            ("short name of an enumeration",
             {"": _types_file("Zorvik.Imaging", _good_types(), enumeration="Holder")},
             "type 'Holder' (entry 1): short name already used by enumeration 'Holder' (entry 0)"),
            ("code of another namespace's enumeration",
             {"": _types_file("Zorvik.Imaging", _good_types()),
              sub: _namespace_file("Zorvik.Imaging.FileFormats.Tiff", _entry(code="1234ABCD"))},
             "code 1234ABCD already used by"),
            ("short name in two namespaces",
             {"": _types_file("Zorvik.Imaging", _good_types()),
              sub: _types_file("Zorvik.Imaging.FileFormats.Tiff", [], code="0000ABCD1")},
             "converter 'Mode' is ambiguous: Zorvik.Imaging, Zorvik.Imaging.FileFormats.Tiff"),
        ]
        for label, files, message in cases:
            with self.subTest(label):
                self.assertIn(message, self.load_refused(files))

    def test_qualified_references(self):
        # Holder and Mode in two namespaces: a reference qualified by its
        # namespace finds its own, as converter and as base.
        tiff = "Zorvik.Imaging.FileFormats.Tiff"
        user = plain_class("User", "9999ABCD", base=tiff + ".Holder", entry_count=6,
                            entries=[("ctor_000_User", "handle", ("handle", "i32"))],
                            constructors=[{"entry": "ctor_000_User", "params": [
                                ("holder", "Zorvik.Imaging.Holder"), ("mode", tiff + ".Mode")]}])
        ValidatorTest.write(self.api, "", _types_file("Zorvik.Imaging", [plain_class("Holder", "5678ABCD"), user]))
        ValidatorTest.write(self.api, os.path.join("fileformats", "tiff"),
                            _types_file(tiff, [plain_class("Holder", "5678ABCE")], code="0000ABCD1"))
        index = catalogue.Index(catalogue.load(self.api))
        self.assertEqual(index.find(user["base"])[1]["code"], "5678ABCE")
        self.assertEqual(index.find("Zorvik.Imaging.Holder")[1]["code"], "5678ABCD")
        self.assertEqual(index.find(tiff + ".Mode")[1]["code"], "0000ABCD1")
        with self.assertRaisesRegex(catalogue.CatalogueError, "reference 'Holder' is ambiguous"):
            index.find("Holder")

    def test_order_across_files(self):
        # A root class derives from a class of a later file: the later class is
        # registered first, everything else keeps the catalogue's order.
        tiff = "Zorvik.Imaging.FileFormats.Tiff"
        types = [plain_class("First", "5678ABCD"), plain_class("Derived", "5678ABCE", base="TiffBase")]
        ValidatorTest.write(self.api, "", _types_file("Zorvik.Imaging", types))
        ValidatorTest.write(self.api, os.path.join("fileformats", "tiff"),
                            _types_file(tiff, [plain_class("TiffBase", "5678ABCF")], enumeration="Kind",
                                        code="0000ABCD1"))
        order = catalogue.registration_order(catalogue.load(self.api))
        self.assertEqual([(namespace.split(".")[-1], entry["name"]) for namespace, _, entry in order],
                         [("Imaging", "First"), ("Tiff", "TiffBase"), ("Imaging", "Derived"), ("Imaging", "Mode"),
                          ("Tiff", "Kind")])

    def test_types_of_another_namespace(self):
        # A converter may name a type that another file catalogues.
        user = {"name": "User", "code": "9999ABCD", "kind": "class", "converters": "none", "builtins": "class",
                "entry_count": 6, "entries": [("ctor_000_User", "handle", ("handle", "i32"))],
                "constructors": [{"entry": "ctor_000_User", "params": [("holder", "Holder"), ("mode", "Mode")]}],
                "methods": [], "properties": [], "statics": []}
        ValidatorTest.write(self.api, "", _types_file("Zorvik.Imaging", _good_types()))
        ValidatorTest.write(self.api, os.path.join("fileformats", "tiff"),
                            _types_file("Zorvik.Imaging.FileFormats.Tiff", [user], enumeration="Kind",
                                        code="0000ABCD1"))
        self.assertEqual([len(data["types"]) for data in catalogue.load(self.api)], [2, 1])


def _good_interfaces():
    """A base interface and one derived from it."""
    base = {"name": "IBase", "code": "AAAA0001", "kind": "interface", "bases": [], "converters": "both",
            "builtins": "interface", "entry_count": 8,
            "entries": [("call_000_Run", "i32", ("self", "variant", "i32")), ("get_Size", "i32", ("self",))],
            "methods": [{"python": "run", "kind": "instance", "overloads": [
                {"entry": "call_000_Run", "params": [("sample", "Sample"), ("count", "int32")], "result": "bool"}]}],
            "properties": [{"python": "size", "get": "get_Size", "set": None, "value": "int32"}]}
    derived = {"name": "IDerived", "code": "AAAA0002", "kind": "interface", "bases": ["IBase"],
               "converters": "none", "builtins": "interface", "entry_count": 7,
               "entries": [("call_000_Wrap", "void", ("self", "variant", "out_variant"))],
               "methods": [{"python": "wrap", "kind": "instance", "overloads": [
                   {"entry": "call_000_Wrap", "params": [("inner", "IBase")], "result": "IBase"}]}],
               "properties": []}
    return {"types": _good_types() + [base, derived]}


def _interfaces_file(data, namespace="Zorvik.Imaging", code="0000ABCD"):
    return _types_file(namespace, data["types"], code=code)


RUN_STATIC = {"entry": "call_000_Run", "params": [("sample", "Sample"), ("count", "int32")], "result": "bool"}


class InterfaceValidatorTest(_RefusedTreeTest):
    def test_valid_interfaces(self):
        ValidatorTest.write(self.api, "", _interfaces_file(_good_interfaces()))
        (root,) = catalogue.load(self.api)
        base, derived = root["types"][2:]
        # Readers see an interface with the keys of every other type.
        self.assertEqual((base["constructors"], base["statics"], derived["bases"]), ([], [], ["IBase"]))

    def test_rejected(self):
        B, D = 2, 3  # the base and the derived interface among the types
        cases = [
            # (label, path in the good file, new value, text the error must contain)
            ("base not an interface", ("types", D, "bases"), ["Holder"],
             "base 'Holder' is not a catalogued interface"),
            ("base unknown", ("types", D, "bases"), ["INothing"],
             "base 'INothing' is not a catalogued interface"),
            ("base of itself", ("types", D, "bases"), ["IDerived"],
             "registration cycle: Zorvik.Imaging.IDerived -> Zorvik.Imaging.IDerived"),
            ("base twice", ("types", D, "bases"), ["IBase", "IBase"],
             "bases must be a list of distinct interface names"),
            ("one converter", ("types", B, "converters"), "to_managed", "an interface has both converters or none"),
            ("static method", ("types", B, "methods", 0, "kind"), "static", "an interface has instance methods only"),
            ("mixed method", ("types", B, "methods", 0),
             {"python": "run", "kind": "mixed", "static_overloads": [RUN_STATIC], "instance_overloads": []},
             "an interface has instance methods only"),
            ("constructors key", ("types", B, "constructors"), [], "unknown key(s) 'constructors'"),
            ("statics key", ("types", B, "statics"), [], "unknown key(s) 'statics'"),
            ("bases missing", ("types", B, "bases"), _DELETE, "missing key(s) 'bases'"),
            ("builtins of a class", ("types", B, "builtins"), "class", "builtins 'class' is not one of interface"),
            ("entry count", ("types", D, "entry_count"), 8, "entry_count is 8 but 1 own and 6 builtin"),
            ("interface parameter as a handle", ("types", D, "entries", 0),
             ("call_000_Wrap", "void", ("self", "handle", "out_variant")),
             "parameter 'inner': converter 'IBase' passes variant but 'call_000_Wrap' takes handle"),
            ("interface result as a handle", ("types", D, "entries", 0),
             ("call_000_Wrap", "handle", ("self", "variant")),
             "result 'IBase' needs out_variant as the last parameter of 'call_000_Wrap'"),
            ("interface without converters", ("types", B, "converters"), "none",
             "type 'IDerived' (entry 3): method 'wrap' overload 0: 'IBase' has no to_python converter"),
        ]
        for label, path, value, message in cases:
            with self.subTest(label):
                data = _replaced(_good_interfaces(), path, value)
                text = self.load_refused({"": _interfaces_file(data)})
                self.assertIn(message, text)
                if isinstance(path[1], int) and "type '" not in message:
                    self.assertIn("type %r (entry %d)" % (data["types"][path[1]]["name"], path[1]), text)

    def test_rejected_files(self):
        # Each case adds a second namespace file to the good root file.
        sub = ("xmp", "Zorvik.Imaging.Xmp")
        root_base = _replaced(_good_interfaces(), ("types", 3, "bases"), ["IXmpBase"])
        xmp_base = dict(_good_interfaces()["types"][2], name="IXmpBase", code="AAAA0005")
        cases = [
            # (label, root file's data, sub file's types, error text)
            ("base and derived of two namespaces in a cycle",
             root_base, [dict(xmp_base, bases=["IDerived"])],
             "registration cycle: Zorvik.Imaging.IDerived -> Zorvik.Imaging.Xmp.IXmpBase -> "
             "Zorvik.Imaging.IDerived"),
            ("base interface no file catalogues", _replaced(_good_interfaces(), ("types", 3, "bases"), ["IXmpOther"]),
             [], "base 'IXmpOther' is not a catalogued interface"),
            ("base name of two namespaces", _good_interfaces(), [dict(xmp_base, name="IBase")],
             "type 'IDerived' (entry 3): base 'IBase' is ambiguous: Zorvik.Imaging, Zorvik.Imaging.Xmp "
             "(qualify it with its namespace)"),
        ]
        for label, root, types, message in cases:
            with self.subTest(label):
                text = self.load_refused({"": _interfaces_file(root),
                                          sub[0]: _types_file(sub[1], types, enumeration="Kind", code="0000ABCD1")})
                self.assertIn(message, text)


class SummaryTest(unittest.TestCase):
    """`python3 tools/catalogue.py`: the counts of the catalogue ZORVIK_API_DIR
    names (api/ by default), or the rule it breaks."""

    def summary(self, api=None):
        env = {k: v for k, v in os.environ.items() if k != "ZORVIK_API_DIR"}
        if api is not None:
            env["ZORVIK_API_DIR"] = api
        return subprocess.run([sys.executable, os.path.join(REPO_ROOT, "tools", "catalogue.py")], env=env,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, universal_newlines=True)

    def test_counts_of_the_catalogue(self):
        done = self.summary()
        self.assertEqual((done.returncode, done.stderr), (0, ""))
        lines = done.stdout.splitlines()
        self.assertEqual(len(lines), len(catalogue.catalogue_files(catalogue.default_api_dir())) + 1)
        self.assertRegex(lines[0], r"^Zorvik\.Imaging +44 enumerations \(3 flags\), ")
        self.assertRegex(lines[-1], r"^total +263 enumerations \(21 flags\), +2806 members, +16 structures, "
                                    r"+850 classes, +50 interfaces in 114 namespaces$")

    def test_a_member_naming_a_type_no_file_catalogues(self):
        with tempfile.TemporaryDirectory() as api:
            types = _changed((0, "properties", 0, "value"), "Later")
            path = ValidatorTest.write(api, "", _types_file("Zorvik.Imaging", types))
            done = self.summary(api)
        self.assertEqual((done.returncode, done.stdout), (1, ""))
        self.assertEqual(done.stderr, "%s: type 'Sample' (entry 0): property 'width' getter: converter 'Later' names "
                                      "no enumeration or type of the catalogue\n" % path)

    def test_the_loader_and_validator_stand_alone(self):
        # The generator reads them; they, and the summary, never read it.
        code = ("import contextlib, io, sys; sys.path.insert(0, %r); import catalogue, generic\n"
                "with contextlib.redirect_stdout(io.StringIO()):\n    catalogue.main()\n"
                "print(sorted(name for name in sys.modules if name.startswith('generate')))"
                % os.path.join(REPO_ROOT, "tools"))
        done = subprocess.run([sys.executable, "-c", code], stdout=subprocess.PIPE, universal_newlines=True,
                              check=True)
        self.assertEqual(done.stdout, "[]\n")


if __name__ == "__main__":
    unittest.main()
