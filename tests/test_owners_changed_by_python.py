"""Python code the stand-in runs (a finaliser, a reverse call, a file
object's method, a sequence read) that empties, removes from, grows or
disposes what the running entry works on: the entry completes or raises a
managed exception, and what it worked on is whole afterwards.  An object the
stand-in answers is alive when the module takes it, and what belongs to a
thread goes with it.  Each row runs in a fresh interpreter: a stand-in that
goes on with something freed crashes it, or the sanitizers stop it."""
import json
import textwrap
import unittest

from support import procs

# Every row starts a fresh interpreter.
REPEATABLE = False

# What every row starts with.
PRELUDE = """
import gc, json
import zorvik.imaging as imaging

def report(**seen):
    print(json.dumps(seen, sort_keys=True))

def managed_error(call):
    \"\"\"The managed exception's type name `call` raised, or None.\"\"\"
    try:
        call()
    except Exception as error:
        return type(error).__name__
    return None
"""

# Each row: name -> (script, what it reports).  A script ends with one
# report(...) line.

# The image registries: what they answer, and their reset.
REGISTRY_ROWS = {
}


# The XMP packet and its packages.
XMP_ROWS = {
}


# What the image rows share: the managed exception a call raised (its type
# name; another exception's Python type name; None when none was raised), and
# a small image file of the stand-in's format.
IMAGE_PRELUDE = """
import io, re, struct

def raised(call):
    try:
        call()
    except RuntimeError as error:
        found = re.match(r"Proxy error\\(([\\w.]+)\\)", str(error))
        return found.group(1) if found else "RuntimeError"
    except Exception as error:
        return type(error).__name__
    return None

DATA = b"ZSRI" + struct.pack("<iiB3x", 2, 2, 32) + bytes(range(16))
wand = imaging.magicwand
"""


def image_row(script, expected, before=""):
    return IMAGE_PRELUDE + before + textwrap.dedent(script), expected


# A file object whose write disposes of the image it is the source of (once),
# writing all it is offered or one byte a call.
DISPOSING_FILE = """
class Disposes(io.BytesIO):
    image = None
    def write(self, chunk):
        if self.image is not None:
            self.image, image = None, self.image
            image.__exit__(None, None, None)
        return super().write(bytes(chunk)[:%s])
source = Disposes(DATA + b"tail")
image = imaging.Image.load_stream(source)
source.image = image
report(error=raised(image.save), disposed=image.disposed, whole=source.getvalue() == DATA)
"""

# A Python sequence whose reads dispose of `image`.
DISPOSING_SEQUENCE = """
class Disposes:
    def __init__(self, items):
        self.items = items
    def __len__(self):
        return len(self.items)
    def __getitem__(self, index):
        image.__exit__(None, None, None)
        return self.items[index]
"""

# Images: their pages, their source stream, their pixels once disposed.
IMAGE_ROWS = {
    "APNG frames: a frame's file adds frames while all are removed": image_row("""
        apng = imaging.fileformats.apng.ApngImage(None, 2, 2)
        class Grows(io.BytesIO):
            def __del__(self):
                for _ in range(40):
                    apng.add_frame()
        image = imaging.Image.load_stream(Grows(DATA))
        apng.add_frame(imaging.RasterImage._cast_to(image).value)
        image.__exit__(None, None, None)
        del image
        gc.collect()
        report(error=raised(apng.remove_all_frames), count=apng.page_count, pages=len(apng.pages))
        """, {"error": None, "count": 40, "pages": 40}),
    "APNG frames: a disposed image is no frame": image_row("""
        apng = imaging.fileformats.apng.ApngImage(None, 2, 2)
        image = imaging.RasterImage.create(2, 2)
        image.__exit__(None, None, None)
        report(error=raised(lambda: apng.add_frame(image)), count=apng.page_count, pages=len(apng.pages))
        """, {"error": "System.ObjectDisposedException", "count": 0, "pages": 0}),
    "save to the source: its write disposes of the image": image_row(DISPOSING_FILE % "None", {
        "error": None, "disposed": True, "whole": True}),
    "save to the source: its write takes a byte a call and disposes of the image": image_row(
        DISPOSING_FILE % "1", {"error": None, "disposed": True, "whole": True}),
    "apply_mask: a Python mask's opacity disposes of the image": image_row("""
        image = imaging.RasterImage.create(64, 64)
        class Disposes(wand.imagemasks.IImageMask):
            def get_byte_opacity(self, x, y):
                image.__exit__(None, None, None)
                return 255
        report(error=raised(lambda: wand.RasterImageExtension.apply_mask(image, Disposes())),
               disposed=image.disposed)
        """, {"error": "System.ObjectDisposedException", "disposed": True}),
    "masks over an image disposed since": image_row("""
        image = imaging.RasterImage.create(64, 64)
        bits, gray = wand.imagemasks.ImageBitMask(image), wand.imagemasks.ImageGrayscaleMask(image)
        image.__exit__(None, None, None)
        report(bits=raised(bits.apply), gray=raised(gray.apply), size=[bits.width, gray.height])
        """, {"bits": "System.ObjectDisposedException", "gray": "System.ObjectDisposedException",
              "size": [64, 64]}),
    "the wand's selection joined with a new one over an image disposed since": image_row("""
        image = imaging.RasterImage.create(64, 64)
        selection = wand.MagicWandTool.select(image, wand.MagicWandSettings(0, 0))
        image.__exit__(None, None, None)
        report(seed=raised(lambda: selection.union(wand.MagicWandSettings(1, 0))),
               outside=raised(lambda: selection.subtract(wand.MagicWandSettings(99, 0))),
               width=selection.width)
        """, {"seed": "System.ObjectDisposedException", "outside": "System.ObjectDisposedException",
              "width": 64}),
    "save_argb_32_pixels: reading the pixels disposes of the image": image_row("""
        image = imaging.RasterImage.create(64, 64)
        argb = Disposes([-1] * 64 * 64)
        report(error=raised(lambda: image.save_argb_32_pixels(imaging.Rectangle(0, 0, 64, 64), argb)),
               disposed=image.disposed)
        """, {"error": "System.ObjectDisposedException", "disposed": True}, DISPOSING_SEQUENCE),
    "draw_polygon: reading the corners disposes of the graphics' image": image_row("""
        image = imaging.RasterImage.create(64, 64)
        graphics = imaging.Graphics(image)
        corners = Disposes([imaging.PointF(0, 0), imaging.PointF(63, 0), imaging.PointF(63, 63)])
        pen = imaging.Pen(imaging.Color.red, 1.0)
        report(error=raised(lambda: graphics.draw_polygon(pen, corners)), disposed=image.disposed)
        """, {"error": "System.ObjectDisposedException", "disposed": True}, DISPOSING_SEQUENCE),
}


# Model setters and thread-local interrupt monitors.
MODEL_ROWS = {
}


ROWS = {**REGISTRY_ROWS, **XMP_ROWS, **IMAGE_ROWS, **MODEL_ROWS}


class OwnerChangedByPythonTest(unittest.TestCase):
    def test_each_entry_completes_and_leaves_its_owner_whole(self):
        for name, (script, expected) in ROWS.items():
            with self.subTest(row=name):
                done = procs.run_python(PRELUDE, textwrap.dedent(script))
                self.assertEqual(done.returncode, 0, done.stderr.decode()[-3000:])
                self.assertEqual(done.stderr, b"")
                self.assertEqual(json.loads(done.stdout.decode().splitlines()[-1]), expected)


if __name__ == "__main__":
    unittest.main()
