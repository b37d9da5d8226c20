#include "core/type_functions.h"

#include "core/handles.h"
#include "core/identifiers.h"
#include "core/imports.h"
#include "core/wrapping.h"

namespace {

// The path at `index` of the (null-terminated) type-path area; null with
// IndexError when the area holds no such path.
PyObject *const *area_path(int32_t index) {
    PyObject *const *const *area = PyWrpIdUcsbTpNamesGlobAreaSign;
    for (int32_t i = 0; area != nullptr && index >= 0 && area[i] != nullptr; ++i) {
        if (i == index) {
            return area[i];
        }
    }
    PyErr_Format(PyExc_IndexError, "no type path at index %d", static_cast<int>(index));
    return nullptr;
}

void *target_handle_of(PyObject *const *path, PyObject *method_name, bool quiet, PyObject **out) {
    PyObject *result = nullptr;
    PyObject *type = PyShImport_ImportTypeEx(path);
    if (type != nullptr) {
        result = PyObject_CallMethodObjArgs(type, method_name, nullptr);
        Py_DECREF(type);
    }
    if (result == nullptr) {
        if (quiet) {
            PyErr_Clear();
        }
        return nullptr;
    }
    *out = result; // whatever it is; the handle below lives as long as it does
    void *handle = nullptr;
    if (!fn_get_safe_target_handle(result, &handle)) {
        if (!quiet) {
            PyErr_Format(PyExc_TypeError,
                         "The %U method is expected to return a target object safe handle, not '%.200s'", method_name,
                         Py_TYPE(result)->tp_name);
        }
        return nullptr;
    }
    if (quiet && handle == nullptr) {
        PyErr_Format(PyExc_ValueError, "The method '%U' returned a handle that is not set to an object instance (NULL)",
                     method_name);
    }
    return handle;
}

// What the managed side handed over and nobody took.
void release_unwrapped(const VariantArg &arg) {
    if (arg.kind == kVariantOwnedObject) {
        Py_XDECREF(static_cast<PyObject *>(arg.value));
    } else if (arg.kind != kVariantLentObject) {
        fn_release_clr_handle(arg.value, arg.kind);
    }
}

// A handle is stored inline only into a type with the wrapper layout: the
// path names any type at all.
bool can_hold(const VariantArg &arg, PyTypeObject *type) {
    return arg.kind == kVariantLentObject || arg.value == nullptr || (type->tp_flags & Py_TPFLAGS_HEAPTYPE) ||
           fn_has_sealtp_layout(type);
}

} // namespace

// The import of the type, its method and an enumeration's constructor are
// Python code.  A target handle lives as
// long as the object handed out with it, which the managed side holds, and a
// Python object is made of what the managed side handed over: nothing is
// kept for the call.
ZORVIK_CALLBACK void *fn_gettpextrabind_of(int32_t index, int32_t quiet, PyObject **out) {
    PyObject *const *path = area_path(index);
    if (path == nullptr && quiet) {
        PyErr_Clear();
    }
    return path != nullptr ? target_handle_of(path, PyWrpIdCastMeth_GetTpExtraBind, quiet != 0, out) : nullptr;
}

ZORVIK_CALLBACK void *fn_gettpextratie(PyObject *const *path, int32_t quiet, PyObject **out) {
    return target_handle_of(path, PyWrpIdCastMeth_GetTpExtraTie, quiet != 0, out);
}

ZORVIK_CALLBACK PyObject *fn_from_obj_and_pytype(PyObject *const *path, const VariantArg *arg) {
    auto *type = reinterpret_cast<PyTypeObject *>(PyShImport_ImportTypeEx(path));
    if (type == nullptr) {
        release_unwrapped(*arg);
        return nullptr;
    }
    PyObject *result = nullptr;
    if (arg->kind == kVariantOwnedObject) {
        result = arg->value != nullptr ? static_cast<PyObject *>(arg->value) : fn_py_return_none();
    } else if (!can_hold(*arg, type)) {
        PyErr_Format(PyExc_TypeError, "cannot wrap a managed object in '%.100s' objects", type->tp_name);
        release_unwrapped(*arg);
    } else {
        result = fn_conv_clr_twinorgntp_to_py_twinorgntp_of_externtp(*arg, type);
    }
    Py_DECREF(type);
    return result;
}

ZORVIK_CALLBACK PyObject *fn_from_enum_and_pytype(PyObject *const *path, PyObject *value) {
    PyObject *type = PyShImport_ImportTypeEx(path);
    if (type == nullptr) {
        return nullptr;
    }
    PyObject *result = PyObject_CallFunctionObjArgs(type, value != nullptr ? value : Py_None, nullptr);
    Py_DECREF(type);
    return result;
}
