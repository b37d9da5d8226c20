/*
 * Resolves a list of managed static methods into the caller's slots through the process-wide host,
 * and turns the first nonzero status into a readable message.
 */
#include "host/binding.h"

#include "host/host_environment.h"

std::string missing_method_error_message(const char *assembly, const char *class_name,
                                         const char *method, int32_t status) {
    return std::string("While initializing the host for the '") + class_name + " (Assembly=" + assembly +
           ")' type, an error occurred - Method '" + method + "' not found (error=" + std::to_string(status) +
           ")";
}

bool bind_methods(const char *assembly, const char *class_name, const MethodBinding *methods,
                  size_t count, std::string &error) {
    // With no arguments this starts the host if nothing has yet, and it throws when that start
    // fails, so a false return is not the only failure.
    const HostEnvironment &host = HostEnvironment::instance();
    for (size_t i = 0; i < count; ++i) {
        int32_t status = host.try_create_delegate(assembly, class_name, methods[i].method, methods[i].slot);
        if (status != 0) {
            error = missing_method_error_message(assembly, class_name, methods[i].method, status);
            return false;
        }
    }
    return true;
}
