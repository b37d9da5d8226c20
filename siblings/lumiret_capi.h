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
#include <stdint.h>

#define ZORVIK_LUMIRET_CAPSULE_NAME "zorvik.lumiret._C_APIF"

// The first two take an instance of one of the three types (or of a
// subclass) whose inline handle is not null: a wrapper's own hash and rich
// comparison.  The third is what an instance's deallocation does before it
// releases its handle: the imaging module's running calls that took the
// handle forget it (`taken`: the instance's mark, which the module sets when
// one takes it).  Filled in when the module keeps the types, before any
// call of it runs.
struct ZorvikLumiretSlots {
    Py_hash_t (*hash)(PyObject *self);
    PyObject *(*richcompare)(PyObject *self, PyObject *other, int op);
    void (*forget_dropped)(void *handle, uint32_t taken);
};

#endif
