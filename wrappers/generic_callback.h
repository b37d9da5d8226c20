// The Python-sequence callbacks of the generic instances: the managed side
// reads a Python list, sequence or iterator element by element through them,
// finding each table by its fixed position.  One function per slot, over the
// element's description; the generator names one instance per position.
//
// The container is borrowed for the call.  An element is converted straight
// into the storage the managed side provides (`out`: a handle, a VariantArg,
// a str view, a held buffer or a number), and what it borrows stays valid as
// long as the list holds the item, or as long as the managed side holds the
// reference handed to it through `keep`.
#ifndef ZORVIK_WRAPPERS_GENERIC_CALLBACK_H
#define ZORVIK_WRAPPERS_GENERIC_CALLBACK_H

#include <cstdint>

#include "protocols/collection_callbacks.h"
#include "wrappers/generic_element.h"

namespace zorvik {

// Item `index` by the sequence protocol (a negative index counts from the
// end): 0 with the item's new reference in `keep`, -2 on IndexError, -1
// otherwise; `keep` is written only on success.
int32_t fn_generic_seq_get_item(PyObject *seq, int32_t index, PyObject **keep, void *out, ItemConverter convert);

// The slots, one instance per element type, converting items into the form
// the element is passed in.  A list item is read without counting from the
// end and borrowed (0, -2 on IndexError, -1); the iterator step hands its
// item over through `keep` (0, 1 at the end, 2 on error).
template <const GenericElement &Element> int32_t generic_list_get_item(PyObject *list, int32_t index, void *out) {
    return fn_list_item_into(list, index, out, Element.to_managed);
}
template <const GenericElement &Element>
int32_t generic_seq_get_item(PyObject *seq, int32_t index, PyObject **keep, void *out) {
    return fn_generic_seq_get_item(seq, index, keep, out, Element.to_managed);
}
template <const GenericElement &Element> int32_t generic_iter_next(PyObject *iterator, PyObject **keep, void *out) {
    return fn_iter_step_into(iterator, keep, out, Element.to_managed);
}

// The element-taking slots of a code whose managed side changes a Python
// list it was lent (`element_callbacks`, an element crossing as a
// VariantArg): the element arrives by value and becomes a new Python object
// (the object itself for kind 2), which every path releases or hands to the
// list.  Statuses: 0 done, -2 IndexError, -1 another failure; `remove` and
// `contains` 1 found, 0 absent (the ValueError cleared), -1; `index_of` the
// index, -1 absent, -2 failure.
int32_t fn_generic_list_set_item(const GenericElement &element, PyObject *list, int32_t index, VariantArg value);
int32_t fn_generic_list_add(const GenericElement &element, PyObject *list, VariantArg value);
int32_t fn_generic_list_insert(const GenericElement &element, PyObject *list, int32_t index, VariantArg value);
int32_t fn_generic_list_remove(const GenericElement &element, PyObject *list, VariantArg value);
int32_t fn_generic_list_contains(const GenericElement &element, PyObject *list, VariantArg value);
int32_t fn_generic_list_index_of(const GenericElement &element, PyObject *list, VariantArg value);
int32_t fn_generic_seq_contains(const GenericElement &element, PyObject *seq, VariantArg value);
int32_t fn_generic_seq_index_of(const GenericElement &element, PyObject *seq, VariantArg value);

template <const GenericElement &Element>
int32_t generic_list_set_item(PyObject *list, int32_t index, VariantArg value) {
    return fn_generic_list_set_item(Element, list, index, value);
}
template <const GenericElement &Element> int32_t generic_list_add(PyObject *list, VariantArg value) {
    return fn_generic_list_add(Element, list, value);
}
template <const GenericElement &Element>
int32_t generic_list_insert(PyObject *list, int32_t index, VariantArg value) {
    return fn_generic_list_insert(Element, list, index, value);
}
template <const GenericElement &Element> int32_t generic_list_remove(PyObject *list, VariantArg value) {
    return fn_generic_list_remove(Element, list, value);
}
template <const GenericElement &Element> int32_t generic_list_contains(PyObject *list, VariantArg value) {
    return fn_generic_list_contains(Element, list, value);
}
template <const GenericElement &Element> int32_t generic_list_index_of(PyObject *list, VariantArg value) {
    return fn_generic_list_index_of(Element, list, value);
}
template <const GenericElement &Element> int32_t generic_seq_contains(PyObject *seq, VariantArg value) {
    return fn_generic_seq_contains(Element, seq, value);
}
template <const GenericElement &Element> int32_t generic_seq_index_of(PyObject *seq, VariantArg value) {
    return fn_generic_seq_index_of(Element, seq, value);
}

} // namespace zorvik

#endif
