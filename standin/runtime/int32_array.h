// Managed arrays and sequences of Int32: protocol collections whose items are
// boxed System.Int32 values, so the protocol entries serve them as they serve
// every collection.  An array's type is "System.Int32[]", derived from
// System.Array; a sequence is a plain enumerable.
#ifndef ZORVIK_STANDIN_RUNTIME_INT32_ARRAY_H
#define ZORVIK_STANDIN_RUNTIME_INT32_ARRAY_H

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "host/managed_abi.h"
#include "standin/runtime/protocol_objects.h"

namespace zstandin {

std::shared_ptr<RuntimeType> int32_type();

std::shared_ptr<ItemCollection> new_int32_array(const std::vector<int32_t> &values);

// The values of the items; nullopt after raising System.InvalidCastException
// for an item that is no Int32.
std::optional<std::vector<int32_t>> int32_values(const ItemCollection &collection);

// What an Int32[] parameter receives from a VariantArg: kind 0 (or 1) the
// Int32 array behind the handle (null for null), kind 2 a new array of the
// items of a Python list, kind 3 of a Python sequence, read through the
// module's callbacks.  Nullopt after raising.
std::optional<std::shared_ptr<ItemCollection>> int32_array_argument(const ManagedCall &call, const VariantArg *arg);

} // namespace zstandin

#endif
