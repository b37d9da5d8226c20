// The item and slice work of the list family's surfaces: keys, items read
// and written one by one, slices read, removed and assigned.  Included by the
// surface definitions only (protocols/list_surface_impl.h).
#ifndef ZORVIK_PROTOCOLS_LIST_SURFACE_ITEMS_H
#define ZORVIK_PROTOCOLS_LIST_SURFACE_ITEMS_H

#include <memory>
#include <new>

#include "core/call_scope.h"
#include "core/handles.h"
#include "core/list_append.h"
#include "core/thread_end.h"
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

// A slice key's bounds, unpacked: its __index__ methods run here, before the
// length is read.
inline bool unpack_slice(PyObject *key, Slice *slice) {
    return PySlice_Unpack(key, &slice->start, &slice->stop, &slice->step) == 0;
}

// A slice key over the list as it is now: the handle and the length are read
// after the key's __index__ methods, so that the unchecked entries get
// indexes below the length of the object the instance holds.
template <typename Target> bool fit_slice(Target &target, PyObject *key, Slice *slice) {
    if (!unpack_slice(key, slice) || !target.rebind()) {
        return false;
    }
    const Py_ssize_t length = target.length();
    if (length < 0) {
        return false;
    }
    slice->count = PySlice_AdjustIndices(length, &slice->start, &slice->stop, slice->step);
    return true;
}

// Whether every index of a fitted slice is still below the length, read
// again after the Python code that ran since (a source's methods, the items'
// conversions), which may have emptied the list: IndexError if not.
template <typename Target> bool still_fits(Target &target, const Slice &slice) {
    if (slice.count == 0) {
        return true;
    }
    const Py_ssize_t length = target.length();
    if (length < 0) {
        return false;
    }
    const Py_ssize_t last = slice.start + (slice.count - 1) * slice.step;
    if (slice.start < length && last < length) {
        return true;
    }
    PyErr_SetString(PyExc_IndexError, "list index out of range");
    return false;
}

// A key that is an index, as its __index__ gives it: 1 with the index, 0 for
// another key, -1 with an exception.
inline int index_key(PyObject *key, Py_ssize_t *index) {
    if (!PyIndex_Check(key)) {
        return 0;
    }
    *index = PyNumber_AsSsize_t(key, PyExc_IndexError);
    if (*index == -1 && PyErr_Occurred()) {
        return -1;
    }
    return 1;
}

// A negative index with the length added once, the length read after the
// key's Python code (only then: a non-negative index needs none, and the
// checked entries that take it judge it themselves).  False with an exception.
template <typename Target> bool from_end(Target &target, Py_ssize_t *index) {
    if (*index >= 0) {
        return true;
    }
    const Py_ssize_t length = target.length();
    if (length < 0) {
        return false;
    }
    *index += length;
    return true;
}

inline void refuse_key(PyObject *key) {
    PyErr_Format(PyExc_TypeError, "list indices must be integers or slices, not %.200s", Py_TYPE(key)->tp_name);
}

inline bool is_sized_sequence(PyObject *obj) {
    PySequenceMethods *sequence = Py_TYPE(obj)->tp_as_sequence;
    return PySequence_Check(obj) && sequence != nullptr && sequence->sq_length != nullptr;
}

// The managed object behind a source: 1 found (`keeper` holding what keeps
// its handle valid), 0 none, -1 a wrapper that wraps nothing (refused) or a
// lookup that ended with an error.
inline int managed_source(PyObject *source, VariantArg *arg, HandleKeeper &keeper) {
    if (!fn_conv_py_obj_to_clr_gen_not_null_handle(source, arg, keeper)) {
        return PyErr_Occurred() ? -1 : 0;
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
    PyObject *item = ph::sq_getitem_nocheck(Ops::table(), handle, static_cast<int32_t>(index));
    return fn_managed_item("SqGetItemNoCheck", item);
}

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

// A slice removal in the form the managed side takes it: every slice as its
// highest index, its count and a negative step; under ContiguousFromLowest a
// run (step -1) as its lowest index instead.
inline void removal_form(const Slice &slice, SliceRemoval removal, int32_t *start, int32_t *step) {
    Py_ssize_t from = slice.start;
    int32_t by = slice_step(slice.step);
    if (by > 0) {
        from += (slice.count - 1) * by;
        by = -by;
    }
    if (removal == SliceRemoval::ContiguousFromLowest && by == -1) {
        from -= slice.count - 1;
    }
    if (from < 0) {
        from = 0; // only an empty slice gets here
    }
    *start = static_cast<int32_t>(from);
    *step = by;
}

// A list of the family as the item and slice work below uses it (`Target`):
//   bool rebind();                                    the instance's handle read again after Python code
//   Py_ssize_t length();                              -1 with an exception
//   PyObject *read(Py_ssize_t index);                 a new reference, or null with an exception
//   PyObject *read_nocheck(Py_ssize_t index);         an index below the length
//   int write(Py_ssize_t index, PyObject *value);     null removes; 0, or -1 with an exception
//   using Arg = ...;                                  an item converted to the form it crosses in
//   bool convert(Arg &arg, PyObject *item);           false with an exception
//   int store_nocheck(Py_ssize_t index, Arg &arg);    an index below the length; 0, or -1
//   int remove_slice(const Slice &slice);             0, or -1 with an exception
//   int assign_managed(VariantArg *source, const Slice &slice);  1 done, 0 not taken, -1 error
// and, for the lists that grow:
//   int concat_managed(VariantArg *source);           1 done, 0 not taken, -1 error
//   bool announce(Py_ssize_t count);                  what `extend` is about to add
//   bool append(PyObject *item);
template <typename Ops> class OpsTarget {
  public:
    using Arg = VariantArg;

    // `handle`: the one the bound instance `self` holds now.
    OpsTarget(PyObject *self, void *handle) : self_(self), handle_(handle) {}
    // After Python code that may have re-initialised the instance (a key's
    // __index__, an item's conversion, a source's methods): the handle it
    // holds now, which the work goes on with.  False with the error of an
    // instance that wraps nothing.
    bool rebind() { return fn_protocol_self_handle(self_, &handle_); }
    Py_ssize_t length() { return Ops::length(handle_); }
    PyObject *read(Py_ssize_t index) { return read_item<Ops>(handle_, index); }
    PyObject *read_nocheck(Py_ssize_t index) { return read_item_nocheck<Ops>(handle_, index); }
    // Item `index` written, or removed for a null value.
    int write(Py_ssize_t index, PyObject *value) {
        if (value == nullptr) {
            return remove_item<Ops>(handle_, index);
        }
        int32_t at;
        zorvik::CallScope scope; // what the call uses stays valid until it ends
        VariantArg arg;
        if (!fn_index_to_int32(index, &at) || !convert(arg, value) || !rebind()) {
            return -1;
        }
        return item_written("SqSetItem", ph::sq_setitem(Ops::table(), handle_, at, &arg));
    }
    bool convert(VariantArg &arg, PyObject *item) { return fn_conv_py_variant_to_clr_variant(item, &arg) != 0; }
    int store_nocheck(Py_ssize_t index, VariantArg &arg) {
        Ops::set_item_nocheck(handle_, static_cast<int32_t>(index), &arg);
        return PyErr_Occurred() ? -1 : 0;
    }
    int remove_slice(const Slice &slice) {
        if constexpr (Ops::kRemoval == SliceRemoval::Refused) {
            PyErr_SetString(PyExc_ValueError, "elements removing not supported");
            return -1;
        } else {
            int32_t start, step;
            removal_form(slice, Ops::kRemoval, &start, &step);
            ph::mp_remove_items(Ops::table(), handle_, start, static_cast<int32_t>(slice.count), step);
            return PyErr_Occurred() ? -1 : 0;
        }
    }
    int assign_managed(VariantArg *source, const Slice &slice) {
        int32_t done = ph::mp_set_items(Ops::table(), handle_, source, static_cast<int32_t>(slice.start),
                                        static_cast<int32_t>(slice.count), slice_step(slice.step));
        return PyErr_Occurred() ? -1 : (done == 1 ? 1 : 0);
    }
    int concat_managed(VariantArg *source);
    bool announce(Py_ssize_t count);
    bool append(PyObject *item);

  private:
    PyObject *self_;
    void *handle_;
};

template <typename Target> class TargetReader final : public CollectionReader {
  public:
    explicit TargetReader(Target &target) : target_(target) {}
    PyObject *next(Py_ssize_t index) override { return target_.read_nocheck(index); }

  private:
    Target &target_;
};

// Every read uses the handle read before the first.
template <typename Target> PyObject *read_slice(Target &target, PyObject *key) {
    Slice slice;
    if (!fit_slice(target, key, &slice)) {
        return nullptr;
    }
    PyObject *list = PyList_New(0);
    for (Py_ssize_t k = 0; list != nullptr && k < slice.count; ++k) {
        if (!fn_list_append_new(list, target.read_nocheck(slice.start + k * slice.step))) {
            Py_CLEAR(list);
        }
    }
    return list;
}

template <typename Target> int delete_slice(Target &target, PyObject *key) {
    Slice slice;
    if (!fit_slice(target, key, &slice)) {
        return -1;
    }
    return target.remove_slice(slice);
}

inline int refuse_sizes(Py_ssize_t source, Py_ssize_t slice) {
    PyErr_Format(PyExc_ValueError, "attempt to assign sequence of size %zd to extended slice of size %zd", source,
                 slice);
    return -1;
}

// The items of `items` (a tuple of the slice's size the caller holds)
// stored over the slice.  Every item is converted before the first store:
// a conversion may run Python code that shrinks the list or re-initialises
// the instance, so the slice is checked against the length of what the
// instance holds once they all ran.
template <typename Target> int store_converted(Target &target, const Slice &slice, PyObject *items) {
    zorvik::CallScope scope; // what the conversions keep stays valid until the stores end
    std::unique_ptr<typename Target::Arg[]> args(new (std::nothrow) typename Target::Arg[slice.count]);
    if (!args) {
        PyErr_NoMemory();
        return -1;
    }
    for (Py_ssize_t k = 0; k < slice.count; ++k) {
        if (!target.convert(args[k], PyTuple_GET_ITEM(items, k))) {
            return -1;
        }
    }
    if (!target.rebind() || !still_fits(target, slice)) {
        return -1;
    }
    for (Py_ssize_t k = 0; k < slice.count; ++k) {
        if (target.store_nocheck(slice.start + k * slice.step, args[k]) != 0) {
            return -1;
        }
    }
    return 0;
}

// What the converted items hold (a buffer whose release runs the exporter's
// Python code) goes in this frame, which may unwind, not in their array's
// destructor.
template <typename Target> int store_items(Target &target, const Slice &slice, PyObject *items) {
    return zorvik::fn_dropping_after([&] { return store_converted(target, slice, items); });
}

// The `size` items of a sequence, all read before any is stored: the source
// may be the list itself (`a[::-1] = a`), whose items the stores change.
inline PyObject *snapshot(PyObject *source, Py_ssize_t size) {
    PyObject *items = PyTuple_New(size);
    for (Py_ssize_t k = 0; items != nullptr && k < size; ++k) {
        PyObject *item = PySequence_GetItem(source, k);
        if (item == nullptr) {
            Py_CLEAR(items);
            break;
        }
        PyTuple_SET_ITEM(items, k, item);
    }
    return items;
}

template <typename Target> int assign_fast(Target &target, const Slice &slice, PyObject *source) {
    if (PySequence_Fast_GET_SIZE(source) != slice.count) {
        return refuse_sizes(PySequence_Fast_GET_SIZE(source), slice.count);
    }
    PyObject *items = held_items(source);
    if (items == nullptr) {
        return -1;
    }
    int status = store_items(target, slice, items);
    Py_DECREF(items);
    return status;
}

template <typename Target> int assign_sequence(Target &target, const Slice &slice, PyObject *source) {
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
    case 1:
        // The source's own methods ran since the length was read.
        if (!target.rebind() || !still_fits(target, slice)) {
            return -1;
        }
        switch (target.assign_managed(&managed, slice)) {
        case 1:
            return 0;
        case -1:
            return -1;
        default:
            break;
        }
        break;
    default:
        break;
    }
    PyObject *items = snapshot(source, size);
    if (items == nullptr) {
        return -1;
    }
    int status = store_items(target, slice, items);
    Py_DECREF(items);
    return status;
}

template <typename Target> int assign_slice(Target &target, PyObject *key, PyObject *source) {
    Slice slice;
    if (!fit_slice(target, key, &slice)) {
        return -1;
    }
    if (PyList_CheckExact(source) || PyTuple_CheckExact(source)) {
        return assign_fast(target, slice, source);
    }
    if (is_sized_sequence(source)) {
        return assign_sequence(target, slice, source);
    }
    PyErr_SetString(PyExc_TypeError, "must assign iterable to extended slice");
    return -1;
}

// `x[key]`: an index (the length added once to a negative one) or a slice.
// The key's Python code runs inside the call, so that the handle the target
// holds stays valid whatever that code does to the wrapper; the work goes on
// with the handle the wrapper holds after it.
template <typename Target> PyObject *subscript(Target &target, PyObject *key) {
    zorvik::CallScope scope; // what the call uses stays valid until it ends
    Py_ssize_t index;
    switch (index_key(key, &index)) {
    case 1:
        return target.rebind() && from_end(target, &index) ? target.read(index) : nullptr;
    case -1:
        return nullptr;
    default:
        break;
    }
    if (PySlice_Check(key)) {
        return read_slice(target, key);
    }
    refuse_key(key);
    return nullptr;
}

// `x[key] = value`, and `del x[key]` for a null value.
template <typename Target> int ass_subscript(Target &target, PyObject *key, PyObject *value) {
    zorvik::CallScope scope; // what the call uses stays valid until it ends
    Py_ssize_t index;
    switch (index_key(key, &index)) {
    case 1:
        return target.rebind() && from_end(target, &index) ? target.write(index, value) : -1;
    case -1:
        return -1;
    default:
        break;
    }
    if (PySlice_Check(key)) {
        return value == nullptr ? delete_slice(target, key) : assign_slice(target, key, value);
    }
    refuse_key(key);
    return -1;
}

// What "IndexBy" answered, as `index` gives it: ValueError for a negative
// answer, null with the pending error.
inline PyObject *found_index(int32_t found) {
    if (PyErr_Occurred()) {
        return nullptr;
    }
    if (found < 0) {
        PyErr_SetString(PyExc_ValueError, "value is not in list");
        return nullptr;
    }
    return PyLong_FromLong(found);
}

// `sort(key=None, reverse=False)`: the reverse flag; false with an exception,
// ValueError for any key but None.
inline bool sort_arguments(PyObject *args, PyObject *kwds, int32_t *reverse) {
    static const char *const keywords[] = {"key", "reverse", nullptr};
    PyObject *key = Py_None;
    int flag = 0;
    if (!PyArg_ParseTupleAndKeywords(args, kwds, "|Op:sort", const_cast<char **>(keywords), &key, &flag)) {
        return false;
    }
    if (key != Py_None) {
        PyErr_SetString(PyExc_ValueError, "custom sorting key is not supported");
        return false;
    }
    *reverse = flag != 0 ? 1 : 0;
    return true;
}

// The answer of a search entry about `value`; false with an exception.  An
// instance that wraps nothing refuses before the value is looked at; the
// handle is read again once the value is converted, which may re-initialise
// the instance.
template <typename Entry> bool ask_about(PyObject *self, PyObject *value, Entry entry, int32_t *answer) {
    void *handle;
    zorvik::CallScope scope; // what the call uses stays valid until it ends
    VariantArg arg;
    if (!fn_protocol_self_handle(self, &handle) || !fn_conv_py_variant_to_clr_variant(value, &arg) ||
        !fn_protocol_self_handle(self, &handle)) {
        return false;
    }
    *answer = entry(handle, &arg);
    return !PyErr_Occurred();
}

} // namespace list_surface

#endif
