"""What the tests of the file-format namespaces share: their catalogued
types, Python types and wrapper classes, the texts of a call that fails
every overload attempt, and the stand-in's raster files and run-time types.
The test module puts tools/ on the path before it asks for the catalogue."""
import functools
import struct


class FormatTypes:
    """The catalogued types of some namespaces (and their enumerations, when
    asked), by short name."""

    def __init__(self, namespaces, enumerations=False):
        self.namespaces = namespaces
        self.enumerations = enumerations

    @functools.lru_cache(maxsize=None)
    def catalogued(self):
        """{name: (namespace, entry)}."""
        import catalogue
        return {entry["name"]: (data["namespace"], entry) for data in catalogue.load()
                if data["namespace"] in self.namespaces
                for entry in data["types"] + (data["enumerations"] if self.enumerations else [])}

    def wrapper_class(self, name):
        import catalogue
        namespace, entry = self.catalogued()[name]
        return catalogue.wrapper_class_name(namespace, name, entry["code"])


def python_type(dotted):
    """A type by its dotted name below zorvik.imaging.fileformats."""
    import zorvik.imaging as imaging
    found = imaging.fileformats
    for part in dotted.split("."):
        found = getattr(found, part)
    return found


def texts_of(call):
    """The list of parse-error texts a call failing every attempt raises."""
    try:
        call()
    except TypeError as raised:
        return raised.args[0]
    raise AssertionError("the call succeeded")


def raster_file(width, height, pixels):
    """The stand-in's raster format, 32 bits a pixel."""
    return b"ZSRI" + struct.pack("<iiB3x", width, height, 32) + struct.pack("<%dI" % len(pixels), *pixels)


def run_time_type(obj):
    """The full name of the run-time type of the managed object `obj` wraps."""
    from support import standin
    from support.objects import inline_handle
    return standin.object_type_name(inline_handle(obj))
