"""The colour model: colours and their static colours, CMYK, palettes, the
translator, the converter interfaces, driven both ways through the stand-in."""
import io
import os
import struct
import sys
import tempfile
import unittest

import _core_objects as native
from support import procs, standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401
from support.objects import new_reference
import zorvik.imaging as imaging
from zorvik.imaging import CmykColor, CmykColorHelper, Color, ColorPaletteHelper, KnownColor

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools"))
import catalogue  # noqa: E402  (tools/ is not a package)

NS = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_"
COLOR = NS + "Color_18668428"
BINDING_FAILED = ("While initializing the host for the '%s (Assembly=WrpInterop.Zorvik.Imaging)' type, an error "
                  "occurred - Method 'getsa_Red' not found (error=-2146233069)" % COLOR)
ROOT = {entry["name"]: entry for entry in catalogue.load()[0]["types"]}
PRIMARIES = ["red", "lime", "blue", "cyan", "magenta", "yellow", "black", "white"]


def bound(interface):
    """An instance of exactly the interface over a managed object."""
    return native.wrap("derivl", standin.new_object("Zorvik.Standin.Thing", "converter"), interface)


class ColorTest(unittest.TestCase):
    def test_components_and_argb(self):
        colour = Color.from_argb(255, 1, 2, 3)
        self.assertEqual(colour.to_argb(), -16711165)
        self.assertEqual((colour.a, colour.r, colour.g, colour.b), (255, 1, 2, 3))
        self.assertEqual((repr(colour), colour.name), ("Color [A=255, R=1, G=2, B=3]", "ff010203"))
        white = Color.from_argb(-1)  # every component has its high bit set
        self.assertEqual((white.a, white.r, white.g, white.b, white.to_argb()), (255, 255, 255, 255, -1))
        self.assertEqual(Color.from_argb(1, 2, 3), Color.from_argb(alpha=255, base_color=Color.from_argb(0, 1, 2, 3)))
        with self.assertRaises(RuntimeError) as caught:
            Color.from_argb(0, 256, 0, 0)
        self.assertEqual(str(caught.exception), "Proxy error(System.ArgumentException): Value of '256' is not valid "
                         "for 'red'. 'red' should be greater than or equal to 0 and less than or equal to 255.")

    def test_static_colours_are_descriptors_read_at_every_access(self):
        statics = ROOT["Color"]["statics"]
        self.assertEqual(len(statics), 142)
        for member in statics:
            self.assertEqual(type(vars(Color)[member["python"]]).__name__, "_FieldDescrType", member["python"])
        calls = standin.entries_called(lambda: (Color.red, Color.red, Color.empty.red), COLOR)
        self.assertEqual(calls, ["getsa_Red", "getsa_Red", "getsa_Empty", "getsa_Red"])
        self.assertIsNot(Color.red, Color.red)
        self.assertEqual(Color.red, Color.red)
        # Web colour values: two distinct names of one value stay distinct colours.
        self.assertEqual((Color.aqua.to_argb(), Color.cyan.to_argb()), (-16711681, -16711681))
        self.assertNotEqual(Color.aqua, Color.cyan)
        self.assertEqual(Color.transparent.to_argb(), 0x00FFFFFF)
        self.assertTrue(Color.empty.is_empty and not Color.red.is_empty)

    def test_known_colours_round_trip(self):
        for known in KnownColor:
            with self.subTest(known.name):
                colour = Color.from_known_color(known)
                self.assertIs(colour.to_known_color(), known)
                self.assertTrue(colour.is_known_color and colour.is_named_color)
                self.assertEqual(Color.from_name(colour.name.upper()), colour)
                self.assertEqual(Color.from_argb(colour.to_argb()).to_argb(), colour.to_argb())

    def test_a_colour_without_a_known_name_has_no_known_colour(self):
        # The managed side answers 0, which names no KnownColor member.
        for colour in (Color.from_argb(255, 1, 2, 3), Color.empty, Color(), Color.from_name("nameless")):
            with self.subTest(repr(colour)):
                self.assertIsNone(colour.to_known_color())
                self.assertFalse(colour.is_known_color)

    def test_hue_saturation_brightness(self):
        cases = [(Color.red, 0.0, 1.0, 0.5), (Color.lime, 120.0, 1.0, 0.5), (Color.blue, 240.0, 1.0, 0.5),
                 (Color.gray, 0.0, 0.0, 128 / 255)]
        for colour, hue, saturation, brightness in cases:
            with self.subTest(colour.name):
                self.assertAlmostEqual(colour.get_hue(), hue, places=4)
                self.assertAlmostEqual(colour.get_saturation(), saturation, places=4)
                self.assertAlmostEqual(colour.get_brightness(), brightness, places=4)


class MembersThatWaitedForColorTest(unittest.TestCase):
    def test_they_are_presented(self):
        for owner, name in ((imaging.RasterImage, "get_pixel"), (imaging.RasterImage, "set_pixel"),
                            (imaging.RasterImage, "replace_color"), (imaging.RasterImage, "transparent_color"),
                            (imaging.Image, "background_color"), (imaging.LoadOptions, "data_background_color")):
            with self.subTest(name):
                self.assertIn(name, vars(owner))

    def test_a_pixel_set_as_a_colour(self):
        raster = imaging.RasterImage.create(3, 2)
        raster.set_pixel(2, 1, Color.from_argb(255, 1, 2, 3))
        self.assertEqual(raster.get_argb_32_pixel(2, 1), -16711165)
        self.assertEqual(raster.get_pixel(2, 1), Color.from_argb(255, 1, 2, 3))
        raster.set_argb_32_pixel(0, 0, 0x7F102030)
        self.assertEqual(raster.get_pixel(0, 0).to_argb(), 0x7F102030)
        with self.assertRaisesRegex(RuntimeError, r"^Proxy error\(System.ArgumentOutOfRangeException\)"):
            raster.set_pixel(3, 0, Color.red)
        with self.assertRaisesRegex(TypeError, "^can't build Color value from 'int'$"):
            raster.set_pixel(0, 0, 0)

    def test_colours_replaced(self):
        raster = imaging.RasterImage.create(3, 1)
        for x, argb in enumerate((0xFF102030, 0xFF122232, 0x00000000)):
            raster.set_argb_32_pixel(x, 0, argb - (1 << 32) if argb >> 31 else argb)
        raster.replace_color(Color.from_argb(0x10, 0x20, 0x30), 1, Color.red)
        self.assertEqual([raster.get_pixel(x, 0).to_argb() for x in range(3)], [Color.red.to_argb(), -15588814, 0])
        raster.replace_color(old_color_argb=-15588814, old_color_diff=2, new_color_argb=Color.blue.to_argb())
        self.assertEqual(raster.get_argb_32_pixel(1, 0), Color.blue.to_argb())
        raster.replace_non_transparent_colors(Color.lime)
        self.assertEqual([raster.get_argb_32_pixel(x, 0) for x in range(3)], [Color.lime.to_argb()] * 2 + [0])


class CmykTest(unittest.TestCase):
    def test_primaries_round_trip(self):
        expected = {"red": (0, 255, 255, 0), "lime": (255, 0, 255, 0), "blue": (255, 255, 0, 0),
                    "cyan": (255, 0, 0, 0), "magenta": (0, 255, 0, 0), "yellow": (0, 0, 255, 0),
                    "black": (0, 0, 0, 255), "white": (0, 0, 0, 0)}
        for name in PRIMARIES:
            with self.subTest(name):
                colour = getattr(Color, name)
                cmyk = Color.to_cmyk_color(colour)
                self.assertEqual((cmyk.c, cmyk.m, cmyk.y, cmyk.k), expected[name])
                self.assertEqual(CmykColor.to_color_with_def_icc(cmyk).to_argb(), colour.to_argb())
                self.assertEqual(CmykColor.to_cmyk_color(colour.to_argb()), cmyk)
                packed = CmykColorHelper.to_cmyk_color(colour)
                self.assertEqual(packed, CmykColorHelper.from_components(*expected[name]))
                self.assertEqual(CmykColorHelper.to_argb_color(packed).to_argb(), colour.to_argb())
                self.assertEqual(cmyk.to_value(), packed)

    def test_profile_forms_read_a_file_object_and_refuse_bytes(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "profile.icc")
            with open(path, "wb") as out:
                out.write(b"profile" * 1000)
            with open(path, "rb") as rgb, open(path, "rb") as cmyk:
                self.assertEqual(Color.to_cmyk_color_with_icc(Color.red, rgb, cmyk), Color.to_cmyk_color(Color.red))
                self.assertEqual((rgb.tell(), cmyk.tell()), (7000, 7000))  # read whole
        memory = io.BytesIO(b"p")
        self.assertEqual(CmykColor.to_color_with_icc(Color.to_cmyk_color(Color.blue), memory, None), Color.from_argb(0, 0, 255))
        for call in (lambda: Color.to_cmyk_color_with_icc(Color.red, b"profile", None),
                     lambda: CmykColor.to_color_with_icc(CmykColor.empty, None, bytearray(b"profile"))):
            with self.assertRaisesRegex(TypeError, r"^can't build Stream from '(bytes|bytearray)'$"):
                call()
        with self.assertRaisesRegex(RuntimeError, r"The ICC profile is empty\. \(Parameter 'rgbIccStream'\)$"):
            Color.to_cmyk_color_with_icc(Color.red, io.BytesIO(), None)


class PaletteTest(unittest.TestCase):
    def test_helper_palettes_and_nearest_entries(self):
        cases = [(ColorPaletteHelper.create_monochrome(), 2), (ColorPaletteHelper.create_4_bit(), 16),
                 (ColorPaletteHelper.create_8_bit(), 256), (ColorPaletteHelper.create_grayscale(4), 16),
                 (ColorPaletteHelper.create_8_bit_grayscale(True), 256)]
        for palette, count in cases:
            with self.subTest(count=count):
                self.assertIs(type(palette), imaging.IColorPalette)
                self.assertEqual(palette.entries_count, count)
                for index in (0, count - 1):
                    colour = palette.get_color(index)
                    self.assertEqual(palette.get_argb_32_color(index), colour.to_argb())
                    self.assertEqual(palette.get_nearest_color_index(colour), index)
        mono = ColorPaletteHelper.create_monochrome()
        self.assertEqual([mono.get_nearest_color_index(Color.from_argb(v, v, v).to_argb()) for v in (127, 128)], [0, 1])
        self.assertEqual(ColorPaletteHelper.create_8_bit_grayscale(True).get_color(0), Color.from_argb(-1))
        with self.assertRaisesRegex(RuntimeError, r"System.ArgumentOutOfRangeException"):
            mono.get_color(2)
        with self.assertRaisesRegex(RuntimeError, r"System.ArgumentOutOfRangeException"):
            ColorPaletteHelper.create_grayscale(3)

    def test_a_python_palette_read_by_the_managed_side(self):
        asked = []

        class Palette(imaging.IColorPalette):
            @property
            def entries_count(self):
                asked.append("count")
                return 2

            def get_argb_32_color(self, index):
                asked.append(index)
                return [-1, 0x7F000000][index]

        self.assertIs(ColorPaletteHelper.has_transparent_colors(Palette()), True)
        self.assertEqual(asked, ["count", 0, 1])
        self.assertIs(ColorPaletteHelper.has_transparent_colors(ColorPaletteHelper.create_4_bit()), False)

        class Failing(Palette):
            def get_argb_32_color(self, index):
                raise KeyError(index)

        with self.assertRaisesRegex(RuntimeError, r"(?s)^Proxy error\(Zorvik.Tiblor.Interop.PythonException\): .*KeyError: 0"):
            ColorPaletteHelper.has_transparent_colors(Failing())


class TranslatorTest(unittest.TestCase):
    def test_html_and_ole_forms(self):
        translator = imaging.ColorTranslator
        cases = [("#102030", Color.from_argb(0x10, 0x20, 0x30), "#102030"), ("#abc", Color.from_argb(0xAA, 0xBB, 0xCC),
                 "#AABBCC"), ("Red", Color.red, "Red"), ("", Color.empty, "")]
        for html, colour, back in cases:
            with self.subTest(html):
                self.assertEqual(translator.from_html(html), colour)
                self.assertEqual(translator.to_html(colour), back)
        self.assertEqual(translator.from_html(None), Color.empty)
        self.assertEqual(translator.to_ole(Color.from_argb(1, 2, 3)), 0x030201)
        self.assertEqual(translator.from_win32(0x030201), Color.from_argb(1, 2, 3))
        with self.assertRaisesRegex(RuntimeError, r"System.ArgumentException"):
            translator.from_html("#12")


class ColorMatrixTest(unittest.TestCase):
    def matrix(self):
        return imaging.ColorMatrix()

    def test_identity_and_bounds_checked_cells(self):
        matrix = self.matrix()
        self.assertEqual([matrix.get(row, column) for row in range(5) for column in range(5)],
                         [float(row == column) for row in range(5) for column in range(5)])
        matrix.set(1, 2, 0.5)
        self.assertEqual((matrix.matrix12, matrix.get(1, 2)), (0.5, 0.5))
        matrix.matrix44 = 2.0
        self.assertEqual(matrix.get(4, 4), 2.0)
        for row, column in ((5, 0), (0, -1)):
            with self.assertRaisesRegex(RuntimeError, r"^Proxy error\(System.IndexOutOfRangeException\)"):
                matrix.get(row, column)
        self.assertEqual((imaging.ColorMatrix.MATRIX_DIMENSION_ELEMENTS_COUNT,
                          imaging.ColorMatrix.MATRIX_TOTAL_ELEMENTS_COUNT), (5, 25))


class ConverterInterfacesTest(unittest.TestCase):
    def test_buffers_written_by_the_managed_side_must_be_writable(self):
        layout = imaging.PixelDataFormat.rgba_32_bpp
        converter, indexed = bound(imaging.IColorConverter), bound(imaging.IIndexedColorConverter)
        for value in (b"abcd", memoryview(b"abcd")):
            with self.subTest(type(value).__name__):
                with self.assertRaisesRegex(BufferError, "^buffer is not writable$"):
                    converter.convert(layout, b"in", 0, 0, 1, 1, layout, value, 0)
                with self.assertRaisesRegex(BufferError, "^buffer is not writable$"):
                    indexed.fill_indexedto_indexed_map(value, layout, layout)
        self.assertEqual(converter.convert(layout, b"in", 0, 0, 1, 1, layout, bytearray(4), 0), 0)
        self.assertIsNone(indexed.fill_indexedto_indexed_map(memoryview(bytearray(2)), layout, layout))

    def test_a_python_converter_called_by_the_managed_side(self):
        got = []

        class Converter(imaging.IColorConverter):
            def convert(self, *args):
                got.append(args)
                args[7][args[8]] = 0x5A
                return 42

        source, output = b"\x01\x02", bytearray(3)
        formats = [standin.new_object("Zorvik.Standin.Thing", "format") for _ in range(2)]
        answer, result, text = standin.reverse_call(
            10, Converter(), formats[0], new_reference(source), 1, 2, 3, 4, formats[1], new_reference(output), 2,
            result_size=4)
        self.assertEqual((answer, text), (1, None))
        self.assertEqual(struct.unpack("<i", result)[0], 42)
        args, = got
        self.assertEqual(len(args), 9)
        self.assertEqual([type(args[0]), type(args[6])], [imaging.PixelDataFormat] * 2)
        self.assertEqual(args[1:6] + args[7:], (source, 1, 2, 3, 4, output, 2))
        self.assertEqual(output, bytearray(b"\x00\x00\x5A"))


class BindingTest(unittest.TestCase):
    def test_bind_log_in_catalogue_order(self):
        entry = ROOT["Color"]
        expected = [name for name, _, _ in entry["entries"]] + [name for name, _, _ in
                                                                 catalogue.BUILTIN_SETS[entry["builtins"]]]
        with tempfile.TemporaryDirectory() as folder:
            log = os.path.join(folder, "bind.log")
            done = procs.run_python("import zorvik.imaging as imaging; imaging.Color.red",
                                    ZORVIK_STANDIN_BIND_LOG=log)
            self.assertEqual(done.returncode, 0, done.stderr)
            records = [r.method for r in standin.read_bind_log(log) if r.class_name == COLOR]
        self.assertEqual(records, expected)
        self.assertEqual(len(records), 181)

    def test_a_failing_static_colour_binding(self):
        done = procs.run_python("""
            import zorvik.imaging as imaging
            raster = imaging.RasterImage.create(1, 1)
            for call in (imaging.Color, lambda: imaging.Color.from_argb(1), lambda: imaging.Color.red,
                         lambda: imaging.Color.blue, imaging.Color._type_of, lambda: raster.get_pixel(0, 0),
                         lambda: imaging.ColorPaletteHelper.create_monochrome().get_color(0)):
                try:
                    call()
                    print("answered")
                except TypeError as error:
                    print(str(error) == %r)
            """ % BINDING_FAILED, ZORVIK_STANDIN_FAIL_BIND=COLOR + ":getsa_Red")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(done.stdout.decode().split(), ["True"] * 7)


if __name__ == "__main__":
    unittest.main()
