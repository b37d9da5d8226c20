"""RasterImage.load_raw_data hands the raw bytes of a rectangle to a partial
raw-data loader row by row, in the image's own layout: a managed loader
records what it received, a Python one is called through its reverse entry."""
import ctypes
import gc
import io
import struct
import unittest

import zorvik.imaging as imaging
from support import standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401
from support.objects import inline_handle

RASTER = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_RasterIm_417C0118"
HANDLE = ctypes.c_void_p
VARIANT = ctypes.POINTER(standin.VariantArg)


def raster_file(width, height, bits, pixels):
    """The stand-in's raster format: each pixel's bytes B, G, R[, A], or gray."""
    body = b"".join(struct.pack("<I", p)[:bits // 8] for p in pixels)
    return b"ZSRI" + struct.pack("<iiB3x", width, height, bits) + body


PIXELS = [0xFF010203, 0xFF040506, 0xFF070809, 0xFF0A0B0C, 0xFF0D0E0F, 0xFF101112]  # 3 x 2


def row_bytes(bits, pixels):
    return b"".join(struct.pack("<I", p)[:bits // 8] for p in pixels)


class ManagedLoaderTest(unittest.TestCase):
    """The rows as the managed side delivers them, to a managed loader."""

    def test_rows_in_the_image_layout(self):
        load_raw_data = standin.managed_function(RASTER, "call_000_LoadRawData", None, HANDLE, VARIANT, HANDLE,
                                                 VARIANT)
        load_raw_data_to = standin.managed_function(RASTER, "call_001_LoadRawData", None, HANDLE, VARIANT,
                                                    VARIANT, HANDLE, VARIANT)
        free = standin.managed_function("Zorvik.Tiblor.Interop.ExchangeHost", "FreeInstance", None, HANDLE)
        for bits in (32, 24):
            with imaging.Image.load_stream(io.BytesIO(raster_file(3, 2, bits, PIXELS))) as image:
                recorder = standin.new_raw_data_recorder()
                loader = standin.VariantArg(0, recorder)
                boxes = imaging.Rectangle(1, 0, 2, 2), imaging.Rectangle(10, 20, 2, 2)  # alive for the calls
                rectangle, destination = (standin.VariantArg(1, inline_handle(box)) for box in boxes)
                with self.subTest(bits=bits):
                    handle = inline_handle(image)
                    load_raw_data(handle, ctypes.byref(rectangle), None, ctypes.byref(loader))
                    load_raw_data_to(handle, ctypes.byref(rectangle), ctypes.byref(destination), None,
                                     ctypes.byref(loader))
                    self.assertEqual(standin.raw_data_record(recorder), [
                        ((1, 0, 2, 1), row_bytes(bits, PIXELS[1:3]), (1, 0), (3, 1), None),
                        ((1, 1, 2, 1), row_bytes(bits, PIXELS[4:6]), (1, 1), (3, 2), None),
                        ((10, 20, 2, 1), row_bytes(bits, PIXELS[1:3]), (10, 20), (12, 21), None),
                        ((10, 21, 2, 1), row_bytes(bits, PIXELS[4:6]), (10, 21), (12, 22), None),
                    ])
                free(recorder)


class PythonLoaderTest(unittest.TestCase):
    def setUp(self):
        self.references = standin.python_references()

    def tearDown(self):
        gc.collect()
        self.assertEqual(standin.python_references(), self.references)

    def test_rows_reach_a_python_loader(self):
        parts = []

        class Rows(imaging.IPartialRawDataLoader):
            def process(self, rectangle, data, start, end):
                parts.append(((rectangle.x, rectangle.y, rectangle.width, rectangle.height), bytes(data),
                              (start.x, start.y), (end.x, end.y)))

        with imaging.Image.load_stream(io.BytesIO(raster_file(3, 2, 32, PIXELS))) as image:
            raster = imaging.RasterImage._cast_to(image).value
            raster.load_raw_data(imaging.Rectangle(0, 0, 3, 2), None, Rows())
        self.assertEqual(parts, [((0, 0, 3, 1), row_bytes(32, PIXELS[0:3]), (0, 0), (3, 1)),
                                 ((0, 1, 3, 1), row_bytes(32, PIXELS[3:6]), (0, 1), (3, 2))])

    def test_a_failed_row_stops_the_loading(self):
        rows = []

        class Failing(imaging.IPartialRawDataLoader):
            def process(self, rectangle, data, start, end):
                rows.append(rectangle.y)
                raise ValueError("row refused")

        with imaging.RasterImage.create(2, 2) as image:
            with self.assertRaises(RuntimeError) as raised:
                image.load_raw_data(imaging.Rectangle(0, 0, 2, 2), None, Failing())
        self.assertTrue(str(raised.exception).startswith("Proxy error("))
        self.assertIn("row refused", str(raised.exception))
        self.assertEqual(rows, [0])


if __name__ == "__main__":
    unittest.main()
