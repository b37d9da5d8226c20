// A managed collection as Python sees it: len(), `in`, `+`, `*`, `length`,
// `contains`, `count` and `copy`, through the collection host table.  The
// surface of `_IColWrapper` and `_RoColBaseWrapper`; its length serves the
// list and collection-base types and the generated list types too.
// Concatenation and repetition read the collection by iterating it, never by
// index, and give new Python lists.
#ifndef ZORVIK_PROTOCOLS_COLLECTION_SURFACE_H
#define ZORVIK_PROTOCOLS_COLLECTION_SURFACE_H

#include "core/python.h"

// The managed count of a collection handle: -1 with the managed error, or
// SystemError for a negative count that came without one.
Py_ssize_t fn_icol_length(void *handle);

// The managed count: -1 with the managed error, or SystemError for a
// negative count that came without one.
Py_ssize_t wrpPye_bltp_icol_sq_length(PyObject *self);
PyObject *wrpPye_bltp_icol_length(PyObject *self, void *closure); // getter of `length`
int wrpPye_bltp_icol_sq_contains(PyObject *self, PyObject *value);
PyObject *wrpPye_bltp_icol_contains(PyObject *self, PyObject *value); // METH_O
PyObject *wrpPye_bltp_icol_count(PyObject *self, PyObject *value);    // METH_O
PyObject *wrpPye_bltp_icol_copy(PyObject *self, PyObject *unused);    // METH_NOARGS
PyObject *wrpPye_bltp_icol_sq_concat(PyObject *self, PyObject *other);
PyObject *wrpPye_bltp_icol_sq_repeat(PyObject *self, Py_ssize_t count);

#endif
