// The item and slice work of the list family's surfaces: keys, items read
// and written one by one, slices read, removed and assigned.  Included by the
// surface definitions only (protocols/list_surface_impl.h).
#ifndef ZORVIK_PROTOCOLS_LIST_SURFACE_ITEMS_H
#define ZORVIK_PROTOCOLS_LIST_SURFACE_ITEMS_H

#include "core/handles.h"
#include "core/list_append.h"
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

// The managed object behind a source: 1 found (`keeper` holding what keeps
// its handle valid), 0 none, -1 a wrapper that wraps nothing (refused).
inline int managed_source(PyObject *source, VariantArg *arg, HandleKeeper &keeper) {
    if (!fn_conv_py_obj_to_clr_gen_not_null_handle(source, arg, keeper)) {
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
    zorvik::CallScope scope; // what the call uses stays valid until it ends
    VariantArg arg;
    if (!fn_index_to_int32(index, &at) || !fn_conv_py_variant_to_clr_variant(value, &arg)) {
        return -1;
    }
    return item_written("SqSetItem", ph::sq_setitem(Ops::table(), handle, at, &arg));
}

template <typename Ops> int write_item_nocheck(void *handle, Py_ssize_t index, PyObject *value) {
    zorvik::CallScope scope; // what the call uses stays valid until it ends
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
    PyObject *list = PyList_New(0);
    for (Py_ssize_t k = 0; list != nullptr && k < slice.count; ++k) {
        if (!fn_list_append_new(list, read_item_nocheck<Ops>(handle, slice.start + k * slice.step))) {
            Py_CLEAR(list);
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
    HandleKeeper keeper;
    switch (managed_source(source, &managed, keeper)) {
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
    zorvik::CallScope scope; // what the call uses stays valid until it ends
    VariantArg arg;
    if (!fn_protocol_self_handle(self, &handle) || !fn_conv_py_variant_to_clr_variant(value, &arg)) {
        return false;
    }
    *answer = entry(handle, &arg);
    return !PyErr_Occurred();
}

} // namespace list_surface

#endif
