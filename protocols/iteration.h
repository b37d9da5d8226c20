// Iteration of managed enumerators and enumerables.
//
// `wrpPye_bltp_iter_iter` and `wrpPye_bltp_iter_iternext` are the iterator
// slots of `_IterWrapper`; `wrpPye_bltp_iterable_iter` is the iterator slot
// of every collection protocol type and of the generated enumerable types:
// each call asks the managed side for a new enumerator, which comes back as
// an `_IterWrapper`, as the Python iterator the managed side was given, or
// as None for a null enumerator (the interpreter then refuses it).  The
// type `_IterWrapper` is defined beside its slots (protocols/iteration.cpp).
#ifndef ZORVIK_PROTOCOLS_ITERATION_H
#define ZORVIK_PROTOCOLS_ITERATION_H

#include "core/handles.h"

// Instances of the iterator wrappers (every type with an `__next__` slot):
// a sealed wrapper that remembers its end.  Once an iterator raised
// StopIteration it keeps raising it, whatever its collection does next, and
// its enumerator is given up then (the handle is null from that point).
struct PyIterTpObject {
    PySealTpObject sealed;
    bool ended;
};

// The enumerator of an iterator wrapper for its next step: false with
// StopIteration once it ended, or with the refusal of one that wraps nothing.
// Read into the step's own call, which keeps it through the step (a call
// opened here would let go of it before the step runs).
bool fn_iterator_enumerator(PyObject *self, void **handle);
// The end of an iterator wrapper reached: remembered, its enumerator given
// up, and null returned with StopIteration (no value), or with MemoryError
// when the handle could not be given up (it then goes with the wrapper).
PyObject *fn_iterator_end(PyObject *self);
// `__exit__` of the iterators that are context managers: an ended iterator
// has nothing left to dispose of.
PyObject *fn_iterator_exit(PyObject *self, PyObject *args);

PyObject *wrpPye_bltp_iter_iter(PyObject *self);
// The next item, or null with StopIteration (no value) at the end and at
// every call after it.
PyObject *wrpPye_bltp_iter_iternext(PyObject *self);
PyObject *wrpPye_bltp_iterable_iter(PyObject *self);

// What GetEnumerator answered as the iterator `iter()` gives: the status
// alone does not decide, a pending error fails too, and a failure releases
// whatever the record holds (SystemError for a failure without an error).
// Otherwise the lent Python iterator, None, or a new `iter_type` owning the
// handle (released when it cannot be made), as fn_protocol_value_to_py makes it.
PyObject *fn_enumerator_to_py(int32_t status, VariantArg &enumerator, PyTypeObject *iter_type);

#endif
