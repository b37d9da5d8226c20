"""Imports the module against the stand-in runtime and shows what it built.
With COREHOST_TRACE=1 the host first prints where it found the runtime and
how it started it."""
import enum
import io
import struct

import zorvik.imaging as imaging


def submodules(module):
    for name, value in vars(module).items():
        if type(value) is type(module) and value.__name__ == module.__name__ + "." + name:
            yield value
            yield from submodules(value)


print("zorvik.imaging %s (backward compatible to %s)" % (imaging.VERSION, imaging._BACKWARD_COMPATIBILITY_THRESHOLD))
print("loaded from %s" % imaging.__file__)
print("package tree: %d submodules" % sum(1 for _ in submodules(imaging)))

kinds = {"enumerations": 0, "structures": 0, "classes": 0, "interfaces": 0}
for value in vars(imaging).values():
    if isinstance(value, type) and issubclass(value, enum.Enum):
        kinds["enumerations"] += 1
    elif isinstance(value, type) and "_qelsc2p_gettpextrabind" in vars(value) and "_zorvik_clr_host" not in vars(value):
        kinds["interfaces"] += 1
    elif isinstance(value, type) and vars(value).get("_zorvik_clr_host", False) is Ellipsis:
        kinds["structures"] += 1
    elif isinstance(value, type) and "_zorvik_clr_host" in vars(value):
        kinds["classes"] += 1
print("root types: %(enumerations)d enumerations, %(structures)d structures, %(classes)d classes, "
      "%(interfaces)d interfaces" % kinds)
print("Point.add(Point(1, 2), Size(3, 4)) = %r" % (imaging.Point.add(imaging.Point(1, 2), imaging.Size(3, 4)),))
print("RasterImage derives from %s" % " <- ".join(t.__name__ for t in imaging.RasterImage.__mro__[1:-1]))


# A loader of a format of our own, written in Python and called by the
# managed side: "TXT <width> <height>", read as a white image of that size in
# the stand-in runtime's own format.
class TextLoader(imaging.IImageLoader):
    def load(self, stream_container, load_options):
        width, height = map(int, bytes(stream_container.to_bytes())[4:].split())
        pixels = b"\xff\xff\xff\xff" * (width * height)
        return imaging.Image.load_stream(io.BytesIO(b"ZSRI" + struct.pack("<iiB3x", width, height, 32) + pixels))


class TextLoaderDescriptor(imaging.IImageLoaderDescriptor):
    supported_format = imaging.FileFormat.CUSTOM

    def can_load(self, stream_container, load_options):
        return bytes(stream_container.to_bytes()).startswith(b"TXT ")

    def create_instance(self):
        return TextLoader()


descriptor = TextLoaderDescriptor()
imaging.ImageLoadersRegistry.register_loader(descriptor)
with imaging.Image.load_stream(io.BytesIO(b"TXT 3 2")) as image:
    print("a Python loader loaded a %dx%d image" % (image.width, image.height))
imaging.ImageLoadersRegistry.unregister_loader(descriptor)
