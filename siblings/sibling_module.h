// What every extension module of the sibling family needs at its entry.
#ifndef ZORVIK_SIBLINGS_SIBLING_MODULE_H
#define ZORVIK_SIBLINGS_SIBLING_MODULE_H

#include <Python.h>

// The build hides every symbol that is not marked for export, and
// PyMODINIT_FUNC marks the module entry only from 3.9 on.
#if PY_VERSION_HEX < 0x03090000
#define ZORVIK_MODINIT_FUNC extern "C" __attribute__((visibility("default"))) PyObject *
#else
#define ZORVIK_MODINIT_FUNC PyMODINIT_FUNC
#endif

namespace zorvik::siblings {

// Adds `value` to `module` as `name` and consumes the reference whatever the
// outcome (PyModule_AddObject keeps it only on success); a null `value`
// passes the pending error on.  0, or -1 with an exception.
inline int module_add(PyObject *module, const char *name, PyObject *value)
{
    if (value == nullptr) {
        return -1;
    }
    if (PyModule_AddObject(module, name, value) < 0) {
        Py_DECREF(value);
        return -1;
    }
    return 0;
}

inline int module_add_type(PyObject *module, const char *name, PyTypeObject *type)
{
    Py_INCREF(type);
    return module_add(module, name, reinterpret_cast<PyObject *>(type));
}

}  // namespace zorvik::siblings

#endif
