"""The buffer view `_ShlBufferView`, as the raw I/O callbacks lend it to the
`write` and `readinto` methods of a Python file object: what the file object
sees, what reaches the managed memory, and what becomes of a view, or of a
memoryview of it, kept after the call."""
import ctypes
import io
import sys
import unittest

import _protocols_stream as native
from support import standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401
from support.objects import ManagedTestCase

BufferView = native._ShlBufferView
NO_LONGER_VALID = "the buffer view is no longer valid: the call it was lent to has returned"
PyBUF_SIMPLE, PyBUF_WRITABLE = 0, 1

_get_buffer = ctypes.pythonapi.PyObject_GetBuffer
_get_buffer.argtypes = (ctypes.py_object, ctypes.c_void_p, ctypes.c_int)
_release_buffer = ctypes.pythonapi.PyBuffer_Release
_release_buffer.argtypes = (ctypes.c_void_p,)


def request_buffer(obj, flags):
    """Takes and releases a buffer of obj as a C consumer would; the
    exporter's exception is raised as it is."""
    record = ctypes.create_string_buffer(256)  # larger than any Py_buffer
    _get_buffer(obj, record, flags)
    _release_buffer(record)


class Lender(io.RawIOBase):
    """Calls `inspect(view)` from write and readinto and answers what it
    returns (the view's length for None)."""

    def __init__(self, inspect):
        self.inspect = inspect
        self.views = []

    def readable(self):
        return True

    def writable(self):
        return True

    def seekable(self):
        return True

    def _lent(self, view):
        self.views.append(view)
        answer = self.inspect(view)
        return len(memoryview(view)) if answer is None else answer

    write = readinto = _lent


def describe(view):
    with memoryview(view) as m:
        return (type(view), m.readonly, m.format, m.itemsize, m.ndim, m.shape, m.strides, m.c_contiguous, m.nbytes)


class LentViewTest(unittest.TestCase):
    def test_a_view_lent_to_write_is_read_only_unsigned_bytes(self):
        seen = []

        def inspect(view):
            seen.append((describe(view), bytes(view)))
            with self.assertRaises(BufferError):
                request_buffer(view, PyBUF_WRITABLE)
            request_buffer(view, PyBUF_SIMPLE)

        self.assertEqual(native.rawio_write(Lender(inspect), b"abc")[:2], (3, None))
        self.assertEqual(seen, [((BufferView, True, "B", 1, 1, (3,), (1,), True, 3), b"abc")])

    def test_a_view_lent_to_readinto_takes_writes(self):
        seen = []

        def inspect(view):
            seen.append(describe(view))
            memoryview(view)[:4] = b"wxyz"
            request_buffer(view, PyBUF_WRITABLE)

        self.assertEqual(native.rawio_read(Lender(inspect), 4), (4, None, b"wxyz"))
        self.assertEqual(seen, [(BufferView, False, "B", 1, 1, (4,), (1,), True, 4)])

    def test_only_the_bytes_answered_reach_the_managed_memory(self):
        def inspect(view):
            memoryview(view)[:] = b"wxyz"
            return 2

        self.assertEqual(native.rawio_read(Lender(inspect), 4), (2, None, b"wx\xee\xee"))

    def test_a_writable_view_starts_zero_filled(self):
        seen = []
        native.rawio_read(Lender(lambda view: seen.append(bytes(view))), 3)
        self.assertEqual(seen, [b"\0\0\0"])

    def test_lengths_are_the_counts_of_the_call(self):
        for name, call, length in [
                ("write 0", lambda f: native.rawio_write(f, b""), 0),
                ("read 0", lambda f: native.rawio_read(f, 0), 0),
                ("write part", lambda f: native.rawio_write(f, b"abcdef", 2), 2),
                ("read part", lambda f: native.rawio_read(f, 6, 5), 5),
                ("write byte", lambda f: native.rawio_write_byte(f, 7), 1),
                ("read byte", lambda f: native.rawio_call("readbyte", f), 1)]:
            with self.subTest(name=name):
                lengths = []
                call(Lender(lambda view: lengths.append(len(memoryview(view)))))
                self.assertEqual(lengths, [length])

    def test_the_one_byte_views(self):
        def store(view):
            memoryview(view)[0] = 0x7F
            return 1

        self.assertEqual(native.rawio_call("readbyte", Lender(store)), (0x7F, None))
        seen = []
        native.rawio_write_byte(Lender(lambda view: seen.append(bytes(view))), 0x1FE)
        self.assertEqual(seen, [b"\xfe"])

    def test_the_callback_keeps_no_reference(self):
        for call in (lambda f: native.rawio_write(f, b"abc"), lambda f: native.rawio_read(f, 3)):
            file = Lender(lambda view: None)
            call(file)
            self.assertEqual(sys.getrefcount(file.views[0]), 2)  # the list and the argument


class AfterTheCallTest(unittest.TestCase):
    CALLS = [("write", lambda f: native.rawio_write(f, b"abc")), ("readinto", lambda f: native.rawio_read(f, 3))]

    def test_a_kept_view_refuses_new_buffers(self):
        for name, call in self.CALLS:
            with self.subTest(method=name):
                file = Lender(lambda view: None)
                call(file)
                kept = file.views[0]
                with self.assertRaises(BufferError) as caught:
                    memoryview(kept)
                self.assertEqual(str(caught.exception), NO_LONGER_VALID)
                with self.assertRaises(BufferError):
                    request_buffer(kept, PyBUF_SIMPLE)
                with self.assertRaises(BufferError):
                    bytes(kept)

    def test_a_kept_memoryview_stays_readable_and_detached(self):
        kept = []

        def keep(view):
            m = memoryview(view)
            m[:2] = b"ab"
            kept.append(m)
            return 2

        self.assertEqual(native.rawio_read(Lender(keep), 4), (2, None, b"ab\xee\xee"))
        m = kept.pop()
        self.assertEqual(m.tobytes(), b"ab\0\0")
        m[:] = b"ZZZZ"  # its own block: the managed memory is out of its reach
        self.assertEqual(m.tobytes(), b"ZZZZ")
        m.release()

        def keep_read_only(view):
            kept.append(memoryview(view))

        native.rawio_write(Lender(keep_read_only), b"xyz")
        m = kept.pop()
        self.assertEqual(m.tobytes(), b"xyz")
        self.assertTrue(m.readonly)
        m.release()

    def test_python_code_cannot_create_one(self):
        for args in ((), (b"abc",)):
            with self.assertRaises(TypeError) as caught:
                BufferView(*args)
            self.assertEqual(str(caught.exception),
                             "cannot create 'zorvik.imaging._tiblor._interop._ShlBufferView' instances")
        self.assertNotIn("_zorvik_clr_host", BufferView.__dict__)
        self.assertNotIn("_qelsc2p_handle", BufferView.__dict__)
        # Nothing of its own but the buffer protocol (which 3.12 names in the type).
        self.assertEqual(set(dir(BufferView)) - set(dir(object)) - {"__buffer__", "__release_buffer__"}, set())
        with self.assertRaises(TypeError):
            type("Sub", (BufferView,), {})


class ManagedLenderTest(ManagedTestCase):
    """The managed side lends its own memory: a managed stream over the file
    object, driven through the stream wrapper, whose readinto target is the
    managed Read's destination."""

    def over(self, file):
        return native.wrap(0, standin.stream_from_variant(*native.to_clr(file)))

    def test_what_the_file_object_is_lent(self):
        seen = []
        stream = self.over(Lender(lambda view: seen.append(describe(view)[1:])))
        self.assertEqual(stream.write(b"abcdef"), 6)
        target = bytearray(5)
        self.assertEqual(stream.readinto(target), 5)
        self.assertEqual(seen, [(True, "B", 1, 1, (6,), (1,), True, 6), (False, "B", 1, 1, (5,), (1,), True, 5)])

    def test_memory_kept_past_the_call_is_not_the_managed_memory(self):
        kept = []

        def keep(view):
            m = memoryview(view)
            if not m.readonly:
                m[:3] = b"abc"
            kept.append(m)
            return 3

        stream = self.over(Lender(keep))
        target = bytearray(b"....")
        self.assertEqual(stream.readinto(target), 3)
        self.assertEqual(target, b"abc.")
        kept[0][:] = b"ZZZZ"
        self.assertEqual(target, b"abc.")
        data = bytearray(b"xyz")
        self.assertEqual(stream.write(data), 3)
        data[:] = b"123"
        self.assertEqual(kept[1].tobytes(), b"xyz")
        for m in kept:
            m.release()


if __name__ == "__main__":
    unittest.main()
