"""The WMF records and objects: the bases, bitmaps, regions, colour-space and
pitch-and-family values, the drawing, object and escape records and the
playback-state records, over the stand-in's model."""
import gc
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools"))
import catalogue  # noqa: E402  (tools/ is not a package)

from support import format_types, procs, standin  # noqa: E402
from support.format_types import attempt_texts, catalogued  # noqa: E402
from support.leaks import setUpModule, tearDownModule  # noqa: E402,F401

import zorvik.imaging as imaging  # noqa: E402

WMF = imaging.fileformats.wmf.objects
ESCAPES = WMF.escaperecords
CONSTS = imaging.fileformats.wmf.consts
META = imaging.fileformats.emf.MetaObject
NAMESPACES = ("Zorvik.Imaging.FileFormats.Wmf.Objects", "Zorvik.Imaging.FileFormats.Wmf.Objects.EscapeRecords")
STRUCTURES = ("WmfCieXyz", "WmfPitchAndFamily")
CREATION = ("WmfCreateBrushInDirect", "WmfCreateFontInDirect", "WmfCreatePalette", "WmfCreatePatternBrush",
            "WmfCreatePenInDirect", "WmfCreateRegion", "WmfDibCreatePatternBrush")


def owner(name):
    namespace, entry = catalogued(NAMESPACES)[name]
    return format_types.wrapper_class(namespace, entry)


class TypesTest(format_types.FormatTypesChecks, unittest.TestCase):
    NAMESPACES = NAMESPACES
    ENTRY_COUNTS = {"WmfStretchDib": 28, "WmfPitchAndFamily": 15, "WmfBitmapInfoHeader": 23, "WmfObject": 5,
                    "WmfCieXyz": 14}
    SAMPLED_COUNTS = True
    FIRST_USE = """
        wmf = imaging.fileformats.wmf.objects
        for name in dir(wmf) + dir(wmf.escaperecords):
            cls = getattr(wmf, name, None) or getattr(wmf.escaperecords, name, None)
            if isinstance(cls, type) and name.startswith("Wmf"):
                cls._type_of()
        """

    def test_counts_per_file_and_a_structure_s_entry(self):
        counts = [len(data["types"]) for data in catalogue.load() if data["namespace"] in NAMESPACES]
        self.assertEqual(counts, [87, 3])
        self.assertEqual(format_types.bound_entries(catalogued(NAMESPACES)["WmfBitmapInfoHeader"][1])[17],
                         "getsa_StructureSize")

    def test_submodule_base_kind_and_host_mark_of_every_type(self):
        for name, (namespace, entry) in catalogued(NAMESPACES).items():
            with self.subTest(name):
                module = ESCAPES if namespace == NAMESPACES[1] else WMF
                cls = getattr(module, name)
                self.assertEqual(cls.__module__, "zorvik.imaging." + namespace[len("Zorvik.Imaging."):].lower())
                structure = name in STRUCTURES
                self.assertEqual(entry["kind"], "structure" if structure else "class")
                self.assertIs(cls.__dict__["_zorvik_clr_host"], Ellipsis if structure else None)
                self.assertIs(cls._qelsc2p_handle, Ellipsis)
                base = entry.get("base")
                self.assertEqual(cls.__base__.__name__, base or "object")
        self.assertTrue(issubclass(WMF.WmfRecord, META) and not issubclass(WMF.WmfRecord, WMF.WmfObject))
        self.assertIs(WMF.WmfCieXyzTriple.__base__, object)


class ValuesTest(unittest.TestCase):
    def test_pitch_and_family_forms(self):
        with self.assertRaises(TypeError) as caught:
            WMF.WmfPitchAndFamily(256)
        texts = caught.exception.args[0]
        self.assertEqual(len(texts), 3)
        self.assertEqual(texts[0], "value '256' is out of the UINT8 range")
        calls = standin.entries_called(
            lambda: WMF.WmfPitchAndFamily(CONSTS.WmfPitchFont.VARIABLE_PITCH, CONSTS.WmfFamilyFont.ROMAN),
            owner("WmfPitchAndFamily"))
        self.assertEqual(calls, ["ctor_001_WmfPitchAndFamily"])
        value = WMF.WmfPitchAndFamily(CONSTS.WmfPitchFont.VARIABLE_PITCH, CONSTS.WmfFamilyFont.ROMAN)
        self.assertEqual((value.to_byte(), value.byte_data), (0x12, 0x12))
        self.assertIs(value.pitch, CONSTS.WmfPitchFont.VARIABLE_PITCH)
        self.assertIs(value.family, CONSTS.WmfFamilyFont.ROMAN)
        self.assertEqual(WMF.WmfPitchAndFamily(0x31).to_byte(), 0x31)
        self.assertEqual(WMF.WmfPitchAndFamily().to_byte(), 0)
        for name in ("family", "pitch"):
            with self.assertRaises(AttributeError):
                setattr(value, name, 1)

    def test_overload_routing(self):
        calls = standin.entries_called(WMF.WmfInvertRegion, owner("WmfInvertRegion"))
        self.assertEqual(calls, ["ctor_001_WmfInvertRegion"])
        region = WMF.WmfCreateRegion()
        self.assertEqual(standin.entries_called(lambda: WMF.WmfInvertRegion(region), owner("WmfInvertRegion")),
                         ["ctor_000_WmfInvertRegion"])
        self.assertEqual(len(attempt_texts(self, lambda: WMF.WmfFillRegion(region))), 2)
        texts = attempt_texts(self, lambda: WMF.WmfSelectObject(WMF.WmfSelectPalette()))
        self.assertEqual(texts[0], "can't build WmfGraphicObject value from "
                                   "'zorvik.imaging.fileformats.wmf.objects.WmfSelectPalette'")
        for name in ("WmfFillRegion", "WmfFrameRegion", "WmfPaintRegion", "WmfSelectClipRegion"):
            self.assertEqual(standin.entries_called(getattr(WMF, name), owner(name)), ["ctor_000_" + name])
        for name in ("WmfDeleteObject", "WmfSelectObject"):
            self.assertEqual(standin.entries_called(getattr(WMF, name), owner(name)), ["ctor_001_" + name])

    def test_escape_record_reads_back_as_its_declared_type(self):
        record = WMF.WmfEscape()
        payload = ESCAPES.WmfEscapePostScript()
        payload.post_script_part = "%!PS"
        record.escape_record = payload
        back = record.escape_record
        self.assertIs(type(back), ESCAPES.WmfEscapeRecordBase)
        cast = ESCAPES.WmfEscapePostScript._cast_as(back).value
        self.assertEqual(cast.post_script_part, "%!PS")

    def test_arrays_of_the_records(self):
        region = WMF.WmfRegion()
        region.a_scans = [WMF.WmfScanObject(), WMF.WmfScanObject()]
        scans = region.a_scans
        self.assertEqual(type(scans).__name__, "_ArrayWrapper_6BABA6EA")
        self.assertEqual([type(item) for item in scans], [WMF.WmfScanObject] * 2)
        with self.assertRaises(Exception) as caught:
            region.a_scans = [WMF.WmfScanObject(), 1]
        self.assertIn("can't build WmfScanObject value from 'int'", str(caught.exception))
        polygon = WMF.WmfPolyPolygon()
        polygon.a_points = [[imaging.Point(1, 2)], (imaging.Point(3, 4), imaging.Point(5, 6))]
        self.assertEqual([len(inner) for inner in polygon.a_points], [1, 2])
        polygon.a_points_per_polygon = [1, 2]
        self.assertEqual(list(polygon.a_points_per_polygon), [1, 2])
        text = WMF.WmfExtTextOut()
        text.dx = (-1, 2)
        self.assertEqual(list(text.dx), [-1, 2])

    def test_statics_read_anew_and_refuse_assignment(self):
        for cls, name, entry in ((WMF.WmfBitmapInfoHeader, "STRUCTURE_SIZE", "getsa_StructureSize"),
                                 (WMF.WmfCreatePalette, "PALETTE_START", "getsa_PaletteStart")):
            with self.subTest(name):
                calls = standin.entries_called(lambda: (getattr(cls, name), getattr(cls(), name)),
                                               owner(cls.__name__))
                self.assertEqual([c for c in calls if c.startswith("getsa_")], [entry, entry])
                with self.assertRaises(AttributeError):
                    setattr(cls(), name, 1)

    def test_state_records_through_their_bases(self):
        calls = standin.entries_called(lambda: setattr(WMF.WmfScaleViewportExt(), "x_num", 5),
                                       owner("WmfScaleWindowExt"))
        self.assertEqual(calls, ["set_XNum"])
        names = [p["python"] for p in catalogued(NAMESPACES)["WmfScaleWindowExt"][1]["properties"]]
        self.assertEqual(names, ["y_denom", "y_num", "x_denom", "x_num"])
        record = WMF.WmfScaleViewportExt()
        with self.assertRaisesRegex(AttributeError, "'zorvik.imaging.fileformats.wmf.objects.WmfScaleViewportExt' "
                                                    "object does not support deletion of 'y_num' property"):
            del record.y_num
        with self.assertRaisesRegex(TypeError, "^can't build WmfMixMode value from 'int'$"):
            WMF.WmfSetBkMode().bk_mode = 2
        self.assertIn("layout_mode", dir(WMF.WmfSetLayout))
        for name in ("log_brush", "log_font", "log_palette", "log_pen"):
            self.assertTrue(any(name in vars(getattr(WMF, t)) for t in CREATION), name)

    def test_byte_arrays_and_buffers(self):
        bitmap = WMF.WmfBitmap16()
        with self.assertRaisesRegex(BufferError, "^can't get internal buffer$"):
            bitmap.bits = memoryview(b"abcd")[::2]
        for value in (b"abcd", bytearray(b"abcd"), memoryview(b"abcd")):
            bitmap.bits = value
            self.assertEqual(bitmap.bits, bytearray(b"abcd"))
            self.assertIs(type(bitmap.bits), bytearray)

    def test_model_round_trip_of_the_settable_properties(self):
        samples = {"int16": -2, "int32": -2 ** 31, "int64": 2 ** 40, "uint8": 255, "bool": True,
                   "string": "text", "bytes": bytearray(b"\x00\xff")}
        for name, (namespace, entry) in catalogued(NAMESPACES).items():
            module = ESCAPES if namespace == NAMESPACES[1] else WMF
            if not entry["constructors"]:
                continue
            for prop in entry["properties"]:
                if prop["set"] is None or prop["value"] not in samples or not hasattr(getattr(module, name),
                                                                                     prop["python"]):
                    continue
                with self.subTest(name=name, prop=prop["python"]):
                    obj = getattr(module, name)()
                    setattr(obj, prop["python"], samples[prop["value"]])
                    self.assertEqual(getattr(obj, prop["python"]), samples[prop["value"]])


class FaultsTest(unittest.TestCase):
    def test_a_throwing_assignability_test_is_the_managed_error(self):
        foreign = WMF.WmfScanObject()
        for action in (lambda: WMF.WmfRegion._is_assignable(foreign),
                       lambda: setattr(WMF.WmfCreateRegion(), "region", foreign)):
            WMF.WmfRegion._type_of()
            standin.throw_next(owner("WmfRegion"), "btp_IsAssignable", "System.InvalidOperationException", "refused")
            try:
                with self.assertRaisesRegex(RuntimeError, "refused"):
                    action()
            finally:
                standin.clear_throws()

    def test_no_handle_is_left_behind(self):
        gc.collect()
        before = standin.live_handles()
        record = WMF.WmfGraphicObject()
        record.__init__()
        record.__init__()
        del record
        value = WMF.WmfCieXyz()
        for _ in range(3):
            with self.assertRaises(TypeError):
                WMF.WmfCieXyzTriple().ciexyz_red = WMF.WmfCieXyzTriple()
        del value
        gc.collect()
        self.assertEqual(standin.live_handles(), before)

    def test_a_failing_graphic_object_disables_the_creation_records(self):
        done = procs.run_python("""
            import zorvik.imaging as imaging
            wmf = imaging.fileformats.wmf.objects
            for name in %r + ("WmfDeleteObject",):
                try:
                    getattr(wmf, name)()
                    print(name, "made")
                except TypeError as error:
                    print(name, repr(str(error)), repr(str(error.__cause__)))
            """ % (CREATION,), ZORVIK_STANDIN_FAIL_BIND="%s:btp_CastAs" % owner("WmfGraphicObject"))
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        lines = done.stdout.decode().splitlines()
        self.assertEqual(len(lines), 8)
        for line in lines[:7]:
            self.assertIn("'one or more refereced type is not initialized'", line)
            self.assertIn("btp_CastAs", line)
        self.assertEqual(lines[7], "WmfDeleteObject made")


if __name__ == "__main__":
    unittest.main()
