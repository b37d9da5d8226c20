// The managed wrapper class of InterruptMonitor: its objects keep their
// interrupted flag; its static thread_local_instance is the calling thread's
// monitor, replaced (and the old one dropped) by the setter.
#include "standin/runtime/interrupt_monitor.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <variant>

#include "host/managed_abi.h"
#include "standin/runtime/handle_table.h"
#include "standin/runtime/managed_call.h"
#include "standin/runtime/managed_fault.h"
#include "standin/runtime/method_registry.h"
#include "standin/runtime/model_object.h"
#include "standin/runtime/never_destroyed.h"
#include "standin/runtime/python_refs.h"
#include "standin/runtime/reverse_driver.h"

namespace zstandin {

namespace {

constexpr const char *kClass = "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_Multithreading.WrpCs_Interrup_CE659B3D";
constexpr const char *kFlag = "IsInterrupted";

using Monitor = std::variant<std::shared_ptr<ManagedObject>, PyRef>;

std::map<std::thread::id, Monitor> &monitors() {
    static auto &by_thread = never_destroyed<std::map<std::thread::id, Monitor>>();
    return by_thread;
}

// The managed side reads a Python monitor through its reverse entry, on the
// calling thread.
bool python_flag(PyObject *impl) {
    int32_t flag = 0;
    call_python_member("rwpPy_pafn_B719FECD_IInterruptMonitor_000_get_is_interrupted", impl, nullptr, &flag,
                       sizeof flag);
    return flag != 0;
}

} // namespace

void release_thread_monitors() {
    // Dropping a reference may run Python code that comes back here.
    std::map<std::thread::id, Monitor> released = std::move(monitors());
    monitors().clear();
}

void check_interrupted() {
    auto found = monitors().find(std::this_thread::get_id());
    if (found == monitors().end()) {
        return;
    }
    bool flag;
    if (auto *object = std::get_if<std::shared_ptr<ManagedObject>>(&found->second)) {
        auto *model = dynamic_cast<ModelObject *>(object->get());
        flag = model != nullptr && model->fields[kFlag].bits != 0;
    } else {
        flag = python_flag(std::get<PyRef>(found->second).get());
    }
    if (flag) {
        throw ManagedFault{"Zorvik.Imaging.CoreExceptions.OperationInterruptedException", "Operation was interrupted."};
    }
}

namespace {

void getsa_ThreadLocalInstance(VariantArg *out) {
    ManagedCall call(kClass, __func__);
    auto found = monitors().find(std::this_thread::get_id());
    if (call.intercepted() || found == monitors().end()) {
        return;
    }
    if (auto *object = std::get_if<std::shared_ptr<ManagedObject>>(&found->second)) {
        *out = VariantArg{0, handles().add(*object)};
    } else {
        *out = VariantArg{2, std::get<PyRef>(found->second).get()}; // lent: the caller takes its own reference
    }
}

// A Python implementation arrives lent for the call: the runtime takes a
// reference of its own, which the next setting (or shutdown) drops.
void setsa_ThreadLocalInstance(const VariantArg *value) {
    ManagedCall call(kClass, __func__);
    if (call.intercepted()) {
        return;
    }
    std::optional<Monitor> monitor;
    if (value != nullptr && value->kind == 2) {
        std::optional<PyRef> ref = PyRef::take(static_cast<PyObject *>(value->value));
        if (ref) {
            monitor.emplace(std::move(*ref));
        }
    } else if (value != nullptr && value->value != nullptr) {
        std::shared_ptr<ManagedObject> object = call.instance(value->value);
        if (!object) {
            return;
        }
        monitor.emplace(std::move(object));
    }
    std::optional<Monitor> old;
    auto found = monitors().find(std::this_thread::get_id());
    if (found != monitors().end()) {
        old.emplace(std::move(found->second));
        monitors().erase(found);
    }
    if (monitor) {
        monitors().emplace(std::this_thread::get_id(), std::move(*monitor));
    }
}

void call_000_Interrupt(void *self) {
    ManagedCall call(kClass, __func__);
    auto model = std::dynamic_pointer_cast<ModelObject>(call.instance(self));
    if (model) {
        model->fields[kFlag].bits = 1;
    }
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kClass, call_000_Interrupt),
    ZSTANDIN_METHOD(kClass, getsa_ThreadLocalInstance),
    ZSTANDIN_METHOD(kClass, setsa_ThreadLocalInstance),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
