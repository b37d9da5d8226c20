"""The stand-in's raster images in its own file format, written here byte by
byte as standin/README.md describes it, loaded from paths and from Python
file objects (driven through the raw I/O callbacks the module registered) and
saved back to them."""
import ctypes
import io
import os
import struct
import tempfile
import unittest

import zorvik.imaging  # noqa: F401  (registers the callbacks with the stand-in)

from support import standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401

NS = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_"
IMAGE, DATA_STREAM, RASTER = NS + "Image_F2A51E93", NS + "DataStre_696F6C95", NS + "RasterIm_417C0118"
HANDLE, I32, PTR = ctypes.c_void_p, ctypes.c_int32, ctypes.c_void_p
LENT_OBJECT = 2


class PyStringArg(ctypes.Structure):
    _fields_ = [("length", ctypes.c_int32), ("bytes_per_char", ctypes.c_int32), ("data", ctypes.c_void_p)]


def string_arg(text):
    """A str as the module hands it over: a view of storage of 1, 2 or 4
    bytes a code point, as wide as the widest code point needs."""
    widest = max(map(ord, text), default=0)
    width, codec = (1, "latin-1") if widest < 0x100 else (2, "utf-16-le") if widest < 0x10000 else (4, "utf-32-le")
    storage = ctypes.create_string_buffer(text.encode(codec))
    arg = PyStringArg(len(text), width, ctypes.cast(storage, ctypes.c_void_p))
    arg.storage = storage  # alive while the argument is
    return ctypes.byref(arg)


def lent(obj):
    """A Python object lent to the managed side, alive while the argument is."""
    arg = standin.VariantArg(LENT_OBJECT, id(obj))
    arg.lent = obj
    return ctypes.byref(arg)


def entry(class_name, method, restype, *argtypes):
    return standin.managed_function(class_name, method, restype, *argtypes)


VARIANT, STRING = ctypes.POINTER(standin.VariantArg), ctypes.POINTER(PyStringArg)
load_path = entry(IMAGE, "call_001_Load", HANDLE, STRING)
load_stream = entry(IMAGE, "call_003_Load", HANDLE, VARIANT)
save = entry(IMAGE, "call_000_Save", None, HANDLE)
save_to_stream = entry(DATA_STREAM, "call_001_Save", None, HANDLE, VARIANT)
save_to_path = entry(DATA_STREAM, "call_003_Save", None, HANDLE, STRING, I32)
width_of = entry(IMAGE, "get_Width", I32, HANDLE)
bits_of = entry(IMAGE, "get_BitsPerPixel", I32, HANDLE)
pixel_at = entry(RASTER, "call_000_GetArgb32Pixel", I32, HANDLE, I32, I32)
set_pixel = entry(RASTER, "call_000_SetArgb32Pixel", None, HANDLE, I32, I32, I32)
rotate_flip = entry(IMAGE, "call_000_RotateFlip", None, HANDLE, I32)
free_instance = entry("Zorvik.Tiblor.Interop.ExchangeHost", "FreeInstance", None, PTR)


def image_file(width, height, bits, pixel_bytes):
    """Header (magic, width, height, bits per pixel, three zero bytes), then
    each pixel's bytes."""
    return b"ZSRI" + struct.pack("<iiB3x", width, height, bits) + b"".join(pixel_bytes)


# bits per pixel: (the bytes of two pixels, the ARGB values they load as)
LAYOUTS = {
    32: ([b"\x30\x20\x10\x80", b"\x03\x02\x01\xff"], [0x80102030, 0xFF010203]),
    24: ([b"\x30\x20\x10", b"\x03\x02\x01"], [0xFF102030, 0xFF010203]),
    8: ([b"\x40", b"\xfe"], [0xFF404040, 0xFFFEFEFE]),
}


def pixels_of(image, width):
    return [pixel_at(image, x, 0) & 0xFFFFFFFF for x in range(width)]


class ImageFileTest(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name

    def loaded(self, load, *args):
        image = load(*args)
        self.addCleanup(free_instance, image)
        return image

    def test_every_layout_loads_from_a_path_and_saves_as_it_was(self):
        for bits, (pixel_bytes, argb) in LAYOUTS.items():
            for name in ("plain.zsri", "bild-\u03a9.zsri", "\U0001f5bc.zsri"):
                with self.subTest(bits=bits, name=name):
                    contents = image_file(2, 1, bits, pixel_bytes)
                    path = os.path.join(self.folder, name)
                    with open(path, "wb") as file:
                        file.write(contents)
                    image = self.loaded(load_path, string_arg(path))
                    self.assertEqual((width_of(image), bits_of(image)), (2, bits))
                    self.assertEqual(pixels_of(image, 2), argb)
                    saved = io.BytesIO()
                    save_to_stream(image, lent(saved))
                    self.assertEqual(saved.getvalue(), contents)

    def test_a_python_file_object_is_read_from_its_position_and_written_back_there(self):
        pixel_bytes, _ = LAYOUTS[24]
        file = io.BytesIO(b"head" + image_file(2, 1, 24, pixel_bytes) + b"tail")
        file.seek(4)
        image = self.loaded(load_stream, lent(file))
        self.assertEqual(file.tell(), 4 + 16 + 6, "the image's bytes are read, no more")
        rotate_flip(image, 1)
        set_pixel(image, 0, 1, -1)
        save(image)
        self.assertEqual(file.getvalue(), b"head" + image_file(1, 2, 24, [pixel_bytes[0], b"\xff\xff\xff"]))

    def test_saving_over_a_file_needs_over_write(self):
        path = os.path.join(self.folder, "twice.zsri")
        image = self.loaded(load_stream, lent(io.BytesIO(image_file(2, 1, 8, LAYOUTS[8][0]))))
        save_to_path(image, string_arg(path), 0)
        with self.assertRaises(RuntimeError) as raised:
            save_to_path(image, string_arg(path), 0)
        self.assertEqual(str(raised.exception),
                         "Proxy error(System.IO.IOException): The file '%s' already exists." % path)
        save_to_path(image, string_arg(path), 1)
        with open(path, "rb") as file:
            self.assertEqual(file.read(), image_file(2, 1, 8, LAYOUTS[8][0]))

    def test_loading_fails_as_the_managed_side_does(self):
        missing = os.path.join(self.folder, "fehlt-\u00e4.zsri")
        cases = [
            (load_path, string_arg(missing), "System.IO.FileNotFoundException",
             "Could not find file '%s'." % missing),
            (load_stream, lent(io.BytesIO(image_file(2, 2, 24, LAYOUTS[24][0]))), "System.IO.EndOfStreamException",
             "Unable to read beyond the end of the stream."),
            (load_stream, lent(io.BytesIO(b"ZSRI" + struct.pack("<iiB3x", 1, 1, 16))),
             "System.NotSupportedException", "Cannot open an image: 16 bits per pixel are not supported."),
            (load_stream, lent(io.BytesIO(b"ZSRI" + struct.pack("<iiB3x", -1, 1, 8))),
             "System.IO.InvalidDataException", "Cannot open an image: its size -1 x 1 is not valid."),
        ]
        for load, argument, exception_type, message in cases:
            with self.subTest(exception_type):
                with self.assertRaises(RuntimeError) as raised:
                    load(argument)
                self.assertEqual(str(raised.exception), "Proxy error(%s): %s" % (exception_type, message))

    def test_a_failing_file_object_fails_the_load_with_its_exception(self):
        class Failing(io.RawIOBase):
            def readable(self):
                return True

            def readinto(self, buffer):
                raise OSError("disk on fire")

        with self.assertRaises(RuntimeError) as raised:
            load_stream(lent(Failing()))
        self.assertIn("disk on fire", str(raised.exception))
        self.assertTrue(str(raised.exception).startswith("Proxy error(Zorvik.Tiblor.Interop.PythonException): "))


if __name__ == "__main__":
    unittest.main()
