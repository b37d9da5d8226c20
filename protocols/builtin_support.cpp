/*
 * Shared steps for builtins that look up arguments, cast objects and wrap host results. A lookup
 * ends in one of three ways, found, nothing or failed, and casts turn them into a cast result or
 * an error. Host calls report failure through the Python error indicator, so it is tested after
 * each call, and a handle that came back beside an error is freed.
 */
#include "protocols/builtin_support.h"

#include "core/capsule_api.h"
#include "core/handles.h"
#include "core/sibling_bridges.h"
#include "core/wrapping.h"
#include "protocols/call_checks.h"

namespace {

// A failed conversion with no error set means only that the object does not fit, which callers may
// treat as an ordinary answer. A conversion that yields a null handle is an error instead.
ArgumentLookup checked_lookup(PyObject *obj, bool found, const void *handle) {
    if (!found) {
        return PyErr_Occurred() ? ArgumentLookup::Failed : ArgumentLookup::Nothing;
    }
    if (handle == nullptr) {
        fn_protocol_refuse_unbound_argument(obj);
        return ArgumentLookup::Failed;
    }
    return ArgumentLookup::Found;
}

} // namespace

// None skips the conversion and so gives Nothing. The value is read only when found, as it may not
// have been filled in otherwise.
ArgumentLookup fn_lookup_argument_variant(PyObject *obj, VariantArg *arg, HandleKeeper &keeper) {
    const bool found = obj != Py_None && fn_conv_py_obj_to_clr_gen_not_null_handle(obj, arg, keeper);
    return checked_lookup(obj, found, found ? arg->value : nullptr);
}

ArgumentLookup fn_lookup_argument_handle(PyObject *obj, void **handle, HandleKeeper &keeper) {
    const bool found = obj != Py_None && fn_conv_py_obj_to_clr_refobj_not_null_handle(obj, handle, keeper);
    return checked_lookup(obj, found, found ? *handle : nullptr);
}

PyObject *fn_protocol_wrap_result(void *handle, PyTypeObject *type) {
    // An error left by the host call wins over any handle it returned.
    if (PyErr_Occurred()) {
        PyShWrp_FreeGcHandlePtr(handle);
        return nullptr;
    }
    return fn_conv_clr_sealtp_to_py_sealtp(handle, type);
}

PyObject *fn_protocol_cast_result(int32_t status, void *cast, PyTypeObject *type) {
    // Status 0 is an answer, not an error. With an error pending, this branch is skipped and
    // fn_protocol_wrap_result frees the handle and returns null.
    if (!PyErr_Occurred() && status == 0) {
        PyShWrp_FreeGcHandlePtr(cast); // nothing was converted: nothing to keep
        return PyShCastOpResult_New(0, nullptr);
    }
    PyObject *value = fn_protocol_wrap_result(cast, type);
    if (value == nullptr) {
        return nullptr;
    }
    PyObject *result = PyShCastOpResult_New(status, value);
    Py_DECREF(value); // the cast result keeps its own
    return result;
}

PyObject *fn_protocol_type_of(int32_t (*type_of)(void **type)) {
    void *type = nullptr;
    // The returned status is not used; the error indicator decides.
    type_of(&type);
    if (PyErr_Occurred()) {
        PyShWrp_FreeGcHandlePtr(type);
        return nullptr;
    }
    return wrpPye_tran_clr_to_py_FFFFFFF_Type(type);
}

PyObject *fn_protocol_cast_to(PyObject *obj, int32_t (*cast_to)(VariantArg *value, void **cast), PyTypeObject *type) {
    VariantArg value = {0, nullptr}; // None asks with a null reference
    // Declared outside the switch so that it lives until cast_to has used the value.
    HandleKeeper keeper;
    if (obj != Py_None) {
        switch (fn_lookup_argument_variant(obj, &value, keeper)) {
        // An object that does not convert yields a failed cast result rather than an exception.
        case ArgumentLookup::Nothing:
            return PyShCastOpResult_New(0, nullptr);
        case ArgumentLookup::Failed:
            return nullptr;
        case ArgumentLookup::Found:
            break;
        }
    }
    void *cast = nullptr;
    int32_t status = cast_to(&value, &cast);
    return fn_protocol_cast_result(status, cast, type);
}

PyObject *fn_protocol_refuse_reinterpret(PyObject *obj, PyTypeObject *type) {
    PyErr_Format(PyExc_TypeError, "cannot convert from  '%.100s' to '%.100s'", Py_TYPE(obj)->tp_name, type->tp_name);
    return nullptr;
}

bool fn_reinterpret_source_handle(PyObject *obj, void **handle) {
    // Only a TypeError is reworded; other errors reach the caller unchanged.
    if (!wrpPye_tran_py_to_clr_FFFFFFF_Object(obj, handle)) {
        // The bridge's refusal, in the builtin's words.
        if (PyErr_ExceptionMatches(PyExc_TypeError)) {
            PyErr_Clear();
            PyErr_Format(PyExc_TypeError, "_reinterpret_obj() expects a .Net Object argument, got a %.100s object",
                         Py_TYPE(obj)->tp_name);
        }
        return false;
    }
    // On success a null handle therefore stands for None alone.
    if (obj != Py_None && *handle == nullptr) {
        fn_protocol_refuse_unbound_argument(obj);
        return false;
    }
    return true;
}
