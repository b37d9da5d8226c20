// The element work of the array template, shared by its sources: the
// instance's handle and entries, one element read or written, and a whole
// source read and converted before anything is written.
#ifndef ZORVIK_WRAPPERS_ARRAY_ITEMS_H
#define ZORVIK_WRAPPERS_ARRAY_ITEMS_H

#include <memory>

#include "core/thread_end.h"
#include "wrappers/array_description.h"

namespace zorvik::array_items {

inline void *entry(const ArrayDescription &array, uint16_t index) {
    return array.info.table->get().slot(index);
}

// The handle and length of an array object; false with an exception (a
// negative length that left none is SystemError).
bool handle_and_length(const ArrayDescription &array, PyObject *self, void **handle, Py_ssize_t *length);

// Element `index` through the checked read: IndexError for status 2.
PyObject *read_item(const ArrayDescription &array, void *handle, Py_ssize_t index);
// Element `index`, known to be in range.
PyObject *read_item_nocheck(const ArrayDescription &array, void *handle, Py_ssize_t index);
// A converted element written through the checked or the unchecked entry;
// 0, or -1 with an exception.
int write_item(const ArrayDescription &array, void *handle, int32_t index, ElementArg &value);
int write_item_nocheck(const ArrayDescription &array, void *handle, int32_t index, ElementArg &value);

// Every item of a source, converted to the element form, held together
// with the source's items until the writes are done.
class ConvertedItems {
  public:
    // Null with an exception.
    static std::unique_ptr<ConvertedItems> of(const ArrayDescription &array, PyObject *items /* tuple */);
    ~ConvertedItems() { fn_drop_from_destructor(items_); }
    ConvertedItems(const ConvertedItems &) = delete;
    ConvertedItems &operator=(const ConvertedItems &) = delete;
    ElementArg &operator[](Py_ssize_t k) { return values_[k]; }

  private:
    ConvertedItems(PyObject *items, Py_ssize_t count) : items_(items), values_(new ElementArg[count]) {}
    PyObject *items_;
    std::unique_ptr<ElementArg[]> values_;
};

} // namespace zorvik::array_items

#endif
