"""The metafile layer: the metafile object root, the metafile and EMF images,
the record list, the recorder graphics, the GUID packet, the spool font
record and the EMF constants.  A metafile is recorded in the stand-in
(every drawing, clipping and transform entry appends a record) and its
records are worked on as a Python list."""
import enum
import gc
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools"))
import catalogue  # noqa: E402  (tools/ is not a package)
import generate  # noqa: E402

from support import format_types, procs, standin  # noqa: E402
from support.format_types import attempt_texts, catalogued  # noqa: E402
from support.leaks import setUpModule, tearDownModule  # noqa: E402,F401

import _core_objects  # noqa: E402,F401
import _wrapper_enums as converters  # noqa: E402
import zorvik.imaging as imaging  # noqa: E402
from test_generic_arrays import new_array  # noqa: E402

EMF = imaging.fileformats.emf
GRAPHICS = EMF.graphics
CONSTS = EMF.emf.consts
GUID = EMF.dtyp.commondatastructures.GuidPacketRepresentation
NAMESPACES = ("Zorvik.Imaging.FileFormats.Emf", "Zorvik.Imaging.FileFormats.Emf.Graphics",
              "Zorvik.Imaging.FileFormats.Emf.Emf.Consts", "Zorvik.Imaging.FileFormats.Emf.Dtyp.CommonDataStructures",
              "Zorvik.Imaging.FileFormats.Emf.EmfSpool.Records")
SUBMODULES = (EMF, GRAPHICS, CONSTS, EMF.dtyp.commondatastructures, EMF.emfspool.records)


def owner(namespace, name):
    entry = catalogued([namespace])[name][1]
    return format_types.wrapper_class(namespace, entry)


RECORDER = owner("Zorvik.Imaging.FileFormats.Emf.Graphics", "MetafileRecorderGraphics2D")
LIST = owner("Zorvik.Imaging.FileFormats.Emf", "MetaObjectList")

# name: (submodule, underlying, base, members (aliases included), aliases, converters)
I32, U32, U8 = "Int32", "UInt32", "Byte"
E, F = enum.IntEnum, enum.IntFlag
PANOSE = {"EmfFamilyType": 6, "EmfSerifStyle": 16, "EmfWeight": 12, "EmfProportion": 10, "EmfContrast": 10,
          "EmfStrokeVariation": 9, "EmfArmStyle": 12, "EmfLetterform": 16, "EmfMidLine": 14, "EmfXHeight": 8}
ENUMERATIONS = {
    "EmfRenderMode": (EMF, I32, E, 4, 0, "both"),
    "EmfRecordType": (CONSTS, I32, E, 119, 0, "both"), "EmfEmrComment": (CONSTS, U32, E, 6, 0, "both"),
    "EmfFormatSignature": (CONSTS, I32, E, 2, 0, "both"), "EmfMetafileVersion": (CONSTS, I32, E, 1, 0, "none"),
    "EmfStockObject": (CONSTS, I32, E, 19, 0, "none"),
    **{name: (CONSTS, U8, E, count, 0, "both") for name, count in PANOSE.items()},
    "EmfSerifType": (CONSTS, I32, E, 16, 0, "none"), "EmfLogFontWeight": (CONSTS, I32, E, 15, 5, "both"),
    "EmfExtTextOutOptions": (CONSTS, I32, F, 11, 0, "both"), "EmfPenStyle": (CONSTS, I32, F, 21, 3, "both"),
    "EmfHatchStyle": (CONSTS, I32, E, 12, 0, "both"), "EmfGradientFill": (CONSTS, I32, E, 3, 0, "both"),
    "EmfFloodFill": (CONSTS, I32, E, 2, 0, "both"), "EmfPointEnum": (CONSTS, U8, F, 4, 0, "both"),
    "EmfMapMode": (CONSTS, I32, E, 8, 0, "both"), "EmfBackgroundMode": (CONSTS, I32, E, 2, 0, "both"),
    "EmfPolygonFillMode": (CONSTS, I32, E, 2, 0, "both"), "EmfGraphicsMode": (CONSTS, I32, E, 2, 0, "both"),
    "EmfStretchMode": (CONSTS, I32, E, 4, 0, "both"), "EmfArcDirection": (CONSTS, I32, E, 2, 0, "both"),
    "EmfRegionMode": (CONSTS, I32, E, 5, 0, "both"), "EmfModifyWorldTransformMode": (CONSTS, I32, E, 4, 0, "both"),
    "EmfColorAdjustmentEnum": (CONSTS, I32, E, 2, 0, "both"), "EmfColorMatchToTarget": (CONSTS, I32, E, 2, 0, "both"),
    "EmfColorSpace": (CONSTS, I32, E, 3, 0, "both"), "EmfIcmMode": (CONSTS, I32, E, 4, 0, "both"),
    "EmfIlluminant": (CONSTS, I32, E, 9, 0, "both"), "EmfDibColors": (CONSTS, I32, E, 3, 0, "both"),
}


def recorder():
    size = imaging.Size(100, 100)
    return GRAPHICS.EmfRecorderGraphics2D(imaging.Rectangle(0, 0, 10, 10), size, size)


def records(count):
    return EMF.MetaObjectList([EMF.MetaObject() for _ in range(count)])


def texts(*items):
    """A record list holding texts, which the stand-in's list keeps as they are."""
    return EMF.MetaObjectList(list(items))


class TypesTest(format_types.FormatTypesChecks, unittest.TestCase):
    NAMESPACES = NAMESPACES
    ENTRY_COUNTS = {"MetaObject": 6, "MetaImage": 10, "EmfImage": 21, "MetaObjectList": 7,
                    "MetafileRecorderGraphics2D": 56, "EmfRecorderGraphics2D": 10, "GuidPacketRepresentation": 17,
                    "EmfSpoolFontDefinitionRecordType": 5}
    FIRST_USE = """
        emf = imaging.fileformats.emf
        for cls in (emf.MetaObject, emf.MetaImage, emf.EmfImage, emf.MetaObjectList,
                    emf.graphics.MetafileRecorderGraphics2D, emf.graphics.EmfRecorderGraphics2D,
                    emf.dtyp.commondatastructures.GuidPacketRepresentation,
                    emf.emfspool.records.EmfSpoolFontDefinitionRecordType):
            cls._type_of()
        """

    def test_forty_six_types_in_five_submodules(self):
        found = {}
        for data in format_types.loaded():
            if data["namespace"] in NAMESPACES:
                for entry in data["types"] + data["enumerations"]:
                    found[entry["name"]] = data["namespace"]
        self.assertEqual(len(found), 46)
        for name, namespace in found.items():
            with self.subTest(name):
                cls = getattr(SUBMODULES[NAMESPACES.index(namespace)], name)
                self.assertEqual(cls.__module__, "zorvik.imaging." + namespace[len("Zorvik.Imaging."):].lower())
        self.assertEqual(catalogue.BUILTIN_SETS["structure"][-1][0], "btp_GetTpExtraTie")
        self.assertTrue(issubclass(EMF.EmfImage, EMF.MetaImage) and issubclass(EMF.MetaImage, imaging.VectorImage))
        self.assertTrue(issubclass(EMF.MetaObjectList, imaging.NonGenericList))
        self.assertTrue(issubclass(GRAPHICS.EmfRecorderGraphics2D, GRAPHICS.MetafileRecorderGraphics2D))
        self.assertIs(EMF.MetaObject.__base__, object)

    def test_render_mode_of_the_rasterization_options(self):
        options = imaging.imageoptions.EmfRasterizationOptions()
        self.assertIs(options.render_mode, EMF.EmfRenderMode.AUTO)
        options.render_mode = EMF.EmfRenderMode.EMF_PLUS_ONLY
        self.assertIs(options.render_mode, EMF.EmfRenderMode.EMF_PLUS_ONLY)
        with self.assertRaisesRegex(TypeError, "^can't build EmfRenderMode value from 'int'$"):
            options.render_mode = 2

    def test_results_of_their_declared_type(self):
        image = EMF.EmfImage()
        options = image.get_original_options()
        self.assertIs(type(options), imaging.ImageOptionsBase)
        self.assertEqual(format_types.run_time_type(options), "Zorvik.Imaging.ImageOptions.EmfOptions")
        self.assertIs(type(image.records), EMF.MetaObjectList)
        self.assertIs(type(recorder().end_recording()), EMF.EmfImage)
        self.assertIs(type(GRAPHICS.EmfRecorderGraphics2D.from_emf_image(image)), GRAPHICS.EmfRecorderGraphics2D)


class RecordingTest(unittest.TestCase):
    def test_recorded_entries_become_records(self):
        graphics, pen, brush = recorder(), None, None  # null pens and brushes: the managed side decides
        points = [imaging.Point(0, 0), imaging.Point(5, 0), imaging.Point(0, 5)]

        def draw():
            graphics.draw_line(pen, 0, 0, 10, 10)
            graphics.draw_rectangle(pen, imaging.Rectangle(1, 2, 3, 4))
            graphics.fill_polygon(brush, points)
        self.assertEqual(standin.entries_called(draw, RECORDER),
                         ["call_000_DrawLine", "call_001_DrawRectangle", "call_000_FillPolygon"])
        image = graphics.end_recording()
        self.assertIs(type(image), EMF.EmfImage)
        self.assertEqual((len(image.records), image.records.length), (3, 3))
        self.assertEqual({format_types.run_time_type(item) for item in image.records},
                         {"Zorvik.Imaging.FileFormats.Emf.MetaObject"})
        # An iterator is neither a list nor a sized sequence: both attempts refuse it.
        self.assertEqual(len(attempt_texts(self, lambda: graphics.fill_polygon(brush, iter(points)))), 2)
        again = GRAPHICS.EmfRecorderGraphics2D.from_emf_image(image)
        again.reset_clip()
        self.assertEqual(len(image.records), 4)
        self.assertEqual(len(again.end_recording().records), 4)

    def test_new_images_start_empty_and_the_model_keeps_clip_and_colour(self):
        for image in (EMF.EmfImage(), EMF.EmfImage(100, 50), EMF.EmfImage(width=1, height=2)):
            with self.subTest(image=image):
                self.assertEqual(len(image.records), 0)
        self.assertEqual(len(attempt_texts(self, lambda: EMF.EmfImage(100))), 2)
        graphics, region = recorder(), imaging.Region()
        graphics.clip = region
        self.assertTrue(graphics.clip == region)
        graphics.background_color = imaging.Color()
        self.assertIsInstance(graphics.background_color, imaging.Color)
        with self.assertRaisesRegex(TypeError, "^can't build Color value from 'NoneType'$"):
            graphics.background_color = None
        with self.assertRaisesRegex(TypeError, "^can't build EmfBackgroundMode value from 'int'$"):
            graphics.background_mode = 1

    def test_overload_attempts(self):
        graphics, rect, unit = recorder(), imaging.Rectangle(0, 0, 1, 1), imaging.GraphicsUnit.PIXEL
        image = imaging.RasterImage._cast_as(None).value
        cases = [  # (call, texts, the last one)
            (lambda: graphics.rotate_transform(30.0, order=imaging.MatrixOrder.APPEND), 2,
             "function missing required argument 'center' (pos 2)"),
            (lambda: graphics.draw_image(image, rect, rect), 4, "can't build GraphicsUnit value from 'zorvik.imaging.Rectangle'"),
            (lambda: graphics.multiply_transform(imaging.Matrix(), 1), 2, "can't build MatrixOrder value from 'int'"),
        ]
        for call, count, last in cases:
            with self.subTest(last):
                texts = attempt_texts(self, call)
                self.assertEqual((len(texts), texts[-1]), (count, last))
        for call, entry in ((lambda: graphics.draw_image(None, rect, unit), "call_002_DrawImage"),
                            (lambda: graphics.exclude_clip(None), "call_001_ExcludeClip"),
                            (lambda: graphics.draw_image(b"x", rect, unit), "call_002_DrawImage")):
            with self.subTest(entry):
                self.assertEqual(standin.entries_called(call, RECORDER), [entry])
        with self.assertRaisesRegex(TypeError, "^can't build EmfImage value from 'int'$"):
            GRAPHICS.EmfRecorderGraphics2D.from_emf_image(42)

    def test_buffers_are_released_after_a_failed_attempt_and_a_refused_view(self):
        graphics, rect = recorder(), imaging.Rectangle(0, 0, 1, 1)
        data = bytearray(b"abcdef")
        texts = attempt_texts(self, lambda: graphics.draw_image(data, rect, "x"))
        self.assertEqual(texts[2], "can't build GraphicsUnit value from 'str'")
        data.extend(b"gh")  # no buffer is held on it any longer
        source = b"0123456789"
        before = sys.getrefcount(source)
        for _ in range(3):
            with self.assertRaisesRegex(BufferError, "^can't get internal buffer$"):
                graphics.draw_image_from_bytes(memoryview(source)[::2], rect, imaging.GraphicsUnit.PIXEL)
        gc.collect()
        self.assertEqual(sys.getrefcount(source), before)


class RecordListTest(unittest.TestCase):
    def test_records_as_a_python_list(self):
        items = texts("a", "b", "c")
        self.assertEqual((items[-1], items[1:3], items + ["d"], items * 2), ("c", ["b", "c"], ["a", "b", "c", "d"],
                                                                             ["a", "b", "c"] * 2))
        with self.assertRaises(IndexError):
            items[len(items)]
        for made in (items[1:3], items + [None], items * 2, items.copy()):
            self.assertIs(type(made), list)
        self.assertEqual((len(items[1:3]), len(items * 2)), (2, 6))
        same = items
        items += ["d"]
        self.assertIs(items, same)
        items *= 2
        self.assertIs(items, same)
        self.assertEqual((len(items), items.length), (8, 8))
        items.sort(reverse=True)
        self.assertEqual(items.copy(), ["d", "d", "c", "c", "b", "b", "a", "a"])
        with self.assertRaisesRegex(ValueError, "^custom sorting key is not supported$"):
            items.sort(key=str)

    def test_constructor_attempts(self):
        texts = attempt_texts(self, lambda: EMF.MetaObjectList(5))
        self.assertEqual(texts[0], "can't build List value from 'int'")
        self.assertEqual(len(texts), 2)
        for call, entry in ((lambda: EMF.MetaObjectList(None), "ctor_000_MetaObjectList"),
                            (lambda: EMF.MetaObjectList([]), "ctor_000_MetaObjectList"),
                            (lambda: EMF.MetaObjectList(), "ctor_001_MetaObjectList")):
            with self.subTest(entry):
                self.assertEqual(standin.entries_called(call, LIST), [entry])
        image = EMF.EmfImage()
        image.records = records(2)
        self.assertEqual(len(image.records), 2)
        with self.assertRaisesRegex(TypeError, "^can't build MetaObjectList value from 'list'$"):
            image.records = []


class GuidPacketTest(unittest.TestCase):
    def test_constructors_and_fields_at_their_widths(self):
        texts = attempt_texts(self, lambda: GUID(1, 2, 3))
        self.assertEqual(len(texts), 2)
        packet = GUID(1, 2, 3, 4)
        for field, value, text in (("data2", 32768, "value '32768' is out of the INT16 range"),
                                   ("data3", -32769, "value '-32769' is out of the INT16 range"),
                                   ("data1", 2 ** 31, "value '2147483648' is out of the INT32 range")):
            with self.subTest(field):
                with self.assertRaises(OverflowError) as caught:
                    setattr(packet, field, value)
                self.assertEqual(str(caught.exception), text)
        packet.data2, packet.data4 = -32768, -2 ** 63
        self.assertEqual((packet.data2, packet.data4), (-32768, -2 ** 63))
        result = packet._cast_from(None)
        self.assertEqual((result.status, result.value), (0, None))


class EnumerationsTest(unittest.TestCase):
    def test_every_enumeration_at_its_width_base_and_count(self):
        entries = {entry["name"]: entry for data in format_types.loaded() if data["namespace"] in NAMESPACES
                   for entry in data["enumerations"]}
        self.assertEqual(sorted(entries), sorted(ENUMERATIONS))
        for name, (module, underlying, base, count, aliases, directions) in ENUMERATIONS.items():
            with self.subTest(name):
                entry, made = entries[name], getattr(module, name)
                self.assertEqual((entry["underlying"], entry["base"], entry["converters"]),
                                 (underlying, base.__name__, directions))
                self.assertTrue(issubclass(made, base))
                members = list(made.__members__.items())
                self.assertEqual([(n, int(v)) for n, v in members], [tuple(m) for m in entry["members"]])
                self.assertEqual((len(members), len(members) - len({int(v) for _, v in members})), (count, aliases))
                namespace = next(n for n, m in zip(NAMESPACES, SUBMODULES) if m is module)
                source = "\n".join(generate.enumeration_lines(namespace, entry))
                self.assertEqual("wrpPy_conv_py_to_clr_%s_%s" % (entry["code"], name) in source, directions == "both")

    def test_values_kept_as_stated(self):
        stock = CONSTS.EmfStockObject
        self.assertIs(stock(-2 ** 31), stock.WHITE_BRUSH)
        self.assertEqual((list(stock)[-1], stock.DC_PEN), (stock.DC_PEN, -2 ** 31 + 0x13))
        self.assertTrue(all(member < 0 for member in stock))
        pens, points = CONSTS.EmfPenStyle, CONSTS.EmfPointEnum
        self.assertIs(pens.PS_DASH | pens.PS_DOT, pens.PS_DASHDOT)
        self.assertIs(pens.PS_SOLID, pens.PS_COSMETIC)
        self.assertEqual((points.MOVETO, EMF.EmfRenderMode.AUTO), (6, 0))
        self.assertIsNot(CONSTS.EmfSerifType, CONSTS.EmfSerifStyle)
        self.assertEqual(list(CONSTS.EmfSerifType.__members__), list(CONSTS.EmfSerifStyle.__members__))
        self.assertEqual(CONSTS.EmfEmrComment.EMR_COMMENT_WINDOWS_METAFILE, 0x80000001)
        for enumeration, value in ((stock, 2 ** 31), (CONSTS.EmfRecordType, 69), (CONSTS.EmfRecordType, 107),
                                   (CONSTS.EmfFamilyType, 6)):
            with self.subTest(enumeration.__name__, value=value), self.assertRaises(ValueError):
                enumeration(value)

    def test_converters_at_their_width(self):
        comment = CONSTS.EmfEmrComment.EMR_COMMENT_WINDOWS_METAFILE
        self.assertEqual(converters.to_managed("EmfEmrComment", comment), 0x80000001)
        self.assertIs(converters.to_python("EmfEmrComment", 0x80000001), comment)
        self.assertEqual(converters.to_managed("EmfPointEnum", CONSTS.EmfPointEnum.MOVETO), 6)
        # A flag value made in Python beyond the width is refused, not cut down to its low bits.
        for name, value, text in (("EmfPointEnum", CONSTS.EmfPointEnum(256), "value '256' is out of the UINT8 range"),
                                  ("EmfPenStyle", CONSTS.EmfPenStyle(2 ** 32),
                                   "value '4294967296' is out of the INT32 range")):
            with self.subTest(name):
                with self.assertRaises(OverflowError) as caught:
                    converters.to_managed(name, value)
                self.assertEqual(str(caught.exception), text)
        points = new_array("C642B541", 1)
        with self.assertRaisesRegex(OverflowError, "^value '256' is out of the UINT8 range$"):
            points[0] = CONSTS.EmfPointEnum(256)
        with self.assertRaisesRegex(TypeError, "^can't build EmfSerifStyle value from 'EmfSerifType'$"):
            converters.to_managed("EmfSerifStyle", CONSTS.EmfSerifType.PAN_SERIF_COVE)

    def test_an_injected_exception_in_is_assignable_is_the_managed_error(self):
        obj = EMF.MetaObject()
        data = next(d for d in format_types.loaded() if d["namespace"] == NAMESPACES[2])
        code = next(e["code"] for e in data["enumerations"] if e["name"] == "EmfRecordType")
        enum_class = catalogue.wrapper_class_name(NAMESPACES[2], "EmfRecordType", code)
        for cls, class_name in ((CONSTS.EmfRecordType, enum_class),
                                (EMF.MetaObject, owner(NAMESPACES[0], "MetaObject"))):
            with self.subTest(cls.__name__):
                cls._type_of()  # bound before the throw is armed
                standin.throw_next(class_name, "btp_IsAssignable", "System.InvalidOperationException", "refused")
                try:
                    with self.assertRaisesRegex(RuntimeError, "refused"):
                        cls._is_assignable(obj)
                finally:
                    standin.clear_throws()


class BindingFailureTest(unittest.TestCase):
    def test_a_missing_entry_gives_its_binding_text(self):
        done = procs.run_python("""
            import zorvik.imaging as imaging
            emf = imaging.fileformats.emf
            for call in (emf.MetaObject, lambda: emf.graphics.EmfRecorderGraphics2D.from_emf_image(None)):
                try:
                    call()
                except TypeError as error:
                    print(repr(str(error)), repr(str(error.__cause__)))
            """, ZORVIK_STANDIN_FAIL_BIND="%s:btp_CastAs;%s:btp_CastAs" % (
                owner(NAMESPACES[0], "MetaObject"), RECORDER))
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        lines = done.stdout.decode().splitlines()
        self.assertEqual(len(lines), 2)
        self.assertIn("btp_CastAs", lines[0])
        self.assertIn("one or more refereced type is not initialized", lines[1])
        self.assertIn("btp_CastAs", lines[1])


if __name__ == "__main__":
    unittest.main()
