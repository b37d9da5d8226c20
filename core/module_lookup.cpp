#include "core/module_lookup.h"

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
