// Binding of managed static methods by assembly, class and method name.
#ifndef ZORVIK_HOST_BINDING_H
#define ZORVIK_HOST_BINDING_H

#include <cstdint>
#include <string>

std::string missing_method_error_message(const char *assembly, const char *class_name,
                                         const char *method, int32_t status);

struct MethodBinding {
    const char *method;
    void **slot;
};

// Binds the methods in order, stopping at the first failure; then `error`
// holds the binding message and the later slots stay null.
bool bind_methods(const char *assembly, const char *class_name, const MethodBinding *methods,
                  size_t count, std::string &error);

#endif
