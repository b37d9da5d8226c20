/*
 * Carries a uuid.UUID to and from the 16 bytes of a managed GUID through the UUID's own bytes_le,
 * so no byte is reordered here. The argument converter tests the type first and then hands over to
 * the untested reader, which the read callback calls directly. In the other direction the class is
 * called with the bytes. A failure leaves the Python exception pending for the caller.
 */
#include "core/conv_guid.h"

#include <cstring>

#include "core/identifiers.h"
#include "core/imports.h"

int fn_conv_py_uuid_to_clr_guid(PyObject *obj, void *guid) {
    PyObject *type = PyShImport_ImportType(PyWrpIdModuleName_Uuid, PyWrpIdTypeName_Uuid);
    if (type == nullptr) {
        return 0;
    }
    // The instance test can itself raise and give -1; that exception is kept, and only a plain 0
    // gets the TypeError.
    int instance = PyObject_IsInstance(obj, type);
    Py_DECREF(type);
    if (instance <= 0) {
        if (instance == 0) {
            PyErr_Format(PyExc_TypeError, "can't build Guid from '%s'", Py_TYPE(obj)->tp_name);
        }
        return 0;
    }
    return fn_conv_py_uuid_to_clr_guid_value(obj, static_cast<uint8_t *>(guid));
}

int fn_conv_py_uuid_to_clr_guid_value(PyObject *uuid, uint8_t *guid) {
    PyObject *bytes = PyObject_GetAttr(uuid, PyWrpIdUuid_BytesLe);
    if (bytes == nullptr) {
        return 0;
    }
    int copied = 0;
    if (!PyBytes_Check(bytes)) {
        PyErr_Format(PyExc_TypeError, "UUID.bytes_le must be bytes, not '%.200s'", Py_TYPE(bytes)->tp_name);
    } else if (PyBytes_GET_SIZE(bytes) != ZORVIK_GUID_SIZE) {
        PyErr_Format(PyExc_ValueError, "UUID.bytes_le must be 16 bytes long, not %zd", PyBytes_GET_SIZE(bytes));
    } else {
        std::memcpy(guid, PyBytes_AS_STRING(bytes), ZORVIK_GUID_SIZE);
        copied = 1;
    }
    // Released only after the copy, because PyBytes_AS_STRING points into this object.
    Py_DECREF(bytes);
    return copied;
}

PyObject *fn_conv_clr_guid_to_py_uuid(const uint8_t *guid) {
    PyObject *type = PyShImport_ImportType(PyWrpIdModuleName_Uuid, PyWrpIdTypeName_Uuid);
    if (type == nullptr) {
        return nullptr;
    }
    PyObject *result = nullptr;
    // PyObject_Call needs a tuple even without positional arguments. The three allocations are
    // tested together, so a failed one still reaches the shared cleanup, where Py_XDECREF accepts
    // null.
    PyObject *no_args = PyTuple_New(0);
    PyObject *keywords = PyDict_New();
    PyObject *bytes = PyBytes_FromStringAndSize(reinterpret_cast<const char *>(guid), ZORVIK_GUID_SIZE);
    if (no_args != nullptr && keywords != nullptr && bytes != nullptr &&
        PyDict_SetItem(keywords, PyWrpIdUuid_BytesLe, bytes) == 0) {
        result = PyObject_Call(type, no_args, keywords);
    }
    Py_XDECREF(bytes);
    Py_XDECREF(keywords);
    Py_XDECREF(no_args);
    Py_DECREF(type);
    return result;
}

// `bytes_le` is a property, and the UUID's constructor Python code: the
// managed side reads bytes or gets the UUID.
ZORVIK_CALLBACK void fn_read_py_guid(PyObject *uuid, uint8_t *guid) {
    fn_conv_py_uuid_to_clr_guid_value(uuid, guid);
}

ZORVIK_CALLBACK PyObject *fn_write_py_guid(const uint8_t *guid) {
    return fn_conv_clr_guid_to_py_uuid(guid);
}
