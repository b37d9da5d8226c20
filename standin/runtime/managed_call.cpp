#include "standin/runtime/managed_call.h"

#include "standin/runtime/call_log.h"
#include "standin/runtime/handle_faults.h"
#include "standin/runtime/handle_table.h"
#include "standin/runtime/injected_throws.h"
#include "standin/runtime/managed_exception.h"
#include "standin/runtime/runtime_type.h"

namespace zstandin {

ManagedCall::ManagedCall(const char *class_name, const char *method) : class_name_(class_name), method_(method) {
    if (call_log_enabled()) {
        log_call(class_name, method);
    }
    if (any_armed_throw()) {
        if (auto armed = take_armed_throw(class_name, method)) {
            intercepted_ = true;
            raise_managed_exception(armed->exception_type, armed->message);
        }
    }
}

std::shared_ptr<ManagedObject> ManagedCall::instance(const void *handle) const {
    if (intercepted_) {
        return nullptr;
    }
    HandleState state;
    std::shared_ptr<ManagedObject> object = handles().find(handle, state);
    if (object) {
        return object;
    }
    if (state == HandleState::null) {
        raise_managed_exception("System.NullReferenceException",
                                "Object reference not set to an instance of an object.");
    } else {
        report_handle_fault(state, HandleUse::access, class_name_, method_, handle);
        raise_managed_exception("System.ObjectDisposedException", "Cannot access a disposed object.");
    }
    return nullptr;
}

std::shared_ptr<ManagedObject> ManagedCall::live_instance(const void *handle) const {
    std::shared_ptr<ManagedObject> object = instance(handle);
    return object && refuse_disposed(*object) ? nullptr : object;
}

void ManagedCall::release(const void *handle) const {
    if (intercepted_) {
        return;
    }
    HandleState state = handles().release(handle);
    if (state != HandleState::live) {
        report_handle_fault(state, HandleUse::release, class_name_, method_, handle);
    }
}

ManagedFault disposed_fault(const ManagedObject &object) {
    return {"System.ObjectDisposedException",
            "Cannot access a disposed object.\nObject name: '" + object.runtime_type()->full_name() + "'."};
}

bool refuse_disposed(const ManagedObject &object) {
    if (!object.is_disposed()) {
        return false;
    }
    const ManagedFault fault = disposed_fault(object);
    raise_managed_exception(fault.exception_type, fault.message);
    return true;
}

} // namespace zstandin
