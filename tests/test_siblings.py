"""The sibling modules zorvik.lumiret, zorvik.fendrel, zorvik.quessel and
zorvik.taloran, as Python code and the imaging module (through their C
layouts and the quessel capsule) see them."""

import array
import ctypes
import enum
import functools
import gc
import importlib
import io
import operator
import os
import pickle
import sys
import unittest
import weakref

from zorvik import fendrel, lumiret, quessel, taloran

POINTER = ctypes.sizeof(ctypes.c_void_p)
# Everything after the object header starts here (also on debug builds).
HEADER = object.__basicsize__
Py_TPFLAGS_HEAPTYPE = 1 << 9
Py_tp_new = 65

VERSIONED = (lumiret, fendrel, quessel)
SEAL_TYPES = (lumiret.Type, lumiret.Object, lumiret.Enum)

BRIDGE = "libzorvik.embed.coreclrwrap" + (".dylib" if sys.platform == "darwin" else ".so")
FORGED_HANDLE = 0x1000


def field(ctype, obj, offset):
    """The C field of type ctype at offset inside obj."""
    return ctype.from_address(id(obj) + offset)


def bridge_loaded():
    try:
        ctypes.CDLL(BRIDGE, mode=os.RTLD_NOW | os.RTLD_NOLOAD)
    except OSError:
        return False
    return True


def skip_if_bridge_loaded(test):
    """A handle that no bridge handed out may only be dropped while no bridge
    is there to be asked to release it; other tests may load one at any time."""
    @functools.wraps(test)
    def run_without_bridge(self):
        if bridge_loaded():
            self.skipTest("the bridge is loaded")
        test(self)
    return run_without_bridge


class CApi:
    """The entries of the capsule zorvik.quessel._C_APIF, callable."""

    NAME = b"zorvik.quessel._C_APIF"

    def __init__(self):
        get_pointer = ctypes.PYFUNCTYPE(ctypes.c_void_p, ctypes.py_object, ctypes.c_char_p)(
            ("PyCapsule_GetPointer", ctypes.pythonapi))
        self.address = get_pointer(quessel._C_APIF, self.NAME)
        entries = (ctypes.c_void_p * 4).from_address(self.address)
        self.entries = list(entries)
        # ctypes takes a py_object result as a new reference, as the entries give.
        new_ref = ctypes.py_object
        self.cast_result_new = ctypes.PYFUNCTYPE(new_ref, ctypes.c_int32, ctypes.py_object)(
            entries[0])
        self.cast_result_new_null = ctypes.PYFUNCTYPE(new_ref, ctypes.c_int32, ctypes.c_void_p)(
            entries[0])
        self.cast_result_is_type = ctypes.PYFUNCTYPE(ctypes.c_int, ctypes.py_object)(entries[1])
        self.safe_handle_new = ctypes.PYFUNCTYPE(new_ref, ctypes.c_void_p)(entries[2])
        self.safe_handle_is_type = ctypes.PYFUNCTYPE(ctypes.c_int, ctypes.py_object)(entries[3])


CAPI = CApi()


def adopt(instance, handle):
    """What the imaging module does: store a handle right after the header."""
    field(ctypes.c_void_p, instance, HEADER).value = handle
    return instance


class VersionTests(unittest.TestCase):
    """VERSION and _BACKWARD_COMPATIBILITY_THRESHOLD of the versioned siblings."""

    ATTRIBUTES = (
        ("VERSION", (26, 10, 0, 0), "26.10.0.0"),
        ("_BACKWARD_COMPATIBILITY_THRESHOLD", (22, 6, 0, 0), "22.6.0.0"),
    )

    def each_version(self):
        for module in VERSIONED:
            for name, numbers, view in self.ATTRIBUTES:
                with self.subTest(module=module.__name__, attribute=name):
                    yield module, getattr(module, name), numbers, view

    def test_values_and_texts(self):
        for module, version, numbers, view in self.each_version():
            self.assertIs(type(version), module._ModuleVersionType)
            self.assertEqual(
                (version.major, version.minor, version.patch, version.sub), numbers)
            self.assertEqual(version.view, view)
            self.assertEqual(str(version), view)
            self.assertEqual(
                repr(version), "<%s._ModuleVersionType: %s>" % (module.__name__, view))

    def test_c_layout(self):
        # The imaging module reads the four int32 right after the header and
        # the display str after them.
        for _, version, numbers, _ in self.each_version():
            size = HEADER + 4 * 4 + POINTER
            self.assertEqual(type(version).__basicsize__, size)
            self.assertEqual(sys.getsizeof(version), size)  # no GC header either
            read = tuple(field(ctypes.c_int32, version, HEADER + 4 * i).value for i in range(4))
            self.assertEqual(read, numbers)
            self.assertEqual(field(ctypes.c_void_p, version, HEADER + 16).value, id(version.view))

    def test_fit_the_version_the_imaging_module_requires(self):
        for module in VERSIONED:
            with self.subTest(module=module.__name__):
                required = type(module.VERSION)(25, 8, 1, 0)
                self.assertLessEqual(module._BACKWARD_COMPATIBILITY_THRESHOLD, required)
                self.assertLessEqual(required, module.VERSION)

    def test_attributes_are_read_only(self):
        version = lumiret.VERSION
        for name in ("major", "minor", "patch", "sub", "view"):
            with self.subTest(name=name):
                with self.assertRaises(AttributeError):
                    setattr(version, name, 1)
                with self.assertRaises(AttributeError):
                    delattr(version, name)
        with self.assertRaises((AttributeError, TypeError)):
            version.extra = 1

    def test_construction(self):
        for module in VERSIONED:
            version_type = type(module.VERSION)
            for args, kwargs, view in [
                ((1, 2, 3, 4), {}, "1.2.3.4"),
                ((25, 8, 0, 9), {}, "25.8.0.9"),
                ((-1, 0, 0, -2 ** 31), {}, "-1.0.0.-2147483648"),
                ((2 ** 31 - 1, 0, 0, 0), {}, "2147483647.0.0.0"),
                ((), dict(major=5, minor=6, patch=7, sub=8), "5.6.7.8"),
            ]:
                with self.subTest(module=module.__name__, args=args, kwargs=kwargs):
                    version = version_type(*args, **kwargs)
                    self.assertEqual(version.view, view)
                    self.assertEqual(
                        [version.major, version.minor, version.patch, version.sub],
                        [int(n) for n in view.split(".")])

    def test_construction_refused(self):
        version_type = type(quessel.VERSION)
        for args, error in [
            ((2 ** 31, 0, 0, 0), OverflowError),
            ((0, 0, 0, -2 ** 31 - 1), OverflowError),
            ((1, 2, 3), TypeError),
            ((1, 2, 3, 4, 5), TypeError),
            ((1.0, 2, 3, 4), TypeError),
            (("1", 2, 3, 4), TypeError),
        ]:
            with self.subTest(args=args):
                self.assertRaises(error, version_type, *args)

    def test_not_subclassable(self):
        for module in VERSIONED:
            with self.subTest(module=module.__name__):
                with self.assertRaises(TypeError):
                    type("Sub", (type(module.VERSION),), {})

    def test_ordering_is_that_of_signed_number_tuples(self):
        version_type = type(fendrel.VERSION)
        pairs = [
            ((25, 8, 1, 0), (25, 8, 1, 0)),
            ((25, 8, 0, 9), (25, 8, 1, 0)),
            ((25, 8, 1, 1), (25, 8, 1, 0)),
            ((26, 0, 0, 0), (25, 8, 1, 0)),
            ((22, 6, 0, 0), (26, 10, 0, 0)),
            ((-1, 0, 0, 0), (0, 0, 0, 0)),
            ((0, 0, 0, -1), (0, 0, 0, 0)),
            ((2 ** 31 - 1, 0, 0, 0), (-2 ** 31, 0, 0, 0)),
        ]
        operators = (operator.lt, operator.le, operator.eq, operator.ne, operator.gt, operator.ge)
        for a, b in pairs:
            for left, right in ((a, b), (b, a)):
                for compare in operators:
                    with self.subTest(left=left, right=right, operator=compare.__name__):
                        self.assertIs(
                            compare(version_type(*left), version_type(*right)),
                            compare(left, right))

    def test_hash(self):
        for module in VERSIONED:
            with self.subTest(module=module.__name__):
                version_type = type(module.VERSION)
                self.assertEqual(hash(module.VERSION), 2000155061)
                self.assertEqual(hash(module._BACKWARD_COMPATIBILITY_THRESHOLD), -310175499)
                self.assertEqual(hash(version_type(26, 10, 0, 0)), hash(module.VERSION))
                self.assertEqual({version_type(26, 10, 0, 0): 1}[module.VERSION], 1)

    def test_other_operands_are_not_implemented(self):
        version = lumiret.VERSION
        for other in [(26, 10, 0, 0), "26.10.0.0", None, fendrel.VERSION, quessel.VERSION]:
            with self.subTest(other=other):
                self.assertIs(version.__eq__(other), NotImplemented)
                self.assertIs(version.__lt__(other), NotImplemented)
                self.assertFalse(version == other)
                self.assertTrue(version != other)
                with self.assertRaises(TypeError):
                    version < other


class LumiretTests(unittest.TestCase):
    """Type, Object and Enum: the PySealTpObject layout, owning a handle."""

    def each_type(self):
        for seal_type in SEAL_TYPES:
            with self.subTest(type=seal_type.__name__):
                yield seal_type

    def assert_holds_nothing(self, instance):
        self.assertIsNone(field(ctypes.c_void_p, instance, HEADER).value)
        self.assertEqual(field(ctypes.c_uint32, instance, HEADER + POINTER).value, 0)

    def test_names(self):
        for seal_type, name in zip(SEAL_TYPES, ("Type", "Object", "Enum")):
            self.assertEqual(seal_type.__name__, name)
            self.assertEqual(seal_type.__module__, "zorvik.lumiret")

    def test_static_types_with_room_for_handle_and_kind(self):
        # The imaging module wraps handles in heap types differently (as
        # Python-implementable interfaces), so these must be static.
        for seal_type in self.each_type():
            self.assertFalse(seal_type.__flags__ & Py_TPFLAGS_HEAPTYPE)
            self.assertGreaterEqual(seal_type.__basicsize__, HEADER + POINTER + 4)

    def test_new_instance_holds_no_handle(self):
        for seal_type in self.each_type():
            instance = seal_type()
            self.assert_holds_nothing(instance)
            self.assertIn(seal_type.__name__, repr(instance))
            self.assertIn("no handle", repr(instance))
            del instance
            gc.collect()

    @unittest.skipIf(sys.version_info < (3, 10), "PyType_GetSlot of a static type needs 3.10")
    def test_creation_slot_with_null_arguments(self):
        # How the imaging module makes instances: tp_new(type, NULL, NULL).
        get_slot = ctypes.PYFUNCTYPE(ctypes.c_void_p, ctypes.py_object, ctypes.c_int)(
            ("PyType_GetSlot", ctypes.pythonapi))
        new_prototype = ctypes.PYFUNCTYPE(
            ctypes.py_object, ctypes.py_object, ctypes.c_void_p, ctypes.c_void_p)
        for seal_type in self.each_type():
            tp_new = new_prototype(get_slot(seal_type, Py_tp_new))
            instance = tp_new(seal_type, None, None)
            self.assertIs(type(instance), seal_type)
            self.assert_holds_nothing(instance)

    def test_python_cannot_pass_or_set_a_handle(self):
        for seal_type in self.each_type():
            self.assertRaises(TypeError, seal_type, FORGED_HANDLE)
            self.assertRaises(TypeError, seal_type, handle=FORGED_HANDLE)
            instance = seal_type()
            for name in ("handle", "kind", "_qelsc2p_handle"):
                with self.assertRaises(AttributeError):
                    setattr(instance, name, FORGED_HANDLE)
            self.assert_holds_nothing(instance)

    def test_subclass_instances(self):
        for seal_type in self.each_type():
            sub = type("Sub", (seal_type,), {})
            instance = sub()
            self.assert_holds_nothing(instance)
            self.assertIn("Sub", repr(instance))
            del instance, sub
            gc.collect()

    @skip_if_bridge_loaded
    def test_handle_without_bridge_is_kept(self):
        for seal_type in self.each_type():
            instance = adopt(seal_type(), FORGED_HANDLE)
            self.assertIn("handle 0x1000", repr(instance))
            del instance  # nothing to release it with: it must not crash


class FileModeTests(unittest.TestCase):
    MEMBERS = [("CreateNew", 1), ("Create", 2), ("Open", 3), ("OpenOrCreate", 4),
               ("Truncate", 5), ("Append", 6)]

    def test_members(self):
        file_mode = fendrel.FileMode
        self.assertTrue(issubclass(file_mode, enum.IntEnum))
        self.assertEqual([(m.name, m.value) for m in file_mode], self.MEMBERS)
        for name, value in self.MEMBERS:
            with self.subTest(name=name):
                member = file_mode[name]
                self.assertIs(file_mode(value), member)
                self.assertEqual(operator.index(member), value)
                self.assertEqual(member, value)

    def test_pickles_by_name(self):
        self.assertEqual(fendrel.FileMode.__module__, "zorvik.fendrel")
        for member in fendrel.FileMode:
            with self.subTest(member=member):
                self.assertIs(pickle.loads(pickle.dumps(member)), member)


class CapsuleTests(unittest.TestCase):
    """zorvik.quessel._C_APIF called as the imaging module calls it."""

    def test_capsule_imports_by_its_name(self):
        import_capsule = ctypes.PYFUNCTYPE(ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int)(
            ("PyCapsule_Import", ctypes.pythonapi))
        self.assertEqual(import_capsule(CApi.NAME, 0), CAPI.address)
        self.assertNotIn(None, CAPI.entries)

    def test_cast_result_holds_status_and_value(self):
        marker = object()
        for status, value in [(0, None), (1, marker), (-1, marker), (2 ** 31 - 1, "text"),
                              (-2 ** 31, 5)]:
            with self.subTest(status=status, value=value):
                result = CAPI.cast_result_new(status, value)
                self.assertIs(type(result), quessel.CastOpResult)
                self.assertEqual(result.status, status)
                self.assertIs(result.value, value)
                self.assertIn("status=%d" % status, repr(result))
                self.assertIn(repr(value), repr(result))

    def test_cast_result_of_no_object_is_none(self):
        result = CAPI.cast_result_new_null(3, None)
        self.assertEqual((result.status, result.value), (3, None))

    def test_cast_result_owns_a_reference_to_the_value(self):
        value = object()
        before = sys.getrefcount(value)
        result = CAPI.cast_result_new(7, value)
        self.assertEqual(sys.getrefcount(value), before + 1)
        self.assertIs(result.value, value)
        self.assertEqual(sys.getrefcount(value), before + 1)
        del result
        self.assertEqual(sys.getrefcount(value), before)

    def test_cast_result_cycle_is_collected(self):
        class Holder:
            pass
        holder = Holder()
        holder.result = CAPI.cast_result_new(0, holder)
        alive = weakref.ref(holder)
        del holder
        gc.collect()
        self.assertIsNone(alive())

    def test_cast_result_is_read_only_and_made_only_in_c(self):
        result = CAPI.cast_result_new(1, None)
        for name in ("status", "value"):
            with self.subTest(name=name):
                with self.assertRaises(AttributeError):
                    setattr(result, name, 2)
        self.assertRaises(TypeError, quessel.CastOpResult)

    def test_type_tests(self):
        result = CAPI.cast_result_new(0, None)
        safe = CAPI.safe_handle_new(None)
        for obj, is_result, is_safe in [
            (result, True, False),
            (safe, False, True),
            (object(), False, False),
            (None, False, False),
            (lumiret.Object(), False, False),
        ]:
            with self.subTest(obj=obj):
                self.assertEqual(bool(CAPI.cast_result_is_type(obj)), is_result)
                self.assertEqual(bool(CAPI.safe_handle_is_type(obj)), is_safe)

    def test_safe_target_handle_of_null_handle(self):
        safe = CAPI.safe_handle_new(None)
        self.assertIs(type(safe), quessel.SafeTargetHandle)
        self.assertEqual(type(safe).__basicsize__, HEADER + POINTER)
        self.assertIsNone(field(ctypes.c_void_p, safe, HEADER).value)
        self.assertIn("no handle", repr(safe))
        del safe

    def test_safe_target_handle_is_made_only_in_c(self):
        self.assertRaises(TypeError, quessel.SafeTargetHandle)
        self.assertRaises(TypeError, quessel.SafeTargetHandle, FORGED_HANDLE)
        with self.assertRaises(TypeError):
            type("Sub", (quessel.SafeTargetHandle,), {})
        with self.assertRaises(AttributeError):
            CAPI.safe_handle_new(None).handle = FORGED_HANDLE

    @skip_if_bridge_loaded
    def test_handle_without_bridge_is_kept(self):
        safe = CAPI.safe_handle_new(FORGED_HANDLE)
        self.assertEqual(field(ctypes.c_void_p, safe, HEADER).value, FORGED_HANDLE)
        self.assertIn("handle 0x1000", repr(safe))
        del safe  # nothing to release it with: it must not crash


# Operations run on a BytesAsStream and on an io.BytesIO alike: (name, args...);
# a callable argument is made afresh for each stream.
STREAM_SCENARIOS = {
    "read": (b"hello world", [
        ("read", 5), ("read", 0), ("tell",), ("read", -1), ("read",), ("read", 3),
        ("seek", 0), ("read", None), ("read", 1.5)]),
    "readline": (b"one\ntwo\n\nthree", [
        ("readline",), ("readline", 2), ("readline",), ("readline",), ("readline", 0),
        ("readline",), ("readline",), ("readline", -1), ("readline", None),
        ("seek", 0), ("readline", 100), ("readline", "x")]),
    "readinto": (b"abcdefghij", [
        ("readinto", lambda: bytearray(4)), ("readinto", lambda: memoryview(bytearray(3))),
        ("readinto", lambda: array.array("h", [0, 0])), ("readinto", lambda: bytearray(4)),
        ("tell",), ("seek", 0), ("readinto", lambda: array.array("i", [0, 0, 0])),
        ("readinto", lambda: b"read-only"), ("readinto", lambda: bytearray())]),
    "write": (b"", [
        ("write", b"hello"), ("seek", 1), ("write", b"EL"), ("tell",),
        ("write", bytearray(b"!!!!")), ("getvalue",), ("write", lambda: memoryview(b"xyz")[1:]),
        ("write", lambda: array.array("h", [1, 2])), ("write", b""), ("write", "text"),
        ("write", 5), ("tell",)]),
    "write past the end": (b"ab", [
        ("seek", 5), ("write", b""), ("getvalue",), ("write", b"c"), ("getvalue",), ("tell",),
        ("seek", 0, 2), ("read",)]),
    "seek": (b"0123456789", [
        ("seek", 3), ("seek", 2, 1), ("seek", -2, 2), ("read",), ("seek", -100, 1),
        ("seek", 100), ("read",), ("tell",), ("seek", 0, 2), ("seek", -1), ("seek", 0, 3),
        ("seek", 1.5), ("tell",)]),
    "truncate": (b"0123456789", [
        ("seek", 8), ("truncate", 5), ("tell",), ("getvalue",), ("read",), ("truncate",),
        ("getvalue",), ("seek", 2), ("truncate",), ("getvalue",), ("truncate", 100),
        ("getvalue",), ("truncate", -1), ("tell",)]),
    "queries": (b"x", [
        ("readable",), ("writable",), ("seekable",), ("flush",), ("closed",)]),
    "closed": (b"data", [
        ("close",), ("close",), ("closed",), ("read",), ("read", 1), ("readline",),
        ("readinto", lambda: bytearray(2)), ("write", b"x"), ("seek", 0), ("tell",),
        ("truncate",), ("flush",), ("readable",), ("writable",), ("seekable",),
        ("getvalue",), ("__enter__",), ("closed",)]),
}


def run_operations(stream, operations):
    """What each operation answered (its exception type when it failed),
    what it left in a buffer argument, then the stream's final state."""
    outcomes = []
    for name, *args in operations:
        args = [arg() if callable(arg) else arg for arg in args]
        attribute = getattr(stream, name)
        try:
            answer = attribute(*args) if callable(attribute) else attribute
        except Exception as exc:
            answer = type(exc)
        buffers = [bytes(arg) for arg in args
                   if isinstance(arg, (bytearray, memoryview, array.array))]
        outcomes.append((name, answer, buffers))
    if stream.closed:
        outcomes.append(("final", "closed"))
    else:
        outcomes.append(("final", stream.getvalue(), stream.tell()))
    return outcomes


class BytesAsStreamTests(unittest.TestCase):
    def test_behaves_as_bytes_io(self):
        for title, (initial, operations) in STREAM_SCENARIOS.items():
            with self.subTest(scenario=title):
                self.assertEqual(
                    run_operations(taloran.BytesAsStream(initial), operations),
                    run_operations(io.BytesIO(initial), operations))

    def test_initial_bytes_are_copied(self):
        for initial, value in [
            (None, b""),
            (bytearray(b"abc"), b"abc"),
            (memoryview(b"xabcx")[1:4], b"abc"),
            (array.array("B", b"abc"), b"abc"),
        ]:
            with self.subTest(initial=initial):
                stream = taloran.BytesAsStream(initial)
                if isinstance(initial, bytearray):
                    initial[0] = ord("z")
                self.assertEqual((stream.getvalue(), stream.tell()), (value, 0))
        self.assertEqual(taloran.BytesAsStream().getvalue(), b"")
        self.assertRaises(TypeError, taloran.BytesAsStream, "text")
        self.assertRaises(TypeError, taloran.BytesAsStream, 3)

    def test_getvalue_is_a_snapshot(self):
        stream = taloran.BytesAsStream(b"abc")
        value = stream.getvalue()
        stream.write(b"X")
        self.assertEqual((value, stream.getvalue()), (b"abc", b"Xbc"))

    def test_answers_are_real_bools(self):
        # The imaging module's raw I/O callbacks refuse anything but a bool.
        stream = taloran.BytesAsStream()
        for answer in (stream.closed, stream.readable(), stream.writable(), stream.seekable()):
            self.assertIs(type(answer), bool)
        stream.close()
        self.assertIs(stream.closed, True)

    def test_context_manager_closes(self):
        with taloran.BytesAsStream(b"x") as stream:
            self.assertFalse(stream.closed)
        self.assertTrue(stream.closed)
        with self.assertRaises(KeyError):
            with taloran.BytesAsStream() as stream:
                raise KeyError
        self.assertTrue(stream.closed)

    def test_not_an_io_class(self):
        self.assertFalse(issubclass(taloran.BytesAsStream, io.IOBase))
        self.assertFalse(isinstance(taloran.BytesAsStream(), io.IOBase))


TESTS_DIR = os.path.dirname(os.path.abspath(__file__))


@unittest.skipUnless(os.path.exists(os.path.join(TESTS_DIR, "support", "standin.py"))
                     and os.environ.get("ZORVIK_TEST_RUNTIME_DIR"),
                     "needs the stand-in runtime")
class ManagedReleaseTests(unittest.TestCase):
    """Owners of a real handle release it through the bridge's FreeInstance."""

    @classmethod
    def setUpClass(cls):
        if TESTS_DIR not in sys.path:
            sys.path.insert(0, TESTS_DIR)
        cls.standin = importlib.import_module("support.standin")
        # As in an application: the imaging module starts the runtime through
        # the bridge, and only then can FreeInstance be bound.
        importlib.import_module("zorvik.imaging")

    def assert_released_with(self, owner_of):
        standin = self.standin
        before = standin.live_handles()
        owner = owner_of(standin.new_object("System.Object", "owned"))
        self.assertEqual(standin.live_handles(), before + 1)
        del owner
        gc.collect()
        self.assertEqual(standin.live_handles(), before)

    def test_lumiret_instances(self):
        for seal_type in SEAL_TYPES:
            with self.subTest(type=seal_type.__name__):
                self.assert_released_with(lambda handle: adopt(seal_type(), handle))

    def test_safe_target_handle(self):
        self.assert_released_with(CAPI.safe_handle_new)


if __name__ == "__main__":
    unittest.main()
