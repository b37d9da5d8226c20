"""The raw I/O callbacks through which the managed side drives a Python file
object, called by position in the table handed to the managed side, as the
managed side calls them: answers, the exceptions left pending, and the
references of the file object."""
import io
import sys
import unittest

import _protocols_stream as native
from support import standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401
from support.objects import Unraisables
from zorvik import taloran

CLOSED_CHECK = "An error occurred while checking if the stream is closed"
LENGTH_FAILED = "While calculating the length of the stream, an error occurred."


class Recorder(io.RawIOBase):
    """A raw file object over a BytesIO that records the methods called and
    can be told what a method answers (a value, or an exception to raise)."""

    def __init__(self, data=b"", **answers):
        self.inner = io.BytesIO(data)
        self.calls = []
        self.answers = answers

    def _answer(self, name, default):
        self.calls.append(name)
        if name not in self.answers:
            return default()
        answer = self.answers[name]
        if isinstance(answer, BaseException):
            raise answer
        return answer

    def readable(self):
        return self._answer("readable", lambda: True)

    def writable(self):
        return self._answer("writable", lambda: True)

    def seekable(self):
        return self._answer("seekable", lambda: True)

    def readinto(self, buffer):
        return self._answer("readinto", lambda: self.inner.readinto(buffer))

    def write(self, buffer):
        return self._answer("write", lambda: self.inner.write(buffer))

    def seek(self, offset, whence=0):
        return self._answer("seek", lambda: self.inner.seek(offset, whence))

    def tell(self):
        return self._answer("tell", self.inner.tell)

    def truncate(self, size=None):
        return self._answer("truncate", lambda: self.inner.truncate(size))

    def flush(self):
        return self._answer("flush", lambda: None)

    @property
    def closed(self):
        if "closed" in self.answers:
            return self._answer("closed", None)
        return self.inner.closed

    def close(self):
        return self._answer("close", self.inner.close)

    def __del__(self):
        pass  # no closing at collection: a close that raises is for the tests to call


class RawIoTestCase(unittest.TestCase):
    def assert_failure(self, outcome, answer, error, text=None):
        self.assertEqual(outcome[0], answer)
        self.assertIsInstance(outcome[1], error)
        if text is not None:
            self.assertEqual(str(outcome[1]), text)
        return outcome[1]

    def assert_success(self, outcome, answer):
        self.assertIsNone(outcome[1])
        self.assertEqual(outcome[0], answer)


class TableTest(RawIoTestCase):
    def test_the_managed_side_was_handed_these_tables(self):
        registrations = standin.registrations()
        index = len(registrations) - 1 - registrations[::-1].index("SetPyStaticCallbacks")
        self.assertEqual(standin.registered_table(index), native.static_tables_address())


class TransferTest(RawIoTestCase):
    def test_write_answers(self):
        for answer, expected in [(None, 0), (3, 3), (0, 0), (2, 2)]:
            with self.subTest(answer=answer):
                self.assert_success(native.rawio_write(Recorder(write=answer), b"abc"), expected)
        file = io.BytesIO()
        self.assert_success(native.rawio_write(file, b"abc"), 3)
        self.assertEqual(file.getvalue(), b"abc")
        self.assert_success(native.rawio_write(file, b""), 0)

    def test_write_byte_writes_the_low_eight_bits(self):
        file = io.BytesIO()
        self.assert_success(native.rawio_write_byte(file, 0x141), 1)
        self.assert_success(native.rawio_write_byte(file, -1), 1)
        self.assertEqual(file.getvalue(), b"A\xff")

    def test_read_answers(self):
        self.assertEqual(native.rawio_read(io.BytesIO(b"xy"), 4), (2, None, b"xy\xee\xee"))
        self.assertEqual(native.rawio_read(io.BytesIO(b"xy"), 0), (0, None, b""))
        self.assertEqual(native.rawio_read(io.BytesIO(b""), 3), (0, None, b"\xee" * 3))
        self.assertEqual(native.rawio_read(Recorder(readinto=None), 3), (0, None, b"\xee" * 3))
        self.assertEqual(native.rawio_read(taloran.BytesAsStream(b"abcdef"), 4), (4, None, b"abcd"))

    def test_readbyte_answers(self):
        self.assert_success(native.rawio_call("readbyte", io.BytesIO(b"\xff")), 255)
        self.assert_success(native.rawio_call("readbyte", io.BytesIO(b"")), -1)
        self.assert_failure(native.rawio_call("readbyte", Recorder(readinto=None)), -2, OSError,
                            "no bytes are available for reading")
        self.assert_failure(native.rawio_call("readbyte", Recorder(readinto=KeyError("k"))), -2, KeyError)

    def test_counts_outside_the_request_are_refused(self):
        for answer, error, text in [
                (4, OSError, "%s() returned an invalid length 4 (should have been between 0 and 3)"),
                (-1, OSError, "%s() returned an invalid length -1 (should have been between 0 and 3)"),
                (2 ** 31, OverflowError, None), (True, TypeError, None), ("3", TypeError, None)]:
            with self.subTest(answer=answer):
                self.assert_failure(native.rawio_write(Recorder(write=answer), b"abc"), -1, error,
                                    text and text % "write")
                outcome = native.rawio_read(Recorder(readinto=answer), 3)
                self.assert_failure(outcome, -1, error, text and text % "readinto")
                self.assertEqual(outcome[2], b"\xee" * 3)  # nothing reached the managed memory
        for answer in (2, -1):
            self.assert_failure(native.rawio_call("readbyte", Recorder(readinto=answer)), -2, OSError)

    def test_an_exception_of_the_file_object_stays_pending(self):
        error = ValueError("boom")
        for outcome, answer in [(native.rawio_write(Recorder(write=error), b"a"), -1),
                                (native.rawio_write_byte(Recorder(write=error), 1), -1),
                                (native.rawio_read(Recorder(readinto=error), 1)[:2], -1),
                                (native.rawio_call("readbyte", Recorder(readinto=error)), -2),
                                (native.rawio_write(object(), b"a"), -1)]:
            with self.subTest(answer=answer):
                self.assertEqual(outcome[0], answer)
                self.assertIsInstance(outcome[1], (ValueError, AttributeError))

    def test_a_bad_count_from_the_managed_side_is_refused(self):
        file = Recorder()
        self.assert_failure(native.rawio_write(file, b"abc", -1), -1, ValueError)
        self.assert_failure(native.rawio_read(file, 3, -2)[:2], -1, ValueError)
        self.assertEqual(file.calls, [])


class PositionTest(RawIoTestCase):
    def test_seek_and_tell(self):
        file = io.BytesIO(b"abcdef")
        self.assert_success(native.rawio_seek(file, 4, 0), 4)
        self.assert_success(native.rawio_seek(file, -1, 1), 3)
        self.assert_success(native.rawio_seek(file, -2, 2), 4)
        self.assert_success(native.rawio_call("tell", file), 4)
        self.assert_failure(native.rawio_seek(file, -1, 0), -1, ValueError)

    def test_positions_must_be_non_negative_integers(self):
        for answer, error in [(-5, OSError), ("4", TypeError), (2 ** 64, OverflowError), (KeyError("k"), KeyError)]:
            with self.subTest(answer=answer):
                self.assert_failure(native.rawio_seek(Recorder(seek=answer), 0, 0), -1, error)
                self.assert_failure(native.rawio_call("tell", Recorder(tell=answer)), -1, error)

    def test_truncate_moves_a_position_past_the_new_end_back(self):
        for position, expected in [(10, 5), (3, 3), (5, 5)]:
            with self.subTest(position=position):
                file = io.BytesIO(b"x" * 12)
                file.seek(position)
                self.assert_success(native.rawio_truncate(file, 5), 0)
                self.assertEqual(file.tell(), expected)
                self.assertEqual(file.getvalue(), b"x" * 5)

    def test_truncate_failures(self):
        self.assert_failure(native.rawio_truncate(Recorder(truncate=OSError("no")), 5), -1, OSError, "no")
        # Failures of the position fix-up are not the truncation's.
        for answers in ({"tell": KeyError("t")}, {"tell": "x"}, {"seek": KeyError("s")}):
            with self.subTest(answers=answers):
                file = Recorder(b"x" * 12, **answers)
                file.inner.seek(10)
                self.assert_success(native.rawio_truncate(file, 5), 0)
        file = Recorder(b"x" * 12)
        file.inner.seek(10)
        native.rawio_truncate(file, 5)
        self.assertEqual(file.calls, ["truncate", "tell", "seek"])

    def test_length(self):
        file = io.BytesIO(b"x" * 12)
        file.seek(4)
        self.assert_success(native.rawio_call("length", file), 12)
        self.assertEqual(file.tell(), 4)
        closed = Recorder()
        closed.inner.close()
        self.assert_success(native.rawio_call("length", closed), -3)
        self.assertEqual(closed.calls, [])
        self.assert_success(native.rawio_call("length", Recorder(seekable=False)), -2)

    def test_length_failures_are_chained(self):
        for answers, cause in [({"seekable": 1}, TypeError), ({"seekable": KeyError("s")}, KeyError),
                               ({"seek": KeyError("s")}, KeyError), ({"seek": "x"}, TypeError),
                               ({"seek": -4}, OSError)]:
            with self.subTest(answers=answers):
                error = self.assert_failure(native.rawio_call("length", Recorder(**answers)), -1, TypeError,
                                            LENGTH_FAILED)
                self.assertIsInstance(error.__cause__, cause)
                self.assertIs(error.__context__, error.__cause__)


class StateTest(RawIoTestCase):
    CAPABILITIES = ["readable", "writable", "seekable"]

    def test_capabilities(self):
        for name in self.CAPABILITIES:
            with self.subTest(name=name):
                self.assert_success(native.rawio_call(name, Recorder(**{name: True})), 1)
                self.assert_success(native.rawio_call(name, Recorder(**{name: False})), 0)
                closed = Recorder()
                closed.inner.close()
                self.assert_success(native.rawio_call(name, closed), 0)
                self.assertEqual(closed.calls, [])
                self.assert_failure(native.rawio_call(name, Recorder(**{name: 1})), -1, TypeError,
                                    "can't build bool from 'int'")
                self.assert_failure(native.rawio_call(name, Recorder(**{name: KeyError("k")})), -1, KeyError)

    def test_a_closed_attribute_that_is_no_bool(self):
        for closed, cause, text in [(0, TypeError, "can't build bool from 'int'"), (KeyError("c"), KeyError, None)]:
            for name in self.CAPABILITIES + ["length"]:
                with self.subTest(closed=closed, name=name):
                    error = self.assert_failure(native.rawio_call(name, Recorder(closed=closed)), -1, TypeError,
                                                CLOSED_CHECK)
                    self.assertIsInstance(error.__cause__, cause)
                    if text is not None:
                        self.assertEqual(str(error.__cause__), text)

    def test_flush(self):
        self.assert_success(native.rawio_call("flush", Recorder()), 0)
        self.assert_failure(native.rawio_call("flush", Recorder(flush=OSError("full"))), -1, OSError, "full")

    def test_close_never_fails(self):
        file = Recorder()
        self.assert_success(native.rawio_call("close", file), 0)
        self.assertTrue(file.inner.closed)
        failing = Recorder(close=OSError("stuck"))
        with Unraisables() as reports:
            self.assert_success(native.rawio_call("close", failing), 0)
        self.assertEqual(len(reports), 1)
        self.assertIs(reports[0].object, failing)
        self.assertEqual(str(reports[0].exc_value), "stuck")

    def test_close_keeps_an_exception_pending_before_it(self):
        pending = LookupError("pending")
        for file in (Recorder(), Recorder(close=OSError("stuck"))):
            with self.subTest(raises="close" in file.answers):
                with Unraisables():
                    self.assertEqual(native.rawio_close_pending(file, pending), (0, pending))
                self.assertEqual(file.calls, ["close"])


class ReferenceTest(RawIoTestCase):
    def test_every_entry_leaves_the_references_as_it_found_them(self):
        calls = [lambda f: native.rawio_write(f, b"abc"), lambda f: native.rawio_write_byte(f, 65),
                 lambda f: native.rawio_read(f, 4), lambda f: native.rawio_seek(f, 1, 0),
                 lambda f: native.rawio_truncate(f, 2)]
        calls += [lambda f, n=name: native.rawio_call(n, f)
                  for name in ("readbyte", "flush", "readable", "writable", "seekable", "tell", "length", "close")]
        for file in (io.BytesIO(b"abcdef"), Recorder(b"abcdef"), taloran.BytesAsStream(b"abcdef")):
            for call in calls:
                with self.subTest(file=type(file).__name__, call=call):
                    before = sys.getrefcount(file)
                    call(file)
                    self.assertEqual(sys.getrefcount(file), before)


if __name__ == "__main__":
    unittest.main()
