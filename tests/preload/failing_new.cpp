// Preloaded into scenario interpreters (LD_PRELOAD): the global operator new,
// made to fail on request, so that tests can make the module's own C++
// allocations throw std::bad_alloc (or answer null, for the nothrow forms).
// Controlled with ctypes through zorvik_fail_new_after; zorvik_record_new
// counts the calls and keeps each one's caller, so that a sweep can find the
// first call of every place that allocates.
#include <cstdlib>
#include <new>

namespace {

long g_countdown = -1; // allocations left before the one that fails; -1: none fails

// The calls counted since recording began, and the callers of the first
// kSites of them.
constexpr long kSites = 1 << 17;
bool g_recording = false;
long g_calls = 0;
void *g_callers[kSites];

// Every form comes here with its own caller: the library's array and nothrow
// forms would otherwise show one caller of their own for all of theirs.
void *allocate(std::size_t size, void *caller) {
    if (g_recording) {
        if (g_calls < kSites) {
            g_callers[g_calls] = caller;
        }
        ++g_calls;
    }
    if (g_countdown >= 0 && g_countdown-- == 0) {
        return nullptr;
    }
    return std::malloc(size != 0 ? size : 1);
}

void *allocate_or_throw(std::size_t size, void *caller) {
    if (void *memory = allocate(size, caller)) {
        return memory;
    }
    throw std::bad_alloc();
}

} // namespace

#define ZORVIK_PRELOAD_EXPORT extern "C" __attribute__((visibility("default")))

// The allocation after the next `count` fails once; -1 lets every one through.
ZORVIK_PRELOAD_EXPORT void zorvik_fail_new_after(long count) { g_countdown = count; }

// Begins counting from zero (on != 0) or stops; answers the calls counted.
ZORVIK_PRELOAD_EXPORT long zorvik_record_new(int on) {
    if (on != 0) {
        g_calls = 0;
    }
    g_recording = on != 0;
    return g_calls;
}

// The caller of the recorded call `index` (null past those kept).
ZORVIK_PRELOAD_EXPORT void *zorvik_new_caller(long index) {
    return index >= 0 && index < g_calls && index < kSites ? g_callers[index] : nullptr;
}

void *operator new(std::size_t size) { return allocate_or_throw(size, __builtin_return_address(0)); }
void *operator new[](std::size_t size) { return allocate_or_throw(size, __builtin_return_address(0)); }
void *operator new(std::size_t size, const std::nothrow_t &) noexcept {
    return allocate(size, __builtin_return_address(0));
}
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept {
    return allocate(size, __builtin_return_address(0));
}

void operator delete(void *memory) noexcept { std::free(memory); }
void operator delete(void *memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void *memory) noexcept { std::free(memory); }
void operator delete[](void *memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void *memory, const std::nothrow_t &) noexcept { std::free(memory); }
void operator delete[](void *memory, const std::nothrow_t &) noexcept { std::free(memory); }
