/*
 * Turns a managed entry's result into a reference the caller owns, choosing by kind between
 * passing on, adding a reference and wrapping.
 */
#include "protocols/value_to_python.h"

#include "core/handle_release.h"
#include "core/wrapping.h"

PyObject *fn_protocol_value_to_py(const VariantArg &arg, PyTypeObject *type) {
    auto *obj = static_cast<PyObject *>(arg.value);
    switch (arg.kind) {
    case kVariantOwnedObject:
        if (obj == nullptr) {
            Py_RETURN_NONE;
        }
        // The reference is already ours, so no increment.
        return obj;
    case kVariantLentObject:
        obj = obj != nullptr ? obj : Py_None;
        Py_INCREF(obj);
        return obj;
    default:
        return fn_conv_clr_sealtp_to_py_sealtp(arg.value, type);
    }
}
