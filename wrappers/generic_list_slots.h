// The slots and methods of the list family given the instance's description
// explicitly (wrappers/generic_list_surface.cpp): the list types call them
// with the description of `self`'s exact type, and a class that takes a
// generic code's slot set (the generator's thin `wrpPygn_bltp_<code>_ilist_*`
// and `_icol_*` functions) with the description of that code.  `self` is any
// bound wrapper of a managed object that is a collection of the code; one
// that wraps nothing gets NotImplementedError.
#ifndef ZORVIK_WRAPPERS_GENERIC_LIST_SLOTS_H
#define ZORVIK_WRAPPERS_GENERIC_LIST_SLOTS_H

#include "wrappers/generic_list.h"

namespace zorvik {

Py_ssize_t fn_generic_list_sq_length(const GenericList &list, PyObject *self);
PyObject *fn_generic_list_length(const GenericList &list, PyObject *self, void *);
PyObject *fn_generic_list_sq_item(const GenericList &list, PyObject *self, Py_ssize_t index);
int fn_generic_list_sq_ass_item(const GenericList &list, PyObject *self, Py_ssize_t index, PyObject *value);
PyObject *fn_generic_list_mp_subscript(const GenericList &list, PyObject *self, PyObject *key);
int fn_generic_list_mp_ass_subscript(const GenericList &list, PyObject *self, PyObject *key, PyObject *value);
int fn_generic_list_sq_contains(const GenericList &list, PyObject *self, PyObject *value);
PyObject *fn_generic_list_contains(const GenericList &list, PyObject *self, PyObject *value);
PyObject *fn_generic_list_sq_concat(const GenericList &list, PyObject *self, PyObject *other);
PyObject *fn_generic_list_sq_repeat(const GenericList &list, PyObject *self, Py_ssize_t count);
PyObject *fn_generic_list_copy(const GenericList &list, PyObject *self, PyObject *);
PyObject *fn_generic_list_sq_inplace_concat(const GenericList &list, PyObject *self, PyObject *other);
PyObject *fn_generic_list_sq_inplace_repeat(const GenericList &list, PyObject *self, Py_ssize_t count);
PyObject *fn_generic_list_append(const GenericList &list, PyObject *self, PyObject *value);
PyObject *fn_generic_list_extend(const GenericList &list, PyObject *self, PyObject *source);
PyObject *fn_generic_list_insert(const GenericList &list, PyObject *self, PyObject *args);
PyObject *fn_generic_list_remove(const GenericList &list, PyObject *self, PyObject *value);
PyObject *fn_generic_list_pop(const GenericList &list, PyObject *self, PyObject *args);
PyObject *fn_generic_list_clear(const GenericList &list, PyObject *self, PyObject *);
PyObject *fn_generic_list_index(const GenericList &list, PyObject *self, PyObject *args);
PyObject *fn_generic_list_count(const GenericList &list, PyObject *self, PyObject *value);
PyObject *fn_generic_list_sort(const GenericList &list, PyObject *self, PyObject *args, PyObject *kwds);
PyObject *fn_generic_list_reverse(const GenericList &list, PyObject *self, PyObject *);
// The collection interface's: read by iterating `self`'s type.
PyObject *fn_generic_list_icol_sq_concat(const GenericList &list, PyObject *self, PyObject *other);
PyObject *fn_generic_list_icol_sq_repeat(const GenericList &list, PyObject *self, Py_ssize_t count);
PyObject *fn_generic_list_icol_copy(const GenericList &list, PyObject *self, PyObject *);

} // namespace zorvik

#endif
