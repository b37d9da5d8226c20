"""The WMF layer: the WMF image and render mode, the WMF recorder graphics
(recording on the metafile base's record list) and the 28 WMF constant
enumerations at their widths."""
import ctypes
import enum
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools"))
import catalogue  # noqa: E402  (tools/ is not a package)
import generate  # noqa: E402

from support import format_types, procs, standin  # noqa: E402
from support.format_types import attempt_texts, catalogued  # noqa: E402
from support.leaks import setUpModule, tearDownModule  # noqa: E402,F401
from support.objects import inline_handle  # noqa: E402

import _core_objects  # noqa: E402,F401
import _wrapper_enums as converters  # noqa: E402
import zorvik.imaging as imaging  # noqa: E402

WMF = imaging.fileformats.wmf
GRAPHICS = WMF.graphics
CONSTS = WMF.consts
NAMESPACES = ("Zorvik.Imaging.FileFormats.Wmf", "Zorvik.Imaging.FileFormats.Wmf.Graphics",
              "Zorvik.Imaging.FileFormats.Wmf.Consts")
SUBMODULES = (WMF, GRAPHICS, CONSTS)
BASE_RECORDER = format_types.wrapper_class("Zorvik.Imaging.FileFormats.Emf.Graphics",
                                           catalogued(["Zorvik.Imaging.FileFormats.Emf.Graphics"])
                                           ["MetafileRecorderGraphics2D"][1])
FRAME = imaging.Rectangle(0, 0, 10, 10)

# name: (underlying, base, members (aliases included), aliases, converters)
I16, U8, I32 = "Int16", "Byte", "Int32"
E, F = enum.IntEnum, enum.IntFlag
ENUMERATIONS = {
    "WmfRecordType": (I16, E, 71, 0, "both"), "WmfMetafileVersion": (I16, E, 2, 0, "both"),
    "WmfMixMode": (I16, E, 2, 0, "both"), "WmfPolyFillMode": (I16, E, 2, 0, "both"),
    "WmfMapMode": (I16, E, 8, 0, "both"), "WmfHatchStyle": (I16, E, 6, 0, "none"),
    "WmfPenStyle": (I16, E, 16, 3, "none"),
    "WmfCharacterSet": (U8, E, 19, 0, "both"), "WmfClipPrecisionFlags": (U8, F, 7, 0, "both"),
    "WmfOutPrecision": (U8, E, 10, 0, "both"), "WmfFontQuality": (U8, E, 6, 0, "both"),
    "WmfFamilyFont": (U8, E, 6, 0, "both"), "WmfPitchFont": (U8, E, 3, 0, "both"),
    "WmfMetafileEscapes": (I32, E, 60, 0, "both"), "WmfPostScriptCap": (I32, E, 4, 0, "none"),
    "WmfPostScriptClipping": (I32, E, 3, 0, "none"), "WmfTernaryRasterOperation": (I32, E, 256, 0, "both"),
    "WmfTernaryRasterOperationOperand": (I32, E, 7, 0, "none"), "WmfBinaryRasterOperation": (I32, E, 16, 0, "both"),
    "StretchMode": (I32, E, 4, 0, "both"), "WmfFloodFillMode": (I32, E, 2, 0, "both"),
    "WmfBrushStyle": (I32, E, 11, 0, "both"), "WmfTextAlignmentModeFlags": (I32, F, 11, 4, "both"),
    "WmfVerticalTextAlignmentModeFlags": (I32, E, 6, 1, "none"), "WmfColorUsageEnum": (I32, E, 3, 0, "both"),
    "WmfCompression": (I32, E, 9, 0, "both"), "WmfGamutMappingIntent": (I32, F, 4, 0, "both"),
    "WmfLogicalColorSpaceEnum": (I32, E, 3, 0, "both"),
}


def recorder():
    return GRAPHICS.WmfRecorderGraphics2D(FRAME, 96)


class TypesTest(format_types.FormatTypesChecks, unittest.TestCase):
    NAMESPACES = NAMESPACES
    ENTRY_COUNTS = {"WmfImage": 22, "WmfRecorderGraphics2D": 10}
    FIRST_USE = """
        wmf = imaging.fileformats.wmf
        for cls in (wmf.WmfImage, wmf.graphics.WmfRecorderGraphics2D):
            cls._type_of()
        """

    def test_thirty_one_types_in_three_submodules(self):
        found = {entry["name"]: data["namespace"] for data in catalogue.load() if data["namespace"] in NAMESPACES
                 for entry in data["types"] + data["enumerations"]}
        self.assertEqual(len(found), 31)
        for name, namespace in found.items():
            with self.subTest(name):
                cls = getattr(SUBMODULES[NAMESPACES.index(namespace)], name)
                self.assertEqual(cls.__module__, "zorvik.imaging." + namespace[len("Zorvik.Imaging."):].lower())
        self.assertTrue(issubclass(WMF.WmfImage, imaging.fileformats.emf.MetaImage))
        self.assertTrue(issubclass(GRAPHICS.WmfRecorderGraphics2D, imaging.fileformats.emf.graphics.MetafileRecorderGraphics2D))
        # add_record takes the WMF object base of the records namespace.
        self.assertIn("add_record", vars(WMF.WmfImage))


class RecordingTest(unittest.TestCase):
    def test_recorded_entries_become_records_and_from_wmf_image_continues(self):
        graphics = recorder()

        def draw():
            graphics.draw_line(None, 0, 0, 10, 10)
            graphics.draw_rectangle(None, imaging.Rectangle(1, 2, 3, 4))
            graphics.reset_clip()
        self.assertEqual(standin.entries_called(draw, BASE_RECORDER),
                         ["call_000_DrawLine", "call_001_DrawRectangle", "call_000_ResetClip"])
        image = graphics.end_recording()
        self.assertIs(type(image), WMF.WmfImage)
        self.assertIs(type(image.records), imaging.fileformats.emf.MetaObjectList)
        self.assertEqual(len(image.records), 3)
        again = GRAPHICS.WmfRecorderGraphics2D.from_wmf_image(image)
        self.assertIs(type(again), GRAPHICS.WmfRecorderGraphics2D)
        again.reset_clip()
        self.assertEqual((len(image.records), len(again.end_recording().records)), (4, 4))
        self.assertEqual(GRAPHICS.WmfRecorderGraphics2D(frame=FRAME, inch=96).end_recording().records.length, 0)

    def test_constructor_refusals(self):
        cases = [  # (arguments, error, text)
            ((FRAME, 96.0), TypeError, "integer argument expected, got 'float'"),
            ((FRAME, True), TypeError, "integer argument expected, got 'bool'"),
            ((FRAME,), TypeError, "function missing required argument 'inch' (pos 2)"),
            ((FRAME, 2 ** 31), OverflowError, "value '2147483648' is out of the INT32 range"),
            ((None, 96), TypeError, "can't build Rectangle value from 'NoneType'"),
        ]
        for arguments, error, text in cases:
            with self.subTest(text):
                with self.assertRaises(error) as caught:
                    GRAPHICS.WmfRecorderGraphics2D(*arguments)
                self.assertEqual(str(caught.exception), text)
        with self.assertRaisesRegex(TypeError, "^can't build WmfImage value from 'zorvik.imaging.fileformats.emf.EmfImage'$"):
            GRAPHICS.WmfRecorderGraphics2D.from_wmf_image(imaging.fileformats.emf.EmfImage())

    def test_background_mode_is_read_as_its_sixteen_bits(self):
        # The stand-in answers in a register whose upper bits are set (0xA5A5xxxx).
        graphics, modes = recorder(), CONSTS.WmfMixMode
        graphics.background_mode = modes.OPAQUE
        self.assertEqual(standin.model_field_bits(inline_handle(graphics), "BackgroundMode") & 0xFFFF, 2)
        self.assertIs(graphics.background_mode, modes.OPAQUE)
        # What a 32-bit read of the same entry sees: no member of the mode.
        whole = standin.managed_function(format_types.wrapper_class(NAMESPACES[1], catalogued([NAMESPACES[1]])
                                                                    ["WmfRecorderGraphics2D"][1]),
                                         "get_BackgroundMode", ctypes.c_uint32, ctypes.c_void_p)
        self.assertEqual(whole(inline_handle(graphics)), 0xA5A50002)
        with self.assertRaisesRegex(TypeError, "^can't build WmfMixMode value from 'int'$"):
            graphics.background_mode = 2
        with self.assertRaisesRegex(AttributeError, "does not support deletion of 'background_mode' property"):
            del graphics.background_mode
        standin.set_model_field_bits(inline_handle(graphics), "BackgroundMode", 0xFFFF)
        with self.assertRaisesRegex(ValueError, "^-1 is not a valid WmfMixMode$"):
            graphics.background_mode


class WmfImageTest(unittest.TestCase):
    def test_constructors_and_properties(self):
        self.assertEqual(len(attempt_texts(self, lambda: WMF.WmfImage(640))), 2)
        image = WMF.WmfImage(640, 480)
        bounds = image.frame_bounds
        self.assertIs(type(bounds), imaging.Rectangle)
        self.assertEqual((bounds.width, bounds.height), (640, 480))
        self.assertIs(type(WMF.WmfImage().records), imaging.fileformats.emf.MetaObjectList)
        self.assertEqual(len(WMF.WmfImage().records), 0)
        image.inch = 96
        self.assertEqual(image.inch, 96)
        with self.assertRaisesRegex(OverflowError, "^value '1099511627776' is out of the INT32 range$"):
            image.inch = 2 ** 40
        with self.assertRaisesRegex(TypeError, "^integer argument expected, got 'float'$"):
            image.inch = 2.5
        with self.assertRaisesRegex(AttributeError, "^'zorvik.imaging.fileformats.wmf.WmfImage' object does not "
                                                    "support deletion of 'inch' property$"):
            del image.inch

    def test_add_record_appends_the_record_itself(self):
        objects = WMF.objects
        image = WMF.WmfImage(10, 10)
        record = objects.WmfSetBkColor()
        self.assertEqual(image.add_record(record), 1)
        self.assertEqual(image.add_record(objects.WmfSaveDc()), 2)
        records = image.records
        self.assertEqual(len(records), 2)
        # The list's items are plain managed objects: the record's class
        # views the first as itself.
        back = objects.WmfSetBkColor._reinterpret_obj(records[0])
        self.assertIs(type(back), objects.WmfSetBkColor)
        self.assertTrue(back == record)
        self.assertEqual(format_types.run_time_type(records[1]), "Zorvik.Imaging.FileFormats.Wmf.Objects.WmfSaveDc")
        with self.assertRaisesRegex(TypeError, "^can't build WmfObject value from 'zorvik.imaging.fileformats.emf.MetaObject'$"):
            image.add_record(imaging.fileformats.emf.MetaObject())
        with self.assertRaisesRegex(RuntimeError, "ArgumentNullException"):
            image.add_record(None)
        self.assertEqual(len(image.records), 2)

    def test_render_mode_of_the_rasterization_options(self):
        options = imaging.imageoptions.WmfRasterizationOptions()
        for mode in WMF.WmfRenderMode:
            with self.subTest(mode.name):
                options.render_mode = mode
                self.assertIs(options.render_mode, mode)
        with self.assertRaisesRegex(TypeError, "^can't build WmfRenderMode value from 'EmfRenderMode'$"):
            options.render_mode = imaging.fileformats.emf.EmfRenderMode.AUTO
        self.assertEqual((WMF.WmfRenderMode.AUTO, imaging.fileformats.emf.EmfRenderMode.AUTO), (3, 0))


class EnumerationsTest(unittest.TestCase):
    def test_every_enumeration_at_its_width_base_and_count(self):
        entries = {entry["name"]: entry for data in catalogue.load() if data["namespace"] == NAMESPACES[2]
                   for entry in data["enumerations"]}
        self.assertEqual(sorted(entries), sorted(ENUMERATIONS))
        for name, (underlying, base, count, aliases, directions) in ENUMERATIONS.items():
            with self.subTest(name):
                entry, made = entries[name], getattr(CONSTS, name)
                self.assertEqual((entry["underlying"], entry["base"], entry["converters"]),
                                 (underlying, base.__name__, directions))
                self.assertTrue(issubclass(made, base))
                members = list(made.__members__.items())
                self.assertEqual([(n, int(v)) for n, v in members], [tuple(m) for m in entry["members"]])
                self.assertEqual((len(members), len(members) - len({int(v) for _, v in members})), (count, aliases))
                source = "\n".join(generate.enumeration_lines(NAMESPACES[2], entry))
                self.assertEqual("wrpPy_conv_py_to_clr_%s_%s" % (entry["code"], name) in source, directions == "both")

    def test_values_kept_as_stated(self):
        rop = CONSTS.WmfTernaryRasterOperation
        self.assertEqual((list(rop)[0], list(rop)[-1], len(rop)), (rop.BLACKNESS, rop.WHITENESS, 256))
        self.assertEqual((rop.SRCCOPY, rop.SPDNOX, rop.PDXNAN), (0x00CC0020, 0x0005F5CC, 0x006F0C65))
        self.assertEqual([name for name, member in rop.__members__.items() if member >> 16 != list(rop).index(member)],
                         ["SPDNOX"])
        self.assertEqual((CONSTS.StretchMode.HALF_TONE, CONSTS.WmfRecordType.NONE), (4, -1))
        vta = CONSTS.WmfVerticalTextAlignmentModeFlags
        combined = vta.VTA_BOTTOM | vta.VTA_LEFT
        self.assertEqual((type(combined), combined), (int, 10))
        with self.assertRaises(ValueError):
            vta(10)
        self.assertIs(vta.VTA_RIGHT, vta.VTA_TOP)
        pens, text = CONSTS.WmfPenStyle, CONSTS.WmfTextAlignmentModeFlags
        self.assertIs(pens.SOLID, pens.COSMETIC)
        self.assertEqual(len(pens.__members__), 16)
        self.assertIs(text.HORIZONTAL, text.CENTER)
        self.assertIs(text.VERTICAL, text.BASELINE)
        opendocument = imaging.fileformats.opendocument.enums.OdTextAlignModeFlags
        self.assertEqual((text.UPDATECP, opendocument.UPDATECP), (1, 0))

    def test_converters_at_their_width(self):
        cases = [  # (name, member, managed value)
            ("WmfCharacterSet", CONSTS.WmfCharacterSet.OEM, 255),
            ("WmfRecordType", CONSTS.WmfRecordType.NONE, -1),
            ("WmfClipPrecisionFlags", CONSTS.WmfClipPrecisionFlags.CHARACTER | CONSTS.WmfClipPrecisionFlags.EMBEDDED, 129),
            ("WmfMixMode", CONSTS.WmfMixMode.OPAQUE, 2),
        ]
        for name, member, value in cases:
            with self.subTest(name):
                self.assertEqual(converters.to_managed(name, member), value)
        self.assertIs(converters.to_python("WmfRecordType", 0xFFFF), CONSTS.WmfRecordType.NONE)
        self.assertIs(converters.to_python("WmfCharacterSet", 255), CONSTS.WmfCharacterSet.OEM)
        with self.assertRaisesRegex(ValueError, "^-1 is not a valid WmfMixMode$"):
            converters.to_python("WmfMixMode", 0xFFFF)
        # A flag value made in Python beyond the width is refused, not cut down to its low bits.
        for name, value, text in (
                ("WmfClipPrecisionFlags", CONSTS.WmfClipPrecisionFlags(256), "value '256' is out of the UINT8 range"),
                ("WmfTextAlignmentModeFlags", CONSTS.WmfTextAlignmentModeFlags(2 ** 32),
                 "value '4294967296' is out of the INT32 range")):
            with self.subTest(name):
                with self.assertRaises(OverflowError) as caught:
                    converters.to_managed(name, value)
                self.assertEqual(str(caught.exception), text)

    def test_builtins_pass_the_widest_values_on(self):
        for member in (CONSTS.WmfCharacterSet.OEM, CONSTS.WmfRecordType.NONE):
            with self.subTest(member.name):
                self.assertEqual(type(member._as_uni_enum()).__name__, "Enum")
                self.assertEqual(type(member.get_type()).__name__, "Type")

    def test_an_injected_exception_in_is_assignable_is_the_managed_error(self):
        data = next(d for d in catalogue.load() if d["namespace"] == NAMESPACES[2])
        code = next(e["code"] for e in data["enumerations"] if e["name"] == "WmfMixMode")
        CONSTS.WmfMixMode._type_of()  # bound before the throw is armed
        standin.throw_next(catalogue.wrapper_class_name(NAMESPACES[2], "WmfMixMode", code), "btp_IsAssignable",
                           "System.InvalidOperationException", "refused")
        try:
            with self.assertRaisesRegex(RuntimeError, "refused"):
                CONSTS.WmfMixMode._is_assignable(imaging.fileformats.emf.MetaObject())
        finally:
            standin.clear_throws()


class BindingFailureTest(unittest.TestCase):
    def test_the_base_recorder_failing_fails_the_wmf_recorder(self):
        done = procs.run_python("""
            import zorvik.imaging as imaging
            wmf = imaging.fileformats.wmf
            frame = imaging.Rectangle(0, 0, 1, 1)
            for call in (lambda: wmf.graphics.WmfRecorderGraphics2D(frame, 96),
                         lambda: wmf.graphics.WmfRecorderGraphics2D.from_wmf_image(None)):
                try:
                    call()
                except TypeError as error:
                    print(repr(str(error)), repr(str(error.__cause__)))
            """, ZORVIK_STANDIN_FAIL_BIND="%s:btp_CastAs" % BASE_RECORDER)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        lines = done.stdout.decode().splitlines()
        self.assertEqual(len(lines), 2)
        for line in lines:
            self.assertIn("one or more refereced type is not initialized", line)
            self.assertIn("btp_CastAs", line)


if __name__ == "__main__":
    unittest.main()
