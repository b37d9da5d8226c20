/*
 * Converts between Python's datetime objects and .NET tick counts, in both directions. Going in,
 * the fields become ticks since 0001-01-01 and the object's utcoffset() decides whether they are
 * naive or aware; the argument converters then pack ticks and kind into one word or fill a clock
 * and offset pair, while the value readers return how many words they filled. Going out, decompose
 * splits a word into calendar fields, from which a naive, UTC or fixed-offset datetime is built.
 * The datetime interface has to be taken before the type checks, field reads or constructors are
 * used, so the entry points begin with that.
 */
#include "core/conv_datetime.h"

#include "core/datetime_api.h"
#include "core/identifiers.h"
#include "core/imports.h"
#include "core/strings.h"

namespace {

// A tick is 100 nanoseconds. The constants are 64-bit so that products with plain int fields are
// computed in 64 bits.
constexpr int64_t kTicksPerMicrosecond = 10;
constexpr int64_t kTicksPerSecond = 10000000;
constexpr int64_t kTicksPerMinute = 600000000;
constexpr int64_t kTicksPerHour = 36000000000;
constexpr int64_t kTicksPerDay = 864000000000;
constexpr int64_t kMicrosecondsPerDay = 86400000000;
constexpr int64_t kMaxTicks = 3155378975999999999; // 9999-12-31 23:59:59.9999999
// The largest microsecond count whose tick count still fits 64 bits.
constexpr int64_t kMaxMicroseconds = INT64_MAX / kTicksPerMicrosecond;

// A DateTime word keeps the kind in its top two bits. kMaxTicks is about 3.16e18 and 2^62 about
// 4.61e18, so valid ticks never reach the kind bits.
constexpr int kKindShift = 62;
constexpr uint64_t kTicksMask = (uint64_t{1} << kKindShift) - 1;
constexpr uint32_t kKindUnspecified = 0;
constexpr uint32_t kKindUtc = 1;

// Days before a month, indexed by month - 1. The thirteenth entry lets a month's length be taken
// as a difference for December too: 365 - 334 = 31.
const int32_t days_to_month365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
const int32_t days_to_month366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

const char kDateTimeRange[] = "value too large or too small for .Net DateTime";
const char kDateTimeOffsetRange[] = "value too large or too small for .Net DateTimeOffSet";
const char kTimeSpanRange[] = "value too large or too small for .Net TimeSpan";

// Calendar fields as Python counts them, with month and day starting at 1, plus the kind bits of
// the word they came from.
struct PyDateTimeConvInfo {
    uint32_t kind;
    int32_t year, month, day, hour, minute, second, microsecond;
};

// Returns the converters' failure value, so a caller can set the error and leave in one statement.
int fail_overflow(const char *text) {
    PyErr_SetString(PyExc_OverflowError, text);
    return 0;
}

// The ticks must already lie between 0 and kMaxTicks: a negative or larger count would spill into
// the kind bits.
int64_t dt_word(int64_t ticks, uint32_t kind) {
    return static_cast<int64_t>(static_cast<uint64_t>(ticks) | (uint64_t{kind} << kKindShift));
}

// Gregorian rule: 1900 gets the 365-day table, 2000 the 366-day one.
const int32_t *month_table(int year) {
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return leap ? days_to_month366 : days_to_month365;
}

// A leap second counts as the second before it.
int64_t clock_ticks(int hour, int minute, int second, int microsecond) {
    return hour * kTicksPerHour + minute * kTicksPerMinute + (second == 60 ? 59 : second) * kTicksPerSecond +
           microsecond * kTicksPerMicrosecond;
}

int64_t time_of_day_ticks(PyObject *time) {
    return clock_ticks(PyDateTime_TIME_GET_HOUR(time), PyDateTime_TIME_GET_MINUTE(time),
                       PyDateTime_TIME_GET_SECOND(time), PyDateTime_TIME_GET_MICROSECOND(time));
}

// Ticks of a date, or of a datetime with its time of day, read from the
// object's data: false when a field or the total is out of range, as an
// object rebuilt from pickled state may be (the interpreter does not check it).
bool field_ticks(PyObject *date, bool with_time, int64_t *ticks) {
    // The year and month are checked before they serve as table indexes, and the day against the
    // length of that very month.
    const int year = PyDateTime_GET_YEAR(date), month = PyDateTime_GET_MONTH(date), day = PyDateTime_GET_DAY(date);
    if (year < 1 || year > 9999 || month < 1 || month > 12) {
        return false;
    }
    const int32_t *before = month_table(year);
    if (day < 1 || day > before[month] - before[month - 1]) {
        return false;
    }
    // Whole years before this one, their leap days, then the days before this date within the
    // year. For 2000-03-01, y is 1999: 729635 + 499 - 19 + 4 + 60 + 1 - 1 = 730179.
    const int64_t y = year - 1;
    const int64_t days = 365 * y + y / 4 - y / 100 + y / 400 + before[month - 1] + day - 1;
    int64_t t = days * kTicksPerDay;
    if (with_time) {
        t += clock_ticks(PyDateTime_DATE_GET_HOUR(date), PyDateTime_DATE_GET_MINUTE(date),
                         PyDateTime_DATE_GET_SECOND(date), PyDateTime_DATE_GET_MICROSECOND(date));
    }
    *ticks = t;
    // The ticks are stored even when the answer is false, so callers must look at the result
    // before using them.
    return t <= kMaxTicks;
}

// Ten times the total microseconds of a timedelta, when that fits 64 bits.
bool delta_ticks(PyObject *delta, int64_t *ticks) {
    int64_t total;
    // A timedelta can span far more than 64-bit ticks hold: 10675199 days pass, 10675200 do not.
    // Python keeps seconds and microseconds non-negative, so minus one microsecond arrives as -1
    // day, 86399 seconds and 999999 microseconds, and sums to -1, or -10 ticks.
    if (__builtin_mul_overflow(int64_t{PyDateTime_DELTA_GET_DAYS(delta)}, kMicrosecondsPerDay, &total) ||
        __builtin_add_overflow(total,
                               PyDateTime_DELTA_GET_SECONDS(delta) * int64_t{1000000} +
                                   PyDateTime_DELTA_GET_MICROSECONDS(delta),
                               &total) ||
        total > kMaxMicroseconds || total < -kMaxMicroseconds) {
        return false;
    }
    *ticks = total * kTicksPerMicrosecond;
    return true;
}

// With failed, a Python error is pending. The offset is meaningful only with aware.
enum class UtcOffset { failed, naive, aware };

// The offset the object's own utcoffset() gives, in ticks.
UtcOffset get_utc_offset(PyObject *obj, int64_t *ticks) {
    // The attribute is looked up on the object, so a subclass may answer with code of its own.
    // Without a tzinfo, utcoffset() is not called at all.
    PyObject *tzinfo = PyObject_GetAttr(obj, PyWrpIdDateTime_Tzinfo);
    if (tzinfo == nullptr) {
        return UtcOffset::failed;
    }
    const bool naive = tzinfo == Py_None;
    Py_DECREF(tzinfo);
    if (naive) {
        return UtcOffset::naive;
    }
    PyObject *offset = PyObject_CallMethodObjArgs(obj, PyWrpIdDateTime_UtcOffset, nullptr);
    if (offset == nullptr) {
        return UtcOffset::failed;
    }
    UtcOffset answer = UtcOffset::aware;
    // A tzinfo that gives no offset makes the object naive, just as a missing tzinfo does.
    if (offset == Py_None) {
        answer = UtcOffset::naive;
    } else if (!PyDelta_Check(offset)) {
        PyErr_SetString(PyExc_TypeError, "instance utcoffset() return wrong value");
        answer = UtcOffset::failed;
    } else if (!delta_ticks(offset, ticks)) {
        PyErr_SetString(PyExc_OverflowError, "value too large or too small utc offset");
        answer = UtcOffset::failed;
    }
    Py_DECREF(offset);
    return answer;
}

// A datetime as a DateTime word: naive as it stands, aware as UTC.
int datetime_word(PyObject *obj, int64_t *word) {
    int64_t offset = 0, local;
    const UtcOffset kind = get_utc_offset(obj, &offset);
    if (kind == UtcOffset::failed) {
        return 0;
    }
    if (!field_ticks(obj, true, &local)) {
        return fail_overflow(kDateTimeRange);
    }
    if (kind == UtcOffset::naive) {
        *word = dt_word(local, kKindUnspecified);
        return 1;
    }
    int64_t utc;
    // UTC is local time minus the offset, and the shift can leave the supported range: 01:00 at
    // +02:00 on 0001-01-01 would fall on the day before the first, so it is refused.
    if (__builtin_sub_overflow(local, offset, &utc) || utc < 0 || utc > kMaxTicks) {
        return fail_overflow(kDateTimeRange);
    }
    *word = dt_word(utc, kKindUtc);
    return 1;
}

// A time as a DateTime word on 0001-01-01: naive as it stands, aware as the
// UTC time of day.
int time_word(PyObject *obj, int64_t *word) {
    int64_t offset = 0;
    const UtcOffset kind = get_utc_offset(obj, &offset);
    if (kind == UtcOffset::failed) {
        return 0;
    }
    // Unlike a datetime, a time has no date to carry into, so the UTC value wraps around midnight:
    // 01:30 at +02:00 gives -30 minutes, which becomes 23:30. The second remainder brings results
    // that were not negative back below one day.
    const int64_t local = time_of_day_ticks(obj);
    if (kind == UtcOffset::naive) {
        *word = dt_word(local, kKindUnspecified);
        return 1;
    }
    // Reduced first, so that no offset can overflow the difference.
    const int64_t utc = ((local - offset % kTicksPerDay) % kTicksPerDay + kTicksPerDay) % kTicksPerDay;
    *word = dt_word(utc, kKindUtc);
    return 1;
}

// The format must hold a single %s, which receives the type name.
int fail_type(const char *format, PyObject *obj) {
    PyErr_Format(PyExc_TypeError, format, Py_TYPE(obj)->tp_name);
    return 0;
}

// The broken-down form of the ticks in bits 0-61 and the kind in bits 62-63.
PyDateTimeConvInfo decompose(int64_t word) {
    // Shifted as unsigned: kinds 2 and 3 set the sign bit, and a signed shift would smear it over
    // the result.
    const auto bits = static_cast<uint64_t>(word);
    const auto t = static_cast<int64_t>(bits & kTicksMask);
    PyDateTimeConvInfo info{};
    info.kind = static_cast<uint32_t>(bits >> kKindShift);

    // Day number since 0001-01-01, peeled into cycles of 400 years (146097 days), 100 years
    // (36524), 4 years (1461) and single years. Day 730484 gives q400 4, q100 4 cut to 3, q4 24,
    // q1 4 cut to 3 and d 365, which is 2000-12-31.
    const int64_t n = t / kTicksPerDay;
    const int64_t q400 = n / 146097;
    int64_t r = n % 146097;
    int64_t q100 = r / 36524;
    // The 400-year cycle is one day longer than four centuries of 36524 days, so its last day
    // would otherwise open a fifth century.
    if (q100 == 4) {
        q100 = 3; // the last day of a 400-year cycle
    }
    r -= q100 * 36524;
    const int64_t q4 = r / 1461;
    r %= 1461;
    int64_t q1 = r / 365;
    if (q1 == 4) {
        q1 = 3; // the last day of a leap year
    }
    const auto d = static_cast<int32_t>(r - q1 * 365);
    info.year = static_cast<int32_t>(400 * q400 + 100 * q100 + 4 * q4 + q1 + 1);
    // q1 of 3 marks a year divisible by 4. With q4 at 24 it also ends a century and is leap only
    // in the fourth one: 1900 has q100 2 and is common, 2000 has q100 3 and is leap.
    const bool leap = q1 == 3 && (q4 != 24 || q100 == 3);
    const int32_t *before = leap ? days_to_month366 : days_to_month365;
    // No month exceeds 31 days, so d / 32 never overshoots and the loop only moves forward. In a
    // common year d = 59 starts at index 1, steps to 2 and gives March 1.
    int month = d / 32;
    while (d >= before[month + 1]) {
        ++month;
    }
    info.month = month + 1;
    info.day = d - before[month] + 1;
    info.hour = static_cast<int32_t>((t / kTicksPerHour) % 24);
    info.minute = static_cast<int32_t>((t / kTicksPerMinute) % 60);
    info.second = static_cast<int32_t>((t / kTicksPerSecond) % 60);
    // Python has no finer unit than the microsecond, so the last decimal digit of the ticks is
    // dropped.
    info.microsecond = static_cast<int32_t>((t / kTicksPerMicrosecond) % 1000000);
    return info;
}

// Whole microseconds of the ticks, truncated toward zero; the interface
// must have been taken.
PyObject *delta_from_ticks(int64_t ticks) {
    // For negative ticks the three parts are negative or zero; the argument 1 asks for
    // normalisation, which turns minus one second into -1 day and 86399 seconds. The day count of
    // a 64-bit tick value stays below 10675200, so it fits an int.
    return PyDateTimeAPI->Delta_FromDelta(static_cast<int>(ticks / kTicksPerDay),
                                          static_cast<int>((ticks / kTicksPerSecond) % 86400),
                                          static_cast<int>((ticks / kTicksPerMicrosecond) % 1000000), 1,
                                          PyDateTimeAPI->DeltaType);
}

// Callers own the returned reference and must drop it.
PyObject *import_timezone_type() { return PyShImport_ImportType(PyWrpIdModuleName_DateTime, PyWrpIdTypeName_TimeZone); }

PyObject *create_py_datetime_from_zone(const PyDateTimeConvInfo &info, PyObject *zone) {
    PyObject *type = PyShImport_ImportType(PyWrpIdModuleName_DateTime, PyWrpIdTypeName_DateTime);
    if (type == nullptr) {
        return nullptr;
    }
    // The zone is the constructor's eighth positional argument, tzinfo. The fields are taken as
    // that zone's local time; nothing is shifted.
    PyObject *result = PyObject_CallFunction(type, "iiiiiiiO", info.year, info.month, info.day, info.hour,
                                             info.minute, info.second, info.microsecond, zone);
    Py_DECREF(type);
    return result;
}

// Builds a fixed-offset timezone first. Python's timezone accepts only offsets strictly between
// -24 and 24 hours, so anything wider ends here with its ValueError and a null result.
PyObject *create_py_datetime_from_tz_ticks(const PyDateTimeConvInfo &info, int64_t offset_ticks) {
    PyObject *offset = delta_from_ticks(offset_ticks);
    if (offset == nullptr) {
        return nullptr;
    }
    PyObject *zone = nullptr;
    PyObject *type = import_timezone_type();
    if (type != nullptr) {
        zone = PyObject_CallFunctionObjArgs(type, offset, nullptr);
        Py_DECREF(type);
    }
    // The offset is released on both paths, before the zone is tested, so a failed import or
    // constructor call does not leak it.
    Py_DECREF(offset);
    if (zone == nullptr) {
        return nullptr;
    }
    PyObject *result = create_py_datetime_from_zone(info, zone);
    Py_DECREF(zone);
    return result;
}

PyObject *create_py_datetime_at_utc(const PyDateTimeConvInfo &info) {
    PyObject *type = import_timezone_type();
    if (type == nullptr) {
        return nullptr;
    }
    // Uses the shared timezone.utc object instead of building a zero-offset zone.
    PyObject *utc = PyObject_GetAttr(type, PyWrpIdDateTime_Utc);
    Py_DECREF(type);
    if (utc == nullptr) {
        return nullptr;
    }
    PyObject *result = create_py_datetime_from_zone(info, utc);
    Py_DECREF(utc);
    return result;
}

} // namespace

int fn_conv_py_datetime_to_clr_datetime(PyObject *obj, void *out) {
    // The checks below compare against types held by the datetime interface, so it has to be
    // available first.
    if (fn_import_py_datetime_api() == nullptr) {
        return 0;
    }
    auto *word = static_cast<int64_t *>(out);
    // Must come before the date test: datetime is a subclass of date, and the other order would
    // silently drop the time of day.
    if (PyDateTime_Check(obj)) {
        return datetime_word(obj, word);
    }
    if (PyDate_Check(obj)) {
        int64_t midnight;
        if (!field_ticks(obj, false, &midnight)) {
            return fail_overflow(kDateTimeRange);
        }
        *word = dt_word(midnight, kKindUnspecified);
        return 1;
    }
    if (PyTime_Check(obj)) {
        return time_word(obj, word);
    }
    return fail_type("can't build DateTime from '%s'", obj);
}

// Fills two words: the local clock ticks without kind bits, then the offset. A naive object is
// refused because there is no offset to report, and a bare time counts from 0001-01-01. The output
// stays untouched unless the conversion succeeds.
int fn_conv_py_datetime_to_clr_datetimeoffset(PyObject *obj, void *out) {
    if (fn_import_py_datetime_api() == nullptr) {
        return 0;
    }
    const bool is_datetime = PyDateTime_Check(obj);
    if (!is_datetime && !PyTime_Check(obj)) {
        return fail_type("can't build DateTime from '%s'", obj);
    }
    int64_t offset = 0, clock;
    switch (get_utc_offset(obj, &offset)) {
    case UtcOffset::failed:
        return 0;
    case UtcOffset::naive:
        PyErr_SetString(PyExc_ValueError, is_datetime ? "The tzinfo property of a given datetime should not be None"
                                                      : "The tzinfo property of a given time should not be None");
        return 0;
    case UtcOffset::aware:
        break;
    }
    if (!is_datetime) {
        clock = time_of_day_ticks(obj);
    } else if (!field_ticks(obj, true, &clock)) {
        return fail_overflow(kDateTimeRange);
    }
    auto *record = static_cast<int64_t *>(out);
    record[0] = clock;
    record[1] = offset;
    return 1;
}

int fn_conv_py_datetimedelta_to_clr_timespan(PyObject *obj, void *out) {
    if (fn_import_py_datetime_api() == nullptr) {
        return 0;
    }
    if (!PyDelta_Check(obj)) {
        return fail_type("can't build TimeSpan from '%s'", obj);
    }
    return fn_read_py_datetimedelta(obj, static_cast<int64_t *>(out));
}

// In the value readers and writers the import, a `tzinfo` attribute, a time
// zone's utcoffset() may be Python code; they hand back numbers or a new
// date, time or time zone.
ZORVIK_CALLBACK int32_t fn_read_py_vers_datetime(PyObject *obj, int64_t *words) {
    // The result is the number of words filled: 1 for naive, 2 for aware, 0 with an error set.
    // Words[0] stays local time, and the object's type is not checked here, so the caller must
    // pass a datetime.
    if (fn_import_py_datetime_api() == nullptr) {
        return 0;
    }
    int64_t offset = 0;
    const UtcOffset kind = get_utc_offset(obj, &offset);
    if (kind == UtcOffset::failed) {
        return 0;
    }
    const bool aware = kind == UtcOffset::aware;
    if (!field_ticks(obj, true, &words[0])) {
        return fail_overflow(aware ? kDateTimeOffsetRange : kDateTimeRange);
    }
    if (!aware) {
        return 1;
    }
    words[1] = offset;
    return 2;
}

// Reads the date fields alone, so a datetime passed here yields its midnight.
ZORVIK_CALLBACK int32_t fn_read_py_vers_date(PyObject *obj, int64_t *word) {
    if (fn_import_py_datetime_api() == nullptr) {
        return 0;
    }
    return field_ticks(obj, false, word) ? 1 : fail_overflow(kDateTimeRange);
}

ZORVIK_CALLBACK int32_t fn_read_py_vers_time(PyObject *obj, int64_t *words) {
    if (fn_import_py_datetime_api() == nullptr) {
        return 0;
    }
    int64_t offset = 0;
    const UtcOffset kind = get_utc_offset(obj, &offset);
    if (kind == UtcOffset::failed) {
        return 0;
    }
    // Stays the local time of day even when an offset follows; the conversion to UTC in time_word
    // does not apply here.
    words[0] = time_of_day_ticks(obj);
    if (kind == UtcOffset::naive) {
        return 1;
    }
    words[1] = offset;
    return 2;
}

ZORVIK_CALLBACK int32_t fn_read_py_datetimedelta(PyObject *obj, int64_t *ticks) {
    if (fn_import_py_datetime_api() == nullptr) {
        return 0;
    }
    return delta_ticks(obj, ticks) ? 1 : fail_overflow(kTimeSpanRange);
}

// Record[1], the UTC offset in ticks, is read only for the local kinds, so a record of another
// kind needs just its first word.
PyObject *fn_conv_clr_datetime_to_py_datetime(const int64_t *record) {
    if (fn_import_py_datetime_api() == nullptr) {
        return nullptr;
    }
    const PyDateTimeConvInfo info = decompose(record[0]);
    switch (info.kind) {
    case kKindUnspecified:
        return PyDateTimeAPI->DateTime_FromDateAndTime(info.year, info.month, info.day, info.hour, info.minute,
                                                       info.second, info.microsecond, Py_None,
                                                       PyDateTimeAPI->DateTimeType);
    case kKindUtc:
        return create_py_datetime_at_utc(info);
    default: // both local kinds
        return create_py_datetime_from_tz_ticks(info, record[1]);
    }
}

PyObject *fn_conv_clr_datetimeoffset_to_py_datetime(const int64_t *record) {
    if (fn_import_py_datetime_api() == nullptr) {
        return nullptr;
    }
    // The kind bits are masked off and then ignored: record[0] is the local clock and record[1]
    // its offset, whatever the kind says.
    const PyDateTimeConvInfo info = decompose(record[0]);
    return create_py_datetime_from_tz_ticks(info, record[1]);
}

PyObject *fn_conv_clr_timespan_to_py_datetimedelta(int64_t ticks) {
    if (fn_import_py_datetime_api() == nullptr) {
        return nullptr;
    }
    return delta_from_ticks(ticks);
}

ZORVIK_CALLBACK PyObject *fn_write_py_date_time(const int64_t *record) {
    return fn_conv_clr_datetime_to_py_datetime(record);
}

ZORVIK_CALLBACK PyObject *fn_write_py_date_time_offset(const int64_t *record) {
    return fn_conv_clr_datetimeoffset_to_py_datetime(record);
}

ZORVIK_CALLBACK PyObject *fn_write_py_datetimedelta(int64_t ticks) {
    return fn_conv_clr_timespan_to_py_datetimedelta(ticks);
}

// A count of -1 means the zone has no name; it is then built from the offset alone.
ZORVIK_CALLBACK PyObject *fn_write_py_timezone(const uint16_t *name, int32_t count, int64_t offset_ticks) {
    if (fn_import_py_datetime_api() == nullptr) {
        return nullptr;
    }
    PyObject *type = import_timezone_type();
    if (type == nullptr) {
        return nullptr;
    }
    PyObject *result = nullptr;
    PyObject *offset = delta_from_ticks(offset_ticks);
    // The name is not converted once the offset has failed, so the first error stays the pending
    // one.
    PyObject *text = offset != nullptr && count != -1 ? fn_conv_clr_string_to_py_string(name, count) : nullptr;
    if (offset != nullptr && (count == -1 || text != nullptr)) {
        // Without a name the argument list ends after the offset.
        result = PyObject_CallFunctionObjArgs(type, offset, text, nullptr);
    }
    // Either may be null here, after a failure or for a nameless zone.
    Py_XDECREF(text);
    Py_XDECREF(offset);
    Py_DECREF(type);
    return result;
}
