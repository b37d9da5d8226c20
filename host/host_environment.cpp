#include "host/host_environment.h"

#include <cinttypes>
#include <cstdio>
#include <stdexcept>

#include "host/trace.h"

extern "C" {
const char *ZorvikDomainName = "ZorvikCLRHostDomain";
const char *HostNotReady = "CLR Host is not ready";
}

namespace {

const pal::string_t kBridgeName = pal::string_t("libzorvik.embed.coreclrwrap") + pal::kLibrarySuffix;
const pal::string_t kDebugBridgeName = pal::string_t("libzorvik.embed.coreclrwrap.debug") + pal::kLibrarySuffix;
const pal::string_t kRuntimeName = pal::string_t("libcoreclr") + pal::kLibrarySuffix;

pal::string_t package_variable(const char *name, const char *package_key) {
    return pal::string_t(name) + "_" + (package_key != nullptr ? package_key : "");
}

} // namespace

CoreClrInitException::CoreClrInitException(int32_t status, const pal::string_t &exe_path,
                                           const char *domain_name, int32_t property_count,
                                           const char **keys, const char **values) {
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
    static HostEnvironment host;
    if (!host.failed_start_.empty()) {
        throw std::runtime_error(host.failed_start_);
    }
    if (!host.bridge_.has_handle()) {
        host.start(debug_mode, package_key);
    }
    return host;
}

void HostEnvironment::start(bool debug_mode, const char *package_key) {
    trace::initialize();
    try {
        initialize(debug_mode, package_key);
        if (bridge_.is_first_load()) {
            create_default_app_domain();
        } else {
            domain_ready_ = coreclr_wrap_is_domain_initialized_() != 0;
        }
    } catch (const std::exception &error) {
        if (bridge_.has_handle()) {
            failed_start_ = error.what();
        }
        throw;
    }
}

const pal::string_t &HostEnvironment::get_libcoreclr_wrap_name() const {
    return debug_mode_ ? kDebugBridgeName : kBridgeName;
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
    debug_mode_ = debug_mode;

    pal::string_t root;
    netcore_dir_ = exe_dir;
    if (pal::getenv(package_variable("NETCORE_WRAPPER_NETCORE_DIR", package_key).c_str(), root)) {
        // The release bridge decides the folder, in debug mode too.
        if (!pal::get_major_netcore_path(root, kBridgeName, netcore_dir_)) {
            netcore_dir_ = exe_dir;
        }
    }
    trace::info("NETCORE_DIR: '%s'", netcore_dir_.c_str());

    pal::folder_list folders;
    if (pal::getenv(package_variable("NETCORE_WRAPPER_ASSEMBLY_DIR", package_key).c_str(), root)) {
        pal::get_app_folders(root, debug_mode_, folders);
    } else {
        folders.push_back(exe_dir);
    }
    complete_app_folders(folders, netcore_dir_);
    app_paths_ = pal::join(folders, ':');
    trace::info("PRODUCT_ASSEMBLY_DIR: '%s'", app_paths_.c_str());

    const pal::string_t bridge_path = pal::build_path(netcore_dir_, get_libcoreclr_wrap_name());
    trace::verbose("Loading: '%s'", bridge_path.c_str());
    bridge_ = DynamicLibrary::load(bridge_path);
    trace::info("wrap dll loaded");
    bridge_.set_can_free(false);

    coreclr_wrap_initialize_ = bridge_.get_symbol<coreclr_wrap_initialize_fn>("coreclr_wrap_initialize");
    coreclr_wrap_create_delegate_ =
        bridge_.get_symbol<coreclr_wrap_create_delegate_fn>("coreclr_wrap_create_delegate");
    coreclr_wrap_shutdown_ = bridge_.get_symbol<coreclr_wrap_noargs_fn>("coreclr_wrap_shutdown");
    coreclr_wrap_is_domain_initialized_ =
        bridge_.get_symbol<coreclr_wrap_noargs_fn>("coreclr_wrap_is_domain_initialized");

    if (bridge_.is_first_load()) {
        auto load = bridge_.get_symbol<coreclr_wrap_load_fn>("coreclr_wrap_load");
        const pal::string_t runtime_path = pal::build_path(netcore_dir_, kRuntimeName);
        trace::verbose("Loading2: '%s'", runtime_path.c_str());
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

HostEnvironment::~HostEnvironment() {
    // Runs after the interpreter is finalised: the managed side may still call
    // the registered callbacks while it shuts down, and those refuse to touch
    // Python once it is gone.
    if (coreclr_wrap_shutdown_ != nullptr && domain_ready_ && bridge_.has_handle() &&
        bridge_.is_first_load()) {
        trace::info("Shutdowning .NET Core host...");
        trace::info(".NET Core host is down: %d", coreclr_wrap_shutdown_());
    }
    domain_ready_ = false;
}
