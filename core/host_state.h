// The validity cache of one Python type: whether the host table it owns, or
// one it relies on, failed to bind.  Built once per type on first need; every
// creation, static member, builtin and converter of foreign objects checks it
// through fn_host_state_guard.
#ifndef ZORVIK_CORE_HOST_STATE_H
#define ZORVIK_CORE_HOST_STATE_H

#include <atomic>
#include <initializer_list>
#include <mutex>
#include <type_traits>

#include "core/errors.h"
#include "core/host_table.h"
#include "core/object_api.h"
#include "core/python.h"

// Trivially destructible, as the tables are: `message` is the failing table's
// text, which is never freed.
struct PyHostState {
    bool invalid = false;
    bool referenced = false; // the failure lies in a table the type relies on
    const char *message = nullptr;
};

// A report: true when not valid, with the failing table's text.
using HostStateReport = bool (*)(const char *&reason);

// The state of a type owning `own`, relying on the tables behind `reports`,
// asked in order until one says not valid.
PyHostState fn_build_host_state(const HostTableState &own, std::initializer_list<HostStateReport> reports);
PyHostState fn_build_host_state(const HostTableState &own, const HostStateReport *reports, size_t count);

// True with TypeError set (chained under "one or more refereced type is not
// initialized" when the failure is referenced) when the type cannot be used.
bool fn_host_state_guard(const PyHostState &state);
// The same for a state built on first need by `state()`: a build that runs
// out of memory is MemoryError, and runs again at the next guard.  Every use
// from Python starts at a guard (an instance comes from a creation, or from
// what a guarded member answered), so another interpreter is refused here,
// before anything is bound or built.  The refusal's TypeError may collect,
// so a thread's end may unwind from here.
template <typename StateOf> bool fn_host_state_guard_of(StateOf &&state) {
    return fn_interpreter_guard() || fn_at_python_boundary(true, [&] { return fn_host_state_guard(state()); });
}

// The validity cache of a generated type: its own table, then the types
// and protocol hosts it relies on (base first), built on first need.
class LazyHostState {
  public:
    explicit LazyHostState(LazyHostTable &table, const HostStateReport *reports = nullptr, size_t count = 0)
        : table_(table), reports_(reports), count_(count) {}
    LazyHostState(const LazyHostState &) = delete;
    LazyHostState &operator=(const LazyHostState &) = delete;

    // A built, valid state answers inline: every guarded call passes here.
    bool invalidate() {
        if (__builtin_expect(built_.load(std::memory_order_acquire) && !state_.invalid, 1)) {
            return fn_interpreter_guard();
        }
        return fn_host_state_guard_of([this]() -> const PyHostState & { return get(); });
    }
    // For the states of dependent types: true with the failing table's text.
    bool report(const char *&reason) {
        const PyHostState &state = get();
        if (state.invalid) {
            reason = state.message;
        }
        return state.invalid;
    }

  private:
    const PyHostState &get() {
        // As LazyHostTable::get: call_once only until the state is built.
        if (!built_.load(std::memory_order_acquire)) {
            std::call_once(once_, [this] {
                state_ = fn_build_host_state(table_.get(), reports_, count_);
                built_.store(true, std::memory_order_release);
            });
        }
        return state_;
    }

    LazyHostTable &table_;
    const HostStateReport *reports_;
    size_t count_;
    std::once_flag once_;
    std::atomic<bool> built_{false};
    PyHostState state_;
};

static_assert(std::is_trivially_destructible<PyHostState>::value &&
                  std::is_trivially_destructible<LazyHostState>::value,
              "a validity cache outlives the exit handlers: it has no destructor");

#endif
