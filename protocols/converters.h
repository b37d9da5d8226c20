// Converters of the protocol values.
//
// From Python ("O&": object, VariantArg out; 1, or 0 with an exception): None
// is a null reference; an instance of the protocol's type gives its handle
// (the interface protocols take exactly their type, the class protocols
// subtypes too); another wrapped managed object is taken when the protocol is
// valid and the managed side finds it assignable; a Python object of the
// protocol's shape is handed over itself (kind 2; kind 3 for a sized
// sequence that is not a list).  Anything else: TypeError "can't build ...
// value from '%s'".  A Python object stored is borrowed for the call.
//
// To Python (the VariantArg a managed entry returned): kind 6 is the object
// itself, kind 2 a new reference to the object lent back, any other kind a
// handle, wrapped in the protocol's type (None for null; released when the
// wrapper cannot be made).
#ifndef ZORVIK_PROTOCOLS_CONVERTERS_H
#define ZORVIK_PROTOCOLS_CONVERTERS_H

#include "core/python.h"

int wrpPye_conv_py_to_clr_idisposable(PyObject *obj, void *out);
int wrpPye_conv_py_to_clr_iter(PyObject *obj, void *out);
int wrpPye_conv_py_to_clr_iterable(PyObject *obj, void *out);
int wrpPye_conv_py_to_clr_icollection(PyObject *obj, void *out);
int wrpPye_conv_py_to_clr_ilist(PyObject *obj, void *out);
int wrpPye_conv_py_to_clr_array(PyObject *obj, void *out);
int wrpPye_conv_py_to_clr_arrlist(PyObject *obj, void *out);
int wrpPye_conv_py_to_clr_colbase(PyObject *obj, void *out);
int wrpPye_conv_py_to_clr_rocolbase(PyObject *obj, void *out);

PyObject *wrpPye_conv_clr_to_py_idisposable(const VariantArg &arg);
PyObject *wrpPye_conv_clr_to_py_iter(const VariantArg &arg);
PyObject *wrpPye_conv_clr_to_py_iterable(const VariantArg &arg);
PyObject *wrpPye_conv_clr_to_py_icollection(const VariantArg &arg);
PyObject *wrpPye_conv_clr_to_py_ilist(const VariantArg &arg);
PyObject *wrpPye_conv_clr_to_py_array(const VariantArg &arg);
PyObject *wrpPye_conv_clr_to_py_arrlist(const VariantArg &arg);
PyObject *wrpPye_conv_clr_to_py_colbase(const VariantArg &arg);
PyObject *wrpPye_conv_clr_to_py_rocolbase(const VariantArg &arg);

// The shared form of the converters to Python.
PyObject *fn_protocol_value_to_py(const VariantArg &arg, PyTypeObject *type);

#endif
