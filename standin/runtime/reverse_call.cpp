#include "standin/runtime/reverse_call.h"

#include <string>
#include <utility>

#include "standin/runtime/handle_table.h"
#include "standin/runtime/managed_fault.h"
#include "standin/runtime/python_refs.h"
#include "standin/runtime/python_sequence_errors.h"
#include "standin/runtime/registrations.h"

namespace zstandin {

void *reverse_entry(int position) {
    void *const *table = registrations().reverse_entries;
    void *entry = table != nullptr && position >= 0 && position < ZORVIK_REVERSE_ENTRY_COUNT ? table[position]
                                                                                            : nullptr;
    if (entry == nullptr) {
        throw ManagedFault{"System.InvalidOperationException",
                           "no reverse entry at position " + std::to_string(position)};
    }
    return entry;
}

void release_slots(PyObject **slots, size_t count) {
    void *const *api = registrations().object_api;
    auto release = api != nullptr ? reinterpret_cast<py_xref_fn>(api[ZORVIK_OBJ_API_XDEC_REF]) : nullptr;
    for (size_t i = 0; i < count && release != nullptr; ++i) {
        if (slots[i] != nullptr) {
            drop_from_destructor(std::exchange(slots[i], nullptr), release);
        }
    }
}

void release_handles(void **handed, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        handles().release(handed[i]);
    }
}

void throw_too_many_handed_over() {
    throw ManagedFault{"System.InvalidOperationException", "more arguments handed over than the call has"};
}

void throw_python_failure() { throw ManagedFault{kPythonExceptionType, take_python_failure_text()}; }

} // namespace zstandin
