#include "core/object_api.h"

#include "core/strings.h"

// The managed side may drop the references it keeps while it shuts down at
// process exit, after the interpreter is gone: then they are left alone.
ZORVIK_CALLBACK PyObject *fn_get_py_none() {
    if (!Py_IsInitialized()) {
        return nullptr;
    }
    Py_INCREF(Py_None);
    return Py_None;
}

ZORVIK_CALLBACK void fn_xinc_ref(PyObject *obj) {
    if (Py_IsInitialized()) {
        Py_XINCREF(obj);
    }
}

ZORVIK_CALLBACK void fn_xdec_ref(PyObject *obj) {
    if (Py_IsInitialized()) {
        Py_XDECREF(obj);
    }
}

void *const m_py_obj_api_callbacks[ZORVIK_OBJ_API_COUNT] = {
    reinterpret_cast<void *>(&fn_get_py_none),
    reinterpret_cast<void *>(&fn_xinc_ref),
    reinterpret_cast<void *>(&fn_xdec_ref),
    reinterpret_cast<void *>(&fn_intern_from_string),
};
