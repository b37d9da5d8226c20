"""The wrapper runtime's member forms, through hand-built descriptions whose
entries a test module plays: byte-array property values, out lists of a
wrapped enumeration, a static member handed out in a record, the unsigned
and time-span results, the item slot of a type's own indexer."""
import datetime
import sys
import tracemalloc
import unittest
import uuid

import _wrapper_members as members
import zorvik.imaging as imaging
from support import procs, standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401


class ByteArrayPropertyTest(unittest.TestCase):
    """A property's setter, then a static member's (third argument)."""

    def test_a_write_runs_with_its_buffer_record(self):
        # Without the record the converter would write through a null pointer.
        done = procs.run_python("import _wrapper_members as m",
                                "assert m.write_sampling(b'x') == m.write_sampling(b'x', False, True) == b'x'")
        self.assertEqual(done.returncode, 0, done.stderr.decode())

    def test_the_buffer_is_lent_for_the_call_only(self):
        for static in (False, True):
            with self.subTest(static=static):
                data = bytearray(b"\x01\x02")
                self.assertEqual(members.write_sampling(data, False, static), b"\x01\x02")
                data.extend(b"\x03")  # a buffer still exported would refuse the resize
                self.assertEqual(members.write_sampling(memoryview(b"abc"), False, static), b"abc")
                self.assertIsNone(members.write_sampling(None, False, static))

    def test_released_when_the_setter_raises_or_the_value_is_refused(self):
        refusals = [(memoryview(bytearray(b"abcd"))[::2], BufferError, "can't get internal buffer"),
                    ([1], TypeError, "can't build byte[] from 'list'")]
        for static in (False, True):
            with self.subTest(static=static):
                data = bytearray(b"xy")
                with self.assertRaises(RuntimeError):
                    members.write_sampling(data, True, static)
                data.extend(b"z")
            for value, error, text in refusals:
                with self.subTest(text, static=static):
                    with self.assertRaises(error) as caught:
                        members.write_sampling(value, False, static)
                    self.assertEqual(str(caught.exception), text)
                    # The buffer record is freed too: repeated refusals keep no memory.
                    tracemalloc.start()
                    self.addCleanup(tracemalloc.stop)
                    before = tracemalloc.get_traced_memory()[0]
                    for _ in range(200):
                        with self.assertRaises(error):
                            members.write_sampling(value, False, static)
                    self.assertLess(tracemalloc.get_traced_memory()[0] - before, 2000)
                    tracemalloc.stop()


class ItemSlotTest(unittest.TestCase):
    """obj[i] through the type's own indexer (no length slot)."""

    def test_the_statuses_of_the_indexer(self):
        point = imaging.Point(1, 2)
        self.assertEqual(members.item(point, 3, 0, "third"), ("third", 3))
        self.assertEqual(members.item(point, -1, 0, "last"), ("last", -1))  # passed unchanged
        kept = object()
        before = sys.getrefcount(kept)
        for status, error, text in ((2, IndexError, "list index out of range"),
                                    (5, SystemError, "btp_SqGetItem answered status 5 without an error")):
            with self.subTest(status=status):
                with self.assertRaises(error) as caught:
                    members.item(point, 0, status, kept)
                self.assertEqual(str(caught.exception), text)
        with self.assertRaisesRegex(RuntimeError, "^the entry raised$"):
            members.item(point, 0, 0, kept, True)
        self.assertEqual(sys.getrefcount(kept), before)  # what the record held is released on every failure

    def test_an_index_beyond_int32_never_reaches_the_indexer(self):
        for index in (2 ** 31, -2 ** 31 - 1):
            with self.subTest(index):
                with self.assertRaises(OverflowError) as caught:
                    members.item(imaging.Point(), index, 0, None)
                self.assertEqual(str(caught.exception), "the index (%d) is out of the INT32 range" % index)
                self.assertEqual(members.item_index(), -99)


class OutListTest(unittest.TestCase):
    def test_the_value_is_stored_through_its_type(self):
        found = []
        self.assertIsNone(members.formats(found, 1 << 31))
        (item,) = found
        self.assertEqual((type(item).__name__, item), ("FileFormat", 1 << 31))
        found = ["old"]
        members.formats(found, 2)
        self.assertEqual(found, [2])
        with self.assertRaises(RuntimeError):
            members.formats(found, 4, True)
        self.assertEqual(found, [2])  # nothing stored when the entry raised


class ByReferenceTest(unittest.TestCase):
    def test_item_0_goes_in_and_the_output_replaces_it(self):
        result = [imaging.Point(1, 2), "kept"]
        self.assertEqual(members.by_ref(result, 7), (None, 1))  # a boxed value's record
        self.assertEqual((result[0].x, result[0].y, result[1]), (7, 7, "kept"))

    def test_refusals_and_a_raising_entry(self):
        cases = [([], TypeError, "argument should be list contains default value, not 'list'"),
                 ((imaging.Point(),), TypeError, "argument should be list contains default value, not 'tuple'"),
                 ([5], TypeError, "can't build Point value from 'int'")]
        for value, error, text in cases:
            with self.subTest(text):
                with self.assertRaises(error) as caught:
                    members.by_ref(value, 1)
                self.assertEqual(str(caught.exception), text)
        original = imaging.Point(3, 4)
        result = [original]
        live = standin.live_handles()
        with self.assertRaises(RuntimeError):
            members.by_ref(result, 9, True)
        self.assertIs(result[0], original)  # unchanged, and the handed-out handle released
        self.assertEqual(standin.live_handles(), live)


class ResultTest(unittest.TestCase):
    def test_static_member_in_a_record(self):
        self.assertEqual(members.identity(0), uuid.UUID(bytes_le=bytes(range(16))))

    def test_plain_results(self):
        cases = [("int8", 0x80, -128), ("int8", 0xFFFFFF7F, 127), ("uint8", 0xFF, 255), ("int16", 0x8000, -32768), ("uint16", 0xFFFF, 65535),
                 ("uint32", 0xFFFFFFFF, (1 << 32) - 1), ("uint64", (1 << 64) - 1, (1 << 64) - 1),
                 ("timespan", 10 ** 7, datetime.timedelta(seconds=1)),
                 ("datetime", 730119 * 864000000000, datetime.datetime(2000, 1, 1))]  # ticks, kind unspecified
        for kind, bits, expected in cases:
            with self.subTest(kind):
                self.assertEqual(members.result(kind, bits), expected)


if __name__ == "__main__":
    unittest.main()
