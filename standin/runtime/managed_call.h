// Opens every managed entry of the stand-in runtime:
//
//     int32_t ToStringOfObj(void *handle, PyObject **out) {
//         ManagedCall call(kClass, __func__);
//         std::shared_ptr<ManagedObject> self = call.instance(handle);
//         if (!self) return 0;
//         ...
//
// It logs the call when the call log is enabled, raises an exception a test
// armed for the entry instead of letting it run (`intercepted`), and resolves
// instance handles, raising the managed exception a bad handle deserves.
#ifndef ZORVIK_STANDIN_RUNTIME_MANAGED_CALL_H
#define ZORVIK_STANDIN_RUNTIME_MANAGED_CALL_H

#include <memory>

#include "standin/runtime/managed_object.h"

namespace zstandin {

class ManagedCall {
  public:
    ManagedCall(const char *class_name, const char *method);

    // An armed exception has been raised: the entry must return at once.
    bool intercepted() const { return intercepted_; }
    // The object behind a handle.  Null when intercepted, or after raising
    // System.NullReferenceException (null handle) or
    // System.ObjectDisposedException (released or unknown handle).
    std::shared_ptr<ManagedObject> instance(const void *handle) const;
    // Releases a handle; a bad one is reported, not raised.
    void release(const void *handle) const;

  private:
    const char *class_name_;
    const char *method_;
    bool intercepted_ = false;
};

} // namespace zstandin

#endif
