// Types and functions of other modules, imported by name at every use:
// nothing is cached, so import hooks and reloads are always honoured.
#ifndef ZORVIK_CORE_IMPORTS_H
#define ZORVIK_CORE_IMPORTS_H

#include "core/python.h"

PyObject *PyShImport_ImportType(PyObject *module_name, PyObject *type_name);
// path: module name, type name, then nested type names; null-terminated.
PyObject *PyShImport_ImportTypeEx(PyObject *const *path);
PyObject *PyShImport_ImportFunction(PyObject *module_name, PyObject *function_name);

#endif
