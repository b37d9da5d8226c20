// What a static object of the runtime does with the heap as the library
// loads.  The library loads inside the C library's loader (the bridge's
// dlopen), which no exception may cross: one that does leaves the loader
// locked for the rest of the process.  A step runs at once under a catch; one
// that runs out of memory waits for the runtime's start, which runs it again
// and answers out of memory, having started nothing, while any still fails.
#ifndef ZORVIK_STANDIN_RUNTIME_LOAD_STEPS_H
#define ZORVIK_STANDIN_RUNTIME_LOAD_STEPS_H

namespace zstandin {

class LoadStep {
  public:
    // `step(context)` must be whole or leave nothing a second run trips on
    // (it may run again after it threw).
    LoadStep(void (*step)(const void *context), const void *context) noexcept;
    LoadStep(const LoadStep &) = delete;
    LoadStep &operator=(const LoadStep &) = delete;

  private:
    friend bool complete_load() noexcept;
    bool run() noexcept;

    void (*step_)(const void *);
    const void *context_;
    LoadStep *next_ = nullptr; // the next one left undone
};

// Runs the steps left undone, in the order they were made: false while one
// of them still runs out of memory.
bool complete_load() noexcept;

// A static object that adds a named value to a registry by a step: `Add`
// must leave what is there (a run after one that threw completes it).
template <typename Value, void (*Add)(const char *name, Value value)> class NamedLoadStep {
  public:
    NamedLoadStep(const char *name, Value value) noexcept : name_(name), value_(value), step_(&run, this) {}

  private:
    static void run(const void *self) {
        const auto &named = *static_cast<const NamedLoadStep *>(self);
        Add(named.name_, named.value_);
    }

    const char *name_;
    Value value_;
    LoadStep step_;
};

} // namespace zstandin

#endif
