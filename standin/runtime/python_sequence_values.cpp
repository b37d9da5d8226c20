#include "standin/runtime/python_sequence_values.h"

#include <utility>

#include "standin/runtime/managed_exception.h"
#include "standin/runtime/never_destroyed.h"
#include "standin/runtime/python_sequence_entries.h"
#include "standin/runtime/python_sequence_errors.h"
#include "standin/runtime/python_sequence_text.h"

namespace zstandin {

namespace {

constexpr uint32_t kRefHandle = 0, kValueHandle = 1, kStr = 2;

std::optional<std::u16string> copy_str(PyObject *str) {
    auto read = static_callback<py_read_string_fn>(ZORVIK_STATIC_READ, 0);
    if (read == nullptr) {
        raise_missing_callback(ZORVIK_STATIC_READ, 0);
        return std::nullopt;
    }
    PyStringArg view{};
    if (read(str, &view) != 1) {
        raise_python_failure(kPythonExceptionType);
        return std::nullopt;
    }
    return utf16_of_view(view);
}

} // namespace

std::optional<ManagedValue> copy_variant(const ManagedCall &call, const VariantArg &arg) {
    ManagedValue value;
    value.kind = arg.kind;
    if (arg.kind == kRefHandle || arg.kind == kValueHandle) {
        if (arg.value != nullptr && !(value.object = call.instance(arg.value))) {
            return std::nullopt;
        }
    } else if (arg.kind == kStr) {
        if (!(value.text = copy_str(static_cast<PyObject *>(arg.value)))) {
            return std::nullopt;
        }
    } else if (!(value.python = PyRef::take(static_cast<PyObject *>(arg.value)))) {
        raise_managed_exception("System.InvalidOperationException", "the object primitives are not registered");
        return std::nullopt;
    }
    return value;
}

BoundedLog<ManagedValue> &received_values() {
    static auto &instance = never_destroyed<BoundedLog<ManagedValue>>(kReceivedValues);
    return instance;
}

// Dropping a reference may run Python code that comes back here: the log
// drops what it held once it is empty.
void clear_received_values() { received_values().clear(); }

} // namespace zstandin
