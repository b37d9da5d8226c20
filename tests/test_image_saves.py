"""Saves with options ask the registered exporters first, for every image the
save forms with options reach (a raster image, the vector images, a GIF image)
to a path and to a stream; when none takes the image it saves as without
them: a raster image in the stand-in's format, a GIF image to a stream as its
blocks and to a path as a raster image, a vector image nowhere.  A GIF image's
stream form refuses what its path form refuses: a disposed image, a rectangle
outside it."""
import io
import os
import tempfile
import unittest

import zorvik.imaging as imaging
from support import standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401
from support.objects import inline_handle

ff = imaging.fileformats
MARK = b"exported"
RECTANGLE = imaging.Rectangle(0, 0, 1, 1)
DISPOSED = "System.ObjectDisposedException"
PNG_OPTIONS = "Zorvik.Imaging.ImageOptions.PngOptions"
# What a save writes when no exporter takes the image.
RASTER, GIF, NOTHING = "stand-in raster", "GIF blocks", "nothing"


def written(data):
    if data is None or data == b"":
        return NOTHING
    if data.startswith(b"ZSRI"):
        return RASTER
    if data.startswith(b"GIF89a"):
        return GIF
    return data


def odg():
    return ff.opendocument.OdgImage(imaging.StreamContainer(io.BytesIO(b"any bytes")))


# (kind, a new image, its run-time type, written to a path, written to a stream).
IMAGES = [
    ("raster", lambda: imaging.RasterImage.create(2, 2), "Zorvik.Standin.RawRasterImage", RASTER, RASTER),
    ("SVG", lambda: ff.svg.SvgImage(3, 2), "Zorvik.Imaging.FileFormats.Svg.SvgImage", NOTHING, NOTHING),
    ("EMF", lambda: ff.emf.EmfImage(100, 50), "Zorvik.Imaging.FileFormats.Emf.EmfImage", NOTHING, NOTHING),
    ("WMF", lambda: ff.wmf.WmfImage(5, 6), "Zorvik.Imaging.FileFormats.Wmf.WmfImage", NOTHING, NOTHING),
    ("CDR", lambda: ff.cdr.CdrImage(io.BytesIO(b"any bytes"), None), "Zorvik.Imaging.FileFormats.Cdr.CdrImage",
     NOTHING, NOTHING),
    ("CMX", lambda: ff.cmx.CmxImage(None, None), "Zorvik.Imaging.FileFormats.Cmx.CmxImage", NOTHING, NOTHING),
    ("ODG", odg, "Zorvik.Imaging.FileFormats.OpenDocument.OdgImage", NOTHING, NOTHING),
    ("ODG page", lambda: odg().pages[0], "Zorvik.Imaging.Image", NOTHING, NOTHING),
    ("GIF", lambda: ff.gif.GifImage(ff.gif.blocks.GifFrameBlock(2, 2)), "Zorvik.Imaging.FileFormats.Gif.GifImage",
     RASTER, GIF),
]
# (form, whether it saves to a path, the save of `image` to `target` with `options`).
FORMS = [
    ("save(path, options)", True, lambda image, target, options: image.save(target, options)),
    ("save(path, options, rectangle)", True, lambda image, target, options: image.save(target, options, RECTANGLE)),
    ("save(stream, options)", False, lambda image, target, options: image.save(target, options)),
    ("save(stream, options, rectangle)", False,
     lambda image, target, options: image.save(target, options, RECTANGLE)),
    ("save_with_options", True, lambda image, target, options: image.save_with_options(target, options)),
    ("save_with_options_rect", True,
     lambda image, target, options: image.save_with_options_rect(target, options, RECTANGLE)),
    ("save_to_stream_with_options", False,
     lambda image, target, options: image.save_to_stream_with_options(target, options)),
    ("save_to_stream_with_options_rect", False,
     lambda image, target, options: image.save_to_stream_with_options_rect(target, options, RECTANGLE)),
]
# The stream forms of a GIF image, with options and without.
GIF_STREAM_SAVES = [
    ("save(stream)", lambda image, stream: image.save(stream)),
    ("save_to_stream", lambda image, stream: image.save_to_stream(stream)),
] + [(form, lambda image, stream, save=save: save(image, stream, imaging.imageoptions.PngOptions()))
     for form, to_path, save in FORMS if not to_path]


def exporter_descriptor(seen, takes=True, before=None):
    """A Python exporter descriptor noting each image it is asked about and
    each export (the image's run-time type, the bounds), writing MARK;
    `before(image)` runs as it is asked."""

    class Exporter(imaging.IImageExporter):
        def export(self, image, stream, options_base, *bounds):
            seen.append(("export", standin.object_type_name(inline_handle(image)),
                         standin.object_type_name(inline_handle(options_base)),
                         [(b.x, b.y, b.width, b.height) for b in bounds]))
            stream.write(MARK)

    class Descriptor(imaging.IImageExporterDescriptor):
        supported_format = imaging.FileFormat.BMP

        def can_export(self, image, options_base):
            seen.append(("can_export", standin.object_type_name(inline_handle(image))))
            if before is not None:
                before(image)
            return takes

        def create_instance(self):
            return Exporter()

    return Descriptor()


class ExportersTest(unittest.TestCase):
    def setUp(self):
        standin.reset_image_registries()
        self.addCleanup(standin.reset_image_registries)
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name

    def saved(self, make, form, to_path, save):
        """What the save wrote, and what it raised (None for nothing)."""
        image = make()
        path = os.path.join(self.folder, form)
        target = path if to_path else io.BytesIO()
        try:
            save(image, target, imaging.imageoptions.PngOptions())
            error = None
        except RuntimeError as raised:
            error = str(raised).splitlines()[0]
        if to_path:
            data = None
            if os.path.exists(path):
                with open(path, "rb") as file:
                    data = file.read()
                os.remove(path)
        else:
            data = target.getvalue()
        return written(data), error

    def test_a_registered_exporter_is_asked_for_every_image(self):
        for kind, make, type_name, _, _ in IMAGES:
            with self.subTest(image=kind):
                standin.reset_image_registries()
                seen = []
                imaging.ImageExportersRegistry.register_exporter(exporter_descriptor(seen))
                outcomes = {form: self.saved(make, form, to_path, save) for form, to_path, save in FORMS}
                self.assertEqual(outcomes, {form: (MARK, None) for form, _, _ in FORMS})
                exports = [("can_export", type_name), ("export", type_name, PNG_OPTIONS, [])]
                bounded = [("can_export", type_name), ("export", type_name, PNG_OPTIONS, [(0, 0, 1, 1)])]
                self.assertEqual(seen, sum((bounded if "rect" in form else exports for form, _, _ in FORMS), []))

    def test_with_no_exporter_taking_it_each_image_saves_as_before(self):
        for registered in ("none registered", "one declining"):
            for kind, make, type_name, to_a_path, to_a_stream in IMAGES:
                with self.subTest(registered, image=kind):
                    standin.reset_image_registries()
                    seen = []
                    if registered != "none registered":
                        imaging.ImageExportersRegistry.register_exporter(exporter_descriptor(seen, takes=False))
                    outcomes = {form: self.saved(make, form, to_path, save) for form, to_path, save in FORMS}
                    self.assertEqual(outcomes, {form: (to_a_path if to_path else to_a_stream, None)
                                                for form, to_path, _ in FORMS})
                    self.assertEqual(seen, [] if registered == "none registered" else
                                     [("can_export", type_name)] * len(FORMS))

    def test_an_image_disposed_by_a_declining_exporter_is_not_saved(self):
        def dispose(image):
            image.__exit__(None, None, None)

        for kind, make, _, _, _ in IMAGES:
            with self.subTest(image=kind):
                standin.reset_image_registries()
                imaging.ImageExportersRegistry.register_exporter(exporter_descriptor([], False, dispose))
                outcomes = {form: self.saved(make, form, to_path, save) for form, to_path, save in FORMS}
                self.assertEqual({form: (data, error and error.partition(":")[0])
                                  for form, (data, error) in outcomes.items()},
                                 {form: (NOTHING, "Proxy error(%s)" % DISPOSED) for form, _, _ in FORMS})


class GifStreamSaveTest(unittest.TestCase):
    def gif(self):
        return ff.gif.GifImage(ff.gif.blocks.GifFrameBlock(2, 2))

    def test_a_disposed_gif_image_is_refused(self):
        for form, save in GIF_STREAM_SAVES:
            with self.subTest(form):
                image = self.gif()
                image.__exit__(None, None, None)
                stream = io.BytesIO()
                with self.assertRaises(RuntimeError) as raised:
                    save(image, stream)
                self.assertTrue(str(raised.exception).startswith("Proxy error(%s)" % DISPOSED), raised.exception)
                self.assertEqual(stream.getvalue(), b"")

    def test_a_rectangle_outside_the_image_is_refused_as_by_the_path_form(self):
        outside = imaging.Rectangle(5, 5, 1, 1)
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        path, stream = os.path.join(folder.name, "saved"), io.BytesIO()
        for form, target in (("to a path", path), ("to a stream", stream)):
            with self.subTest(form):
                with self.assertRaisesRegex(RuntimeError, r"^Proxy error\(System\.ArgumentException\)"):
                    self.gif().save(target, imaging.imageoptions.PngOptions(), outside)
        self.assertFalse(os.path.exists(path))
        self.assertEqual(stream.getvalue(), b"")


if __name__ == "__main__":
    unittest.main()
