"""The export, rasterisation and multipage options through the module: their
host tables bound in binding order, the validity they share with
ImageOptionsBase, saving through the stand-in's format with BMP options, the
converters' refusals and the buffers lent to byte-array setters."""
import os
import struct
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools"))
import catalogue  # noqa: E402  (tools/ is not a package)
import zorvik.imaging as imaging  # noqa: E402
from zorvik.imaging import Image, imageoptions  # noqa: E402
from support import procs, standin  # noqa: E402
from support.leaks import setUpModule, tearDownModule  # noqa: E402,F401

NAMESPACE = "Zorvik.Imaging.ImageOptions"
OPTIONS_BASE = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_ImageOpt_AFD737E5"
PNG_OPTIONS = "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_ImageOptions.WrpCs_PngOptio_5443057C"
DISPOSED = ("Proxy error(System.ObjectDisposedException): Cannot access a disposed object.\n"
            "Object name: 'Zorvik.Imaging.ImageOptions.%s'.")


def namespace_types():
    data = next(data for data in catalogue.load() if data["namespace"] == NAMESPACE)
    return data["types"]


def class_name(entry):
    return catalogue.wrapper_class_name(NAMESPACE, entry["name"], entry["code"])


def raster_file(pixels):
    """The stand-in's format: one row of 32-bit ARGB pixels."""
    return b"ZSRI" + struct.pack("<iiB3x", len(pixels), 1, 32) + struct.pack("<%dI" % len(pixels), *pixels)


class BindingTest(unittest.TestCase):
    def test_each_table_binds_on_first_use_in_binding_order(self):
        types = namespace_types()
        at_import, records = procs.first_use_bindings("zorvik.imaging.imageoptions", [e["name"] for e in types])
        classes = {class_name(entry) for entry in types}
        self.assertFalse([r for r in at_import if r.class_name in classes])
        for entry in types:
            with self.subTest(entry["name"]):
                bound = [r for r in records if r.class_name == class_name(entry)]
                self.assertEqual(len(bound), entry["entry_count"])
                self.assertEqual([r.method for r in bound][:len(entry["entries"])], [e[0] for e in entry["entries"]])
                self.assertEqual({r.status for r in bound}, {0})

    def test_a_failing_options_base_makes_every_export_option_refuse(self):
        types = namespace_types()
        derived = [entry["name"] for entry in types if self.derives_from_options_base(entry, types)]
        self.assertEqual(len(derived), 20)
        calls = ["imaging.imageoptions.%s._type_of" % name for name in derived + ["RenderResult"]]
        lines = procs.validity_errors(calls, OPTIONS_BASE + ":get_FullFrame")
        chained = "one or more refereced type is not initialized | " + procs.binding_failure(OPTIONS_BASE,
                                                                                             "get_FullFrame")
        self.assertEqual(lines, [chained] * len(derived) + ["made"])

    @staticmethod
    def derives_from_options_base(entry, types):
        by_name = {t["name"]: t for t in types}
        while entry.get("base") in by_name:
            entry = by_name[entry["base"]]
        return entry.get("base") == "ImageOptionsBase"


class HierarchyTest(unittest.TestCase):
    def test_casts_answer_by_run_time_type(self):
        svg = imageoptions.SvgRasterizationOptions()
        cases = [
            (imageoptions.VectorRasterizationOptions, svg, True),
            (imageoptions.CdrRasterizationOptions, svg, False),
            (imaging.ImageOptionsBase, imageoptions.ApngOptions(), True),
            (imageoptions.PngOptions, imageoptions.ApngOptions(), True),
            (imageoptions.TiffOptions, imageoptions.BmpOptions(), False),
        ]
        for target, obj, assignable in cases:
            with self.subTest(target=target.__name__, obj=type(obj).__name__):
                self.assertIs(target._is_assignable(obj), assignable)
        cast = imageoptions.VectorRasterizationOptions._cast_to(svg)
        self.assertEqual(cast.status, 1)
        self.assertEqual(str(cast.value), "Zorvik.Imaging.ImageOptions.SvgRasterizationOptions")

    def test_root_members_take_these_types(self):
        with imageoptions.BmpOptions() as options:
            options.multi_page_options = None
            options.vector_rasterization_options = imageoptions.OdgRasterizationOptions()
            self.assertIsInstance(options.vector_rasterization_options, imageoptions.VectorRasterizationOptions)
            self.assertIsNone(options.multi_page_options)

    def test_the_disposable_ones_are_context_managers(self):
        managers = sorted(name for name in dir(imageoptions) if hasattr(getattr(imageoptions, name), "__enter__"))
        self.assertEqual(len(managers), 20)
        self.assertNotIn("VectorRasterizationOptions", managers)


class SaveTest(unittest.TestCase):
    PIXELS = [0xFF102030, 0x80FFFFFF]

    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.source = os.path.join(folder.name, "in.zsri")
        self.target = os.path.join(folder.name, "out.zsri")
        with open(self.source, "wb") as out:
            out.write(raster_file(self.PIXELS))

    def save_with(self, options):
        with Image.load(self.source) as image:
            image.save(self.target, options)
        with open(self.target, "rb") as saved:
            return saved.read()

    def test_bits_per_pixel_choose_the_saved_layout(self):
        cases = [
            # (bits per pixel, pixel bytes written, bits the reloaded image has)
            (8, bytes([0x1D, 0xFF]), 8),
            (24, bytes([0x30, 0x20, 0x10, 0xFF, 0xFF, 0xFF]), 24),
            (32, struct.pack("<2I", *self.PIXELS), 32),
            (None, struct.pack("<2I", *self.PIXELS), 32),  # never set: the image's own layout
        ]
        for bits, pixel_bytes, reloaded_bits in cases:
            with self.subTest(bits=bits):
                with imageoptions.BmpOptions() as options:
                    if bits is not None:
                        options.bits_per_pixel = bits
                    data = self.save_with(options)
                self.assertEqual(data[12], reloaded_bits)
                self.assertEqual(data[16:], pixel_bytes)
                with Image.load(self.target) as image:
                    self.assertEqual(image.bits_per_pixel, reloaded_bits)
                self.assertEqual(standin.last_save_options(), "Zorvik.Imaging.ImageOptions.BmpOptions")
                with self.assertRaises(RuntimeError) as raised:
                    options.bits_per_pixel = 8
                self.assertEqual(str(raised.exception), DISPOSED % "BmpOptions")

    def test_an_unknown_depth_is_refused_and_writes_nothing(self):
        with imageoptions.BmpOptions() as options:
            options.bits_per_pixel = 16
            with self.assertRaisesRegex(RuntimeError, r"^Proxy error\(System\.NotSupportedException\): "
                                                      r"Bits per pixel 16 is not supported\.$"):
                self.save_with(options)
        self.assertFalse(os.path.exists(self.target))

    def test_other_options_are_noted_and_keep_the_layout(self):
        with imageoptions.PngOptions() as options:
            data = self.save_with(options)
        self.assertEqual(standin.last_save_options(), "Zorvik.Imaging.ImageOptions.PngOptions")
        self.assertEqual(data[12], 32)


class ConverterTest(unittest.TestCase):
    def test_bad_assignments_report_their_converters_errors(self):
        cases = [
            (imageoptions.VectorRasterizationOptions(), "positioning", 1, TypeError,
             "can't build PositioningTypes value from 'int'"),
            (imageoptions.PsdOptions(), "channels_count", 40000, OverflowError,
             "value '40000' is out of the INT16 range"),
            (imageoptions.GifOptions(), "color_resolution", 256, OverflowError,
             "value '256' is out of the UINT8 range"),
            (imageoptions.TimeInterval(1, 2), "to", 1 << 32, OverflowError,
             "value '4294967296' is out of the UINT32 range"),
            (imageoptions.WebPOptions(), "anim_loop_count", 65536, OverflowError,
             "value '65536' is out of the UINT16 range"),
        ]
        for obj, name, value, error, text in cases:
            with self.subTest(name=name):
                before = getattr(obj, name)
                with self.assertRaises(error) as raised:
                    setattr(obj, name, value)
                self.assertEqual(str(raised.exception), text)
                self.assertEqual(getattr(obj, name), before)

    def test_a_byte_array_setter_keeps_no_buffer_exported(self):
        lent = bytearray(b"\x01\x02")
        with imageoptions.JpegOptions() as options:
            options.horizontal_sampling = lent
            lent.append(3)  # BufferError while a view of it were still held
        with self.assertRaises(RuntimeError):
            options.vertical_sampling = lent
        lent.append(4)
        self.assertEqual(lent, bytearray(b"\x01\x02\x03\x04"))

    def test_statics_read_through_a_subclass_call_the_declaring_entry(self):
        for owner in (imageoptions.PngOptions, imageoptions.ApngOptions):
            with self.subTest(owner.__name__):
                self.assertEqual(standin.entries_called(lambda: owner.DEFAULT_COMPRESSION_LEVEL, PNG_OPTIONS),
                                 ["getsa_DefaultCompressionLevel"])
                self.assertIs(owner.DEFAULT_COMPRESSION_LEVEL, imageoptions.PngCompressionLevel.ZIP_LEVEL0)
                with self.assertRaises(TypeError):  # the interpreter's text for an immutable type
                    owner.DEFAULT_COMPRESSION_LEVEL = imageoptions.PngCompressionLevel.ZIP_LEVEL1
                self.assertIs(owner.DEFAULT_COMPRESSION_LEVEL, imageoptions.PngCompressionLevel.ZIP_LEVEL0)


if __name__ == "__main__":
    unittest.main()
