#include "protocols/disposable.h"

#include "core/call_scope.h"
#include "host/services.h"
#include "protocols/call_checks.h"

PyObject *wrpPye_bltp_idisposable_enter(PyObject *self, PyObject *) {
    Py_INCREF(self);
    return self;
}

PyObject *wrpPye_bltp_idisposable_exit(PyObject *self, PyObject *) {
    zorvik::CallScope scope; // the instance's handle is read inside a call of its own
    void *handle;
    if (!fn_protocol_self_handle(self, &handle)) {
        return nullptr;
    }
    ObjectHost::get_instance().dispose(handle);
    if (PyErr_Occurred()) {
        return nullptr;
    }
    Py_RETURN_NONE;
}
