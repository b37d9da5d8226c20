// decimal.Decimal and its DecimalTuple form against the managed 128-bit
// decimal: four 32-bit words, the 96-bit mantissa from the low to the high
// word, then the flags (scale 0..28 in bits 16 to 23, sign in bit 31).
#ifndef ZORVIK_CORE_CONV_DECIMAL_H
#define ZORVIK_CORE_CONV_DECIMAL_H

#include "core/python.h"

enum { ZORVIK_DECIMAL_WORDS = 4 };

// "O&" converter: a DecimalTuple, or a Decimal through its as_tuple(); the
// words are written only on success.
int fn_conv_py_decimal_to_clr_decimal(PyObject *obj, void *words);
// Any object with the attributes sign, digits and exponent, without a type
// test.
int fn_conv_py_decimal_tuple_to_clr_decimal(PyObject *tuple, uint32_t *words);
PyObject *fn_conv_clr_decimal_to_py_decimal(const uint32_t *words);

ZORVIK_CALLBACK int32_t fn_read_py_decimal(PyObject *obj, uint32_t *words);
ZORVIK_CALLBACK int32_t fn_read_py_decimal_tuple(PyObject *tuple, uint32_t *words);
ZORVIK_CALLBACK PyObject *fn_write_py_decimal(const uint32_t *words);

#endif
