// The definitions of the list family's surfaces; included only where a
// surface is instantiated (protocols/*_surface.cpp).
#ifndef ZORVIK_PROTOCOLS_LIST_SURFACE_IMPL_H
#define ZORVIK_PROTOCOLS_LIST_SURFACE_IMPL_H

#include "core/arg_helpers.h"
#include "core/handles.h"
#include "core/variant_arg.h"
#include "protocols/call_checks.h"
#include "protocols/host_forwarders.h"
#include "protocols/list_building.h"
#include "protocols/list_surface.h"

namespace list_surface {

// A step that does not fit 32 bits can only belong to a slice of at most one
// item, where the step means nothing: it crosses as its sign.
inline int32_t slice_step(Py_ssize_t step) {
    if (step > INT32_MAX) {
        return 1;
    }
    return step < INT32_MIN ? -1 : static_cast<int32_t>(step);
}

struct Slice {
    Py_ssize_t start, stop, step, count;
};

inline bool adjust_slice(PyObject *key, Py_ssize_t length, Slice *slice) {
    if (PySlice_Unpack(key, &slice->start, &slice->stop, &slice->step) < 0) {
        return false;
    }
    slice->count = PySlice_AdjustIndices(length, &slice->start, &slice->stop, slice->step);
    return true;
}

// A key that is an index, with the length added once to a negative one.
// 1 with the index, 0 for another key, -1 with an exception.
inline int index_key(PyObject *key, Py_ssize_t length, Py_ssize_t *index) {
    if (!PyIndex_Check(key)) {
        return 0;
    }
    *index = PyNumber_AsSsize_t(key, PyExc_IndexError);
    if (*index == -1 && PyErr_Occurred()) {
        return -1;
    }
    if (*index < 0) {
        *index += length;
    }
    return 1;
}

inline void refuse_key(PyObject *key) {
    PyErr_Format(PyExc_TypeError, "list indices must be integers or slices, not %.200s", Py_TYPE(key)->tp_name);
}

inline bool is_sized_sequence(PyObject *obj) {
    PySequenceMethods *sequence = Py_TYPE(obj)->tp_as_sequence;
    return PySequence_Check(obj) && sequence != nullptr && sequence->sq_length != nullptr;
}

// The managed object behind a source: 1 found, 0 none, -1 a wrapper that
// wraps nothing (refused).
inline int managed_source(PyObject *source, VariantArg *arg) {
    if (!fn_conv_py_obj_to_clr_gen_not_null_handle(source, arg)) {
        return 0;
    }
    if (arg->value == nullptr) {
        fn_protocol_refuse_unbound_argument(source);
        return -1;
    }
    return 1;
}

// The items of an exact list or tuple, held while managed calls (which may
// run Python code) use them: a tuple itself, a list as a copy.
inline PyObject *held_items(PyObject *source) {
    if (PyTuple_CheckExact(source)) {
        Py_INCREF(source);
        return source;
    }
    return PyList_AsTuple(source);
}

} // namespace list_surface

// ---- SequenceSurface --------------------------------------------------------

namespace list_surface {

template <typename Ops> PyObject *read_item(void *handle, Py_ssize_t index) {
    int32_t at;
    if (!fn_index_to_int32(index, &at)) {
        return nullptr;
    }
    PyObject *item = nullptr;
    int32_t status = ph::sq_getitem(Ops::table(), handle, at, &item);
    switch (fn_item_status("SqGetItem", status, kAllowDone | kAllowOutOfRange)) {
    case kItemDone:
        return fn_managed_item("SqGetItem", item);
    case kItemOutOfRange:
        Py_XDECREF(item);
        PyErr_SetString(PyExc_IndexError, "list index out of range");
        return nullptr;
    default:
        Py_XDECREF(item);
        return nullptr;
    }
}

// An index below the length, read without a range check.
template <typename Ops> PyObject *read_item_nocheck(void *handle, Py_ssize_t index) {
    return fn_managed_item("SqGetItemNoCheck",
                           ph::sq_getitem_nocheck(Ops::table(), handle, static_cast<int32_t>(index)));
}

template <typename Ops> class IndexReader final : public CollectionReader {
  public:
    explicit IndexReader(void *handle) : handle_(handle) {}
    PyObject *next(Py_ssize_t index) override { return read_item_nocheck<Ops>(handle_, index); }

  private:
    void *handle_;
};

// The outcome of an item write or removal: 0, or -1 with an exception.
inline int item_written(const char *entry, int32_t status) {
    switch (fn_item_status(entry, status, kAllowDone | kAllowOutOfRange)) {
    case kItemDone:
        return 0;
    case kItemOutOfRange:
        PyErr_SetString(PyExc_IndexError, "list index out of range");
        return -1;
    default:
        return -1;
    }
}

template <typename Ops> int remove_item(void *handle, Py_ssize_t index) {
    if constexpr (Ops::kRemoval == SliceRemoval::Refused) {
        // Refused before the index is even looked at.
        PyErr_SetString(PyExc_ValueError, "elements removing not supported");
        return -1;
    } else {
        int32_t at;
        if (!fn_index_to_int32(index, &at)) {
            return -1;
        }
        return item_written("RemoveAt", ph::remove_at(Ops::table(), handle, at));
    }
}

// Item `index` written, or removed for a null value.
template <typename Ops> int write_item(void *handle, Py_ssize_t index, PyObject *value) {
    if (value == nullptr) {
        return remove_item<Ops>(handle, index);
    }
    int32_t at;
    VariantArg arg;
    if (!fn_index_to_int32(index, &at) || !fn_conv_py_variant_to_clr_variant(value, &arg)) {
        return -1;
    }
    return item_written("SqSetItem", ph::sq_setitem(Ops::table(), handle, at, &arg));
}

template <typename Ops> int write_item_nocheck(void *handle, Py_ssize_t index, PyObject *value) {
    VariantArg arg;
    if (!fn_conv_py_variant_to_clr_variant(value, &arg)) {
        return -1;
    }
    Ops::set_item_nocheck(handle, static_cast<int32_t>(index), &arg);
    return PyErr_Occurred() ? -1 : 0;
}

template <typename Ops> PyObject *read_slice(void *handle, Py_ssize_t length, PyObject *key) {
    Slice slice;
    if (!adjust_slice(key, length, &slice)) {
        return nullptr;
    }
    if (slice.count <= 0) {
        return PyList_New(0);
    }
    PyObject *list = PyList_New(slice.count);
    for (Py_ssize_t k = 0; list != nullptr && k < slice.count; ++k) {
        PyObject *item = read_item_nocheck<Ops>(handle, slice.start + k * slice.step);
        if (item == nullptr) {
            Py_CLEAR(list);
        } else {
            PyList_SET_ITEM(list, k, item);
        }
    }
    return list;
}

// The removal walks from the highest index of the slice downward.
template <typename Ops> int delete_slice(void *handle, Py_ssize_t length, PyObject *key) {
    Slice slice;
    if (!adjust_slice(key, length, &slice)) {
        return -1;
    }
    if constexpr (Ops::kRemoval == SliceRemoval::Refused) {
        PyErr_SetString(PyExc_ValueError, "elements removing not supported");
        return -1;
    } else {
        Py_ssize_t start = slice.start;
        int32_t step = slice_step(slice.step);
        if (step > 0) {
            start += (slice.count - 1) * step;
            step = -step;
        }
        if (Ops::kRemoval == SliceRemoval::ContiguousFromLowest && step == -1) {
            start -= slice.count - 1;
        }
        if (start < 0) {
            start = 0; // only an empty slice gets here
        }
        ph::mp_remove_items(Ops::table(), handle, static_cast<int32_t>(start), static_cast<int32_t>(slice.count),
                            step);
        return PyErr_Occurred() ? -1 : 0;
    }
}

inline int refuse_sizes(Py_ssize_t source, Py_ssize_t slice) {
    PyErr_Format(PyExc_ValueError, "attempt to assign sequence of size %zd to extended slice of size %zd", source,
                 slice);
    return -1;
}

template <typename Ops> int assign_fast(void *handle, const Slice &slice, PyObject *source) {
    if (PySequence_Fast_GET_SIZE(source) != slice.count) {
        return refuse_sizes(PySequence_Fast_GET_SIZE(source), slice.count);
    }
    PyObject *items = held_items(source);
    if (items == nullptr) {
        return -1;
    }
    int status = 0;
    for (Py_ssize_t k = 0; status == 0 && k < slice.count; ++k) {
        status = write_item_nocheck<Ops>(handle, slice.start + k * slice.step, PyTuple_GET_ITEM(items, k));
    }
    Py_DECREF(items);
    return status;
}

template <typename Ops> int assign_sequence(void *handle, const Slice &slice, PyObject *source) {
    const Py_ssize_t size = PySequence_Size(source);
    if (size < 0) {
        return -1;
    }
    if (size != slice.count) {
        return refuse_sizes(size, slice.count);
    }
    VariantArg managed;
    switch (managed_source(source, &managed)) {
    case -1:
        return -1;
    case 1: {
        int32_t done = ph::mp_set_items(Ops::table(), handle, &managed, static_cast<int32_t>(slice.start),
                                        static_cast<int32_t>(slice.count), slice_step(slice.step));
        if (PyErr_Occurred()) {
            return -1;
        }
        if (done == 1) {
            return 0;
        }
        break;
    }
    default:
        break;
    }
    for (Py_ssize_t k = 0; k < slice.count; ++k) {
        PyObject *item = PySequence_GetItem(source, k);
        if (item == nullptr) {
            return -1;
        }
        int status = write_item_nocheck<Ops>(handle, slice.start + k * slice.step, item);
        Py_DECREF(item);
        if (status != 0) {
            return -1;
        }
    }
    return 0;
}

template <typename Ops> int assign_slice(void *handle, Py_ssize_t length, PyObject *key, PyObject *source) {
    Slice slice;
    if (!adjust_slice(key, length, &slice)) {
        return -1;
    }
    if (PyList_CheckExact(source) || PyTuple_CheckExact(source)) {
        return assign_fast<Ops>(handle, slice, source);
    }
    if (is_sized_sequence(source)) {
        return assign_sequence<Ops>(handle, slice, source);
    }
    PyErr_SetString(PyExc_TypeError, "must assign iterable to extended slice");
    return -1;
}

// The answer of a search entry about `value`; false with an exception.
template <typename Entry> bool ask_about(PyObject *self, PyObject *value, Entry entry, int32_t *answer) {
    void *handle;
    VariantArg arg;
    if (!fn_protocol_self_handle(self, &handle) || !fn_conv_py_variant_to_clr_variant(value, &arg)) {
        return false;
    }
    *answer = entry(handle, &arg);
    return !PyErr_Occurred();
}

} // namespace list_surface

template <typename Ops> Py_ssize_t SequenceSurface<Ops>::sq_length(PyObject *self) {
    void *handle;
    return fn_protocol_self_handle(self, &handle) ? Ops::length(handle) : -1;
}

template <typename Ops> PyObject *SequenceSurface<Ops>::length(PyObject *self, void *) {
    Py_ssize_t length = sq_length(self);
    return length < 0 ? nullptr : PyLong_FromSsize_t(length);
}

template <typename Ops> PyObject *SequenceSurface<Ops>::mp_subscript(PyObject *self, PyObject *key) {
    void *handle;
    if (!fn_protocol_self_handle(self, &handle)) {
        return nullptr;
    }
    Py_ssize_t length = Ops::length(handle);
    if (length < 0) {
        return nullptr;
    }
    Py_ssize_t index;
    switch (list_surface::index_key(key, length, &index)) {
    case 1:
        return list_surface::read_item<Ops>(handle, index);
    case -1:
        return nullptr;
    default:
        break;
    }
    if (PySlice_Check(key)) {
        return list_surface::read_slice<Ops>(handle, length, key);
    }
    list_surface::refuse_key(key);
    return nullptr;
}

template <typename Ops> PyObject *SequenceSurface<Ops>::sq_item(PyObject *self, Py_ssize_t index) {
    void *handle;
    return fn_protocol_self_handle(self, &handle) ? list_surface::read_item<Ops>(handle, index) : nullptr;
}

template <typename Ops> PyObject *SequenceSurface<Ops>::sq_item_nocheck(PyObject *self, Py_ssize_t index) {
    void *handle;
    return fn_protocol_self_handle(self, &handle) ? list_surface::read_item_nocheck<Ops>(handle, index) : nullptr;
}

template <typename Ops> int SequenceSurface<Ops>::mp_ass_subscript(PyObject *self, PyObject *key, PyObject *value) {
    void *handle;
    if (!fn_protocol_self_handle(self, &handle)) {
        return -1;
    }
    Py_ssize_t length = Ops::length(handle);
    if (length < 0) {
        return -1;
    }
    Py_ssize_t index;
    switch (list_surface::index_key(key, length, &index)) {
    case 1:
        return list_surface::write_item<Ops>(handle, index, value);
    case -1:
        return -1;
    default:
        break;
    }
    if (PySlice_Check(key)) {
        return value == nullptr ? list_surface::delete_slice<Ops>(handle, length, key)
                                : list_surface::assign_slice<Ops>(handle, length, key, value);
    }
    list_surface::refuse_key(key);
    return -1;
}

template <typename Ops> int SequenceSurface<Ops>::sq_ass_item(PyObject *self, Py_ssize_t index, PyObject *value) {
    void *handle;
    return fn_protocol_self_handle(self, &handle) ? list_surface::write_item<Ops>(handle, index, value) : -1;
}

template <typename Ops>
int SequenceSurface<Ops>::sq_ssitem_nocheck(PyObject *self, Py_ssize_t index, PyObject *value) {
    void *handle;
    return fn_protocol_self_handle(self, &handle) ? list_surface::write_item_nocheck<Ops>(handle, index, value) : -1;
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
    void *handle;
    if (!fn_protocol_self_handle(self, &handle)) {
        return nullptr;
    }
    Py_ssize_t length = Ops::length(handle);
    if (length < 0) {
        return nullptr;
    }
    list_surface::IndexReader<Ops> reader(handle);
    return fn_concat_collection(length, reader, other);
}

template <typename Ops> PyObject *SequenceSurface<Ops>::sq_repeat(PyObject *self, Py_ssize_t count) {
    void *handle;
    if (!fn_protocol_self_handle(self, &handle)) {
        return nullptr;
    }
    Py_ssize_t length = Ops::length(handle);
    if (length < 0) {
        return nullptr;
    }
    list_surface::IndexReader<Ops> reader(handle);
    return fn_repeat_collection(length, reader, count);
}

template <typename Ops> PyObject *SequenceSurface<Ops>::copy(PyObject *self, PyObject *) { return sq_repeat(self, 1); }

template <typename Ops> PyObject *SequenceSurface<Ops>::index(PyObject *self, PyObject *args) {
    void *handle;
    if (!fn_protocol_self_handle(self, &handle)) {
        return nullptr;
    }
    const Py_ssize_t given = PyTuple_GET_SIZE(args);
    VariantArg value;
    Py_ssize_t start = 0, stop = 0;
    int32_t start32, stop32;
    if (!PyArg_ParseTuple(args, "O&|nn:index", fn_conv_py_variant_to_clr_variant, &value, &start, &stop) ||
        !fn_index_to_int32(start, &start32) || !fn_index_to_int32(stop, &stop32)) {
        return nullptr;
    }
    int32_t found = ph::index_by(Ops::table(), handle, given > 1, start32, given > 2, stop32, &value);
    if (PyErr_Occurred()) {
        return nullptr;
    }
    if (found < 0) {
        PyErr_SetString(PyExc_ValueError, "value is not in list");
        return nullptr;
    }
    return PyLong_FromLong(found);
}

template <typename Ops> PyObject *SequenceSurface<Ops>::sort(PyObject *self, PyObject *args, PyObject *kwds) {
    void *handle;
    if (!fn_protocol_self_handle(self, &handle)) {
        return nullptr;
    }
    static const char *const keywords[] = {"key", "reverse", nullptr};
    PyObject *key = Py_None;
    int reverse = 0;
    if (!PyArg_ParseTupleAndKeywords(args, kwds, "|Op:sort", const_cast<char **>(keywords), &key, &reverse)) {
        return nullptr;
    }
    if (key != Py_None) {
        PyErr_SetString(PyExc_ValueError, "custom sorting key is not supported");
        return nullptr;
    }
    ph::sort(Ops::table(), handle, reverse != 0 ? 1 : 0);
    return PyErr_Occurred() ? nullptr : fn_py_return_none();
}

template <typename Ops> PyObject *SequenceSurface<Ops>::reverse(PyObject *self, PyObject *) {
    void *handle;
    if (!fn_protocol_self_handle(self, &handle)) {
        return nullptr;
    }
    ph::reverse(Ops::table(), handle);
    return PyErr_Occurred() ? nullptr : fn_py_return_none();
}

// ---- GrowableSurface --------------------------------------------------------

namespace list_surface {

template <typename Ops> bool append_item(void *handle, PyObject *item) {
    VariantArg arg;
    if (!fn_conv_py_variant_to_clr_variant(item, &arg)) {
        return false;
    }
    ph::add(Ops::table(), handle, &arg);
    return !PyErr_Occurred();
}

// What `extend` is about to add, announced to an array list before the first.
template <typename Ops> bool announce(void *handle, Py_ssize_t count) {
    if constexpr (Ops::kEnsuresCapacity) {
        int32_t count32;
        if (!fn_count_to_int32(count, &count32)) {
            return false;
        }
        ph::ensure_capacity(Ops::table(), handle, count32);
        return !PyErr_Occurred();
    } else {
        return true;
    }
}

template <typename Ops> bool extend_fast(void *handle, PyObject *source) {
    PyObject *items = held_items(source);
    if (items == nullptr) {
        return false;
    }
    const Py_ssize_t count = PyTuple_GET_SIZE(items);
    bool extended = announce<Ops>(handle, count);
    for (Py_ssize_t i = 0; extended && i < count; ++i) {
        extended = append_item<Ops>(handle, PyTuple_GET_ITEM(items, i));
    }
    Py_DECREF(items);
    return extended;
}

template <typename Ops> bool extend_sequence(void *handle, PyObject *source) {
    const Py_ssize_t count = PySequence_Size(source);
    if (count < 0) {
        return !PyErr_Occurred();
    }
    if (!announce<Ops>(handle, count)) {
        return false;
    }
    for (Py_ssize_t i = 0; i < count; ++i) {
        PyObject *item = PySequence_GetItem(source, i);
        if (item == nullptr) {
            return false;
        }
        bool appended = append_item<Ops>(handle, item);
        Py_DECREF(item);
        if (!appended) {
            return false;
        }
    }
    return true;
}

template <typename Ops> bool extend_iterable(void *handle, PyObject *source) {
    PyObject *iterator = PyObject_GetIter(source);
    if (iterator == nullptr) {
        if (!PyErr_Occurred()) {
            PyErr_SetString(PyExc_ValueError, "argument must be iterable");
        }
        return false;
    }
    while (PyObject *item = PyIter_Next(iterator)) {
        bool appended = append_item<Ops>(handle, item);
        Py_DECREF(item);
        if (!appended) {
            break;
        }
    }
    Py_DECREF(iterator);
    return !PyErr_Occurred();
}

template <typename Ops> bool extend(void *handle, PyObject *source) {
    VariantArg managed;
    switch (managed_source(source, &managed)) {
    case -1:
        return false;
    case 1: {
        int32_t done = ph::sq_inplaceconcat(Ops::table(), handle, &managed);
        if (PyErr_Occurred()) {
            return false;
        }
        if (done == 1) {
            return true;
        }
        break;
    }
    default:
        break;
    }
    if (PyList_CheckExact(source) || PyTuple_CheckExact(source)) {
        return extend_fast<Ops>(handle, source);
    }
    if (is_sized_sequence(source)) {
        return extend_sequence<Ops>(handle, source);
    }
    if (Py_TYPE(source)->tp_iter == nullptr && !PySequence_Check(source)) {
        PyErr_SetString(PyExc_ValueError, "argument must be iterable or sequence");
        return false;
    }
    return extend_iterable<Ops>(handle, source);
}

inline PyObject *self_again(PyObject *self) {
    Py_INCREF(self);
    return self;
}

} // namespace list_surface

template <typename Ops> PyObject *GrowableSurface<Ops>::extend(PyObject *self, PyObject *source) {
    void *handle;
    if (!fn_protocol_self_handle(self, &handle) || !list_surface::extend<Ops>(handle, source)) {
        return nullptr;
    }
    Py_RETURN_NONE;
}

template <typename Ops> PyObject *GrowableSurface<Ops>::sq_inplace_concat(PyObject *self, PyObject *other) {
    void *handle;
    if (!fn_protocol_self_handle(self, &handle) || !list_surface::extend<Ops>(handle, other)) {
        return nullptr;
    }
    return list_surface::self_again(self);
}

template <typename Ops> PyObject *GrowableSurface<Ops>::sq_inplace_repeat(PyObject *self, Py_ssize_t count) {
    void *handle;
    int32_t count32;
    if (!fn_protocol_self_handle(self, &handle) || !fn_count_to_int32(count, &count32)) {
        return nullptr;
    }
    ph::sq_inplacerepeat(Ops::table(), handle, count32);
    return PyErr_Occurred() ? nullptr : list_surface::self_again(self);
}

template <typename Ops> PyObject *GrowableSurface<Ops>::append(PyObject *self, PyObject *value) {
    void *handle;
    if (!fn_protocol_self_handle(self, &handle) || !list_surface::append_item<Ops>(handle, value)) {
        return nullptr;
    }
    Py_RETURN_NONE;
}

template <typename Ops> PyObject *GrowableSurface<Ops>::insert(PyObject *self, PyObject *args) {
    void *handle;
    if (!fn_protocol_self_handle(self, &handle)) {
        return nullptr;
    }
    Py_ssize_t index;
    VariantArg value;
    int32_t index32;
    if (!PyArg_ParseTuple(args, "nO&:insert", &index, fn_conv_py_variant_to_clr_variant, &value) ||
        !fn_index_to_int32(index, &index32)) {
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
    if ((given == 1 && !fn_conv_py_optional_to_ssize_t(args, &index)) || !fn_index_to_int32(index, &index32)) {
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
    void *handle;
    if (!fn_protocol_self_handle(self, &handle)) {
        return nullptr;
    }
    ph::clear(Ops::table(), handle);
    return PyErr_Occurred() ? nullptr : fn_py_return_none();
}

#endif
