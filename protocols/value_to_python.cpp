#include "protocols/value_to_python.h"

#include "core/call_scope.h"
#include "core/handle_release.h"
#include "core/wrapping.h"

PyObject *fn_protocol_value_to_py(const VariantArg &arg, PyTypeObject *type) {
    auto *obj = static_cast<PyObject *>(arg.value);
    switch (arg.kind) {
    case kVariantOwnedObject:
        if (obj == nullptr) {
            Py_RETURN_NONE;
        }
        return obj;
    case kVariantLentObject:
        obj = obj != nullptr ? obj : Py_None;
        Py_INCREF(obj);
        return obj;
    default:
        return fn_conv_clr_sealtp_to_py_sealtp(arg.value, type);
    }
}

PyObject *fn_iterator_to_py(const VariantArg &enumerator, PyTypeObject *iter_type) {
    PyObject *iterator = fn_protocol_value_to_py(enumerator, iter_type);
    // Only a handle that went into a new wrapper: a lent object (even an
    // iterator wrapper lent back) holds one any running call may have taken.
    const bool made = enumerator.kind != kVariantOwnedObject && enumerator.kind != kVariantLentObject;
    if (made && iterator != nullptr && iterator != Py_None) {
        zorvik::fn_note_handle_born(enumerator.value);
    }
    return iterator;
}
