// Failures that operations below the entries throw: a managed exception for
// the entry to raise, or word that one has been raised already.  The entry
// catches them (`guarded`) and answers its failure value.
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
    } catch (const ManagedFault &fault) {
        raise_managed_exception(fault.exception_type, fault.message);
    } catch (const AlreadyRaised &) {
    }
    return std::optional<Answer>();
}

} // namespace zstandin

#endif
