// Calls of managed entries from Python, driven by generated data: the
// arguments of each overload attempt are converted into slots, a thunk of the
// entry's native signature (one per distinct signature in the catalogue)
// makes the call, and the result is converted by its kind.
//
// Arguments are parsed as PyArg_ParseTupleAndKeywords would parse them with
// the attempt's "O&..." format and keyword list.  A call with exactly the
// positional arguments an attempt takes runs its converters directly; any
// other call goes through the interpreter's parser itself, so every error
// text is the interpreter's own.
#ifndef ZORVIK_WRAPPERS_DISPATCH_H
#define ZORVIK_WRAPPERS_DISPATCH_H

#include <cstddef>
#include <cstdint>

#include "core/conv_bytes.h"
#include "core/host_table.h"
#include "core/python.h"
#include "wrappers/nullable.h"

namespace zorvik {

// The native arguments of the widest entry (the instance, the parameters, a
// filled record) and the overload attempts of one callable, own and inherited,
// that the call path takes; the generator refuses a member beyond them.
constexpr size_t kMaxSlots = 16;
constexpr size_t kMaxAttempts = 32;

union ArgValue {
    int32_t i32;
    int64_t i64;
    float f32;
    double f64;
    int8_t i8;
    uint8_t u8;
    int16_t i16;
    uint16_t u16;
    uint32_t u32;
    uint64_t u64;
    void *h;
    PyObject *o;
    VariantArg va;
    PyStringArg sa;
    PyBytesArg ba;
    uint8_t guid[16]; // a GUID record the caller passes or the entry fills
    int64_t dt[2];    // a DateTime record the entry fills: the word, the offset
    NullableSlot ns;  // a nullable argument: its record and the value's storage
    NullableRecord nr; // a nullable record the entry fills
    NullableWord nw;   // the one-word nullable record the entry fills
};

// Where a by-reference parameter's entry hands its output out: a
// structure's handle, a Boolean's integer.
union ArgOut {
    void *h;
    int32_t i32;
};

// One native argument: its value, and for an out or by-reference parameter
// the list the value is stored into after the call (a by-reference one's
// value is its input, and the entry hands its output out in `out`).
struct ArgSlot {
    ArgValue value;
    PyObject *list;
    ArgOut out;
};

// Calls `entry` with the slots as its native arguments and stores its
// result.
using Thunk = void (*)(void *entry, ArgSlot *args, ArgValue *result);

using Converter = int (*)(PyObject *, void *);

// How a native result becomes a Python object.  The *Conv kinds call the
// converter of the declared type with the value of that width.
enum class ResultKind : uint8_t {
    None,
    Int32,
    Int64,
    Float,
    Double,
    Bool,
    I32Conv,
    I32ConvOrNone, // None for 0, which names no member of the enumeration
    I16Conv,
    U8Conv,
    U16Conv,
    U32Conv,
    U64Conv,
    Int8, // the unsigned and narrow integers as int
    UInt8,
    Int16,
    UInt16,
    UInt32,
    UInt64,
    TimeSpan, // a tick count
    HandleConv,
    OutVariantConv, // the converter reads the record the entry filled (the last slot)
    OutGuid,        // a GUID record the entry filled (the last slot)
    OutDateTime,    // a DateTime record the entry filled (the last slot)
    OutNullable,    // a nullable record the entry filled (the last slot); convert: its NullableDescription
    Object,         // a Python object the entry built, returned as it is
};

struct ResultDescription {
    ResultKind kind;
    uint32_t handle_kind; // HandleConv: how a result that cannot be used is released
    const void *convert;
};

// The result is a record the entry fills, passed as its last argument.
inline bool fn_result_fills_record(const ResultDescription &result) {
    return result.kind == ResultKind::OutVariantConv || result.kind == ResultKind::OutGuid ||
           result.kind == ResultKind::OutDateTime || result.kind == ResultKind::OutNullable;
}

// Value: the converter writes the slot's value.  OutList: an out parameter's
// list.  Buffer: a bytes-like argument held for the call, in a buffer record
// the caller provides and releases.  ByRef: a list whose item 0 the element
// converter makes the input value; the output replaces it after the call.
enum class ParamTarget : uint8_t { Value, OutList, Buffer, ByRef };

struct ParamDescription {
    Converter convert;
    ParamTarget target;
    // OutList, ByRef: how the value the entry handed out becomes the list's item.
    ResultDescription out{ResultKind::Int32, 0, nullptr};
    Converter element = nullptr; // ByRef: the converter of item 0
};

struct WrapperDescription;

struct OverloadDescription {
    const char *format;          // "O&" per Python parameter
    const char *const *keywords; // null-terminated
    const ParamDescription *params;
    uint8_t param_count;
    uint8_t slot_count; // native arguments: the instance, the parameters, a filled record
    bool instance;      // the instance's handle is the first native argument
    uint16_t entry;     // index in the host table
    Thunk thunk;
    ResultDescription result;
    const WrapperDescription *owner; // an inherited overload's declaring type; null: the callable's
    // Every parameter's converter writes its slot's value: no buffer to
    // provide or release, no list to fill after the call.
    bool plain = false;
};

// One Python callable: a method (one or more overloads) or the constructors.
struct CallableDescription {
    const WrapperDescription &type;
    const OverloadDescription *overloads;
    uint8_t count;
    bool guarded; // static methods check the type's validity first
    // A member of an interface: its Python name.  The instance's handle comes
    // from its binding, looked up before the arguments are parsed.
    const char *interface_member = nullptr;
};

// The arguments of one call, as the interpreter handed them over.
struct CallArgs {
    PyObject *const *items;
    Py_ssize_t count;
    PyObject *kwnames; // vectorcall keywords (names after the positional items)
    PyObject *tuple;   // tp_init: the tuple and dict themselves
    PyObject *dict;
};

// Results of the overload attempts (METH_FASTCALL | METH_KEYWORDS, or
// METH_NOARGS with no arguments).
PyObject *fn_call_method(const CallableDescription &callable, PyObject *self, const CallArgs &args);
// The first constructor whose arguments parse; its handle replaces (and
// releases) the one the instance held.  0, or -1 with the error.
int fn_run_constructors(const CallableDescription &constructors, PyObject *self, const CallArgs &args);
// tp_init: fn_run_constructors with the argument tuple.
int fn_init_instance(const CallableDescription &constructors, PyObject *self, PyObject *args, PyObject *kwds);

// Releases the buffers the overload's bytes-like arguments hold.
void fn_release_buffer_args(const OverloadDescription &overload, ArgSlot *slots);
inline void fn_release_buffers(const OverloadDescription &overload, ArgSlot *slots) {
    if (!overload.plain) {
        fn_release_buffer_args(overload, slots);
    }
}
// One bytes-like argument's buffer record: provided zeroed before its
// conversion (false with MemoryError), released after the call whatever
// happened.
bool fn_provide_buffer(PyBytesArg &bytes);
void fn_release_buffer(PyBytesArg &bytes);
// Releases a result that will not be converted (the call raised): a handle,
// an object, or what the entry filled the record (the last of `slots`) with.
void fn_release_result(const ResultDescription &result, const ArgValue &value, ArgSlot *slots = nullptr,
                       uint8_t slot_count = 0);
// The Python form of a result; null with the error (a handle is released).
PyObject *fn_convert_result(const ResultDescription &result, const ArgValue &value, ArgSlot *slots, uint8_t slot_count);

template <const CallableDescription &Callable>
PyObject *method_fastcall(PyObject *self, PyObject *const *items, Py_ssize_t count, PyObject *kwnames) {
    return fn_call_method(Callable, self, CallArgs{items, count, kwnames, nullptr, nullptr});
}
template <const CallableDescription &Callable> PyObject *method_noargs(PyObject *self, PyObject *) {
    return fn_call_method(Callable, self, CallArgs{nullptr, 0, nullptr, nullptr, nullptr});
}
template <const CallableDescription &Callable> int init_instance(PyObject *self, PyObject *args, PyObject *kwds) {
    return fn_init_instance(Callable, self, args, kwds);
}

// PyMethodDef's function field for a fast-call function.
template <typename Fn> PyCFunction as_cfunction(Fn function) {
    return reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(function));
}

} // namespace zorvik

#endif
