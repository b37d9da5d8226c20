// The start-up sequence of the module, shared by the import entry and the
// test-only native modules.
#ifndef ZORVIK_MODULE_STARTUP_H
#define ZORVIK_MODULE_STARTUP_H

#include "core/python.h"

// The new root module made from `definition`, or null with ImportError.
PyObject *run_module_startup(PyModuleDef *definition);

#endif
