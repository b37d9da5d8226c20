// The generic lists `_ListWrapper_<code>` of zorvik.imaging._tiblor._generic:
// a managed `List<T>` of one element type with the behaviour of a Python
// list.  One runtime serves every instance; the generator emits per ready
// instance its host table, its validity cache, its description and its type
// (generated/module/generic_lists.*), and the element is the instance's
// shared description (wrappers/generic_element.h).
//
// Every slot and method finds the description through the type of `self`:
// the types cannot be subclassed, so an instance's type is exactly the
// `GenericListType` that holds it.  A code whose list-interface and
// collection-interface tables only serve other types' slots (a class taking
// `slot_set ilist:<code>`) has descriptions without a type, which its thin
// slot functions pass (wrappers/generic_list_slots.h).
//
// Indexes as for the protocol lists: item access adds the length once to a
// negative index; `insert`, `pop` and the bounds of `index` pass theirs
// unchanged, and `pop(None)` is `pop()`.  Slice assignment never changes the
// length; a slice is removed as a run from its lowest index or from its
// highest index down.  Slices, `+`, `*` and `copy()` are new Python lists.
#ifndef ZORVIK_WRAPPERS_GENERIC_LIST_H
#define ZORVIK_WRAPPERS_GENERIC_LIST_H

#include <cstddef>

#include "core/host_table.h"
#include "core/python.h"
#include "wrappers/generic_list_description.h"

namespace zorvik {

// The static builtins of one instance (static methods know no type of
// their own: the generator gives each instance its thin functions).
struct GenericListBuiltins {
    PyCFunction type_of, cast_to, reinterpret_obj, cast_as, is_assignable;
};

// The most entries a list kind's method table has, its sentinel included.
inline constexpr size_t kGenericListMethodCount = 21;

// A list type: the type object first, so that an instance's type leads to
// its description; the method table is the type's own (its builtins first).
struct GenericListType {
    // `iter`: the iteration slot every collection type of the code shares.
    GenericListType(const char *name, const GenericList &list, const GenericListBuiltins &builtins,
                    getiterfunc iter);

    PyTypeObject type;
    const GenericList *list;
    PyMethodDef methods[kGenericListMethodCount];
};

// A validity report of a table alone: true when not valid, with the reason.
inline bool fn_host_table_report(LazyHostTable &table, const char *&reason) {
    const HostTableState &state = table.get();
    if (state.is_not_valid()) {
        reason = state.error_msg();
    }
    return state.is_not_valid();
}

// The description of a list instance's exact type.
inline const GenericList &fn_generic_list_of(PyObject *self) {
    return *reinterpret_cast<const GenericListType *>(Py_TYPE(self))->list;
}

// A managed list result as a new wrapper: None for a null handle; the
// handle, owned by the caller, is released when the type is not valid or
// the wrapper cannot be made.
PyObject *fn_generic_list_to_python(const GenericList &list, void *handle);
// A managed list-interface or collection-interface result (from the entry's
// out record) as a new wrapper of this type, the Python object itself for
// kind 2, None for a null handle.
PyObject *fn_generic_interface_to_python(const GenericList &interface, const VariantArg &arg);
// An argument for a list parameter, or the value a Python implementation
// gives for a list-interface property: a wrapper of this type, or any
// managed object the managed side finds assignable (a list interface finds
// value-type wrappers too and asks with the whole record), as its
// VariantArg; None as a null reference; a Python list as itself (kind 2),
// another sized sequence as itself (kind 3).  0 with TypeError "can't build
// <value_name> value from '%s'".
int fn_generic_list_to_managed(const GenericList &list, PyObject *obj, VariantArg *out);

// Readies and adds the ready list types to `module`, in code order; 0, or
// -1 with the ImportError of the failing step.
int fn_register_generic_lists(PyObject *module);

} // namespace zorvik

#endif
