// The context manager of the wrappers of disposable managed objects: of
// `_IDisposableWrapper`, and of every generated wrapper of a disposable class
// and every generic enumerator type (the stream has its own `__exit__`).
#ifndef ZORVIK_PROTOCOLS_DISPOSABLE_H
#define ZORVIK_PROTOCOLS_DISPOSABLE_H

#include "core/python.h"

// `__enter__()` (METH_NOARGS): the object itself; no managed call.
PyObject *wrpPye_bltp_idisposable_enter(PyObject *self, PyObject *unused);
// `__exit__(*args)` (METH_VARARGS): disposes the managed object, returns None
// so that an exception of the block propagates; a managed failure of Dispose
// is raised instead.  The wrapper keeps its handle until it is deallocated.
PyObject *wrpPye_bltp_idisposable_exit(PyObject *self, PyObject *args);

#endif
