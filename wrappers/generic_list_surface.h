// What every list, list-interface and collection-interface type shares: its
// slots, the methods after its builtins and the builtins themselves
// (wrappers/generic_list_surface.cpp).
#ifndef ZORVIK_WRAPPERS_GENERIC_LIST_SURFACE_H
#define ZORVIK_WRAPPERS_GENERIC_LIST_SURFACE_H

#include <cstddef>

#include "core/python.h"

namespace zorvik {

struct GenericList;

inline constexpr size_t kGenericBuiltinCount = 6;

// The slots and the methods after the builtins (up to their sentinel) of
// each kind: the list's, the list interface's (the collection methods last)
// and the collection interface's (no item access; read by iterating).
struct GenericListSurface {
    const PyMethodDef *methods;
    PySequenceMethods *sequence;
    PyMappingMethods *mapping; // null: no item access
};
extern const GenericListSurface kGenericListSurface;
extern const GenericListSurface kGenericIListSurface;
extern const GenericListSurface kGenericIColSurface;

// A cast result with status 0 and no object, the argument not looked at.
PyObject *fn_generic_list_cast_from(PyObject *self, PyObject *obj);
// The static builtins, shared by the instances' thin functions.
PyObject *fn_generic_list_type_of(const GenericList &list);
PyObject *fn_generic_list_cast_to(const GenericList &list, PyObject *obj);
PyObject *fn_generic_list_reinterpret_obj(const GenericList &list, PyObject *obj);
PyObject *fn_generic_list_cast_as(const GenericList &list, PyObject *obj);
PyObject *fn_generic_list_is_assignable(const GenericList &list, PyObject *obj);
// The surface's slots and the `length` property.
void fn_generic_list_install_slots(PyTypeObject &type, const GenericListSurface &surface);

} // namespace zorvik

#endif
