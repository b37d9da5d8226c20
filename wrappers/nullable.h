// Nullable values of a value type: None on the Python side for an empty
// value, the element's own Python form otherwise.  One description per
// generic code names the element's converters; the generator emits the
// named converter pair of each ready code over it.
#ifndef ZORVIK_WRAPPERS_NULLABLE_H
#define ZORVIK_WRAPPERS_NULLABLE_H

#include <cstdint>

#include "core/python.h"

namespace zorvik {

// A nullable value at an entry: the has-value flag, then a pointer-sized
// value at offset 8.  Going to the managed side (PyNullableGenArg, also the
// record an entry takes by value) it points to the value's storage; coming
// back (NullBlittCsToPyArg) it is the handle of the boxed structure, or the
// finished Python object of a DateTime or TimeSpan, owned by the receiver.
struct NullableRecord {
    uint32_t has_value;
    void *value;
};
using PyNullableGenArg = NullableRecord;

// The one-word record of an Int32 or Boolean value, both ways.
struct NullableWord {
    uint32_t has_value;
    int32_t value;
};

// The record an entry takes by value for a DateTime or TimeSpan that carries
// the 64-bit value itself after the flag (at offset 8), 0 when empty.  The
// thunk builds it from a NullableSlot's flag and storage.
struct NullableValue {
    uint32_t has_value;
    int64_t value;
};

// An argument slot of a nullable parameter: the caller's record and the
// storage its value points to, in the element's managed form.
struct NullableSlot {
    PyNullableGenArg arg;
    union {
        int32_t i32;
        int64_t i64;
        VariantArg va;
    } storage;
};

// How the value comes back, which decides its Python form.
enum class NullableForm : uint8_t {
    Int32,   // a NullableWord: an int of the signed value
    Boolean, // a NullableWord: True for any non-zero value
    Handle,  // a NullableRecord holding a boxed structure's handle
    Object,  // a NullableRecord holding a finished Python object
};

struct NullableDescription {
    NullableForm form;
    int (*to_managed)(PyObject *obj, void *out); // the value's "O&" converter into the storage
    PyObject *(*to_python)(void *handle);        // Handle: the structure's converter (owns the handle)
};

// "O&" converter into a PyNullableGenArg whose flag the caller set to 0 and
// whose value points to cleared storage: None leaves it untouched; a value
// is converted into the storage and sets the flag.  1, or 0 with the value
// converter's error (the flag still 0).
int fn_nullable_to_managed(const NullableDescription &nullable, PyObject *obj, void *arg);
// The record an entry filled (a NullableWord or a NullableRecord, by the
// form) as a new reference: None when empty; what it held passes to the
// result.  Null with the value converter's error.
PyObject *fn_nullable_to_python(const NullableDescription &nullable, const void *record);
// Releases what a filled record holds, for a call that failed.
void fn_nullable_release(const NullableDescription &nullable, void *record);

// The converter of a parameter slot (a NullableSlot): the record prepared,
// then the code's named converter.
template <int (*Convert)(PyObject *, void *)> int nullable_slot(PyObject *obj, void *slot) {
    auto *nullable = static_cast<NullableSlot *>(slot);
    nullable->arg = PyNullableGenArg{0, &nullable->storage};
    return Convert(obj, &nullable->arg);
}

} // namespace zorvik

#endif
