"""PNG, JPEG, JPEG 2000 and PSD types: what each binds and when, which
constructor or creator an argument list reaches, the codec enumerations at
their widths, and the export options' members that take them."""
import functools
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools"))
import catalogue  # noqa: E402  (tools/ is not a package)

import zorvik.imaging as imaging
from support import format_types, procs, standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401
from support.objects import inline_handle

png = imaging.fileformats.png
jpeg = imaging.fileformats.jpeg
jpeg2000 = imaging.fileformats.jpeg2000
psd = imaging.fileformats.psd
options = imaging.imageoptions
NAMESPACES = ("Zorvik.Imaging.FileFormats.Png", "Zorvik.Imaging.FileFormats.Jpeg",
              "Zorvik.Imaging.FileFormats.Psd", "Zorvik.Imaging.FileFormats.Jpeg2000")
# Host-table entries of each type, builtins included.
ENTRY_COUNTS = {"PngColorType": 7, "PngFilterType": 7, "PngImage": 43,
                "JfifDensityUnits": 7, "JpegCompressionColorMode": 7, "JpegCompressionMode": 7,
                "JpegLsInterleaveMode": 7, "SampleRoundingMode": 7, "JFIFData": 16,
                "JpegLsPresetCodingParameters": 16, "JpegImage": 41,
                "ColorModes": 7, "CompressionMethod": 7, "PsdVersion": 7, "VectorDataCompositionMode": 7,
                "Jpeg2000Codec": 7, "Jpeg2000Image": 36}


@functools.lru_cache(maxsize=None)
def catalogued():
    """Every type of the four namespaces, in catalogue order: name ->
    (namespace, entry, binding order)."""
    types = {}
    for data in format_types.loaded():
        if data["namespace"] not in NAMESPACES:
            continue
        for entry in data.get("types", []):
            order = [e[0] for e in entry["entries"]] + [e[0] for e in catalogue.BUILTIN_SETS[entry["builtins"]]]
            types[entry["name"]] = (data["namespace"], entry, order)
        for entry in data["enumerations"]:
            types[entry["name"]] = (data["namespace"], entry, [e[0] for e in catalogue.ENUMERATION_ENTRIES])
    return types


def wrapper_class(name):
    namespace, entry, _ = catalogued()[name]
    return catalogue.wrapper_class_name(namespace, entry["name"], entry["code"])


OWNERS = {wrapper_class(name): name for name in catalogued()}


def type_of(name):
    namespace = catalogued()[name][0]
    module = imaging
    for part in namespace.lower().split(".")[2:]:
        module = getattr(module, part)
    return getattr(module, name)


class CatalogueTest(unittest.TestCase):
    def test_entry_counts(self):
        format_types.assert_entry_counts(self, ENTRY_COUNTS, format_types.catalogued(NAMESPACES, enumerations=True))

    def test_bind_logs_in_catalogue_order_at_first_use_only(self):
        types = catalogued()
        with tempfile.TemporaryDirectory() as folder:
            log = os.path.join(folder, "bind.log")
            done = procs.run_python("""
                import zorvik.imaging as imaging
                from support import standin
                import test_png_jpeg
                print(len([r for r in standin.read_bind_log(%r) if r.class_name in test_png_jpeg.OWNERS]))
                for name in test_png_jpeg.catalogued():
                    test_png_jpeg.type_of(name)._type_of()
                """ % log, "", ZORVIK_STANDIN_BIND_LOG=log)
            self.assertEqual(done.returncode, 0, done.stderr.decode())
            self.assertEqual(done.stdout.decode().split(), ["0"])
            records = [r for r in standin.read_bind_log(log) if r.class_name in OWNERS]
        self.assertEqual(list(dict.fromkeys(OWNERS[r.class_name] for r in records)), list(types))
        for name, (_, _, order) in types.items():
            with self.subTest(name):
                bound = [r for r in records if OWNERS[r.class_name] == name]
                self.assertEqual([r.method for r in bound], order)
                self.assertEqual({r.status for r in bound}, {0})


class DispatchTest(unittest.TestCase):
    def texts(self, call):
        with self.assertRaises(TypeError) as caught:
            call()
        texts = caught.exception.args[0]
        self.assertIsInstance(texts, list)
        return texts

    def test_a_text_per_constructor_when_none_parses(self):
        image = png.PngImage(1, 1)
        cases = [
            (lambda: png.PngImage("a.png", 2), 8), (lambda: jpeg.JpegImage(), 5),
            (lambda: jpeg.JpegImage(1.5, 2), 5), (lambda: jpeg2000.Jpeg2000Image(), 9),
            # Constructor 7 takes the keyword image, not raster_image.
            (lambda: jpeg2000.Jpeg2000Image(raster_image=image), 9),
        ]
        for call, count in cases:
            with self.subTest(count=count):
                self.assertEqual(len(self.texts(call)), count)
        self.assertEqual(self.texts(lambda: png.PngImage("a.png", 2))[3], "can't build PngColorType value from 'int'")
        self.assertEqual(self.texts(jpeg.JpegImage), [
            "function missing required argument '%s' (pos 1)" % keyword
            for keyword in ("path", "stream", "raster_image", "width", "jpeg_options")])

    def saved_image(self):
        """The path and bytes of an image the stand-in wrote, for the forms that read one."""
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        path = os.path.join(folder.name, "image")
        png.PngImage(2, 3).save(path)
        with open(path, "rb") as saved:
            return path, saved.read()

    def test_constructors_by_argument(self):
        image = png.PngImage(1, 1)
        path, data = self.saved_image()
        truecolor = png.PngColorType.TRUECOLOR
        cases = [
            ("PngImage", (10, 20), {}, 0), ("PngImage", (path,), {}, 1), ("PngImage", (image,), {}, 2),
            ("PngImage", (path, truecolor), {}, 3), ("PngImage", (image, truecolor), {}, 4),
            ("PngImage", (io.BytesIO(data),), {}, 5), ("PngImage", (1, 2, truecolor), {}, 6),
            ("PngImage", (), {"png_options": options.PngOptions(), "width": 1, "height": 2}, 7),
            ("JpegImage", (path,), {}, 0), ("JpegImage", (), {"path": path}, 0),
            ("JpegImage", (io.BytesIO(data),), {}, 1), ("JpegImage", (image,), {}, 2), ("JpegImage", (1, 2), {}, 3),
            ("JpegImage", (), {"jpeg_options": options.JpegOptions(), "width": 1, "height": 2}, 4),
            ("Jpeg2000Image", (path,), {}, 0), ("Jpeg2000Image", (path, 8), {}, 1),
            ("Jpeg2000Image", (io.BytesIO(data),), {}, 2), ("Jpeg2000Image", (io.BytesIO(data), 8), {}, 3),
            ("Jpeg2000Image", (1, 2), {}, 4), ("Jpeg2000Image", (1, 2, options.Jpeg2000Options()), {}, 5),
            ("Jpeg2000Image", (1, 2, 3), {}, 6), ("Jpeg2000Image", (), {"width": 1, "height": 2, "bits_count": 3}, 6),
            ("Jpeg2000Image", (image,), {}, 7), ("Jpeg2000Image", (), {"image": image}, 7),
            ("Jpeg2000Image", (image, 8), {}, 8),
            # A lone None is a null path.
            ("PngImage", (None,), {}, 1), ("JpegImage", (None,), {}, 0), ("Jpeg2000Image", (None,), {}, 0),
        ]
        for name, args, kwargs, number in cases:
            with self.subTest(name=name, args=args, kwargs=sorted(kwargs)):
                cls = type_of(name)
                made = []

                def make():
                    try:
                        made.append(cls(*args, **kwargs))
                    except RuntimeError as error:
                        # A null path is refused by the managed side, after the entry was chosen.
                        self.assertEqual(args, (None,))
                        self.assertIn("ArgumentNullException", str(error))

                called = standin.entries_called(make, wrapper_class(name))
                self.assertEqual(called, ["ctor_%03d_%s" % (number, name)])
                if args != (None,):
                    self.assertIs(type(made[0]), cls)

    def test_static_creators_call_their_entry_and_make_an_image_of_their_class(self):
        path, data = self.saved_image()
        image = png.PngImage(1, 1)
        truecolor = png.PngColorType.TRUECOLOR
        # io.BytesIO stands for a new stream over the saved image's bytes.
        cases = [
            ("PngImage", png.PngImage.create_with_width_height, (1, 2), "CreateWithWidthHeight"),
            ("PngImage", png.PngImage.create_from_image, (image,), "CreateFromImage"),
            ("PngImage", png.PngImage.create_from_file_with_color_type, (path, truecolor), "CreateFromFileWithColorType"),
            ("PngImage", png.PngImage.create_from_image_with_color_type, (image, truecolor), "CreateFromImageWithColorType"),
            ("PngImage", png.PngImage.create_from_stream, (io.BytesIO,), "CreateFromStream"),
            ("PngImage", png.PngImage.create_with_width_height_color_type, (1, 2, truecolor), "CreateWithWidthHeightColorType"),
            ("PngImage", png.PngImage.create_with_width_height_options, (options.PngOptions(), 1, 2),
             "CreateWithWidthHeightOptions"),
            ("JpegImage", jpeg.JpegImage.create_from_stream, (io.BytesIO,), "CreateFromStream"),
            ("JpegImage", jpeg.JpegImage.create_from_image, (image,), "CreateFromImage"),
            ("Jpeg2000Image", jpeg2000.Jpeg2000Image.create_from_file_with_bpp, (path, 8), "CreateFromFileWithBpp"),
            ("Jpeg2000Image", jpeg2000.Jpeg2000Image.create_from_stream, (io.BytesIO,), "CreateFromStream"),
            ("Jpeg2000Image", jpeg2000.Jpeg2000Image.create_from_stream_with_bpp, (io.BytesIO, 8), "CreateFromStreamWithBpp"),
            ("Jpeg2000Image", jpeg2000.Jpeg2000Image.create_with_width_height, (1, 2), "CreateWithWidthHeight"),
            ("Jpeg2000Image", jpeg2000.Jpeg2000Image.create_with_width_height_options, (1, 2, options.Jpeg2000Options()),
             "CreateWithWidthHeightOptions"),
            ("Jpeg2000Image", jpeg2000.Jpeg2000Image.create_with_width_height_bitscount, (1, 2, 3),
             "CreateWithWidthHeightBitscount"),
            ("Jpeg2000Image", jpeg2000.Jpeg2000Image.create_from_image, (image,), "CreateFromImage"),
            ("Jpeg2000Image", jpeg2000.Jpeg2000Image.create_from_image_with_bpp, (image, 8), "CreateFromImageWithBpp"),
        ]
        for owner, creator, args, entry in cases:
            with self.subTest(owner=owner, entry=entry):
                results = []
                args = [io.BytesIO(data) if arg is io.BytesIO else arg for arg in args]
                called = standin.entries_called(lambda: results.append(creator(*args)), wrapper_class(owner))
                self.assertEqual(called, ["call_000_" + entry])
                self.assertIs(type(results[0]), type_of(owner))
        # The raster image's keywords as the managed parameters name them.
        with self.assertRaises(TypeError):
            jpeg2000.Jpeg2000Image.create_from_image(raster_image=image)
        jpeg2000.Jpeg2000Image.create_from_image(image=image)
        jpeg2000.Jpeg2000Image.create_from_image_with_bpp(raster_image=image, bits_per_pixel=8)


class EnumerationTest(unittest.TestCase):
    def test_values_that_name_no_member(self):
        for cls, value in [(psd.ColorModes, 5), (psd.ColorModes, 6), (psd.PsdVersion, 0), (png.PngColorType, 1),
                           (png.PngColorType, 5), (jpeg2000.Jpeg2000Codec, 3), (jpeg.JfifDensityUnits, 3)]:
            with self.subTest(cls=cls.__name__, value=value):
                with self.assertRaises(ValueError):
                    cls(value)
        self.assertIs(psd.ColorModes(7), psd.ColorModes.MULTICHANNEL)
        self.assertEqual(psd.ColorModes.LAB, 9)
        self.assertEqual(png.PngColorType.TRUECOLOR_WITH_ALPHA, 6)
        self.assertIs(jpeg.JpegCompressionColorMode(5), jpeg.JpegCompressionColorMode.AUTO)

    def test_narrow_values_cross_at_their_width(self):
        # The stand-in keeps what a setter passed; its getters answer in a
        # register whose upper bits are set, so only a read at the
        # underlying width gives the member back.
        cases = [
            (options.PsdOptions(), "psd_version", "PsdVersion", psd.PsdVersion.PSB, 2),
            (options.PsdOptions(), "compression_method", "CompressionMethod", psd.CompressionMethod.RLE, 1),
            (options.PsdOptions(), "color_mode", "ColorMode", psd.ColorModes.LAB, 9),
            (jpeg.JFIFData(), "density_units", "DensityUnits", jpeg.JfifDensityUnits.PIXELS_PER_CM, 2),
        ]
        for obj, python, field, member, bits in cases:
            with self.subTest(python):
                setattr(obj, python, member)
                self.assertEqual(standin.model_field_bits(inline_handle(obj), field), bits)
                self.assertIs(getattr(obj, python), member)
        version = options.PsdOptions()
        standin.set_model_field_bits(inline_handle(version), "PsdVersion", 1)
        self.assertIs(version.psd_version, psd.PsdVersion.PSD)

    def test_converters_take_their_own_members_only(self):
        cases = [
            (options.PngOptions(), "color_type", 2, "PngColorType"),
            (options.PngOptions(), "filter_type", 0, "PngFilterType"),
            (options.JpegOptions(), "compression_type", 1, "JpegCompressionMode"),
            (options.JpegOptions(), "color_type", png.PngColorType.TRUECOLOR, "JpegCompressionColorMode"),
            (options.JpegOptions(), "jpeg_ls_interleave_mode", 1, "JpegLsInterleaveMode"),
            (options.JpegOptions(), "sample_rounding_mode", 1, "SampleRoundingMode"),
            (options.Jpeg2000Options(), "codec", 1, "Jpeg2000Codec"),
            (options.PsdOptions(), "compression_method", 1, "CompressionMethod"),
            (options.PsdOptions(), "psd_version", 2, "PsdVersion"),
            (options.PsdOptions(), "color_mode", psd.PsdVersion.PSD, "ColorModes"),
            (options.PsdVectorizationOptions(), "vector_data_composition_mode", 0, "VectorDataCompositionMode"),
            (jpeg.JFIFData(), "density_units", 1, "JfifDensityUnits"),
        ]
        for obj, python, value, name in cases:
            with self.subTest(python=python, name=name):
                with self.assertRaises(TypeError) as caught:
                    setattr(obj, python, value)
                self.assertEqual(str(caught.exception), "can't build %s value from '%s'" % (name, type(value).__name__))


class OptionMembersTest(unittest.TestCase):
    def test_option_members_of_the_format_types_round_trip(self):
        jfif, preset = jpeg.JFIFData(), jpeg.JpegLsPresetCodingParameters()
        cases = [
            (options.PngOptions, "color_type", png.PngColorType.GRAYSCALE_WITH_ALPHA),
            (options.PngOptions, "filter_type", png.PngFilterType.PAETH),
            (options.JpegOptions, "jfif", jfif),
            (options.JpegOptions, "compression_type", jpeg.JpegCompressionMode.JPEG_LS),
            (options.JpegOptions, "color_type", jpeg.JpegCompressionColorMode.YCCK),
            (options.JpegOptions, "jpeg_ls_interleave_mode", jpeg.JpegLsInterleaveMode.SAMPLE),
            (options.JpegOptions, "jpeg_ls_preset", preset),
            (options.JpegOptions, "sample_rounding_mode", jpeg.SampleRoundingMode.TRUNCATE),
            (options.Jpeg2000Options, "codec", jpeg2000.Jpeg2000Codec.JPT),
            (options.PsdOptions, "compression_method", psd.CompressionMethod.ZIP_WITH_PREDICTION),
            (options.PsdOptions, "psd_version", psd.PsdVersion.PSB),
            (options.PsdOptions, "color_mode", psd.ColorModes.DUOTONE),
            (options.PsdVectorizationOptions, "vector_data_composition_mode",
             psd.VectorDataCompositionMode.SEPARATE_LAYERS),
        ]
        for owner, python, value in cases:
            with self.subTest(owner=owner.__name__, python=python):
                obj = owner()
                setattr(obj, python, value)
                back = getattr(obj, python)
                self.assertIs(type(back), type(value))
                if isinstance(value, int):
                    self.assertIs(back, value)
                else:
                    self.assertTrue(back == value)
                    setattr(obj, python, None)
                    self.assertIsNone(getattr(obj, python))


class ParameterClassTest(unittest.TestCase):
    def test_jfif_values_and_thumbnail(self):
        data = jpeg.JFIFData()
        data.version = -1
        self.assertEqual(data.version, -1)
        with self.assertRaises(OverflowError) as caught:
            data.x_density = 32768
        self.assertEqual(str(caught.exception), "value '32768' is out of the INT16 range")
        self.assertIsNone(data.thumbnail)
        data.thumbnail = jpeg.JpegImage(1, 1)
        self.assertIs(type(data.thumbnail), imaging.RasterImage)
        data.thumbnail = None
        self.assertIsNone(data.thumbnail)
        with self.assertRaises(TypeError) as caught:
            data.thumbnail = "a.jpg"
        self.assertEqual(str(caught.exception), "can't build RasterImage value from 'str'")

    def test_preset_values_and_deletion(self):
        preset = jpeg.JpegLsPresetCodingParameters()
        for python, value in [("maximum_sample_value", -2 ** 31), ("threshold1", 2 ** 31 - 1), ("reset_value", 64)]:
            with self.subTest(python):
                setattr(preset, python, value)
                self.assertEqual(getattr(preset, python), value)
        for obj, python in [(preset, "threshold1"), (jpeg.JFIFData(), "density_units")]:
            with self.subTest(python):
                with self.assertRaises(AttributeError) as caught:
                    delattr(obj, python)
                self.assertEqual(str(caught.exception), "'%s.%s' object does not support deletion of '%s' property"
                                 % (type(obj).__module__, type(obj).__name__, python))
        for cls in (jpeg.JFIFData, jpeg.JpegLsPresetCodingParameters):
            with self.subTest(cls.__name__):
                with self.assertRaises(TypeError):
                    cls(1)
                with self.assertRaises(TypeError):
                    cls(x=1)


class ImageMemberTest(unittest.TestCase):
    def test_setters_refuse_what_their_converters_refuse(self):
        cases = [
            (png.PngImage(1, 1), "has_transparent_color", 1, TypeError, "can't build bool from 'int'"),
            (jpeg.JpegImage(1, 1), "ignore_embedded_color_profile", 1, TypeError, "can't build bool from 'int'"),
            (jpeg.JpegImage(1, 1), "comment", 5, TypeError, "can't build String from 'int'"),
            (jpeg.JpegImage(1, 1), "jfif", jpeg.JpegLsPresetCodingParameters(), TypeError,
             "can't build JFIFData value from 'zorvik.imaging.fileformats.jpeg.JpegLsPresetCodingParameters'"),
            (jpeg.JpegImage(1, 1), "exif_data", 1, TypeError, "can't build JpegExifData value from 'int'"),
            (jpeg.JpegImage(1, 1), "rgb_color_profile", 1, TypeError, "can't build StreamSource value from 'int'"),
            (jpeg2000.Jpeg2000Image(1, 1), "comments", 5, TypeError, "can't build Array value from 'int'"),
            (jpeg2000.Jpeg2000Image(1, 1), "codec", jpeg2000.Jpeg2000Codec.JP2, AttributeError, None),
        ]
        for obj, python, value, error, text in cases:
            with self.subTest(python):
                with self.assertRaises(error) as caught:
                    setattr(obj, python, value)
                if text is not None:
                    self.assertEqual(str(caught.exception), text)
        with self.assertRaises(AttributeError) as caught:
            del png.PngImage(1, 1).background_color
        self.assertEqual(str(caught.exception), "'zorvik.imaging.fileformats.png.PngImage' object does not support "
                         "deletion of 'background_color' property")

    def test_image_values_round_trip(self):
        image = jpeg.JpegImage(1, 1)
        image.comment = "note"
        self.assertEqual(image.comment, "note")
        image.comment = None
        self.assertIsNone(image.comment)
        image.ignore_embedded_color_profile = True
        self.assertIs(image.ignore_embedded_color_profile, True)
        data = jpeg.JFIFData()
        image.jfif = data
        self.assertTrue(image.jfif == data)
        image.jfif = None
        self.assertIsNone(image.jfif)
        self.assertIsNone(image.exif_data)
        colour = imaging.Color.from_argb(1, 2, 3, 4)
        picture = png.PngImage(1, 1)
        picture.transparent_color = colour
        self.assertEqual(str(picture.transparent_color), str(colour))
        self.assertIsInstance(picture.file_format, imaging.FileFormat)
        self.assertIs(type(jpeg2000.Jpeg2000Image(1, 1).codec), jpeg2000.Jpeg2000Codec)
        coded = jpeg2000.Jpeg2000Image(1, 1)
        coded.comments = ["a", "b"]
        self.assertEqual(type(coded.comments).__name__, "_ArrayWrapper_B3A70401")
        self.assertEqual(list(coded.comments), ["a", "b"])

    def test_leaving_a_with_block_disposes_the_image(self):
        for cls in (png.PngImage, jpeg.JpegImage, jpeg2000.Jpeg2000Image):
            with self.subTest(cls.__name__):
                with cls(1, 1) as image:
                    self.assertFalse(standin.is_disposed(inline_handle(image)))
                self.assertTrue(standin.is_disposed(inline_handle(image)))


class FormatImageTest(unittest.TestCase):
    def test_the_images_are_raster_images_of_their_format(self):
        for cls, file_format in ((png.PngImage, "PNG"), (jpeg.JpegImage, "JPEG"), (jpeg2000.Jpeg2000Image, "JPEG2000")):
            with self.subTest(cls=cls.__name__):
                image = cls(4, 5)
                self.assertEqual((image.width, image.height), (4, 5))
                self.assertIs(image.file_format, getattr(imaging.FileFormat, file_format))
                image.resize(8, 10)
                self.assertEqual((image.width, image.height, type(image)), (8, 10, cls))


class ValidityTest(unittest.TestCase):
    CALLS = ["lambda: imaging.fileformats.jpeg.JpegImage(1, 2)", "imaging.fileformats.jpeg.JpegImage._type_of",
             "lambda: imaging.fileformats.jpeg.JpegImage.create_from_image(None)",
             "imaging.fileformats.jpeg.JFIFData", "imaging.fileformats.jpeg.JfifDensityUnits._type_of"]

    def test_an_own_table_failing_alone(self):
        lines = procs.validity_errors(self.CALLS, wrapper_class("JpegImage") + ":get_Jfif")
        failed = [line for line in lines if line != "made"]
        self.assertEqual(len(failed), 3)
        self.assertEqual(lines[3:], ["made", "made"])
        for line in failed:
            self.assertIn("get_Jfif", line)
            self.assertTrue(line.endswith("| -"), line)

    def test_a_failing_base_fails_the_images_and_not_the_parameters(self):
        base = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_RasterCa_B1B46865"
        lines = procs.validity_errors(self.CALLS, base + ":get_IsCached")
        for line in lines[:3]:
            self.assertTrue(line.startswith("one or more refereced type is not initialized | "), line)
            self.assertIn("get_IsCached", line)
        self.assertEqual(lines[3:], ["made", "made"])


if __name__ == "__main__":
    unittest.main()
