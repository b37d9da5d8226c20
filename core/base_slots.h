// The slot functions every wrapper type shares: deallocation releases the
// managed handle (the class and structure wrappers': core/sealed_dealloc.h); hash, equality and text come from the managed object
// through the object service.  Class types (also the protocol and
// generic-instance types) take the wrapClrObject_* functions (the bound
// instances of zorvik.lumiret's types their hash and rich comparison,
// through that module's capsule), structures the wrapClrStruct_* ones, the
// Python-implementable interface types the wrapPyDerivlTp_* ones (their
// generated slots call these for instances of exactly the interface type and
// the PyShRightmostSuper_* helpers of core/rightmost_super.h for Python
// subclasses).
//
// An instance that wraps no managed object (a null handle, as
// `T.__new__(T)` makes, or an interface instance without a bound handle)
// never reaches the managed side: hash, == / != against another object and
// get_type raise NotImplementedError "the method cannot be invoked on an
// object that is not bound to the clr object"; the text of a class or
// structure instance falls back to "<%s object at %p>".
#ifndef ZORVIK_CORE_BASE_SLOTS_H
#define ZORVIK_CORE_BASE_SLOTS_H

#include "core/python.h"

// The inline handle of a PySealTpObject instance; false with the
// NotImplementedError above when it wraps no managed object.
bool fn_sealtp_bound_handle(PyObject *self, void **handle);

// The class and structure deallocators: core/sealed_dealloc.h.
void wrapPyDerivlTp_tp_dealloc(PyObject *self);
int wrapPyDerivlTp_tp_traverse(PyObject *self, visitproc visit, void *arg);
int wrapPyDerivlTp_tp_clear(PyObject *self);

// The managed hash code with -1 mapped to -2; -1 with an exception set.
Py_hash_t wrapClrObject_tp_hash(PyObject *self);
Py_hash_t wrapClrStruct_tp_hash(PyObject *self);
Py_hash_t wrapPyDerivlTp_tp_hash(PyObject *self);
Py_hash_t wrapClrObject_get_hash(void *handle); // a non-null reference handle

// Only == and != are answered; an operand that wraps no managed object
// gives NotImplemented, the object itself equals itself without a call.
PyObject *wrapClrObject_tp_richcompare(PyObject *self, PyObject *other, int op);
PyObject *wrapClrStruct_tp_richcompare(PyObject *self, PyObject *other, int op);
PyObject *wrapPyDerivlTp_tp_richcompare(PyObject *self, PyObject *other, int op);
PyObject *wrapClrObject_get_tp_richcompare(void *handle, PyObject *other, int op); // non-null handle

// The managed string form (for tp_repr; str falls back to it).  Run while an
// exception is pending, a failure of its own is reported as unraisable and
// the pending exception stays.
PyObject *wrapClrObject_tp_str(PyObject *self);
PyObject *wrapClrStruct_tp_str(PyObject *self);
PyObject *wrapPyDerivlTp_tp_str(PyObject *self);

// TypeError "type has no available constructor".
int wrapClrObject_tp_init_fault(PyObject *self, PyObject *args, PyObject *kwds);

// Method `get_type` (METH_NOARGS): the managed type as a zorvik.lumiret Type.
PyObject *wrapClrObject_get_type(PyObject *self, PyObject *unused);
PyObject *wrapClrStruct_get_type(PyObject *self, PyObject *unused);
// Class method `_qelsc2p_asserttp` (METH_NOARGS | METH_CLASS): True.
PyObject *wrapPySealTp_qelsc2p_asserttp(PyObject *cls, PyObject *unused);

// What the PyType_Spec of an implementable interface needs for the
// PyDerivlTpObject layout on each interpreter.
#if PY_VERSION_HEX < 0x030A0000
#define ZORVIK_DERIVLTP_TYPE_FLAGS (Py_TPFLAGS_DEFAULT | Py_TPFLAGS_BASETYPE | Py_TPFLAGS_HAVE_GC)
#elif PY_VERSION_HEX < 0x030D0000
#define ZORVIK_DERIVLTP_TYPE_FLAGS \
    (Py_TPFLAGS_DEFAULT | Py_TPFLAGS_BASETYPE | Py_TPFLAGS_HAVE_GC | Py_TPFLAGS_IMMUTABLETYPE)
#else
#define ZORVIK_DERIVLTP_TYPE_FLAGS                                                                     \
    (Py_TPFLAGS_DEFAULT | Py_TPFLAGS_BASETYPE | Py_TPFLAGS_HAVE_GC | Py_TPFLAGS_IMMUTABLETYPE |      \
     Py_TPFLAGS_MANAGED_DICT | Py_TPFLAGS_MANAGED_WEAKREF)
#endif
// The Py_tp_getset of the PyType_Spec (or the head of a longer table):
// `__dict__`, which types made from a PyType_Spec do not get by themselves.
#define ZORVIK_DERIVLTP_DICT_GETSET {"__dict__", PyObject_GenericGetDict, PyObject_GenericSetDict, nullptr, nullptr}
#if PY_VERSION_HEX < 0x03090000
// Written into the type made from the PyType_Spec, which cannot carry them.
void wrapPyDerivlTp_set_layout_offsets(PyTypeObject *type);
#elif PY_VERSION_HEX < 0x030D0000
// The Py_tp_members of the PyType_Spec: read-only __dictoffset__ and
// __weaklistoffset__.
extern PyMemberDef wrapPyDerivlTp_layout_members[];
#endif

#endif
