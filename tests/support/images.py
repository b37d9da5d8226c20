"""Images made by the managed side's own entries and wrapped as the managed
side hands objects over, for tests that need an image made apart from the
module's own members that make one (Image.create, RasterImage.create).
Import it before zorvik.imaging: it starts a native test module."""
import ctypes

import _core_objects

import zorvik.imaging as imaging
from support import standin

NS = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_"
HANDLE, I32 = ctypes.c_void_p, ctypes.c_int32


def _wrapped(handle, python_type):
    return _core_objects.wrap("sealed", handle, python_type)


def raster_image(width, height):
    """A new imaging.RasterImage of the stand-in, as RasterImage.create(width, height) makes it."""
    create = standin.managed_function(NS + "RasterIm_417C0118", "call_000_Create", HANDLE, I32, I32)
    return _wrapped(create(width, height), imaging.RasterImage)


def created_image(width, height):
    """A new imaging.Image as Image.create(None, width, height) makes it: by
    the image creators registered for the format."""
    create = standin.managed_function(NS + "Image_F2A51E93", "call_000_Create", HANDLE, HANDLE, I32, I32)
    return _wrapped(create(None, width, height), imaging.Image)
