// Text and bytes across the boundary: str views towards the managed side,
// builders of Python objects from managed UTF-16 text and bytes.
#ifndef ZORVIK_CORE_STRINGS_H
#define ZORVIK_CORE_STRINGS_H

#include "core/python.h"

// A view of the str's own storage; OverflowError past the i32 range.
int fn_conv_py_string_to_clr_string_value(PyObject *obj, void *out);

ZORVIK_CALLBACK void *fn_create_u16_buffer(const uint16_t *units, int32_t count);
ZORVIK_CALLBACK PyObject *fn_conv_clr_string_to_py_string(const uint16_t *units, int32_t count);
ZORVIK_CALLBACK PyObject *fn_conv_clr_string_to_py_unraisable(const uint16_t *units, int32_t count);
ZORVIK_CALLBACK PyObject *fn_conv_clr_bytes_to_py_bytes(const uint8_t *data, int32_t count);
ZORVIK_CALLBACK PyObject *fn_intern_from_string(const char *text);

#endif
