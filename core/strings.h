// Text across the boundary: str views and UTF-16 code units towards the
// managed side, builders of Python str from managed UTF-16 text.
//
// Managed text may hold unpaired surrogates.  The builders keep them as the
// lone surrogate code points (as the interpreter itself does for wide-char
// text), so text read back through a view comes out unit for unit; the
// builders refuse only bad arguments (null units with a count, a negative
// count) and allocation failures, with the Python exception pending.
#ifndef ZORVIK_CORE_STRINGS_H
#define ZORVIK_CORE_STRINGS_H

#include "core/python.h"

// A str view that may own the str decoded from a path-like argument; the
// caller releases `temporary` (null when there is none) after the managed call.
struct PyEphStrArg {
    PyStringArg view;
    PyObject *temporary;
};

// "O&" converters: 1 with the output written, 0 with an exception set and
// the output untouched.
// A str (callers pass only a str) as a view of its own storage, nothing
// copied; OverflowError past the i32 range.
int fn_conv_py_string_to_clr_string_value(PyObject *obj, void *out /* PyStringArg */);
// None (length -1, nothing else written) or a str.
int fn_conv_py_string_to_clr_string(PyObject *obj, void *out /* PyStringArg */);
// None, a str, or anything the file-system path decoder makes a str of.
int fn_conv_py_strorpath_to_clr_string(PyObject *obj, void *out /* PyEphStrArg */);
// A str of exactly one UTF-16 code unit.
int fn_conv_py_string_to_clr_char(PyObject *obj, void *out /* uint16_t */);

// Read table: the view of a str the managed side was handed.
ZORVIK_CALLBACK int32_t fn_read_py_string(PyObject *obj, PyStringArg *out);

// Builders; new references, or null with an exception set.
ZORVIK_CALLBACK PyObject *fn_write_py_char(uint16_t unit);
PyObject *fn_conv_clr_char_to_py_string(uint16_t unit);
ZORVIK_CALLBACK PyObject *fn_conv_clr_string_to_py_string(const uint16_t *units, int32_t count);
PyObject *fn_conv_clr_string_to_py_string_value(const uint16_t *units, int64_t count);
// As fn_conv_clr_string_to_py_string, but a failure is reported as
// unraisable and null comes back with nothing pending.
ZORVIK_CALLBACK PyObject *fn_conv_clr_string_to_py_unraisable(const uint16_t *units, int32_t count);

// A new std::u16string holding a copy of the units, owned (and deleted) by
// the managed side.  It has no failure result: a negative count or null
// units give the empty string; null comes back only when memory runs out.
ZORVIK_CALLBACK void *fn_create_u16_buffer(const uint16_t *units, int32_t count);

// The interned str of a zero-terminated UTF-8 text (object primitives).
ZORVIK_CALLBACK PyObject *fn_intern_from_string(const char *text);

#endif
