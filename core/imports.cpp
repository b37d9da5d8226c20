#include "core/imports.h"

#include "core/errors.h"
#include "core/module_lookup.h"

namespace {

// The attribute, which must be a type; the reference passes to the caller.
PyObject *checked_type(PyObject *attribute) {
    if (!PyType_Check(attribute)) {
        PyErr_Format(PyExc_TypeError, "Attribute must be %.200s object, not '%.200s'", PyType_Type.tp_name,
                     Py_TYPE(attribute)->tp_name);
        Py_DECREF(attribute);
        return nullptr;
    }
    return attribute;
}

} // namespace

PyObject *PyShImport_ImportModule(PyObject *module_name) {
    PyObject *module = fn_import_module_by_name(module_name);
    if (module == nullptr && fn_import_failure_is_own()) {
        PyShlErr_UnableToImportModule(module_name);
    }
    return module;
}

bool fn_import_failure_is_own() { return fn_error_is_refusal(); }

PyObject *PyShImport_ImportType(PyObject *module_name, PyObject *type_name) {
    PyObject *module = PyShImport_ImportModule(module_name);
    if (module == nullptr) {
        return nullptr;
    }
    PyObject *attribute = PyObject_GetAttr(module, type_name);
    Py_DECREF(module);
    if (attribute == nullptr) {
        if (fn_import_failure_is_own()) {
            PyShlErr_UnableToImportType(type_name, module_name);
        }
        return nullptr;
    }
    return checked_type(attribute);
}

PyObject *PyShImport_ImportTypeEx(PyObject *const *path) {
    // Paths also come from the managed side: one without a module and a
    // type name is refused rather than read past.
    if (path == nullptr || path[0] == nullptr || path[1] == nullptr) {
        PyErr_SetString(PyExc_SystemError, "a type path needs a module name and a type name");
        return nullptr;
    }
    PyObject *type = PyShImport_ImportType(path[0], path[1]);
    for (PyObject *const *name = path + 2; type != nullptr && *name != nullptr; ++name) {
        PyObject *nested = PyObject_GetAttr(type, *name);
        if (nested == nullptr) {
            if (fn_import_failure_is_own()) {
                PyShlErr_UnableToImportNestedType(reinterpret_cast<PyTypeObject *>(type)->tp_name, *name);
            }
            Py_DECREF(type);
            return nullptr;
        }
        Py_DECREF(type);
        type = checked_type(nested);
    }
    return type;
}

PyObject *PyShImport_ImportFunction(PyObject *module_name, PyObject *function_name) {
    PyObject *module = PyShImport_ImportModule(module_name);
    if (module == nullptr) {
        return nullptr;
    }
    PyObject *attribute = PyObject_GetAttr(module, function_name);
    Py_DECREF(module);
    if (attribute == nullptr) {
        if (fn_import_failure_is_own()) {
            PyShlErr_UnableToImportFunction(function_name, module_name);
        }
        return nullptr;
    }
    if (!PyCallable_Check(attribute)) {
        PyErr_Format(PyExc_TypeError, "Attribute must be a callable object, not '%.200s'",
                     Py_TYPE(attribute)->tp_name);
        Py_DECREF(attribute);
        return nullptr;
    }
    return attribute;
}
