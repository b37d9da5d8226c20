// Method tables of the protocol types, put together from their parts (own
// methods, get_type, builtins) and closed by the interpreter's sentinel.
#ifndef ZORVIK_PROTOCOLS_METHOD_TABLES_H
#define ZORVIK_PROTOCOLS_METHOD_TABLES_H

#include <array>

#include "core/python.h"

template <size_t... N>
constexpr std::array<PyMethodDef, (N + ... + 0) + 1> fn_join_methods(const std::array<PyMethodDef, N> &...parts) {
    std::array<PyMethodDef, (N + ... + 0) + 1> joined{};
    size_t at = 0;
    auto append = [&joined, &at](const auto &part) {
        for (const PyMethodDef &method : part) {
            joined[at++] = method;
        }
    };
    (append(parts), ...);
    joined[at] = PyMethodDef{nullptr, nullptr, 0, nullptr};
    return joined;
}

// A method taking keyword arguments, as the table stores it.
inline PyCFunction fn_keywords_method(PyCFunctionWithKeywords method) {
    return reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)(void)>(method));
}

#endif
