// What the managed side keeps of a value a Python callback gave it.  A
// VariantArg only borrows, so the value is copied before the reference that
// keeps it alive is dropped: a managed object stays itself, a str becomes
// managed text, any other Python object is kept by a reference of its own.
#ifndef ZORVIK_STANDIN_RUNTIME_PYTHON_SEQUENCE_VALUES_H
#define ZORVIK_STANDIN_RUNTIME_PYTHON_SEQUENCE_VALUES_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/managed_abi.h"
#include "standin/runtime/bounded_log.h"
#include "standin/runtime/managed_call.h"
#include "standin/runtime/python_refs.h"

namespace zstandin {

struct ManagedValue {
    uint32_t kind = 0;                     // the VariantArg's kind
    std::shared_ptr<ManagedObject> object; // kinds 0 and 1; null for None
    std::optional<std::u16string> text;    // a str
    std::optional<PyRef> python;           // any other Python object
};

// The copy of a VariantArg a callback filled; null after raising the managed
// exception that a bad handle or an unreadable str deserves.
std::optional<ManagedValue> copy_variant(const ManagedCall &call, const VariantArg &arg);

// The values the control API's calls received, in order, until cleared: the
// last kReceivedValues (a test reads what one read or callback gave).
constexpr size_t kReceivedValues = 256;
BoundedLog<ManagedValue> &received_values();
void clear_received_values();

} // namespace zstandin

#endif
