// The managed side reading every item of a Python object it was handed (a
// kind-2 or kind-3 VariantArg) through the module's callbacks, the way a
// managed parameter of that sort reads it.
#ifndef ZORVIK_STANDIN_RUNTIME_PYTHON_SEQUENCE_READERS_H
#define ZORVIK_STANDIN_RUNTIME_PYTHON_SEQUENCE_READERS_H

#include <optional>
#include <vector>

#include "standin/runtime/python_sequence_values.h"

namespace zstandin {

enum class PythonItemsAs {
    enumerable, // its enumerator, stepped to the end, then dropped
    iterator,   // stepped to the end
    list,       // list length, then list item reads
    sequence,   // sequence length, then sequence item reads
};

// The items in order; null after raising the managed exception that a
// failure gives (the Python exception taken by catch-and-clear).
std::optional<std::vector<ManagedValue>> read_python_items(const ManagedCall &call, PyObject *target,
                                                           PythonItemsAs how);

} // namespace zstandin

#endif
