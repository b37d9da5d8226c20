// A list argument as a managed IList parameter takes it: the items of a
// collection handed over by its handle (copied; null: none), or of a Python
// list (kind 2) or sequence (kind 3), read item by item through the module's
// callbacks.
#ifndef ZORVIK_STANDIN_RUNTIME_LIST_ARGUMENT_H
#define ZORVIK_STANDIN_RUNTIME_LIST_ARGUMENT_H

#include <optional>
#include <vector>

#include "host/managed_abi.h"
#include "standin/runtime/protocol_objects.h"

namespace zstandin {

// The items; nullopt after raising.
std::optional<std::vector<ProtocolItem>> list_argument_items(const ManagedCall &call, const VariantArg *list);

} // namespace zstandin

#endif
