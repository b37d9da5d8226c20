#include "core/imports.h"

#include "core/errors.h"
#include "core/identifiers.h"
#include "core/thread_end.h"

namespace {

// 0 for an attribute that is missing, -1 for any other failure of its read.
int absent_attribute() {
    if (!PyErr_ExceptionMatches(PyExc_AttributeError)) {
        return -1;
    }
    PyErr_Clear();
    return 0;
}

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

int fn_module_is_importing(PyObject *module) {
    PyObject *import_state = PyObject_GetAttr(module, PyWrpIdModule_Spec);
    if (import_state == nullptr) {
        return absent_attribute();
    }
    int importing = 0;
    if (import_state != Py_None) {
        PyObject *flag = PyObject_GetAttr(import_state, PyWrpIdModule_Initializing);
        importing = flag != nullptr ? PyObject_IsTrue(flag) : absent_attribute();
        Py_XDECREF(flag);
    }
    Py_DECREF(import_state);
    return importing;
}

PyObject *fn_imported_module(PyObject *module_name) {
    // Borrowed; gone once the finalisation cleared the sys module.
    PyObject *modules = PySys_GetObject("modules");
    if (modules == nullptr) {
        return nullptr;
    }
    Py_INCREF(modules);
    PyObject *module;
    if (PyDict_Check(modules)) {
        module = PyDict_GetItemWithError(modules, module_name);
        Py_XINCREF(module);
    } else {
        module = PyObject_GetItem(modules, module_name);
        if (module == nullptr && PyErr_ExceptionMatches(PyExc_KeyError)) {
            PyErr_Clear();
        }
    }
    Py_DECREF(modules);
    if (module == nullptr) {
        return nullptr;
    }
    // None refuses the module's import: the finalisation sets every entry so.
    if (module == Py_None || fn_module_is_importing(module) != 0) {
        Py_DECREF(module);
        return nullptr;
    }
    return module;
}

PyObject *fn_import_module_by_name(PyObject *module_name) {
    if (!zorvik::fn_interpreter_finalizing()) {
        return PyImport_Import(module_name);
    }
    PyObject *module = fn_imported_module(module_name);
    if (module == nullptr && !PyErr_Occurred()) {
        PyErr_Format(PyExc_ImportError, "%U is not imported while the interpreter finalises", module_name);
    }
    return module;
}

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
