"""uuid.UUID against the managed GUID; version tuples against managed versions."""
import collections
import enum
import struct
import sys
import types
import unittest
import uuid

import _core_numbers as native
from support.leaks import setUpModule, tearDownModule  # noqa: F401

SAMPLES = [uuid.UUID(int=0), uuid.UUID(int=2 ** 128 - 1), uuid.UUID("12345678-9abc-def0-1122-334455667788"),
           uuid.UUID("00112233-4455-6677-8899-aabbccddeeff")]
SAMPLES += [uuid.UUID(int=n * 0x0123456789ABCDEF0FEDCBA987654321 % 2 ** 128) for n in range(1, 20)]


def guid_bytes(value):
    """The managed layout: time_low, time_mid, time_hi_version little-endian,
    then the clock sequence and node as they stand."""
    return struct.pack("<IHH", value.time_low, value.time_mid, value.time_hi_version) + value.bytes[8:]




class Level(enum.IntEnum):
    THREE = 3


class GuidTest(unittest.TestCase):
    def test_byte_order(self):
        self.assertEqual(native.convert("guid", uuid.UUID("00112233-4455-6677-8899-aabbccddeeff")),
                         bytes.fromhex("33221100 5544 7766 8899aabbccddeeff"))
        for value in SAMPLES:
            with self.subTest(value=value):
                self.assertEqual(native.convert("guid", value), guid_bytes(value))
                self.assertEqual(native.convert("guid", value), value.bytes_le)
                self.assertEqual(native.read_guid(value), guid_bytes(value))

    def test_to_python(self):
        self.assertEqual(native.write_guid(bytes(range(16))), uuid.UUID("03020100-0504-0706-0809-0a0b0c0d0e0f"))
        self.assertEqual(native.write_guid(bytes(16)), uuid.UUID(int=0))
        for value in SAMPLES:
            with self.subTest(value=value):
                back = native.write_guid(guid_bytes(value))
                self.assertIs(type(back), uuid.UUID)
                self.assertEqual(back, value)

    def test_only_uuids(self):
        class Sub(uuid.UUID):
            pass
        value = SAMPLES[2]
        self.assertEqual(native.convert("guid", Sub(int=value.int)), guid_bytes(value))
        for obj, type_name in [(None, "NoneType"), (str(value), "str"), (value.bytes_le, "bytes"),
                               (value.int, "int")]:
            with self.subTest(obj=obj):
                with self.assertRaises(TypeError) as caught:
                    native.convert("guid", obj)
                self.assertEqual(str(caught.exception), "can't build Guid from '%s'" % type_name)

    def test_bytes_le_is_checked(self):
        def uuid_answering(answer):
            class Odd(uuid.UUID):
                @property
                def bytes_le(self):
                    if isinstance(answer, Exception):
                        raise answer
                    return answer
            return Odd(int=1)
        cases = [("x" * 16, TypeError, "UUID.bytes_le must be bytes, not 'str'"),
                 (bytearray(16), TypeError, "UUID.bytes_le must be bytes, not 'bytearray'"),
                 (bytes(15), ValueError, "UUID.bytes_le must be 16 bytes long, not 15"),
                 (bytes(17), ValueError, "UUID.bytes_le must be 16 bytes long, not 17"),
                 (KeyError("gone"), KeyError, "'gone'")]
        for answer, error, message in cases:
            obj = uuid_answering(answer)
            for read in (lambda o: native.convert("guid", o), native.read_guid):
                with self.subTest(answer=answer, read=read):
                    with self.assertRaises(error) as caught:
                        read(obj)
                    self.assertEqual(str(caught.exception), message)

    def test_reader_takes_any_object_with_bytes_le(self):
        self.assertEqual(native.read_guid(types.SimpleNamespace(bytes_le=bytes(range(16)))), bytes(range(16)))
        with self.assertRaises(AttributeError):
            native.read_guid(object())

    def test_without_uuid_module(self):
        saved = sys.modules["uuid"]
        sys.modules["uuid"] = types.ModuleType("uuid")
        try:
            with self.assertRaises(ImportError):
                native.convert("guid", SAMPLES[2])
            with self.assertRaises(ImportError):
                native.write_guid(bytes(16))
        finally:
            sys.modules["uuid"] = saved

    def test_reference_counts(self):
        value = uuid.UUID(int=12345)
        before = sys.getrefcount(value)
        for _ in range(100):
            native.convert("guid", value)
            native.read_guid(value)
        self.assertEqual(sys.getrefcount(value), before)


Release = collections.namedtuple("Release", "major minor")


class VersionToManagedTest(unittest.TestCase):
    def test_accepted(self):
        cases = [(None, (-1,)), ((1, 0), (2, 1, 0)), ((1, 2, 3), (3, 1, 2, 3)), ((1, 2, 3, 4), (4, 1, 2, 3, 4)),
                 ((True, False), (2, 1, 0)), ((Level.THREE, 0), (2, 3, 0)), (Release(5, 6), (2, 5, 6)),
                 ((2 ** 31 - 1, 0), (2, 2 ** 31 - 1, 0))]
        for value, expected in cases:
            with self.subTest(value=value):
                self.assertEqual(native.convert("version", value), expected)

    def test_refused(self):
        length_text = "a version number tuple must contains at least 2 and at most 4 elements (%d given)"
        cases = [
            ([1, 2], TypeError, "a tuple or None is required, not 'list'"),
            ("1.2", TypeError, "a tuple or None is required, not 'str'"),
            ((), ValueError, length_text % 0),
            ((1,), ValueError, length_text % 1),
            ((1, 2, 3, 4, 5), ValueError, length_text % 5),
            ((1, -1), ValueError, "an element of a version number tuple must be greater or equal zero, not -1"),
            ((1, 2.0), ValueError, "an element of a version number tuple must be integer, not float"),
            ((1, "2"), ValueError, "an element of a version number tuple must be integer, not str"),
            ((1, 2 ** 31), OverflowError,
             "an element of a version number tuple must be less or equal 2147483647, not 2147483648"),
        ]
        for value, error, message in cases:
            with self.subTest(value=value):
                with self.assertRaises(error) as caught:
                    native.convert("version", value)
                self.assertEqual(str(caught.exception), message)

    def test_components_beyond_64_bits_give_the_interpreter_error(self):
        with self.assertRaises(OverflowError) as caught:
            native.convert("version", (1, 2 ** 64))
        self.assertNotIn("version number", str(caught.exception))


class VersionToPythonTest(unittest.TestCase):
    def test_builder(self):
        cases = [((-1,), None), ((2, 1, 0), (1, 0)), ((3, 1, 2, 3), (1, 2, 3)), ((4, 1, 2, 3, 4), (1, 2, 3, 4)),
                 ((3, 2 ** 31 - 1, 0, 7, 99), (2 ** 31 - 1, 0, 7))]
        for args, expected in cases:
            with self.subTest(args=args):
                result = native.write_sysversion(*args)
                self.assertEqual(result, expected)
                if expected is not None:
                    self.assertIs(type(result), tuple)

    def test_invalid_counts(self):
        for count in (0, 1, 5, -2):
            with self.subTest(count=count):
                with self.assertRaises(SystemError) as caught:
                    native.write_sysversion(count, 1, 2, 3, 4)
                self.assertEqual(str(caught.exception), "invalid managed version (%d components)" % count)


if __name__ == "__main__":
    unittest.main()
