"""The ICO, APNG, AVIF and BMP images, the BMP headers and the CIE
structures: their host tables, overload groups and validity sources, and the
stand-in's format raster images behind them (run-time type, file format,
page lists, the header a BMP image holds)."""
import gc
import io
import os
import struct
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools"))
import catalogue  # noqa: E402  (tools/ is not a package)
import generate  # noqa: E402
import _core_objects  # noqa: E402
import zorvik.imaging as imaging  # noqa: E402
import zorvik.lumiret as lumiret  # noqa: E402
from support import format_types, procs, standin  # noqa: E402
from support.leaks import setUpModule, tearDownModule  # noqa: E402,F401
from support.objects import inline_handle  # noqa: E402

ff = imaging.fileformats
NAMESPACES = ("Zorvik.Imaging.FileFormats.Ico", "Zorvik.Imaging.FileFormats.Apng",
              "Zorvik.Imaging.FileFormats.Avif", "Zorvik.Imaging.FileFormats.Bmp",
              "Zorvik.Imaging.FileFormats.Bmp.Structures")
# (type, host-table entries, Python type) in catalogue order.
TYPES = [
    ("IcoImage", 16, "ico.IcoImage"),
    ("ApngFrame", 25, "apng.ApngFrame"),
    ("ApngImage", 47, "apng.ApngImage"),
    ("AvifImage", 10, "avif.AvifImage"),
    ("BitmapCoreHeader", 23, "bmp.BitmapCoreHeader"),
    ("BitmapInfoHeader", 19, "bmp.BitmapInfoHeader"),
    ("BitmapV4Header", 23, "bmp.BitmapV4Header"),
    ("BitmapV5Header", 13, "bmp.BitmapV5Header"),
    ("Os22XBitmapHeader", 13, "bmp.Os22XBitmapHeader"),
    ("BmpImage", 34, "bmp.BmpImage"),
    ("CieCoordinates", 12, "bmp.structures.CieCoordinates"),
    ("CieCoordinatesTriple", 9, "bmp.structures.CieCoordinatesTriple"),
]


_TYPES = format_types.FormatTypes(NAMESPACES)
catalogued, wrapper_class = _TYPES.catalogued, _TYPES.wrapper_class
python_type, texts_of = format_types.python_type, format_types.texts_of


class CatalogueTest(unittest.TestCase):
    def test_entry_counts(self):
        format_types.assert_entry_counts(self, format_types.row_counts(TYPES), catalogued())

    def test_validity_sources_in_order(self):
        # After the own table: the base, the disposable protocol, then the
        # owners of the inherited attempts in their first use.
        model = generate.Model(catalogue.load())
        disposable = "wrpPye_bltp_idisposable_is_not_valid"
        multipage = "wrpPy_bltp_BB35D02A_RasterCachedMultipageImage_is_not_valid"
        cached = "wrpPy_bltp_B1B46865_RasterCachedImage_is_not_valid"
        for name, reports in [
                ("IcoImage", [multipage, disposable]),
                ("ApngFrame", [cached, disposable]),
                ("ApngImage", [multipage, disposable, "wrpPy_bltp_417C0118_RasterImage_is_not_valid",
                               "wrpPy_bltp_F2A51E93_Image_is_not_valid"]),
                ("AvifImage", [cached, disposable]),
                ("BmpImage", [cached, disposable]),
                ("BitmapCoreHeader", []),
                ("BitmapInfoHeader", ["wrpPy_bltp_EAB78B9C_BitmapCoreHeader_is_not_valid"]),
                ("BitmapV4Header", ["wrpPy_bltp_37726E61_BitmapInfoHeader_is_not_valid"]),
                ("BitmapV5Header", ["wrpPy_bltp_B3787EF4_BitmapV4Header_is_not_valid"]),
                ("Os22XBitmapHeader", ["wrpPy_bltp_37726E61_BitmapInfoHeader_is_not_valid"]),
                ("CieCoordinates", []), ("CieCoordinatesTriple", [])]:
            namespace, entry = model.types[name]
            with self.subTest(name):
                writer = generate.TypeWriter(model, namespace, entry)
                writer.write()
                self.assertEqual(writer.state_reports(), reports)


class BindingTest(unittest.TestCase):
    def test_bind_logs_in_catalogue_order_at_first_use_only(self):
        format_types.assert_bound_at_first_use(self, 'test_raster_formats', ('bmp', 'bmp.structures'), TYPES, catalogued, wrapper_class)


class DispatchTest(unittest.TestCase):
    def setUp(self):
        self.image = imaging.RasterImage.create(4, 3)

    def test_overload_groups_try_every_attempt(self):
        # Ten arguments fail every attempt: one text per attempt, own and
        # inherited, in try order.
        ten = [object()] * 10
        apng = ff.apng.ApngImage(None, 4, 3)
        ico = ff.ico.IcoImage(4, 3, None)
        for owner, group, count in [
                (apng, "add_frame", 3), (apng, "insert_frame", 3), (apng, "rotate", 2), (apng, "resize", 3),
                (apng, "resize_width_proportionally", 3), (apng, "resize_height_proportionally", 3),
                (apng, "dither", 2), (apng, "crop", 2), (apng, "binarize_bradley", 2), (apng, "adjust_gamma", 2),
                (ico, "add_page", 3), (ff.bmp.BmpImage, None, 9), (ff.ico.IcoImage, None, 2)]:
            member = owner if group is None else getattr(owner, group)
            with self.subTest(group or owner.__name__):
                texts = texts_of(lambda: member(*ten))
                self.assertEqual(len(texts), count)
                self.assertTrue(all(isinstance(text, str) for text in texts))

    def test_a_negative_frame_time_fails_all_three_add_frame_attempts(self):
        apng = ff.apng.ApngImage(None, 4, 3)
        texts = texts_of(lambda: apng.add_frame(self.image, -1))
        self.assertEqual(len(texts), 3)
        self.assertEqual(texts[2], "can't convert negative value to unsigned int")
        self.assertEqual(standin.entries_called(lambda: texts_of(lambda: apng.add_frame(self.image, -1)),
                                                wrapper_class("ApngImage")), [])

    def test_inherited_attempts_serve_what_the_own_overloads_refuse(self):
        apng = ff.apng.ApngImage(None, 4, 3)
        for call, owner, entry in [
                (lambda: apng.resize(10, 20), "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Image_F2A51E93", "call_000_Resize"),
                (lambda: apng.resize(10, 20, imaging.ImageResizeSettings()), wrapper_class("ApngImage"),
                 "call_001_Resize"),
                (lambda: apng.rotate(90.0), "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_RasterIm_417C0118", "call_001_Rotate"),
                (lambda: apng.binarize_bradley(0.15),
                 "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_RasterCa_BB35D02A", "call_001_BinarizeBradley")]:
            with self.subTest(entry):
                self.assertEqual(standin.entries_called(call, owner), [entry])

    def test_bmp_constructors_are_tried_in_order(self):
        BmpImage, Compression = ff.bmp.BmpImage, ff.bmp.BitmapCompression
        palette = imaging.ColorPaletteHelper.create_monochrome()
        # None takes the path overload, which refuses it.
        called = standin.entries_called(lambda: self.assertRaisesRegex(
            RuntimeError, "ArgumentNullException", BmpImage, None), wrapper_class("BmpImage"))
        self.assertEqual(called, ["ctor_000_BmpImage"])
        for arguments, keywords, entry in [
                ((self.image,), {}, "ctor_004_BmpImage"),
                ((2, 3), {}, "ctor_006_BmpImage"),
                ((2, 3, 8, palette), {}, "ctor_007_BmpImage"),
                ((), dict(width=2, height=3, bits_per_pixel=8, palette=palette, compression=Compression.RGB,
                          horizontal_resolution=96.0, vertical_resolution=96.0), "ctor_008_BmpImage")]:
            with self.subTest(entry):
                made = []
                called = standin.entries_called(lambda: made.append(BmpImage(*arguments, **keywords)),
                                                wrapper_class("BmpImage"))
                self.assertEqual(called, [entry])


class BitmapCompressionTest(unittest.TestCase):
    def test_members_and_the_dxt1_value(self):
        Compression = ff.bmp.BitmapCompression
        self.assertIs(Compression(827611204), Compression.DXT1)
        self.assertEqual([member.name for member in Compression],
                         ["RGB", "RLE8", "RLE4", "BITFIELDS", "JPEG", "PNG", "ALPHA_BITFIELDS", "DXT1"])
        self.assertEqual([int(member) for member in Compression][:7], list(range(7)))

    def test_bmp_options_compression_takes_members_only(self):
        options = imaging.imageoptions.BmpOptions()
        options.compression = ff.bmp.BitmapCompression.DXT1
        self.assertIs(options.compression, ff.bmp.BitmapCompression.DXT1)
        with self.assertRaises(TypeError) as raised:
            options.compression = 3
        self.assertEqual(str(raised.exception), "can't build BitmapCompression value from 'int'")



raster_file, run_time_type = format_types.raster_file, format_types.run_time_type


class FormatImageTest(unittest.TestCase):
    """The format classes' constructors make raster images of the class's
    run-time type, on which the inherited operations and casts work."""

    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.path = os.path.join(folder.name, "in.zsri")
        self.pixels = [0xFF000000 + i for i in range(6)]  # 3 x 2
        with open(self.path, "wb") as out:
            out.write(raster_file(3, 2, self.pixels))

    def test_every_source_makes_an_image_of_the_format_class(self):
        source = imaging.RasterImage.create(3, 2)
        source.set_argb_32_pixel(2, 1, 0x7F010203)
        palette = imaging.ColorPaletteHelper.create_monochrome()
        Compression = ff.bmp.BitmapCompression
        self.assertEqual(run_time_type(ff.avif.AvifImage()), "Zorvik.Imaging.FileFormats.Avif.AvifImage")
        self.assertEqual(ff.avif.AvifImage().width, 0)  # no source: no pixels
        for label, make, pixel in [
                ("path", lambda: ff.bmp.BmpImage(self.path), self.pixels[5] - (1 << 32)),
                ("path with values", lambda: ff.bmp.BmpImage(self.path, 8, Compression.RGB, 72.0, 96.0),
                 self.pixels[5] - (1 << 32)),
                ("stream", lambda: ff.bmp.BmpImage(io.BytesIO(raster_file(3, 2, self.pixels))),
                 self.pixels[5] - (1 << 32)),
                ("image", lambda: ff.bmp.BmpImage(source), 0x7F010203),
                ("size", lambda: ff.bmp.BmpImage(3, 2, 8, palette), 0),
                ("ico size", lambda: ff.ico.IcoImage(3, 2, None), 0),
                ("ico image", lambda: ff.ico.IcoImage(source, None), 0x7F010203),
                ("apng size", lambda: ff.apng.ApngImage(None, 3, 2), 0)]:
            with self.subTest(label):
                image = make()
                self.assertEqual(run_time_type(image), "Zorvik.Imaging.FileFormats.%s.%s" % (
                    type(image).__module__.split(".")[-1].capitalize(), type(image).__name__))
                self.assertEqual((image.width, image.height), (3, 2))
                raster = imaging.RasterImage._cast_to(image).value
                self.assertEqual(raster.get_argb_32_pixel(2, 1), pixel)
                image.resize(6, 4)  # an inherited operation
                self.assertEqual((image.width, image.height), (6, 4))
                self.assertIs(imaging.RasterCachedImage._is_assignable(image), True)

    def test_file_format_is_the_class_member(self):
        FileFormat = imaging.FileFormat
        for make, member in [(lambda: ff.bmp.BmpImage(2, 2), FileFormat.BMP),
                             (lambda: ff.ico.IcoImage(2, 2, None), FileFormat.ICO),
                             (lambda: ff.apng.ApngImage(None, 2, 2), FileFormat.APNG),
                             (ff.avif.AvifImage, FileFormat.AVIF),
                             (lambda: ff.bmp.BmpImage(self.path), FileFormat.BMP)]:
            image = make()
            with self.subTest(type(image).__name__):
                self.assertIs(image.file_format, member)
                # The inherited member answers the same for a format image.
                self.assertIs(imaging.Image._cast_to(image).value.file_format, member)

    def test_the_model_keeps_the_format_properties(self):
        bmp = ff.bmp.BmpImage(self.path, 8, ff.bmp.BitmapCompression.RGB, 72.0, 96.0)
        self.assertEqual((bmp.horizontal_resolution, bmp.vertical_resolution), (72.0, 96.0))
        bmp.horizontal_resolution = 300.0
        self.assertEqual(bmp.horizontal_resolution, 300.0)
        apng = ff.apng.ApngImage(None, 2, 2)
        apng.default_frame_time = 40
        self.assertEqual(apng.default_frame_time, 40)

    def test_a_bad_source_is_refused(self):
        for make, exception in [(lambda: ff.bmp.BmpImage(0, 2), "System.ArgumentException"),
                                (lambda: ff.bmp.BmpImage(self.path + ".missing"), "FileNotFoundException"),
                                (lambda: ff.bmp.BmpImage(io.BytesIO(b"nope")), "EndOfStreamException"),
                                (lambda: ff.ico.IcoImage(None, None), "System.ArgumentNullException")]:
            with self.subTest(exception):
                self.assertRaisesRegex(RuntimeError, exception, make)


class PageListTest(unittest.TestCase):
    def test_apng_frames(self):
        apng = ff.apng.ApngImage(None, 4, 3)
        source = imaging.RasterImage.create(2, 2)
        first = apng.add_frame()
        self.assertIs(type(first), ff.apng.ApngFrame)
        self.assertEqual((first.width, first.height), (4, 3))
        self.assertEqual(run_time_type(first), "Zorvik.Imaging.FileFormats.Apng.ApngFrame")
        self.assertIsNone(apng.add_frame(source, 100))
        self.assertIsNone(apng.insert_frame(0, frame_image=source))
        self.assertIs(type(apng.insert_frame(3)), ff.apng.ApngFrame)
        self.assertEqual(apng.page_count, 4)
        pages = apng.pages
        self.assertEqual(len(pages), 4)
        frames = [ff.apng.ApngFrame._cast_to(page).value for page in pages]
        self.assertEqual([(frame.width, frame.frame_time) for frame in frames], [(2, 0), (4, 0), (2, 100), (4, 0)])
        popped = apng.pop_frame_at(2)
        self.assertEqual((popped.width, popped.frame_time), (2, 100))
        apng.remove_frame_at(0)
        self.assertEqual(apng.page_count, 2)
        for call in (lambda: apng.remove_frame_at(2), lambda: apng.pop_frame_at(-1),
                     lambda: apng.insert_frame(-1), lambda: apng.add_frame(None)):
            self.assertRaisesRegex(RuntimeError, "System.Argument", call)
        apng.remove_all_frames()
        self.assertEqual((apng.page_count, len(apng.pages)), (0, 0))

    def test_ico_pages(self):
        ico = ff.ico.IcoImage(4, 4, None)
        page = imaging.RasterImage.create(2, 2)
        ico.add_page(page)
        ico.add_raster_page(page)
        ico.add_page(page, imaging.imageoptions.IcoOptions())
        self.assertEqual(ico.page_count, 3)
        self.assertEqual([inline_handle(p) != 0 for p in ico.pages], [True] * 3)
        self.assertEqual(imaging.RasterImage._cast_to(ico.pages[2]).value.width, 2)
        ico.remove_page(1)
        self.assertEqual(ico.page_count, 2)
        self.assertRaisesRegex(RuntimeError, "ArgumentOutOfRangeException", ico.remove_page, 2)
        self.assertRaisesRegex(RuntimeError, "ArgumentNullException", ico.add_page, None)


class BitmapHeaderTest(unittest.TestCase):
    def test_the_header_is_a_v5_header_declared_an_info_header(self):
        bmp = ff.bmp.BmpImage(5, 7)
        header = bmp.bitmap_info_header
        self.assertIs(type(header), ff.bmp.BitmapInfoHeader)
        self.assertFalse(hasattr(header, "intent"))
        self.assertEqual((header.bitmap_width, header.bitmap_height, header.bits_per_pixel, header.header_size),
                         (5, 7, 32, 124))
        cast = ff.bmp.BitmapV5Header._cast_as(bmp.bitmap_info_header)
        v5 = cast.value
        self.assertIs(type(v5), ff.bmp.BitmapV5Header)
        self.assertEqual((v5.intent, v5.bitmap_width), (0, 5))
        v5.intent = 4
        v5.red_mask = -(1 << 31)  # signed
        # The image keeps its header: a later reading is the same managed header.
        again = ff.bmp.BitmapV5Header._cast_to(bmp.bitmap_info_header).value
        self.assertEqual((again.intent, again.red_mask), (4, -(1 << 31)))
        # The compression field is a plain UInt32, not a BitmapCompression.
        header.bitmap_compression = 827611204
        self.assertEqual((type(header.bitmap_compression), header.bitmap_compression), (int, 827611204))
        with self.assertRaises(OverflowError):
            header.bitmap_compression = 1 << 32
        self.assertIs(bmp.compression, ff.bmp.BitmapCompression.RGB)
        self.assertIsNone(ff.bmp.Os22XBitmapHeader._cast_as(header).value)
        self.assertEqual(v5.BITMAP_CORE_HEADER_SIZE, ff.bmp.BitmapCoreHeader.BITMAP_CORE_HEADER_SIZE)

    def test_no_header_class_is_made_from_python(self):
        for name in ("BitmapCoreHeader", "BitmapInfoHeader", "BitmapV4Header", "BitmapV5Header", "Os22XBitmapHeader"):
            with self.subTest(name):
                with self.assertRaises(TypeError) as raised:
                    getattr(ff.bmp, name)()
                self.assertEqual(str(raised.exception), "type has no available constructor")


class LentBufferTest(unittest.TestCase):
    """The managed side reads a lent buffer during the call: what it keeps
    is its own copy, and the caller may resize the buffer afterwards."""

    def test_cie_coordinates_copy_their_bytes(self):
        Cie, Triple = ff.bmp.structures.CieCoordinates, ff.bmp.structures.CieCoordinatesTriple
        data = bytearray(struct.pack("<3i", 1, -2, 3))
        made = Cie(data)
        data[:] = b""  # the module holds no export of it any more
        data.extend(struct.pack("<3i", 7, 8, 9))
        self.assertEqual((made.cie_coordinates_x, made.cie_coordinates_y, made.cie_coordinates_z), (1, -2, 3))
        self.assertEqual(Cie(bytes=None).cie_coordinates_x, 0)
        words = bytearray(struct.pack("<9i", *range(1, 10)))
        triple = Triple(memoryview(words))
        words[:] = bytes(36)
        self.assertEqual([(c.cie_coordinates_x, c.cie_coordinates_z) for c in
                          (triple.cie_xyz_red, triple.cie_xyz_green, triple.cie_xyz_blue)], [(1, 3), (4, 6), (7, 9)])
        self.assertIsNot(triple.cie_xyz_red, triple.cie_xyz_red)

    def test_byte_array_setters_copy(self):
        data = imaging.exif.ExifData._reinterpret_obj(_core_objects.wrap(
            "sealed", standin.new_model_object("WrpNs_Zorvik.WrpNs_Imaging.WrpNs_Exif.WrpCs_ExifData_972FB5DA"),
            lumiret.Object))
        pattern = bytearray(b"\x01\x02")
        data.cfa_pattern = pattern
        pattern[:] = b"xyz"
        read = data.cfa_pattern
        self.assertEqual((type(read), read), (bytearray, bytearray(b"\x01\x02")))
        self.assertIsNot(data.cfa_pattern, read)
        data.cfa_pattern = None
        self.assertIsNone(data.cfa_pattern)


class KeptPaletteTest(unittest.TestCase):
    def test_a_python_palette_is_kept_by_the_image(self):
        # In a fresh interpreter: a palette the image kept only as lent would
        # be freed under it.
        done = procs.run_python("""
            import gc
            import zorvik.imaging as imaging
            from support import standin

            class Palette(imaging.IColorPalette):
                entries_count = 2
                mark = "mine"

            before = standin.python_references()
            bmp = imaging.fileformats.bmp.BmpImage(2, 2, 8, Palette())
            gc.collect()
            kept = standin.python_references() - before
            junk = [Palette() for _ in range(100)]
            palette = bmp.palette
            print(kept, type(palette).__name__, palette.mark)
            del bmp, palette
            gc.collect()
            print(standin.python_references() - before)
            """)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(done.stdout.decode().split(), ["1", "Palette", "mine", "0"])


if __name__ == "__main__":
    unittest.main()
