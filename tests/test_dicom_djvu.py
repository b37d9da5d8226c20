"""The DICOM and DjVu images, pages, compression and file information: their
host tables, overload groups and validity sources, the list-interface
results of the file information, and the stand-in's pages, tags and
documents behind them."""
import io
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools"))
import catalogue  # noqa: E402  (tools/ is not a package)
import generate  # noqa: E402

import _generic_interfaces as native  # noqa: E402
import zorvik.imaging as imaging  # noqa: E402
from support import format_types, procs, standin  # noqa: E402
from support.leaks import setUpModule, tearDownModule  # noqa: E402,F401

ff = imaging.fileformats
NAMESPACES = ("Zorvik.Imaging.FileFormats.Dicom", "Zorvik.Imaging.FileFormats.Djvu")
# (type, host-table entries, Python type) in catalogue order.
TYPES = [
    ("ColorType", 7, "dicom.ColorType"),
    ("CompressionType", 7, "dicom.CompressionType"),
    ("Compression", 12, "dicom.Compression"),
    ("DicomImageInfo", 33, "dicom.DicomImageInfo"),
    ("DicomPage", 12, "dicom.DicomPage"),
    ("DicomImage", 44, "dicom.DicomImage"),
    ("DjvuRaster", 9, "djvu.DjvuRaster"),
    ("DjvuPage", 19, "djvu.DjvuPage"),
    ("DjvuImage", 40, "djvu.DjvuImage"),
]
IMAGE = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Image_F2A51E93"
SUPPORTER = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_DataStre_696F6C95"
ILIST = "zorvik.imaging._tiblor._generic._IListWrapper_B3A70401"


_TYPES = format_types.FormatTypes(NAMESPACES, enumerations=True)
catalogued, wrapper_class = _TYPES.catalogued, _TYPES.wrapper_class
python_type, texts_of = format_types.python_type, format_types.texts_of
run_time_type = format_types.run_time_type


def raster_file(width, height, first=0xFF000000):
    """One image of the stand-in's raster format."""
    return format_types.raster_file(width, height, [first + i for i in range(width * height)])


def new_dicom(width=4, height=3):
    return ff.dicom.DicomImage(imaging.imageoptions.DicomOptions(), width, height)


class CatalogueTest(unittest.TestCase):
    def test_entry_counts(self):
        format_types.assert_entry_counts(self, format_types.row_counts(TYPES), catalogued())

    def test_validity_sources_in_order(self):
        model = generate.Model(catalogue.load())
        disposable = "wrpPye_bltp_idisposable_is_not_valid"
        multipage = "wrpPy_bltp_BB35D02A_RasterCachedMultipageImage_is_not_valid"
        cached = "wrpPy_bltp_B1B46865_RasterCachedImage_is_not_valid"
        raster, image = "wrpPy_bltp_417C0118_RasterImage_is_not_valid", "wrpPy_bltp_F2A51E93_Image_is_not_valid"
        for name, reports in [
                ("DicomImage", [multipage, disposable, raster, image,
                                "wrpPy_bltp_696F6C95_DataStreamSupporter_is_not_valid"]),
                ("DjvuImage", [multipage, disposable, raster, image]),
                ("DicomPage", [cached, disposable]), ("DjvuPage", [cached, disposable]),
                ("DjvuRaster", [cached, disposable]), ("Compression", []), ("DicomImageInfo", [])]:
            namespace, entry = model.types[name]
            with self.subTest(name):
                writer = generate.TypeWriter(model, namespace, entry)
                writer.write()
                self.assertEqual(writer.state_reports(), reports)

    def test_the_dicom_options_join(self):
        options = {entry["name"]: entry for data in catalogue.load()
                   if data["namespace"] == "Zorvik.Imaging.ImageOptions" for entry in data["types"]}
        props = {prop["python"]: prop["value"] for prop in options["DicomOptions"]["properties"]}
        self.assertEqual(props, {"compression": "Compression",
                                 "color_type": "Zorvik.Imaging.FileFormats.Dicom.ColorType"})


    def test_interface_converters_are_results_only(self):
        converters = catalogue._Converters([(None, data) for data in catalogue.load()])

        def fail(problem):
            raise catalogue.CatalogueError(problem)
        for converter in ("ilist:B3A70401", "icollection:B3A70401"):
            with self.subTest(converter):
                self.assertEqual(converters.native(fail, converter, "result"), "out_variant")
                with self.assertRaisesRegex(catalogue.CatalogueError, "^converter %r converts only a result$"
                                            % converter):
                    converters.native(fail, converter, "parameter")
        self.assertEqual(converters.native(fail, "list:1C150A13", "parameter"), "variant")

    def test_the_list_interface_result_is_generated(self):
        model = generate.Model(catalogue.load())
        row, native = model.result("ilist:B3A70401")
        self.assertEqual(native, "void")
        self.assertIn("OutVariantConv", row)
        self.assertIn("wrpPygn_conv_clr_to_py_ilist_B3A70401", row)


class BindingTest(unittest.TestCase):
    def test_bind_logs_in_catalogue_order_at_first_use_only(self):
        format_types.assert_bound_at_first_use(self, 'test_dicom_djvu', ('dicom', 'djvu'), TYPES, catalogued, wrapper_class, first_imports='import _generic_interfaces')


class DispatchTest(unittest.TestCase):
    def test_overload_groups_try_every_attempt(self):
        # Ten arguments fail every attempt: one text per attempt, own and
        # inherited, in try order.
        ten = [object()] * 10
        dicom = new_dicom()
        djvu = ff.djvu.DjvuImage(io.BytesIO(raster_file(2, 2)))
        groups = [("save", 8), ("resize", 3), ("resize_width_proportionally", 3),
                  ("resize_height_proportionally", 3), ("rotate", 2), ("dither", 2), ("binarize_bradley", 2),
                  ("add_page", 2), ("crop", 2), ("adjust_gamma", 2)]
        cases = [(getattr(dicom, group), "dicom." + group, count) for group, count in groups]
        cases += [(getattr(djvu, group), "djvu." + group, count) for group, count in groups
                  if group not in ("save", "add_page")]
        cases += [(ff.dicom.DicomImage, "DicomImage", 3), (ff.dicom.DicomPage, "DicomPage", 2),
                  (ff.djvu.DjvuImage, "DjvuImage", 2), (ff.djvu.DjvuImage.load_document, "load_document", 2)]
        for member, label, count in cases:
            with self.subTest(label):
                texts = texts_of(lambda: member(*ten))
                self.assertEqual(len(texts), count)
                self.assertTrue(all(isinstance(text, str) for text in texts))

    def test_save_reaches_each_owner(self):
        dicom = new_dicom()
        self.assertEqual(len(texts_of(lambda: dicom.save(1))), 8)
        # A made image has no source to save back to: the call is the
        # Image entry's all the same.
        called = standin.entries_called(
            lambda: self.assertRaisesRegex(RuntimeError, "InvalidOperationException", dicom.save), IMAGE)
        self.assertEqual(called, ["call_000_Save"])
        stream = io.BytesIO()
        self.assertEqual(standin.entries_called(lambda: dicom.save(stream), SUPPORTER), ["call_001_Save"])
        self.assertEqual(stream.getvalue()[:4], b"ZSRI")
        stream = io.BytesIO()
        self.assertEqual(standin.entries_called(lambda: dicom.save(stream, None, imaging.Rectangle(0, 0, 2, 2)),
                                                wrapper_class("DicomImage")), ["call_000_Save"])

    def test_inherited_attempts_serve_what_the_own_overloads_refuse(self):
        dicom = new_dicom()
        for call, owner, entry in [
                (lambda: dicom.resize(10, 20), IMAGE, "call_000_Resize"),
                (lambda: dicom.rotate(90.0), "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_RasterIm_417C0118", "call_001_Rotate"),
                (lambda: dicom.binarize_bradley(0.15),
                 "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_RasterCa_BB35D02A", "call_001_BinarizeBradley"),
                (lambda: dicom.crop(left_shift=1, right_shift=0, top_shift=0, bottom_shift=0),
                 wrapper_class("DicomImage"), "call_001_Crop")]:
            with self.subTest(entry):
                self.assertEqual(standin.entries_called(call, owner), [entry])
        self.assertRaisesRegex(OverflowError, "out of the UINT8 range", dicom.binarize_fixed, 256)

    def test_constructors_are_tried_in_order(self):
        data = raster_file(3, 2)
        for arguments, entry in [((imaging.imageoptions.DicomOptions(), 3, 2), "ctor_000_DicomImage"),
                                 ((io.BytesIO(data), None), "ctor_001_DicomImage"),
                                 ((io.BytesIO(data),), "ctor_002_DicomImage")]:
            with self.subTest(entry):
                made = []
                called = standin.entries_called(lambda: made.append(ff.dicom.DicomImage(*arguments)),
                                                wrapper_class("DicomImage"))
                self.assertEqual(called, [entry])
                self.assertEqual((made[0].width, made[0].height), (3, 2))
        with self.assertRaisesRegex(TypeError, "^type has no available constructor$"):
            ff.dicom.DicomImageInfo()
        for no_constructor in (ff.djvu.DjvuPage, ff.djvu.DjvuRaster):
            self.assertRaisesRegex(TypeError, "^type has no available constructor$", no_constructor)


class DicomPagesTest(unittest.TestCase):
    def test_pages_made_added_inserted_and_removed(self):
        dicom = new_dicom(4, 3)
        self.assertIsNone(dicom.active_page)
        self.assertEqual(dicom.active_page_index, -1)
        first = dicom.add_page()
        self.assertIs(type(first), ff.dicom.DicomPage)
        self.assertEqual((first.width, first.height), (4, 3))
        self.assertEqual(run_time_type(first), "Zorvik.Imaging.FileFormats.Dicom.DicomPage")
        self.assertIs(first.file_format, imaging.FileFormat.DICOM)
        self.assertIsNone(dicom.add_page(imaging.RasterImage.create(2, 2)))
        inserted = dicom.insert_page(0)
        self.assertIs(type(inserted), ff.dicom.DicomPage)
        self.assertEqual(dicom.page_count, 3)
        pages = dicom.dicom_pages
        self.assertEqual([type(page) for page in pages], [ff.dicom.DicomPage] * 3)
        self.assertEqual([page.width for page in pages], [4, 4, 2])
        self.assertEqual([page.width for page in dicom.pages], [4, 4, 2])
        dicom.remove_page(1)
        self.assertEqual([page.width for page in dicom.dicom_pages], [4, 2])
        self.assertRaisesRegex(RuntimeError, "ArgumentOutOfRangeException", dicom.remove_page, 2)
        self.assertRaisesRegex(RuntimeError, "ArgumentNullException", dicom.add_page, None)
        self.assertIs(dicom.file_format, imaging.FileFormat.DICOM)

    def test_the_active_page(self):
        dicom = new_dicom(4, 3)
        dicom.add_page()
        dicom.add_page(imaging.RasterImage.create(2, 2))
        self.assertEqual((dicom.active_page.width, dicom.active_page_index), (4, 0))  # the first until set
        dicom.active_page = dicom.dicom_pages[1]
        self.assertEqual((dicom.active_page.width, dicom.active_page_index), (2, 1))
        stranger = new_dicom().add_page()
        self.assertRaisesRegex(RuntimeError, "ArgumentException", setattr, dicom, "active_page", stranger)
        with self.assertRaisesRegex(TypeError, "^can't build DicomPage value from 'int'$"):
            dicom.active_page = 1
        with self.assertRaisesRegex(AttributeError, "does not support deletion of 'active_page' property"):
            del dicom.active_page
        dicom.active_page = None
        self.assertEqual((dicom.active_page, dicom.active_page_index), (None, -1))


class DicomInfoTest(unittest.TestCase):
    def test_dicom_info_follows_the_tag_methods(self):
        dicom = new_dicom()
        info = dicom.file_info
        self.assertIs(type(info), ff.dicom.DicomImageInfo)
        tags = info.dicom_info
        self.assertEqual((type(tags).__module__ + "." + type(tags).__name__, list(tags)), (ILIST, []))
        info.add_tag("Rows", "3")
        info.add_tag("Patient", None)
        self.assertIs(info.try_add_tag("Columns", "4"), True)
        # Another reading of file_info is the same managed information.
        self.assertEqual(list(dicom.file_info.dicom_info), ["Rows=3", "Patient=", "Columns=4"])
        info.update_tag_at(1, "Doe")
        self.assertIs(info.try_update_tag_at(2, "5"), True)
        self.assertEqual(list(info.dicom_info), ["Rows=3", "Patient=Doe", "Columns=5"])
        info.remove_tag_at(0)
        self.assertIs(info.try_remove_tag_at(0), True)
        self.assertEqual(list(info.dicom_info), ["Columns=5"])
        self.assertEqual(list(tags), [])  # a reading is a list of its own

    def test_try_forms_answer_false_out_of_range(self):
        info = new_dicom().file_info
        info.add_tag("Rows", "3")
        for label, call in [("remove -1", lambda: info.try_remove_tag_at(-1)),
                            ("remove 1", lambda: info.try_remove_tag_at(1)),
                            ("update 1", lambda: info.try_update_tag_at(1, "x")),
                            ("add None", lambda: info.try_add_tag(None, "x"))]:
            with self.subTest(label):
                self.assertIs(call(), False)
        self.assertRaisesRegex(RuntimeError, "ArgumentOutOfRangeException", info.remove_tag_at, 1)
        self.assertRaisesRegex(RuntimeError, "ArgumentOutOfRangeException", info.update_tag_at, -1, "x")
        self.assertRaisesRegex(RuntimeError, "ArgumentNullException", info.add_tag, None, "x")
        self.assertEqual(list(info.dicom_info), ["Rows=3"])
        self.assertRaisesRegex(OverflowError, "out of the INT32 range", info.remove_tag_at, 2 ** 31)
        self.assertRaisesRegex(TypeError, "^can't build String from 'int'$", info.add_tag, 1, "x")

    def test_readonly_tags_list_on_class_and_instance(self):
        info = new_dicom().file_info
        expected = ["Transfer Syntax UID", "Rows", "Columns", "Bits Allocated", "Pixel Data"]
        readings = []
        called = standin.entries_called(lambda: readings.extend([ff.dicom.DicomImageInfo.readonly_tags_list,
                                                                 info.readonly_tags_list]),
                                        wrapper_class("DicomImageInfo"))
        self.assertEqual(called, ["getsa_ReadonlyTagsList"] * 2)  # asked again at every read
        for reading in readings:
            self.assertEqual(type(reading).__name__, "_IListWrapper_B3A70401")
            self.assertEqual(list(reading), expected)
        self.assertFalse(hasattr(ff.dicom.DicomImageInfo, "set_readonly_tags_list"))

    def test_numbers_are_ints_and_floats(self):
        info = new_dicom().file_info
        self.assertEqual((info.bits_allocated, info.window_centre, info.rescale_slope, info.signed_image),
                         (0, 0.0, 0.0, False))
        self.assertIs(type(info.window_centre), float)


class ListInterfaceResultTest(unittest.TestCase):
    """What an entry hands out for an IList[str] becomes: kind 2 the object
    itself, a handle a new wrapper, null None."""

    def test_each_kind(self):
        lent = ["a", "b"]
        self.assertIs(native.to_python("ilist", 2, lent), lent)
        owned = object()
        self.assertIs(native.to_python("ilist", 6, owned), owned)
        self.assertIsNone(native.to_python("ilist", 0, None))
        handle = standin.new_generic_list("B3A70401")
        wrapped = native.to_python("ilist", 0, handle)
        self.assertEqual(type(wrapped).__name__, "_IListWrapper_B3A70401")
        wrapped.append("x")
        self.assertEqual(list(wrapped), ["x"])
        # The collection interface keeps its own type.
        handle = standin.new_generic_list("B3A70401")
        self.assertEqual(type(native.to_python("icol", 0, handle)).__name__, "_IColWrapper_B3A70401")


class EnumerationTest(unittest.TestCase):
    def test_members(self):
        ColorType, CompressionType = ff.dicom.ColorType, ff.dicom.CompressionType
        self.assertEqual([(m.name, int(m)) for m in ColorType],
                         [("GRAYSCALE_8_BIT", 0), ("GRAYSCALE_16_BIT", 1), ("RGB_24_BIT", 2)])
        self.assertIs(ColorType(1), ColorType.GRAYSCALE_16_BIT)
        self.assertEqual((int(CompressionType.JPEG2000), int(CompressionType.RLE)), (2, 3))

    def test_the_two_color_types_are_distinct(self):
        dicom_type = ff.dicom.ColorType
        xmp_type = imaging.xmp.types.complex.colorant.ColorType
        self.assertIsNot(dicom_type, xmp_type)
        self.assertEqual(dicom_type.__name__, xmp_type.__name__)
        options = imaging.imageoptions.DicomOptions()
        options.color_type = dicom_type.RGB_24_BIT
        self.assertIs(options.color_type, dicom_type.RGB_24_BIT)
        for refused in (xmp_type.SPOT, 2):
            with self.subTest(refused):
                with self.assertRaisesRegex(TypeError, "^can't build ColorType value from '%s'$"
                                            % type(refused).__name__):
                    options.color_type = refused
        self.assertIs(options.color_type, dicom_type.RGB_24_BIT)
        colorant = imaging.xmp.types.complex.colorant.ColorantRgb()
        colorant.color_type = xmp_type.SPOT
        with self.assertRaisesRegex(TypeError, "^can't build ColorType value from 'ColorType'$"):
            colorant.color_type = dicom_type.GRAYSCALE_16_BIT
        self.assertIs(colorant.color_type, xmp_type.SPOT)

    def test_compression(self):
        compression = ff.dicom.Compression()
        self.assertRaises(TypeError, ff.dicom.Compression, 1)
        compression.type = ff.dicom.CompressionType.RLE
        self.assertIs(compression.type, ff.dicom.CompressionType.RLE)
        with self.assertRaisesRegex(TypeError, "^can't build CompressionType value from 'int'$"):
            compression.type = 3
        compression.jpeg = None
        self.assertIsNone(compression.jpeg)
        with self.assertRaisesRegex(AttributeError, "does not support deletion of 'jpeg2000' property"):
            del compression.jpeg2000
        options = imaging.imageoptions.DicomOptions()
        options.compression = compression
        self.assertIs(type(options.compression), ff.dicom.Compression)
        self.assertIs(options.compression.type, ff.dicom.CompressionType.RLE)


class DjvuTest(unittest.TestCase):
    def document(self):
        return io.BytesIO(raster_file(3, 2) + raster_file(2, 2, 0xFF100000) + raster_file(1, 1, 0xFF200000))

    def test_a_document_holds_a_page_of_each_image(self):
        djvu = ff.djvu.DjvuImage(self.document())
        self.assertEqual(run_time_type(djvu), "Zorvik.Imaging.FileFormats.Djvu.DjvuImage")
        self.assertIs(djvu.file_format, imaging.FileFormat.DJVU)
        self.assertEqual((djvu.width, djvu.height, djvu.page_count), (3, 2, 3))
        pages = djvu.djvu_pages
        self.assertEqual([type(page) for page in pages], [ff.djvu.DjvuPage] * 3)
        self.assertEqual([(page.page_number, page.width) for page in pages], [(1, 3), (2, 2), (3, 1)])
        self.assertEqual(run_time_type(pages[0]), "Zorvik.Imaging.FileFormats.Djvu.DjvuPage")

    def test_walking_from_the_active_page(self):
        djvu = ff.djvu.DjvuImage(self.document(), None)
        number = lambda page: None if page is None else page.page_number  # noqa: E731
        walk = lambda: [number(djvu.active_page), number(djvu.first_page), number(djvu.last_page),  # noqa: E731
                        number(djvu.next_page), number(djvu.previous_page)]
        self.assertEqual(walk(), [1, 1, 3, 2, None])
        djvu.active_page = djvu.djvu_pages[1]
        self.assertEqual(walk(), [2, 1, 3, 3, 1])
        djvu.active_page = djvu.last_page
        self.assertEqual(walk(), [3, 1, 3, None, 2])
        djvu.active_page = None
        self.assertEqual(walk(), [None, 1, 3, None, None])

    def test_a_stream_that_never_moves_on_ends_the_document(self):
        # Its position stays at 0 whatever is read: the pages end there
        # rather than read the first image again and again.
        done = procs.run_python("""
            import io
            import _generic_interfaces
            import zorvik.imaging as imaging
            import test_dicom_djvu as t

            class Stuck(io.BytesIO):
                def tell(self):
                    return 0

            djvu = imaging.fileformats.djvu.DjvuImage(Stuck(t.raster_file(2, 2) + t.raster_file(1, 1)))
            print(djvu.page_count)
            """, timeout=30)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(done.stdout.decode().split(), ["1"])

    def test_load_document_is_static(self):
        for load in (ff.djvu.DjvuImage.load_document, ff.djvu.DjvuImage(io.BytesIO(raster_file(1, 1))).load_document):
            with self.subTest(load):
                document = load(self.document())
                self.assertIs(type(document), ff.djvu.DjvuImage)
                self.assertEqual(document.page_count, 3)
        self.assertRaisesRegex(RuntimeError, "EndOfStreamException", ff.djvu.DjvuImage.load_document,
                               io.BytesIO(b"ZSRI"))


if __name__ == "__main__":
    unittest.main()
