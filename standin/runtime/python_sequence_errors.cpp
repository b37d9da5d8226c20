#include "standin/runtime/python_sequence_errors.h"

#include <string>

#include "standin/runtime/managed_exception.h"
#include "standin/runtime/python_refs.h"
#include "standin/runtime/python_sequence_text.h"
#include "standin/runtime/registrations.h"

namespace zstandin {

std::string take_python_failure_text() {
    catch_and_clear_error_fn catch_and_clear = registrations().catch_and_clear_error;
    PyObject *text = nullptr;
    PyStringArg view{};
    if (catch_and_clear == nullptr || catch_and_clear(&text, &view) != 0) {
        return "a Python callback failed without an exception";
    }
    // The text object owns the storage the view points into.
    std::optional<PyRef> owner = PyRef::adopt(text);
    return utf8_of_view(view);
}

void raise_python_failure(const char *type) { raise_managed_exception(type, take_python_failure_text()); }

void raise_missing_callback(int table, int position) {
    raise_managed_exception("System.InvalidOperationException", "no Python callback at position " +
                                                                    std::to_string(position) + " of static table " +
                                                                    std::to_string(table));
}

} // namespace zstandin
