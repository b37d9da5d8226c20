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

# Python descriptors of the three image registries.  Each create_instance
# makes a new object that only the answer may keep (`made` holds weak
# references); a descriptor unregisters itself in the question named by
# `unregister_in`.  registries() gives each registry's descriptors by type
# name, then its formats.
REGISTRY_PRELUDE = """
import io, weakref
from support import standin

LOADERS, EXPORTERS, CREATORS = (imaging.ImageLoadersRegistry, imaging.ImageExportersRegistry,
                                imaging.ImageCreatorsRegistry)
made = []
unregister_in = None

def create_instance(self):
    instance = self.makes()
    made.append(weakref.ref(instance))
    return instance

def asked(descriptor, question, unregister):
    if question == unregister_in:
        unregister(descriptor)
    return True

class LoaderDescriptor(imaging.IImageLoaderDescriptor):
    makes, create_instance = type("Loader", (imaging.IImageLoader,), {}), create_instance

    @property
    def supported_format(self):
        asked(self, "supported_format", LOADERS.unregister_loader)
        return imaging.FileFormat.BMP

    def can_load(self, stream_container, load_options):
        return asked(self, "can_load", LOADERS.unregister_loader)

class ExporterDescriptor(imaging.IImageExporterDescriptor):
    makes, create_instance = type("Exporter", (imaging.IImageExporter,), {}), create_instance
    supported_format = imaging.FileFormat.BMP

    def can_export(self, image, options_base):
        return asked(self, "can_export", EXPORTERS.unregister_exporter)

class CreatorDescriptor(imaging.IImageCreatorDescriptor):
    makes, create_instance = type("Creator", (imaging.IImageCreator,), {}), create_instance
    supported_format = imaging.FileFormat.BMP

    def can_create(self, image_options):
        return asked(self, "can_create", CREATORS.unregister_creator)

def registries():
    listed = (LOADERS.registered_descriptors, EXPORTERS.registered_exporter_descriptors,
              CREATORS.registered_descriptors)
    return [[type(descriptor).__name__ for descriptor in descriptors] + [int(registry.registered_formats)]
            for registry, descriptors in zip((LOADERS, EXPORTERS, CREATORS), listed)]
"""


def registry_rows():
    """For each registry: create_first_supported_* with its descriptor kept,
    and with it unregistering itself in its question; the first supported
    descriptor unregistering itself (the loaders' also by file format)."""
    builtins = [["IImageLoaderDescriptor", 1], ["IImageExporterDescriptor", 1], ["IImageCreatorDescriptor", 1]]
    row = """
        unregister_in = %(unregister_in)r
        descriptor = %(kind)sDescriptor()
        kept = weakref.ref(descriptor)
        %(registry)s.register_%(lower)s(descriptor)
        del descriptor
        answer = %(registry)s.%(call)s
        report(answer=[type(answer).__name__, %(made)s() is answer], registries=registries())
        """
    rows = {}
    for index, (kind, registry, question, arguments) in enumerate((
            ("Loader", "LOADERS", "can_load", "io.BytesIO(b'x'), None"),
            ("Exporter", "EXPORTERS", "can_export", "imaging.RasterImage.create(2, 2), None"),
            ("Creator", "CREATORS", "can_create", "None"))):
        lower = kind.lower()
        registered = [listed[:] for listed in builtins]  # this registry's descriptor first, BMP | CUSTOM
        registered[index][:0] = [kind + "Descriptor"]
        registered[index][-1] = 3
        cases = [("create_first_supported_%s" % lower, None, "create_first_supported_%s(%s)" % (lower, arguments),
                  "made[-1]", kind, registered),
                 ("create_first_supported_%s, unregistering in %s" % (lower, question), question,
                  "create_first_supported_%s(%s)" % (lower, arguments), "made[-1]", kind, builtins),
                 ("get_first_supported_descriptor, unregistering in %s" % question, question,
                  "get_first_supported_descriptor(%s)" % arguments, "kept", kind + "Descriptor", builtins)]
        if kind == "Loader":
            cases.append(("get_first_supported_descriptor_by_file_format, unregistering in supported_format",
                          "supported_format", "get_first_supported_descriptor_by_file_format(imaging.FileFormat.BMP)",
                          "kept", "LoaderDescriptor", builtins))
        for name, unregister_in, call, made, answer, after in cases:
            script = REGISTRY_PRELUDE + textwrap.dedent(row % dict(
                unregister_in=unregister_in, kind=kind, lower=lower, registry=registry, call=call, made=made))
            rows["%s registry: %s" % (lower, name)] = (script, {"answer": [answer, True], "registries": after})
    return rows


# The image registries: what they answer, and their reset.
REGISTRY_ROWS = {
    **registry_rows(),
    # Each registry whole when the finaliser registers: what it registers
    # stays registered, in every registry alike, until the next reset.
    "image registries: reset, a descriptor's finaliser registering descriptors": (REGISTRY_PRELUDE + """
class Registering(LoaderDescriptor):
    def __del__(self):
        for _ in range(2):
            LOADERS.register_loader(LoaderDescriptor())
        EXPORTERS.register_exporter(ExporterDescriptor())
        CREATORS.register_creator(CreatorDescriptor())

LOADERS.register_loader(Registering())
EXPORTERS.register_exporter(ExporterDescriptor())
CREATORS.register_creator(CreatorDescriptor())
standin.reset_image_registries()
after_reset = registries()
standin.reset_image_registries()
report(after_reset=after_reset, after_next=registries())
""", {"after_reset": [["LoaderDescriptor", "LoaderDescriptor", "IImageLoaderDescriptor", 3],
                      ["ExporterDescriptor", "IImageExporterDescriptor", 3],
                      ["CreatorDescriptor", "IImageCreatorDescriptor", 3]],
      "after_next": [["IImageLoaderDescriptor", 1], ["IImageExporterDescriptor", 1],
                     ["IImageCreatorDescriptor", 1]]}),
}


def xmp_row(script, expected):
    """A row whose script has `Value` (a Python IXmpType whose finaliser,
    counted in `finalised`, runs `action` on what it was given) and
    `held(package)` (its keys, checked against its count)."""
    values = """
        xmp = imaging.xmp
        finalised = []

        class Value(xmp.types.IXmpType):
            def __init__(self, target=None, action=None):
                self.target, self.action = target, action

            def get_xmp_representation(self):
                return "value"

            def __del__(self):
                target, self.target = self.target, None
                if target is not None:
                    finalised.append(1)
                    self.action(target)

        def held(package):
            keys = sorted(package.keys)
            assert package.count == len(keys), (package.count, keys)
            return keys
        """
    return textwrap.dedent(values) + textwrap.dedent(script), expected


# What replaces the value under "dc:title", and what the old value's
# finaliser does to its package (with the keys a Python dict would then hold).
XMP_REPLACEMENTS = {
    "set_value": "package.set_value('dc:title', Value())",
    "add_value": "package.add_value('dc:title', 'text')",
    "set_title": "package.set_title('title')",
}
XMP_VALUE_FINALISERS = {
    "clear()": ("package.clear()", []),
    "remove(key)": ("package.remove('dc:title')", ["dc:kept"]),
}
XMP_REPLACED = """
    package = xmp.schemas.dublincore.DublinCorePackage()
    package.add_value("dc:kept", "kept")
    package.set_value("dc:title", Value(package, lambda package: %s))
    error = managed_error(lambda: %s)
    finalised_in_call, keys = len(finalised), held(package)
    package.add_value("dc:after", "after")
    report(error=error, finalised=finalised_in_call, keys=keys, after=held(package))
    """

# A packet of three packages only it keeps; the first one's value, finalised
# while the packages are cleared, runs the action on the packet.
XMP_PACKAGES_CLEARED = """
    packet = xmp.XmpPacketWrapper()
    for made in (xmp.schemas.dublincore.DublinCorePackage, xmp.schemas.pdf.PdfPackage,
                 xmp.schemas.photoshop.PhotoshopPackage):
        package = made()
        packet.add_package(package)
    del package
    packet.get_package(xmp.Namespaces.DUBLIN_CORE).set_value("dc:title", Value(packet, lambda packet: %s))
    error = managed_error(packet.clear_packages)
    finalised_in_call, count = len(finalised), packet.packages_count
    packet.add_package(xmp.schemas.pdf.PdfPackage())
    report(error=error, finalised=finalised_in_call, count=count, after=packet.packages_count)
    """

# The XMP packet and its packages.
XMP_ROWS = {
    **{"XMP package %s over a value whose finaliser calls %s" % (replacement, form): xmp_row(
        XMP_REPLACED % (action, call),
        {"error": None, "finalised": 1, "keys": keys, "after": sorted(keys + ["dc:after"])})
       for replacement, call in XMP_REPLACEMENTS.items()
       for form, (action, keys) in XMP_VALUE_FINALISERS.items()},
    "XmpPacketWrapper.clear_packages, a package's value clearing the packages again": xmp_row(
        XMP_PACKAGES_CLEARED % "packet.clear_packages()",
        {"error": None, "finalised": 1, "count": 0, "after": 1}),
    "XmpPacketWrapper.clear_packages, a package's value adding a package": xmp_row(
        XMP_PACKAGES_CLEARED % "packet.add_package(xmp.schemas.dicom.DicomPackage())",
        {"error": None, "finalised": 1, "count": 1, "after": 2}),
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


def model_setter_script(owner, prop, items, change):
    """A script whose setter of `prop` reads a Python sequence of `items`
    whose every read runs `change` first (removing the setter's own tag,
    disposing its object); `error` is the managed exception's name, or None.
    Rationals are shown as their values."""
    return textwrap.dedent("""
        exif = imaging.exif
        tiff = imaging.fileformats.tiff
        cdr = imaging.fileformats.cdr.objects
        owner = %s
        items = %s
        reads = []

        class Source:
            def __len__(self):
                return len(items)

            def __getitem__(self, index):
                %s
                reads.append(index)
                return items[index]

        def shown(values):
            return None if values is None else [getattr(value, "value_d", value) for value in values]

        try:
            owner.%s = Source()
            error = None
        except RuntimeError as raised:
            error = str(raised).split("(")[1].split(")")[0]
        """) % (owner, items, change, prop)


def exif_setter_row(block, prop, tag, items, stored):
    """A row: an EXIF block's array setter whose sequence removes that tag on
    every read stores what it read; the block's other tags, its copy and
    the tag's removal agree."""
    return (model_setter_script("exif.%s()" % block, prop, items, "owner.remove_tag(exif.ExifProperties.%s)" % tag)
            + textwrap.dedent("""
                owner.make = "maker"
                read = shown(owner.%s)
                copied = shown(owner.clone().%s)
                owner.remove_tag(exif.ExifProperties.%s)
                report(error=error, reads=reads, read=read, copied=copied, removed=shown(owner.%s), make=owner.make)
                """) % (prop, prop, tag, prop),
            {"error": None, "reads": list(range(len(stored))), "read": stored, "copied": stored, "removed": None,
             "make": "maker"})


# A thread's monitor: a Python one, interrupted, and a weak reference to
# see it released; what a thread that set none sees: no monitor, and a
# resize that runs to its end.
MONITORS = textwrap.dedent("""
    import os, threading, time, weakref
    monitors = imaging.multithreading

    class Interrupted(monitors.IInterruptMonitor):
        is_interrupted = True

        def interrupt(self):
            pass

    def python_monitor():
        monitor = Interrupted()
        return monitor, weakref.ref(monitor)

    def on_new_thread(work):
        # What work() gives on a new thread, once the thread is gone: its
        # thread-local storage outlives join().
        seen = {}
        thread = threading.Thread(target=lambda: seen.update(work()))
        thread.start()
        thread.join()
        for _ in range(1000):
            if not os.path.exists("/proc/self/task/%d" % thread.native_id):
                break
            time.sleep(0.01)
        return seen

    def unmonitored():
        image = imaging.RasterImage.create(3, 2)
        monitor = monitors.InterruptMonitor.thread_local_instance
        try:
            image.resize(4, 5)
        except RuntimeError as raised:
            return {"monitor": type(monitor).__name__, "width": str(raised).split("(")[1].split(")")[0]}
        return {"monitor": None if monitor is None else type(monitor).__name__, "width": image.width}
    """)


# Model setters and thread-local interrupt monitors.
MODEL_ROWS = {
    "ExifData array setter / its sequence removes its tag":
        exif_setter_row("ExifData", "subject_area", "SUBJECT_AREA", "[3, 5, 7]", [3, 5, 7]),
    "JpegExifData array setter / its sequence removes its tag":
        exif_setter_row("JpegExifData", "bits_per_sample", "BITS_PER_SAMPLE", "[8, 10, 12]", [8, 10, 12]),
    "JpegExifData rational array setter / its sequence removes its tag":
        exif_setter_row("JpegExifData", "gps_latitude", "GPS_LATITUDE",
                        "[tiff.TiffRational(48, 1), tiff.TiffRational(51, 2)]", [48, 25.5]),
    "generic list setter / its sequence disposes its object":
        (model_setter_script("cdr.CdrOutline()", "dash_array", "[1, 2]", "owner.__exit__(None, None, None)")
         + "report(error=error, reads=reads)\n",
         {"error": "System.ObjectDisposedException", "reads": [0, 1]}),
    "interrupt monitor / its thread ends": (MONITORS + textwrap.dedent("""
        kept = []

        def set_and_end():
            monitor, alive = python_monitor()
            monitors.InterruptMonitor.set_thread_local_instance(monitor)
            kept.append(alive)
            return {"own": monitors.InterruptMonitor.thread_local_instance is monitor}

        seen = on_new_thread(set_and_end)
        seen.update(on_new_thread(unmonitored))
        gc.collect()
        report(released=kept[0]() is None, **seen)
        """), {"own": True, "monitor": None, "width": 4, "released": True}),
    # The child has the forking thread alone: it keeps its own monitor, the
    # other thread's is let go, and a new thread has none.
    "interrupt monitor / a forked child": (MONITORS + textwrap.dedent("""
    import warnings
    warnings.simplefilter("ignore", DeprecationWarning)  # forking with a thread alive
    started, stop = threading.Event(), threading.Event()
    other, other_alive = python_monitor()

    def hold_a_monitor():
        monitors.InterruptMonitor.set_thread_local_instance(other)
        started.set()
        stop.wait()

    holder = threading.Thread(target=hold_a_monitor, daemon=True)
    holder.start()
    started.wait()
    own, _ = python_monitor()
    monitors.InterruptMonitor.set_thread_local_instance(own)
    del other
    reading, writing = os.pipe()
    child = os.fork()
    if child == 0:
        try:
            seen = on_new_thread(unmonitored)
            gc.collect()
            seen.update(other_released=other_alive() is None,
                        own_kept=monitors.InterruptMonitor.thread_local_instance is own)
            os.write(writing, json.dumps(seen).encode())
        finally:
            os._exit(0)
    os.close(writing)
    _, status = os.waitpid(child, 0)
    with os.fdopen(reading) as answer:
        seen = json.loads(answer.read() or "{}")
    stop.set()
    holder.join()
    monitors.InterruptMonitor.set_thread_local_instance(None)
    report(status=status, **seen)
    """), {"status": 0, "monitor": None, "width": 4, "other_released": True, "own_kept": True}),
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
