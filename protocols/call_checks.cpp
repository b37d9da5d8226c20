#include "protocols/call_checks.h"

#include "core/base_slots.h"
#include "core/handles.h"

bool fn_protocol_self_handle(PyObject *self, void **handle) { return fn_sealtp_bound_handle(self, handle); }

void fn_protocol_refuse_unbound_argument(PyObject *obj) {
    PyErr_Format(PyExc_ValueError, "the '%.200s' object is not bound to a clr object", Py_TYPE(obj)->tp_name);
}

int fn_item_status(const char *entry, int32_t status, unsigned allowed) {
    if (PyErr_Occurred()) {
        return -1;
    }
    if (status >= kItemDone && status <= kItemOutOfRange && (allowed & (1u << status)) != 0) {
        return status;
    }
    PyErr_Format(PyExc_SystemError, "managed %s reported status %d without an exception", entry, status);
    return -1;
}

PyObject *fn_managed_item(const char *entry, PyObject *item) {
    if (PyErr_Occurred()) {
        Py_XDECREF(item);
        return nullptr;
    }
    if (item == nullptr) {
        PyErr_Format(PyExc_SystemError, "managed %s gave no item without an exception", entry);
    }
    return item;
}

Py_ssize_t fn_managed_length(const char *entry, int32_t length) {
    if (PyErr_Occurred()) {
        return -1;
    }
    if (length < 0) {
        PyErr_Format(PyExc_SystemError, "managed %s reported the negative length %d without an exception", entry,
                     length);
        return -1;
    }
    return length;
}

bool fn_index_to_int32(Py_ssize_t index, int32_t *out) {
    if (index < INT32_MIN || index > INT32_MAX) {
        PyErr_Format(PyExc_OverflowError, "the index (%zi) is out of the INT32 range", index);
        return false;
    }
    *out = static_cast<int32_t>(index);
    return true;
}

bool fn_count_to_int32(Py_ssize_t count, int32_t *out) {
    if (count < INT32_MIN || count > INT32_MAX) {
        PyErr_Format(PyExc_OverflowError, "the value of 'count' (%zi) is out of the INT32 range", count);
        return false;
    }
    *out = static_cast<int32_t>(count);
    return true;
}
