/*
 * Builds library file names inside the runtime folder and wraps dlopen and dlsym so that a failure
 * becomes a std::runtime_error. open_bridge opens a library and fills the table of entries by
 * name, while loaded_library finds one already in the process. Nothing here closes a handle, so
 * entry points taken from it stay callable.
 */
#include "standin/tests/standin_libraries.h"

#include <dlfcn.h>

namespace {

std::string library_file(const std::string &dir, const char *stem) {
    return dir + "/lib" + stem + ZSTANDIN_LIBRARY_SUFFIX;
}

void *open_library(const std::string &path, int flags) {
    void *library = dlopen(path.c_str(), flags);
    if (library == nullptr) {
        // dlerror clears its message as it returns it, so it is called once and the result kept.
        const char *error = dlerror();
        throw std::runtime_error(error != nullptr ? error : "not loaded: " + path);
    }
    return library;
}

} // namespace

std::string bridge_path(const std::string &runtime_dir, bool debug) {
    return library_file(runtime_dir, debug ? "zorvik.embed.coreclrwrap.debug" : "zorvik.embed.coreclrwrap");
}

std::string runtime_path(const std::string &runtime_dir) { return library_file(runtime_dir, "coreclr"); }

BridgeEntries open_bridge(const std::string &path) {
    void *library = open_library(path, RTLD_NOW | RTLD_LOCAL);
    // The order must follow the fields of BridgeEntries: the last two share a type, so swapping
    // them would still compile.
    return {
        library_function<coreclr_wrap_load_fn>(library, "coreclr_wrap_load"),
        library_function<coreclr_wrap_initialize_fn>(library, "coreclr_wrap_initialize"),
        library_function<coreclr_wrap_create_delegate_fn>(library, "coreclr_wrap_create_delegate"),
        library_function<coreclr_wrap_noargs_fn>(library, "coreclr_wrap_shutdown"),
        library_function<coreclr_wrap_noargs_fn>(library, "coreclr_wrap_is_domain_initialized"),
    };
}

// With RTLD_NOLOAD dlopen gives null for a library not yet in the process, which open_library
// turns into a throw, so call this after the load.
void *loaded_library(const std::string &path) { return open_library(path, RTLD_NOW | RTLD_NOLOAD); }

void *library_symbol(void *library, const char *name) {
    void *address = dlsym(library, name);
    if (address == nullptr) {
        throw std::runtime_error(std::string("no such symbol: ") + name);
    }
    return address;
}
