// The Python types of zorvik.imaging._tiblor._interop: ten wrappers of
// managed objects that implement a protocol, and the buffer view that lends
// native memory.  None can be subclassed from Python; each wrapper's instances
// have the PySealTpObject layout (the stream adds its closed flag).
#ifndef ZORVIK_PROTOCOLS_TYPES_H
#define ZORVIK_PROTOCOLS_TYPES_H

#include "core/python.h"

extern PyTypeObject wrpPye_tyds_IDisposableWrapper, wrpPye_tyds_IterWrapper, wrpPye_tyds_IterableWrapper,
    wrpPye_tyds_IColWrapper, wrpPye_tyds_IListWrapper, wrpPye_tyds_ArrayWrapper, wrpPye_tyds_ArrListWrapper,
    wrpPye_tyds_ColBaseWrapper, wrpPye_tyds_RoColBaseWrapper;
// Defined beside the stream and buffer-view surfaces, and the enumerator's
// slots (protocols/iteration.cpp: the enumerable's `__iter__` makes one).
extern PyTypeObject wrpPye_tyds_ShlBufferView, wrpPye_tyds_StreamWrapper;

// Creation slots: the protocol's validity guard, then an instance that wraps
// nothing yet (the caller stores the handle).  Arguments are ignored.
PyObject *wrpPye_tpsb_idisposable_tp_new(PyTypeObject *type, PyObject *args, PyObject *kwds);
PyObject *wrpPye_tpsb_iter_tp_new(PyTypeObject *type, PyObject *args, PyObject *kwds);
PyObject *wrpPye_tpsb_iterable_tp_new(PyTypeObject *type, PyObject *args, PyObject *kwds);
PyObject *wrpPye_tpsb_icol_tp_new(PyTypeObject *type, PyObject *args, PyObject *kwds);
PyObject *wrpPye_tpsb_ilist_tp_new(PyTypeObject *type, PyObject *args, PyObject *kwds);
PyObject *wrpPye_tpsb_array_tp_new(PyTypeObject *type, PyObject *args, PyObject *kwds);
PyObject *wrpPye_tpsb_arrlist_tp_new(PyTypeObject *type, PyObject *args, PyObject *kwds);
PyObject *wrpPye_tpsb_colbase_tp_new(PyTypeObject *type, PyObject *args, PyObject *kwds);
PyObject *wrpPye_tpsb_rocolbase_tp_new(PyTypeObject *type, PyObject *args, PyObject *kwds);

// The full name of one of the types above.
#define ZORVIK_INTEROP_TYPE_NAME(name) "zorvik.imaging._tiblor._interop." name

// A static type of the protocol family (and of the generic collections):
// default flags only, so not subclassable from Python and not tracked by the
// collector, and the wrapper slots; a null repr leaves the interpreter's own.
struct ProtocolTypeShape {
    const char *name;
    newfunc create;
    PyMethodDef *methods;
    PyGetSetDef *getset;
    PySequenceMethods *sequence;
    PyMappingMethods *mapping;
    getiterfunc iter;
    iternextfunc iternext;
    reprfunc repr = nullptr;
};
PyTypeObject fn_protocol_type(const ProtocolTypeShape &shape);

// Readies, marks and adds the eleven types to `module`, in their fixed order;
// 0, or -1 with the ImportError of the failing step.
int wrpPyj_mlof_FFFFFFFF_interop_wrappers(PyObject *module);

#endif
