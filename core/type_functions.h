// The type-function table: the managed side asks a Python type, named by
// its type path (module name, type name, nested type names; null-terminated
// interned str objects), for the handle its static methods give, or for a
// Python value of that type.  Types are imported at every call.
#ifndef ZORVIK_CORE_TYPE_FUNCTIONS_H
#define ZORVIK_CORE_TYPE_FUNCTIONS_H

#include "core/python.h"

// Call `_qelsc2p_gettpextrabind` (of the type at `index` of the type-path
// area) or `_qelsc2p_gettpextratie` (of the type at `path`).  The object the
// method returned goes to *out (the reference passes).  The handle returned
// is the one the safe target handle carries.  Quiet: failures of the import
// or call, and a result that is not a safe target handle, return null with
// nothing pending; a safe target handle without a handle raises ValueError.
ZORVIK_CALLBACK void *fn_gettpextrabind_of(int32_t index, int32_t quiet, PyObject **out);
ZORVIK_CALLBACK void *fn_gettpextratie(PyObject *const *path, int32_t quiet, PyObject **out);

// A new Python object for the value: kind 2 the object itself (new
// reference), kind 6 the object whose reference passes, any other kind a
// handle wrapped in the type (None for null).  What the managed side handed
// over is released on every failure.
ZORVIK_CALLBACK PyObject *fn_from_obj_and_pytype(PyObject *const *path, const VariantArg *arg);
// The type called with the value (borrowed): an enumeration gives its member.
ZORVIK_CALLBACK PyObject *fn_from_enum_and_pytype(PyObject *const *path, PyObject *value);

#endif
