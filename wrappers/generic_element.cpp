/*
 * Moves single elements of generic collections across the managed boundary in both directions,
 * driven by a GenericElement description. Toward Python, fn_element_to_python switches on the
 * delivered form and takes the value out of its slot, while fn_element_release disposes of a value
 * that is not converted. Toward the managed side, ElementArg::convert fills storage inside the
 * ElementArg, whose destructor gives up the buffer of the Bytes form, so the ElementArg must
 * outlive the use of what it holds.
 */
#include "wrappers/generic_element.h"

#include "core/handles.h"
#include "core/thread_end.h"
#include "wrappers/dispatch.h"

namespace zorvik {

namespace {

using HandleToPython = PyObject *(*)(void *handle);
using VariantToPython = PyObject *(*)(const VariantArg &arg);
template <typename T> using NumberToPython = PyObject *(*)(T value);

// The handle kind a delivered handle is released by.
uint32_t handle_kind(const GenericElement &element) {
    return element.kind == ElementKind::Structure || element.kind == ElementKind::Nullable ? kVariantStcHandle
                                                                                          : kVariantRefHandle;
}

// A number as its int, or as the member of its enumeration.
template <typename T, typename Wide>
PyObject *number(const GenericElement &element, T value, PyObject *(*make)(Wide)) {
    // `to_python` is called with the exact width T, since calling through a mismatched function
    // pointer type is undefined. Without one, the value widens to the parameter of `make`.
    if (element.to_python != nullptr) {
        return fn_kept_function<NumberToPython<T>>(element.to_python)(value);
    }
    return make(value);
}

PyObject *from_long(long long value) { return PyLong_FromLongLong(value); }
// Unsigned forms need their own maker: a UInt64 of 18446744073709551615 sent through from_long
// would come out as -1.
PyObject *from_unsigned(unsigned long long value) { return PyLong_FromUnsignedLongLong(value); }
PyObject *from_double(double value) { return PyFloat_FromDouble(value); }

// A finished object: the managed side made it (a new reference); a null one
// stands for a null string or byte array.
PyObject *finished(PyObject *&object) {
    PyObject *result = object != nullptr ? object : Py_None;
    // Only None needs a new reference here; a non-null object already carries the one being handed
    // on.
    if (object == nullptr) {
        Py_INCREF(result);
    }
    object = nullptr;
    return result;
}

} // namespace

PyObject *fn_element_to_python(const GenericElement &element, ElementValue &value) {
    // Numbers, strings and byte arrays have a built-in conversion, so a null `to_python` is an
    // error for these three forms only.
    bool converted = element.delivered == ElementNative::Handle || element.delivered == ElementNative::Variant ||
                     element.delivered == ElementNative::NullableHandle;
    if (converted && element.to_python == nullptr) {
        // Only the Python-sequence callbacks use such an element (Object).
        fn_element_release(element, value);
        PyErr_Format(PyExc_SystemError, "elements of the generic code %s are not read from the managed side",
                     element.code);
        return nullptr;
    }
    switch (element.delivered) {
    case ElementNative::Handle: {
        void *handle = value.handle;
        value.handle = nullptr;
        return fn_kept_function<HandleToPython>(element.to_python)(handle);
    }
    case ElementNative::Variant: {
        // The converter receives a reference, so the variant is copied to a local before the slot
        // is emptied. Emptying it first means a later fn_element_release on the slot cannot
        // release the same handle again.
        VariantArg arg = value.variant;
        value.variant = VariantArg{kVariantRefHandle, nullptr};
        return fn_kept_function<VariantToPython>(element.to_python)(arg);
    }
    case ElementNative::NullableHandle: {
        NullableHandleOut record = value.nullable;
        value.nullable = NullableHandleOut{0, nullptr};
        // A record without a value becomes None and `to_python` is not called, as there is no
        // handle to give it.
        if (!record.has_value) {
            Py_RETURN_NONE;
        }
        return fn_kept_function<HandleToPython>(element.to_python)(record.handle);
    }
    case ElementNative::Int8:
        return number(element, value.i8, from_long);
    case ElementNative::UInt8:
        return number(element, value.u8, from_unsigned);
    case ElementNative::Int16:
        return number(element, value.i16, from_long);
    case ElementNative::UInt16:
        return number(element, value.u16, from_unsigned);
    case ElementNative::Int32:
        return number(element, value.i32, from_long);
    case ElementNative::UInt32:
        return number(element, value.u32, from_unsigned);
    case ElementNative::Int64:
        return number(element, value.i64, from_long);
    case ElementNative::UInt64:
        return number(element, value.u64, from_unsigned);
    case ElementNative::Single:
        // Widening is exact, so a Single holding 0.1 shows in Python as 0.10000000149011612.
        return from_double(static_cast<double>(value.f32));
    case ElementNative::Double:
        return from_double(value.f64);
    case ElementNative::String:
    case ElementNative::Bytes:
        return finished(value.object);
    }
    PyErr_SetString(PyExc_SystemError, "unknown element form");
    return nullptr;
}

void fn_element_release(const GenericElement &element, ElementValue &value) {
    switch (element.delivered) {
    case ElementNative::Handle:
        fn_release_clr_handle(value.handle, handle_kind(element));
        break;
    case ElementNative::Variant:
        PyShWrp_FreeTwinOriginObj(&value.variant);
        break;
    case ElementNative::NullableHandle:
        if (value.nullable.has_value) {
            fn_release_clr_handle(value.nullable.handle, kVariantStcHandle);
        }
        break;
    case ElementNative::String:
    case ElementNative::Bytes:
        Py_XDECREF(value.object);
        break;
    default:
        break; // a number holds nothing
    }
    // Overwriting the slot drops the pointers just released, so they cannot be used again through
    // it.
    value = ElementValue{};
}

// The release of a held buffer may run the exporter's Python code (a class
// with __release_buffer__), in which the finalisation may end this thread.
ElementArg::~ElementArg() noexcept(false) {
    if (native != ElementNative::Bytes) {
        return;
    }
    if (value.bytes.held) {
        // Destructors are noexcept by default, and an unwind leaving this call would then
        // terminate the process; noexcept(false) lets it pass.
        fn_release_buffer_from_destructor(value.bytes.buffer);
    } else if (!fn_thread_is_ending()) {
        PyMem_Free(value.bytes.buffer);
    }
}

int ElementArg::convert(const GenericElement &element, PyObject *obj) {
    // Recorded before anything can fail, because the destructor decides by it: a buffer provided
    // below is freed even when the converter then fails.
    native = element.passed;
    if (element.to_managed == nullptr) {
        PyErr_Format(PyExc_TypeError, "elements of the generic code %s cannot be passed to the managed side",
                     element.code);
        return 0;
    }
    switch (native) {
    case ElementNative::NullableHandle:
        if (obj == Py_None) {
            nullable = NullableHandleIn{0, nullptr};
            return 1;
        }
        if (!element.to_managed(obj, &value.variant)) {
            return 0;
        }
        // The record points into this same ElementArg, so a copied or moved one would still refer
        // to the old object's variant.
        nullable = NullableHandleIn{1, &value.variant};
        return 1;
    case ElementNative::Bytes:
        // The storage must exist before the converter runs, which receives the whole record and
        // not just the buffer pointer.
        if (!fn_provide_buffer(value.bytes)) {
            return 0;
        }
        return element.to_managed(obj, &value.bytes);
    default:
        // Every other form is written where the union starts.
        return element.to_managed(obj, &value);
    }
}

// Has the shape of an "O&" argument converter, which gets a single pointer; ElementSlot therefore
// carries both the description and the destination. It returns 1 or 0 and asks for no cleanup
// call, leaving release to the destructor of ElementArg.
int fn_convert_element_slot(PyObject *obj, void *slot) {
    auto *element = static_cast<ElementSlot *>(slot);
    return element->arg.convert(*element->element, obj);
}

} // namespace zorvik
