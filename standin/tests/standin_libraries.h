// The stand-in libraries as the module reaches them: the bridge opened from
// the runtime folder by path, its entry points, and the runtime library that
// the bridge loaded, for the control API.
#ifndef ZORVIK_STANDIN_TESTS_STANDIN_LIBRARIES_H
#define ZORVIK_STANDIN_TESTS_STANDIN_LIBRARIES_H

#include <stdexcept>
#include <string>

#include "host/managed_abi.h"

struct BridgeEntries {
    coreclr_wrap_load_fn load;
    coreclr_wrap_initialize_fn initialize;
    coreclr_wrap_create_delegate_fn create_delegate;
    coreclr_wrap_noargs_fn shutdown;
    coreclr_wrap_noargs_fn is_domain_initialized;
};

std::string bridge_path(const std::string &runtime_dir, bool debug);
std::string runtime_path(const std::string &runtime_dir);

// Throw std::runtime_error when the library or an entry is missing.
BridgeEntries open_bridge(const std::string &path);
void *loaded_library(const std::string &path); // only one already loaded
void *library_symbol(void *library, const char *name);

template <typename Fn> Fn library_function(void *library, const char *name) {
    return reinterpret_cast<Fn>(library_symbol(library, name));
}

// A control API function of the runtime library, typed by its declaration.
#define ZSTANDIN_CONTROL(library, name) library_function<decltype(&name)>(library, #name)

#endif
