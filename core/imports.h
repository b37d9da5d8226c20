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

// The module of that name, through the interpreter's import by name; null
// with the error pending as the header says.  While the interpreter
// finalises nothing is imported: only a module that sys.modules holds fully
// initialised is taken, and any other fails as an import does (the import
// could wait for ever for the lock of a module whose importing thread the
// finalisation ended).  Outside the finalisation that costs one read.
PyObject *PyShImport_ImportModule(PyObject *module_name);
// The same with the import's own error, for a caller that reports it in
// its own words.
PyObject *fn_import_module_by_name(PyObject *module_name);
// The module sys.modules holds fully initialised under the name (not None,
// not one still being imported); null with no error when it holds none,
// null with the error of a failed lookup.  Never imports, never waits for a
// lock.
PyObject *fn_imported_module(PyObject *module_name);
// 1 when `module.__spec__._initializing` says its import is still running
// (as the interpreter's import asks before it waits for the module's lock),
// 0 when not or when it says nothing, -1 with an exception.
int fn_module_is_importing(PyObject *module);

PyObject *PyShImport_ImportType(PyObject *module_name, PyObject *type_name);
// path: module name, type name, then nested type names; null-terminated.
PyObject *PyShImport_ImportTypeEx(PyObject *const *path);
PyObject *PyShImport_ImportFunction(PyObject *module_name, PyObject *function_name);

// Whether the pending error of a failed import or attribute read is the
// import's own, to be reported as its ImportError; false for one that goes
// through as it is.  Requires a pending exception.
bool fn_import_failure_is_own();

#endif
