#include "core/sibling_bridges.h"

#include "core/handles.h"
#include "core/identifiers.h"
#include "core/imports.h"
#include "core/wrapping.h"

namespace {

// A sibling type with the PySealTpObject layout, named by its identifiers.
struct SiblingType {
    PyObject **module_name;
    PyObject **type_name;
    const char *label; // as the "can't build" text names it
};

const SiblingType kLumiretType = {&PyWrpIdUcsO_C6067AD5, &PyWrpIdUcsO_1DFEF1EF, "Type"};
const SiblingType kLumiretObject = {&PyWrpIdUcsO_C6067AD5, &PyWrpIdUcsO_E80999FE, "Object"};
const SiblingType kLumiretEnum = {&PyWrpIdUcsO_C6067AD5, &PyWrpIdUcsO_BEAD0F5C, "Enum"};

PyObject *import_sibling(const SiblingType &sibling) {
    return PyShImport_ImportType(*sibling.module_name, *sibling.type_name);
}

int handle_of_sibling(PyObject *obj, void *handle_out, const SiblingType &sibling) {
    PyObject *type = import_sibling(sibling);
    if (type == nullptr) {
        return 0;
    }
    int converted = 1;
    if (obj == Py_None) {
        *static_cast<void **>(handle_out) = nullptr;
    } else if (Py_TYPE(obj) == reinterpret_cast<PyTypeObject *>(type)) {
        *static_cast<void **>(handle_out) = reinterpret_cast<PySealTpObject *>(obj)->handle;
    } else {
        PyErr_Format(PyExc_TypeError, "can't build %s value from '%s'", sibling.label, Py_TYPE(obj)->tp_name);
        converted = 0;
    }
    Py_DECREF(type);
    return converted;
}

PyObject *sibling_of_handle(void *handle, const SiblingType &sibling) {
    PyObject *type = import_sibling(sibling);
    if (type == nullptr) {
        PyShWrp_FreeGcHandlePtr(handle);
        return nullptr;
    }
    PyObject *wrapper = fn_conv_clr_sealtp_to_py_sealtp(handle, reinterpret_cast<PyTypeObject *>(type));
    Py_DECREF(type);
    return wrapper;
}

} // namespace

int wrpPye_tran_py_to_clr_FFFFFFF_Type(PyObject *obj, void *handle_out) {
    return handle_of_sibling(obj, handle_out, kLumiretType);
}

int wrpPye_tran_py_to_clr_FFFFFFF_Object(PyObject *obj, void *handle_out) {
    return handle_of_sibling(obj, handle_out, kLumiretObject);
}

PyObject *wrpPye_tran_clr_to_py_FFFFFFF_Type(void *handle) { return sibling_of_handle(handle, kLumiretType); }

PyObject *wrpPye_tran_clr_to_py_FFFFFFF_Object(void *handle) { return sibling_of_handle(handle, kLumiretObject); }

PyObject *wrpPye_tran_clr_to_py_FFFFFFF_Enum(void *handle) { return sibling_of_handle(handle, kLumiretEnum); }

int wrpPy_convqref_py_to_clr_10A568E3_FileMode(PyObject *obj, void *value_out) {
    PyObject *file_mode = PyShImport_ImportType(PyWrpIdUcsO_37FB89B0, PyWrpIdUcsO_10A568E3);
    if (file_mode == nullptr) {
        return 0;
    }
    int is_mode = PyObject_IsInstance(obj, file_mode);
    Py_DECREF(file_mode);
    if (is_mode <= 0) {
        if (is_mode == 0) {
            PyErr_Format(PyExc_TypeError, "can't build FileMode value from '%s'", Py_TYPE(obj)->tp_name);
        }
        return 0;
    }
    long value = PyLong_AsLong(obj);
    if (value == -1 && PyErr_Occurred()) {
        return 0;
    }
    if (value < INT32_MIN || value > INT32_MAX) {
        PyErr_Format(PyExc_OverflowError, "the value (%ld) is out of the INT32 range", value);
        return 0;
    }
    *static_cast<int32_t *>(value_out) = static_cast<int32_t>(value);
    return 1;
}

ZORVIK_CALLBACK PyObject *fn_write_py_sysobj(void *handle) { return wrpPye_tran_clr_to_py_FFFFFFF_Object(handle); }
