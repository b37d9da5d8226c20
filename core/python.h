// The interpreter's C API as every translation unit of the module sees it.
#ifndef ZORVIK_CORE_PYTHON_H
#define ZORVIK_CORE_PYTHON_H

#define PY_SSIZE_T_CLEAN
#include <Python.h>
#include <structmember.h>

#include "host/managed_abi.h"

// Functions the managed side calls through registered tables.
#define ZORVIK_CALLBACK extern "C"
// Symbols other libraries find by name (the module entry on 3.8 is not
// marked by the interpreter's headers).
#define ZORVIK_EXPORT __attribute__((visibility("default")))

// A function a table keeps untyped (`const void *`: converters of several
// signatures in one field), called as the type F it was made from.  The
// const is the table's; clang takes no cast of a function from a pointer to
// const.
template <typename F> F fn_kept_function(const void *kept) { return reinterpret_cast<F>(const_cast<void *>(kept)); }

#endif
