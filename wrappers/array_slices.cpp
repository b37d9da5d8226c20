// Subscripts, slice assignment, concatenation and repetition of the array
// template.
#include "core/call_scope.h"
#include "core/handle_keeping.h"
#include "core/handles.h"
#include "core/list_append.h"
#include "protocols/call_checks.h"
#include "protocols/list_building.h"
#include "protocols/list_surface_items.h"
#include "wrappers/array_items.h"
#include "wrappers/array_type.h"

namespace zorvik {

namespace {

using array_items::ConvertedItems;

struct Slice {
    Py_ssize_t start, stop, step, count;
};

bool adjust_slice(PyObject *key, Py_ssize_t length, Slice *slice) {
    if (PySlice_Unpack(key, &slice->start, &slice->stop, &slice->step) < 0) {
        return false;
    }
    slice->count = PySlice_AdjustIndices(length, &slice->start, &slice->stop, slice->step);
    return true;
}

// 1 with the index (the length added once to a negative one), 0 for a
// slice, -1 with an exception (TypeError for any other key).
int index_key(PyObject *key, Py_ssize_t length, Py_ssize_t *index) {
    if (PyIndex_Check(key)) {
        *index = PyNumber_AsSsize_t(key, PyExc_IndexError);
        if (*index == -1 && PyErr_Occurred()) {
            return -1;
        }
        if (*index < 0) {
            *index += length;
        }
        return 1;
    }
    if (PySlice_Check(key)) {
        return 0;
    }
    PyErr_Format(PyExc_TypeError, "list indices must be integers or slices, not %.200s", Py_TYPE(key)->tp_name);
    return -1;
}

class ElementReader final : public CollectionReader {
  public:
    ElementReader(const ArrayDescription &array, void *handle) : array_(array), handle_(handle) {}
    PyObject *next(Py_ssize_t index) override { return array_items::read_item_nocheck(array_, handle_, index); }

  private:
    const ArrayDescription &array_;
    void *handle_;
};

int refuse_sizes(Py_ssize_t source, Py_ssize_t slice) {
    PyErr_Format(PyExc_ValueError, "attempt to assign sequence of size %zd to extended slice of size %zd", source,
                 slice);
    return -1;
}

// Every item of the source, read before anything is written (the source may
// be the array itself): a tuple, or null with an exception.
PyObject *source_items(PyObject *source, Py_ssize_t count) {
    if (PyTuple_CheckExact(source)) {
        Py_INCREF(source);
        return source;
    }
    if (PyList_CheckExact(source)) {
        return PyList_AsTuple(source);
    }
    PyObject *items = PyTuple_New(count);
    for (Py_ssize_t k = 0; items != nullptr && k < count; ++k) {
        PyObject *item = PySequence_GetItem(source, k);
        if (item == nullptr) {
            Py_CLEAR(items);
        } else {
            PyTuple_SET_ITEM(items, k, item);
        }
    }
    return items;
}

// The managed source's own bulk entry: 1 done, 0 left to the caller, -1 with
// an exception.
int bulk_write(const ArrayDescription &array, void *handle, const Slice &slice, PyObject *source) {
    VariantArg managed{kVariantRefHandle, nullptr};
    HandleKeeper keeper;
    if (!fn_conv_py_obj_to_clr_gen_not_null_handle(source, &managed, keeper)) {
        return PyErr_Occurred() ? -1 : 0;
    }
    if (managed.value == nullptr) {
        fn_protocol_refuse_unbound_argument(source);
        return -1;
    }
    int32_t done = reinterpret_cast<int32_t (*)(void *, VariantArg *, int32_t, int32_t, int32_t)>(
        array_items::entry(array, kArrayMpSetItems))(handle, &managed, static_cast<int32_t>(slice.start),
                                                     static_cast<int32_t>(slice.count),
                                                     list_surface::slice_step(slice.step));
    if (PyErr_Occurred()) {
        return -1;
    }
    return done == 1 ? 1 : 0;
}

int assign_slice(const ArrayDescription &array, void *handle, const Slice &slice, PyObject *source) {
    const bool fast = PyList_CheckExact(source) || PyTuple_CheckExact(source);
    PySequenceMethods *sequence = Py_TYPE(source)->tp_as_sequence;
    if (!fast && !(PySequence_Check(source) && sequence != nullptr && sequence->sq_length != nullptr)) {
        PyErr_SetString(PyExc_TypeError, "must assign iterable to extended slice");
        return -1;
    }
    const Py_ssize_t size = PySequence_Size(source);
    if (size < 0) {
        return -1;
    }
    if (size != slice.count) {
        return refuse_sizes(size, slice.count);
    }
    CallScope scope; // what the call uses stays valid until it ends
    PyObject *items = source_items(source, size);
    std::unique_ptr<ConvertedItems> converted = items ? ConvertedItems::of(array, items) : nullptr;
    if (!converted) {
        return -1;
    }
    // A managed source is the managed side's to copy, an empty selection's
    // too: its answer and its error count as for any other.
    if (!fast) {
        int bulk = bulk_write(array, handle, slice, source);
        if (bulk != 0) {
            return bulk < 0 ? -1 : 0;
        }
    }
    for (Py_ssize_t k = 0; k < slice.count; ++k) {
        if (array_items::write_item_nocheck(array, handle, static_cast<int32_t>(slice.start + k * slice.step),
                                            (*converted)[k]) != 0) {
            return -1;
        }
    }
    return 0;
}

PyObject *read_slice(const ArrayDescription &array, void *handle, const Slice &slice) {
    PyObject *list = PyList_New(0);
    for (Py_ssize_t k = 0; list != nullptr && k < slice.count; ++k) {
        if (!fn_list_append_new(list, array_items::read_item_nocheck(array, handle, slice.start + k * slice.step))) {
            Py_CLEAR(list);
        }
    }
    return list;
}

} // namespace

PyObject *fn_array_mp_subscript(const ArrayDescription &array, PyObject *self, PyObject *key) {
    zorvik::CallScope scope; // the instance's handle is read inside a call of its own
    void *handle;
    Py_ssize_t length, index;
    Slice slice;
    if (!array_items::handle_and_length(array, self, &handle, &length)) {
        return nullptr;
    }
    switch (index_key(key, length, &index)) {
    case 1:
        return array_items::read_item(array, handle, index);
    case 0:
        return adjust_slice(key, length, &slice) ? read_slice(array, handle, slice) : nullptr;
    default:
        return nullptr;
    }
}

int fn_array_mp_ass_subscript(const ArrayDescription &array, PyObject *self, PyObject *key, PyObject *value) {
    zorvik::CallScope scope; // the instance's handle is read inside a call of its own
    void *handle;
    Py_ssize_t length, index;
    Slice slice;
    if (!array_items::handle_and_length(array, self, &handle, &length)) {
        return -1;
    }
    switch (index_key(key, length, &index)) {
    case 1:
        return fn_array_sq_ass_item(array, self, index, value);
    case 0:
        if (!adjust_slice(key, length, &slice)) {
            return -1;
        }
        if (value == nullptr) {
            PyErr_SetString(PyExc_TypeError, "the object does not support item deletion");
            return -1;
        }
        // The converted items are dropped in this frame, which their
        // finalisers may unwind.
        return fn_dropping_after([&] { return assign_slice(array, handle, slice, value); });
    default:
        return -1;
    }
}

PyObject *fn_array_sq_concat(const ArrayDescription &array, PyObject *self, PyObject *other) {
    zorvik::CallScope scope; // the instance's handle is read inside a call of its own
    void *handle;
    Py_ssize_t length;
    if (!array_items::handle_and_length(array, self, &handle, &length)) {
        return nullptr;
    }
    ElementReader reader(array, handle);
    return fn_concat_collection(length, reader, other);
}

PyObject *fn_array_sq_repeat(const ArrayDescription &array, PyObject *self, Py_ssize_t count) {
    zorvik::CallScope scope; // the instance's handle is read inside a call of its own
    void *handle;
    Py_ssize_t length;
    if (!array_items::handle_and_length(array, self, &handle, &length)) {
        return nullptr;
    }
    if (count <= 0 && !array.repeat_by_zero_reads) {
        return PyList_New(0);
    }
    ElementReader reader(array, handle);
    return fn_repeat_collection(length, reader, count);
}

} // namespace zorvik
