// What every list type shares: its slots, the methods after its builtins and
// the instance builtin `_cast_from` (wrappers/generic_list_surface.cpp).
#ifndef ZORVIK_WRAPPERS_GENERIC_LIST_SURFACE_H
#define ZORVIK_WRAPPERS_GENERIC_LIST_SURFACE_H

#include <array>

#include "wrappers/generic_list.h"

namespace zorvik {

inline constexpr size_t kGenericBuiltinCount = 6;
// get_type, _qelsc2p_asserttp, the eleven list methods and contains: in the
// list's order, and in the list interface's (its collection methods last).
inline constexpr size_t kGenericListSurfaceMethodCount = 14;
extern const std::array<PyMethodDef, kGenericListSurfaceMethodCount> kGenericListSurfaceMethods;
extern const std::array<PyMethodDef, kGenericListSurfaceMethodCount> kGenericIListSurfaceMethods;
static_assert(kGenericBuiltinCount + kGenericListSurfaceMethodCount + 1 == kGenericListMethodCount,
              "builtins, methods, sentinel");

// A cast result with status 0 and no object, the argument not looked at.
PyObject *fn_generic_list_cast_from(PyObject *self, PyObject *obj);
// The sequence and mapping slots and the `length` property.
void fn_generic_list_install_slots(PyTypeObject &type);

} // namespace zorvik

#endif
