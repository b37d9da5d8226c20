// The item slot of a class with an indexer of its own: `obj[i]` calls the
// type's btp_SqGetItem entry with the instance's handle, the index and a
// record the entry fills with the item.
#ifndef ZORVIK_WRAPPERS_SEQUENCE_ITEM_H
#define ZORVIK_WRAPPERS_SEQUENCE_ITEM_H

#include "core/python.h"
#include "wrappers/dispatch.h"

namespace zorvik {

struct ItemSlotDescription {
    const WrapperDescription &type;
    uint16_t entry; // btp_SqGetItem's index in the host table
    Thunk thunk;    // (self, i32, out_variant) -> i32
    ResultDescription item; // how the record the entry filled becomes the item
};

// The item at `index` (passed unchanged: the type has no length, so a
// negative index reaches the managed side); OverflowError for an index
// beyond INT32, IndexError "list index out of range" when the managed side
// answers status 2.
PyObject *fn_sequence_item(const ItemSlotDescription &item, PyObject *self, Py_ssize_t index);
template <const ItemSlotDescription &Item> PyObject *sequence_item(PyObject *self, Py_ssize_t index) {
    return fn_sequence_item(Item, self, index);
}

} // namespace zorvik

#endif
