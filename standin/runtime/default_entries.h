// The behaviour every catalogued entry has until a hand-written table
// replaces it: the call is logged (and can be made to throw) and answers
// zero, a null handle or nothing, leaving out parameters as the caller set
// them.
#ifndef ZORVIK_STANDIN_RUNTIME_DEFAULT_ENTRIES_H
#define ZORVIK_STANDIN_RUNTIME_DEFAULT_ENTRIES_H

#include <cstdint>
#include <iterator>
#include <type_traits>

#include "host/managed_abi.h"
#include "standin/runtime/managed_call.h"
#include "standin/runtime/method_registry.h"

namespace zstandin {

// The nullable argument and result records: the flag, then a pointer-sized
// value (going in, a pointer to the value's VariantArg; coming back, the
// handle of the boxed value).
struct NullableRecord {
    uint32_t has_value;
    uint64_t value;
};
// The record of an Int32 or Boolean element: one word, flag then value.
struct NullableWord {
    uint32_t has_value;
    int32_t value;
};

// The record of a DateTime or TimeSpan argument that carries the value
// itself: the flag, then the 64-bit value (0 when empty).
struct NullableValue {
    uint32_t has_value;
    int64_t value;
};

struct EntryName {
    const char *class_name;
    const char *method;
};

// A result the managed side builds itself (a string, a managed object) is
// None by default, made through the module's object primitives.
PyObject *default_python_result();
// Whether that result is null instead (a managed null), for tests; a
// hand-written entry of such a result may answer the same.
void set_null_python_results(bool enabled);
bool null_python_results();

// The answer of an entry: zero, a null handle, nothing, or None unless the
// call failed (its exception raised).
template <typename R> R default_answer(bool failed) {
    if constexpr (std::is_same_v<R, PyObject *>) {
        return failed ? nullptr : default_python_result();
    } else if constexpr (!std::is_void_v<R>) {
        return R{};
    }
}

template <const EntryName &Name, typename R, typename... Args> R default_entry(Args...) {
    ManagedCall call(Name.class_name, Name.method);
    return default_answer<R>(call.intercepted());
}

} // namespace zstandin

#endif
