// Iteration of managed enumerators and enumerables.
//
// `wrpPye_bltp_iter_iter` and `wrpPye_bltp_iter_iternext` are the iterator
// slots of `_IterWrapper`; `wrpPye_bltp_iterable_iter` is the iterator slot
// of every collection protocol type and of the generated enumerable types:
// each call asks the managed side for a new enumerator, which comes back as
// an `_IterWrapper`, as the Python iterator the managed side was given, or
// as None for a null enumerator (the interpreter then refuses it).
#ifndef ZORVIK_PROTOCOLS_ITERATION_H
#define ZORVIK_PROTOCOLS_ITERATION_H

#include "core/python.h"

PyObject *wrpPye_bltp_iter_iter(PyObject *self);
// The next item, or null with StopIteration (no value) at the end; every
// call after the end asks the managed side again.
PyObject *wrpPye_bltp_iter_iternext(PyObject *self);
PyObject *wrpPye_bltp_iterable_iter(PyObject *self);

// What GetEnumerator answered as the iterator `iter()` gives: the status
// alone does not decide, a pending error fails too, and a failure releases
// whatever the record holds (SystemError for a failure without an error).
// Otherwise the lent Python iterator, None, or a new `iter_type` owning the
// handle (released when it cannot be made).
PyObject *fn_enumerator_to_py(int32_t status, VariantArg &enumerator, PyTypeObject *iter_type);

#endif
