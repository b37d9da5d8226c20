// One generic list as the list family's item, slice and growing work uses
// it (the `Target` of protocols/list_surface_items.h): its entries called
// with the element in the instance's form.  Used by the list's slots and
// methods only (wrappers/generic_list_*.cpp).
#ifndef ZORVIK_WRAPPERS_GENERIC_LIST_TARGET_H
#define ZORVIK_WRAPPERS_GENERIC_LIST_TARGET_H

#include "core/variant_arg.h"
#include "generated_lists.h"
#include "protocols/list_surface_items.h"
#include "wrappers/generic_list_description.h"

namespace zorvik {

class GenericListTarget {
  public:
    // `handle`: the one the bound instance `self` holds now.
    GenericListTarget(const GenericList &list, PyObject *self, void *handle)
        : list_(list), self_(self), handle_(handle) {}

    template <typename Fn> Fn entry(gn_list::Entry index) const {
        return reinterpret_cast<Fn>(list_.slot(index));
    }
    void *slot(gn_list::Entry index) const { return list_.slot(index); }
    const GenericElement &element() const { return list_.element; }
    void *handle() const { return handle_; }

    // After Python code that may have re-initialised the instance: the
    // handle it holds now.  False with the error of one that wraps nothing.
    bool rebind();
    Py_ssize_t length();
    PyObject *read(Py_ssize_t index);
    PyObject *read_nocheck(Py_ssize_t index);
    int write(Py_ssize_t index, PyObject *value);
    using Arg = ElementArg;
    bool convert(ElementArg &arg, PyObject *item) const { return arg.convert(list_.element, item) != 0; }
    int store_nocheck(Py_ssize_t index, ElementArg &arg);
    int remove_slice(const list_surface::Slice &slice);
    int assign_managed(VariantArg *source, const list_surface::Slice &slice);
    int concat_managed(VariantArg *source);
    bool announce(Py_ssize_t count);
    bool append(PyObject *item);

    // The element a status entry delivered, by its status: the Python
    // element, or IndexError `out_of_range` / `empty`, or the pending error;
    // what was delivered is released whenever it is not the result.
    PyObject *delivered(const char *entry, int32_t status, ElementValue &value, unsigned allowed,
                        const char *out_of_range, const char *empty = nullptr);

  private:
    const GenericList &list_;
    PyObject *self_;
    void *handle_;
};

} // namespace zorvik

#endif
