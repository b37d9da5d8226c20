// The C interface of zorvik.lumiret, published as the capsule
// ZORVIK_LUMIRET_CAPSULE_NAME: the slots through which a bound `Type`,
// `Object` or `Enum` hashes and compares as the managed object it holds.
// Only the imaging module can have handed a handle out, and only it can ask
// the managed side, so it fills them in once its runtime has started; until
// then (and for an instance that wraps nothing) an instance hashes and
// compares by identity.  Called with the interpreter lock held.
#ifndef ZORVIK_SIBLINGS_LUMIRET_CAPI_H
#define ZORVIK_SIBLINGS_LUMIRET_CAPI_H

#include <Python.h>

#define ZORVIK_LUMIRET_CAPSULE_NAME "zorvik.lumiret._C_APIF"

// Both take an instance of one of the three types (or of a subclass) whose
// inline handle is not null: a wrapper's own hash and rich comparison.
struct ZorvikLumiretSlots {
    Py_hash_t (*hash)(PyObject *self);
    PyObject *(*richcompare)(PyObject *self, PyObject *other, int op);
};

#endif
