// The managed wrapper class of InterruptMonitor: its objects keep their
// interrupted flag; its static thread_local_instance is the calling thread's
// monitor, replaced (and the old one dropped) by the setter.  The wrapper
// class of IInterruptMonitor answers its members on a managed monitor (what
// thread_local_instance hands back) as the monitor's own.
//
// A monitor is kept under a token of the thread that set it, which no other
// thread is ever given (a thread's id is, once the thread has ended).  A
// thread ending marks its token; since it may end without the interpreter
// lock, its monitor is let go by the next entry here, which holds the lock.
// A forked child has only the thread that forked: the others' monitors go
// the same way.
#include "standin/runtime/interrupt_monitor.h"

#include <pthread.h>

#include <atomic>
#include <iterator>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>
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
#include "standin_managed_classes.h"

namespace zstandin {

namespace {

inline constexpr ManagedClass kMonitorClass = kManaged_CE659B3D;
constexpr const char *kClass = kMonitorClass.name;
constexpr const char *kInterfaceClass = kManaged_B719FECD.name;
constexpr const char *kFlag = "IsInterrupted";

using Monitor = std::variant<std::shared_ptr<ManagedObject>, PyRef>;
// A thread's token; 0: the thread has set no monitor yet.
using ThreadToken = uint64_t;

std::map<ThreadToken, Monitor> &monitors() {
    static auto &by_thread = never_destroyed<std::map<ThreadToken, Monitor>>();
    return by_thread;
}

std::atomic<ThreadToken> g_last_token{0};
thread_local ThreadToken t_token = 0;

// The tokens of ended threads not yet let go of, pushed without a lock (an
// ending thread, or a forked child, never waits on another thread).
struct EndedThread {
    ThreadToken token;
    EndedThread *next;
};
std::atomic<EndedThread *> g_ended{nullptr};

// After a fork, the token of the thread that forked (the child's only one).
std::atomic<bool> g_forked{false};
std::atomic<ThreadToken> g_fork_survivor{0};

void forget_other_threads() {
    g_fork_survivor.store(t_token);
    g_forked.store(true);
}
[[maybe_unused]] const int kForkHandler = pthread_atfork(nullptr, nullptr, &forget_other_threads);

// Marks the thread's token when the thread ends; nothing Python is touched,
// the interpreter lock may not be held.
struct ThreadEnd {
    ~ThreadEnd() {
        auto *ended = new (std::nothrow) EndedThread{t_token, g_ended.load()};
        if (ended == nullptr) {
            return; // its monitor then stays until shutdown, seen by no other thread
        }
        while (!g_ended.compare_exchange_weak(ended->next, ended)) {
        }
    }
};

ThreadToken this_thread_token() {
    if (t_token == 0) {
        thread_local ThreadEnd end;
        t_token = ++g_last_token;
    }
    return t_token;
}

// Lets go of the monitors of threads that have ended (and after a fork, of
// every thread but the one that forked): their nodes are moved out of the
// table first, since dropping a Python monitor may run Python code that
// comes back here.  Moving a node allocates nothing, so no entry reaching
// here fails for want of memory.
void let_go_of_ended_threads() {
    EndedThread *ended = g_ended.exchange(nullptr);
    const bool forked = g_forked.exchange(false);
    if (ended == nullptr && !forked) {
        return;
    }
    std::map<ThreadToken, Monitor> released;
    while (ended != nullptr) {
        auto found = monitors().find(ended->token);
        if (found != monitors().end()) {
            released.insert(monitors().extract(found));
        }
        delete std::exchange(ended, ended->next);
    }
    const ThreadToken survivor = g_fork_survivor.load();
    for (auto it = monitors().begin(); forked && it != monitors().end();) {
        auto next = std::next(it);
        if (it->first != survivor) {
            released.insert(monitors().extract(it));
        }
        it = next;
    }
}

// The calling thread's monitor; null for none.  Monitors of ended threads
// are let go first.
Monitor *own_monitor() {
    let_go_of_ended_threads();
    auto found = t_token != 0 ? monitors().find(t_token) : monitors().end();
    return found == monitors().end() ? nullptr : &found->second;
}

bool is_interrupted(const ModelObject &monitor) {
    auto flag = monitor.fields.find(kFlag);
    return flag != monitor.fields.end() && flag->second.bits != 0;
}

// The managed monitor behind an instance handle; null after raising what a
// bad handle, or an object that is no monitor, deserves.
std::shared_ptr<ModelObject> monitor_behind(const ManagedCall &call, const void *self) {
    std::shared_ptr<ManagedObject> object = call.instance(self);
    auto monitor = std::dynamic_pointer_cast<ModelObject>(object);
    if (object && (!monitor || !accepts(kMonitorClass, *object->runtime_type()))) {
        raise_invalid_cast(object->runtime_type()->full_name(), kMonitorClass.type_name);
        return nullptr;
    }
    return monitor;
}

void interrupt(const char *class_name, void *self) {
    ManagedCall call(class_name, "call_000_Interrupt");
    if (std::shared_ptr<ModelObject> monitor = monitor_behind(call, self)) {
        monitor->fields[kFlag].bits = 1;
    }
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
    std::map<ThreadToken, Monitor> released = std::move(monitors());
    monitors().clear();
    let_go_of_ended_threads();
}

void check_interrupted() {
    Monitor *monitor = own_monitor();
    if (monitor == nullptr) {
        return;
    }
    bool flag;
    if (auto *object = std::get_if<std::shared_ptr<ManagedObject>>(monitor)) {
        auto *model = dynamic_cast<ModelObject *>(object->get());
        flag = model != nullptr && is_interrupted(*model);
    } else {
        flag = python_flag(std::get<PyRef>(*monitor).get());
    }
    if (flag) {
        throw ManagedFault{"Zorvik.Imaging.CoreExceptions.OperationInterruptedException", "Operation was interrupted."};
    }
}

namespace {

void getsa_ThreadLocalInstance(VariantArg *out) {
    ManagedCall call(kClass, __func__);
    Monitor *monitor = call.intercepted() ? nullptr : own_monitor();
    if (monitor == nullptr) {
        return;
    }
    if (auto *object = std::get_if<std::shared_ptr<ManagedObject>>(monitor)) {
        *out = VariantArg{0, handles().add(*object)};
    } else {
        *out = VariantArg{2, std::get<PyRef>(*monitor).get()}; // lent: the caller takes its own reference
    }
}

// A Python implementation arrives lent for the call: the runtime takes a
// reference of its own, which the next setting, the thread's end (or
// shutdown) drops.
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
    // Only a thread without a monitor gets a new place in the table, so a
    // setting that runs out of memory changes nothing; the old monitor is
    // dropped last, as dropping it may run Python code that comes back here.
    std::optional<Monitor> old;
    if (Monitor *own = own_monitor()) {
        old.emplace(std::move(*own));
        if (monitor) {
            *own = std::move(*monitor);
        } else {
            monitors().erase(t_token);
        }
    } else if (monitor) {
        monitors().emplace(this_thread_token(), std::move(*monitor));
    }
}

void call_000_Interrupt(void *self) { interrupt(kClass, self); }
void interface_call_000_Interrupt(void *self) { interrupt(kInterfaceClass, self); }

int32_t interface_get_IsInterrupted(void *self) {
    ManagedCall call(kInterfaceClass, "get_IsInterrupted");
    std::shared_ptr<ModelObject> monitor = monitor_behind(call, self);
    return monitor && is_interrupted(*monitor) ? 1 : 0;
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kClass, call_000_Interrupt),
    ZSTANDIN_METHOD(kClass, getsa_ThreadLocalInstance),
    ZSTANDIN_METHOD(kClass, setsa_ThreadLocalInstance),
    {kInterfaceClass, "call_000_Interrupt", entry_address<&interface_call_000_Interrupt>},
    {kInterfaceClass, "get_IsInterrupted", entry_address<&interface_get_IsInterrupted>},
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
