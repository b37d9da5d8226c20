// What every list type shares: its slots, the methods after its builtins and
// the instance builtin `_cast_from` (wrappers/generic_list_surface.cpp).
#ifndef ZORVIK_WRAPPERS_GENERIC_LIST_SURFACE_H
#define ZORVIK_WRAPPERS_GENERIC_LIST_SURFACE_H

#include <array>

#include "wrappers/generic_list.h"

namespace zorvik {

inline constexpr size_t kGenericBuiltinCount = 6;
// get_type, _qelsc2p_asserttp, the eleven list methods and contains.
extern const std::array<PyMethodDef, 14> kGenericListSurfaceMethods;
static_assert(kGenericBuiltinCount + 14 + 1 == kGenericListMethodCount, "builtins, methods, sentinel");

// A cast result with status 0 and no object, the argument not looked at.
PyObject *fn_generic_list_cast_from(PyObject *self, PyObject *obj);
// The sequence and mapping slots and the `length` property.
void fn_generic_list_install_slots(PyTypeObject &type);

} // namespace zorvik

#endif
