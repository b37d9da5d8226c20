// The process-wide runtime host: where the runtime and the assemblies are,
// the bridge library and its entry points, and whether the domain runs.
#ifndef ZORVIK_HOST_HOST_ENVIRONMENT_H
#define ZORVIK_HOST_HOST_ENVIRONMENT_H

#include <atomic>
#include <cstdint>
#include <exception>
#include <string>

#include "host/dynamic_library.h"
#include "host/managed_abi.h"
#include "host/pal.h"

extern "C" {
__attribute__((visibility("default"))) extern const char *ZorvikDomainName;
__attribute__((visibility("default"))) extern const char *HostNotReady;
}

class CoreClrInitException : public std::exception {
  public:
    CoreClrInitException(int32_t status, const pal::string_t &exe_path, const char *domain_name,
                         int32_t property_count, const char **keys, const char **values);
    const char *what() const noexcept override { return message_.c_str(); }
    int32_t status() const { return status_; }

  private:
    int32_t status_;
    std::string message_;
};

class HostEnvironment {
  public:
    // The first call with a package key starts the host; later calls return it.
    static HostEnvironment &instance(bool debug_mode = false, const char *package_key = nullptr);

    int32_t try_create_delegate(const char *assembly, const char *class_name, const char *method,
                                void **delegate) const;

  private:
    pal::string_t get_libcoreclr_wrap_name() const;
    HostEnvironment() = default;
    ~HostEnvironment() = default;
    HostEnvironment(const HostEnvironment &) = delete;
    HostEnvironment &operator=(const HostEnvironment &) = delete;

    void start(bool debug_mode, const char *package_key);
    void initialize(bool debug_mode, const char *package_key);
    bool create_default_app_domain();
    void join_domain();
    void register_shutdown();
    static void shut_down();
    static void complete_app_folders(pal::folder_list &folders, const pal::string_t &netcore_dir);

    pal::string_t exe_path_;
    pal::string_t netcore_dir_;
    pal::string_t app_paths_;
    DynamicLibrary bridge_;
    coreclr_wrap_initialize_fn coreclr_wrap_initialize_ = nullptr;
    coreclr_wrap_create_delegate_fn coreclr_wrap_create_delegate_ = nullptr;
    coreclr_wrap_noargs_fn coreclr_wrap_shutdown_ = nullptr;
    coreclr_wrap_noargs_fn coreclr_wrap_is_domain_initialized_ = nullptr;
    // Read by the shutdown an exit() on another thread runs while the start may still set it.
    std::atomic<bool> domain_ready_{false};
    bool debug_mode_ = false;
    // Set when a start failed after the bridge was held, but for want of
    // memory: later starts report it again instead of using entry points that
    // may never have been resolved.
    std::string failed_start_;
    // Set once a start got past the domain's creation.
    bool started_ = false;
};

#endif
