// The managed side reading a Python list or sequence it takes for T[] (a
// kind-2 or kind-3 VariantArg): the length through the collection
// callbacks, then each item through the module's typed callbacks of T's
// generic code, which convert it as T's own converter does.
#ifndef ZORVIK_STANDIN_RUNTIME_PYTHON_TYPED_ITEMS_H
#define ZORVIK_STANDIN_RUNTIME_PYTHON_TYPED_ITEMS_H

#include <memory>
#include <optional>
#include <vector>

#include "host/managed_abi.h"
#include "standin/runtime/generic_collection.h"

namespace zstandin {

// The items in the form the code's collections keep them; nullopt after
// raising the managed exception a failed callback gives (the Python
// exception's text in it), or System.NotSupportedException for a code
// without typed tables.
std::optional<std::vector<GenericItem>> typed_python_items(const ManagedCall &call, const GenericCode &code,
                                                           const VariantArg &source);

// The elements of a class array argument of the code: a managed array of
// the type named, or a Python list or sequence read through the code's
// typed tables, each element the managed object it is (null for None);
// nullopt after raising (a null array: System.ArgumentNullException naming
// `parameter`).
std::optional<std::vector<std::shared_ptr<ManagedObject>>> class_array_elements(const ManagedCall &call,
                                                                                const VariantArg &source,
                                                                                const char *code,
                                                                                const char *array_type,
                                                                                const char *parameter);

// An element of a nested array given as a Python list or sequence: a new
// array of the inner code `code`, its items read as that array's own;
// nullopt after raising.
std::optional<GenericItem> python_inner_array(const ManagedCall &call, const char *code, const VariantArg &source);

} // namespace zstandin

#endif
