// Host tables: the function pointers of one managed class's static methods,
// bound by name on first use and kept for the life of the process.  A table
// whose binding failed is never retried: it reports the first failure through
// is_not_valid() and error_msg(), which the validity cache of every Python
// type depending on it turns into a TypeError.
//
// One definition serves every protocol, per-type and generic table: a table is
// a `HostTableSpec` (managed class and entry names in binding order) and
// `HostTable<Spec>` holds its process-wide instance.
#ifndef ZORVIK_CORE_HOST_TABLE_H
#define ZORVIK_CORE_HOST_TABLE_H

#include <atomic>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <string>
#include <type_traits>

#include "host/binding.h"
#include "host/services.h"

struct HostTableSpec {
    const char *class_name;
    const char *const *entries;
    size_t count;
};

class HostTableState {
  public:
    bool is_not_valid() const { return not_valid_; }
    // The failure text, or null while valid.
    const char *error_msg() const { return error_; }

    // The entry at `index` as a function of type `Fn`; the caller has checked
    // the table's validity (or reaches it through an object whose type did).
    template <typename Fn> Fn entry(size_t index) const { return reinterpret_cast<Fn>(slots_[index]); }
    void *slot(size_t index) const { return slots_[index]; }

  protected:
    HostTableState() = default;
    // Binds in order and stops at the first failure: later slots stay null.
    void bind(const HostTableSpec &spec, void **slots) {
        slots_ = slots;
        const char *assembly = ExchangeHost::get_instance().get_assembly_name();
        for (size_t i = 0; i < spec.count; ++i) {
            const MethodBinding binding{spec.entries[i], &slots[i]};
            std::string error;
            if (!bind_methods(assembly, spec.class_name, &binding, 1, error)) {
                error_ = kept_text(error);
                not_valid_ = true;
                return;
            }
        }
    }

  private:
    // Never freed, so that the table stays trivially destructible: no exit
    // handler destroys it while another thread still reads it.
    static const char *kept_text(const std::string &text) {
        char *kept = new char[text.size() + 1];
        std::memcpy(kept, text.c_str(), text.size() + 1);
        return kept;
    }

    void *const *slots_ = nullptr;
    bool not_valid_ = false;
    const char *error_ = nullptr;
};

template <const HostTableSpec &Spec> class HostTable : public HostTableState {
  public:
    static const HostTable &get_instance() {
        static const HostTable table;
        return table;
    }
    // The same, for code that reaches tables through per-type data.
    static const HostTableState &state() { return get_instance(); }

  private:
    static_assert(Spec.count > 0, "a host table binds at least one entry");
    HostTable() { bind(Spec, storage_); }
    void *storage_[Spec.count] = {};
};

// A table reached through generated per-type data: one class serves every
// generated type, so that a type costs its entry names and slots rather
// than a class of its own.
class LazyHostTable : public HostTableState {
  public:
    LazyHostTable(const HostTableSpec &layout, void **slots) : layout_(layout), storage_(slots) {}
    LazyHostTable(const LazyHostTable &) = delete;
    LazyHostTable &operator=(const LazyHostTable &) = delete;

    const HostTableState &get() {
        // Every call asks: once bound, an acquire load rather than
        // call_once's thread-local bookkeeping.
        if (!bound_.load(std::memory_order_acquire)) {
            std::call_once(once_, [this] {
                bind(layout_, storage_);
                bound_.store(true, std::memory_order_release);
            });
        }
        return *this;
    }
    // Whether get() has bound the table: an acquire load.
    bool bound() const { return bound_.load(std::memory_order_acquire); }

  private:
    const HostTableSpec &layout_;
    void **storage_;
    std::once_flag once_;
    std::atomic<bool> bound_{false};
};

// Tables are read by other threads while an exit() runs the exit handlers,
// so none has a destructor for them to run.
static_assert(std::is_trivially_destructible<HostTableState>::value &&
                  std::is_trivially_destructible<LazyHostTable>::value,
              "a host table outlives the exit handlers: it has no destructor");

#endif
