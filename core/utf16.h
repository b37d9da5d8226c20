// UTF-16 code units to and from str, done here rather than by the
// interpreter's codec: the codec looks its error handlers up in the codec
// registry, where a program may put Python code of its own in place of
// "surrogatepass" or "strict" (codecs.register_error), and the places that
// convert text must run none.  Surrogates follow the module's rule for
// managed text: a pair is one code point, a lone one stays as itself.
#ifndef ZORVIK_CORE_UTF16_H
#define ZORVIK_CORE_UTF16_H

#include <cstdint>

#include "core/python.h"

// A new str of `count` units (pairs joined), or null with an exception set.
PyObject *fn_str_of_utf16_units(const uint16_t *units, Py_ssize_t count);

// The number of UTF-16 units of a ready str: its length plus one for each
// code point past U+FFFF.
Py_ssize_t fn_utf16_length(PyObject *str);

// Writes the str's units (fn_utf16_length of them) to `out`.
void fn_write_utf16_units(PyObject *str, uint16_t *out);

// The index of the str's first surrogate code point, or -1 if it has none.
Py_ssize_t fn_first_surrogate(PyObject *str);

#endif
