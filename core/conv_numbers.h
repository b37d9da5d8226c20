// Numbers and truth values across the managed boundary: "O&" argument
// converters to the managed primitives, and the readers and builders the
// managed side calls through the read and write tables.
#ifndef ZORVIK_CORE_CONV_NUMBERS_H
#define ZORVIK_CORE_CONV_NUMBERS_H

#include "core/python.h"

// The integer rule: 1 for an exact int or an enumeration member derived from
// int (bool excluded), 0 otherwise, -1 with the exception when the
// enumeration test itself fails.
int PyShLong_Check(PyObject *obj);

// Integer converters; the 8- to 32-bit ones raise OverflowError
// "value '...' is out of the INT<n> range" (UINT<n> for the unsigned ones).
int fn_conv_py_long_to_clr_int8(PyObject *obj, void *out);
int fn_conv_py_ulong_to_clr_uint8(PyObject *obj, void *out);
int fn_conv_py_long_to_clr_int16(PyObject *obj, void *out);
int fn_conv_py_ulong_to_clr_uint16(PyObject *obj, void *out);
int fn_conv_py_long_to_clr_int32(PyObject *obj, void *out);
int fn_conv_py_ulong_to_clr_uint32(PyObject *obj, void *out);
int fn_conv_py_long_to_clr_int64(PyObject *obj, void *out);
int fn_conv_py_ulong_to_clr_uint64(PyObject *obj, void *out);

// A float (or subclass) or an integer by the integer rule.
int fn_conv_py_float_to_clr_double(PyObject *obj, void *out);
int fn_conv_py_float_to_clr_float(PyObject *obj, void *out);

// Exactly bool, stored as an int32 0 or 1.
int fn_conv_py_bool_to_clr_bool(PyObject *obj, void *out);

// Result codes of fn_read_py_vers_long: the narrowest managed type.
enum : int32_t { ZORVIK_VERS_LONG_INT32 = 1, ZORVIK_VERS_LONG_INT64 = 2, ZORVIK_VERS_LONG_UINT64 = 3 };

ZORVIK_CALLBACK int32_t fn_read_py_bool(PyObject *obj);
ZORVIK_CALLBACK int32_t fn_read_py_vers_long(PyObject *obj, int64_t *word);
ZORVIK_CALLBACK int32_t fn_read_py_double(PyObject *obj, double *value);

ZORVIK_CALLBACK PyObject *fn_write_py_bool(int32_t value);
ZORVIK_CALLBACK PyObject *fn_write_py_long(int32_t value);
ZORVIK_CALLBACK PyObject *fn_write_py_ulong(uint32_t value);
ZORVIK_CALLBACK PyObject *fn_write_py_longlong(int64_t value);
ZORVIK_CALLBACK PyObject *fn_write_py_ulonglong(uint64_t value);
ZORVIK_CALLBACK PyObject *fn_write_py_double(double value);

#endif
