"""Nullable values: the converter pair of each of the seven generic codes,
called as the property functions call them, and the nullable properties of
the API through the stand-in's objects, which keep what they are set."""
import datetime
import struct
import sys
import unittest

import _core_datetime
import _generic_nullables as native
import zorvik.imaging as imaging
from support import standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401

UNTOUCHED = b"\xa5" * 16
INT32_MAX = 2 ** 31 - 1
WHEN = datetime.datetime(2020, 1, 2, 3, 4, 5)


def word(value):
    return struct.pack("<i", value) + UNTOUCHED[4:]


def variant_kind(storage):
    return struct.unpack_from("<I", storage)[0]


# Python to managed: (code, value, what the storage must hold (bytes, or a
# predicate), or the error it raises).
TO_MANAGED = [
    ("1C150A13", -1, word(-1)),
    ("1C150A13", INT32_MAX, word(INT32_MAX)),
    ("1C150A13", 2 ** 31, (OverflowError, "value '2147483648' is out of the INT32 range")),
    ("1C150A13", "x", (TypeError, "integer argument expected, got 'str'")),
    ("422E2CC8", True, word(1)),
    ("422E2CC8", False, word(0)),
    ("422E2CC8", 1, (TypeError, "can't build bool from 'int'")),
    ("67DCD58E", WHEN, struct.pack("<Q", _core_datetime.to_datetime(WHEN)) + UNTOUCHED[8:]),
    ("67DCD58E", 5, (TypeError, "can't build DateTime from 'int'")),
    ("1F823EE7", datetime.timedelta(seconds=1), struct.pack("<q", 10 ** 7) + UNTOUCHED[8:]),
    ("1F823EE7", "x", (TypeError, "can't build TimeSpan from 'str'")),
    ("1345708E", imaging.Point(1, 2), lambda storage: variant_kind(storage) == 1),
    ("1345708E", "x", (TypeError, "can't build Point value from 'str'")),
    ("625B1A7D", imaging.Color.from_argb(1, 2, 3, 4), lambda storage: variant_kind(storage) == 1),
    ("625B1A7D", 1, (TypeError, "can't build Color value from 'int'")),
    ("8857538E", imaging.RectangleF(1, 2, 3, 4), lambda storage: variant_kind(storage) == 1),
    ("8857538E", imaging.Point(), (TypeError, "can't build RectangleF value from 'zorvik.imaging.Point'")),
]
CODES = sorted({row[0] for row in TO_MANAGED})


class ConverterTest(unittest.TestCase):
    def test_none_is_an_empty_nullable_and_touches_nothing(self):
        for code in CODES:
            with self.subTest(code=code):
                self.assertEqual(native.to_managed(code, None), (0, UNTOUCHED))

    def test_a_value_sets_the_flag_and_its_storage(self):
        for code, value, want in TO_MANAGED:
            if isinstance(want, tuple):
                continue
            with self.subTest(code=code, value=value):
                flag, storage = native.to_managed(code, value)
                self.assertEqual(flag, 1)
                if callable(want):
                    self.assertTrue(want(storage), storage)
                else:
                    self.assertEqual(storage, want)

    def test_a_refused_value_leaves_the_flag_at_zero(self):
        # The module's AssertionError would say the flag was set.
        for code, value, want in TO_MANAGED:
            if not isinstance(want, tuple):
                continue
            with self.subTest(code=code, value=value):
                with self.assertRaises(want[0]) as caught:
                    native.to_managed(code, value)
                self.assertEqual(str(caught.exception), want[1])

    def test_an_empty_managed_nullable_is_none(self):
        for code in CODES:
            with self.subTest(code=code):
                self.assertIsNone(native.to_python(code, 0, None if code in ("67DCD58E", "1F823EE7") else 0))

    def test_present_words(self):
        for code, value, want in (("1C150A13", -1, -1), ("1C150A13", -2 ** 31, -2 ** 31), ("422E2CC8", 2, True),
                                  ("422E2CC8", 1, True), ("422E2CC8", 0, False)):
            with self.subTest(code=code, value=value):
                got = native.to_python(code, 1, value)
                self.assertIs(type(got), type(want))
                self.assertEqual(got, want)

    def test_a_present_date_or_span_is_the_very_object_placed(self):
        for code, value in (("67DCD58E", datetime.datetime(2021, 5, 6)), ("1F823EE7", datetime.timedelta(3))):
            with self.subTest(code=code):
                before = sys.getrefcount(value)
                self.assertIs(native.to_python(code, 1, value), value)
                self.assertEqual(sys.getrefcount(value), before)

    def test_a_present_structure_owns_the_handle(self):
        for code, name in (("1345708E", "Point"), ("625B1A7D", "Color"), ("8857538E", "RectangleF")):
            with self.subTest(code=code):
                handle = standin.new_object("Zorvik.Imaging." + name, "boxed")
                got = native.to_python(code, 1, handle)
                self.assertIs(type(got), getattr(imaging, name))
                self.assertTrue(standin.is_live(handle))
                del got
                self.assertFalse(standin.is_live(handle))


# (type, property, values it keeps, a value of the wrong type and its error).
PROPERTIES = [
    (imaging.RemoveBackgroundSettings, "detection_level", [0, -1, INT32_MAX, -2 ** 31], "x",
     (TypeError, "integer argument expected, got 'str'")),
    (imaging.RemoveBackgroundSettings, "bounds", [imaging.RectangleF(1.5, 2, 3, 4), imaging.RectangleF()], 1,
     (TypeError, "can't build RectangleF value from 'int'")),
    (imaging.RemoveBackgroundSettings, "color1", [imaging.Color.from_argb(1, 2, 3, 4)], "x",
     (TypeError, "can't build Color value from 'str'")),
    (imaging.RemoveBackgroundSettings, "color2", [imaging.Color.from_argb(255, 0, 0, 0)], imaging.Point(),
     (TypeError, "can't build Color value from 'zorvik.imaging.Point'")),
    (imaging.imageoptions.GifOptions, "has_transparent_color", [True, False], 1,
     (TypeError, "can't build bool from 'int'")),
]


class NullablePropertyTest(unittest.TestCase):
    def test_round_trips(self):
        for kind, name, values, wrong, (error, message) in PROPERTIES:
            with self.subTest(name=name):
                owner = kind()
                self.assertIsNone(getattr(owner, name))
                for value in values:
                    setattr(owner, name, value)
                    got = getattr(owner, name)
                    self.assertIs(type(got), type(value))
                    self.assertEqual(str(got), str(value))
                    # A refused value leaves what was set.
                    with self.assertRaises(error) as caught:
                        setattr(owner, name, wrong)
                    self.assertEqual(str(caught.exception), message)
                    self.assertEqual(str(getattr(owner, name)), str(value))
                setattr(owner, name, None)
                self.assertIsNone(getattr(owner, name))

    def test_an_int32_out_of_range_is_refused(self):
        settings = imaging.RemoveBackgroundSettings()
        settings.detection_level = 7
        with self.assertRaises(OverflowError) as caught:
            settings.detection_level = 2 ** 31
        self.assertEqual(str(caught.exception), "value '2147483648' is out of the INT32 range")
        self.assertEqual(settings.detection_level, 7)

    def test_a_structure_read_is_a_copy_of_its_own(self):
        settings = imaging.RemoveBackgroundSettings()
        settings.bounds = imaging.RectangleF(1, 2, 3, 4)
        first, second = settings.bounds, settings.bounds
        self.assertIsNot(first, second)
        live = standin.live_handles()
        del first, second
        self.assertEqual(standin.live_handles(), live - 2)

    def test_a_failing_getter_releases_nothing_it_did_not_get(self):
        settings = imaging.RemoveBackgroundSettings()
        settings.bounds = imaging.RectangleF(1, 2, 3, 4)
        live = standin.live_handles()
        standin.throw_next("WrpNs_Zorvik.WrpNs_Imaging.WrpCs_RemoveBa_78B299A4",
                           "get_Bounds", "System.InvalidOperationException", "no bounds")
        with self.assertRaisesRegex(RuntimeError, "no bounds"):
            settings.bounds
        self.assertEqual(standin.live_handles(), live)


if __name__ == "__main__":
    unittest.main()
