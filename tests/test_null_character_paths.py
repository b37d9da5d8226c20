"""A path holding U+0000 is refused by every entry that reads or writes a file
by path, before the file system sees it (which would end the path there and
reach another file): System.ArgumentException "Null character in path."
naming the entry's parameter."""
import os
import tempfile
import unittest

import zorvik.imaging as imaging
from support import standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401

ff = imaging.fileformats
REFUSED = "Proxy error(System.ArgumentException): Null character in path. (Parameter '%s')"


def image():
    return imaging.RasterImage.create(2, 1)


def save_on_file_source(path):
    options = imaging.imageoptions.PngOptions()
    options.source = imaging.sources.FileCreateSource(path)
    with imaging.Image.create(options, 2, 1) as made:
        made.save()


def save(method, *arguments):
    def saving(path):
        with image() as saved:
            getattr(saved, method)(path, *arguments)
    return saving



def load_with_a_loader(path):
    """The registered loaders are asked over the file's bytes first."""
    class Descriptor(imaging.IImageLoaderDescriptor):
        supported_format = imaging.FileFormat.BMP

        def can_load(self, stream_container, load_options):
            return False

        def create_instance(self):
            return None

    imaging.ImageLoadersRegistry.register_loader(Descriptor())
    try:
        with imaging.Image.load(path):
            pass
    finally:
        standin.reset_image_registries()


def save_as_data(*arguments):
    def saving(path):
        with image() as saved:
            imaging.DataStreamSupporter.save(saved, path, *arguments)
    return saving


BOUNDS = imaging.Rectangle(0, 0, 1, 1)
# name: (what is done with the path, the parameter named)
READING = {
    "Image.load": (imaging.Image.load, "filePath"),
    "Image.load with options": (lambda p: imaging.Image.load(p, imaging.LoadOptions()), "filePath"),
    "Image.load_with_options": (lambda p: imaging.Image.load_with_options(p, imaging.LoadOptions()), "filePath"),
    "Image.load, a loader registered": (load_with_a_loader, "filePath"),
    "BmpImage": (ff.bmp.BmpImage, "path"),
    "PngImage": (ff.png.PngImage, "path"),
    "PngImage with a colour type": (lambda p: ff.png.PngImage(p, ff.png.PngColorType.GRAYSCALE), "path"),
    "JpegImage": (ff.jpeg.JpegImage, "path"),
    "Jpeg2000Image": (ff.jpeg2000.Jpeg2000Image, "path"),
    "TgaImage": (ff.tga.TgaImage, "path"),
    "WebPImage": (ff.webp.WebPImage, "path"),
    "TiffFrame": (ff.tiff.TiffFrame, "path"),
    "GifFrameBlock": (ff.gif.blocks.GifFrameBlock, "path"),
    "GifFrameBlock at a place": (lambda p: ff.gif.blocks.GifFrameBlock(p, 1, 2), "path"),
}
WRITING = {
    "Image.save": (save("save"), "filePath"),
    "Image.save with options": (save("save", imaging.imageoptions.PngOptions()), "filePath"),
    "Image.save with bounds": (save("save", imaging.imageoptions.PngOptions(), BOUNDS), "filePath"),
    "Image.save_with_options": (save("save_with_options", imaging.imageoptions.PngOptions()), "filePath"),
    "Image.save_with_options_rect": (save("save_with_options_rect", imaging.imageoptions.PngOptions(), BOUNDS),
                                     "filePath"),
    "DataStreamSupporter.save": (save_as_data(), "filePath"),
    "DataStreamSupporter.save, not over a file": (save_as_data(False), "filePath"),
    "the save of an image made on a FileCreateSource": (save_on_file_source, "filePath"),
}


class NullCharacterPathTest(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name
        # What a path cut at its U+0000 names: an image to read, a file not
        # to replace.
        self.cut = os.path.join(self.folder, "a")
        with image() as made:
            made.save(self.cut)
        with open(self.cut, "rb") as file:
            self.contents = file.read()

    def assert_refused(self, action, parameter):
        for path in (self.cut + "\0.zsri", self.cut + "\0"):
            with self.assertRaises(RuntimeError) as raised:
                made = action(path)
                if made is not None:
                    with made:
                        pass
            self.assertEqual(str(raised.exception), REFUSED % parameter)

    def test_reading_by_such_a_path_reads_nothing(self):
        for name, (action, parameter) in READING.items():
            with self.subTest(name):
                self.assert_refused(action, parameter)

    def test_writing_by_such_a_path_writes_nothing(self):
        for name, (action, parameter) in WRITING.items():
            with self.subTest(name):
                os.utime(self.cut, (0, 0))
                self.assert_refused(action, parameter)
                self.assertEqual(os.listdir(self.folder), ["a"])
                self.assertEqual(os.stat(self.cut).st_mtime, 0)
                with open(self.cut, "rb") as file:
                    self.assertEqual(file.read(), self.contents)


class NullCharacterTextTest(unittest.TestCase):
    def test_a_text_that_is_no_path_may_hold_it(self):
        found = imaging.ImageLoadersRegistry.get_first_supported_descriptor_by_type_name(
            "Zorvik.Standin.ZsriLoaderDescriptor\0")
        self.assertIsNone(found)


if __name__ == "__main__":
    unittest.main()
