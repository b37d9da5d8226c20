#include "wrappers/generic_list_target.h"

#include "core/call_scope.h"
#include "protocols/call_checks.h"
#include "protocols/managed_int32.h"

namespace zorvik {

namespace {


// "SqGetItemNoCheck": the element itself, or through an output for the
// forms the managed side writes into caller storage.  False for a form no
// list has.
bool read_unchecked(void *entry, void *handle, int32_t index, const GenericElement &element,
                    ElementValue &value) {
    switch (element.delivered) {
    case ElementNative::Handle:
        value.handle = reinterpret_cast<void *(*)(void *, int32_t)>(entry)(handle, index);
        return true;
    case ElementNative::String:
    case ElementNative::Bytes:
        value.object = reinterpret_cast<PyObject *(*)(void *, int32_t)>(entry)(handle, index);
        return true;
    case ElementNative::Int32:
        value.i32 = reinterpret_cast<int32_t (*)(void *, int32_t)>(entry)(handle, index);
        return true;
    case ElementNative::Int16: // answered widened with its sign
        value.i16 = static_cast<int16_t>(reinterpret_cast<int32_t (*)(void *, int32_t)>(entry)(handle, index));
        return true;
    case ElementNative::Variant:
    case ElementNative::NullableHandle:
        reinterpret_cast<void (*)(void *, int32_t, ElementValue *)>(entry)(handle, index, &value);
        return true;
    default:
        return false;
    }
}

} // namespace

bool GenericListTarget::rebind() { return fn_protocol_self_handle(self_, &handle_); }

Py_ssize_t GenericListTarget::length() {
    return fn_managed_length("SqLength", entry<int32_t (*)(void *)>(gn_list::SqLength)(handle_));
}

PyObject *GenericListTarget::delivered(const char *entry_name, int32_t status, ElementValue &value, unsigned allowed,
                                       const char *out_of_range, const char *empty) {
    switch (fn_item_status(entry_name, status, allowed)) {
    case kItemDone:
        return fn_element_to_python(list_.element, value);
    case kItemEmpty:
        fn_element_release(list_.element, value);
        PyErr_SetString(PyExc_IndexError, empty);
        return nullptr;
    case kItemOutOfRange:
        fn_element_release(list_.element, value);
        PyErr_SetString(PyExc_IndexError, out_of_range);
        return nullptr;
    default:
        fn_element_release(list_.element, value);
        return nullptr;
    }
}

PyObject *GenericListTarget::read(Py_ssize_t index) {
    int32_t at;
    if (!fn_index_to_int32(index, &at)) {
        return nullptr;
    }
    ElementValue value{};
    int32_t status = entry<int32_t (*)(void *, int32_t, ElementValue *)>(gn_list::SqGetItem)(handle_, at, &value);
    return delivered("SqGetItem", status, value, kAllowDone | kAllowOutOfRange, "list index out of range");
}

PyObject *GenericListTarget::read_nocheck(Py_ssize_t index) {
    ElementValue value{};
    const bool read = read_unchecked(slot(gn_list::SqGetItemNoCheck), handle_, static_cast<int32_t>(index),
                                     list_.element, value);
    if (!read) {
        PyErr_Format(PyExc_SystemError, "elements of the generic code %s are not read by index", list_.element.code);
        return nullptr;
    }
    if (PyErr_Occurred()) {
        fn_element_release(list_.element, value);
        return nullptr;
    }
    return fn_element_to_python(list_.element, value);
}

int GenericListTarget::write(Py_ssize_t index, PyObject *value) {
    int32_t at;
    if (!fn_index_to_int32(index, &at)) {
        return -1;
    }
    if (value == nullptr) {
        return list_surface::item_written("RemoveAt", entry<int32_t (*)(void *, int32_t)>(gn_list::RemoveAt)(handle_, at));
    }
    CallScope scope; // what the call uses stays valid until it ends
    ElementArg arg;
    if (!arg.convert(list_.element, value) || !rebind()) {
        return -1;
    }
    return list_surface::item_written("SqSetItem",
                                      fn_call_with_element<int32_t>(slot(gn_list::SqSetItem), arg, handle_, at));
}

int GenericListTarget::store_nocheck(Py_ssize_t index, ElementArg &arg) {
    fn_call_with_element<void>(slot(gn_list::SqSetItemNoChek), arg, handle_, static_cast<int32_t>(index));
    return PyErr_Occurred() ? -1 : 0;
}

int GenericListTarget::remove_slice(const list_surface::Slice &slice) {
    int32_t start, step;
    list_surface::removal_form(slice, list_.kind.removal, &start, &step);
    entry<void (*)(void *, int32_t, int32_t, int32_t)>(gn_list::MpRemoveItems)(handle_, start,
                                                                                static_cast<int32_t>(slice.count), step);
    return PyErr_Occurred() ? -1 : 0;
}

int GenericListTarget::assign_managed(VariantArg *source, const list_surface::Slice &slice) {
    int32_t done = entry<int32_t (*)(void *, VariantArg *, int32_t, int32_t, int32_t)>(gn_list::MpSetItems)(
        handle_, source, static_cast<int32_t>(slice.start), static_cast<int32_t>(slice.count),
        list_surface::slice_step(slice.step));
    return PyErr_Occurred() ? -1 : (done == 1 ? 1 : 0);
}

int GenericListTarget::concat_managed(VariantArg *source) {
    int32_t done = entry<int32_t (*)(void *, VariantArg *)>(gn_list::SqInplaceConcat)(handle_, source);
    return PyErr_Occurred() ? -1 : (done == 1 ? 1 : 0);
}

// A length past 32 bits is refused rather than announced by its low bits;
// a kind without a capacity entry reserves nothing.
bool GenericListTarget::announce(Py_ssize_t count) {
    if (slot(gn_list::EnsureCapacity) == nullptr) {
        return true;
    }
    if (!fn_fits_managed_int32(count, ManagedInt32::length)) {
        return false;
    }
    entry<void (*)(void *, int32_t)>(gn_list::EnsureCapacity)(handle_, static_cast<int32_t>(count));
    return !PyErr_Occurred();
}

bool GenericListTarget::append(PyObject *item) {
    CallScope scope; // what the call uses stays valid until it ends
    ElementArg arg;
    if (!arg.convert(list_.element, item) || !rebind()) {
        return false;
    }
    fn_call_with_element<void>(slot(gn_list::Add), arg, handle_);
    return !PyErr_Occurred();
}

} // namespace zorvik
