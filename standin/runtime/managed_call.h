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
// instance handles, raising the managed exception a bad handle or a disposed
// object deserves.
#ifndef ZORVIK_STANDIN_RUNTIME_MANAGED_CALL_H
#define ZORVIK_STANDIN_RUNTIME_MANAGED_CALL_H

#include <memory>

#include "standin/runtime/managed_fault.h"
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
    // The object behind a handle, live: null as for `instance`, and after
    // raising disposed_fault for a disposed object.
    std::shared_ptr<ManagedObject> live_instance(const void *handle) const;
    // Releases a handle; a bad one is reported, not raised.
    void release(const void *handle) const;

  private:
    const char *class_name_;
    const char *method_;
    bool intercepted_ = false;
};

// System.ObjectDisposedException naming the object's type.
ManagedFault disposed_fault(const ManagedObject &object);
// Raises disposed_fault for a disposed object: whether it did.
bool refuse_disposed(const ManagedObject &object);
// Throws disposed_fault for a disposed object.  An entry asks again after
// reading an argument through Python code, which may have disposed the
// object it works on, before it changes that object.
inline void require_live(const ManagedObject &object) {
    if (object.is_disposed()) {
        throw disposed_fault(object);
    }
}

} // namespace zstandin

#endif
