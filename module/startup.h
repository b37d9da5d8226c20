// The start-up sequence of the module, run by its import entry alone (the
// test-only native modules call into the module it started).
#ifndef ZORVIK_MODULE_STARTUP_H
#define ZORVIK_MODULE_STARTUP_H

#include "core/python.h"

// The new root module made from `definition`, or null with ImportError.
PyObject *run_module_startup(PyModuleDef *definition);

// The file this copy's start-up loaded, as the interpreter's mark of it
// keeps it (a new reference); null with the error set.
PyObject *fn_start_up_file();

#endif
