"""TIFF frames, the EXIF directory pointer, TIFF and BigTIFF images and path
resources: their host tables and validity sources, the overload groups with
the root image types' attempts, the frames an image keeps, path resources in
their lists, and the TIFF options' tags by id.  The tiff namespace's entry
counts and bind order are test_tiff_values' (one table per namespace)."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools"))
import catalogue  # noqa: E402  (tools/ is not a package)
import generate  # noqa: E402

import _core_objects as native  # noqa: E402
import zorvik.imaging as imaging  # noqa: E402
import zorvik.lumiret as lumiret  # noqa: E402
from support import format_types, procs, standin  # noqa: E402
from support.leaks import setUpModule, tearDownModule  # noqa: E402,F401
from support.objects import inline_handle  # noqa: E402

tiff = imaging.fileformats.tiff
enums = tiff.enums
bigtiff = imaging.fileformats.bigtiff
resources = tiff.pathresources
options = imaging.imageoptions
NAMESPACES = ("Zorvik.Imaging.FileFormats.Tiff.PathResources", "Zorvik.Imaging.FileFormats.BigTiff")
# (type, host-table entries builtins included, Python type) in catalogue order.
TYPES = [
    ("BigTiffImage", 11, "bigtiff.BigTiffImage"),
    ("PathResource", 12, "tiff.pathresources.PathResource"),
    ("PathResourceConverter", 3, "tiff.pathresources.PathResourceConverter"),
]
NS = "WrpNs_Zorvik.WrpNs_Imaging."
IMAGE, RASTER = NS + "WrpCs_Image_F2A51E93", NS + "WrpCs_RasterIm_417C0118"
CACHED, MULTIPAGE = NS + "WrpCs_RasterCa_B1B46865", NS + "WrpCs_RasterCa_BB35D02A"
FRAME = NS + "WrpNs_FileFormats.WrpNs_Tiff.WrpCs_TiffFram_8D5F94DE"
TIFF_IMAGE = NS + "WrpNs_FileFormats.WrpNs_Tiff.WrpCs_TiffImag_8F95AD4C"
BIG_IMAGE = NS + "WrpNs_FileFormats.WrpNs_BigTiff.WrpCs_BigTiffI_C38F53DF"
OPTIONS = NS + "WrpNs_ImageOptions.WrpCs_TiffOpti_082C74F0"
CONVERTER = NS + "WrpNs_FileFormats.WrpNs_Tiff.WrpNs_PathResources.WrpCs_PathReso_729D4423"
GENERIC = "zorvik.imaging._tiblor._generic."

_TYPES = format_types.FormatTypes(NAMESPACES)
catalogued, wrapper_class = _TYPES.catalogued, _TYPES.wrapper_class
python_type, texts_of = format_types.python_type, format_types.texts_of


def called(action, owner):
    return standin.entries_called(action, owner)


def tiff_options():
    return options.TiffOptions(enums.TiffExpectedFormat.DEFAULT)


def new_frame(width=2, height=3):
    return tiff.TiffFrame(tiff_options(), width, height)


def qualified(obj):
    return type(obj).__module__ + "." + type(obj).__qualname__


class CatalogueTest(unittest.TestCase):
    def test_entry_counts(self):
        format_types.assert_entry_counts(self, format_types.row_counts(TYPES), catalogued())

    def test_bound_at_first_use_in_catalogue_order(self):
        format_types.assert_bound_at_first_use(self, "test_tiff_images", ("tiff.pathresources", "bigtiff"),
                                                TYPES, catalogued, wrapper_class,
                                                    first_imports="import _core_objects")

    def test_validity_sources_in_order(self):
        model = generate.Model(catalogue.load())
        disposable = "wrpPye_bltp_idisposable_is_not_valid"
        raster, image = "wrpPy_bltp_417C0118_RasterImage_is_not_valid", "wrpPy_bltp_F2A51E93_Image_is_not_valid"
        for name, reports in [
                ("TiffFrame", ["wrpPy_bltp_B1B46865_RasterCachedImage_is_not_valid", disposable, image, raster]),
                ("TiffImage", ["wrpPy_bltp_BB35D02A_RasterCachedMultipageImage_is_not_valid", disposable, raster,
                               image]),
                ("BigTiffImage", ["wrpPy_bltp_8F95AD4C_TiffImage_is_not_valid", disposable]),
                ("TiffExifIfd", []), ("PathResource", []), ("PathResourceConverter", [])]:
            namespace, entry = model.types[name]
            with self.subTest(name):
                writer = generate.TypeWriter(model, namespace, entry)
                writer.write()
                self.assertEqual(writer.state_reports(), reports)

    def test_the_exif_directory_joins_the_options(self):
        self.assertIn("exif_ifd", vars(options.TiffOptions))
        self.assertIsNone(tiff_options().exif_ifd)

    def test_tiff_image_registers_before_a_derived_type_reached_first(self):
        done = procs.run_python("", """
            import zorvik.imaging as imaging
            tiff = imaging.fileformats.tiff
            before = "TiffImage" in vars(tiff)
            big = imaging.fileformats.bigtiff.BigTiffImage
            print(before, "TiffImage" in vars(tiff), big.__base__ is tiff.TiffImage, big.__module__)
            """)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        self.assertEqual(done.stdout.decode().split(), ["False", "True", "True", "zorvik.imaging.fileformats.bigtiff"])


class FrameTest(unittest.TestCase):
    def test_constructors_in_order(self):
        path = format_types.sample_image_file()
        cases = [(lambda: tiff.TiffFrame(path), "ctor_002_TiffFrame"),
                 (lambda: tiff.TiffFrame(path, tiff_options()), "ctor_003_TiffFrame"),
                 (lambda: tiff.TiffFrame(imaging.RasterImage.create(2, 2)), "ctor_004_TiffFrame"),
                 (lambda: tiff.TiffFrame(image=imaging.RasterImage.create(2, 2), options=tiff_options()),
                  "ctor_005_TiffFrame"),
                 (lambda: tiff.TiffFrame(tiff_options(), 5, 6), "ctor_006_TiffFrame")]
        for make, entry in cases:
            with self.subTest(entry):
                made = []
                self.assertEqual(called(lambda: made.append(make()), FRAME), [entry])
                self.assertIs(type(made[0]), tiff.TiffFrame)
                self.assertIs(made[0].file_format, imaging.FileFormat.TIFF)
        self.assertEqual((tiff.TiffFrame(tiff_options(), 5, 6).width, tiff.TiffFrame(path).width), (5, 4))

    def test_none_is_a_null_stream(self):
        def make():
            with self.assertRaisesRegex(RuntimeError, r"ArgumentNullException.*'stream'"):
                tiff.TiffFrame(None)
        self.assertEqual(called(make, FRAME), ["ctor_000_TiffFrame"])
        self.assertEqual(len(texts_of(lambda: tiff.TiffFrame(1.5))), 7)

    def test_resize_rotate_and_crop_try_the_root_types_in_order(self):
        frame = new_frame()
        frame.resize(10, 20)
        self.assertEqual((frame.width, frame.height), (10, 20))
        settings = imaging.ImageResizeSettings()
        color, rectangle = imaging.Color(), imaging.Rectangle(0, 0, 1, 1)
        for action, owner, entry in [
                (lambda: frame.resize(40, 40), IMAGE, "call_000_Resize"),
                (lambda: frame.resize(30, 30, settings), CACHED, "call_001_Resize"),
                (lambda: frame.resize(30, 30, imaging.ResizeType.NEAREST_NEIGHBOUR_RESAMPLE), FRAME, "call_000_Resize"),
                (lambda: frame.rotate(1.5), RASTER, "call_001_Rotate"),
                (lambda: frame.rotate(1.5, True, color), FRAME, "call_000_Rotate"),
                (lambda: frame.crop(1, 2, 3, 4), IMAGE, "call_001_Crop"),
                (lambda: frame.crop(rectangle), FRAME, "call_000_Crop")]:
            with self.subTest(owner=owner, entry=entry):
                self.assertIn(entry, called(action, owner))
        self.assertEqual(texts_of(lambda: frame.resize(10, 20, 1.5)), [
            "can't build ResizeType value from 'float'", "can't build ImageResizeSettings value from 'float'",
            "function takes at most 2 arguments (3 given)"])
        self.assertEqual(len(texts_of(lambda: frame.rotate("x"))), 2)
        self.assertEqual(len(texts_of(lambda: frame.crop("x"))), 2)

    def test_a_managed_error_of_the_own_crop_is_final(self):
        frame = new_frame()
        standin.throw_next(FRAME, "call_000_Crop", "System.InvalidOperationException", "no crop")
        try:
            log = []

            def crop():
                with self.assertRaisesRegex(RuntimeError, "no crop"):
                    frame.crop(imaging.Rectangle(0, 0, 1, 1))
            log = called(crop, IMAGE)
        finally:
            standin.clear_throws()
        self.assertEqual(log, [])

    def test_static_creators_and_properties(self):
        frame = new_frame()
        copy = tiff.TiffFrame.copy_frame(frame)
        self.assertEqual((type(copy), copy.width, copy.height), (tiff.TiffFrame, 2, 3))

        def copy_none():
            with self.assertRaisesRegex(RuntimeError, "System.ArgumentNullException"):
                tiff.TiffFrame.copy_frame(None)
        self.assertEqual(called(copy_none, FRAME), ["call_000_CopyFrame"])
        frame.horizontal_resolution = 300.5
        self.assertEqual(frame.horizontal_resolution, 300.5)
        for name in ("horizontal_resolution", "vertical_resolution", "path_resources", "background_color"):
            with self.subTest(name):
                with self.assertRaisesRegex(AttributeError, "^'zorvik.imaging.fileformats.tiff.TiffFrame' object "
                                                            "does not support deletion of '%s' property$" % name):
                    delattr(frame, name)


class ExifIfdTest(unittest.TestCase):
    def test_constructors_and_the_offset_at_its_width(self):
        cls = NS + "WrpNs_FileFormats.WrpNs_Tiff.WrpCs_TiffExif_519FA51A"
        self.assertEqual(called(lambda: (tiff.TiffExifIfd(), tiff.TiffExifIfd(ifd_offset=2 ** 32 - 1)), cls),
                         ["ctor_000_TiffExifIfd", "ctor_001_TiffExifIfd"])
        self.assertEqual(texts_of(lambda: tiff.TiffExifIfd(2 ** 32)), [
            "function takes at most 0 arguments (1 given)", "value '4294967296' is out of the UINT32 range"])
        made = tiff.TiffExifIfd()
        made.offset = 2 ** 32 - 1
        self.assertEqual((made.offset, made.has_value), (2 ** 32 - 1, False))
        with self.assertRaises(OverflowError):
            made.offset = -1
        with self.assertRaisesRegex(AttributeError, "deletion of 'offset' property"):
            del made.offset
        self.assertFalse(hasattr(tiff.TiffExifIfd, "_conv_py_to_clr"))


class ImageTest(unittest.TestCase):
    def test_made_of_frames(self):
        first, second = new_frame(2, 3), new_frame(4, 5)
        images_made = []
        self.assertEqual(called(lambda: images_made.extend([tiff.TiffImage([first, second]), tiff.TiffImage(first),
                                                            tiff.TiffImage((second,))]), TIFF_IMAGE),
                         ["ctor_001_TiffImage", "ctor_000_TiffImage", "ctor_001_TiffImage"])
        image = images_made[0]
        frames = image.frames
        self.assertEqual(qualified(frames), GENERIC + "_ArrayWrapper_74EA2F28")
        self.assertEqual([type(frame) for frame in frames], [tiff.TiffFrame] * 2)
        self.assertTrue(frames[0] == first and frames[1] == second)
        self.assertEqual((image.page_count, image.width, image.height), (2, 2, 3))
        self.assertIs(image.file_format, imaging.FileFormat.TIFF)
        self.assertTrue(image.active_frame == first)
        with self.assertRaisesRegex(RuntimeError, "ArgumentNullException"):
            tiff.TiffImage([first, None])
        self.assertEqual(texts_of(lambda: tiff.TiffImage(5)), [
            "can't build TiffFrame value from 'int'", "can't build Array value from 'int'"])

    def test_frames_added_inserted_replaced_and_removed(self):
        a, b, c, d = (new_frame(i + 1, 1) for i in range(4))
        image = tiff.TiffImage(a)

        def widths():
            return [frame.width for frame in image.frames]
        image.add_frame(b)
        image.add_frames([c])
        image.insert_frame(0, d)
        self.assertEqual(widths(), [4, 1, 2, 3])
        self.assertTrue(image.replace_frame(1, c) == a)
        self.assertEqual(widths(), [4, 3, 2, 3])
        removed = image.remove_frame(0)
        self.assertEqual((type(removed), removed.width), (tiff.TiffFrame, 4))
        self.assertIsNone(image.remove_frame(b))
        self.assertEqual(widths(), [3, 3])
        self.assertEqual(image.remove_frame_by_index(index=1).width, 3)
        with self.assertRaisesRegex(RuntimeError, "ArgumentException"):
            image.remove_frame(b)
        with self.assertRaisesRegex(RuntimeError, "ArgumentOutOfRangeException"):
            image.remove_frame_by_index(5)
        other = bigtiff.BigTiffImage([a, b])
        image.add(other)
        self.assertEqual(widths(), [3, 1, 2])
        image.active_frame = b
        self.assertTrue(image.active_frame == b)
        self.assertEqual(texts_of(lambda: image.remove_frame("x")), [
            "integer argument expected, got 'str'", "can't build TiffFrame value from 'str'"])
        with self.assertRaisesRegex(TypeError, "^can't build TiffImage value from 'str'$"):
            image.add("x")
        for name in ("premultiply_components", "byte_order", "horizontal_resolution", "vertical_resolution",
                     "active_frame"):
            with self.subTest(name):
                with self.assertRaisesRegex(AttributeError, "deletion of '%s' property" % name):
                    delattr(image, name)

    def test_overload_groups_and_their_attempts(self):
        image = tiff.TiffImage(new_frame(64, 64))
        color, settings = imaging.Color(), imaging.ImageResizeSettings()
        for action, owner, entry in [
                (lambda: image.normalize_angle(), RASTER, "call_000_NormalizeAngle"),
                (lambda: image.normalize_angle(True, color), TIFF_IMAGE, "call_000_NormalizeAngle"),
                (lambda: image.crop(1, 2, 3, 4), TIFF_IMAGE, "call_001_Crop"),
                (lambda: image.crop(bottom_shift=4, left_shift=1, top_shift=3, right_shift=2), TIFF_IMAGE,
                 "call_001_Crop"),
                (lambda: image.resize(32, 32), IMAGE, "call_000_Resize"),
                (lambda: image.resize(32, 32, settings), TIFF_IMAGE, "call_001_Resize"),
                (lambda: image.binarize_bradley(0.5), MULTIPAGE, "call_001_BinarizeBradley"),
                (lambda: image.adjust_gamma(1.5), TIFF_IMAGE, "call_000_AdjustGamma"),
                (lambda: image.adjust_gamma(1.5, 1.0, 2.0), TIFF_IMAGE, "call_001_AdjustGamma"),
                (lambda: image.rotate(1.5), RASTER, "call_001_Rotate")]:
            with self.subTest(owner=owner, entry=entry):
                self.assertIn(entry, called(action, owner))
        # Image's crop is never tried: TiffImage has both forms itself (two
        # texts below), and its own four-shift form failing is final.
        standin.throw_next(TIFF_IMAGE, "call_001_Crop", "System.InvalidOperationException", "no crop")
        try:
            def crop():
                with self.assertRaisesRegex(RuntimeError, "no crop"):
                    image.crop(1, 2, 3, 4)
            self.assertEqual(called(crop, IMAGE), [])
        finally:
            standin.clear_throws()
        for name, count in [("resize", 3), ("resize_width_proportionally", 3), ("resize_height_proportionally", 3),
                            ("normalize_angle", 2), ("dither", 2), ("rotate", 2), ("crop", 2),
                            ("binarize_bradley", 2), ("adjust_gamma", 2), ("remove_frame", 2)]:
            with self.subTest(name):
                self.assertEqual(len(texts_of(lambda: getattr(image, name)(*[object()] * 6))), count)
        self.assertEqual(len(texts_of(lambda: image.adjust_gamma(1.0, 2.0))), 2)

    def test_byte_order_takes_members_only(self):
        image = tiff.TiffImage(new_frame())
        self.assertIs(image.byte_order, enums.TiffByteOrder.LITTLE_ENDIAN)
        with self.assertRaisesRegex(TypeError, "^can't build TiffByteOrder value from 'int'$"):
            image.byte_order = 18761
        image.byte_order = enums.TiffByteOrder.BIG_ENDIAN
        self.assertIs(image.byte_order, enums.TiffByteOrder.BIG_ENDIAN)

    def test_a_bigtiff_image_uses_the_tiff_image_s_table_but_for_its_own(self):
        frame = new_frame()
        made = []
        self.assertEqual(called(lambda: made.append(bigtiff.BigTiffImage(frame)), BIG_IMAGE),
                         ["ctor_000_BigTiffImage"])
        big = made[0]
        self.assertIs(big.file_format, imaging.FileFormat.BIG_TIFF)
        self.assertEqual(called(lambda: (big.resize(4, 4, imaging.ImageResizeSettings()), big.frames, big.byte_order),
                                TIFF_IMAGE), ["call_001_Resize", "get_Frames", "get_ByteOrder"])
        self.assertEqual(called(lambda: (big.add_page(imaging.RasterImage.create(1, 1)), big.file_format), BIG_IMAGE),
                         ["call_000_AddPage", "get_FileFormat"])
        for cls in (tiff.TiffImage, bigtiff.BigTiffImage):
            with self.subTest(cls.__name__):
                self.assertIs(type(cls.create_with_frame(frame)), cls)
                self.assertIs(type(cls.create_with_frames([frame])), cls)
        image = tiff.TiffImage(frame)
        image.add(big)  # its frame, then the one its add_page made of the page
        self.assertEqual(image.page_count, 3)


class PathResourceTest(unittest.TestCase):
    def test_frames_hold_lists_of_path_resources(self):
        frame, resource = new_frame(), resources.PathResource()
        frame.path_resources = [resource]
        held = frame.path_resources
        self.assertEqual(qualified(held), GENERIC + "_ListWrapper_B1F44FA3")
        self.assertEqual(len(held), 1)
        self.assertIs(type(held[0]), resources.PathResource)
        self.assertTrue(held[0] == resource)
        # The managed side reads the list's items, refusing what is no resource.
        with self.assertRaisesRegex(RuntimeError, "InvalidCastException"):
            frame.path_resources = [5]

    def test_resource_properties_at_their_width(self):
        resource = resources.PathResource()
        resource.records = [imaging.fileformats.core.vectorpaths.LengthRecord()]
        self.assertEqual(qualified(resource.records), GENERIC + "_ListWrapper_42A43F05")
        self.assertEqual(len(resource.records), 1)
        resource.block_id = -2 ** 15
        resource.name = "clip"
        self.assertEqual((resource.block_id, resource.name), (-2 ** 15, "clip"))
        resource.name = None
        self.assertIsNone(resource.name)
        for name, value, error, text in [
                ("block_id", 40000, OverflowError, "value '40000' is out of the INT16 range"),
                ("block_id", True, TypeError, "integer argument expected, got 'bool'"),
                ("name", b"x", TypeError, "can't build String from 'bytes'"),
                ("records", 5, TypeError, "can't build List value from 'int'")]:
            with self.subTest(name=name, value=value):
                with self.assertRaises(error) as raised:
                    setattr(resource, name, value)
                self.assertEqual(str(raised.exception), text)
                with self.assertRaisesRegex(AttributeError, "deletion of '%s' property" % name):
                    delattr(resource, name)
        self.assertEqual(resource.block_id, -2 ** 15)
        with self.assertRaises(TypeError):
            resources.PathResource(1)

    def test_the_converter_is_a_static_class(self):
        converter, resource = resources.PathResourceConverter, resources.PathResource()
        with self.assertRaisesRegex(TypeError, "^type has no available constructor$"):
            converter()
        self.assertIs(converter._is_assignable(resource), False)
        with self.assertRaisesRegex(TypeError, "^cannot convert from  'zorvik.imaging.fileformats.tiff.pathresources."
                                               "PathResource' to 'zorvik.imaging.fileformats.tiff.pathresources."
                                               "PathResourceConverter'$"):
            converter._reinterpret_obj(resource)

        def refused():
            with self.assertRaisesRegex(TypeError, "^can't build Size value from 'NoneType'$"):
                converter.to_graphics_path([resource], None)
        self.assertEqual(called(refused, CONVERTER), [])
        self.assertEqual(called(lambda: (converter.to_graphics_path([resource], imaging.Size(1, 1)),
                                         converter.from_graphics_path(None, imaging.Size(1, 1))), CONVERTER),
                         ["call_000_ToGraphicsPath", "call_000_FromGraphicsPath"])
        with self.assertRaisesRegex(TypeError, "^can't build Array value from 'int'$"):
            converter.to_graphics_path(5, imaging.Size(1, 1))


def tag(tag_id, id_=0):
    """A tag value of the stand-in's model with its tag id."""
    handle = standin.new_model_object(NS + "WrpNs_FileFormats.WrpNs_Tiff.WrpCs_TiffData_48416637")
    standin.set_model_field_bits(handle, "TagId", tag_id)
    standin.set_model_field_bits(handle, "Id", id_)
    return tiff.TiffDataType._reinterpret_obj(native.wrap("sealed", handle, lumiret.Object))


class OptionsTagsTest(unittest.TestCase):
    def test_tags_by_id_end_to_end(self):
        width, length = enums.TiffTags.IMAGE_WIDTH, enums.TiffTags.IMAGE_LENGTH
        for cls in (options.TiffOptions, options.BigTiffOptions):
            with self.subTest(cls.__name__):
                made = cls(enums.TiffExpectedFormat.DEFAULT)
                made.add_tag(tag(int(length), 1))
                made.add_tag(tag(int(width), 2))
                self.assertIs(made.is_tag_present(width), True)
                self.assertEqual(made.get_tag_by_type(width).id, 2)
                self.assertEqual([(item.tag_id, item.id) for item in made.tags], [(width, 2), (length, 1)])
                # A tag of an id the options have replaces theirs.
                made.add_tag(tag(int(width), 3))
                self.assertEqual((made.tag_count, made.get_tag_by_type(width).id), (2, 3))
                self.assertIs(made.remove_tag(width), True)
                self.assertIs(made.remove_tag(width), False)
                self.assertIsNone(made.get_tag_by_type(width))
                made.add_tags([tag(int(width), 4)])
                self.assertIs(made.remove_tags([enums.TiffTags.ARTIST, width]), True)
                self.assertIs(made.remove_tags([width]), False)
                made.tags = [tag(int(width), 5), None]
                self.assertEqual([item.id for item in made.tags], [5])
                self.assertEqual(cls.get_valid_tags_count([tag(int(width)), None]), 1)
                with self.assertRaisesRegex(RuntimeError, "ArgumentNullException"):
                    made.add_tag(None)
        self.assertEqual(called(lambda: options.TiffOptions.get_valid_tags_count(()), OPTIONS),
                         ["call_000_GetValidTagsCount"])


if __name__ == "__main__":
    unittest.main()
