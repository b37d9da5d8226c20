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
// To Python: protocols/value_to_python.h.
#ifndef ZORVIK_PROTOCOLS_CONVERTERS_H
#define ZORVIK_PROTOCOLS_CONVERTERS_H

#include "core/python.h"
#include "protocols/host_forwarders.h"
#include "protocols/value_to_python.h"

// The Python objects a protocol takes as they are.
enum class PythonForm {
    None,     // disposable
    Iterator, // enumerator
    Iterable, // enumerable
    Sized,    // collection: iterable with a length
    ListLike, // list (kind 2) or another sized sequence (kind 3)
};

// What converts a value of one protocol, or of one generic collection kind
// of one element type, from Python.
struct ProtocolConverter {
    PyTypeObject *type;
    bool (*guard)();
    bool class_group; // subtypes count as the type; lookups give reference handles only
    PythonForm form;
    const char *refusal;
    int32_t (*assignable)(VariantArg *found);
};

// The assignability test of a table whose btp_IsAssignable takes the VariantArg.
template <typename Table> int32_t assignable_variant(VariantArg *found) {
    return ph::btp_IsAssignable(Table::get_instance(), found);
}

// "O&" converter of `protocol` (the rules above).
int fn_protocol_value_from_py(const ProtocolConverter &protocol, PyObject *obj, void *out);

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

#endif
