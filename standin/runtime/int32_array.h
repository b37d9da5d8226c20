// Managed Int32 arrays as the hand-written entries make and take them: arrays
// of the generic array class of Int32's code (generic_array.h), the one
// System.Int32[] the array entries serve, so that an Int32[] an entry answers
// is read, changed and passed back like any other.
#ifndef ZORVIK_STANDIN_RUNTIME_INT32_ARRAY_H
#define ZORVIK_STANDIN_RUNTIME_INT32_ARRAY_H

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "host/managed_abi.h"
#include "standin/runtime/generic_array.h"

namespace zstandin {

// A new array of the values; null after raising System.NotSupportedException
// when the stand-in serves no Int32 array class.
std::shared_ptr<GenericArray> new_int32_array(const std::vector<int32_t> &values);

// The values of an Int32 array's elements.
std::vector<int32_t> int32_values(const GenericArray &array);

// What an Int32[] parameter receives from a VariantArg: kind 0 (or 1) the
// Int32 array behind the handle (null for null), kind 2 a new array of the
// items of a Python list, kind 3 of a Python sequence, read through the
// module's callbacks.  Nullopt after raising.
std::optional<std::shared_ptr<GenericArray>> int32_array_argument(const ManagedCall &call, const VariantArg *arg);

} // namespace zstandin

#endif
