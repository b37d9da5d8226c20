// Preloaded into scenario interpreters (LD_PRELOAD): the global operator new,
// made to fail on request, so that tests can make the module's own C++
// allocations throw std::bad_alloc.  Controlled with ctypes through
// zorvik_fail_new_after.
#include <cstdlib>
#include <new>

namespace {

long g_countdown = -1; // allocations left before the one that fails; -1: none fails

} // namespace

// The allocation after the next `count` fails once; -1 lets every one through.
extern "C" __attribute__((visibility("default"))) void zorvik_fail_new_after(long count) { g_countdown = count; }

void *operator new(std::size_t size) {
    if (g_countdown >= 0 && g_countdown-- == 0) {
        throw std::bad_alloc();
    }
    if (void *memory = std::malloc(size != 0 ? size : 1)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void *memory) noexcept { std::free(memory); }
void operator delete(void *memory, std::size_t) noexcept { std::free(memory); }
