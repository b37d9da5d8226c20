// Small argument checks of the generated list methods and the collection
// callbacks.
#ifndef ZORVIK_CORE_ARG_HELPERS_H
#define ZORVIK_CORE_ARG_HELPERS_H

#include "core/python.h"

// 1 with TypeError "...takes exactly/at least/at most N argument(s) (M
// given)" when count lies outside [minimum, maximum], else 0.  A null name
// reads "function".
int fn_check_args_count_out_of_range(Py_ssize_t count, const char *name, Py_ssize_t minimum, Py_ssize_t maximum);

// "O&" converters (Py_ssize_t out).  An integer (anything with the index
// slot), OverflowError beyond the range.
int fn_conv_py_obj_to_ssize_t(PyObject *obj, void *out);
// Item 0 of the argument tuple; None leaves the output at its default.
int fn_conv_py_optional_to_ssize_t(PyObject *args, void *out);

// The type has a sequence or mapping length slot.
int PyShlObject_HasLength(PyObject *obj);
// The type has an iteration slot, or the object is a sequence.
int PyShlObject_HasIter(PyObject *obj);

#endif
