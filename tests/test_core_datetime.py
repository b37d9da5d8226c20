"""Dates and times as managed ticks (100 ns since 0001-01-01), and back.

Expected tick counts are computed here from the calendar arithmetic of the
datetime module itself, never from the code under test.
"""
import ctypes
import datetime
import random
import sys
import unittest

import _core_datetime as native
from datetime import date, time, timedelta, timezone
from support.procs import run_python

EPOCH = datetime.datetime(1, 1, 1)
TICKS_PER_US = 10
DAY = 864000000000
HOUR = 36000000000
MINUTE = 600000000
SECOND = 10000000
MAX_TICKS = 3155378975999999999
UTC = 1 << 62
LOCAL = 2 << 62
TOO_LARGE_DATETIME = "value too large or too small for .Net DateTime"
TOO_LARGE_OFFSET = "value too large or too small for .Net DateTimeOffSet"
TOO_LARGE_TIMESPAN = "value too large or too small for .Net TimeSpan"
MAX_US = (2 ** 63 - 1) // 10


def us(delta):
    return delta // timedelta(microseconds=1)


def ticks_of(moment):
    """Ticks of a naive datetime or a date."""
    if not isinstance(moment, datetime.datetime):
        moment = datetime.datetime(moment.year, moment.month, moment.day)
    return us(moment - EPOCH) * TICKS_PER_US


def tod_ticks(hours=0, minutes=0, seconds=0, microseconds=0):
    return us(timedelta(hours=hours, minutes=minutes, seconds=seconds, microseconds=microseconds)) * TICKS_PER_US


def zone(**offset):
    return timezone(timedelta(**offset))


def pickled_datetime(year, month, day, hour=0, minute=0, second=0, tzinfo=None):
    """A datetime rebuilt from raw state, which the interpreter does not check."""
    state = bytes([year >> 8, year & 0xFF, month, day, hour, minute, second, 0, 0, 0])
    return datetime.datetime(state) if tzinfo is None else datetime.datetime(state, tzinfo)


class DateTimeSub(datetime.datetime):
    pass


class DateSub(date):
    pass


class TimeSub(time):
    pass


class DeltaSub(timedelta):
    pass


def with_utcoffset(result):
    """An aware datetime whose own utcoffset() answers `result` (or raises it)."""
    class Odd(datetime.datetime):
        def utcoffset(self):
            if isinstance(result, BaseException):
                raise result
            return result
    return Odd(2024, 1, 1, tzinfo=timezone.utc)


class NoneOffsetZone(datetime.tzinfo):
    def utcoffset(self, moment):
        return None


class BrokenTzinfo(datetime.datetime):
    @property
    def tzinfo(self):
        raise KeyError("tzinfo")


class ToDateTimeTest(unittest.TestCase):
    def test_naive_values_keep_their_clock_with_kind_unspecified(self):
        cases = [
            datetime.datetime.min,
            datetime.datetime(1, 1, 1, 0, 0, 0, 1),
            datetime.datetime(1600, 2, 29, 12),
            datetime.datetime(1900, 3, 1),
            datetime.datetime(2024, 2, 29, 13, 45, 30, 123456),
            datetime.datetime(9999, 12, 31, 23, 59, 59, 999999),
            DateTimeSub(2000, 12, 31, 23, 59, 59),
            datetime.datetime(2024, 6, 1, tzinfo=NoneOffsetZone()),
        ]
        for moment in cases:
            with self.subTest(moment=moment):
                self.assertEqual(native.to_datetime(moment), ticks_of(moment.replace(tzinfo=None)))
        self.assertEqual(native.to_datetime(datetime.datetime.max), MAX_TICKS - 9)
        self.assertEqual(native.to_datetime(datetime.datetime.min), 0)

    def test_dates_give_midnight(self):
        for day in [date.min, date(2024, 2, 29), date(2023, 12, 31), date.max, DateSub(1, 3, 1)]:
            with self.subTest(day=day):
                self.assertEqual(native.to_datetime(day), ticks_of(day))

    def test_aware_values_become_utc(self):
        cases = [
            (datetime.datetime(2024, 6, 1, 12, tzinfo=zone(hours=2)), datetime.datetime(2024, 6, 1, 10)),
            (datetime.datetime(2024, 6, 1, 12, tzinfo=zone(hours=-5, minutes=-30)),
             datetime.datetime(2024, 6, 1, 17, 30)),
            (datetime.datetime(2024, 6, 1, 12, tzinfo=timezone.utc), datetime.datetime(2024, 6, 1, 12)),
            (datetime.datetime(1, 1, 1, 1, tzinfo=zone(hours=1)), datetime.datetime.min),
            (datetime.datetime.max.replace(tzinfo=timezone.utc), datetime.datetime.max),
            (datetime.datetime(2024, 1, 1, tzinfo=zone(microseconds=1)),
             datetime.datetime(2023, 12, 31, 23, 59, 59, 999999)),
        ]
        for moment, utc in cases:
            with self.subTest(moment=moment):
                self.assertEqual(native.to_datetime(moment), ticks_of(utc) | UTC)

    def test_utc_outside_the_range_overflows(self):
        for moment in [datetime.datetime(1, 1, 1, 0, 30, tzinfo=zone(hours=1)),
                       datetime.datetime.max.replace(tzinfo=zone(hours=-1))]:
            with self.subTest(moment=moment):
                with self.assertRaises(OverflowError) as caught:
                    native.to_datetime(moment)
                self.assertEqual(str(caught.exception), TOO_LARGE_DATETIME)

    def test_times_give_the_time_of_day(self):
        cases = [
            (time(13, 45), tod_ticks(13, 45)),
            (time(0), 0),
            (time(23, 59, 59, 999999), tod_ticks(23, 59, 59, 999999)),
            (TimeSub(6, 7, 8, 9), tod_ticks(6, 7, 8, 9)),
            (time(1, 0, tzinfo=zone(hours=2)), tod_ticks(23) | UTC),
            (time(23, 30, tzinfo=zone(hours=-1)), tod_ticks(0, 30) | UTC),
            (time(12, tzinfo=timezone.utc), tod_ticks(12) | UTC),
            (time(5, tzinfo=zone(hours=23, minutes=59)), tod_ticks(5, 1) | UTC),
        ]
        for value, word in cases:
            with self.subTest(value=value):
                self.assertEqual(native.to_datetime(value), word)

    def test_unpickled_fields_are_checked(self):
        for moment in [pickled_datetime(2024, 2, 30), pickled_datetime(2023, 2, 29), pickled_datetime(0, 1, 1),
                       pickled_datetime(2024, 4, 31), pickled_datetime(9999, 12, 31, 24),
                       date(bytes([7, 232, 2, 30])), pickled_datetime(2024, 2, 30, tzinfo=timezone.utc)]:
            with self.subTest(moment=moment):
                with self.assertRaises(OverflowError) as caught:
                    native.to_datetime(moment)
                self.assertEqual(str(caught.exception), TOO_LARGE_DATETIME)

    def test_leap_second_counts_as_second_59(self):
        self.assertEqual(native.to_datetime(pickled_datetime(2016, 12, 31, 23, 59, 60)),
                         ticks_of(datetime.datetime(2016, 12, 31, 23, 59, 59)))

    def test_other_types_are_refused(self):
        for value, name in [(5, "int"), ("2024-01-01", "str"), (timedelta(1), "datetime.timedelta")]:
            with self.subTest(value=value):
                with self.assertRaises(TypeError) as caught:
                    native.to_datetime(value)
                self.assertEqual(str(caught.exception), "can't build DateTime from '%s'" % name)


class UtcOffsetTest(unittest.TestCase):
    CONVERTERS = [native.to_datetime, native.to_datetimeoffset, native.read_datetime]

    def test_wrong_result_type(self):
        for convert in self.CONVERTERS:
            with self.subTest(convert=convert.__name__):
                with self.assertRaises(TypeError) as caught:
                    convert(with_utcoffset(5))
                self.assertEqual(str(caught.exception), "instance utcoffset() return wrong value")

    def test_offset_beyond_64_bit_ticks(self):
        for offset in [timedelta.max, timedelta(microseconds=MAX_US + 1), timedelta(microseconds=-MAX_US - 1)]:
            for convert in self.CONVERTERS:
                with self.subTest(offset=offset, convert=convert.__name__):
                    with self.assertRaises(OverflowError) as caught:
                        convert(with_utcoffset(offset))
                    self.assertEqual(str(caught.exception), "value too large or too small utc offset")

    def test_huge_offset_that_fits_still_leaves_the_range(self):
        with self.assertRaises(OverflowError) as caught:
            native.to_datetime(with_utcoffset(timedelta(microseconds=-MAX_US)))
        self.assertEqual(str(caught.exception), TOO_LARGE_DATETIME)
        self.assertEqual(native.to_datetimeoffset(with_utcoffset(timedelta(microseconds=-MAX_US))),
                         (ticks_of(datetime.datetime(2024, 1, 1)), -MAX_US * 10))

    def test_failures_of_the_object_propagate(self):
        for convert in self.CONVERTERS:
            with self.subTest(convert=convert.__name__):
                with self.assertRaises(ZeroDivisionError):
                    convert(with_utcoffset(ZeroDivisionError()))
                with self.assertRaises(KeyError):
                    convert(BrokenTzinfo(2024, 1, 1))

    def test_tzinfo_reference_counts_are_unchanged(self):
        tz = zone(hours=3)
        moment, clock = datetime.datetime(2024, 5, 5, tzinfo=tz), time(3, tzinfo=tz)
        before = sys.getrefcount(tz), sys.getrefcount(moment), sys.getrefcount(clock)
        for _ in range(20):
            native.to_datetime(moment)
            native.to_datetimeoffset(clock)
            native.read_datetime(moment)
            native.read_time(clock)
        self.assertEqual((sys.getrefcount(tz), sys.getrefcount(moment), sys.getrefcount(clock)), before)


class ToDateTimeOffsetTest(unittest.TestCase):
    def test_aware_values_keep_their_clock_and_offset(self):
        cases = [
            (datetime.datetime(2024, 6, 1, 12, tzinfo=zone(hours=2)), datetime.datetime(2024, 6, 1, 12),
             2 * HOUR),
            (datetime.datetime(1, 1, 1, 0, 30, tzinfo=zone(hours=1)), datetime.datetime(1, 1, 1, 0, 30), HOUR),
            (datetime.datetime.max.replace(tzinfo=zone(hours=-1)), datetime.datetime.max, -HOUR),
            (DateTimeSub(2000, 1, 1, tzinfo=zone(minutes=-90)), datetime.datetime(2000, 1, 1), -90 * MINUTE),
        ]
        for moment, clock, offset in cases:
            with self.subTest(moment=moment):
                self.assertEqual(native.to_datetimeoffset(moment), (ticks_of(clock), offset))

    def test_aware_times(self):
        self.assertEqual(native.to_datetimeoffset(time(1, 2, 3, 4, tzinfo=zone(hours=-3))),
                         (tod_ticks(1, 2, 3, 4), -3 * HOUR))

    def test_an_offset_is_required(self):
        cases = [
            (datetime.datetime(2024, 1, 1), "datetime"),
            (datetime.datetime(2024, 1, 1, tzinfo=NoneOffsetZone()), "datetime"),
            (time(5), "time"),
        ]
        for value, name in cases:
            with self.subTest(value=value):
                with self.assertRaises(ValueError) as caught:
                    native.to_datetimeoffset(value)
                self.assertEqual(str(caught.exception), "The tzinfo property of a given %s should not be None" % name)

    def test_dates_and_other_types_are_refused(self):
        for value, name in [(date(2024, 1, 1), "datetime.date"), (5, "int")]:
            with self.subTest(value=value):
                with self.assertRaises(TypeError) as caught:
                    native.to_datetimeoffset(value)
                self.assertEqual(str(caught.exception), "can't build DateTime from '%s'" % name)

    def test_unpickled_fields_are_checked(self):
        with self.assertRaises(OverflowError) as caught:
            native.to_datetimeoffset(pickled_datetime(2024, 2, 30, tzinfo=timezone.utc))
        self.assertEqual(str(caught.exception), TOO_LARGE_DATETIME)


class TimeSpanTest(unittest.TestCase):
    READERS = [native.to_timespan, native.read_timedelta]

    def test_ten_ticks_per_microsecond(self):
        cases = [timedelta(0), timedelta(days=-1), timedelta(microseconds=-1), timedelta(days=1, seconds=1),
                 timedelta(days=-10675199, seconds=-10085, microseconds=-477580),
                 timedelta(microseconds=MAX_US), timedelta(microseconds=-MAX_US), DeltaSub(hours=5)]
        for reader in self.READERS:
            for delta in cases:
                with self.subTest(reader=reader.__name__, delta=delta):
                    self.assertEqual(reader(delta), us(delta) * TICKS_PER_US)
        self.assertEqual(native.to_timespan(timedelta(days=-1)), -864000000000)

    def test_beyond_64_bit_ticks_overflows(self):
        for reader in self.READERS:
            for delta in [timedelta.max, timedelta.min, timedelta(microseconds=MAX_US + 1),
                          timedelta(microseconds=-MAX_US - 1)]:
                with self.subTest(reader=reader.__name__, delta=delta):
                    with self.assertRaises(OverflowError) as caught:
                        reader(delta)
                    self.assertEqual(str(caught.exception), TOO_LARGE_TIMESPAN)

    def test_other_types_are_refused(self):
        for value, name in [(5, "int"), (datetime.datetime(2024, 1, 1), "datetime.datetime")]:
            with self.subTest(value=value):
                with self.assertRaises(TypeError) as caught:
                    native.to_timespan(value)
                self.assertEqual(str(caught.exception), "can't build TimeSpan from '%s'" % name)


class ReaderTest(unittest.TestCase):
    def test_datetime_naive_gives_a_datetime_aware_a_datetimeoffset(self):
        cases = [
            (datetime.datetime(2024, 2, 29, 1, 2, 3, 4), (1, ticks_of(datetime.datetime(2024, 2, 29, 1, 2, 3, 4)))),
            (datetime.datetime.max, (1, MAX_TICKS - 9)),
            (datetime.datetime(2024, 6, 1, 12, tzinfo=zone(hours=2)),
             (2, ticks_of(datetime.datetime(2024, 6, 1, 12)), 2 * HOUR)),
            (datetime.datetime(1, 1, 1, 0, 30, tzinfo=zone(hours=1)), (2, 30 * MINUTE, HOUR)),
        ]
        for moment, expected in cases:
            with self.subTest(moment=moment):
                self.assertEqual(native.read_datetime(moment), expected)

    def test_datetime_overflow_texts_follow_the_managed_type(self):
        for moment, text in [(pickled_datetime(2024, 2, 30), TOO_LARGE_DATETIME),
                             (pickled_datetime(2024, 2, 30, tzinfo=timezone.utc), TOO_LARGE_OFFSET)]:
            with self.subTest(moment=moment):
                with self.assertRaises(OverflowError) as caught:
                    native.read_datetime(moment)
                self.assertEqual(str(caught.exception), text)

    def test_date_gives_midnight(self):
        self.assertEqual(native.read_date(date(2024, 2, 29)), ticks_of(date(2024, 2, 29)))
        with self.assertRaises(OverflowError) as caught:
            native.read_date(date(bytes([7, 231, 2, 29])))
        self.assertEqual(str(caught.exception), TOO_LARGE_DATETIME)

    def test_time_gives_the_time_of_day_with_its_offset(self):
        self.assertEqual(native.read_time(time(13, 45)), (1, tod_ticks(13, 45)))
        self.assertEqual(native.read_time(time(1, tzinfo=zone(hours=2))), (2, tod_ticks(1), 2 * HOUR))


def random_ticks(count):
    rng = random.Random(20240229)
    return [rng.randrange(MAX_TICKS + 1) for _ in range(count)]


class FromDateTimeTest(unittest.TestCase):
    BUILDERS = [native.write_date_time, native.clr_datetime_to_py]
    MOMENTS = [datetime.datetime.min, datetime.datetime(1, 12, 31), datetime.datetime(4, 2, 29),
               datetime.datetime(100, 3, 1), datetime.datetime(400, 12, 31, 23), datetime.datetime(1600, 2, 29),
               datetime.datetime(1700, 2, 28), datetime.datetime(1900, 3, 1), datetime.datetime(2000, 2, 29),
               datetime.datetime(2000, 12, 31), datetime.datetime(2024, 7, 31, 12, 34, 56, 789012),
               datetime.datetime.max]

    def test_kind_unspecified_gives_a_naive_datetime(self):
        ticks = [ticks_of(moment) for moment in self.MOMENTS] + random_ticks(2000) + [MAX_TICKS]
        for builder in self.BUILDERS:
            for t in ticks:
                with self.subTest(builder=builder.__name__, ticks=t):
                    built = builder(t)
                    self.assertIs(type(built), datetime.datetime)
                    self.assertEqual(built, EPOCH + timedelta(microseconds=t // TICKS_PER_US))
                    self.assertIsNone(built.tzinfo)

    def test_kind_utc_gives_timezone_utc(self):
        for builder in self.BUILDERS:
            with self.subTest(builder=builder.__name__):
                built = builder(ticks_of(datetime.datetime(2024, 1, 2, 3)) | UTC, 5 * HOUR)
                self.assertEqual(built.replace(tzinfo=None), datetime.datetime(2024, 1, 2, 3))
                self.assertIs(built.tzinfo, timezone.utc)

    def test_local_kinds_carry_the_offset(self):
        for builder in self.BUILDERS:
            for kind in [LOCAL, 3 << 62]:
                for offset in [2 * HOUR, -(5 * HOUR + 30 * MINUTE), 0]:
                    with self.subTest(builder=builder.__name__, kind=kind, offset=offset):
                        built = builder(ticks_of(datetime.datetime(2024, 1, 2, 3)) | kind, offset)
                        self.assertEqual(built.replace(tzinfo=None), datetime.datetime(2024, 1, 2, 3))
                        self.assertEqual(built.utcoffset(), timedelta(microseconds=offset // TICKS_PER_US))
                        self.assertIsInstance(built.tzinfo, timezone)

    def test_ticks_beyond_the_calendar_are_refused_by_the_interpreter(self):
        for builder in self.BUILDERS:
            for word in [MAX_TICKS + DAY, (1 << 62) - 1]:
                with self.subTest(builder=builder.__name__, word=word):
                    with self.assertRaises(ValueError):
                        builder(word)

    def test_offset_the_timezone_refuses(self):
        with self.assertRaises(ValueError):
            native.write_date_time(LOCAL, 24 * HOUR)

    def test_built_values_carry_one_reference(self):
        for word in [0, UTC, LOCAL]:
            with self.subTest(word=word):
                self.assertEqual(sys.getrefcount(native.write_date_time(word, HOUR)), 1)

    def test_imported_types_and_zones_are_released(self):
        shared = [obj for obj in (timezone.utc, timezone, datetime.datetime, timedelta)
                  if sys.getrefcount(obj) < 1 << 30]  # not immortal
        before = [sys.getrefcount(obj) for obj in shared]
        for _ in range(20):
            for word in [0, UTC, LOCAL]:
                native.write_date_time(word, HOUR)
            native.write_date_time_offset(0, HOUR)
            native.write_timezone(HOUR, "name")
            native.write_timezone(HOUR, None)
        self.assertEqual([sys.getrefcount(obj) for obj in shared], before)


class FromDateTimeOffsetTest(unittest.TestCase):
    BUILDERS = [native.write_date_time_offset, native.clr_datetimeoffset_to_py]

    def test_always_aware_with_the_offset(self):
        for builder in self.BUILDERS:
            for t in random_ticks(300) + [0, MAX_TICKS]:
                offset = (t % (28 * 60) - 14 * 60) * MINUTE
                with self.subTest(builder=builder.__name__, ticks=t, offset=offset):
                    built = builder(t, offset)
                    self.assertEqual(built.replace(tzinfo=None), EPOCH + timedelta(microseconds=t // TICKS_PER_US))
                    self.assertEqual(built.tzinfo, timezone(timedelta(microseconds=offset // TICKS_PER_US)))

    def test_kind_bits_of_the_clock_are_ignored(self):
        clock = ticks_of(datetime.datetime(2024, 2, 29, 23))
        for kind in [UTC, LOCAL, 3 << 62]:
            with self.subTest(kind=kind):
                self.assertEqual(native.write_date_time_offset(clock | kind, HOUR),
                                 datetime.datetime(2024, 2, 29, 23, tzinfo=zone(hours=1)))

    def test_offset_the_timezone_refuses(self):
        with self.assertRaises(ValueError):
            native.write_date_time_offset(0, -25 * HOUR)


class FromTimeSpanTest(unittest.TestCase):
    BUILDERS = [native.write_datetimedelta, native.clr_timespan_to_py]

    def test_whole_microseconds_truncated_toward_zero(self):
        cases = [0, 15, -15, 9, -9, 10, DAY, -DAY, -DAY - 1, 123456789012345, -123456789012345,
                 2 ** 63 - 1, -2 ** 63]
        for builder in self.BUILDERS:
            for t in cases:
                whole = abs(t) // TICKS_PER_US
                with self.subTest(builder=builder.__name__, ticks=t):
                    self.assertEqual(builder(t), timedelta(microseconds=whole if t >= 0 else -whole))
        self.assertEqual(native.write_datetimedelta(15), timedelta(microseconds=1))
        self.assertEqual(native.write_datetimedelta(-15), timedelta(microseconds=-1))

    def test_round_trip(self):
        for delta in [timedelta(days=-3, seconds=5, microseconds=7), timedelta(microseconds=MAX_US),
                      timedelta(microseconds=-MAX_US)]:
            with self.subTest(delta=delta):
                self.assertEqual(native.write_datetimedelta(native.to_timespan(delta)), delta)


class FromTimeZoneTest(unittest.TestCase):
    def test_unnamed_and_named_zones(self):
        cases = [
            (2 * HOUR, None, timedelta(hours=2), "UTC+02:00"),
            (-(9 * HOUR + 30 * MINUTE), None, timedelta(hours=-9, minutes=-30), "UTC-09:30"),
            (0, None, timedelta(0), "UTC"),
            (3 * HOUR, "Europe/Kyiv \u20ac", timedelta(hours=3), "Europe/Kyiv \u20ac"),
            (0, "", timedelta(0), ""),
            (HOUR, "\U0001F600", timedelta(hours=1), "\U0001F600"),
        ]
        for offset, name, delta, text in cases:
            with self.subTest(offset=offset, name=name):
                built = native.write_timezone(offset, name)
                self.assertIs(type(built), timezone)
                self.assertEqual(built.utcoffset(None), delta)
                self.assertEqual(built.tzname(None), text)

    def test_offsets_the_timezone_refuses(self):
        for offset in [24 * HOUR, -24 * HOUR, 2 ** 63 - 1]:
            with self.subTest(offset=offset):
                with self.assertRaises(ValueError):
                    native.write_timezone(offset, None)

    def test_bad_name_count(self):
        with self.assertRaises(SystemError):
            native.write_timezone(HOUR, "name", -2)

    def test_built_zone_carries_one_reference(self):
        self.assertEqual(sys.getrefcount(native.write_timezone(HOUR, "once")), 1)


class DateTimeInterfaceTest(unittest.TestCase):
    def test_every_conversion_takes_the_interpreters_interface(self):
        capsule = datetime.datetime_CAPI
        get_pointer = ctypes.pythonapi.PyCapsule_GetPointer
        get_pointer.restype, get_pointer.argtypes = ctypes.c_void_p, [ctypes.py_object, ctypes.c_char_p]
        native.write_datetimedelta(0)
        self.assertEqual(native.datetime_api(), get_pointer(capsule, b"datetime.datetime_CAPI"))


# A fresh interpreter whose first import of datetime an import hook fails
# with ERROR: each form of a call that needs it, then each again once the
# hook is gone (the module's own import then); a line per call.
FIRST_IMPORT = """
    import sys
    assert "datetime" not in sys.modules, "imported at start"
    import zorvik.imaging as imaging
    assert "datetime" not in sys.modules, "imported by the module's start"

    class Hook:
        def find_spec(self, name, path=None, target=None):
            if name == "datetime":
                raise ERROR("datetime refused")

    def set_date():
        imaging.xmp.types.complex.version.Version().modified_date = 5

    FORMS = [("setter", set_date), ("overloads", lambda: imaging.xmp.types.basic.XmpDate("2020-01-01"))]

    def outcome(call):
        try:
            return "returned %s" % (call(),)
        except BaseException as error:
            cause = error.__cause__
            return "%s: %s | %s" % (type(error).__name__, error, type(cause).__name__ if cause else "-")

    hook = Hook()
    sys.meta_path.insert(0, hook)
    for form, call in FORMS:
        print(form, "|", outcome(call))
    sys.meta_path.remove(hook)
    for form, call in FORMS:
        print(form, "|", outcome(call))
    """

UNABLE_DATETIME = ("ImportError: Unable to import the specified module datetime. The module not found or errors "
                   "occurred while initializing it.")
MADE = "returned Zorvik.Imaging.Xmp.Types.Basic.XmpDate"


class FirstImportTest(unittest.TestCase):
    # The interface comes from datetime as the module imports it by name: an
    # exception outside Exception, or MemoryError, raised in that import goes
    # through as it is, and a choice among overloads ends there; any other
    # failure is the module's ImportError, caused by it, which refuses the
    # overload.
    def test_what_the_import_raises(self):
        cases = [(error, ["%s: datetime refused | -" % error] * 2)
                 for error in ("KeyboardInterrupt", "SystemExit", "MemoryError")]
        cases.append(("ValueError", ["%s | ValueError" % UNABLE_DATETIME, MADE]))
        for error, raised in cases:
            with self.subTest(error=error):
                done = run_python("ERROR = %s" % error, FIRST_IMPORT)
                self.assertEqual(done.returncode, 0, done.stderr.decode())
                self.assertEqual(done.stdout.decode().splitlines(), [
                    "setter | %s" % raised[0], "overloads | %s" % raised[1],
                    "setter | TypeError: can't build DateTime from 'int' | -", "overloads | %s" % MADE])


if __name__ == "__main__":
    unittest.main()
