"""The image format registries: the stand-in's built-in descriptors of its own
format, bound wrappers forwarding to them, and descriptors written in Python
registered and driven by the managed side through the reverse entries when an
image is loaded, saved or made."""
import ctypes
import gc
import io
import os
import struct
import tempfile
import unittest
import weakref

import zorvik.imaging as imaging
from support import standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401

NS = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_"
LOADERS, EXPORTERS, CREATORS = NS + "ImageLoa_85070CBC", NS + "ImageExp_47067C39", NS + "ImageCre_787A7E13"
IMAGE_DESCRIPTOR, LOADER_DESCRIPTOR, LOADER = NS + "IImageDe_78FF1DD1", NS + "IImageLo_6121702E", NS + "IImageLo_0A801E26"
STREAM_CONTAINER = NS + "StreamCo_86184F6B"
HANDLE, I32, U64 = ctypes.c_void_p, ctypes.c_int32, ctypes.c_uint64
VARIANT = ctypes.POINTER(standin.VariantArg)
CUSTOM = 1


def entry(class_name, method, restype, *argtypes):
    return standin.managed_function(class_name, method, restype, *argtypes)


def raster_file(width, height, pixels):
    """The stand-in's raster format, 32 bits a pixel."""
    return b"ZSRI" + struct.pack("<iiB3x", width, height, 32) + struct.pack("<%dI" % len(pixels), *pixels)


def custom_file(width, height, fill):
    """A format the stand-in does not know: "CUST", width, height, one ARGB value."""
    return b"CUST" + struct.pack("<iiI", width, height, fill)


free = entry("Zorvik.Tiblor.Interop.ExchangeHost", "FreeInstance", None, HANDLE)


class BuiltInDescriptorsTest(unittest.TestCase):
    """The managed side alone, through its entries."""

    def setUp(self):
        standin.reset_image_registries()

    def variant_out(self, function, *args):
        out = standin.VariantArg()
        function(*(args + (ctypes.byref(out),)))
        return out

    def test_each_registry_answers_its_format(self):
        for registry in (LOADERS, EXPORTERS, CREATORS):
            with self.subTest(registry=registry):
                self.assertEqual(entry(registry, "getsa_RegisteredFormats", U64)(), CUSTOM)

    def test_the_loader_descriptor_loads_the_stand_in_format_through_bound_entries(self):
        by_format = entry(LOADERS, "call_000_GetFirstSupportedDescriptorByFileFormat", None, U64, VARIANT)
        self.assertEqual(self.variant_out(by_format, 2).value, None)
        found = self.variant_out(by_format, CUSTOM)
        self.assertEqual((found.kind, standin.object_text(found.value)), (0, "Zorvik.Standin.ZsriLoaderDescriptor"))
        descriptor = found.value
        self.assertEqual(entry(IMAGE_DESCRIPTOR, "get_SupportedFormat", U64, HANDLE)(descriptor), CUSTOM)
        assignable = entry(IMAGE_DESCRIPTOR, "btp_IsAssignable", I32, VARIANT)
        self.assertEqual(assignable(ctypes.byref(standin.VariantArg(0, descriptor))), 1)
        self.assertEqual(assignable(ctypes.byref(standin.VariantArg(2, id(self)))), 0)

        make_container = entry(STREAM_CONTAINER, "ctor_000_StreamContainer", HANDLE, VARIANT)
        can_load = entry(LOADER_DESCRIPTOR, "call_000_CanLoad", I32, HANDLE, HANDLE, HANDLE)
        for data, expected in ((raster_file(1, 1, [5]), 1), (custom_file(1, 1, 5), 0)):
            stream = standin.new_memory_stream(data)
            container = make_container(ctypes.byref(standin.VariantArg(0, stream)))
            with self.subTest(data=data[:4]):
                self.assertEqual(can_load(descriptor, container, None), expected)
            if expected:
                create = entry(LOADER_DESCRIPTOR, "call_000_CreateInstance", None, HANDLE, VARIANT)
                loader = self.variant_out(create, descriptor).value
                image = entry(LOADER, "call_000_Load", HANDLE, HANDLE, HANDLE, HANDLE)(loader, container, None)
                self.assertEqual(standin.object_text(image), "Zorvik.Standin.RawRasterImage")
                free(image)
                free(loader)
            free(container)
            free(stream)
        free(descriptor)


class PythonDescriptorsTest(unittest.TestCase):
    def setUp(self):
        standin.reset_image_registries()
        self.addCleanup(standin.reset_image_registries)
        self.references = standin.python_references()
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name
        self.calls = []

    def tearDown(self):
        standin.reset_image_registries()
        gc.collect()
        self.assertEqual(standin.python_references(), self.references)

    def custom_loader_descriptor(self, fail=None):
        calls = self.calls

        class CustomLoader(imaging.IImageLoader):
            def load(self, stream_container, load_options):
                calls.append("load")
                width, height, fill = struct.unpack("<iiI", bytes(stream_container.to_bytes())[4:16])
                image = imaging.RasterImage.create(width, height)
                image.set_argb_32_pixel(0, 0, fill - (1 << 32) if fill >> 31 else fill)
                return image

        class CustomLoaderDescriptor(imaging.IImageLoaderDescriptor):
            supported_format = imaging.FileFormat.BMP

            def can_load(self, stream_container, load_options):
                calls.append("can_load")
                if fail:
                    raise ValueError(fail)
                return bytes(stream_container.to_bytes())[:4] == b"CUST"

            def create_instance(self):
                return CustomLoader()

        return CustomLoaderDescriptor()

    def test_a_python_loader_loads_its_format_by_path_and_stream(self):
        descriptor = self.custom_loader_descriptor()
        imaging.ImageLoadersRegistry.register_loader(descriptor)
        imaging.ImageLoadersRegistry.register(descriptor)  # kept once
        self.assertEqual(imaging.ImageLoadersRegistry.registered_formats,
                         imaging.FileFormat(int(imaging.FileFormat.BMP) | CUSTOM))
        self.assertIs(imaging.ImageLoadersRegistry.get_first_supported_descriptor_by_type_name(
            "Zorvik.Standin.PythonProxy"), descriptor)
        path = os.path.join(self.folder, "in.cust")
        with open(path, "wb") as out:
            out.write(custom_file(3, 2, 0xFF102030))
        for load in (lambda: imaging.Image.load(path),
                     lambda: imaging.Image.load_stream(io.BytesIO(custom_file(3, 2, 0xFF102030)))):
            with load() as image:
                self.assertEqual((image.width, image.height), (3, 2))
                raster = imaging.RasterImage._cast_to(image).value
                self.assertEqual(raster.get_argb_32_pixel(0, 0), 0xFF102030 - (1 << 32))
        self.assertEqual(self.calls, ["can_load", "load"] * 2)
        with imaging.Image.load_stream(io.BytesIO(raster_file(1, 1, [7]))) as image:  # not its format
            self.assertEqual(image.width, 1)

    def test_a_python_exception_reaches_the_caller(self):
        imaging.ImageLoadersRegistry.register_loader(self.custom_loader_descriptor(fail="no such format"))
        with self.assertRaises(RuntimeError) as raised:
            imaging.Image.load_stream(io.BytesIO(custom_file(1, 1, 0)))
        self.assertTrue(str(raised.exception).startswith("Proxy error("), str(raised.exception))
        self.assertIn("no such format", str(raised.exception))

    def test_the_managed_side_keeps_its_own_reference(self):
        imaging.ImageLoadersRegistry.register_loader(self.custom_loader_descriptor())
        gc.collect()
        with imaging.Image.load_stream(io.BytesIO(custom_file(2, 2, 0))) as image:
            self.assertEqual(image.width, 2)
        imaging.ImageLoadersRegistry.unregister_loader(
            imaging.ImageLoadersRegistry.get_first_supported_descriptor_by_file_format(imaging.FileFormat.BMP))
        self.assertEqual(imaging.ImageLoadersRegistry.registered_formats, imaging.FileFormat(CUSTOM))

    def test_a_python_exporter_writes_the_saved_image(self):
        calls = self.calls

        class Exporter(imaging.IImageExporter):
            def export(self, image, stream, options_base):
                calls.append(("export", image.width, options_base))
                stream.write(b"CUST" + struct.pack("<ii", image.width, image.height))

        class ExporterDescriptor(imaging.IImageExporterDescriptor):
            supported_format = imaging.FileFormat.BMP

            def can_export(self, image, options_base):
                return True

            def create_instance(self):
                return Exporter()

        imaging.ImageExportersRegistry.register_exporter(ExporterDescriptor())
        path = os.path.join(self.folder, "out.cust")
        with imaging.RasterImage.create(4, 3) as image:
            image.save_with_options(path, None)
            target = io.BytesIO()
            image.save_to_stream_with_options(target, None)
        with open(path, "rb") as saved:
            self.assertEqual(saved.read(), b"CUST" + struct.pack("<ii", 4, 3))
        self.assertEqual(target.getvalue(), b"CUST" + struct.pack("<ii", 4, 3))
        self.assertEqual(calls, [("export", 4, None)] * 2)

    def test_a_python_creator_makes_the_image(self):
        calls = self.calls

        class Creator(imaging.IImageCreator):
            def create(self, stream_container, image_options, width, height):
                calls.append(("create", width, height))
                return imaging.RasterImage.create(width * 2, height)

        class CreatorDescriptor(imaging.IImageCreatorDescriptor):
            supported_format = imaging.FileFormat.BMP

            def can_create(self, image_options):
                return image_options is None

            def create_instance(self):
                return Creator()

        imaging.ImageCreatorsRegistry.register_creator(CreatorDescriptor())
        with imaging.Image.create(None, 2, 3) as image:
            self.assertEqual((image.width, image.height), (4, 3))
        self.assertEqual(calls, [("create", 2, 3)])


    def test_create_first_supported_answers_what_the_python_descriptor_made(self):
        made = []  # weak: the answer alone keeps what create_instance made

        def descriptor(interface, makes, **questions):
            def create_instance(_):
                instance = makes()
                made.append(weakref.ref(instance))
                return instance

            members = dict(questions, supported_format=imaging.FileFormat.BMP, create_instance=create_instance)
            return type("Descriptor", (interface,), members)()

        def yes(*_):
            return True

        with imaging.RasterImage.create(2, 2) as image:
            for registry, register, create, arguments, interface, kept in (
                    (imaging.ImageLoadersRegistry, "register_loader", "create_first_supported_loader",
                     (io.BytesIO(b"x"), None), imaging.IImageLoader,
                     descriptor(imaging.IImageLoaderDescriptor, type("Loader", (imaging.IImageLoader,), {}),
                                can_load=yes)),
                    (imaging.ImageExportersRegistry, "register_exporter", "create_first_supported_exporter",
                     (image, None), imaging.IImageExporter,
                     descriptor(imaging.IImageExporterDescriptor, type("Exporter", (imaging.IImageExporter,), {}),
                                can_export=yes)),
                    (imaging.ImageCreatorsRegistry, "register_creator", "create_first_supported_creator",
                     (None,), imaging.IImageCreator,
                     descriptor(imaging.IImageCreatorDescriptor, type("Creator", (imaging.IImageCreator,), {}),
                                can_create=yes))):
                with self.subTest(create):
                    getattr(registry, register)(kept)
                    del kept
                    created = getattr(registry, create)(*arguments)
                    self.assertIsInstance(created, interface)
                    self.assertIsNot(type(created), interface)
                    self.assertIs(made[-1](), created)
                    self.assertIsNot(getattr(registry, create)(*arguments), created)  # a new one each time

    def test_registered_descriptors_list_the_registered_ones_then_the_built_in_one(self):
        for registry, register, unregister, listed, interface in (
                (imaging.ImageLoadersRegistry, "register_loader", "unregister_loader", "registered_descriptors",
                 imaging.IImageLoaderDescriptor),
                (imaging.ImageExportersRegistry, "register_exporter", "unregister_exporter",
                 "registered_exporter_descriptors", imaging.IImageExporterDescriptor),
                (imaging.ImageCreatorsRegistry, "register_creator", "unregister_creator", "registered_descriptors",
                 imaging.IImageCreatorDescriptor)):
            with self.subTest(interface.__name__):
                first, second = (type(name, (interface,), {"supported_format": imaging.FileFormat.BMP})()
                                 for name in ("First", "Second"))
                for descriptor in (second, first, second):
                    getattr(registry, register)(descriptor)
                descriptors = list(getattr(registry, listed))
                self.assertEqual([type(descriptor) for descriptor in descriptors],
                                 [type(second), type(first), interface])
                self.assertIs(descriptors[0], second)
                self.assertIs(descriptors[1], first)
                self.assertIs(descriptors[2].supported_format, imaging.FileFormat.CUSTOM)
                getattr(registry, unregister)(second)
                self.assertEqual([type(descriptor) for descriptor in getattr(registry, listed)],
                                 [type(first), interface])
                standin.reset_image_registries()
                self.assertEqual([type(descriptor) for descriptor in getattr(registry, listed)], [interface])


if __name__ == "__main__":
    unittest.main()
