"""The read, write and buffer tables as the managed side calls them: every
position holds its entry, and values survive Python -> managed -> Python."""
import ctypes
import datetime
import decimal
import sys
import unittest
import uuid

import zorvik.imaging  # noqa: F401  (registers the tables with the stand-in)

from support import standin

I32, U32, I64, U64, F64, U16 = (ctypes.c_int32, ctypes.c_uint32, ctypes.c_int64, ctypes.c_uint64,
                                ctypes.c_double, ctypes.c_uint16)
PTR, OBJ = ctypes.c_void_p, ctypes.py_object
TICKS_PER_SECOND = 10_000_000
EPOCH = datetime.datetime(1, 1, 1)


class PyStringArg(ctypes.Structure):
    _fields_ = [("length", I32), ("bytes_per_char", I32), ("data", PTR)]


class PyBytesArg(ctypes.Structure):
    _fields_ = [("held", U32), ("buffer", PTR), ("data", PTR), ("length", I32)]


class PySysVersionArg(ctypes.Structure):
    _fields_ = [("count", I32), ("components", I32 * 4)]


def static_table(position, size):
    tables = ctypes.cast(standin.registered_table(standin.registrations().index("SetPyStaticCallbacks")),
                         ctypes.POINTER(PTR))
    table = ctypes.cast(tables[position], ctypes.POINTER(PTR))
    return [table[i] for i in range(size)]


def entry(address, restype, *argtypes):
    # Called with the interpreter lock held and the error indicator checked, as the managed side does.
    return ctypes.PYFUNCTYPE(restype, *argtypes)(address)


READ, WRITE, BUFFER = static_table(0, 11), static_table(1, 15), static_table(2, 4)


def ticks(moment):
    delta = moment - EPOCH
    return (delta.days * 86400 + delta.seconds) * TICKS_PER_SECOND + delta.microseconds * 10


class ReadTableTest(unittest.TestCase):
    def read_words(self, position, value, word_type, count):
        words = (word_type * count)()
        status = entry(READ[position], I32, OBJ, ctypes.POINTER(word_type))(value, words)
        return status, list(words)

    def test_positions(self):
        view = PyStringArg()
        self.assertEqual(entry(READ[0], I32, OBJ, ctypes.POINTER(PyStringArg))("h\u00e9llo", ctypes.byref(view)), 1)
        self.assertEqual((view.length, view.bytes_per_char), (5, 1))
        self.assertEqual([entry(READ[1], I32, OBJ)(v) for v in (True, False, [], [0])], [1, 0, 0, 1])
        self.assertEqual(self.read_words(2, 5, I64, 1), (1, [5]))
        self.assertEqual(self.read_words(2, 2 ** 40, I64, 1), (2, [2 ** 40]))
        self.assertEqual(self.read_words(2, 2 ** 63, U64, 1), (3, [2 ** 63]))
        self.assertEqual(self.read_words(3, 2.5, F64, 1), (1, [2.5]))
        self.assertEqual(self.read_words(4, decimal.Decimal("1.5"), U32, 4), (1, [15, 0, 0, 1 << 16]))
        self.assertEqual(self.read_words(5, decimal.Decimal("-1.5").as_tuple(), U32, 4),
                         (1, [15, 0, 0, (1 << 16) | (1 << 31)]))
        offset = datetime.timezone(datetime.timedelta(hours=2))
        aware = datetime.datetime(2020, 5, 17, 12, 30, tzinfo=offset)
        self.assertEqual(self.read_words(6, aware, I64, 2),
                         (2, [ticks(datetime.datetime(2020, 5, 17, 12, 30)), 2 * 3600 * TICKS_PER_SECOND]))
        self.assertEqual(self.read_words(7, datetime.date(2020, 5, 17), I64, 1),
                         (1, [ticks(datetime.datetime(2020, 5, 17))]))
        self.assertEqual(self.read_words(9, datetime.timedelta(seconds=-1), I64, 1), (1, [-TICKS_PER_SECOND]))
        guid = uuid.UUID("00112233-4455-6677-8899-aabbccddeeff")
        raw = (ctypes.c_uint8 * 16)()
        entry(READ[10], None, OBJ, ctypes.POINTER(ctypes.c_uint8))(guid, raw)
        self.assertEqual(bytes(raw), guid.bytes_le)

    def test_failures_raise_through_the_entry(self):
        with self.assertRaises(TypeError):
            self.read_words(3, "1.5", F64, 1)
        with self.assertRaisesRegex(TypeError, "^can't build integer value from 'int'$"):
            self.read_words(2, 2 ** 64, U64, 1)


class WriteTableTest(unittest.TestCase):
    def test_positions(self):
        cases = [
            (1, (I32,), (7,), True),
            (2, (I32,), (-5,), -5),
            (3, (U32,), (2 ** 32 - 1,), 2 ** 32 - 1),
            (4, (I64,), (-2 ** 63,), -2 ** 63),
            (5, (U64,), (2 ** 64 - 1,), 2 ** 64 - 1),
            (6, (F64,), (1.25,), 1.25),
            (7, (ctypes.POINTER(U32),), ((U32 * 4)(15, 0, 0, 1 << 16),), decimal.Decimal("1.5")),
            (10, (I64,), (90 * TICKS_PER_SECOND,), datetime.timedelta(seconds=90)),
            (12, (ctypes.POINTER(ctypes.c_uint8),),
             ((ctypes.c_uint8 * 16)(*uuid.UUID(int=12345).bytes_le),), uuid.UUID(int=12345)),
            (13, (U16,), (0x20AC,), "\u20ac"),
        ]
        for position, argtypes, args, expected in cases:
            with self.subTest(position=position):
                value = entry(WRITE[position], OBJ, *argtypes)(*args)
                self.assertEqual(value, expected)
                self.assertIs(type(value), type(expected))

    def test_date_time_and_version_records(self):
        record = (I64 * 2)(ticks(datetime.datetime(2001, 2, 3, 4, 5, 6)), 0)
        self.assertEqual(entry(WRITE[8], OBJ, ctypes.POINTER(I64))(record), datetime.datetime(2001, 2, 3, 4, 5, 6))
        version = PySysVersionArg(-1)
        self.assertIsNone(entry(WRITE[14], OBJ, ctypes.POINTER(PySysVersionArg))(ctypes.byref(version)))
        version = PySysVersionArg(3, (I32 * 4)(1, 2, 3, 0))
        self.assertEqual(entry(WRITE[14], OBJ, ctypes.POINTER(PySysVersionArg))(ctypes.byref(version)), (1, 2, 3))

    def test_round_trips(self):
        # Python -> managed words -> Python, through the two tables.
        cases = [
            (2, 4, I64, [-123456789, 2 ** 62]),
            (3, 6, F64, [0.1, -0.0, float("inf"), 1e308]),
            (4, 7, U32, [decimal.Decimal(t) for t in ("0", "-1.25", "79228162514264337593543950335",
                                                      "0.0000000000000000000000000001")]),
            (9, 10, I64, [datetime.timedelta(days=-3, microseconds=7), datetime.timedelta(days=999999)]),
        ]
        for read, write, word_type, values in cases:
            for value in values:
                with self.subTest(value=value):
                    count = 4 if word_type is U32 else 1
                    words = (word_type * count)()
                    self.assertNotEqual(entry(READ[read], I32, OBJ, ctypes.POINTER(word_type))(value, words), 0)
                    back = entry(WRITE[write], OBJ, *((ctypes.POINTER(word_type),) if count > 1 else (word_type,)))(
                        words if count > 1 else words[0])
                    self.assertEqual(back, value)


class BufferTableTest(unittest.TestCase):
    def test_buffer_record_round_trip(self):
        self.assertEqual(entry(BUFFER[0], I32)(), 80)
        storage = ctypes.create_string_buffer(80)
        record = entry(BUFFER[1], PTR, PTR)(ctypes.addressof(storage))
        self.assertEqual(record, ctypes.addressof(storage))
        data = bytearray(b"abc")
        held = PyBytesArg(0, record)
        self.assertEqual(entry(BUFFER[2], I32, OBJ, ctypes.POINTER(PyBytesArg))(data, ctypes.byref(held)), 1)
        self.assertEqual((held.held, held.length), (1, 3))
        self.assertEqual(ctypes.string_at(held.data, held.length), b"abc")
        with self.assertRaises(BufferError):
            data.append(1)  # the buffer is held until released
        entry(BUFFER[3], None, PTR)(record)
        data.append(1)


if __name__ == "__main__":
    unittest.main()
