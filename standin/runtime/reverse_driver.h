// The reverse-call driver: calls any position of the reverse-entry table the
// module registered, as the managed side calls it, from 64-bit words, with a
// slot record of the size the catalogue gives the entry.  Tests use it to
// reach every reverse entry without a managed caller of their own.
#ifndef ZORVIK_STANDIN_RUNTIME_REVERSE_DRIVER_H
#define ZORVIK_STANDIN_RUNTIME_REVERSE_DRIVER_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "host/managed_abi.h"

namespace zstandin {

struct ReverseSignature {
    const char *name;
    const char *params; // native C types, space-separated
    const char *result; // the result storage's C type; "" for none
    uint8_t words;      // 64-bit words the arguments take (a VariantArg two: kind, value)
    uint8_t slots;      // objects of the slot record
    int (*call)(void *entry, PyObject *impl, const uint64_t *words, void *result, PyObject **slots);
};

// Generated from the catalogue, one per position.
extern const ReverseSignature kReverseSignatures[ZORVIK_REVERSE_ENTRY_COUNT];

// The position of the entry of that name ("rwpPy_..."); -1 for none.
int32_t reverse_position_named(const char *name);

// What the managed side does with an entry's result storage while the slot
// record still keeps what the entry handed out (a Python list it reads item
// by item).
using ReverseResultReader = std::function<void(const void *storage)>;

// Calls a position as the managed side does: the entry's answer (1 or 0, or
// negative when the position cannot be called), the result storage copied to
// `result`, and on 0 the Python error's text in `failure`; on 1 `read` is
// given the storage before the slot record is released.
int32_t call_reverse_position(int32_t position, PyObject *impl, const uint64_t *words, int32_t word_count,
                              void *result, size_t result_size, std::string *failure,
                              const ReverseResultReader &read = nullptr);

// The managed side's call of a Python implementation's member: the position
// of that name with its catalogued word count; a Python error (or a position
// that cannot be called) throws the ManagedFault the managed caller sees.
void call_python_member(const char *name, PyObject *impl, const uint64_t *words, void *result, size_t result_size);

} // namespace zstandin

#endif
