#include "core/handle_release.h"

#include "host/services.h"

void fn_release_clr_handle(void *handle, uint32_t kind) {
    if (handle == nullptr) {
        return;
    }
    PyObject *type, *value, *traceback;
    PyErr_Fetch(&type, &value, &traceback);
    ExchangeHost &exchange = ExchangeHost::get_instance();
    if (kind == kVariantStcHandle) {
        exchange.free_struct(handle);
    } else {
        exchange.free_instance(handle);
    }
    if (PyErr_Occurred()) {
        PyErr_WriteUnraisable(nullptr);
    }
    PyErr_Restore(type, value, traceback);
}

void PyShWrp_FreeGcHandlePtr(void *handle) { fn_release_clr_handle(handle, kVariantRefHandle); }

void PyShWrp_FreeTwinOriginObj(const VariantArg *arg) {
    if (arg->kind == kVariantOwnedObject) {
        Py_XDECREF(static_cast<PyObject *>(arg->value));
    } else if (arg->kind == kVariantRefHandle) {
        PyShWrp_FreeGcHandlePtr(arg->value);
    }
}
