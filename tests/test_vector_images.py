"""Images the stand-in keeps no pixels of (the vector formats' images, the
recorders' images, the pages of a CDR or ODG document): every member they
inherit from Image and DataStreamSupporter answers as the model does, with the
object's fields or the default (zero, None, nothing written, nothing drawn),
never refusing the image for not being a raster one; a disposed one raises
ObjectDisposedException, an object of another class InvalidCastException."""
import ctypes
import io
import os
import tempfile
import unittest

import _core_objects as native
import zorvik.imaging as imaging
import zorvik.lumiret as lumiret
from support import standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401
from support.objects import inline_handle

ff = imaging.fileformats
options = imaging.imageoptions
IMAGE = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Image_F2A51E93"
DATA_STREAM = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_DataStre_696F6C95"
RESIZE_SETTINGS = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_ImageRes_5D7C30A4"
JPEG_EXIF = "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_Exif.WrpCs_JpegExif_D7D0B138"
DISPOSED = "System.ObjectDisposedException"
INVALID_CAST = "System.InvalidCastException"
SIZE = imaging.Size(100, 100)


def model_object(wrapper_class, view=None):
    """An object of the stand-in's model, made by no constructor, seen as
    `view` (none: a zorvik.lumiret.Object)."""
    made = native.wrap("sealed", standin.new_model_object(wrapper_class), lumiret.Object)
    return made if view is None else view._reinterpret_obj(made)


def recorded(recorder):
    recorder.draw_line(imaging.Pen(imaging.Color.red, 1.0), 0, 0, 10, 10)
    return recorder.end_recording()


def container():
    return imaging.StreamContainer(io.BytesIO(b"any bytes"))


# (name, a new image, its save options).
IMAGES = [
    ("SvgImage", lambda: ff.svg.SvgImage(3, 2), options.SvgOptions),
    ("EmfImage", lambda: ff.emf.EmfImage(100, 50), options.EmfOptions),
    ("WmfImage", lambda: ff.wmf.WmfImage(5, 6), options.WmfOptions),
    ("EmfImage recorded",
     lambda: recorded(ff.emf.graphics.EmfRecorderGraphics2D(imaging.Rectangle(0, 0, 10, 10), SIZE, SIZE)),
     options.EmfOptions),
    ("WmfImage recorded", lambda: recorded(ff.wmf.graphics.WmfRecorderGraphics2D(imaging.Rectangle(0, 0, 10, 10), 96)),
     options.WmfOptions),
    ("CdrImage", lambda: ff.cdr.CdrImage(io.BytesIO(b"any bytes"), None), options.PngOptions),
    ("CdrImagePage",
     lambda: ff.cdr.CdrImagePage._cast_to(ff.cdr.CdrImage(io.BytesIO(b"any bytes"), None).pages[0]).value,
     options.PngOptions),
    ("CmxImage", lambda: ff.cmx.CmxImage(None, None), options.PngOptions),
    ("OdgImage", lambda: ff.opendocument.OdgImage(container()), options.PngOptions),
    ("OtgImage", lambda: ff.opendocument.OtgImage(container()), options.PngOptions),
    ("OdgImage page", lambda: ff.opendocument.OdgImage(container()).pages[0], options.PngOptions),
]
# The width and height the images made for a size were made with (the
# others keep none).
MADE_SIZES = {"SvgImage": (3, 2), "EmfImage": (100, 50), "WmfImage": (5, 6)}
# (member, statement on `image` with `folder`, `save_options`, `made` (its
# width and height, None for none) and `exif`, a JPEG EXIF block whose artist
# is "someone"): each completes.
MEMBERS = [
    ("size", "assert image.size == (made and imaging.Size(*made))"),
    ("bounds", "assert image.bounds == (made and imaging.Rectangle(0, 0, *made))"),
    ("container", "assert image.container is None"),
    ("bits_per_pixel", "assert image.bits_per_pixel == 0"),
    ("width and height", "assert (image.width, image.height) == (made or (0, 0))"),
    ("save with options", "stream = io.BytesIO(); image.save(stream, save_options()); assert stream.getvalue() == b''"),
    ("save a rectangle", "image.save(io.BytesIO(), save_options(), imaging.Rectangle(0, 0, 1, 1))"),
    ("save to a stream", "stream = io.BytesIO(); image.save(stream); assert stream.getvalue() == b''"),
    ("save to a path with options",
     "path = os.path.join(folder, 'saved'); image.save(path, save_options()); assert not os.path.exists(path)"),
    ("save to a path", "path = os.path.join(folder, 'saved'); image.save(path); assert not os.path.exists(path)"),
    ("save to its source", "image.save()"),
    ("resize", "image.resize(4, 5)"),
    ("resize by type", "image.resize(4, 5, imaging.ResizeType.BILINEAR_RESAMPLE)"),
    ("resize by settings", "image.resize(4, 5, imaging.ImageResizeSettings())"),
    ("crop", "image.crop(imaging.Rectangle(0, 0, 1, 1))"),
    ("crop by shifts", "image.crop(0, 0, 1, 1)"),
    ("rotate_flip", "image.rotate_flip(imaging.RotateFlipType.ROTATE_90_FLIP_NONE)"),
    ("cache_data", "image.cache_data(); assert not image.is_cached"),
    ("exif_data kept", "image.exif_data = exif;"
                       " assert imaging.exif.JpegExifData._cast_to(image.exif_data).value.artist == 'someone'"),
]
# The entries of Image and DataStreamSupporter an SvgImage's members call
# (the others are its own or VectorImage's).
SVG_ENTRIES = {
    "size": [(IMAGE, "get_Size")], "bounds": [(IMAGE, "get_Bounds")], "container": [(IMAGE, "get_Container")],
    "save with options": [(IMAGE, "call_004_Save")], "save a rectangle": [(IMAGE, "call_005_Save")],
    "save to a stream": [(DATA_STREAM, "call_001_Save")], "save to a path with options": [(IMAGE, "call_002_Save")],
    "save to a path": [(IMAGE, "call_001_Save")], "save to its source": [(IMAGE, "call_000_Save")],
    "resize": [(IMAGE, "call_000_Resize")], "crop by shifts": [(IMAGE, "call_001_Crop")],
    "exif_data kept": [(IMAGE, "set_ExifData"), (IMAGE, "get_ExifData")],
}


def outcome(statement, image, save_options, folder, made=None):
    """"done", or what went wrong: a managed exception's first line, a wrong answer."""
    exif = model_object(JPEG_EXIF, imaging.exif.JpegExifData)
    exif.artist = "someone"
    try:
        exec(statement, {"image": image, "save_options": save_options, "folder": folder, "exif": exif, "io": io,
                         "os": os, "imaging": imaging, "made": made})
        return "done"
    except AssertionError as error:
        return "wrong answer: %s" % (error,)
    except RuntimeError as error:
        return str(error).splitlines()[0]


def managed_type(error):
    text = str(error)
    return text[len("Proxy error("):text.index(")")]


class InheritedMembersTest(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name

    def test_every_member_answers_as_the_model(self):
        for name, make, save_options in IMAGES:
            image = make()
            with self.subTest(image=name):
                self.assertNotIsInstance(image, imaging.RasterImage)
                outcomes = {member: outcome(statement, image, save_options, self.folder, MADE_SIZES.get(name))
                            for member, statement in MEMBERS}
                self.assertEqual(outcomes, {member: "done" for member, _ in MEMBERS})

    def test_each_inherited_entry_is_called_once(self):
        # The model answers in the place of the image class's entry, not
        # after it: one call of that entry.
        image = ff.svg.SvgImage(3, 2)
        for member, statement in MEMBERS:
            expected = SVG_ENTRIES.get(member)
            if expected is None:
                continue
            with self.subTest(member):
                standin.clear_call_log()
                standin.enable_call_log()
                try:
                    self.assertEqual(outcome(statement, image, options.SvgOptions, self.folder, (3, 2)), "done")
                finally:
                    standin.enable_call_log(False)
                called = [tuple(line.rsplit(".", 1)) for line in standin.call_log()]
                self.assertEqual([entry for entry in called if entry[0] in (IMAGE, DATA_STREAM)], expected)

    def test_the_fields_of_the_model_answer(self):
        # An ODG document's page is a plain Image of the model: what its
        # fields hold is what the Image members read.
        page = ff.opendocument.OdgImage(container()).pages[0]
        standin.set_model_field_bits(inline_handle(page), "Width", 7)
        standin.set_model_field_bits(inline_handle(page), "BitsPerPixel", 24)
        self.assertEqual((page.width, page.height, page.bits_per_pixel), (7, 0, 24))

    def test_a_disposed_image_raises(self):
        for name, make, save_options in IMAGES:
            image = make()
            image.__exit__(None, None, None)
            with self.subTest(image=name):
                for statement in ("image.size", "image.save(io.BytesIO(), save_options())", "image.resize(4, 5)",
                                  "image.save(io.BytesIO())", "image.crop(0, 0, 1, 1)",
                                  "imaging.Graphics(imaging.RasterImage.create(2, 2)).draw_image_at_xy(image, 0, 0)"):
                    self.assertEqual(outcome(statement, image, save_options, self.folder).partition(":")[0],
                                     "Proxy error(%s)" % DISPOSED, statement)

    def test_an_object_of_another_class_is_refused(self):
        other = model_object(RESIZE_SETTINGS)
        for owner, entry, restype, arguments, expected_type in [
                (IMAGE, "get_Width", ctypes.c_int32, (), "Zorvik.Imaging.Image"),
                (IMAGE, "get_Size", ctypes.c_void_p, (), "Zorvik.Imaging.Image"),
                (IMAGE, "call_000_Resize", None, (4, 5), "Zorvik.Imaging.Image"),
                (DATA_STREAM, "get_IsCached", ctypes.c_int32, (), "Zorvik.Imaging.DataStreamSupporter")]:
            with self.subTest(entry):
                function = standin.managed_function(owner, entry, restype, ctypes.c_void_p,
                                                    *[ctypes.c_int32] * len(arguments))
                with self.assertRaises(RuntimeError) as raised:
                    function(inline_handle(other), *arguments)
                self.assertEqual(managed_type(raised.exception), INVALID_CAST)
                self.assertIn("to type '%s'" % expected_type, str(raised.exception))


class DrawnImageTest(unittest.TestCase):
    PIXELS = [-1, 0x11223344, 0x55667788, -16777216]

    def canvas(self):
        canvas = imaging.RasterImage.create(2, 2)
        canvas.save_argb_32_pixels(canvas.bounds, self.PIXELS)
        return canvas

    def pixels(self, canvas):
        return list(canvas.load_argb_32_pixels(canvas.bounds))

    def test_an_image_without_pixels_of_the_stand_in_draws_nothing(self):
        draws = [
            ("at a point", lambda g, image: g.draw_image(image, imaging.Point(0, 0))),
            ("at x, y", lambda g, image: g.draw_image_at_xy(image, 0, 0)),
            ("in a rectangle", lambda g, image: g.draw_image(image, imaging.RectangleF(0, 0, 2, 2))),
            ("in x, y, width, height", lambda g, image: g.draw_image_in_rect(image, 0, 0, 2, 2)),
        ]
        for name, make, _ in IMAGES:
            image = make()
            for how, draw in draws:
                with self.subTest(image=name, drawn=how):
                    canvas = self.canvas()
                    draw(imaging.Graphics(canvas), image)
                    self.assertEqual(self.pixels(canvas), self.PIXELS)


if __name__ == "__main__":
    unittest.main()
