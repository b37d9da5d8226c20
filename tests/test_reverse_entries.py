"""Reverse entries: the managed side calling members of Python
implementations of the interfaces, position by position of the table the
module hands over, through the stand-in's reverse-call driver."""
import struct
import sys
import unittest

import _core_objects as native
import _wrapper_interfaces
import zorvik.imaging as imaging
from support import standin
from support.objects import inline_handle, new_reference
from support.leaks import setUpModule, tearDownModule  # noqa: F401

# The table's positions, without the "rwpPy_" of each name.
TABLE = [
    "mtfn_048E264D_IAdvancedBufferProcessor_000_finish_row",
    "mtfn_048E264D_IAdvancedBufferProcessor_000_finish_rows",
    "mtfn_048E264D_IAdvancedBufferProcessor_000_process_buffer",
    "mtfn_378835B7_IAnimationFrame_000_get_full_frame", "pafn_378835B7_IAnimationFrame_000_get_frame_time",
    "pafn_378835B7_IAnimationFrame_000_get_frame_top", "pafn_378835B7_IAnimationFrame_000_get_frame_left",
    "pafn_378835B7_IAnimationFrame_000_get_use_alpha_blending",
    "pafn_378835B7_IAnimationFrame_000_get_disposal_method",
    "mtfn_6A267B0E_IBufferProcessor_000_process_buffer",
    "mtfn_619B5036_IColorConverter_000_convert",
    "mtfn_94ABF788_IColorPalette_000_get_nearest_color_index",
    "mtfn_94ABF788_IColorPalette_001_get_nearest_color_index", "mtfn_94ABF788_IColorPalette_000_get_argb_32_color",
    "mtfn_94ABF788_IColorPalette_000_get_color", "pafn_94ABF788_IColorPalette_000_get_entries_count",
    "pafn_94ABF788_IColorPalette_000_get_argb_32_entries", "pafn_94ABF788_IColorPalette_000_get_entries",
    "pafn_94ABF788_IColorPalette_000_get_is_compact_palette",
    "mtfn_C74FBE79_IImageCreator_000_create",
    "mtfn_ACDC37EA_IImageCreatorDescriptor_000_can_create",
    "mtfn_ACDC37EA_IImageCreatorDescriptor_000_create_instance",
    "pafn_ACDC37EA_IImageCreatorDescriptor_000_get_supported_format",
    "pafn_78FF1DD1_IImageDescriptor_000_get_supported_format",
    "mtfn_18AD660C_IImageExporter_000_export", "mtfn_18AD660C_IImageExporter_001_export",
    "mtfn_F381270B_IImageExporterDescriptor_000_can_export",
    "mtfn_F381270B_IImageExporterDescriptor_000_create_instance",
    "pafn_F381270B_IImageExporterDescriptor_000_get_supported_format",
    "mtfn_0A801E26_IImageLoader_000_load",
    "mtfn_6121702E_IImageLoaderDescriptor_000_can_load",
    "mtfn_6121702E_IImageLoaderDescriptor_000_create_instance",
    "pafn_6121702E_IImageLoaderDescriptor_000_get_supported_format",
    "mtfn_16FE1E06_IIndexedColorConverter_000_fill_indexedto_indexed_map",
    "mtfn_EE7C83D5_IMetadataContainer_000_try_set_metadata", "pafn_EE7C83D5_IMetadataContainer_000_get_exif_data",
    "pafn_EE7C83D5_IMetadataContainer_000_set_exif_data", "pafn_EE7C83D5_IMetadataContainer_000_get_xmp_data",
    "pafn_EE7C83D5_IMetadataContainer_000_set_xmp_data",
    "pafn_899FE32D_IMultipageImage_000_get_page_count", "pafn_899FE32D_IMultipageImage_000_get_pages",
    "mtfn_80A41A6E_IMultipageImageExt_000_add_page", "pafn_80A41A6E_IMultipageImageExt_000_get_page_count",
    "pafn_80A41A6E_IMultipageImageExt_000_get_pages",
    "pafn_CA06116D_IObjectWithBounds_000_get_size", "pafn_CA06116D_IObjectWithBounds_000_get_bounds",
    "pafn_CA06116D_IObjectWithBounds_000_get_width", "pafn_CA06116D_IObjectWithBounds_000_get_height",
    "mtfn_748FD148_IOrderedShape_000_reverse", "pafn_748FD148_IOrderedShape_000_get_start_point",
    "pafn_748FD148_IOrderedShape_000_get_end_point", "pafn_748FD148_IOrderedShape_000_get_is_closed",
    "pafn_748FD148_IOrderedShape_000_set_is_closed",
    "mtfn_C11DA4C6_IPartialArgb32PixelLoader_000_process",
    "mtfn_1A10AB9F_IPartialArgb64PixelLoader_000_process64", "mtfn_1A10AB9F_IPartialArgb64PixelLoader_000_process",
    "mtfn_AEDAD1DF_IPartialPixelLoader_000_process",
    "mtfn_1ACC3487_IPartialRawDataLoader_000_process", "mtfn_1ACC3487_IPartialRawDataLoader_001_process",
    "mtfn_5E649B0B_IRasterImageArgb32PixelLoader_000_load_partial_argb_32_pixels",
    "mtfn_5E649B0B_IRasterImageArgb32PixelLoader_000_load_raw_data",
    "pafn_5E649B0B_IRasterImageArgb32PixelLoader_000_get_is_raw_data_available",
    "pafn_5E649B0B_IRasterImageArgb32PixelLoader_000_get_raw_data_settings",
    "mtfn_053459C3_IRasterImageArgb64PixelLoader_000_load_partial_argb_64_pixels",
    "mtfn_053459C3_IRasterImageArgb64PixelLoader_000_load_raw_data",
    "pafn_053459C3_IRasterImageArgb64PixelLoader_000_get_is_raw_data_available",
    "pafn_053459C3_IRasterImageArgb64PixelLoader_000_get_raw_data_settings",
    "mtfn_C1194DFE_IRasterImagePixelLoader_000_load_partial_pixels",
    "mtfn_C1194DFE_IRasterImagePixelLoader_000_load_raw_data",
    "pafn_C1194DFE_IRasterImagePixelLoader_000_get_is_raw_data_available",
    "pafn_C1194DFE_IRasterImagePixelLoader_000_get_raw_data_settings",
    "mtfn_059FABA2_IRasterImageRawDataLoader_000_load_raw_data",
    "pafn_059FABA2_IRasterImageRawDataLoader_000_get_is_raw_data_available",
    "pafn_059FABA2_IRasterImageRawDataLoader_000_get_raw_data_settings",
    "mtfn_D8B986E3_IAsyncTaskState_000_indicate_progress",
    "mtfn_D8B986E3_IAsyncTaskState_000_increment_progress_max_value",
    "pafn_D8B986E3_IAsyncTaskState_000_get_is_canceled", "pafn_D8B986E3_IAsyncTaskState_000_get_progress",
    "pafn_0C85B788_IHasExifData_000_get_exif_data", "pafn_0C85B788_IHasExifData_000_set_exif_data",
    "pafn_0C62112B_IHasJpegExifData_000_get_exif_data", "pafn_0C62112B_IHasJpegExifData_000_set_exif_data",
    "pafn_26F903BB_ICdrImage_000_get_cdr_document",
    "pafn_2D5AEADC_ICmxImage_000_get_cmx_page", "pafn_2D5AEADC_ICmxImage_000_get_size_f",
    "pafn_2D5AEADC_ICmxImage_000_get_width_f", "pafn_2D5AEADC_ICmxImage_000_get_height_f",
    "pafn_45F83997_ICmxContainer_000_get_elements",
    "pafn_78182CE0_IVectorPathData_000_get_paths", "pafn_78182CE0_IVectorPathData_000_set_paths",
    "pafn_78182CE0_IVectorPathData_000_get_version", "pafn_78182CE0_IVectorPathData_000_set_version",
    "pafn_78182CE0_IVectorPathData_000_get_is_disabled", "pafn_78182CE0_IVectorPathData_000_set_is_disabled",
    "pafn_78182CE0_IVectorPathData_000_get_is_not_linked", "pafn_78182CE0_IVectorPathData_000_set_is_not_linked",
    "pafn_78182CE0_IVectorPathData_000_get_is_inverted", "pafn_78182CE0_IVectorPathData_000_set_is_inverted",
    "mtfn_25ABDF58_IGifBlock_000_save",
    "mtfn_B7E998CC_IGifBlockLoaderDescriptor_000_can_load", "mtfn_B7E998CC_IGifBlockLoaderDescriptor_000_load",
    "mtfn_5919C175_ISvgResourceKeeperCallback_000_on_image_resource_ready",
    "mtfn_5919C175_ISvgResourceKeeperCallback_000_on_font_resource_ready",
    "mtfn_5919C175_ISvgResourceKeeperCallback_000_on_svg_document_ready",
    "mtfn_2F210684_ITiffTagCreator_000_create_instance",
    "pafn_611106FD_IFrame_000_get_left", "pafn_611106FD_IFrame_000_set_left", "pafn_611106FD_IFrame_000_get_top",
    "pafn_611106FD_IFrame_000_set_top", "pafn_611106FD_IFrame_000_get_duration",
    "pafn_611106FD_IFrame_000_set_duration",
    "pafn_48AB0898_IObjectWithSizeF_000_get_size_f", "pafn_48AB0898_IObjectWithSizeF_000_get_width_f",
    "pafn_48AB0898_IObjectWithSizeF_000_get_height_f",
    "mtfn_3717FD8A_IImageMask_000_is_opaque", "mtfn_3717FD8A_IImageMask_000_is_transparent",
    "mtfn_3717FD8A_IImageMask_000_get_byte_opacity", "mtfn_3717FD8A_IImageMask_000_clone",
    "pafn_3717FD8A_IImageMask_000_get_source", "pafn_3717FD8A_IImageMask_000_get_width",
    "pafn_3717FD8A_IImageMask_000_get_height", "pafn_3717FD8A_IImageMask_000_get_bounds",
    "pafn_3717FD8A_IImageMask_000_get_selection_bounds",
    "mtfn_63E88C98_IMaskingLayer_000_get_image", "mtfn_63E88C98_IMaskingLayer_000_get_mask",
    "pafn_63E88C98_IMaskingLayer_000_get_object_number",
    "mtfn_B719FECD_IInterruptMonitor_000_interrupt", "pafn_B719FECD_IInterruptMonitor_000_get_is_interrupted",
    "pafn_EB392988_IHasXmpData_000_get_xmp_data", "pafn_EB392988_IHasXmpData_000_set_xmp_data",
    "mtfn_0E967259_IXmlValue_000_get_xml_value",
    "mtfn_41249D74_IXmpType_000_get_xmp_representation",
]
# Interfaces of the namespaces below the root: their submodules.
SUBMODULE_INTERFACES = {"IHasExifData": "exif", "IHasJpegExifData": "exif", "IImageMask": "magicwand.imagemasks",
                        "IMaskingLayer": "masking.result", "IAsyncTaskState": "asynctask",
                        "IInterruptMonitor": "multithreading", "IObjectWithSizeF": "interfaces",
                        "IHasXmpData": "xmp", "IXmlValue": "xmp", "IXmpType": "xmp.types",
                        "IGifBlock": "fileformats.gif", "IGifBlockLoaderDescriptor": "fileformats.gif",
                        "IFrame": "fileformats.webp",
                        "IVectorPathData": "fileformats.core.vectorpaths",
                        "ISvgResourceKeeperCallback": "fileformats.svg", "ICdrImage": "fileformats.cdr", "ICmxImage": "fileformats.cmx",
                        "ICmxContainer": "fileformats.cmx.objectmodel",
                        "ITiffTagCreator": "fileformats.tiff.instancefactory"}
POSITION = {stem: position for position, stem in enumerate(TABLE)}


def parts(stem):
    """(interface, Python member, property?) of a table name."""
    prefix, _, interface, _, member = stem.split("_", 4)
    if prefix == "pafn":
        return interface, member[4:], True
    return interface, member, False


def implementation(interface, **members):
    """An instance of a Python class implementing `interface` with `members`."""
    module = imaging
    for name in SUBMODULE_INTERFACES[interface].split(".") if interface in SUBMODULE_INTERFACES else ():
        module = getattr(module, name)
    return type("Implementation", (getattr(module, interface),), members)()


def call(stem, impl, *words, result_size=16):
    return standin.reverse_call(POSITION[stem], impl, *words, result_size=result_size)


def variant(data):
    return struct.unpack("<IxxxxQ", data[:16])


class TableTest(unittest.TestCase):
    def test_positions(self):
        for position, stem in enumerate(TABLE):
            with self.subTest(position=position):
                self.assertEqual(standin.reverse_signature(position).name, "rwpPy_" + stem)
        self.assertEqual(standin.reverse_signature(len(TABLE)), None)

    def test_every_position_answers_without_an_implementation_of_its_member(self):
        # An implementation that overrides nothing reaches the interface's own
        # member, unbound.  Every argument is null, so every Python argument
        # is None.
        for position, stem in enumerate(TABLE):
            signature = standin.reverse_signature(position)
            interface, member, is_property = parts(stem)
            with self.subTest(stem):
                impl = implementation(interface)
                before = sys.getrefcount(impl)
                answer, _, text = standin.reverse_call(position, impl, *[0] * signature.words)
                self.assertEqual(answer, 0)
                self.assertIn("'%s' abstract %s should be implemented in subclasses"
                              % (member, "property" if is_property else "method"), text)
                self.assertEqual(sys.getrefcount(impl), before)


class ArgumentTest(unittest.TestCase):
    def test_class_arguments_are_wrappers_of_the_declared_type(self):
        seen = []
        impl = implementation("IImageLoader", load=lambda self, *args: seen.append(args))
        live = standin.live_handles()
        container = standin.new_object("Zorvik.Standin.Thing", "container")
        self.assertEqual(call("mtfn_0A801E26_IImageLoader_000_load", impl, container, 0)[0], 1)
        (container_wrapper, options), = seen
        self.assertIs(type(container_wrapper), imaging.StreamContainer)
        self.assertIsNone(options)
        del seen[:], container_wrapper
        # The wrapper took the handle over; the slot record's release drops it.
        self.assertEqual(standin.live_handles(), live)

    def test_numbers_and_buffers(self):
        seen = []
        impl = implementation("IAdvancedBufferProcessor", finish_rows=lambda self, count: seen.append(count),
                              process_buffer=lambda self, buffer, length: seen.append((buffer, length)))
        self.assertEqual(call("mtfn_048E264D_IAdvancedBufferProcessor_000_finish_rows", impl, -1)[0], 1)
        data = bytearray(b"abc")
        self.assertEqual(call("mtfn_048E264D_IAdvancedBufferProcessor_000_process_buffer", impl,
                              new_reference(data), 10)[0], 1)
        self.assertEqual(seen[0], -1)
        self.assertIs(seen[1][0], data)
        self.assertEqual(seen[1][1], 10)

    def test_interface_and_stream_arguments(self):
        seen = []
        impl = implementation("IRasterImageRawDataLoader",
                              load_raw_data=lambda self, *args: seen.append(args))
        lent = implementation("IPartialRawDataLoader")
        stem = "mtfn_059FABA2_IRasterImageRawDataLoader_000_load_raw_data"
        settings = standin.new_object("Zorvik.Standin.Thing", "settings")
        self.assertEqual(call(stem, impl, 0, settings, 2, id(lent))[0], 1)
        loader = standin.new_object("Zorvik.Standin.Thing", "loader")
        self.assertEqual(call(stem, impl, 0, 0, 0, loader)[0], 1)
        (rectangle, raw_settings, first), (_, none_settings, second) = seen
        self.assertIsNone(rectangle)
        self.assertIs(type(raw_settings), imaging.RawDataSettings)
        self.assertIsNone(none_settings)
        self.assertIs(first, lent)  # a Python implementation comes back as itself
        self.assertIs(type(second), imaging.IPartialRawDataLoader)  # a managed one bound in a new wrapper

        streams = []
        exporter = implementation("IImageExporter", export=lambda self, image, stream, options: streams.append(stream))
        python_stream = bytearray()
        memory = standin.new_memory_stream(b"xyz")
        for kind, value in ((2, id(python_stream)), (0, memory), (0, 0)):
            self.assertEqual(call("mtfn_18AD660C_IImageExporter_000_export", exporter, 0, kind, value, 0)[0], 1)
        self.assertIs(streams[0], python_stream)
        self.assertEqual(type(streams[1]).__name__, "_StreamWrapper")
        self.assertIsNone(streams[2])

    def test_a_by_reference_boolean_is_a_list_read_back(self):
        def method(item):
            return lambda self, box: box.__setitem__(0, item) if item is not Ellipsis else None
        cases = [
            # (what the method puts in the list, value passed, (changed, new value))
            (Ellipsis, True, (0, -1)),
            (True, True, (0, -1)),  # the same bool back is no change
            (False, True, (1, 0)),
            (True, False, (1, 1)),
        ]
        for item, value, expected in cases:
            with self.subTest(item=item, value=value):
                impl = type("Callback", (), {"ready": method(item)})()
                answer, changed, new_value, held = _wrapper_interfaces.call_byref(impl, "ready", value)
                self.assertEqual((answer, changed, new_value), (1,) + expected)
                self.assertIs(held[0], value)
                self.assertIsInstance(held[1], list)
        impl = type("Callback", (), {"ready": method(1)})()
        with self.assertRaisesRegex(TypeError, "can't build bool from 'int'"):
            _wrapper_interfaces.call_byref(impl, "ready", True)


class ResultTest(unittest.TestCase):
    def returning(self, stem, value):
        interface, member, is_property = parts(stem)
        members = {member: property(lambda self: value) if is_property else (lambda self, *args: value)}
        impl = implementation(interface, **members)
        signature = standin.reverse_signature(POSITION[stem])
        return standin.reverse_call(POSITION[stem], impl, *[0] * signature.words)

    def test_converted_results(self):
        loader = implementation("IImageLoader")
        handle = standin.new_object("Zorvik.Standin.Thing", "bound")
        bound = native.wrap("derivl", handle, imaging.IImageLoader)
        cases = [
            # (entry, value returned, expected storage or error text)
            ("mtfn_0A801E26_IImageLoader_000_load", None, ("handle", 0)),
            ("mtfn_0A801E26_IImageLoader_000_load", 5, "can't build Image value from 'int'"),
            ("mtfn_0A801E26_IImageLoader_000_load", loader, "can't build Image value from 'Implementation'"),
            ("mtfn_6121702E_IImageLoaderDescriptor_000_can_load", True, ("i32", 1)),
            ("mtfn_6121702E_IImageLoaderDescriptor_000_can_load", 1, "can't build bool from 'int'"),
            ("mtfn_6121702E_IImageLoaderDescriptor_000_create_instance", loader, ("variant", (2, id(loader)))),
            ("mtfn_6121702E_IImageLoaderDescriptor_000_create_instance", None, ("variant", (0, 0))),
            ("mtfn_6121702E_IImageLoaderDescriptor_000_create_instance", 3, "can't build IImageLoader value from 'int'"),
            ("pafn_6121702E_IImageLoaderDescriptor_000_get_supported_format", imaging.FileFormat.PNG, ("u64", 16)),
            ("pafn_78FF1DD1_IImageDescriptor_000_get_supported_format", 16, "can't build FileFormat value from 'int'"),
            ("pafn_378835B7_IAnimationFrame_000_get_disposal_method", imaging.AnimationDisposalMethods(1),
             ("i32", 1)),
            ("pafn_378835B7_IAnimationFrame_000_get_disposal_method", 1,
             "can't build AnimationDisposalMethods value from 'int'"),
            ("pafn_378835B7_IAnimationFrame_000_get_use_alpha_blending", 1, "can't build bool from 'int'"),
            ("pafn_378835B7_IAnimationFrame_000_get_frame_time", 2 ** 31, "value '2147483648' is out of the INT32 range"),
            ("pafn_899FE32D_IMultipageImage_000_get_page_count", 7, ("i32", 7)),
            ("pafn_059FABA2_IRasterImageRawDataLoader_000_get_raw_data_settings", None, ("handle", 0)),
            ("mtfn_1ACC3487_IPartialRawDataLoader_000_process", object(), ("none", None)),  # not converted
            # A Python mask's opacity is a byte, its queries real bools.
            ("mtfn_3717FD8A_IImageMask_000_get_byte_opacity", 255, ("u8", 255)),
            ("mtfn_3717FD8A_IImageMask_000_get_byte_opacity", 256, "value '256' is out of the UINT8 range"),
            ("mtfn_3717FD8A_IImageMask_000_get_byte_opacity", True, "integer argument expected, got 'bool'"),
            ("mtfn_3717FD8A_IImageMask_000_is_transparent", 0, "can't build bool from 'int'"),
            ("pafn_3717FD8A_IImageMask_000_get_height", 2 ** 31, "value '2147483648' is out of the INT32 range"),
            ("pafn_3717FD8A_IImageMask_000_get_bounds", 5, "can't build Rectangle value from 'int'"),
            ("pafn_63E88C98_IMaskingLayer_000_get_object_number", 7, ("i32", 7)),
            ("pafn_0C85B788_IHasExifData_000_get_exif_data", 5, "can't build ExifData value from 'int'"),
            # A bound wrapper hands over its own handle.
            ("mtfn_6121702E_IImageLoaderDescriptor_000_create_instance", bound, ("variant", (0, handle))),
        ]
        for stem, value, expected in cases:
            with self.subTest(stem=stem, value=value):
                answer, data, text = self.returning(stem, value)
                if isinstance(expected, str):
                    self.assertEqual(answer, 0)
                    self.assertIn(expected, text)
                    continue
                self.assertEqual(answer, 1, text)
                kind, stored = expected
                if kind == "variant":
                    self.assertEqual(variant(data), stored)
                elif kind in ("handle", "u64"):
                    self.assertEqual(struct.unpack("<Q", data[:8])[0], stored)
                elif kind == "i32":
                    self.assertEqual(struct.unpack("<i", data[:4])[0], stored)
                elif kind == "u8":
                    self.assertEqual(data[0], stored)
        # Outside any call from Python the bound wrapper's safe handle is kept
        # with the recently lent objects.
        standin.release_recently_kept()

    def test_a_python_exception_stays_pending_for_the_managed_side(self):
        def load(self, container, options):
            raise ValueError("no such format")
        answer, _, text = call("mtfn_0A801E26_IImageLoader_000_load", implementation("IImageLoader", load=load), 0, 0)
        self.assertEqual(answer, 0)
        self.assertIn("ValueError", text)
        self.assertIn("no such format", text)

    def test_a_missing_method_is_the_interpreter_s_error(self):
        answer, _, text = call("mtfn_0A801E26_IImageLoader_000_load", object(), 0, 0)
        self.assertEqual(answer, 0)
        self.assertIn("AttributeError", text)


    def test_a_long_failure_text_is_cut_at_a_character_s_boundary(self):
        """The driver's caller lends 4096 bytes and cannot ask for more: a
        longer text ends before the character the cut would split, each of
        the driver's three forms, wherever the cut falls in a character."""
        load = "mtfn_0A801E26_IImageLoader_000_load"
        entries = "pafn_94ABF788_IColorPalette_000_get_argb_32_entries"
        for message in ["x" + "\u0101" * 3000, "\u0101" * 3000] + [
                "xyz"[:shift] + "\U0001F600" * 2000 for shift in range(4)]:
            def fail(self, *args):
                raise ValueError(message)
            drivers = {
                "value": lambda: call(load, implementation("IImageLoader", load=fail), 0, 0),
                "handle": lambda: standin.reverse_call_handle(
                    POSITION[load], implementation("IImageLoader", load=fail), 0, 0),
                "array": lambda: standin.reverse_call_array(
                    POSITION[entries], implementation("IColorPalette", argb_32_entries=property(fail)), "1C150A13"),
            }
            for form, drive in drivers.items():
                with self.subTest(form, message=message[:4]):
                    answer, _, text = drive()
                    self.assertEqual(answer, 0)
                    self.assertIn("ValueError", text)
                    start = text.index(message[:3])
                    self.assertTrue(message.startswith(text[start:]))
                    # Cut at the buffer, less at most the split character's bytes.
                    self.assertGreater(len(text.encode("utf-8")), 4095 - 4)


class DrawingInterfacesTest(unittest.TestCase):
    """Python objects with bounds and ordered shapes, driven by the managed
    side at their places in the table."""

    def test_members_answer_through_their_converters(self):
        size, bounds = imaging.Size(3, 4), imaging.Rectangle(1, 2, 3, 4)
        start, end = imaging.PointF(1.5, 2.5), imaging.PointF(3.5, 4.5)
        values = {"size": size, "bounds": bounds, "width": 3, "height": -4, "start_point": start, "end_point": end}

        class Bounds(imaging.IObjectWithBounds):
            size = property(lambda self: values["size"])
            bounds = property(lambda self: values["bounds"])
            width = property(lambda self: values["width"])
            height = property(lambda self: values["height"])

        class Ordered(imaging.IOrderedShape):
            def __init__(self):
                self.reversed, self.closed = 0, True

            def reverse(self):
                self.reversed += 1
                return "not read"

            start_point = property(lambda self: values["start_point"])
            end_point = property(lambda self: values["end_point"])
            is_closed = property(lambda self: self.closed, lambda self, value: setattr(self, "closed", value))

        shape = Ordered()
        cases = [
            # (entry, implementation, arguments, stored value or error text)
            ("pafn_CA06116D_IObjectWithBounds_000_get_size", Bounds(), (), ("variant", size)),
            ("pafn_CA06116D_IObjectWithBounds_000_get_bounds", Bounds(), (), ("variant", bounds)),
            ("pafn_CA06116D_IObjectWithBounds_000_get_width", Bounds(), (), ("i32", 3)),
            ("pafn_CA06116D_IObjectWithBounds_000_get_height", Bounds(), (), ("i32", -4)),
            ("mtfn_748FD148_IOrderedShape_000_reverse", shape, (), ("none", None)),
            ("pafn_748FD148_IOrderedShape_000_get_start_point", shape, (), ("variant", start)),
            ("pafn_748FD148_IOrderedShape_000_get_end_point", shape, (), ("variant", end)),
            ("pafn_748FD148_IOrderedShape_000_get_is_closed", shape, (), ("i32", 1)),
            ("pafn_748FD148_IOrderedShape_000_set_is_closed", shape, (0,), ("none", None)),
            ("pafn_748FD148_IOrderedShape_000_get_is_closed", shape, (), ("i32", 0)),
            ("pafn_748FD148_IOrderedShape_000_set_is_closed", shape, (7,), ("none", None)),
        ]
        for stem, impl, words, (kind, expected) in cases:
            with self.subTest(stem=stem, words=words):
                answer, data, text = call(stem, impl, *words)
                self.assertEqual(answer, 1, text)
                if kind == "variant":
                    self.assertEqual(variant(data), (1, inline_handle(expected)))
                elif kind == "i32":
                    self.assertEqual(struct.unpack("<i", data[:4])[0], expected)
        self.assertEqual(shape.reversed, 1)
        self.assertIs(shape.closed, True)  # any non-zero word sets True

        refused = [
            ("size", bounds, "can't build Size value from 'zorvik.imaging.Rectangle'"),
            ("bounds", None, "can't build Rectangle value from 'NoneType'"),
            ("width", 2.0, "integer argument expected, got 'float'"),
            ("height", 2 ** 31, "value '2147483648' is out of the INT32 range"),
            ("start_point", imaging.Point(1, 2), "can't build PointF value from 'zorvik.imaging.Point'"),
        ]
        stems = {"size": "pafn_CA06116D_IObjectWithBounds_000_get_size",
                 "bounds": "pafn_CA06116D_IObjectWithBounds_000_get_bounds",
                 "width": "pafn_CA06116D_IObjectWithBounds_000_get_width",
                 "height": "pafn_CA06116D_IObjectWithBounds_000_get_height",
                 "start_point": "pafn_748FD148_IOrderedShape_000_get_start_point"}
        for member, value, text in refused:
            with self.subTest(member=member, value=value):
                values[member] = value
                impl = Ordered() if member == "start_point" else Bounds()
                answer, _, error = call(stems[member], impl)
                self.assertEqual(answer, 0)
                self.assertIn(text, error)
        shape.closed = 1
        answer, _, error = call("pafn_748FD148_IOrderedShape_000_get_is_closed", shape)
        self.assertEqual(answer, 0)
        self.assertIn("can't build bool from 'int'", error)


if __name__ == "__main__":
    unittest.main()
