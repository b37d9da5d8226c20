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


# The XMP packet and its packages.
XMP_ROWS = {
}


# Images: their pages, their source stream, their pixels once disposed.
IMAGE_ROWS = {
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
