// For an instance of a Python subclass of an implementable interface type T:
// hash, comparison, text and initialisation of the class that follows T's
// own wrapper chain in the instance's method resolution order, so that a
// mixin or base of the subclass, and at last `object`, answers instead of
// the managed side.
#ifndef ZORVIK_CORE_RIGHTMOST_SUPER_H
#define ZORVIK_CORE_RIGHTMOST_SUPER_H

#include "core/python.h"

// super(C, obj), C the deepest class of T's order that type(obj) inherits in
// the same sequence right after T (T itself when there is none).
PyObject *super_rightmost_of(PyTypeObject *interface_type, PyObject *obj);

PyObject *PyShRightmostSuper_Repr(PyTypeObject *interface_type, PyObject *obj);
// -1 is never a hash: it becomes -2, as for every other hash.
Py_hash_t PyShRightmostSuper_Hash(PyTypeObject *interface_type, PyObject *obj);
PyObject *PyShRightmostSuper_RichCompare(PyTypeObject *interface_type, PyObject *obj, PyObject *other, int op);
int PyShRightmostSuper_Init(PyTypeObject *interface_type, PyObject *obj, PyObject *args, PyObject *kwds);

#endif
