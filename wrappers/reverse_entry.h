// Reverse entries: the functions through which the managed side calls a
// member of a Python implementation of an interface.  Each generated entry
// packs its native arguments into ReverseValue slots and calls
// fn_reverse_call with its description.
//
// Contract of an entry: the implementation (borrowed), the arguments, the
// result's storage for a method with a result or a getter, and last the
// caller's slot record.  Every Python object the entry makes or receives is
// stored into the next slot as soon as it exists, the value the Python call
// gave last; the caller releases them all after the call, so anything the
// result storage points into (a handle, a str's view) lives until then.  The
// entry returns 1, or 0 with the Python error left pending.
#ifndef ZORVIK_WRAPPERS_REVERSE_ENTRY_H
#define ZORVIK_WRAPPERS_REVERSE_ENTRY_H

#include <cstdint>

#include "core/python.h"
#include "wrappers/dispatch.h"

namespace zorvik {

union ReverseValue {
    int32_t i32;
    uint32_t u32;
    int16_t i16;
    uint16_t u16;
    uint8_t u8;
    uint64_t u64;
    void *h;
    VariantArg va;
    PyObject *o;
    struct {
        int32_t value;
        int32_t *changed;   // 1 when the Python method put another object into the list
        int32_t *new_value; // then the bool it put there
    } byref;
};

// How a managed argument becomes a Python one.
enum class ReverseForm : uint8_t {
    Int32,     // an int
    UInt32,    // an int from an unsigned value
    UInt16,    // an int from an unsigned 16-bit value
    Bool,      // True or False
    I32Conv,   // an enumeration of that width: its converter to Python
    I16Conv,
    U8Conv,
    U16Conv,
    U32Conv,
    U64Conv,
    Handle,    // an owned handle, wrapped by the converter (None for null)
    Variant,   // a VariantArg by value, through the converter
    Object,    // a Python object the managed side made; its reference passes
    ByRefBool, // a one-item list holding the bool, read back after the call
};

struct ReverseParam {
    ReverseForm form;
    const void *convert; // *Conv, Handle, Variant: the converter to Python
};

enum class ReverseKind : uint8_t { Method, Getter, Setter };

struct ReverseDescription {
    const char *name;       // the Python member called, read or assigned
    PyObject **interned;    // its interned name, made on first use
    ReverseKind kind;
    const ReverseParam *params;
    uint8_t param_count;
    Converter result;       // "O&" converter into the result storage; null: nothing is converted
};

int fn_reverse_call(const ReverseDescription &entry, PyObject *impl, ReverseValue *args, void *result,
                    PyObject **slots);

} // namespace zorvik

// Reverse entries leave the module under their own names.
#define ZORVIK_REVERSE_ENTRY extern "C" ZORVIK_EXPORT

#endif
