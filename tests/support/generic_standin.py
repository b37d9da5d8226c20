"""The stand-in's generic collections, through ctypes: sequences of one
generic code filled with typed items, enumerators over them, and how their
GetEnumerator and MoveNext answer.  Handles are plain ints."""
import ctypes

from support import standin

_I32, _I64, _PTR, _TEXT = ctypes.c_int32, ctypes.c_int64, ctypes.c_void_p, ctypes.c_char_p

_SIGNATURES = {
    "zstandin_generic_new": (_PTR, (_TEXT,)),
    "zstandin_generic_new_enumerator": (_PTR, (_PTR,)),
    "zstandin_generic_add_int": (_I32, (_PTR, _I64)),
    "zstandin_generic_add_uint": (_I32, (_PTR, ctypes.c_uint64)),
    "zstandin_generic_add_float": (_I32, (_PTR, ctypes.c_double)),
    "zstandin_generic_add_text": (_I32, (_PTR, ctypes.POINTER(ctypes.c_uint16), _I32)),
    "zstandin_generic_add_bytes": (_I32, (_PTR, ctypes.c_char_p, _I32)),
    "zstandin_generic_add_handle": (_I32, (_PTR, _PTR)),
    "zstandin_generic_add_object": (_I32, (_PTR, ctypes.py_object)),
    "zstandin_generic_enumerate": (_I32, (_PTR, _I32, ctypes.py_object)),
    "zstandin_generic_fail_at": (_I32, (_PTR, _I64)),
    "zstandin_generic_misreport": (_I32, (_PTR, _TEXT, _I32, _I32, _I32)),
}
_ENUMERATIONS = {"items": 0, "python": 1, "null": 2}
_declared = False


def _call(name, *args):
    global _declared
    lib = standin.library()
    if not _declared:
        for function, (restype, argtypes) in _SIGNATURES.items():
            getattr(lib, function).restype = restype
            getattr(lib, function).argtypes = argtypes
        _declared = True
    answer = getattr(lib, name)(*args)
    if isinstance(answer, int) and answer < 0:
        raise ValueError("not a live generic collection")
    return answer


class Managed:
    """An item that is the managed object behind a handle (None: a null item)."""

    def __init__(self, handle):
        self.handle = handle


class Lent:
    """An item that is a Python object the collection keeps (an interface
    implemented in Python), handed out as itself."""

    def __init__(self, obj):
        self.obj = obj


class Text:
    """A string item; None is a null string."""

    def __init__(self, text):
        self.text = text


class Bytes:
    """A byte-array item; None is a null array."""

    def __init__(self, data):
        self.data = data


def add(collection, item):
    """Appends an item: an int (signed, or unsigned past the signed range), a
    float, Text, Bytes, Managed or Lent.  Bumps the collection's version."""
    if isinstance(item, bool) or isinstance(item, int):
        name = "zstandin_generic_add_int" if item < 2 ** 63 else "zstandin_generic_add_uint"
        kept = _call(name, collection, item)
    elif isinstance(item, float):
        kept = _call("zstandin_generic_add_float", collection, item)
    elif isinstance(item, Text):
        units = list(item.text.encode("utf-16-le")) if item.text is not None else None
        if units is None:
            kept = _call("zstandin_generic_add_text", collection, None, -1)
        else:
            count = len(units) // 2
            array = (ctypes.c_uint16 * max(count, 1)).from_buffer_copy(bytes(units) or b"\0\0")
            kept = _call("zstandin_generic_add_text", collection, array, count)
    elif isinstance(item, Bytes):
        data = item.data
        kept = _call("zstandin_generic_add_bytes", collection, data, -1 if data is None else len(data))
    elif isinstance(item, Managed):
        kept = _call("zstandin_generic_add_handle", collection, item.handle)
    elif isinstance(item, Lent):
        kept = _call("zstandin_generic_add_object", collection, item.obj)
    else:
        raise TypeError("no generic item of %r" % (item,))
    if not kept:
        raise ValueError("the item could not be kept")


def new_sequence(code, items=()):
    """A new handle to a sequence (IEnumerable<T>) of the generic code."""
    handle = _call("zstandin_generic_new", code.encode())
    if not handle:
        raise ValueError("the stand-in serves no generic code %s" % code)
    for item in items:
        add(handle, item)
    return handle


def new_enumerator(collection):
    """A new handle to an enumerator over the collection."""
    return _call("zstandin_generic_new_enumerator", collection)


def enumerate_with(collection, how, iterator=None):
    """How GetEnumerator answers: "items", "python" (hands back `iterator` as
    kind 2) or "null"."""
    _call("zstandin_generic_enumerate", collection, _ENUMERATIONS[how], iterator)


def fail_at(collection, index):
    """MoveNext raises instead of giving item `index` (-1: never)."""
    _call("zstandin_generic_fail_at", collection, index)


def misreport(collection, method, status, raise_error=False, deliver=False):
    """The next `method` (GetEnumerator, MoveNext) answers `status`, after
    writing its output when `deliver`, raising first when `raise_error`."""
    _call("zstandin_generic_misreport", collection, method.encode(), status, int(raise_error), int(deliver))
