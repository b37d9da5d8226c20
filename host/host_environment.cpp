#include "host/host_environment.h"

#include <algorithm>
#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <stdexcept>

#include "core/object_api.h"
#include "host/trace.h"

extern "C" {
const char *ZorvikDomainName = "ZorvikCLRHostDomain";
const char *HostNotReady = "CLR Host is not ready";
}

namespace {

// File names without the platform's suffix.  Plain text, no object with a
// destructor: another thread's exit() runs the destructors of static objects
// while this thread may still be starting the host with them.
constexpr const char kBridgeStem[] = "libzorvik.embed.coreclrwrap";
constexpr const char kDebugBridgeStem[] = "libzorvik.embed.coreclrwrap.debug";
constexpr const char kRuntimeStem[] = "libcoreclr";

constexpr const char kDomainNotStarted[] = "the runtime loaded by another module did not finish starting";

// The host whose runtime is shut down; set once that is registered.
HostEnvironment *g_shutdown_host = nullptr;

// Set by an exit handler registered just before the runtime library loads,
// which runs once the runtime's own static objects are destroyed: an exit()
// on another thread during the start got that far before the shutdown was
// registered, and the shutdown (run after it, on the same thread) does not
// call into the runtime.
std::atomic<bool> g_runtime_statics_gone{false};

void mark_runtime_statics_gone() { g_runtime_statics_gone = true; }

// The runtime's start answers this when memory ran out, having started nothing.
constexpr int32_t kRuntimeOutOfMemory = static_cast<int32_t>(0x8007000Eu);

bool ran_out_of_memory(const std::exception &error) {
    if (dynamic_cast<const std::bad_alloc *>(&error) != nullptr) {
        return true;
    }
    const auto *refused = dynamic_cast<const CoreClrInitException *>(&error);
    return refused != nullptr && refused->status() == kRuntimeOutOfMemory;
}

pal::string_t library_file(const char *stem) { return pal::string_t(stem) + pal::kLibrarySuffix; }

pal::string_t package_variable(const char *name, const char *package_key) {
    return pal::string_t(name) + "_" + (package_key != nullptr ? package_key : "");
}

// A root read from the environment, made absolute against the working
// folder now: the folders found under it are used long after the start.
bool read_root(const pal::string_t &variable, pal::string_t &root) {
    if (!pal::getenv(variable.c_str(), root)) {
        return false;
    }
    if (pal::path_is_relative(root)) {
        pal::string_t folder;
        if (!pal::get_current_folder(folder)) {
            throw std::runtime_error("the working folder cannot be found to resolve " + variable + "='" + root + "'");
        }
        const pal::string_t absolute = pal::build_path(folder, root);
        trace::info("%s: '%s' is taken as '%s'", variable.c_str(), root.c_str(), absolute.c_str());
        root = absolute;
    }
    return true;
}

// A search list separates its entries with ':', so a folder whose path holds
// one would read as two entries: it is left out.
void leave_out_split_folders(pal::folder_list &folders) {
    auto split = [](const pal::string_t &folder) {
        if (folder.find(':') == pal::string_t::npos) {
            return false;
        }
        trace::info("Left out of the search lists, its path holds ':': '%s'", folder.c_str());
        return true;
    };
    folders.erase(std::remove_if(folders.begin(), folders.end(), split), folders.end());
}

} // namespace

CoreClrInitException::CoreClrInitException(int32_t status, const pal::string_t &exe_path,
                                           const char *domain_name, int32_t property_count,
                                           const char **keys, const char **values)
    : status_(status) {
    char hex[16];
    std::snprintf(hex, sizeof(hex), "%" PRIx32, static_cast<uint32_t>(status));
    message_ = std::string("coreclr_initialize failed (0x") + hex + ") [<APP_DOMAIN_NAME>='" +
               (domain_name != nullptr ? domain_name : "") + "',<HOST_EXE_PATH>='" + exe_path + "'";
    for (int32_t i = 0; i < property_count; ++i) {
        message_ += std::string(",<") + keys[i] + ">='" + values[i] + "'";
    }
    message_ += "]";
}

HostEnvironment &HostEnvironment::instance(bool debug_mode, const char *package_key) {
    // Never destroyed: an exit() on another thread runs the destructors of
    // static objects while the import may still be starting the host, or a
    // call still binding through it.
    static HostEnvironment &host = *new HostEnvironment();
    if (!host.failed_start_.empty()) {
        throw std::runtime_error(host.failed_start_);
    }
    if (!host.started_) {
        host.start(debug_mode, package_key);
    } else if (package_key != nullptr && !host.domain_ready_ && !host.bridge_.is_first_load()) {
        host.join_domain(); // the other module may have finished starting since
    }
    return host;
}

// A start that ran out of memory (the runtime's own start included, which
// then started nothing) is not remembered: the next one does it again, with
// the bridge it may have loaded (the runtime's load and the shutdown's
// registration, done again, change nothing).
void HostEnvironment::start(bool debug_mode, const char *package_key) {
    trace::initialize();
    try {
        initialize(debug_mode, package_key);
        if (bridge_.is_first_load()) {
            register_shutdown();
            create_default_app_domain();
        }
    } catch (const std::exception &error) {
        if (bridge_.has_handle() && !ran_out_of_memory(error)) {
            failed_start_ = error.what();
        }
        throw;
    }
    started_ = true;
    if (!bridge_.is_first_load()) {
        join_domain();
    }
}

// Asked again by later starts while the answer is no: every entry point is
// resolved by then.
void HostEnvironment::join_domain() {
    domain_ready_ = coreclr_wrap_is_domain_initialized_() != 0;
    if (!domain_ready_) {
        trace::info("%s", kDomainNotStarted);
        throw std::runtime_error(kDomainNotStarted);
    }
}

// Registered once the runtime is loaded, so that the shutdown runs before the
// runtime library's own static objects are destroyed (exit handlers run in
// the reverse order of their registration) when an exit() comes before the
// interpreter's end, where it runs otherwise; and before the runtime starts,
// so that the runtime's own exit handler, registered as it starts, runs
// before it: the runtime knows the exit in every shutdown an exit() runs (it
// then releases and refuses nothing), and one before the start shuts down
// nothing.
void HostEnvironment::register_shutdown() {
    g_shutdown_host = this;
    fn_set_runtime_shutdown(&HostEnvironment::shut_down);
    if (std::atexit(&fn_shut_down_runtime_at_exit) != 0) {
        fn_set_runtime_shutdown(nullptr);
        throw std::runtime_error("the runtime's shutdown at exit cannot be registered");
    }
}

// The managed side drops the Python references it kept: holding the
// interpreter lock, or after the interpreter's end, when they are left alone.
void HostEnvironment::shut_down() {
    HostEnvironment &host = *g_shutdown_host;
    if (host.coreclr_wrap_shutdown_ != nullptr && host.domain_ready_ && !g_runtime_statics_gone) {
        trace::info("Shutdowning .NET Core host...");
        trace::info(".NET Core host is down: %d", host.coreclr_wrap_shutdown_());
    }
    host.domain_ready_ = false;
}

pal::string_t HostEnvironment::get_libcoreclr_wrap_name() const {
    return library_file(debug_mode_ ? kDebugBridgeStem : kBridgeStem);
}

void HostEnvironment::complete_app_folders(pal::folder_list &folders, const pal::string_t &netcore_dir) {
    for (const auto &folder : folders) {
        if (folder == netcore_dir) {
            return;
        }
    }
    folders.push_back(netcore_dir);
}

void HostEnvironment::initialize(bool debug_mode, const char *package_key) {
    trace::info("Initializing .NET Core host...");
    exe_path_ = pal::get_entry_point_exe();
    const pal::string_t exe_dir = pal::path_get_directory(exe_path_);
    if (exe_dir.empty()) {
        // Nothing may be loaded by bare name from the loader's search path.
        throw std::runtime_error("the folder of the interpreter cannot be found (executable path '" + exe_path_ +
                                 "')");
    }
    debug_mode_ = debug_mode;

    pal::string_t root;
    netcore_dir_ = exe_dir;
    if (read_root(package_variable("NETCORE_WRAPPER_NETCORE_DIR", package_key), root)) {
        // The release bridge decides the folder, in debug mode too.
        if (!pal::get_major_netcore_path(root, library_file(kBridgeStem), netcore_dir_)) {
            netcore_dir_ = exe_dir;
        }
    }
    trace::info("NETCORE_DIR: '%s'", netcore_dir_.c_str());

    pal::folder_list folders;
    if (read_root(package_variable("NETCORE_WRAPPER_ASSEMBLY_DIR", package_key), root)) {
        pal::get_app_folders(root, debug_mode_, folders);
    } else {
        folders.push_back(exe_dir);
    }
    complete_app_folders(folders, netcore_dir_);
    leave_out_split_folders(folders);
    app_paths_ = pal::join(folders, ':');
    trace::info("PRODUCT_ASSEMBLY_DIR: '%s'", app_paths_.c_str());

    // Held from a start that ran out of memory after loading it, which is
    // still the first load.
    if (!bridge_.has_handle()) {
        const pal::string_t bridge_path = pal::build_path(netcore_dir_, get_libcoreclr_wrap_name());
        trace::verbose("Loading: '%s'", bridge_path.c_str());
        bridge_ = DynamicLibrary::load(bridge_path);
        bridge_.set_can_free(false);
        trace::info("wrap dll loaded");
    }

    coreclr_wrap_initialize_ = bridge_.get_symbol<coreclr_wrap_initialize_fn>("coreclr_wrap_initialize");
    coreclr_wrap_create_delegate_ =
        bridge_.get_symbol<coreclr_wrap_create_delegate_fn>("coreclr_wrap_create_delegate");
    coreclr_wrap_shutdown_ = bridge_.get_symbol<coreclr_wrap_noargs_fn>("coreclr_wrap_shutdown");
    coreclr_wrap_is_domain_initialized_ =
        bridge_.get_symbol<coreclr_wrap_noargs_fn>("coreclr_wrap_is_domain_initialized");

    if (bridge_.is_first_load()) {
        auto load = bridge_.get_symbol<coreclr_wrap_load_fn>("coreclr_wrap_load");
        const pal::string_t runtime_path = pal::build_path(netcore_dir_, library_file(kRuntimeStem));
        trace::verbose("Loading2: '%s'", runtime_path.c_str());
        std::atexit(&mark_runtime_statics_gone); // refused only once an exit() has run every handler
        if (load(runtime_path.c_str()) == 0) {
            throw std::runtime_error("init coreclr wap");
        }
    }
    trace::info(".NET Core host ready.");
}

bool HostEnvironment::create_default_app_domain() {
    if (domain_ready_) {
        return false;
    }
    trace::info("Creating default AppDomain...");
    trace::verbose("APP_PATH: '%hs'", app_paths_.c_str());
    trace::verbose("APP_NI_PATHS: '%hs'", app_paths_.c_str());
    trace::verbose("NATIVE_DLL_SEARCH_DIRECTORIES: '%hs'", app_paths_.c_str());
    const char *keys[] = {"TRUSTED_PLATFORM_ASSEMBLIES", "APP_PATHS", "APP_NI_PATHS",
                          "NATIVE_DLL_SEARCH_DIRECTORIES", "AppDomainCompatSwitch"};
    const char *values[] = {"", app_paths_.c_str(), app_paths_.c_str(), app_paths_.c_str(),
                            "UseLatestBehaviorWhenTFMNotSpecified"};
    constexpr int32_t count = sizeof(keys) / sizeof(keys[0]);
    trace::verbose("HOST_EXE_PATH: '%hs'", exe_path_.c_str());
    const char *domain_name = ZorvikDomainName;
    int32_t status = coreclr_wrap_initialize_(exe_path_.c_str(), domain_name, count, keys, values);
    if (status != 0) {
        throw CoreClrInitException(status, exe_path_, domain_name, count, keys, values);
    }
    domain_ready_ = true;
    trace::info("Default AppDomain ready.");
    return true;
}

int32_t HostEnvironment::try_create_delegate(const char *assembly, const char *class_name,
                                             const char *method, void **delegate) const {
    return coreclr_wrap_create_delegate_(assembly, class_name, method, delegate);
}
