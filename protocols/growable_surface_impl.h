// The definitions of GrowableSurface, the growing and shrinking part of the
// list and array-list surfaces; included only where they are instantiated.
#ifndef ZORVIK_PROTOCOLS_GROWABLE_SURFACE_IMPL_H
#define ZORVIK_PROTOCOLS_GROWABLE_SURFACE_IMPL_H

#include "core/arg_helpers.h"
#include "protocols/list_surface_items.h"

namespace list_surface {

template <typename Ops> bool OpsTarget<Ops>::append(PyObject *item) {
    zorvik::CallScope scope; // what the call uses stays valid until it ends
    VariantArg arg;
    if (!convert(arg, item) || !rebind()) {
        return false;
    }
    ph::add(Ops::table(), handle_, &arg);
    return !PyErr_Occurred();
}

// What `extend` is about to add, announced to an array list before the first.
template <typename Ops> bool OpsTarget<Ops>::announce(Py_ssize_t count) {
    if constexpr (Ops::kEnsuresCapacity) {
        int32_t count32;
        if (!fn_count_to_int32(count, &count32)) {
            return false;
        }
        ph::ensure_capacity(Ops::table(), handle_, count32);
        return !PyErr_Occurred();
    } else {
        return true;
    }
}

template <typename Ops> int OpsTarget<Ops>::concat_managed(VariantArg *source) {
    int32_t done = ph::sq_inplaceconcat(Ops::table(), handle_, source);
    return PyErr_Occurred() ? -1 : (done == 1 ? 1 : 0);
}

template <typename Target> bool extend_fast(Target &target, PyObject *source) {
    PyObject *items = held_items(source);
    if (items == nullptr) {
        return false;
    }
    const Py_ssize_t count = PyTuple_GET_SIZE(items);
    bool extended = target.announce(count);
    for (Py_ssize_t i = 0; extended && i < count; ++i) {
        extended = target.append(PyTuple_GET_ITEM(items, i));
    }
    Py_DECREF(items);
    return extended;
}

template <typename Target> bool extend_sequence(Target &target, PyObject *source) {
    const Py_ssize_t count = PySequence_Size(source);
    if (count < 0) {
        return !PyErr_Occurred();
    }
    if (!target.rebind() || !target.announce(count)) { // after the source's __len__
        return false;
    }
    for (Py_ssize_t i = 0; i < count; ++i) {
        PyObject *item = PySequence_GetItem(source, i);
        if (item == nullptr) {
            return false;
        }
        bool appended = target.append(item);
        Py_DECREF(item);
        if (!appended) {
            return false;
        }
    }
    return true;
}

template <typename Target> bool extend_iterable(Target &target, PyObject *source) {
    PyObject *iterator = PyObject_GetIter(source);
    if (iterator == nullptr) {
        if (!PyErr_Occurred()) {
            PyErr_SetString(PyExc_ValueError, "argument must be iterable");
        }
        return false;
    }
    while (PyObject *item = PyIter_Next(iterator)) {
        bool appended = target.append(item);
        Py_DECREF(item);
        if (!appended) {
            break;
        }
    }
    Py_DECREF(iterator);
    return !PyErr_Occurred();
}

// A managed source whole when the managed side takes it, else an exact list
// or tuple (held while its items are added), a sized sequence or any iterable.
template <typename Target> bool extend(Target &target, PyObject *source) {
    VariantArg managed;
    HandleKeeper keeper;
    const int found = managed_source(source, &managed, keeper);
    if (found < 0 || !target.rebind()) { // after the lookup's Python code
        return false;
    }
    if (found == 1) {
        const int done = target.concat_managed(&managed);
        if (done != 0) {
            return done == 1;
        }
    }
    if (PyList_CheckExact(source) || PyTuple_CheckExact(source)) {
        return extend_fast(target, source);
    }
    if (is_sized_sequence(source)) {
        return extend_sequence(target, source);
    }
    if (Py_TYPE(source)->tp_iter == nullptr && !PySequence_Check(source)) {
        PyErr_SetString(PyExc_ValueError, "argument must be iterable or sequence");
        return false;
    }
    return extend_iterable(target, source);
}

inline PyObject *self_again(PyObject *self) {
    Py_INCREF(self);
    return self;
}

} // namespace list_surface

template <typename Ops> PyObject *GrowableSurface<Ops>::extend(PyObject *self, PyObject *source) {
    zorvik::CallScope scope; // the instance's handle is read inside a call of its own
    void *handle;
    if (!fn_protocol_self_handle(self, &handle)) {
        return nullptr;
    }
    list_surface::OpsTarget<Ops> target(self, handle);
    if (!list_surface::extend(target, source)) {
        return nullptr;
    }
    Py_RETURN_NONE;
}

template <typename Ops> PyObject *GrowableSurface<Ops>::sq_inplace_concat(PyObject *self, PyObject *other) {
    zorvik::CallScope scope; // the instance's handle is read inside a call of its own
    void *handle;
    if (!fn_protocol_self_handle(self, &handle)) {
        return nullptr;
    }
    list_surface::OpsTarget<Ops> target(self, handle);
    if (!list_surface::extend(target, other)) {
        return nullptr;
    }
    return list_surface::self_again(self);
}

template <typename Ops> PyObject *GrowableSurface<Ops>::sq_inplace_repeat(PyObject *self, Py_ssize_t count) {
    zorvik::CallScope scope; // the instance's handle is read inside a call of its own
    void *handle;
    int32_t count32;
    if (!fn_protocol_self_handle(self, &handle) || !fn_count_to_int32(count, &count32)) {
        return nullptr;
    }
    ph::sq_inplacerepeat(Ops::table(), handle, count32);
    return PyErr_Occurred() ? nullptr : list_surface::self_again(self);
}

template <typename Ops> PyObject *GrowableSurface<Ops>::append(PyObject *self, PyObject *value) {
    zorvik::CallScope scope; // the instance's handle is read inside a call of its own
    void *handle;
    if (!fn_protocol_self_handle(self, &handle)) {
        return nullptr;
    }
    list_surface::OpsTarget<Ops> target(self, handle);
    if (!target.append(value)) {
        return nullptr;
    }
    Py_RETURN_NONE;
}

template <typename Ops> PyObject *GrowableSurface<Ops>::insert(PyObject *self, PyObject *args) {
    zorvik::CallScope scope; // the instance's handle is read inside a call of its own
    void *handle;
    if (!fn_protocol_self_handle(self, &handle)) {
        return nullptr;
    }
    Py_ssize_t index;
    VariantArg value;
    int32_t index32;
    if (!PyArg_ParseTuple(args, "nO&:insert", &index, fn_conv_py_variant_to_clr_variant, &value) ||
        !fn_index_to_int32(index, &index32) ||
        !fn_protocol_self_handle(self, &handle)) { // the arguments' Python code may re-initialise the instance
        return nullptr;
    }
    ph::insert(Ops::table(), handle, index32, &value);
    return PyErr_Occurred() ? nullptr : fn_py_return_none();
}

template <typename Ops> PyObject *GrowableSurface<Ops>::remove(PyObject *self, PyObject *value) {
    int32_t removed;
    auto entry = [](void *handle, VariantArg *arg) { return ph::remove(Ops::table(), handle, arg); };
    if (!list_surface::ask_about(self, value, entry, &removed)) {
        return nullptr;
    }
    if (removed == 0) {
        PyErr_SetString(PyExc_ValueError, "list.remove(x): x not in list");
        return nullptr;
    }
    Py_RETURN_NONE;
}

template <typename Ops> PyObject *GrowableSurface<Ops>::pop(PyObject *self, PyObject *args) {
    zorvik::CallScope scope; // the instance's handle is read inside a call of its own
    void *handle;
    if (!fn_protocol_self_handle(self, &handle)) {
        return nullptr;
    }
    const Py_ssize_t given = PyTuple_GET_SIZE(args);
    if (fn_check_args_count_out_of_range(given, "pop", 0, 1)) {
        return nullptr;
    }
    Py_ssize_t index = 0; // also for pop(None): the first item, not the last
    int32_t index32;
    if ((given == 1 && !fn_conv_py_optional_to_ssize_t(args, &index)) || !fn_index_to_int32(index, &index32) ||
        !fn_protocol_self_handle(self, &handle)) { // the index's __index__ may re-initialise the instance
        return nullptr;
    }
    PyObject *item = nullptr;
    int32_t status = ph::pop(Ops::table(), handle, static_cast<int32_t>(given), index32, &item);
    switch (fn_item_status("Pop", status, kAllowDone | kAllowEmpty | kAllowOutOfRange)) {
    case kItemDone:
        return fn_managed_item("Pop", item);
    case kItemEmpty:
        Py_XDECREF(item);
        PyErr_SetString(PyExc_IndexError, "pop from empty list");
        return nullptr;
    case kItemOutOfRange:
        Py_XDECREF(item);
        PyErr_SetString(PyExc_IndexError, "pop index out of range");
        return nullptr;
    default:
        Py_XDECREF(item);
        return nullptr;
    }
}

template <typename Ops> PyObject *GrowableSurface<Ops>::clear(PyObject *self, PyObject *) {
    zorvik::CallScope scope; // the instance's handle is read inside a call of its own
    void *handle;
    if (!fn_protocol_self_handle(self, &handle)) {
        return nullptr;
    }
    ph::clear(Ops::table(), handle);
    return PyErr_Occurred() ? nullptr : fn_py_return_none();
}

#endif
