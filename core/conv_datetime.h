// Dates and times across the boundary.  The managed side counts ticks of
// 100 ns since 0001-01-01 00:00 of the proleptic Gregorian calendar:
// - a DateTime word keeps the ticks in bits 0-61 and the kind in bits 62-63
//   (0 unspecified, 1 UTC, 2 and 3 local);
// - a DateTime record is the word, then the offset from UTC in ticks (read
//   for the local kinds only);
// - a DateTimeOffset record is the clock ticks (no kind), then the offset;
// - a TimeSpan is a tick count.
#ifndef ZORVIK_CORE_CONV_DATETIME_H
#define ZORVIK_CORE_CONV_DATETIME_H

#include "core/python.h"

// "O&" converters: 1 with the output written, 0 with an exception set.
// datetime, date or time to a DateTime word (an aware value as UTC).
int fn_conv_py_datetime_to_clr_datetime(PyObject *obj, void *out /* int64_t */);
// An aware datetime or time to a DateTimeOffset record.
int fn_conv_py_datetime_to_clr_datetimeoffset(PyObject *obj, void *out /* int64_t[2] */);
int fn_conv_py_datetimedelta_to_clr_timespan(PyObject *obj, void *out /* int64_t */);

// Read table; the managed side calls each only for an object of its type.
// datetime: 1 with a DateTime word in words[0], or 2 with a DateTimeOffset
// record; 0 with an exception set.
ZORVIK_CALLBACK int32_t fn_read_py_vers_datetime(PyObject *obj, int64_t *words);
// date: 1 with the DateTime word of its midnight.
ZORVIK_CALLBACK int32_t fn_read_py_vers_date(PyObject *obj, int64_t *word);
// time: 1 with the time of day on 0001-01-01, or 2 with a DateTimeOffset record.
ZORVIK_CALLBACK int32_t fn_read_py_vers_time(PyObject *obj, int64_t *words);
ZORVIK_CALLBACK int32_t fn_read_py_datetimedelta(PyObject *obj, int64_t *ticks);

// Builders: new references, or null with an exception set.
PyObject *fn_conv_clr_datetime_to_py_datetime(const int64_t *record);
PyObject *fn_conv_clr_datetimeoffset_to_py_datetime(const int64_t *record);
PyObject *fn_conv_clr_timespan_to_py_datetimedelta(int64_t ticks);

// Write table.
ZORVIK_CALLBACK PyObject *fn_write_py_date_time(const int64_t *record);
ZORVIK_CALLBACK PyObject *fn_write_py_date_time_offset(const int64_t *record);
ZORVIK_CALLBACK PyObject *fn_write_py_datetimedelta(int64_t ticks);
// name: UTF-16 units, count -1 for an unnamed zone.
ZORVIK_CALLBACK PyObject *fn_write_py_timezone(const uint16_t *name, int32_t count, int64_t offset_ticks);

#endif
