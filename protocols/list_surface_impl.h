// The definitions of SequenceSurface, the reading, writing, searching and
// ordering part of the list family; included only where a surface is
// instantiated (protocols/*_surface.cpp).
#ifndef ZORVIK_PROTOCOLS_LIST_SURFACE_IMPL_H
#define ZORVIK_PROTOCOLS_LIST_SURFACE_IMPL_H

#include "protocols/list_surface_items.h"

namespace list_surface {

// The handle of a bound instance and the length of its collection; false with
// an exception set.
template <typename Ops> bool bound_length(PyObject *self, void **handle, Py_ssize_t *length) {
    if (!fn_protocol_self_handle(self, handle)) {
        return false;
    }
    *length = Ops::length(*handle);
    return *length >= 0;
}

} // namespace list_surface

template <typename Ops> Py_ssize_t SequenceSurface<Ops>::sq_length(PyObject *self) {
    zorvik::CallScope scope; // the instance's handle is read inside a call of its own
    void *handle;
    return fn_protocol_self_handle(self, &handle) ? Ops::length(handle) : -1;
}

template <typename Ops> PyObject *SequenceSurface<Ops>::length(PyObject *self, void *) {
    Py_ssize_t length = sq_length(self);
    return length < 0 ? nullptr : PyLong_FromSsize_t(length);
}

template <typename Ops> PyObject *SequenceSurface<Ops>::mp_subscript(PyObject *self, PyObject *key) {
    zorvik::CallScope scope; // the instance's handle is read inside a call of its own
    void *handle;
    if (!fn_protocol_self_handle(self, &handle)) {
        return nullptr;
    }
    list_surface::OpsTarget<Ops> target(self, handle);
    return list_surface::subscript(target, key);
}

template <typename Ops> PyObject *SequenceSurface<Ops>::sq_item(PyObject *self, Py_ssize_t index) {
    zorvik::CallScope scope; // the instance's handle is read inside a call of its own
    void *handle;
    return fn_protocol_self_handle(self, &handle) ? list_surface::read_item<Ops>(handle, index) : nullptr;
}

template <typename Ops> int SequenceSurface<Ops>::mp_ass_subscript(PyObject *self, PyObject *key, PyObject *value) {
    zorvik::CallScope scope; // the instance's handle is read inside a call of its own
    void *handle;
    if (!fn_protocol_self_handle(self, &handle)) {
        return -1;
    }
    list_surface::OpsTarget<Ops> target(self, handle);
    return list_surface::ass_subscript(target, key, value);
}

template <typename Ops> int SequenceSurface<Ops>::sq_ass_item(PyObject *self, Py_ssize_t index, PyObject *value) {
    zorvik::CallScope scope; // the instance's handle is read inside a call of its own
    void *handle;
    if (!fn_protocol_self_handle(self, &handle)) {
        return -1;
    }
    list_surface::OpsTarget<Ops> target(self, handle);
    return target.write(index, value);
}

template <typename Ops> int SequenceSurface<Ops>::sq_contains(PyObject *self, PyObject *value) {
    int32_t answer;
    auto entry = [](void *handle, VariantArg *arg) { return ph::sq_contains(Ops::table(), handle, arg); };
    return list_surface::ask_about(self, value, entry, &answer) ? answer != 0 : -1;
}

template <typename Ops> PyObject *SequenceSurface<Ops>::contains(PyObject *self, PyObject *value) {
    int answer = sq_contains(self, value);
    return answer < 0 ? nullptr : PyBool_FromLong(answer);
}

template <typename Ops> PyObject *SequenceSurface<Ops>::count(PyObject *self, PyObject *value) {
    int32_t answer;
    auto entry = [](void *handle, VariantArg *arg) { return ph::count_of(Ops::table(), handle, arg); };
    return list_surface::ask_about(self, value, entry, &answer) ? PyLong_FromLong(answer) : nullptr;
}

template <typename Ops> PyObject *SequenceSurface<Ops>::sq_concat(PyObject *self, PyObject *other) {
    zorvik::CallScope scope; // the instance's handle is read inside a call of its own
    void *handle;
    Py_ssize_t length;
    if (!list_surface::bound_length<Ops>(self, &handle, &length)) {
        return nullptr;
    }
    list_surface::OpsTarget<Ops> target(self, handle);
    list_surface::TargetReader reader(target);
    return fn_concat_collection(length, reader, other);
}

template <typename Ops> PyObject *SequenceSurface<Ops>::sq_repeat(PyObject *self, Py_ssize_t count) {
    zorvik::CallScope scope; // the instance's handle is read inside a call of its own
    void *handle;
    Py_ssize_t length;
    if (!list_surface::bound_length<Ops>(self, &handle, &length)) {
        return nullptr;
    }
    list_surface::OpsTarget<Ops> target(self, handle);
    list_surface::TargetReader reader(target);
    return fn_repeat_collection(length, reader, count);
}

template <typename Ops> PyObject *SequenceSurface<Ops>::copy(PyObject *self, PyObject *) { return sq_repeat(self, 1); }

template <typename Ops> PyObject *SequenceSurface<Ops>::index(PyObject *self, PyObject *args) {
    zorvik::CallScope scope; // the instance's handle is read inside a call of its own
    void *handle;
    if (!fn_protocol_self_handle(self, &handle)) {
        return nullptr;
    }
    const Py_ssize_t given = PyTuple_GET_SIZE(args);
    VariantArg value;
    Py_ssize_t start = 0, stop = 0;
    int32_t start32, stop32;
    if (!PyArg_ParseTuple(args, "O&|nn:index", fn_conv_py_variant_to_clr_variant, &value, &start, &stop) ||
        !fn_index_to_int32(start, &start32) || !fn_index_to_int32(stop, &stop32) ||
        !fn_protocol_self_handle(self, &handle)) { // the arguments' Python code may re-initialise the instance
        return nullptr;
    }
    return list_surface::found_index(ph::index_by(Ops::table(), handle, given > 1, start32, given > 2, stop32, &value));
}

template <typename Ops> PyObject *SequenceSurface<Ops>::sort(PyObject *self, PyObject *args, PyObject *kwds) {
    zorvik::CallScope scope; // the instance's handle is read inside a call of its own
    void *handle;
    if (!fn_protocol_self_handle(self, &handle)) {
        return nullptr;
    }
    int32_t reverse;
    if (!list_surface::sort_arguments(args, kwds, &reverse) || !fn_protocol_self_handle(self, &handle)) {
        return nullptr; // the flag's __bool__ may re-initialise the instance
    }
    ph::sort(Ops::table(), handle, reverse);
    return PyErr_Occurred() ? nullptr : fn_py_return_none();
}

template <typename Ops> PyObject *SequenceSurface<Ops>::reverse(PyObject *self, PyObject *) {
    zorvik::CallScope scope; // the instance's handle is read inside a call of its own
    void *handle;
    if (!fn_protocol_self_handle(self, &handle)) {
        return nullptr;
    }
    ph::reverse(Ops::table(), handle);
    return PyErr_Occurred() ? nullptr : fn_py_return_none();
}

#endif
