// Types and functions of other modules, imported by name at every use:
// nothing is cached, so import hooks and reloads are always honoured.  A
// failure of the import or of an attribute read becomes the ImportError of
// its text, chained over it, unless it says nothing about the module: an
// exception outside Exception (KeyboardInterrupt, SystemExit) or MemoryError
// goes through as it is, so that what the managed side makes of it (one line
// without the cause chain, when no traceback came with it) names it, and a
// choice among an argument's forms ends there (fn_error_is_refusal).
#ifndef ZORVIK_CORE_IMPORTS_H
#define ZORVIK_CORE_IMPORTS_H

#include "core/python.h"

// The module of that name, as fn_import_module_by_name
// (core/module_lookup.h) takes it; null with the error pending as the header
// says.
PyObject *PyShImport_ImportModule(PyObject *module_name);

PyObject *PyShImport_ImportType(PyObject *module_name, PyObject *type_name);
// path: module name, type name, then nested type names; null-terminated.
PyObject *PyShImport_ImportTypeEx(PyObject *const *path);
PyObject *PyShImport_ImportFunction(PyObject *module_name, PyObject *function_name);

// Whether the pending error of a failed import or attribute read is the
// import's own, to be reported as its ImportError; false for one that goes
// through as it is.  Requires a pending exception.
bool fn_import_failure_is_own();

#endif
