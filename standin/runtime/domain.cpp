#include "standin/runtime/domain.h"

#include <cstdlib>
#include <new>

namespace zstandin {

namespace {

std::atomic<bool> g_watching_exit{false};
std::atomic<bool> g_exiting{false};

void mark_exiting() { g_exiting = true; }

} // namespace

// Made in place, never destroyed: no entry's first call allocates for it.
Domain &domain() {
    alignas(Domain) static unsigned char storage[sizeof(Domain)];
    static Domain &instance = *::new (static_cast<void *>(storage)) Domain();
    return instance;
}

} // namespace zstandin

namespace zstandin {

bool watch_process_exit() {
    if (g_watching_exit) {
        return true;
    }
    g_watching_exit = std::atexit(&mark_exiting) == 0;
    return g_watching_exit;
}

bool process_is_exiting() { return g_exiting; }

} // namespace zstandin
