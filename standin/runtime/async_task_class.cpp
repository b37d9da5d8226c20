// The managed wrapper class of IAsyncTask over the stand-in's tasks
// (runtime/async_task.h), and the stand-in's own task (zstandin_new_task): a
// body of steps.  Before each step it asks its Python IAsyncTaskState whether
// it is canceled, then tells it the progress; a Python error stops the task
// faulted and is raised.
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "host/managed_abi.h"
#include "standin/control_api.h"
#include "standin/runtime/async_task.h"
#include "standin/runtime/handle_table.h"
#include "standin/runtime/image_entries.h"
#include "standin/runtime/managed_fault.h"
#include "standin/runtime/method_registry.h"
#include "standin/runtime/python_refs.h"
#include "standin/runtime/reverse_driver.h"
#include "standin_managed_classes.h"

namespace zstandin {

namespace {

inline constexpr ManagedClass kTaskClass = kManaged_7F91F34C;
constexpr const char *kClass = kTaskClass.name;
constexpr uint64_t kProcessing = 4; // EventType.PROCESSING

// The stand-in's task type, an IAsyncTask.
std::shared_ptr<RuntimeType> task_type() {
    constexpr const char *kTaskTypeName = "Zorvik.Standin.AsyncTask";
    add_implemented_interface(kTaskTypeName, kTaskClass.type_name);
    return runtime_type_named(kTaskTypeName, kDisposableObjectClass.type_name);
}

class Task : public AsyncTask {
  public:
    Task(PyRef state, int32_t steps) : AsyncTask(task_type()), state_(std::move(state)), steps_(steps) {}

  protected:
    void free_resources() override {
        // Dropping the reference may run Python code that comes back here.
        std::optional<PyRef> dropped = std::move(state_);
        state_.reset();
    }

  private:
    void body() override {
        for (int32_t step = 0; step < steps_ && !canceled; ++step) {
            if (!state_) {
                throw disposed_fault(*this);
            }
            std::optional<PyRef> state = PyRef::take(state_->get()); // kept whatever the callbacks dispose of
            if (!state) {
                throw disposed_fault(*this);
            }
            int32_t flag = 0;
            call_python_member("rwpPy_pafn_D8B986E3_IAsyncTaskState_000_get_is_canceled", state->get(), nullptr,
                               &flag, sizeof flag);
            canceled = canceled || flag != 0;
            if (!canceled) {
                int32_t none = 0;
                call_python_member("rwpPy_mtfn_D8B986E3_IAsyncTaskState_000_indicate_progress", state->get(),
                                   &kProcessing, &none, sizeof none);
            }
        }
    }

    std::optional<PyRef> state_;
    int32_t steps_;
};

// Any of the stand-in's tasks: its own, or a masking task.
std::shared_ptr<AsyncTask> task(const ManagedCall &call, void *self) {
    return instance_of<AsyncTask>(call, self, kTaskClass);
}

// RunAsync, and WaitOnDone of a task not yet run: the body runs now.
template <const char *Name> void run(void *self) {
    ManagedCall call(kClass, Name);
    guarded([&] { task(call, self)->run(); });
}

// Cancel and Abort: the body stops before its next step.
template <const char *Name> void cancel(void *self) {
    ManagedCall call(kClass, Name);
    guarded([&] { task(call, self)->canceled = true; });
}

constexpr char kRunAsync[] = "call_000_RunAsync", kWaitOnDone[] = "call_000_WaitOnDone",
               kCancel[] = "call_000_Cancel", kAbort[] = "call_000_Abort";

int32_t get_IsBusy(void *self) {
    ManagedCall call(kClass, __func__);
    return truth(guarded([&] { return task(call, self)->busy; }));
}

int32_t get_IsCanceled(void *self) {
    ManagedCall call(kClass, __func__);
    return truth(guarded([&] { return task(call, self)->canceled; }));
}

int32_t get_IsFaulted(void *self) {
    ManagedCall call(kClass, __func__);
    return truth(guarded([&] { return task(call, self)->faulted; }));
}

const MethodEntry kMethods[] = {
    {kClass, kRunAsync, entry_address<&run<kRunAsync>>},
    {kClass, kWaitOnDone, entry_address<&run<kWaitOnDone>>},
    {kClass, kCancel, entry_address<&cancel<kCancel>>},
    {kClass, kAbort, entry_address<&cancel<kAbort>>},
    ZSTANDIN_METHOD(kClass, get_IsBusy),         ZSTANDIN_METHOD(kClass, get_IsCanceled),
    ZSTANDIN_METHOD(kClass, get_IsFaulted),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin

void *zstandin_new_task(void *state, int32_t steps) {
    std::optional<zstandin::PyRef> ref = zstandin::PyRef::take(static_cast<PyObject *>(state));
    if (!ref) {
        return nullptr;
    }
    return zstandin::guarded([&] {
               return zstandin::handles().add(std::make_shared<zstandin::Task>(std::move(*ref), steps));
           })
        .value_or(nullptr);
}
