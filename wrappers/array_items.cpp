/*
 * Moves single elements between Python objects and a managed array through the entries of its host
 * table. Reads come in two forms: the checked one turns a status into a result or an exception,
 * while the unchecked one has no status and relies on the pending Python exception. Writes take an
 * element already converted, so a caller can convert a whole source before it changes the array.
 * The slice, concatenation and repetition code builds on these functions after obtaining the
 * handle and length.
 */
#include "wrappers/array_items.h"

#include <new>

#include "core/call_scope.h"
#include "protocols/call_checks.h"
#include "protocols/list_surface_items.h"
#include "wrappers/array_type.h"

namespace zorvik::array_items {

namespace {

// "SqGetItemNoCheck" returns the element in its delivered form, or writes an
// interface element into the caller's record.
void deliver_nocheck(void *fn, const GenericElement &element, void *handle, int32_t index, ElementValue &out) {
    // The argument serves only for its type, which picks the function type to call through:
    // int8_t() gives int8_t (*)(void *, int32_t). The type must match the entry's real return
    // type, as integers and floats may come back in different registers.
    auto as = [&](auto result) { return reinterpret_cast<decltype(result) (*)(void *, int32_t)>(fn)(handle, index); };
    switch (element.delivered) {
    case ElementNative::Variant:
        reinterpret_cast<void (*)(void *, int32_t, VariantArg *)>(fn)(handle, index, &out.variant);
        return;
    case ElementNative::Int8: out.i8 = as(int8_t()); return;
    case ElementNative::UInt8: out.u8 = as(uint8_t()); return;
    case ElementNative::Int16: out.i16 = as(int16_t()); return;
    case ElementNative::UInt16: out.u16 = as(uint16_t()); return;
    case ElementNative::Int32: out.i32 = as(int32_t()); return;
    case ElementNative::UInt32: out.u32 = as(uint32_t()); return;
    case ElementNative::Int64: out.i64 = as(int64_t()); return;
    case ElementNative::UInt64: out.u64 = as(uint64_t()); return;
    case ElementNative::Single: out.f32 = as(float()); return;
    case ElementNative::Double: out.f64 = as(double()); return;
    case ElementNative::String:
    case ElementNative::Bytes: out.object = as(static_cast<PyObject *>(nullptr)); return;
    case ElementNative::Handle:
    case ElementNative::NullableHandle: out.handle = as(static_cast<void *>(nullptr)); return;
    }
}

} // namespace

// On false, *handle may already be set, so callers use neither output.
bool handle_and_length(const ArrayDescription &array, PyObject *self, void **handle, Py_ssize_t *length) {
    if (!fn_protocol_self_handle(self, handle)) {
        return false;
    }
    *length = fn_managed_length("SqLength", reinterpret_cast<int32_t (*)(void *)>(entry(array, kArraySqLength))(*handle));
    return *length >= 0;
}

// The index isn't compared with the length here; the entry's status decides. Key -5 on an array of
// 3 arrives as -2, the length having been added once.
PyObject *read_item(const ArrayDescription &array, void *handle, Py_ssize_t index) {
    int32_t at;
    if (!fn_index_to_int32(index, &at)) {
        return nullptr;
    }
    // Value-initialised because the failing paths release it whatever the entry wrote.
    ElementValue value{};
    int32_t status =
        reinterpret_cast<int32_t (*)(void *, int32_t, ElementValue *)>(entry(array, kArraySqGetItem))(handle, at, &value);
    switch (fn_item_status("SqGetItem", status, kAllowDone | kAllowOutOfRange)) {
    case kItemDone:
        return fn_element_to_python(array.element, value);
    case kItemOutOfRange:
        fn_element_release(array.element, value);
        PyErr_SetString(PyExc_IndexError, "list index out of range");
        return nullptr;
    default:
        fn_element_release(array.element, value); // delivered along with an error
        return nullptr;
    }
}

PyObject *read_item_nocheck(const ArrayDescription &array, void *handle, Py_ssize_t index) {
    ElementValue value{};
    deliver_nocheck(entry(array, kArraySqGetItemNoCheck), array.element, handle, static_cast<int32_t>(index), value);
    // A pending exception is the only sign of failure, so none may be pending before the call.
    if (PyErr_Occurred()) {
        fn_element_release(array.element, value);
        return nullptr;
    }
    return fn_element_to_python(array.element, value);
}

int write_item(const ArrayDescription &array, void *handle, int32_t index, ElementArg &value) {
    return list_surface::item_written(
        "SqSetItem", fn_call_with_element<int32_t>(entry(array, kArraySqSetItem), value, handle, index));
}

int write_item_nocheck(const ArrayDescription &array, void *handle, int32_t index, ElementArg &value) {
    fn_call_with_element<void>(entry(array, kArraySqSetItemNoChek), value, handle, index);
    return PyErr_Occurred() ? -1 : 0;
}

// Takes over the reference to items, on failure too.
std::unique_ptr<ConvertedItems> ConvertedItems::of(const ArrayDescription &array, PyObject *items) {
    const Py_ssize_t count = PyTuple_GET_SIZE(items);
    std::unique_ptr<ConvertedItems> converted;
    try {
        converted.reset(new ConvertedItems(items, count));
    } catch (const std::bad_alloc &) {
        // The destructor never runs for an object whose constructor threw, so the tuple is
        // released by hand.
        Py_DECREF(items);
        PyErr_NoMemory();
        return nullptr;
    }
    for (Py_ssize_t k = 0; k < count; ++k) {
        if (!converted->values_[k].convert(array.element, PyTuple_GET_ITEM(items, k))) {
            // Leaving here destroys the holder, and the tuple with it; if the third of five items
            // fails, nothing has been written.
            return nullptr;
        }
    }
    return converted;
}

} // namespace zorvik::array_items

namespace zorvik {

// The item assignment slot, declared with the other slots.
int fn_array_sq_ass_item(const ArrayDescription &array, PyObject *self, Py_ssize_t index, PyObject *value) {
    // Python calls this slot with a null value for a deletion.
    if (value == nullptr) {
        PyErr_SetString(PyExc_TypeError, "the object does not support item deletion");
        return -1;
    }
    void *handle;
    int32_t at;
    // Declared before arg, so it is destroyed after it.
    CallScope scope; // what the call uses stays valid until it ends
    ElementArg arg;
    if (!fn_protocol_self_handle(self, &handle) || !fn_index_to_int32(index, &at) ||
        !arg.convert(array.element, value)) {
        return -1;
    }
    return array_items::write_item(array, handle, at, arg);
}

} // namespace zorvik
