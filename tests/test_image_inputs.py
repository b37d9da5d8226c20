"""What an image call is given is kept, or the call fails: the pixels of
Image.create with options, whether a registered creator or the stand-in makes
the image (a wrong count refused before a creator is asked); an image drawn
onto itself, read as it was before the draw, in every draw form; the stream
source of the options an image is made with, which its save writes to."""
import ctypes
import io
import struct
import unittest

import _core_objects as native
import zorvik.imaging as imaging
import zorvik.lumiret as lumiret
from support import standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401

PIXELS = [1, 2, 3, 4]
STREAM_SOURCE = "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_Sources.WrpCs_StreamSo_54F16736"
FREE = standin.managed_function("Zorvik.Tiblor.Interop.ExchangeHost", "FreeInstance", None, ctypes.c_void_p)


def raster_file(width, height, pixels):
    """The stand-in's raster format, 32 bits a pixel."""
    return b"ZSRI" + struct.pack("<iiB3x", width, height, 32) + struct.pack("<%di" % len(pixels), *pixels)


def creator_descriptor(asked, makes):
    """A Python creator descriptor that takes every request, noting its
    width and height, and answers `makes(width, height)`."""

    class Creator(imaging.IImageCreator):
        def create(self, stream_container, image_options, width, height):
            asked.append((width, height))
            return makes(width, height)

    class Descriptor(imaging.IImageCreatorDescriptor):
        supported_format = imaging.FileFormat.BMP

        def can_create(self, image_options):
            return True

        def create_instance(self):
            return Creator()

    return Descriptor()


def outcome(action):
    """What `action()` answered, or the managed exception it raised."""
    try:
        return action()
    except RuntimeError as error:
        text = str(error)
        return text[len("Proxy error("):text.index(")")]


class CreatedPixelsTest(unittest.TestCase):
    def setUp(self):
        standin.reset_image_registries()
        self.addCleanup(standin.reset_image_registries)

    def created(self, makes, pixels):
        """The pixels of the image made, or what was raised, and the
        creator's requests (None: no creator registered)."""
        asked = None
        if makes is not None:
            asked = []
            imaging.ImageCreatorsRegistry.register_creator(creator_descriptor(asked, makes))

        def create():
            image = imaging.Image.create(None, 2, 2, pixels)
            if image is None:
                return None
            with image:
                raster = imaging.RasterImage._cast_as(image).value
                return "no raster image" if raster is None else list(raster.load_argb_32_pixels(raster.bounds))

        answer = outcome(create)
        standin.reset_image_registries()
        return answer, asked

    def test_the_pixels_reach_the_image_or_the_call_fails(self):
        svg = imaging.fileformats.svg.SvgImage
        # (case, what the creator makes (None: no creator), pixels, outcome, creator's requests).
        cases = [
            ("made by the stand-in", None, PIXELS, PIXELS, None),
            ("a wrong count, by the stand-in", None, PIXELS[:3], "System.ArgumentException", None),
            ("made by a creator", lambda w, h: imaging.RasterImage.create(w, h), PIXELS, PIXELS, [(2, 2)]),
            ("a creator's larger image, from its corner", lambda w, h: imaging.RasterImage.create(w + 1, h),
             PIXELS, [1, 2, 0, 3, 4, 0], [(2, 2)]),
            ("a wrong count, before a creator is asked", lambda w, h: imaging.RasterImage.create(w, h),
             PIXELS[:3], "System.ArgumentException", []),
            ("a creator's smaller image", lambda w, h: imaging.RasterImage.create(1, 1), PIXELS,
             "System.ArgumentOutOfRangeException", [(2, 2)]),
            ("a creator's vector image", lambda w, h: svg(w, h), PIXELS, "System.InvalidCastException", [(2, 2)]),
            ("a creator's None", lambda w, h: None, PIXELS, "System.NullReferenceException", [(2, 2)]),
        ]
        for case, makes, pixels, expected, asked in cases:
            with self.subTest(case):
                self.assertEqual(self.created(makes, pixels), (expected, asked))


class DrawnOntoItselfTest(unittest.TestCase):
    # (form, the draw of `image` onto its own graphics, its pixels after):
    # at (1, 0) it keeps its size, in a rectangle (1, 0, 8, 1) it is
    # stretched twice as wide.
    SHIFTED, STRETCHED = [1, 1, 2, 3], [1, 1, 1, 2]
    DRAWS = [
        ("draw_image Point", lambda g, i: g.draw_image(i, imaging.Point(1, 0)), SHIFTED),
        ("draw_image PointF", lambda g, i: g.draw_image(i, imaging.PointF(1, 0)), SHIFTED),
        ("draw_image x, y", lambda g, i: g.draw_image(i, 1, 0), SHIFTED),
        ("draw_image float x, y", lambda g, i: g.draw_image(i, 1.0, 0.0), SHIFTED),
        ("draw_image Rectangle", lambda g, i: g.draw_image(i, imaging.Rectangle(1, 0, 8, 1)), STRETCHED),
        ("draw_image RectangleF", lambda g, i: g.draw_image(i, imaging.RectangleF(1, 0, 8, 1)), STRETCHED),
        ("draw_image x, y, width, height", lambda g, i: g.draw_image(i, 1, 0, 8, 1), STRETCHED),
        ("draw_image float x, y, width, height", lambda g, i: g.draw_image(i, 1.0, 0.0, 8.0, 1.0), STRETCHED),
        ("draw_image_at_point", lambda g, i: g.draw_image_at_point(i, imaging.Point(1, 0)), SHIFTED),
        ("draw_image_at_point_f", lambda g, i: g.draw_image_at_point_f(i, imaging.PointF(1, 0)), SHIFTED),
        ("draw_image_at_xy", lambda g, i: g.draw_image_at_xy(i, 1, 0), SHIFTED),
        ("draw_image_at_xyf", lambda g, i: g.draw_image_at_xyf(i, 1.0, 0.0), SHIFTED),
        ("draw_image_in_rectangle", lambda g, i: g.draw_image_in_rectangle(i, imaging.Rectangle(1, 0, 8, 1)),
         STRETCHED),
        ("draw_image_rectangle_f", lambda g, i: g.draw_image_rectangle_f(i, imaging.RectangleF(1, 0, 8, 1)),
         STRETCHED),
        ("draw_image_in_rect", lambda g, i: g.draw_image_in_rect(i, 1, 0, 8, 1), STRETCHED),
        ("draw_image_in_rect_f", lambda g, i: g.draw_image_in_rect_f(i, 1.0, 0.0, 8.0, 1.0), STRETCHED),
    ]

    def test_the_image_is_read_as_it_was_before_the_draw(self):
        for form, draw, expected in self.DRAWS:
            with self.subTest(form):
                with imaging.RasterImage.create(4, 1, PIXELS) as image:
                    draw(imaging.Graphics(image), image)
                    self.assertEqual(list(image.load_argb_32_pixels(image.bounds)), expected)


class StreamSourceTest(unittest.TestCase):
    HEAD, REST = b"head", b"x" * 64

    def python_file(self):
        """A stream source over a Python file object at 4, and its bytes."""
        stream = io.BytesIO(self.HEAD + self.REST)
        stream.seek(len(self.HEAD))
        return imaging.sources.StreamSource(stream), stream.getvalue

    def managed_stream(self):
        """A stream source over a managed memory stream at 4, and its bytes."""
        stream = standin.new_memory_stream(self.HEAD + self.REST)
        self.addCleanup(FREE, stream)
        for _ in self.HEAD:
            standin.stream_read_byte(stream)
        made = standin.managed_function(STREAM_SOURCE, "ctor_001_StreamSource", ctypes.c_void_p,
                                        ctypes.POINTER(standin.VariantArg))(ctypes.byref(standin.VariantArg(0, stream)))
        source = imaging.sources.StreamSource._reinterpret_obj(native.wrap("sealed", made, lumiret.Object))
        return source, lambda: standin.memory_stream_contents(stream)

    def test_an_image_made_on_a_stream_source_saves_to_its_stream(self):
        # From where the stream stood as the image was made, cut after it.
        for form, source in (("a Python file object", self.python_file), ("a managed stream", self.managed_stream)):
            with self.subTest(form):
                options = imaging.imageoptions.PngOptions()
                options.source, contents = source()
                with imaging.Image.create(options, 2, 1) as image:
                    self.assertEqual(contents(), self.HEAD + self.REST)
                    raster = imaging.RasterImage._cast_to(image).value
                    raster.save_argb_32_pixels(imaging.Rectangle(0, 0, 2, 1), [5, 6])
                    del options
                    image.save()
                self.assertEqual(contents(), self.HEAD + raster_file(2, 1, [5, 6]))


if __name__ == "__main__":
    unittest.main()
