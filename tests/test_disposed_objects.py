"""Entries on a disposed object, or given one: the object disposed before
the call, or by Python code the entry runs while it reads its own argument
(a sequence's item, a Python frame's property).  Each raises
System.ObjectDisposedException and changes nothing: no page, record, frame
or tag reaches the image or options, live or disposed."""
import gc
import re
import unittest
import weakref

import zorvik.imaging as imaging
from support import format_types
from support.leaks import setUpModule, tearDownModule  # noqa: F401

ff = imaging.fileformats
DISPOSED = "System.ObjectDisposedException"


def raised(call):
    """The managed exception's type name `call` raised, or None."""
    try:
        call()
    except RuntimeError as error:
        found = re.match(r"Proxy error\(([\w.]+)\)", str(error))
        return found.group(1) if found else str(error)
    return None


def disposed(obj):
    obj.__exit__(None, None, None)
    return obj


class Disposing:
    """A sequence of `items` whose every read disposes `victim` first."""

    def __init__(self, victim, items):
        self.victim, self.items = victim, items

    def __len__(self):
        return len(self.items)

    def __getitem__(self, index):
        self.victim.__exit__(None, None, None)
        return self.items[index]


class DisposingFrame(ff.webp.IFrame):
    """A Python WebP frame whose `left` disposes the image it is added to."""

    def __init__(self, image):
        self.image = image

    @property
    def left(self):
        self.image.__exit__(None, None, None)
        return 1

    top, duration = 2, 3


def tiff_options():
    return imaging.imageoptions.TiffOptions(ff.tiff.enums.TiffExpectedFormat.DEFAULT)


def tiff_frame():
    return ff.tiff.TiffFrame(tiff_options(), 2, 2)


def raster():
    return imaging.RasterImage.create(2, 2)


# ---- the object disposed before the call ----

def metafile_record_rows():
    """A disposed metafile image answers nothing, gives its records to no
    recorder and takes none."""
    rows = {}
    emf, wmf = ff.emf.EmfImage(), ff.wmf.WmfImage()
    emf_records, wmf_records = emf.records, wmf.records
    disposed(emf)
    disposed(wmf)
    recorders = (ff.emf.graphics.EmfRecorderGraphics2D.from_emf_image,
                 ff.wmf.graphics.WmfRecorderGraphics2D.from_wmf_image)
    rows["EmfImage.get_original_options"] = raised(emf.get_original_options), len(emf_records)
    rows["EmfRecorderGraphics2D.from_emf_image"] = raised(lambda: recorders[0](emf)), len(emf_records)
    rows["WmfRecorderGraphics2D.from_wmf_image"] = raised(lambda: recorders[1](wmf)), len(wmf_records)
    rows["WmfImage.add_record"] = raised(lambda: wmf.add_record(ff.wmf.objects.WmfEof())), len(wmf_records)
    return rows


def page_rows():
    """A disposed image is no page, frame or active page: the image's pages
    stay as they were."""
    rows = {}
    adds = {"IcoImage.add_page(RasterImage)": lambda ico, page: ico.add_page(page),
            "IcoImage.add_page(Image)": lambda ico, _: ico.add_page(disposed(ff.emf.EmfImage())),
            "IcoImage.add_page(Image, IcoOptions)": lambda ico, page: ico.add_page(
                page, imaging.imageoptions.IcoOptions()),
            "IcoImage.add_raster_page": lambda ico, page: ico.add_raster_page(page)}
    for name, add in adds.items():
        ico = ff.ico.IcoImage(4, 4, None)
        rows[name] = raised(lambda: add(ico, disposed(raster()))), ico.page_count

    first = ff.gif.blocks.GifFrameBlock(2, 2)
    gif = ff.gif.GifImage(first)
    rows["GifImage.add_page"] = (raised(lambda: gif.add_page(disposed(ff.gif.blocks.GifFrameBlock(2, 2)))),
                                 gif.page_count)
    error = raised(lambda: setattr(gif, "active_frame", disposed(ff.gif.blocks.GifFrameBlock(2, 2))))
    rows["GifImage.active_frame ="] = error, gif.active_frame == first

    dicom = ff.dicom.DicomImage(imaging.imageoptions.DicomOptions(), 2, 2)
    for _ in range(2):
        dicom.add_page()
    error = raised(lambda: setattr(dicom, "active_page", disposed(dicom.dicom_pages[1])))
    rows["DicomImage.active_page ="] = error, dicom.active_page_index

    tiff, made = ff.tiff.TiffImage(tiff_frame()), []
    frames = [tiff_frame(), disposed(tiff_frame())]
    rows["TiffImage.add_frames"] = raised(lambda: tiff.add_frames(frames)), len(tiff.frames)
    rows["TiffImage(frames)"] = raised(lambda: made.append(ff.tiff.TiffImage(frames))), len(made)
    return rows


def photo_rows():
    """The frame aligner and the HDR processor read their images."""
    photo = ff.core.photo
    images = [raster(), disposed(raster())]
    return {"FrameAligner.process": (raised(lambda: photo.FrameAligner.process(images, photo.FrameAlignerOptions())),
                                     None),
            "HdrProcessor.process": (raised(lambda: photo.hdr.HdrProcessor.process(
                images, photo.hdr.HdrImageOptions())), None)}


BEFORE_THE_CALL = {  # a fixture's rows -> what each row's second value reads
    metafile_record_rows: {"EmfImage.get_original_options": 0, "EmfRecorderGraphics2D.from_emf_image": 0,
                           "WmfRecorderGraphics2D.from_wmf_image": 0, "WmfImage.add_record": 0},
    page_rows: {"IcoImage.add_page(RasterImage)": 0, "IcoImage.add_page(Image)": 0,
                "IcoImage.add_page(Image, IcoOptions)": 0, "IcoImage.add_raster_page": 0, "GifImage.add_page": 1,
                "GifImage.active_frame =": True, "DicomImage.active_page =": 0, "TiffImage.add_frames": 1,
                "TiffImage(frames)": 0},
    photo_rows: {"FrameAligner.process": None, "HdrProcessor.process": None},
}


# ---- the object disposed by its own argument during the call ----

def options_tags(change):
    """TiffOptions holding one tag, `change(options, Disposing)` run on them."""
    options = tiff_options()
    options.add_tag(ff.tiff.tifftagtypes.TiffShortType(256))
    return raised(lambda: change(options, lambda items: Disposing(options, items))), options.disposed


def webp_block(add):
    """A WebP image given a Python frame that disposes it as it is read:
    the frame is not kept."""
    image = ff.webp.WebPImage(format_types.sample_image_file())
    frames = [DisposingFrame(image)]
    kept = weakref.ref(frames[0])
    error = raised(lambda: add(image, frames.pop()))
    gc.collect()
    return error, image.disposed, kept() is None


def tiff_frames():
    image = ff.tiff.TiffImage(tiff_frame())
    return raised(lambda: image.add_frames(Disposing(image, [tiff_frame()]))), image.disposed


TAG = ff.tiff.tifftagtypes.TiffShortType
DURING_THE_CALL = {  # name -> (what the row reports, what it should)
    "TiffOptions.tags =": (lambda: options_tags(lambda options, items: setattr(options, "tags", items([TAG(257)]))),
                           (DISPOSED, True)),
    "TiffOptions.add_tags": (lambda: options_tags(lambda options, items: options.add_tags(items([TAG(257)]))),
                             (DISPOSED, True)),
    "TiffOptions.remove_tags": (lambda: options_tags(lambda options, items: options.remove_tags(
        items([ff.tiff.enums.TiffTags.IMAGE_WIDTH]))), (DISPOSED, True)),
    "TiffImage.add_frames": (tiff_frames, (DISPOSED, True)),
    "WebPImage.add_block": (lambda: webp_block(lambda image, frame: image.add_block(frame)), (DISPOSED, True, True)),
    "WebPImage.insert_block": (lambda: webp_block(lambda image, frame: image.insert_block(0, frame)),
                               (DISPOSED, True, True)),
}


class DisposedObjectTest(unittest.TestCase):
    def test_disposed_before_the_call(self):
        for fixture, expected in BEFORE_THE_CALL.items():
            for name, (error, seen) in fixture().items():
                with self.subTest(name):
                    self.assertEqual((error, seen), (DISPOSED, expected[name]))

    def test_disposed_by_its_own_argument(self):
        for name, (row, expected) in DURING_THE_CALL.items():
            with self.subTest(name):
                self.assertEqual(row(), expected)


if __name__ == "__main__":
    unittest.main()
