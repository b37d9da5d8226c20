"""Values as the managed side holds them: read into the stand-in's value box
through the registered read table, inspected there, and made into Python
values again through the write table."""
import datetime
import decimal
import struct
import unittest
import uuid

import zorvik.imaging  # noqa: F401  (registers the tables with the stand-in)

from support import standin

TICKS_PER_MICROSECOND = 10
EPOCH = datetime.datetime(1, 1, 1)
UTC_KIND = 1 << 62


def ticks(moment):
    delta = moment - EPOCH
    return ((delta.days * 86400 + delta.seconds) * 1_000_000 + delta.microseconds) * TICKS_PER_MICROSECOND


def words(fmt):
    return struct.unpack_from(fmt, standin.box_words())


def decimal_words(value):
    """The managed layout of a decimal, from its digits."""
    sign, digits, exponent = value.as_tuple()
    mantissa = int("".join(map(str, digits)) or "0")
    return (mantissa & 0xFFFFFFFF, (mantissa >> 32) & 0xFFFFFFFF, mantissa >> 64,
            (-exponent << 16) | (sign << 31))


class ManagedViewTest(unittest.TestCase):
    def test_what_the_managed_side_holds(self):
        moment = datetime.datetime(2020, 1, 2, 3, 4, 5, 678901)
        self.assertEqual(standin.box_read(6, moment), 1)
        self.assertEqual(words("<q"), (ticks(moment),))
        aware = moment.replace(tzinfo=datetime.timezone(-datetime.timedelta(hours=5, minutes=30)))
        self.assertEqual(standin.box_read(6, aware), 2)
        self.assertEqual(words("<qq"), (ticks(moment), -(5 * 60 + 30) * 60 * 10_000_000))
        for text in ["0", "-12.345", "79228162514264337593543950335", "0.0000000000000000000000000001"]:
            with self.subTest(decimal=text):
                self.assertEqual(standin.box_read(4, decimal.Decimal(text)), 1)
                self.assertEqual(words("<4I"), decimal_words(decimal.Decimal(text)))
        guid = uuid.UUID("12345678-9abc-def0-1122-334455667788")
        standin.box_read(10, guid)
        self.assertEqual(standin.box_words()[:16], guid.bytes_le)
        for text in ["", "plain", "caf\u00e9", "\u20ac uro", "smile \U0001F600"]:
            with self.subTest(text=text):
                self.assertEqual(standin.box_read(0, text), 1)
                encoded = text.encode("utf-16-le")
                self.assertEqual(standin.box_text(), list(struct.unpack("<%dH" % (len(encoded) // 2), encoded)))

    def test_date_time_kinds_made_by_the_managed_side(self):
        moment = datetime.datetime(1999, 12, 31, 23, 59, 59)
        standin.set_box_words(struct.pack("<qq", ticks(moment), 0))
        self.assertEqual(standin.box_write(8), moment)
        standin.set_box_words(struct.pack("<qq", ticks(moment) | UTC_KIND, 0))
        self.assertEqual(standin.box_write(8), moment.replace(tzinfo=datetime.timezone.utc))

    def test_round_trips(self):
        cases = [
            (2, 4, [0, -1, 2 ** 31, -2 ** 63]),
            (3, 6, [0.5, -0.0, 1e-300, float("inf")]),
            (4, 7, [decimal.Decimal(t) for t in ("1.5", "-0.001", "123456789012345678901234567.8")]),
            (6, 8, [datetime.datetime(1, 1, 1), datetime.datetime(9999, 12, 31, 23, 59, 59, 999999)]),
            (6, 9, [datetime.datetime(2000, 6, 1, 12, tzinfo=datetime.timezone(datetime.timedelta(hours=3)))]),
            (9, 10, [datetime.timedelta(0), datetime.timedelta(days=-1, seconds=5), datetime.timedelta(weeks=5000)]),
            (10, 12, [uuid.UUID(int=0), uuid.uuid5(uuid.NAMESPACE_DNS, "zorvik")]),
        ]
        for read, write, values in cases:
            for value in values:
                with self.subTest(value=value):
                    self.assertNotEqual(standin.box_read(read, value), 0)
                    self.assertEqual(standin.box_write(write), value)

    def test_text_into_names_and_characters(self):
        standin.box_read(0, "UTC+2")
        standin.set_box_words(struct.pack("<q", 2 * 3600 * 10_000_000))
        zone = standin.box_write(11)
        self.assertEqual(zone, datetime.timezone(datetime.timedelta(hours=2), "UTC+2"))
        standin.box_read(0, "\u20ac")
        self.assertEqual(standin.box_write(13), "\u20ac")

    def test_failures_surface_as_python_errors(self):
        with self.assertRaises(TypeError):
            standin.box_read(4, 1.5)
        standin.set_box_words(struct.pack("<qq", 2 ** 62 - 1, 0))  # past year 9999
        with self.assertRaises(ValueError):
            standin.box_write(8)


if __name__ == "__main__":
    unittest.main()
