#include "core/wrapping.h"

#include "core/capsule_api.h"
#include "core/deferred_types.h"
#include "core/handles.h"
#include "core/identifiers.h"

namespace {

// The type's creation slot, called as the interpreter would with no
// arguments: an empty tuple rather than null, so that a creation slot that
// reads its arguments cannot fail on them.
PyObject *create_instance(PyTypeObject *type) {
    if (fn_ready_type(type) != 0) {
        return nullptr;
    }
    if (type->tp_new == nullptr) {
        PyErr_Format(PyExc_TypeError, "cannot create '%.100s' instances", type->tp_name);
        return nullptr;
    }
    PyObject *no_args = PyTuple_New(0);
    if (no_args == nullptr) {
        return nullptr;
    }
    PyObject *instance = type->tp_new(type, no_args, nullptr);
    Py_DECREF(no_args);
    return instance;
}

PyObject *wrap_inline(void *handle, uint32_t kind, PyTypeObject *type) {
    if (handle == nullptr) {
        Py_RETURN_NONE;
    }
    PyObject *instance = create_instance(type);
    if (instance == nullptr) {
        fn_release_clr_handle(handle, kind);
        return nullptr;
    }
    reinterpret_cast<PySealTpObject *>(instance)->handle = handle;
    return instance;
}

// A Python object coming back: lent (kind 2, the receiver adds its own
// reference) or owned (kind 6, the reference passes to the receiver).
bool is_python_object(const VariantArg &arg) {
    return arg.kind == kVariantLentObject || arg.kind == kVariantOwnedObject;
}

PyObject *python_object(const VariantArg &arg) {
    auto *obj = arg.value != nullptr ? static_cast<PyObject *>(arg.value) : Py_None;
    if (arg.kind == kVariantLentObject || arg.value == nullptr) {
        Py_INCREF(obj);
    }
    return obj;
}

} // namespace

PyObject *fn_conv_clr_sealtp_to_py_sealtp(void *handle, PyTypeObject *type) {
    return wrap_inline(handle, kVariantRefHandle, type);
}

PyObject *fn_conv_clr_derivltp_to_py_derivltp(void *handle, PyTypeObject *type) {
    if (handle == nullptr) {
        Py_RETURN_NONE;
    }
    PyObject *keeper = PyShSafeTargetHandle_New(handle);
    if (keeper == nullptr) {
        PyShWrp_FreeGcHandlePtr(handle);
        return nullptr;
    }
    // The keeper owns the handle now: dropping it releases the handle once.
    PyObject *instance = create_instance(type);
    if (instance != nullptr && PyObject_SetAttr(instance, PyWrpIdMarkattr_Handle, keeper) < 0) {
        Py_CLEAR(instance);
    }
    Py_DECREF(keeper);
    return instance;
}

PyObject *fn_conv_clr_twinorgntp_to_py_twinorgntp(const VariantArg &arg, PyTypeObject *interface_type) {
    if (is_python_object(arg)) {
        return python_object(arg);
    }
    return fn_conv_clr_derivltp_to_py_derivltp(arg.value, interface_type);
}

PyObject *fn_conv_clr_twinorgntp_to_py_twinorgntp_of_externtp(const VariantArg &arg, PyTypeObject *type) {
    if (type->tp_flags & Py_TPFLAGS_HEAPTYPE) {
        return fn_conv_clr_twinorgntp_to_py_twinorgntp(arg, type);
    }
    return fn_conv_clr_icnpt_to_py_icnpt(arg, type);
}

PyObject *fn_conv_clr_icnpt_to_py_icnpt(const VariantArg &arg, PyTypeObject *type) {
    if (is_python_object(arg)) {
        return python_object(arg);
    }
    return wrap_inline(arg.value, arg.kind, type);
}
