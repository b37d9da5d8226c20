#include "standin/runtime/load_steps.h"

namespace zstandin {

namespace {

// Constant-initialised, so that a step of any source may be queued whatever
// the order the sources' static objects are made in.
LoadStep *g_undone = nullptr;
LoadStep **g_undone_end = &g_undone;

} // namespace

LoadStep::LoadStep(void (*step)(const void *context), const void *context) noexcept
    : step_(step), context_(context) {
    if (!run()) {
        *g_undone_end = this;
        g_undone_end = &next_;
    }
}

bool LoadStep::run() noexcept {
    try {
        step_(context_);
        return true;
    } catch (...) { // std::bad_alloc: no Python code runs while the library loads or starts
        return false;
    }
}

bool complete_load() noexcept {
    while (g_undone != nullptr) {
        if (!g_undone->run()) {
            return false;
        }
        g_undone = g_undone->next_;
        if (g_undone == nullptr) {
            g_undone_end = &g_undone;
        }
    }
    return true;
}

} // namespace zstandin
