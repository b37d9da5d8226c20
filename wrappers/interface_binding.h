// How an interface's members reach the managed object an instance is bound
// to, and what an unbound one raises (wrappers/interface_type.h).
#ifndef ZORVIK_WRAPPERS_INTERFACE_BINDING_H
#define ZORVIK_WRAPPERS_INTERFACE_BINDING_H

#include "core/handles.h"
#include "core/python.h"

namespace zorvik {

struct WrapperDescription;

// The handle an interface instance is bound to, and the safe target handle
// that keeps it alive while it is used.
class InterfaceBinding {
  public:
    // True when `self` is bound; false with an error only when the lookup
    // ended with one (fn_get_clr_obj_handle_from_attr).
    bool lookup(PyObject *self) { return fn_get_clr_obj_handle_from_attr(self, &handle_, keeper_) != 0; }
    // As lookup, raising the NotImplementedError of an unbound member
    // `name` of the interface `declaring` when it is not.
    bool require(const WrapperDescription &declaring, PyObject *self, const char *name, bool property);
    // For a converter: the safe target handle passes to the call
    // (HandleKeeper::keep_for_call).
    bool keep_for_call() { return keeper_.keep_for_call(); }

    void *handle() const { return handle_; }

  private:
    HandleKeeper keeper_;
    void *handle_ = nullptr;
};

} // namespace zorvik

#endif
