"""Images end to end through the module: load from a path and from Python file
objects, inspect, resize, crop, rotate, read pixels and save again, with the
inherited overloads of the class hierarchy chosen in their try order."""
import ast
import io
import os
import struct
import tempfile
import unittest

from support import standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401

from support import procs
import zorvik.imaging as imaging
from zorvik.imaging import Image, RasterImage, Rectangle

IMAGE = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Image_F2A51E93"
DATA_STREAM = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_DataStre_696F6C95"


def raster_file(width, height, pixels):
    """The stand-in's raster format, 32 bits a pixel (ARGB little-endian)."""
    return b"ZSRI" + struct.pack("<iiB3x", width, height, 32) + struct.pack("<%dI" % len(pixels), *pixels)


def pixels_of(data):
    width, height = struct.unpack_from("<ii", data, 4)
    return width, height, list(struct.unpack_from("<%dI" % (width * height), data, 16))


PIXELS = [0xFF000000 + i for i in range(6)]  # 3 x 2


class RoundTripTest(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name
        self.path = os.path.join(self.folder, "in.zsri")
        with open(self.path, "wb") as out:
            out.write(raster_file(3, 2, PIXELS))

    def test_path_round_trip(self):
        with Image.load(self.path) as image:
            self.assertIs(type(image), Image)  # the declared type, whatever the managed class
            self.assertEqual((image.width, image.height), (3, 2))
            raster = RasterImage._cast_to(image).value
            self.assertIsInstance(raster, RasterImage)
            self.assertEqual(raster.get_argb_32_pixel(2, 1), PIXELS[5] - (1 << 32))
            target = os.path.join(self.folder, "out.zsri")
            image.save(target)
        with open(target, "rb") as saved:
            self.assertEqual(pixels_of(saved.read()), (3, 2, PIXELS))
        self.assertIs(image.disposed, True)

    def test_file_object_round_trip_with_operations(self):
        source = io.BytesIO(raster_file(3, 2, PIXELS))
        with Image.load_stream(source) as image:
            image.crop(Rectangle(1, 0, 2, 2))
            self.assertEqual((image.width, image.height), (2, 2))
            image.resize(4, 4)
            self.assertEqual(image.size.width, 4)
            image.rotate_flip(imaging.RotateFlipType.ROTATE_90_FLIP_NONE)
            out = io.BytesIO()
            image.save(out)
        width, height, pixels = pixels_of(out.getvalue())
        self.assertEqual((width, height), (4, 4))
        self.assertTrue(set(pixels) <= {PIXELS[1], PIXELS[2], PIXELS[4], PIXELS[5]})

    def test_inherited_overloads_in_try_order(self):
        image = Image.load(self.path)
        self.addCleanup(image.__exit__, None, None, None)
        out = io.BytesIO()
        # Image declares no save(stream): DataStreamSupporter's is tried after Image's own.
        self.assertEqual(standin.entries_called(lambda: image.save(out), DATA_STREAM), ["call_001_Save"])
        target = os.path.join(self.folder, "again.zsri")
        self.assertEqual(standin.entries_called(lambda: image.save(target, True), DATA_STREAM), ["call_003_Save"])
        self.assertEqual(standin.entries_called(lambda: image.save(target), IMAGE), ["call_001_Save"])
        with self.assertRaises(TypeError) as caught:
            image.save(1)
        self.assertEqual(len(caught.exception.args[0]), 8)
        raster = RasterImage._cast_to(image).value
        with self.assertRaises(TypeError) as caught:
            raster.save(1)
        self.assertEqual(len(caught.exception.args[0]), 8)

    def test_failures_surface_as_managed_errors(self):
        with self.assertRaises(RuntimeError) as caught:
            Image.load(os.path.join(self.folder, "missing.zsri"))
        self.assertIn("System.IO.FileNotFoundException", str(caught.exception))
        image = Image.load(self.path)
        image.__exit__(None, None, None)
        with self.assertRaises(RuntimeError) as caught:
            image.width
        self.assertIn("System.ObjectDisposedException", str(caught.exception))

    def test_casts_by_run_time_type(self):
        image = Image.load(self.path)
        self.addCleanup(image.__exit__, None, None, None)
        self.assertIs(RasterImage._is_assignable(image), True)
        self.assertIs(imaging.VectorImage._is_assignable(image), False)
        self.assertEqual(imaging.VectorImage._cast_as(image).value, None)
        with self.assertRaises(TypeError) as caught:
            imaging.RasterImage._reinterpret_obj(image)
        self.assertEqual(str(caught.exception),
                         "_reinterpret_obj() expects a .Net Object argument, got a zorvik.imaging.Image object")


class BindingTest(unittest.TestCase):
    def test_bound_on_first_use_in_binding_order(self):
        root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
        with open(os.path.join(root, "api", "catalogue.py"), encoding="utf-8") as source:
            types = {entry["name"]: entry for entry in ast.literal_eval(source.read())["types"]}
        with tempfile.TemporaryDirectory() as folder:
            log = os.path.join(folder, "bind.log")
            path = os.path.join(folder, "in.zsri")
            with open(path, "wb") as out:
                out.write(raster_file(3, 2, PIXELS))
            done = procs.run_python("""
                import zorvik.imaging as imaging
                from support import standin
                print(len(standin.read_bind_log(%r)))
                image = imaging.Image.load(%r)
                imaging.RasterImage._cast_to(image)
                """ % (log, path), ZORVIK_STANDIN_BIND_LOG=log)
            self.assertEqual(done.returncode, 0, done.stderr)
            records = standin.read_bind_log(log)
        bound_at_import = int(done.stdout.decode().split()[0])
        self.assertFalse([r for r in records[:bound_at_import] if "_F2A51E93" in r.class_name])
        for name, class_name in (("Image", IMAGE), ("RasterImage", "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_RasterIm_417C0118")):
            with self.subTest(name):
                methods = [r.method for r in records if r.class_name == class_name]
                entry = types[name]
                self.assertEqual(len(methods), entry["entry_count"])
                self.assertEqual(methods[:len(entry["entries"])], [e[0] for e in entry["entries"]])


if __name__ == "__main__":
    unittest.main()
