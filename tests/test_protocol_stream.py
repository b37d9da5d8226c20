"""The stream protocol type `_StreamWrapper`: a managed stream as a Python
binary file object, over a managed memory stream and over Python file objects
that the managed side drives back through the raw I/O callbacks; its type,
creation, validity and converters."""
import gc
import io
import itertools
import os
import resource
import sys
import tempfile
import unittest
import weakref

import _protocols_stream as native
from support import standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401
from support.objects import NOT_BOUND, OBJECT_HOST, ManagedTestCase, inline_handle
from support.procs import run_python
from zorvik import lumiret, taloran

StreamWrapper = native._StreamWrapper
STREAM = "Zorvik.Tiblor.Interop.SiApiStream"
CLOSED = "I/O operation on closed stream"
NOT_SEEKABLE = "the operation supported only for seekable inner streams. the inner stream is not seekable"
CANSEEK_RAISED = ("the operation supported only for seekable inner streams. an exception was thrown during "
                  "'CanSeek' check")
PYTHON_EXCEPTION = "Zorvik.Tiblor.Interop.PythonException"  # how the managed side reports a Python failure


class StreamTestCase(ManagedTestCase):
    def memory_stream(self, data=b"", chunk=0, can_read=True, can_seek=True, can_write=True):
        """(handle, wrapper) of a managed memory stream holding data."""
        handle = standin.new_memory_stream(data)
        standin.configure_memory_stream(handle, can_read, can_seek, can_write, chunk)
        return handle, native.wrap(0, handle)

    def over(self, file):
        """A wrapper of the managed stream a managed member makes of `file`."""
        kind, value = native.to_clr(file)
        self.assertEqual(kind, 2)
        return native.wrap(0, standin.stream_from_variant(kind, value))

    def stream_calls(self, action):
        """The entries of the managed stream class that `action` calls."""
        prefix = STREAM + "."
        return [line[len(prefix):] for line in self.calls_of(action) if line.startswith(prefix)]


def outcome(step, stream):
    """What a step gives: its result, or the type of the exception it raised."""
    try:
        return step(stream)
    except Exception as error:  # noqa: BLE001 - the type is the outcome
        return type(error)


def readinto(size):
    def step(stream):
        buffer = bytearray(size)
        return stream.readinto(buffer), bytes(buffer)
    return step


INITIAL = b"first line\nsecond\n\nlast without newline"

# Steps run on an io.BytesIO and on a managed memory stream holding the same
# bytes; every outcome and the final bytes must be equal.  A chunked managed
# stream stores few bytes per Read, which only sized reads can tell (they
# return what one Read gave): those cases run unchunked only.
CASES = [
    ("read everything", True, [lambda f: f.read(), lambda f: f.read()]),
    ("read None", True, [lambda f: f.read(None), lambda f: f.seek(3), lambda f: f.read(-7)]),
    ("lines", True, [lambda f: f.readline(), lambda f: f.readline(3), lambda f: f.readline(None),
                     lambda f: f.readline(), lambda f: f.readline(), lambda f: f.readline(), lambda f: f.tell()]),
    ("lines with limits past the line", True, [lambda f: f.readline(100), lambda f: f.readline(0),
                                               lambda f: f.readline(-5)]),
    ("readlines", True, [lambda f: f.readlines()]),
    ("readlines with hints", True, [lambda f: f.readlines(12), lambda f: f.readlines(1), lambda f: f.readlines(0)]),
    ("iteration", True, [lambda f: list(f), lambda f: list(f), lambda f: f.seek(11), lambda f: next(f)]),
    ("write over and past the end", True, [lambda f: f.seek(6), lambda f: f.write(b"LINE"), lambda f: f.tell(),
                                           lambda f: f.seek(0, 2), lambda f: f.write(b"!"), lambda f: f.seek(0),
                                           lambda f: f.read()]),
    ("write after a gap", True, [lambda f: f.seek(60), lambda f: f.write(b"x"), lambda f: f.seek(0),
                                 lambda f: f.read()]),
    ("write bytes-like objects", True, [lambda f: f.write(bytearray(b"ab")), lambda f: f.write(memoryview(b"cd")),
                                        lambda f: f.write(b""), lambda f: f.writelines([b"e", bytearray(b"fg")]),
                                        lambda f: f.tell()]),
    ("relative seeks", True, [lambda f: f.seek(3), lambda f: f.seek(2, 1), lambda f: f.tell(), lambda f: f.seek(-3, 2),
                              lambda f: f.readline(), lambda f: f.seek(-1, 1), lambda f: f.seek(100, 1)]),
    ("truncate at the position", True, [lambda f: f.seek(5), lambda f: f.truncate(), lambda f: f.tell(),
                                        lambda f: f.read(), lambda f: f.seek(0), lambda f: f.read()]),
    ("truncate above the position", True, [lambda f: f.seek(2), lambda f: f.truncate(10), lambda f: f.truncate(None),
                                           lambda f: f.tell(), lambda f: f.read()]),
    ("capabilities", True, [lambda f: f.readable(), lambda f: f.writable(), lambda f: f.seekable(),
                            lambda f: f.isatty(), lambda f: f.flush(), lambda f: f.closed]),
    ("close twice", True, [lambda f: f.close(), lambda f: f.closed, lambda f: f.close(), lambda f: f.closed]),
    ("use after close", True, [lambda f: f.close(), lambda f: f.read(), lambda f: f.read(1), lambda f: f.readline(), lambda f: f.readlines(), lambda f: f.readinto(bytearray(1)),
                               lambda f: f.write(b"x"), lambda f: f.writelines([]), lambda f: f.tell(),
                               lambda f: f.seek(0), lambda f: f.truncate(), lambda f: f.flush(),
                               lambda f: f.readable(), lambda f: f.writable(), lambda f: f.seekable(),
                               lambda f: f.isatty()]),
    ("argument errors", True, [lambda f: f.seek(-1), lambda f: f.seek(0, 3), lambda f: f.seek(0, -1),
                               lambda f: f.seek("0"), lambda f: f.read("1"), lambda f: f.read(1.0),
                               lambda f: f.readline("1"), lambda f: f.read(1, 2), lambda f: f.write("text"),
                               lambda f: f.write(None), lambda f: f.readinto(b"ro"), lambda f: f.writelines(5)]),
    ("sized reads", False, [lambda f: f.read(4), lambda f: f.read(100), lambda f: f.read(0), lambda f: f.read(1)]),
    ("readinto", False, [readinto(6), readinto(0), readinto(100), readinto(1)]),
]


class AgainstBytesIOTest(StreamTestCase):
    def test_every_case_behaves_as_bytesio(self):
        for name, chunk_neutral, steps in CASES:
            for chunk in (0, 1, 3) if chunk_neutral else (0,):
                with self.subTest(case=name, chunk=chunk):
                    expected = io.BytesIO(INITIAL)
                    handle, stream = self.memory_stream(INITIAL, chunk)
                    self.assertEqual([outcome(step, stream) for step in steps],
                                     [outcome(step, expected) for step in steps])
                    if not expected.closed:
                        self.assertEqual(standin.memory_stream_contents(handle), expected.getvalue())

    def test_departures(self):
        # A sized read returns what one Read stored, and readinto stops at a short Read.
        _, stream = self.memory_stream(b"abcdefgh", chunk=3)
        self.assertEqual(stream.read(5), b"abc")
        self.assertEqual(readinto(5)(stream), (3, b"def\0\0"))
        # The closed texts are the stream's own, and taking an iterator is refused
        # already (io.BytesIO refuses only its first step).
        stream.close()
        for step in (lambda f: f.read(), lambda f: f.readall(), lambda f: f.tell(), lambda f: iter(f)):
            with self.assertRaises(ValueError) as caught:
                step(stream)
            self.assertEqual(str(caught.exception), CLOSED)
        # fileno is never supported, open or closed.
        for s in (stream, self.memory_stream()[1]):
            with self.assertRaises(ValueError) as caught:
                s.fileno()
            self.assertEqual(str(caught.exception), "fileno method is not supported")
        # The managed stream moves a position past a cut back to the new end.
        _, stream = self.memory_stream(b"abcdef")
        stream.seek(5)
        self.assertEqual(stream.truncate(2), 2)
        self.assertEqual(stream.tell(), 2)
        # The managed stream grows when cut to a larger size.
        handle, stream = self.memory_stream(b"ab")
        self.assertEqual(stream.truncate(4), 4)
        self.assertEqual(standin.memory_stream_contents(handle), b"ab\0\0")


class ReadTest(StreamTestCase):
    def test_sized_read_is_one_managed_read(self):
        for data, size, expected in [(b"abcdefgh", 5, b"abc"), (b"ab", 5, b"ab"), (b"ab", 0, b"")]:
            with self.subTest(size=size, data=data):
                handle, stream = self.memory_stream(data, chunk=3)
                self.assertEqual(stream.read(size), expected)
                self.assertEqual(standin.stream_log(handle)[-1:], ["Read %d" % size])
                self.assertEqual(standin.stream_log(handle).count("Read %d" % size), 1)

    def test_unsized_read_goes_to_the_end(self):
        handle, stream = self.memory_stream(bytes(range(256)) * 10, chunk=3)
        self.assertEqual(stream.read(), bytes(range(256)) * 10)
        self.assertEqual(stream.read(), b"")

    def test_buffers_grow_by_the_growth_rule(self):
        # 1,024 bytes, then +4,096 while at most 8,192, then twice the size:
        # 1,024, 5,120, 9,216 and 27,648, each Read asking for the free part.
        expected_reads = ["Read %d" % n for n in (1024, 4096, 4096, 18432, 27648 - 10000)]
        for name, read in [("readline", lambda s: s.readline()), ("read", lambda s: s.read()),
                           ("readall", lambda s: s.readall())]:
            with self.subTest(reader=name):
                handle, stream = self.memory_stream(b"x" * 10000)
                standin.clear_stream_log(handle)
                self.assertEqual(read(stream), b"x" * 10000)
                self.assertEqual([line for line in standin.stream_log(handle) if line.startswith("Read")],
                                 expected_reads)

    def test_readline_puts_back_what_it_read_past_the_newline(self):
        handle, stream = self.memory_stream(b"ab\ncd")
        standin.clear_stream_log(handle)
        self.assertEqual(stream.readline(), b"ab\n")
        self.assertEqual(standin.stream_log(handle), ["CanSeek", "Read 1024", "Seek -2 1"])
        self.assertEqual(stream.tell(), 3)

    def test_readline_across_chunk_boundaries(self):
        handle, stream = self.memory_stream(b"abcdef\nxyz", chunk=4)
        standin.clear_stream_log(handle)
        self.assertEqual(stream.readline(), b"abcdef\n")
        self.assertEqual(standin.stream_log(handle), ["CanSeek", "Read 1024", "Read 1020", "Seek -1 1"])
        self.assertEqual(stream.readline(), b"xyz")

    def test_readline_limits(self):
        handle, stream = self.memory_stream(b"abc\n")
        standin.clear_stream_log(handle)
        self.assertEqual(stream.readline(2), b"ab")
        self.assertEqual(stream.readline(0), b"")
        self.assertEqual(standin.stream_log(handle), ["CanSeek", "Read 2", "CanSeek", "Read 0"])
        self.assertEqual(stream.tell(), 2)

    def test_readlines_stops_once_the_hint_is_reached(self):
        for lines, hint, count in [([b"a\n", b"b\n", b"cc\n"], 4, 2), ([b"a\n", b"\n", b"cccc\n"], 4, 3),
                                   ([b"a\n", b"b\n"], 100, 2), ([b"a\n", b"b\n"], 1, 1)]:
            with self.subTest(lines=lines, hint=hint):
                _, stream = self.memory_stream(b"".join(lines))
                self.assertEqual(stream.readlines(hint), lines[:count])

    def test_line_operations_need_a_seekable_stream(self):
        _, stream = self.memory_stream(b"ab\ncd", can_seek=False)
        for step in (lambda s: s.readline(), lambda s: s.readlines(), lambda s: iter(s)):
            with self.assertRaises(TypeError) as caught:
                step(stream)
            self.assertEqual(str(caught.exception), NOT_SEEKABLE)
        self.assertEqual(stream.read(), b"ab\ncd")

    def test_a_failing_seekable_check_is_chained(self):
        _, stream = self.memory_stream(b"ab\n")
        standin.throw_next(STREAM, "CanSeek", "System.IO.IOException", "no answer")
        with self.assertRaises(TypeError) as caught:
            stream.readline()
        self.assertEqual(str(caught.exception), CANSEEK_RAISED)
        self.assertEqual(str(caught.exception.__cause__), "Proxy error(System.IO.IOException): no answer")
        self.assertEqual(stream.readline(), b"ab\n")

    def test_size_arguments(self):
        _, stream = self.memory_stream(b"abc")
        for step, error, text in [
                (lambda s: s.read(1, 2), TypeError, "read() takes at most 1 argument (2 given)"),
                (lambda s: s.readline(1, 2), TypeError, "readline() takes at most 1 argument (2 given)"),
                (lambda s: s.readlines(1, 2, 3), TypeError, "readlines() takes at most 1 argument (3 given)"),
                (lambda s: s.truncate(1, 2), TypeError, "truncate() takes at most 1 argument (2 given)"),
                (lambda s: s.read("1"), TypeError, "argument should be integer or None, not 'str'"),
                (lambda s: s.readline(1.5), TypeError, "argument should be integer or None, not 'float'"),
                (lambda s: s.read(2 ** 63), OverflowError, None)]:
            with self.subTest(text=text):
                with self.assertRaises(error) as caught:
                    step(stream)
                if text is not None:
                    self.assertEqual(str(caught.exception), text)
        # The argument checks come before the closed test.
        stream.close()
        with self.assertRaises(TypeError):
            stream.read("1")

    def test_readinto_arguments(self):
        _, stream = self.memory_stream(b"abc")
        for target, text in [("str", "readinto argument must be read-write bytes-like object, not 'str'"),
                             (None, "readinto argument must be read-write bytes-like object, not 'None'"),
                             (b"ro", "readinto argument must be read-write bytes-like object, not 'bytes'"),
                             (memoryview(bytearray(4))[::2],
                              "readinto argument must be read-write contiguous buffer, not 'memoryview'")]:
            with self.subTest(target=target):
                with self.assertRaises(TypeError) as caught:
                    stream.readinto(target)
                self.assertEqual(str(caught.exception), text)
        target = memoryview(bytearray(6)).cast("H")  # any C-contiguous format, filled bytewise
        self.assertEqual(stream.readinto(target), 3)
        self.assertEqual(target.tobytes(), b"abc\0\0\0")

    def test_iterator_taken_before_close_still_reads(self):
        handle, stream = self.memory_stream(b"a\nb\n")
        lines = iter(stream)
        stream.close()
        standin.clear_stream_log(handle)
        with self.assertRaises(RuntimeError) as caught:
            next(lines)
        self.assertEqual(str(caught.exception),
                         "Proxy error(System.ObjectDisposedException): Cannot access a closed Stream.")
        self.assertEqual(standin.stream_log(handle), ["Read 1024"])


class WriteTest(StreamTestCase):
    def test_write_arguments(self):
        handle, stream = self.memory_stream()
        for data, text in [("str", "write argument must be bytes-like object, not 'str'"),
                           (None, "write argument must be bytes-like object, not 'None'"),
                           (5, "write argument must be bytes-like object, not 'int'"),
                           (memoryview(b"abcd")[::2], "write argument must be contiguous buffer, not 'memoryview'")]:
            with self.subTest(data=data):
                with self.assertRaises(TypeError) as caught:
                    stream.write(data)
                self.assertEqual(str(caught.exception), text)
        self.assertEqual(standin.memory_stream_contents(handle), b"")

    def test_empty_write_is_one_call(self):
        handle, stream = self.memory_stream()
        self.assertEqual(stream.write(b""), 0)
        self.assertEqual(standin.stream_log(handle), ["Write 0"])

    def test_the_log_keeps_the_latest_operations(self):
        # A stream written for the life of a long export holds a log of its own size.
        handle, stream = self.memory_stream()
        for count in range(1000):
            stream.write(b"x" * (count % 7))
        log = standin.stream_log(handle)
        self.assertLess(len(log), 1000)
        self.assertEqual(log[-3:], ["Write %d" % (count % 7) for count in (997, 998, 999)])

    def test_writelines_stops_at_the_first_failure(self):
        handle, stream = self.memory_stream()
        with self.assertRaises(TypeError) as caught:
            stream.writelines([b"a", 1, b"b"])
        self.assertEqual(str(caught.exception), "write argument must be bytes-like object, not 'int'")
        self.assertEqual(standin.memory_stream_contents(handle), b"a")


class SeekTruncateTest(StreamTestCase):
    def test_seek_arguments(self):
        handle, stream = self.memory_stream(b"abcdef")
        for args, text in [((-1,), "negative seek value -1"), ((0, 3), "invalid whence (3, should be 0, 1 or 2)"),
                           ((0, -1), "invalid whence (-1, should be 0, 1 or 2)")]:
            with self.subTest(args=args):
                with self.assertRaises(ValueError) as caught:
                    stream.seek(*args)
                self.assertEqual(str(caught.exception), text)
        standin.clear_stream_log(handle)
        stream.seek(4)
        self.assertEqual(stream.seek(-1, 1), 3)
        self.assertEqual(stream.seek(-2, 2), 4)
        self.assertEqual(standin.stream_log(handle), ["Seek 4 0", "Seek -1 1", "Seek -2 2"])
        with self.assertRaises(RuntimeError) as caught:
            stream.seek(-10, 1)
        self.assertIn("Proxy error(System.IO.IOException): An attempt was made to move the position before",
                      str(caught.exception))
        # The argument checks come before the closed test.
        stream.close()
        with self.assertRaises(ValueError) as caught:
            stream.seek(0, 7)
        self.assertEqual(str(caught.exception), "invalid whence (7, should be 0, 1 or 2)")

    def test_truncate_passes_a_size_or_the_position_flag(self):
        handle, stream = self.memory_stream(b"abcdefghijkl")
        stream.seek(11)
        standin.clear_stream_log(handle)
        self.assertEqual(stream.truncate(10), 10)
        self.assertEqual(stream.truncate(None), 10)
        stream.seek(3)
        self.assertEqual(stream.truncate(), 3)
        self.assertEqual(standin.stream_log(handle), ["SetLength 0 10", "SetLength 1 0", "Seek 3 0", "SetLength 1 0"])
        self.assertEqual(standin.memory_stream_contents(handle), b"abc")
        with self.assertRaises(TypeError):
            stream.truncate("3")

    def test_operations_the_stream_cannot_do(self):
        for switch, step, what in [("can_read", lambda s: s.read(), "reading"),
                                   ("can_write", lambda s: s.write(b"x"), "writing"),
                                   ("can_seek", lambda s: s.seek(0), "seeking"),
                                   ("can_seek", lambda s: s.tell(), "seeking"),
                                   ("can_write", lambda s: s.truncate(), "writing")]:
            with self.subTest(switch=switch, what=what):
                _, stream = self.memory_stream(b"ab", **{switch: False})
                self.assertFalse({"can_read": stream.readable, "can_write": stream.writable,
                                  "can_seek": stream.seekable}[switch]())
                with self.assertRaises(RuntimeError) as caught:
                    step(stream)
                self.assertEqual(str(caught.exception),
                                 "Proxy error(System.NotSupportedException): Stream does not support %s." % what)


class CloseTest(StreamTestCase):
    def test_close_calls_close_once(self):
        _, stream = self.memory_stream()
        self.assertEqual(self.stream_calls(lambda: (stream.close(), stream.close())), ["Close"])
        self.assertTrue(stream.closed)

    def test_closed_even_when_close_raised(self):
        _, stream = self.memory_stream()
        standin.throw_next(STREAM, "Close", "System.IO.IOException", "cannot close")
        with self.assertRaises(RuntimeError):
            stream.close()
        self.assertTrue(stream.closed)
        self.assertEqual(self.stream_calls(stream.close), [])

    def test_what_works_on_a_closed_stream(self):
        _, stream = self.memory_stream()
        stream.close()
        self.assertIs(stream.__enter__(), stream)
        self.assertIsNone(stream.__exit__(None, None, None))
        self.assertIsNone(stream.close())
        self.assertTrue(stream.closed)
        self.assertIsInstance(stream.get_type(), lumiret.Type)

    def test_with_disposes_and_closes(self):
        for closed_before in (False, True):
            with self.subTest(closed_before=closed_before):
                handle, stream = self.memory_stream()
                if closed_before:
                    stream.close()
                disposals = standin.dispose_count()
                calls = self.calls_of(lambda: stream.__exit__(None, None, None))
                self.assertEqual(calls, ["%s.Dispose" % OBJECT_HOST])
                self.assertEqual(standin.dispose_count(), disposals + 1)
                self.assertTrue(stream.closed)
                self.assertTrue(standin.is_disposed(handle))

    def test_an_exception_in_the_with_block_propagates(self):
        _, stream = self.memory_stream()
        with self.assertRaises(KeyError):
            with stream as entered:
                self.assertIs(entered, stream)
                raise KeyError("inside")
        self.assertTrue(stream.closed)

    def test_use_of_the_managed_stream_after_close(self):
        # Another wrapper of the same managed stream was not closed itself.
        handle, stream = self.memory_stream(b"abc")
        other = native.wrap(0, standin.stream_from_variant(0, handle))
        stream.close()
        self.assertFalse(other.closed)
        self.assertFalse(other.readable())
        with self.assertRaises(RuntimeError) as caught:
            other.read()
        self.assertEqual(str(caught.exception),
                         "Proxy error(System.ObjectDisposedException): Cannot access a closed Stream.")

    def test_the_closed_flag_can_be_cleared(self):
        _, stream = self.memory_stream(b"ab")
        stream.close()
        self.assertIs(native.init_fields(stream), stream)
        self.assertFalse(stream.closed)
        with self.assertRaises(TypeError):
            native.init_fields(io.BytesIO())


# An action for every stream entry the surface and the converter call.
ENTRY_ACTIONS = [
    ("CanRead", lambda s, h: s.readable()),
    ("CanSeek", lambda s, h: s.seekable()),
    ("CanWrite", lambda s, h: s.writable()),
    ("Position", lambda s, h: s.tell()),
    ("Close", lambda s, h: s.close()),
    ("Flush", lambda s, h: s.flush()),
    ("Read", lambda s, h: s.read()),
    ("Read", lambda s, h: s.read(2)),
    ("Read", lambda s, h: s.readinto(bytearray(2))),
    ("Read", lambda s, h: s.readline()),
    ("Read", lambda s, h: next(s)),
    ("Seek", lambda s, h: s.seek(1)),
    ("Seek", lambda s, h: s.readline()),
    ("SetLength", lambda s, h: s.truncate()),
    ("Write", lambda s, h: s.write(b"x")),
    ("Write", lambda s, h: s.writelines([b"x"])),
    ("btp_IsAssignable", lambda s, h: native.to_clr(native.wrap_thing(standin.stream_from_variant(0, h)))),
]


class FaultInjectionTest(StreamTestCase):
    def test_a_managed_exception_at_every_entry(self):
        for entry, action in ENTRY_ACTIONS:
            with self.subTest(entry=entry):
                handle, stream = self.memory_stream(b"a\nbc\n")
                standin.throw_next(STREAM, entry, "System.IO.IOException", "injected " + entry)
                with self.assertRaises(RuntimeError) as caught:
                    action(stream, handle)
                self.assertEqual(str(caught.exception), "Proxy error(System.IO.IOException): injected " + entry)
                standin.clear_throws()
                # The stream goes on working (unless the fault was in closing it).
                if not stream.closed:
                    stream.seek(0)
                    self.assertEqual(stream.read(), standin.memory_stream_contents(handle))

    def test_the_surface_never_asks_for_the_length(self):
        _, stream = self.memory_stream(b"a\nb")
        calls = self.stream_calls(lambda: (stream.read(), stream.seek(0), stream.readlines(), stream.truncate(1)))
        self.assertNotIn("Length", calls)


class UnboundInstanceTest(StreamTestCase):
    STEPS = [lambda s: s.read(), lambda s: s.read(1), lambda s: s.readall(), lambda s: s.readline(),
             lambda s: s.readlines(), lambda s: s.readinto(bytearray(1)), lambda s: s.write(b"x"),
             lambda s: s.writelines([b"x"]), lambda s: s.tell(), lambda s: s.seek(0), lambda s: s.truncate(),
             lambda s: s.flush(), lambda s: s.readable(), lambda s: s.writable(), lambda s: s.seekable(),
             lambda s: iter(s), lambda s: next(s), lambda s: s.get_type(), lambda s: hash(s),
             lambda s: native.to_clr(s), lambda s: s.close(), lambda s: s.__exit__(None, None, None)]

    def test_no_null_handle_reaches_a_managed_entry(self):
        exceptions = standin.exception_count()
        for step in self.STEPS:
            with self.subTest(step=step):
                stream = StreamWrapper.__new__(StreamWrapper)
                standin.clear_call_log()
                standin.enable_call_log(True)
                try:
                    with self.assertRaises(NotImplementedError) as caught:
                        step(stream)
                finally:
                    standin.enable_call_log(False)
                self.assertEqual(str(caught.exception), NOT_BOUND)
                self.assertEqual(standin.call_log(), [])
        self.assertEqual(standin.exception_count(), exceptions)

    def test_what_needs_no_managed_call(self):
        stream = StreamWrapper.__new__(StreamWrapper)
        self.assertFalse(stream.closed)
        self.assertFalse(stream.isatty())
        self.assertIs(stream.__enter__(), stream)
        with self.assertRaises(ValueError):
            stream.fileno()
        with self.assertRaises(NotImplementedError):
            stream.close()
        self.assertTrue(stream.closed)
        self.assertIsNone(stream.close())


class TypeTest(StreamTestCase):
    def test_python_code_cannot_create_or_subclass_it(self):
        for args in ((), (1,), (b"data",)):
            with self.assertRaises(TypeError) as caught:
                StreamWrapper(*args)
            self.assertEqual(str(caught.exception), "type has no available constructor")
        with self.assertRaises(TypeError):
            type("Sub", (StreamWrapper,), {})

    def test_name_marks_and_method_order(self):
        self.assertEqual(StreamWrapper.__name__, "_StreamWrapper")
        self.assertEqual(StreamWrapper.__module__, "zorvik.imaging._tiblor._interop")
        self.assertIsNone(StreamWrapper.__dict__["_zorvik_clr_host"])
        self.assertIs(StreamWrapper.__dict__["_qelsc2p_handle"], ...)
        methods = [name for name, value in StreamWrapper.__dict__.items()
                   if type(value).__name__ in ("method_descriptor", "classmethod_descriptor", "staticmethod")]
        self.assertEqual(methods, ["close", "flush", "readable", "seekable", "writable", "tell", "seek", "truncate",
                                   "write", "writelines", "readline", "readlines", "readinto", "read", "readall",
                                   "fileno", "isatty", "get_type", "__enter__", "__exit__", "_type_of", "_cast_to",
                                   "_cast_from", "_is_assignable", "_reinterpret_obj", "_cast_as",
                                   "_qelsc2p_asserttp"])
        self.assertIs(StreamWrapper._qelsc2p_asserttp(), True)

    def test_hash_and_equality_are_the_managed_ones(self):
        handle, stream = self.memory_stream()
        same = native.wrap(0, standin.stream_from_variant(0, handle))
        self.assertEqual(stream, same)
        self.assertEqual(hash(stream), hash(same))
        self.assertNotEqual(stream, self.memory_stream()[1])

    def test_the_module_exports_the_field_initialiser_and_the_view_factory(self):
        # Loaded but never imported (a fresh interpreter: the test module
        # imports it), the module registered no type: a view is refused, not made.
        done = run_python("""
            import ctypes, importlib.util, io
            library = ctypes.PyDLL(importlib.util.find_spec("zorvik.imaging").origin)
            init_fields = library.wrpPye_init_fields_stream
            # Its result is the object given, borrowed: not a py_object, which would drop a reference.
            init_fields.argtypes, init_fields.restype = (ctypes.py_object,), ctypes.c_void_p
            create_view = library.fn_create_shlbuffer_view
            create_view.argtypes = (ctypes.c_char_p, ctypes.c_int64, ctypes.c_int32)
            create_view.restype = ctypes.py_object
            for call in (lambda: init_fields(io.BytesIO()), lambda: create_view(b"abc", 3, 1)):
                try:
                    call()
                except Exception as error:
                    print(type(error).__name__, error)
            """)
        self.assertEqual(done.returncode, 0, done.stderr)
        lines = done.stdout.decode().splitlines()
        self.assertEqual(len(lines), 2, lines)
        self.assertTrue(lines[0].startswith("TypeError "), lines)
        self.assertEqual(lines[1], "SystemError type 'zorvik.imaging._tiblor._interop._ShlBufferView' is not ready")

    def test_validity_when_bound(self):
        self.assertIsNone(native.not_valid())
        self.assertIs(native.invalidate(), False)


class ConverterTest(StreamTestCase):
    def test_python_file_objects_are_lent(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "file")
            with io.FileIO(path, "w+b") as raw, open(path, "rb") as buffered:
                for file in (io.BytesIO(), raw, buffered, taloran.BytesAsStream(), io.BufferedReader(io.BytesIO())):
                    with self.subTest(file=type(file).__name__):
                        before = sys.getrefcount(file)
                        kind, value = native.to_clr(file)
                        self.assertEqual(kind, 2)
                        self.assertIs(value, file)
                        del value
                        self.assertEqual(sys.getrefcount(file), before)

    def test_refused_values(self):
        for value, type_name in [(io.StringIO(), "_io.StringIO"), (5, "int"), (b"bytes", "bytes"), ([], "list"),
                                 (object(), "object")]:
            with self.subTest(value=value):
                with self.assertRaises(TypeError) as caught:
                    native.to_clr(value)
                self.assertEqual(str(caught.exception), "can't build Stream from '%s'" % type_name)

    def test_managed_streams_pass_as_handles(self):
        handle, stream = self.memory_stream()
        self.assertEqual(native.to_clr(None), (0, 0))
        self.assertEqual(native.to_clr(stream), (0, handle))
        # A wrapper of another class: the managed side decides.
        other = native.wrap_thing(standin.stream_from_variant(0, handle))
        self.assertEqual(self.stream_calls(lambda: self.assertEqual(native.to_clr(other), (0, inline_handle(other)))),
                         ["btp_IsAssignable"])
        text = native.wrap_thing(standin.new_object("Zorvik.Imaging.Thing", "not a stream"))
        with self.assertRaises(TypeError) as caught:
            native.to_clr(text)
        self.assertEqual(str(caught.exception), "can't build Stream from '_protocols_stream.Thing'")

    def test_to_python(self):
        file = io.BytesIO()
        before = sys.getrefcount(file)
        self.assertIs(native.wrap(2, file), file)  # lent back: a reference of its own
        self.assertEqual(sys.getrefcount(file), before)
        self.assertIs(native.wrap(6, file), file)  # owned: the reference handed over
        self.assertEqual(sys.getrefcount(file), before)
        self.assertIsNone(native.wrap(0, 0))
        handle = standin.new_memory_stream(b"x")
        stream = native.wrap(0, handle)
        self.assertIs(type(stream), StreamWrapper)
        self.assertEqual(native.to_clr(stream), (0, handle))
        self.assertFalse(stream.closed)
        del stream
        self.assertFalse(standin.is_live(handle))

    def test_without_the_taloran_module(self):
        proc = run_python("""
            import io, sys
            import _protocols_stream as native
            sys.modules["zorvik.taloran"] = None
            print(native.to_clr(io.BytesIO())[0])
            try:
                native.to_clr(io.StringIO())
            except ImportError as error:
                print("ImportError", error)
            """)
        self.assertEqual(proc.returncode, 0, proc.stderr)
        lines = proc.stdout.decode().splitlines()
        self.assertEqual(lines[0], "2")
        self.assertTrue(lines[1].startswith("ImportError Unable to import the specified module zorvik.taloran."),
                        lines[1])


class ValidityTest(unittest.TestCase):
    def test_a_stream_table_that_failed_to_bind(self):
        proc = run_python("""
            import io
            import _protocols_stream as native
            from support import standin
            start = standin.live_handles()
            def attempt(label, action):
                try:
                    action()
                    print(label, "passed")
                except TypeError as error:
                    print(label, error)
            attempt("create", native._StreamWrapper)
            attempt("new", lambda: native._StreamWrapper.__new__(native._StreamWrapper))
            attempt("wrap", lambda: native.wrap(0, standin.new_memory_stream(b"x")))
            attempt("guard", native.invalidate)
            attempt("foreign", lambda: native.to_clr(native.wrap_thing(standin.new_memory_stream())))
            attempt("file", lambda: native.to_clr(io.BytesIO()))
            attempt("none", lambda: native.to_clr(None))
            print("report", native.not_valid())
            print("leaked", standin.live_handles() - start)
            """, ZORVIK_STANDIN_FAIL_BIND=STREAM + ":Seek")
        self.assertEqual(proc.returncode, 0, proc.stderr)
        message = ("While initializing the host for the 'Zorvik.Tiblor.Interop.SiApiStream "
                   "(Assembly=WrpInterop.Zorvik.Imaging)' type, an error occurred - Method 'Seek' not found "
                   "(error=-2146233069)")
        self.assertEqual(proc.stdout.decode().splitlines(), [
            "create " + message, "new " + message, "wrap " + message, "guard " + message, "foreign " + message,
            "file passed", "none passed", "report " + message, "leaked 0"])


class FileObjects:
    """Gives a fresh file object of each kind the managed side can drive."""

    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    def path(self):
        self.count += 1
        return os.path.join(self.folder, "file%d" % self.count)

    def kinds(self):
        return [("BytesIO", io.BytesIO), ("FileIO", lambda: io.FileIO(self.path(), "w+b")),
                ("BufferedRandom", lambda: open(self.path(), "w+b")), ("BytesAsStream", taloran.BytesAsStream)]


def content_of(file):
    file.seek(0)
    return file.read()


class PythonFileObjectTest(StreamTestCase):
    DATA = b"first line\nsecond\n" + bytes(range(256)) * 40 + b"\nend"

    def each_file(self):
        with tempfile.TemporaryDirectory() as folder:
            for name, make in FileObjects(folder).kinds():
                with self.subTest(file=name):
                    file = make()
                    try:
                        yield file
                    finally:
                        file.close()

    def test_round_trips_through_the_wrapper(self):
        for file in self.each_file():
            before = sys.getrefcount(file)
            stream = self.over(file)
            self.assertEqual(stream.write(self.DATA), len(self.DATA))
            self.assertEqual(content_of(file), self.DATA)
            self.assertEqual(stream.seek(0), 0)
            self.assertEqual(stream.readline(), b"first line\n")
            self.assertEqual(stream.tell(), 11)
            self.assertEqual(stream.read(7), b"second\n")
            self.assertEqual(stream.read(), self.DATA[18:])
            stream.seek(3)
            self.assertEqual(stream.truncate(), 3)
            self.assertEqual(content_of(file), b"fir")
            self.assertEqual((stream.readable(), stream.writable(), stream.seekable()), (True, True, True))
            stream.flush()
            del stream
            self.assertEqual(sys.getrefcount(file), before)

    def test_round_trips_through_managed_copies(self):
        for file in self.each_file():
            source = standin.new_memory_stream(self.DATA)
            standin.configure_memory_stream(source, chunk=1000)
            managed_file = standin.stream_from_variant(*native.to_clr(file))
            copy = standin.new_memory_stream()
            try:
                self.assertEqual(standin.stream_copy(source, managed_file, 4096), len(self.DATA))
                self.assertEqual(content_of(file), self.DATA)
                file.seek(0)
                self.assertEqual(standin.stream_copy(managed_file, copy, 333), len(self.DATA))
                self.assertEqual(standin.memory_stream_contents(copy), self.DATA)
                self.assertEqual(standin.stream_length(managed_file), len(self.DATA))
                file.seek(0)
                self.assertEqual(standin.stream_read_byte(managed_file), self.DATA[0])
                file.seek(0, 2)
                self.assertEqual(standin.stream_read_byte(managed_file), -1)
                self.assertEqual(standin.stream_write_byte(managed_file, 0x141), 0)
                self.assertEqual(content_of(file)[-1:], b"A")
            finally:
                for handle in (source, managed_file, copy):
                    native.wrap(0, handle)  # released with its wrapper

    def test_closing_the_wrapper_closes_the_file_object(self):
        for file in self.each_file():
            stream = self.over(file)
            stream.close()
            self.assertTrue(file.closed)
            # The file object now answers for itself.
            other = self.over(file)
            self.assertFalse(other.readable())
            with self.assertRaises(RuntimeError) as caught:
                other.read()
            self.assertIn("ValueError: ", str(caught.exception))

    def test_with_closes_the_file_object(self):
        file = io.BytesIO(b"abc")
        with self.over(file) as stream:
            self.assertEqual(stream.read(), b"abc")
        self.assertTrue(file.closed)

    def test_a_file_object_taking_part_of_each_write_gets_the_same_bytes(self):
        # Each offer is copied into the view it is lent through: offering the
        # whole rest again after every part would copy quadratically.
        for name, takes in [("1", itertools.repeat(1)), ("7", itertools.repeat(7)),
                            ("varying", itertools.cycle([1, 2000, 3, 500, 64])),
                            ("1, then all", itertools.chain([1], itertools.repeat(len(self.DATA))))]:
            with self.subTest(takes=name):
                file = PartialWriter(takes)
                self.assertEqual(self.over(file).write(self.DATA), len(self.DATA))
                self.assertEqual(file.inner.getvalue(), self.DATA)
                self.assertLessEqual(sum(file.offers), 3 * len(self.DATA))
                if name == "1, then all":
                    self.assertLess(len(file.offers), 20)  # soon offered the rest whole again
        file = PartialWriter(itertools.chain([7], itertools.repeat(0)))
        with self.assertRaises(RuntimeError) as caught:
            self.over(file).write(self.DATA)
        self.assertEqual(str(caught.exception),
                         "Proxy error(System.IO.IOException): The file object accepted no bytes.")
        self.assertEqual(file.inner.getvalue(), self.DATA[:7])

    def test_a_file_object_giving_part_of_each_read_is_lent_about_what_it_gives(self):
        # Each call lends a new zero-filled block of the count lent: lending
        # the whole rest again after every part would cost the square of the
        # size.  Every read path, at 1 byte a call, 4,096 and varying counts.
        def read_into_the_rest(stream, size):
            target, filled, got = bytearray(size), 0, None
            with memoryview(target) as view:
                while filled < size and got != 0:
                    got = stream.readinto(view[filled:])
                    filled += got
            return bytes(target[:filled])

        one_line = bytes(range(256)).replace(b"\n", b"") * 1024
        lines = (bytes(range(256)).replace(b"\n", b"") * 16 + b"\n") * 64
        paths = [("read", one_line, lambda s, n: s.read()), ("readall", one_line, lambda s, n: s.readall()),
                 ("readline", one_line, lambda s, n: s.readline()), ("iteration", lines, lambda s, n: b"".join(s)),
                 ("readinto the rest", one_line, read_into_the_rest)]
        # A file object giving all it is lent now and then must not be lent
        # the whole rest after each such answer: the rows by turns, and the
        # ones giving all of a small loan only, would cost the square.
        whole = 1 << 30
        for gives, size in [("1", 20000), ("4096", None), ("varying", None), ("all and 1 by turns", 20000),
                            ("1 and all by turns", 20000), ("all up to 4096, 1 past", None),
                            ("all up to 4096, 2048 past", None), ("1, then all", None)]:
            for path, data, read in paths:
                with self.subTest(gives=gives, path=path):
                    data = data[:size]
                    counts = {"1": itertools.repeat(1), "4096": itertools.repeat(4096),
                              "varying": itertools.cycle([1, 4096, 3, 2000, 64, 4095]),
                              "all and 1 by turns": itertools.cycle([whole, 1]),
                              "1 and all by turns": itertools.cycle([1, whole]),
                              "all up to 4096, 1 past": lambda lent: lent if lent <= 4096 else 1,
                              "all up to 4096, 2048 past": lambda lent: lent if lent <= 4096 else 2048,
                              "1, then all": itertools.chain([1], itertools.repeat(whole))}[gives]
                    file = PartialReader(data, counts)
                    self.assertEqual(read(self.over(file), len(data)), data)
                    # Twice what each short answer gave, plus the room a
                    # destination grows by, lent whole once after a whole
                    # answer (where it grows in place) or as a fresh block.
                    self.assertLessEqual(sum(file.lent), 5 * len(data))
                    if gives == "1, then all" and path != "iteration":  # a line a destination
                        self.assertLess(len(file.lent), 25)  # soon lent the whole rest again

    def test_a_file_object_giving_all_it_is_lent_answers_every_count(self):
        # A read that continues the destination of one that gave all it was
        # asked is lent its whole count: lent less, the file object answers
        # short and the stream's readinto with it.
        data = bytes(range(256)) * 40
        sequences = [[8, 100], [100, 512], [512, 100, 4096], [8, 100, 512, 100], [1, 1, 1, 1, 5000]]
        with tempfile.TemporaryDirectory() as folder:
            giving_all = ("PartialReader giving all", lambda: PartialReader(b"", itertools.repeat(1 << 30)))
            files = FileObjects(folder).kinds() + [giving_all]
            for (name, make), counts in itertools.product(files, sequences):
                with self.subTest(file=name, counts=counts):
                    file = make()
                    try:
                        file.write(data)
                        file.seek(0)
                        stream = self.over(file)
                        target = bytearray(sum(counts))
                        with memoryview(target) as view:
                            starts = itertools.accumulate([0] + counts)
                            answers = [stream.readinto(view[start:start + count])
                                       for start, count in zip(starts, counts)]
                        self.assertEqual(answers, counts)
                        self.assertEqual(bytes(target), data[:len(target)])
                        self.assertEqual(getattr(file, "lent", counts), counts)
                    finally:
                        file.close()

    def test_a_file_object_that_cannot_seek(self):
        class NoSeek(io.BufferedReader):
            def seekable(self):
                return False

        stream = self.over(NoSeek(io.BytesIO(b"a\nb")))
        with self.assertRaises(TypeError) as caught:
            stream.readline()
        self.assertEqual(str(caught.exception), NOT_SEEKABLE)
        self.assertEqual(stream.read(), b"a\nb")


class Scripted(io.BytesIO):
    """A BytesIO whose methods named in `hooks` answer as the hook does,
    given the BytesIO's own method and the arguments; keeps the names of the
    methods called."""

    def __init__(self, data, **hooks):
        super().__init__(data)
        self.hooks, self.calls = hooks, []

    def _run(self, name, own, *args):
        self.calls.append(name)
        hook = self.hooks.get(name)
        return hook(own, *args) if hook else own(*args)

    def truncate(self, size=None):
        return self._run("truncate", super().truncate, size)

    def seek(self, *args):
        return self._run("seek", super().seek, *args)

    def seekable(self):
        return self._run("seekable", super().seekable)

    def writable(self):
        return self._run("writable", super().writable)

    def write(self, data):
        return self._run("write", super().write, data)


def fails(error):
    def hook(own, *args):
        raise error
    return hook


class TruncateOverFileObjectsTest(StreamTestCase):
    """truncate(n) of a managed stream over a Python file object moves a
    position past n back to n and grows the stream with zero bytes when n is
    past its end, whichever path truncates and whether or not the file
    object's own truncate grows (io.BytesIO's never does); where the file
    object does not take the length, it fails, the position put back."""
    DATA = b"abcdef"

    def wrapper_paths(self):
        """(name, position to start from, truncate(n) through the path, n)"""
        def truncate(n):
            return lambda file: self.assertEqual(self.over(file).truncate(n), n)

        def at_position(file):
            stream = self.over(file)
            self.assertEqual(stream.truncate(), stream.tell())
        return [("truncate(n) past the end", 2, truncate(10), 10),
                ("truncate(n) past the end from past it", 20, truncate(10), 10),
                ("truncate(n) of 16 MiB", 2, truncate(1 << 24), 1 << 24),
                ("truncate() past the end", 9, at_position, 9),
                ("truncate(n) at the end", 2, truncate(6), 6),
                ("truncate(n) inside", 5, truncate(4), 4)]

    def test_the_wrapper_grows_each_kind_of_file_object_with_zero_bytes(self):
        with tempfile.TemporaryDirectory() as folder:
            for kind, make in FileObjects(folder).kinds():
                for name, start, truncate, n in self.wrapper_paths():
                    with self.subTest(file=kind, path=name):
                        file = make()
                        try:
                            file.write(self.DATA)
                            file.seek(start)
                            truncate(file)
                            self.assertEqual(file.tell(), min(start, n))
                            self.assertEqual(file.seek(0, 2), n)
                            self.assertEqual(content_of(file), (self.DATA + bytes(n))[:n])
                        finally:
                            file.close()

    def test_the_managed_paths_grow_each_kind_of_file_object_with_zero_bytes(self):
        # In a fresh interpreter: this module's own stream type is tested
        # without the imaging module imported.
        done = run_python("""
            import tempfile
            import zorvik.imaging as imaging
            from test_protocol_stream import FileObjects, content_of
            gif = imaging.fileformats.gif

            class GrowingBlock(gif.IGifBlock):
                def save(self, stream):
                    stream.truncate(stream.tell() + 3)
                    stream.seek(0, 2)

            def length(n):
                def cut(file):
                    imaging.StreamContainer(file).length = n
                return cut

            def saved_with_a_growing_block(file):
                image = gif.GifImage(gif.blocks.GifFrameBlock(1, 1))
                image.add_block(GrowingBlock())
                file.seek(0)
                image.save(file)

            with tempfile.TemporaryDirectory() as folder:
                for kind, make in FileObjects(folder).kinds():
                    for start, grow in [(2, length(10)), (5, length(3)), (2, saved_with_a_growing_block)]:
                        file = make()
                        file.write(%r)
                        file.seek(start)
                        grow(file)
                        print(kind, file.tell(), content_of(file))
                        file.close()
            """ % self.DATA)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        expected = []
        for kind, _ in FileObjects(None).kinds():
            expected += ["%s 2 %r" % (kind, b"abcdef\0\0\0\0"), "%s 3 %r" % (kind, b"abc"),
                         "%s 10 %r" % (kind, b"GIF89a\0\0\0;")]
        self.assertEqual(done.stdout.decode().splitlines(), expected)

    def test_a_file_object_that_does_not_take_the_length_fails_with_its_position_kept(self):
        full = OSError(28, "No space left on device")

        def lie(own, size):
            return size

        def cut_all(own, size):
            return own(0)

        def clamped(own, offset, whence=0):
            return own(min(offset, len(own.__self__.getvalue())) if whence == 0 else offset, whence)

        def refuse_and_stop(own, data):
            own.__self__.stopped = True
            raise full

        def stopped(own, *args):
            if getattr(own.__self__, "stopped", False):
                raise OSError("seek refused")
            return own(*args)

        def io_error(text):
            return "Proxy error(System.IO.IOException): " + text, ""

        def python(last_line):
            return "Proxy error(%s): Traceback" % PYTHON_EXCEPTION, last_line

        not_cut = io_error("The file object did not truncate to the length asked.")
        # A size the file object refuses costs no memory of its own.
        rows = [
            ("truncate answers a size it did not cut", dict(truncate=lie), 3, not_cut, self.DATA),
            ("truncate cuts more than asked", dict(truncate=cut_all), 3, not_cut, b""),
            ("truncate cuts when asked to grow", dict(truncate=cut_all), 10, not_cut, b""),
            ("truncate raises", dict(truncate=fails(full)), 10, python(str(full)), self.DATA),
            ("not seekable", dict(seekable=lambda own: False, truncate=lie), 10,
             ("Proxy error(System.NotSupportedException): Stream does not support seeking.", ""), self.DATA),
            ("read-only", dict(writable=lambda own: False, write=fails(io.UnsupportedOperation("not writable"))),
             10, python("UnsupportedOperation: not writable"), self.DATA),
            ("write takes no bytes", dict(write=lambda own, data: 0), 10,
             io_error("The file object accepted no bytes."), self.DATA),
            ("write answers a byte it did not store", dict(write=lambda own, data: memoryview(data).nbytes), 10,
             io_error("The file object did not grow to the length asked."), self.DATA),
            ("seek stops at the end", dict(seek=clamped), 10,
             io_error("The file object cannot be positioned past its end."), self.DATA),
            ("2 GiB refused", dict(write=fails(full)), 1 << 31, python(str(full)), self.DATA),
            ("1 TiB refused", dict(write=fails(full)), 1 << 40, python(str(full)), self.DATA),
            ("the position cannot be put back either", dict(write=refuse_and_stop, seek=stopped), 10,
             python(str(full)), self.DATA),
        ]
        peak = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
        for name, hooks, n, (first, last), left in rows:
            with self.subTest(name):
                file = Scripted(self.DATA, **hooks)
                io.BytesIO.seek(file, 5)
                with self.assertRaises(RuntimeError) as caught:
                    self.over(file).truncate(n)
                text = str(caught.exception).rstrip()
                if last:
                    self.assertTrue(text.startswith(first) and text.endswith(last), text)
                else:
                    self.assertEqual(text, first)
                self.assertEqual(file.getvalue(), left)
                if name == "not seekable":
                    self.assertNotIn("truncate", file.calls)
                if name != "the position cannot be put back either":
                    self.assertEqual(io.BytesIO.tell(file), 5)
        self.assertLess(resource.getrusage(resource.RUSAGE_SELF).ru_maxrss - peak, 64 << 10)  # KiB

    def test_a_size_beyond_what_io_bytesio_can_hold_fails_at_its_first_allocation(self):
        # In a fresh interpreter whose address sanitizer, if any, lets an
        # allocation fail as malloc does.
        done = run_python("""
            import io
            from test_protocol_stream import StreamTestCase
            file = io.BytesIO(%r)
            file.seek(5)
            try:
                StreamTestCase().over(file).truncate(1 << 62)
            except RuntimeError as error:
                text = str(error).rstrip()
                print(text.split(": ", 1)[0], text.rsplit(": ", 1)[-1].splitlines()[-1])
            print(file.getvalue(), file.tell())
            """ % self.DATA, ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":allocator_may_return_null=1")
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        self.assertEqual(done.stdout.decode().splitlines(),
                         ["Proxy error(%s) MemoryError" % PYTHON_EXCEPTION, "%r 5" % self.DATA])


class Failing(io.RawIOBase):
    """A raw file object whose transfer methods raise, keeping something in
    the frame that raised so that its release can be seen."""

    def __init__(self):
        self.witness = None

    def readable(self):
        return True

    def writable(self):
        return True

    def seekable(self):
        return True

    def fail(self):
        class Witness:
            pass
        local = Witness()
        self.witness = weakref.ref(local)
        raise ValueError("boom")

    def readinto(self, buffer):
        self.fail()

    def write(self, buffer):
        self.fail()


class ReadFails(io.BufferedIOBase):
    """Only read() of its own: the inherited readinto calls it."""

    def readable(self):
        return True

    def read(self, size=-1):
        raise ValueError("boom")


class BadCounts(io.RawIOBase):
    def __init__(self, answer):
        self.answer = answer

    def readable(self):
        return True

    def writable(self):
        return True

    def readinto(self, buffer):
        memoryview(buffer)[:1] = b"!"
        return self.answer

    def write(self, buffer):
        return self.answer


class PartialWriter(io.RawIOBase):
    """Takes the next count of `takes` a call (at most what it is offered)
    into a BytesIO, keeping the length of every offer."""

    def __init__(self, takes):
        self.inner, self.takes, self.offers = io.BytesIO(), iter(takes), []

    def writable(self):
        return True

    def write(self, buffer):
        with memoryview(buffer) as view:
            self.offers.append(view.nbytes)
            return self.inner.write(view[:next(self.takes)])


class PartialReader(io.BytesIO):
    """A BytesIO whose readinto gives the next count of `gives` a call, or
    what the function `gives` answers for the count lent (at most what it is
    lent), keeping the length of every view it is lent."""

    def __init__(self, data, gives):
        super().__init__(data)
        counts = None if callable(gives) else iter(gives)
        self.gives, self.lent = gives if counts is None else lambda lent: next(counts), []

    def readinto(self, buffer):
        with memoryview(buffer) as view:
            self.lent.append(view.nbytes)
            return super().readinto(view[:self.gives(view.nbytes)])


class FileObjectFailureTest(StreamTestCase):
    def test_exceptions_of_the_file_object_reach_the_caller(self):
        for make, step in [(Failing, lambda s: s.read(3)), (Failing, lambda s: s.readinto(bytearray(3))),
                           (Failing, lambda s: s.readline()), (Failing, lambda s: s.write(b"abc")),
                           (ReadFails, lambda s: s.read(3))]:
            with self.subTest(file=make.__name__, step=step):
                file = make()
                before = sys.getrefcount(file)
                stream = self.over(file)
                with self.assertRaises(RuntimeError) as caught:
                    step(stream)
                text = str(caught.exception)
                self.assertTrue(text.startswith("Proxy error(%s): Traceback" % PYTHON_EXCEPTION), text)
                self.assertTrue(text.rstrip().endswith("ValueError: boom"), text)
                self.assertIsNone(caught.exception.__cause__)
                del caught, stream
                gc.collect()
                self.assertEqual(sys.getrefcount(file), before)
                if make is Failing:
                    self.assertIsNone(file.witness())  # the frame that raised is gone

    def test_counts_outside_the_request_are_refused(self):
        for answer, text in [(99, "readinto() returned an invalid length 99 (should have been between 0 and 4)"),
                             (-1, "readinto() returned an invalid length -1 (should have been between 0 and 4)"),
                             (2 ** 40, "OverflowError"), ("4", "TypeError")]:
            with self.subTest(answer=answer):
                stream = self.over(BadCounts(answer))
                target = bytearray(b"....")
                with self.assertRaises(RuntimeError) as caught:
                    stream.readinto(target)
                self.assertIn(text, str(caught.exception))
                self.assertEqual(target, b"....")  # nothing reached the managed memory, nor the target
        stream = self.over(BadCounts(10))
        with self.assertRaises(RuntimeError) as caught:
            stream.write(b"abc")
        self.assertIn("write() returned an invalid length 10 (should have been between 0 and 3)",
                      str(caught.exception))


if __name__ == "__main__":
    unittest.main()
