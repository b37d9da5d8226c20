"""Helpers of the object-model tests: a test case that proves every test
leaves no managed handle behind and makes no bad handle use, and what a
wrapper keeps in its own memory (read with ctypes, independently of the
module)."""
import codecs
import collections
import ctypes
import gc
import sys
import unittest

from support import standin

OBJECT_HOST = "Zorvik.Tiblor.Interop.ObjectHost"
EXCHANGE_HOST = "Zorvik.Tiblor.Interop.ExchangeHost"
NOT_BOUND = "the method cannot be invoked on an object that is not bound to the clr object"
# Everything after the object header starts here (also on debug builds).
HEADER = object.__basicsize__


def inline_handle(obj):
    """The handle a PySealTpObject keeps right after its header (0 for none)."""
    return ctypes.c_void_p.from_address(id(obj) + HEADER).value or 0


def new_reference(obj):
    """The address of `obj` with a reference of its own, for an argument whose
    reference passes to the entry that receives it."""
    ctypes.pythonapi.Py_IncRef(ctypes.py_object(obj))
    return id(obj)


def inline_kind(obj):
    return ctypes.c_uint32.from_address(id(obj) + HEADER + ctypes.sizeof(ctypes.c_void_p)).value


def fnv1a(text):
    """The stand-in's hash of a plain object, as a signed 32-bit number."""
    value = 2166136261
    for byte in text.encode("utf-8"):
        value = ((value ^ byte) * 16777619) & 0xFFFFFFFF
    return value - (1 << 32) if value >= 1 << 31 else value


def half_built_lists():
    """The lists the collector can hand out that have empty slots, each as
    (length, empty slots): the collector's walk skips an empty slot, which
    indexing would crash on."""
    found = []
    for obj in gc.get_objects():
        if type(obj) is list:
            empty = len(obj) - len(gc.get_referents(obj))
            if empty:
                found.append((len(obj), empty))
    return found


def refcount(obj):
    return sys.getrefcount(obj)


Unraisable = collections.namedtuple("Unraisable", "object exc_type exc_value")


class Unraisables:
    """Collects what sys.unraisablehook receives while in use.  The hook's
    own record is not kept: the collector cannot break the cycles it makes
    through the traceback of the frame that raised."""

    def __enter__(self):
        self.reports = []
        self._saved = sys.unraisablehook
        sys.unraisablehook = self._report
        return self.reports

    def _report(self, args):
        self.reports.append(Unraisable(args.object, args.exc_type, args.exc_value))

    def __exit__(self, *exc_info):
        sys.unraisablehook = self._saved


class ReplacedErrorHandlers:
    """The codec error handlers a surrogate reaches, replaced (as any program
    may, codecs.register_error) by ones that note each call and run `hook`
    before the interpreter's own."""
    NAMES = ("surrogatepass", "strict")

    def __init__(self, hook=None):
        self.hook, self.calls = hook, []

    def replacement(self, name, original):
        def handler(error):
            self.calls.append(name)
            if self.hook is not None:
                self.hook()
            return original(error)
        return handler

    def __enter__(self):
        self.saved = {name: codecs.lookup_error(name) for name in self.NAMES}
        for name, original in self.saved.items():
            codecs.register_error(name, self.replacement(name, original))
        return self

    def __exit__(self, *exc_info):
        for name, original in self.saved.items():
            codecs.register_error(name, original)


class ManagedTestCase(unittest.TestCase):
    """Every test leaves as many live handles as it found and no bad handle
    use (double free, use after free, unknown or null handle)."""

    def setUp(self):
        gc.collect()
        self._live = standin.live_handles()
        self._bad = standin.bad_handle_count()
        self.addCleanup(self._check_handles)
        self.addCleanup(standin.clear_throws)
        self.addCleanup(standin.enable_call_log, False)

    def _check_handles(self):
        gc.collect()
        self.assertEqual(standin.live_handles(), self._live, "managed handles leaked or lost")
        self.assertEqual(standin.bad_handle_count(), self._bad, "bad handle use")

    def new_handle(self, text="text", type_name="Zorvik.Imaging.Thing"):
        return standin.new_object(type_name, text)

    def calls_of(self, action):
        """The managed calls `action` makes, as "Class.Method" lines."""
        standin.clear_call_log()
        standin.enable_call_log(True)
        try:
            action()
        finally:
            standin.enable_call_log(False)
        return [line for line in standin.call_log() if not line.startswith("!")]


class _Slot(ctypes.Structure):
    _fields_ = [("slot", ctypes.c_int), ("pfunc", ctypes.c_void_p)]


class _TypeShape(ctypes.Structure):
    """The record PyType_FromSpec reads: name, sizes, flags, slots."""
    _fields_ = [("name", ctypes.c_char_p), ("basicsize", ctypes.c_int), ("itemsize", ctypes.c_int),
                ("flags", ctypes.c_uint), ("slots", ctypes.POINTER(_Slot))]


_SILENT_ITEM = ctypes.CFUNCTYPE(ctypes.c_void_p, ctypes.c_void_p, ctypes.c_ssize_t)(lambda obj, index: None)
_SILENT_LENGTH = ctypes.CFUNCTYPE(ctypes.c_ssize_t, ctypes.c_void_p)(lambda obj: 1)


def silent_sequence_type():
    """A sequence type of C whose item read fails without raising, as a
    faulty extension's may: the callbacks stay alive with the module, like
    the type (made once, so that repeated runs keep nothing new)."""
    py_sq_item, py_sq_length = 44, 45
    slots = (_Slot * 3)(_Slot(py_sq_item, ctypes.cast(_SILENT_ITEM, ctypes.c_void_p)),
                        _Slot(py_sq_length, ctypes.cast(_SILENT_LENGTH, ctypes.c_void_p)), _Slot(0, None))
    shape = _TypeShape(b"silent.Sequence", object.__basicsize__, 0, 0, slots)
    make_type = ctypes.pythonapi.PyType_FromSpec
    make_type.restype, make_type.argtypes = ctypes.py_object, [ctypes.POINTER(_TypeShape)]
    return make_type(ctypes.byref(shape))


SilentSequence = silent_sequence_type()
