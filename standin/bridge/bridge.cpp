// The bridge library: the module's five C entry points.  It loads the runtime
// library on request and forwards to it; the steering variables and the bind
// log are applied here, on the way through.
#include <dlfcn.h>

#include <cstdio>

#include "host/managed_abi.h"
#include "standin/bridge/bind_log.h"
#include "standin/bridge/steering.h"
#include "standin/common/export.h"
#include "standin/common/runtime_entry_points.h"

namespace {

// Reported by every entry that needs the runtime before it has been loaded.
constexpr int32_t kRuntimeNotLoaded = static_cast<int32_t>(0x8000FFFFu);

struct RuntimeEntries {
    coreclr_wrap_initialize_fn initialize = nullptr;
    coreclr_wrap_create_delegate_fn create_delegate = nullptr;
    coreclr_wrap_noargs_fn shutdown = nullptr;
    coreclr_wrap_noargs_fn is_domain_initialized = nullptr;
};

// Set once the runtime is loaded; the runtime is never unloaded.
RuntimeEntries g_runtime;

template <typename Fn> bool resolve(void *library, const char *name, Fn &slot) {
    slot = reinterpret_cast<Fn>(dlsym(library, name));
    if (slot == nullptr) {
        std::fprintf(stderr, "stand-in bridge: runtime lacks %s\n", name);
    }
    return slot != nullptr;
}

} // namespace

ZSTANDIN_EXPORT int32_t coreclr_wrap_load(const char *runtime_path) {
    if (zstandin::steering::load_must_fail() || runtime_path == nullptr) {
        return 0;
    }
    void *library = dlopen(runtime_path, RTLD_NOW | RTLD_GLOBAL);
    if (library == nullptr) {
        std::fprintf(stderr, "stand-in bridge: %s\n", dlerror());
        return 0;
    }
    namespace entry = zstandin::runtime_entry;
    RuntimeEntries loaded;
    if (!resolve(library, entry::initialize, loaded.initialize) ||
        !resolve(library, entry::create_delegate, loaded.create_delegate) ||
        !resolve(library, entry::shutdown, loaded.shutdown) ||
        !resolve(library, entry::is_domain_initialized, loaded.is_domain_initialized)) {
        dlclose(library);
        return 0;
    }
    g_runtime = loaded;
    return 1;
}

ZSTANDIN_EXPORT int32_t coreclr_wrap_initialize(const char *exe_path, const char *domain_name,
                                                int32_t property_count, const char **keys, const char **values) {
    if (auto forced = zstandin::steering::forced_initialize_status()) {
        return *forced;
    }
    if (g_runtime.initialize == nullptr) {
        return kRuntimeNotLoaded;
    }
    return g_runtime.initialize(exe_path, domain_name, property_count, keys, values);
}

ZSTANDIN_EXPORT int32_t coreclr_wrap_create_delegate(const char *assembly, const char *class_name,
                                                     const char *method, void **delegate) {
    int32_t status = g_runtime.create_delegate != nullptr
                         ? g_runtime.create_delegate(assembly, class_name, method, delegate)
                         : kRuntimeNotLoaded;
    if (const char *log_path = zstandin::steering::bind_log_path()) {
        zstandin::append_bind_record(log_path, assembly, class_name, method, status);
    }
    return status;
}

// A bridge built without it lets tests meet an entry point that is missing.
#ifndef ZSTANDIN_BRIDGE_WITHOUT_SHUTDOWN
ZSTANDIN_EXPORT int32_t coreclr_wrap_shutdown() {
    return g_runtime.shutdown != nullptr ? g_runtime.shutdown() : kRuntimeNotLoaded;
}
#endif

ZSTANDIN_EXPORT int32_t coreclr_wrap_is_domain_initialized() {
    if (auto forced = zstandin::steering::forced_domain_answer()) {
        return *forced ? 1 : 0;
    }
    return g_runtime.is_domain_initialized != nullptr ? g_runtime.is_domain_initialized() : 0;
}
