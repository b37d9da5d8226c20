"""DNG images with their decoder values, frame alignment and HDR: what each
type binds and when, the decoder numbers at their declared width, the
class-valued properties and their refusals, and the images handed to
`process` as a managed array, a Python list (kind 2) or a sequence (kind
3)."""
import functools
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools"))
import catalogue  # noqa: E402  (tools/ is not a package)

import _core_objects as native
import zorvik.imaging as imaging
import zorvik.lumiret as lumiret
from support import format_types, procs, standin
from support.objects import inline_handle
from support.leaks import setUpModule, tearDownModule  # noqa: F401

dng = imaging.fileformats.dng
decoder = imaging.fileformats.dng.decoder
photo = imaging.fileformats.core.photo
hdr = imaging.fileformats.core.photo.hdr
NAMESPACES = ("Zorvik.Imaging.FileFormats.Dng", "Zorvik.Imaging.FileFormats.Dng.Decoder",
              "Zorvik.Imaging.FileFormats.Core.Photo", "Zorvik.Imaging.FileFormats.Core.Photo.Hdr")
# Host-table entries of each type, builtins included.
ENTRY_COUNTS = {"DngImage": 11, "RawData": 9, "ImageParameters": 16, "ImageOtherParameters": 14,
                "FrameAligner": 2, "FrameAlignerOptions": 14, "HdrProcessor": 2, "HdrImageOptions": 12}
LIST, SEQUENCE = 2, 3


@functools.lru_cache(maxsize=None)
def catalogued():
    return format_types.catalogued(NAMESPACES)


def wrapper_class(name):
    namespace, entry = catalogued()[name]
    return catalogue.wrapper_class_name(namespace, name, entry["code"])


def model_object(python_type):
    """An object of the stand-in's model (only the managed side makes these
    types), seen as `python_type`."""
    made = native.wrap("sealed", standin.new_model_object(wrapper_class(python_type.__name__)), lumiret.Object)
    return python_type._reinterpret_obj(made)


def use_every_type():
    """Binds every type's table once, in the order they are listed."""
    a, b = imaging.RasterImage.create(2, 2), imaging.RasterImage.create(3, 3)
    dng.DngImage._type_of()
    for python_type in (decoder.RawData, decoder.ImageParameters, decoder.ImageOtherParameters):
        python_type._type_of()
    photo.FrameAligner.process([a, b], photo.FrameAlignerOptions())
    hdr.HdrProcessor.process([a, b], hdr.HdrImageOptions())


class CatalogueTest(unittest.TestCase):
    def test_entry_counts(self):
        format_types.assert_entry_counts(self, ENTRY_COUNTS, catalogued())

    def test_bind_logs_in_catalogue_order_at_first_use_only(self):
        owners = {wrapper_class(name): name for name in ENTRY_COUNTS}
        with tempfile.TemporaryDirectory() as folder:
            log = os.path.join(folder, "bind.log")
            done = procs.run_python("""
                import _core_objects  # as test_dng_photo imports it
                import zorvik.imaging
                from support import standin
                import test_dng_photo
                owners = {test_dng_photo.wrapper_class(name) for name in test_dng_photo.ENTRY_COUNTS}
                print(len([r for r in standin.read_bind_log(%r) if r.class_name in owners]))
                test_dng_photo.use_every_type()
                """ % log, "", ZORVIK_STANDIN_BIND_LOG=log)
            self.assertEqual(done.returncode, 0, done.stderr.decode())
            self.assertEqual(done.stdout.decode().split(), ["0"])
            records = [r for r in standin.read_bind_log(log) if r.class_name in owners]
        for name, (_, entry) in catalogued().items():
            with self.subTest(name):
                bound = [r for r in records if owners[r.class_name] == name]
                self.assertEqual([r.method for r in bound], format_types.bound_entries(entry))
                self.assertEqual({r.status for r in bound}, {0})


class DngImageTest(unittest.TestCase):
    def test_only_the_managed_side_makes_them(self):
        for python_type in (dng.DngImage, decoder.RawData, decoder.ImageParameters, decoder.ImageOtherParameters):
            with self.subTest(python_type.__name__):
                with self.assertRaises(TypeError) as raised:
                    python_type()
                self.assertEqual(str(raised.exception), "type has no available constructor")

    def test_own_size_and_format_members_and_the_bases_methods(self):
        image = model_object(dng.DngImage)
        own = wrapper_class("DngImage")
        for name in ("bits_per_pixel", "height", "width", "file_format"):
            with self.subTest(name):
                self.assertIn(name, vars(dng.DngImage))
                entry = "get_" + "".join(part.capitalize() for part in name.split("_"))
                self.assertEqual(standin.entries_called(lambda: getattr(image, name), own), [entry])
        self.assertNotIn("save", vars(dng.DngImage))
        self.assertIs(dng.DngImage.save, imaging.RasterCachedImage.save)
        self.assertTrue(issubclass(dng.DngImage, imaging.RasterCachedImage))
        with image:
            pass

    def test_file_format_is_the_formats_member(self):
        # A DNG image is a format image of the stand-in: its own getter answers DNG.
        image = model_object(dng.DngImage)
        self.assertIs(image.file_format, imaging.FileFormat.DNG)

    def test_decoder_values_through_the_image(self):
        image, raw = model_object(dng.DngImage), model_object(decoder.RawData)
        parameters, other = model_object(decoder.ImageParameters), model_object(decoder.ImageOtherParameters)
        self.assertIsNone(image.img_data)
        image.img_data = raw
        raw.image_data_parameters = parameters
        raw.image_other_parameters = other
        found = image.img_data
        self.assertIs(type(found), decoder.RawData)
        self.assertTrue(found == raw)
        self.assertIsNot(image.img_data, found)
        self.assertTrue(found.image_data_parameters == parameters)
        self.assertIs(type(found.image_other_parameters), decoder.ImageOtherParameters)
        raw.image_data_parameters = None
        self.assertIsNone(found.image_data_parameters)
        # Another wrapper of such an object is taken once the managed side
        # finds it assignable.
        seen_otherwise = native.wrap("sealed", standin.new_model_object(wrapper_class("ImageOtherParameters")),
                                     imaging.RasterImage)
        raw.image_other_parameters = seen_otherwise
        self.assertTrue(raw.image_other_parameters == seen_otherwise)

    def test_class_valued_setters_refuse(self):
        image, raw = model_object(dng.DngImage), model_object(decoder.RawData)
        parameters = model_object(decoder.ImageParameters)
        cases = [
            (image, "img_data", 5, "can't build RawData value from 'int'"),
            (raw, "image_data_parameters", 5, "can't build ImageParameters value from 'int'"),
            # Another decoder wrapper passes the validity check, then the
            # managed side finds it not assignable.
            (raw, "image_other_parameters", parameters,
             "can't build ImageOtherParameters value from 'zorvik.imaging.fileformats.dng.decoder.ImageParameters'"),
        ]
        for target, name, value, text in cases:
            with self.subTest(name):
                with self.assertRaises(TypeError) as raised:
                    setattr(target, name, value)
                self.assertEqual(str(raised.exception), text)
        for target, name in ((image, "img_data"), (raw, "image_data_parameters"), (raw, "image_other_parameters")):
            with self.subTest(deleted=name):
                with self.assertRaises(AttributeError) as raised:
                    delattr(target, name)
                self.assertEqual(str(raised.exception), "'%s.%s' object does not support deletion of '%s' property"
                                 % (type(target).__module__, type(target).__name__, name))

    def test_numbers_at_their_declared_width(self):
        # Unsigned words read zero-extended (is_foveon is a flag word, not a
        # bool), the time stamp a whole signed 64-bit number, Int32
        # sign-extended, Single widened.
        parameters, other = model_object(decoder.ImageParameters), model_object(decoder.ImageOtherParameters)
        cases = [
            (parameters, "IsFoveon", 0xFFFFFFFF, "is_foveon", 0xFFFFFFFF),
            (parameters, "IsFoveon", 1, "is_foveon", 1),
            (parameters, "DngVersion", 0x01040000, "dng_version", 0x01040000),
            (parameters, "RawCount", 0x80000000, "raw_count", 0x80000000),
            (parameters, "Filters", 0x94949494, "filters", 0x94949494),
            (parameters, "ColorsCount", 0xFFFFFFFF, "colors_count", -1),
            (other, "Timestamp", 1 << 63, "timestamp", -(1 << 63)),
            (other, "Timestamp", 1700000000123, "timestamp", 1700000000123),
            (other, "ShotOrder", 0xFFFFFFFE, "shot_order", 0xFFFFFFFE),
            (other, "Aperture", 0x3FC00000, "aperture", 1.5),
            (other, "IsoSpeed", 0x42C80000, "iso_speed", 100.0),
        ]
        for target, field, bits, name, value in cases:
            with self.subTest(name, bits=bits):
                standin.set_model_field_bits(inline_handle(target), field, bits)
                read = getattr(target, name)
                self.assertIs(type(read), type(value))
                self.assertEqual(read, value)

    def test_texts_and_arrays_never_set_read_as_none(self):
        parameters, other = model_object(decoder.ImageParameters), model_object(decoder.ImageOtherParameters)
        for target, name in ((parameters, "description"), (parameters, "camera_manufacturer"),
                             (parameters, "xmp_data"), (parameters, "translation_cfa_dng"),
                             (other, "artist"), (other, "gps_data")):
            with self.subTest(name):
                self.assertIsNone(getattr(target, name))
        with self.assertRaises(AttributeError):
            parameters.is_foveon = 1


class FrameAlignerTest(unittest.TestCase):
    def setUp(self):
        self.images = [imaging.RasterImage.create(3, 4), imaging.RasterImage.create(5, 6)]

    def test_a_list_passes_as_itself_and_gives_a_list_of_nullable_points(self):
        offsets = photo.FrameAligner.process(self.images, photo.FrameAlignerOptions())
        self.assertEqual(standin.last_photo_images(), (LIST, id(self.images)))
        self.assertIs(type(offsets), imaging._tiblor._generic._ListWrapper_78C1ECB3)
        self.assertEqual(list(offsets), [None, imaging.Point(0, 0)])

    def test_other_sources_of_images(self):
        options = photo.FrameAlignerOptions()
        options.standard_image_index = 1
        # A managed RasterImage[] (no Python type of its own), seen through a
        # wrapper the handle lookup finds.
        array = native.wrap("sealed", standin.new_generic_array("FB027BCC", 3), imaging.RasterImage)
        cases = [
            (tuple(self.images), SEQUENCE, [imaging.Point(0, 0), None]),
            (range(0), SEQUENCE, []),
            # The array passes its handle (its three slots are null).
            (array, 0, [imaging.Point(0, 0), None, imaging.Point(0, 0)]),
        ]
        for source, kind, expected in cases:
            with self.subTest(type(source).__name__):
                offsets = photo.FrameAligner.process(images=source, options=options)
                self.assertEqual(standin.last_photo_images()[0], kind)
                self.assertEqual(list(offsets), expected)

    def test_refused_images(self):
        options = photo.FrameAlignerOptions()
        for source, text in [(iter(self.images), "can't build Array value from 'list_iterator'"),
                             (self.images[0], "can't build Array value from 'zorvik.imaging.RasterImage'"),
                             ({1: 2}.keys(), "can't build Array value from 'dict_keys'")]:
            with self.subTest(text):
                with self.assertRaises(TypeError) as raised:
                    photo.FrameAligner.process(source, options)
                self.assertEqual(str(raised.exception), text)
        with self.assertRaises(TypeError):
            photo.FrameAligner.process(self.images)

    def test_items_are_read_as_raster_images(self):
        class Failing(tuple):
            def __getitem__(self, index):
                raise KeyError("no frame %d" % index)

        for source, text in [([self.images[0], 5], "TypeError: can't build RasterImage value from 'int'"),
                             (Failing(self.images), "KeyError: 'no frame 0'")]:
            with self.subTest(text):
                with self.assertRaises(RuntimeError) as raised:
                    photo.FrameAligner.process(source, photo.FrameAlignerOptions())
                self.assertIn(text, str(raised.exception))

    def test_a_sequence_reading_back_into_process(self):
        # The managed side reads the items while the outer call runs.
        inner = []

        class Reentrant(tuple):
            def __getitem__(self, index):
                inner.append(list(photo.FrameAligner.process(list(self), photo.FrameAlignerOptions())))
                return tuple.__getitem__(self, index)

        offsets = photo.FrameAligner.process(Reentrant(self.images), photo.FrameAlignerOptions())
        self.assertEqual(list(offsets), [None, imaging.Point(0, 0)])
        self.assertEqual(inner, [[None, imaging.Point(0, 0)]] * 2)

    def test_none_options_leave_the_decision_to_the_managed_side(self):
        with self.assertRaises(RuntimeError) as raised:
            photo.FrameAligner.process(self.images, None)
        self.assertIn("System.ArgumentNullException", str(raised.exception))


class HdrProcessorTest(unittest.TestCase):
    def test_the_widths_as_an_int32_array(self):
        widths = hdr.HdrProcessor.process([imaging.RasterImage.create(3, 4), imaging.RasterImage.create(7, 1)],
                                          hdr.HdrImageOptions())
        self.assertIs(type(widths), imaging._tiblor._generic._ArrayWrapper_1C150A13)
        self.assertEqual(list(widths), [3, 7])

    def test_options_of_the_other_kind_are_refused(self):
        with self.assertRaises(TypeError) as raised:
            hdr.HdrProcessor.process([], photo.FrameAlignerOptions())
        self.assertEqual(str(raised.exception), "can't build HdrImageOptions value from "
                                                "'zorvik.imaging.fileformats.core.photo.FrameAlignerOptions'")


class OptionsTest(unittest.TestCase):
    def test_values_round_trip(self):
        aligner, merger = photo.FrameAlignerOptions(), hdr.HdrImageOptions()
        for target, name, value, read in [(aligner, "standard_image_index", -2, -2), (aligner, "threshold", 2, 2.0),
                                          (aligner, "max_offset", 2 ** 31 - 1, 2 ** 31 - 1),
                                          (aligner, "modify_images", True, True), (merger, "smooth_factor", 3, 3),
                                          (merger, "sample_count", -(2 ** 31), -(2 ** 31)),
                                          (merger, "align_images", True, True)]:
            with self.subTest(name):
                setattr(target, name, value)
                self.assertEqual(getattr(target, name), read)
                self.assertIs(type(getattr(target, name)), type(read))
        self.assertEqual(standin.model_field_bits(inline_handle(aligner), "ModifyImages"), 1)

    def test_refused_values(self):
        aligner, merger = photo.FrameAlignerOptions(), hdr.HdrImageOptions()
        for target, name, value, error, text in [
                (aligner, "modify_images", 1, TypeError, "can't build bool from 'int'"),
                (merger, "align_images", None, TypeError, "can't build bool from 'NoneType'"),
                (aligner, "max_offset", 2 ** 31, OverflowError, "value '2147483648' is out of the INT32 range"),
                (aligner, "max_offset", True, TypeError, "integer argument expected, got 'bool'"),
                (aligner, "threshold", "2", TypeError, "numeric argument expected, got 'str'")]:
            with self.subTest(name, value=value):
                with self.assertRaises(error) as raised:
                    setattr(target, name, value)
                self.assertEqual(str(raised.exception), text)
        with self.assertRaises(AttributeError) as raised:
            del merger.sample_count
        self.assertEqual(str(raised.exception), "'zorvik.imaging.fileformats.core.photo.hdr.HdrImageOptions' object "
                                                "does not support deletion of 'sample_count' property")

    def test_the_one_constructor_takes_no_arguments(self):
        for python_type in (photo.FrameAlignerOptions, hdr.HdrImageOptions):
            with self.subTest(python_type.__name__):
                with self.assertRaises(TypeError) as raised:
                    python_type(1)
                self.assertIsInstance(raised.exception.args[0], str)
                with self.assertRaises(TypeError):
                    python_type(threshold=1)


if __name__ == "__main__":
    unittest.main()
