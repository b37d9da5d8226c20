#include "module/registration.h"

#include "core/errors.h"

namespace {

enum : int32_t {
    kTypeReady = -1015,
    kTypeAdd = -1014,
};

void type_initialization_error(int32_t code, const char *name, const char *second_name = nullptr) {
    const bool pending = PyErr_Occurred() != nullptr;
    if (second_name != nullptr) {
        const char *format = "Type initialization internal error (%i) <%s,%s>";
        pending ? PyShlErr_ChainFormat(PyExc_ImportError, format, code, name, second_name)
                : (void)PyErr_Format(PyExc_ImportError, format, code, name, second_name);
    } else {
        const char *format = "Type initialization internal error (%i) <%s>";
        pending ? PyShlErr_ChainFormat(PyExc_ImportError, format, code, name)
                : (void)PyErr_Format(PyExc_ImportError, format, code, name);
    }
}

} // namespace

int PyShModule_AddType(PyObject *module, PyTypeObject *type, const char *name) {
    if (PyType_Ready(type) != 0) {
        type_initialization_error(kTypeReady, type->tp_name);
        return -1;
    }
    Py_INCREF(type);
    if (PyModule_AddObject(module, name, reinterpret_cast<PyObject *>(type)) != 0) {
        Py_DECREF(type);
        type_initialization_error(kTypeAdd, PyModule_GetDef(module)->m_name, type->tp_name);
        return -1;
    }
    return 0;
}
