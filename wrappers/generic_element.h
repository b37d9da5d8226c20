// The element traits of the generic collections: how one element of a
// generic code crosses the boundary in each direction, by the element's kind.
// Every generic kind (enumerators, lists, list and collection interfaces,
// arrays, the Python-sequence callbacks) reads its elements through these;
// the generator emits one `GenericElement` per ready generic code
// (`wrpPygn_elem_<code>`, generated/module/generated_elements.h) naming the
// element type's own converters, and each kind's own description refers to it.
//
// Managed side to Python: the managed entry writes the element into an
// `ElementValue` the caller zeroed, in the element's `native` form; the
// caller either converts it (`fn_element_to_python`, which takes over what
// was delivered) or, when the entry failed, releases it (`fn_element_release`).
// Python to managed side: `ElementArg::convert` fills an `ElementArg`, which
// `fn_call_with_element` passes as the last argument of an entry in the form
// the element crosses in; the arg is released when it goes out of scope.
#ifndef ZORVIK_WRAPPERS_GENERIC_ELEMENT_H
#define ZORVIK_WRAPPERS_GENERIC_ELEMENT_H

#include <cstdint>

#include "core/conv_bytes.h"
#include "core/python.h"

namespace zorvik {

// What the element is, which decides its Python form.
enum class ElementKind : uint8_t {
    Class,       // a wrapper of the element type (None for null)
    Structure,   // a wrapper of the element type, owning the boxed value
    Interface,   // kind 2 is the Python object itself, other kinds a handle
    Enumeration, // a member of the enumeration
    Number,      // an int or a float
    String,      // a str (or None)
    Bytes,       // a bytearray (or None)
    NestedArray, // an array wrapper of the inner generic code
    Nullable,    // a structure or None for an empty value
    Object,      // any value, as a VariantArg
};

// The form the element takes at the entries (a structure comes back as a
// handle and goes out as a VariantArg).
enum class ElementNative : uint8_t {
    Handle,  // a managed handle: in, borrowed from the Python object; out, owned by the receiver
    Variant, // in, a pointer to a VariantArg; out, a VariantArg (kind 2 lent, 6 owned, else a handle)
    Int8, UInt8, Int16, UInt16, Int32, UInt32, Int64, UInt64, Single, Double, // by value at their width
    String,  // in, a pointer to a PyStringArg; out, a finished str (a new reference)
    Bytes,   // in, a pointer to a PyBytesArg; out, a finished bytearray (a new reference)
    NullableHandle, // in, a NullableHandleIn by value; out, a NullableHandleOut
};

// An element as the managed side writes it, or as it is handed over.
// Zero-initialise before an entry writes into it: a null handle, kind 0 with
// null, a null object and an empty nullable all mean "nothing delivered".
union ElementValue {
    int8_t i8;
    uint8_t u8;
    int16_t i16;
    uint16_t u16;
    int32_t i32;
    uint32_t u32;
    int64_t i64;
    uint64_t u64;
    float f32;
    double f64;
    void *handle;
    VariantArg variant;
    PyObject *object;
    NullableHandleOut nullable;
    // Passed only: the views of a str and of a bytes-like object.
    PyStringArg string;
    PyBytesArg bytes;
};

// The Python-side description of one generic code's element.
struct GenericElement {
    const char *code; // the generic code, for texts
    ElementKind kind;
    ElementNative delivered; // the form the managed side writes an element in
    ElementNative passed;    // the form an element is handed to the managed side in
    // Managed side to Python: by `delivered`, PyObject *(void *handle) for a
    // handle or a nullable's handle, PyObject *(const VariantArg &) for a
    // variant, PyObject *(<number>) for an enumeration of that width; null
    // for numbers, strings and bytes, which need none.
    const void *to_python;
    // Python to the managed side: the "O&" converter writing the `passed`
    // form (a VariantArg for a nullable's value); null when the element
    // type has none.
    int (*to_managed)(PyObject *obj, void *out);
};

// The delivered element as a new Python object; what it held passes to the
// result (released when the conversion fails).  Null with the exception.
PyObject *fn_element_to_python(const GenericElement &element, ElementValue &value);
// Releases what an entry delivered and clears it: a failed entry's output,
// which must never be turned into a value.
void fn_element_release(const GenericElement &element, ElementValue &value);

// An element on its way to the managed side, in the form it crosses in;
// what the conversion holds (a bytes buffer) is released with it.  Borrowed
// handles stay valid for the call through the caller's CallScope.
struct ElementArg {
    ElementArg() = default;
    // May unwind: a held buffer's release outside a frame that drops after
    // its body runs the exporter's Python code.  An ElementArg lives on the
    // stack, or in the converted items of a slice assignment, whose releases
    // wait for the assignment's frame.
    ~ElementArg() noexcept(false);
    ElementArg(const ElementArg &) = delete;
    ElementArg &operator=(const ElementArg &) = delete;

    // 1, or 0 with the converter's exception (TypeError when the element
    // type has no converter to the managed side).
    int convert(const GenericElement &element, PyObject *obj);

    ElementNative native = ElementNative::Handle;
    ElementValue value = {};
    NullableHandleIn nullable = {0, nullptr};
};

// An element argument of "O&" parsing (fn_convert_element_slot), converted
// in the form of `element`: an element and the bounds of one call parsed in
// one go, the element first.
struct ElementSlot {
    const GenericElement *element;
    ElementArg arg;
};
int fn_convert_element_slot(PyObject *obj, void *slot);

// Calls `entry` as R(Lead..., element) with the element in the form it
// crosses in.
template <typename R, typename... Lead> R fn_call_with_element(void *entry, ElementArg &arg, Lead... lead) {
    auto call = [&](auto element) {
        return reinterpret_cast<R (*)(Lead..., decltype(element))>(entry)(lead..., element);
    };
    auto &v = arg.value;
    switch (arg.native) {
    case ElementNative::Handle: return call(v.handle);
    case ElementNative::Variant: return call(&v.variant);
    case ElementNative::Int8: return call(v.i8);
    case ElementNative::UInt8: return call(v.u8);
    case ElementNative::Int16: return call(v.i16);
    case ElementNative::UInt16: return call(v.u16);
    case ElementNative::Int32: return call(v.i32);
    case ElementNative::UInt32: return call(v.u32);
    case ElementNative::Int64: return call(v.i64);
    case ElementNative::UInt64: return call(v.u64);
    case ElementNative::Single: return call(v.f32);
    case ElementNative::Double: return call(v.f64);
    case ElementNative::String: return call(&v.string);
    case ElementNative::Bytes: return call(&v.bytes);
    case ElementNative::NullableHandle: return call(arg.nullable);
    }
    return R();
}

} // namespace zorvik

#endif
