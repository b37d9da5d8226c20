// Calls of the module's typed Python-sequence callbacks (the table of tables
// registered eighth) as the managed side makes them: it knows the element
// type of each position, so it provides storage of the element's managed
// form, reads what the callback wrote there, then lets go of the reference
// handed to it and of any buffer it holds.
#ifndef ZORVIK_STANDIN_RUNTIME_PYTHON_GENERIC_CALLS_H
#define ZORVIK_STANDIN_RUNTIME_PYTHON_GENERIC_CALLS_H

#include <cstdint>
#include <optional>

#include "standin/runtime/python_sequence_values.h"

namespace zstandin {

// How the managed side reads a table: list item, sequence item, iterator step.
enum class GenericAccess : int32_t { list = 0, sequence = 1, iterator = 2 };

// The managed form of an element, as the callback writes it into `out`.
enum class ElementForm : int32_t { handle, variant, string, bytes, i8, u8, i16, u16, i32, u32, i64, u64, f32, f64 };

struct GenericCallResult {
    int32_t answer = 0;
    bool failed = false;
    bool kept = false;                 // a reference came back through `keep`
    uint64_t raw[4] = {};              // `out` as the callback left it
    std::optional<ManagedValue> value; // the element, as the managed side keeps it
};

// How an element in a VariantArg is read: by the variant converter's kinds
// (a str at kind 2, an int at 5, ...), or, for an interface's or an inner
// array's element, as the Python object it is from kind 2 up.
enum class VariantKinds { converter, objects };

// Null when no callback ran (nothing registered, position or form unknown:
// a managed exception raised).  With `managed_errors` a failure becomes the
// managed exception, else its Python exception stays pending.
std::optional<GenericCallResult> call_generic_callback(const ManagedCall &call, int32_t position,
                                                       GenericAccess access, ElementForm form, PyObject *target,
                                                       int32_t index, bool managed_errors,
                                                       VariantKinds kinds = VariantKinds::converter);

// Calls an element-taking slot (`slot` past 0) of the table at `position`
// with `element` passed by value, after an index when `with_index` (a list's
// set_item and insert): its answer, or null when no slot is there (a managed
// exception raised).  A failure's Python exception stays pending.
std::optional<int32_t> call_generic_element_callback(int32_t position, int32_t slot, PyObject *target,
                                                     bool with_index, int32_t index, VariantArg element);

} // namespace zstandin

#endif
