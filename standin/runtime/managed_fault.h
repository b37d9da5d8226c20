// Failures that operations below the entries throw: a managed exception for
// the entry to raise, or word that one has been raised already, and memory
// that runs out.  The entry catches them (`guarded`) and answers its failure
// value; what an entry leaves uncaught its boundary raises
// (runtime/entry_boundary.h).
#ifndef ZORVIK_STANDIN_RUNTIME_MANAGED_FAULT_H
#define ZORVIK_STANDIN_RUNTIME_MANAGED_FAULT_H

#include <optional>
#include <string>
#include <type_traits>

#include "standin/runtime/managed_exception.h"

namespace zstandin {

struct ManagedFault {
    std::string exception_type;
    std::string message;
};

// An argument was refused and its exception raised (a bad handle, a value of
// the wrong type): the entry only has to stop.
struct AlreadyRaised {};

// Raises what the C++ exception being handled stands for: a ManagedFault its
// managed exception, AlreadyRaised nothing more, std::bad_alloc and
// std::length_error (memory an operation could not have)
// System.OutOfMemoryException, any other
// System.Runtime.InteropServices.SEHException, as the managed side answers a
// foreign exception.  The unwind of a thread the interpreter's finalisation
// ends (in Python code the operation ran) is no fault: it goes on, and
// nothing is raised on that thread.  Call it only inside a catch handler.
void raise_current_fault();
// Rethrows the unwind of a thread the interpreter's finalisation ends, and
// returns for any other exception: a handler that cleans up through Python
// (a stream's seek) calls it first.  Call it only inside a catch handler.
void pass_on_thread_end();

// operation() with its faults raised: nullopt after a fault, and `true` for
// an operation without result.
template <typename Operation> auto guarded(Operation operation) {
    using Result = decltype(operation());
    using Answer = std::conditional_t<std::is_void_v<Result>, bool, Result>;
    try {
        if constexpr (std::is_void_v<Result>) {
            operation();
            return std::optional<Answer>(true);
        } else {
            return std::optional<Answer>(operation());
        }
    } catch (...) {
        raise_current_fault();
    }
    return std::optional<Answer>();
}

} // namespace zstandin

#endif
