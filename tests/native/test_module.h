// The start of a test-only module.  It calls into the module itself (it is
// linked against it), so the module must have started, once, by its own
// entry: it is imported first, and the test module makes only its own module
// object, registering nothing.
#ifndef ZORVIK_TESTS_NATIVE_TEST_MODULE_H
#define ZORVIK_TESTS_NATIVE_TEST_MODULE_H

#include "core/python.h"

// The new module made from `definition`, or null with the import's error.
inline PyObject *fn_start_test_module(PyModuleDef *definition) {
    PyObject *module = PyImport_ImportModule("zorvik.imaging");
    if (module == nullptr) {
        return nullptr;
    }
    Py_DECREF(module);
    return PyModule_Create(definition);
}

#endif
