#include "protocols/list_building.h"

#include "core/list_append.h"

namespace {

// A new list of the collection's `length` items.
PyObject *read_collection(Py_ssize_t length, CollectionReader &reader) {
    PyObject *list = PyList_New(0);
    for (Py_ssize_t i = 0; list != nullptr && i < length; ++i) {
        if (!fn_list_append_new(list, reader.next(i))) {
            Py_CLEAR(list);
        }
    }
    if (list != nullptr && !reader.finish()) {
        Py_CLEAR(list);
    }
    return list;
}

bool is_sized_sequence(PyObject *obj) {
    PySequenceMethods *sequence = Py_TYPE(obj)->tp_as_sequence;
    return PySequence_Check(obj) && sequence != nullptr && sequence->sq_length != nullptr;
}

// A size past the largest list is MemoryError before anything is read, as
// the interpreter's own concatenation has it (a source's length is whatever
// its __len__ claims).
bool refuse_oversize(Py_ssize_t length, Py_ssize_t extra) {
    constexpr Py_ssize_t kLargestList = PY_SSIZE_T_MAX / static_cast<Py_ssize_t>(sizeof(PyObject *));
    if (extra > PY_SSIZE_T_MAX - length || length + extra > kLargestList) {
        PyErr_NoMemory();
        return true;
    }
    return false;
}

// The items of `other` are taken first: reading the managed collection may
// run Python code, which could change a list under a borrowed view of it.
PyObject *concat_fast(Py_ssize_t length, CollectionReader &reader, PyObject *other) {
    if (refuse_oversize(length, PySequence_Fast_GET_SIZE(other))) {
        return nullptr;
    }
    PyObject *taken = PySequence_Tuple(other); // a tuple is itself, a list a copy
    if (taken == nullptr) {
        return nullptr;
    }
    PyObject *list = read_collection(length, reader);
    if (list != nullptr && PyList_SetSlice(list, PY_SSIZE_T_MAX, PY_SSIZE_T_MAX, taken) != 0) {
        Py_CLEAR(list);
    }
    Py_DECREF(taken);
    return list;
}

// The collection is read before the sequence's __len__ runs: the length it
// was given is read before any Python code, and that code could shrink it.
PyObject *concat_sequence(Py_ssize_t length, CollectionReader &reader, PyObject *other) {
    PyObject *list = read_collection(length, reader);
    if (list == nullptr) {
        return nullptr;
    }
    const Py_ssize_t count = PySequence_Size(other);
    if (count < 0 || refuse_oversize(length, count)) {
        Py_DECREF(list);
        return nullptr;
    }
    for (Py_ssize_t i = 0; list != nullptr && i < count; ++i) {
        if (!fn_list_append_new(list, PySequence_GetItem(other, i))) {
            Py_CLEAR(list);
        }
    }
    return list;
}

PyObject *concat_iterable(Py_ssize_t length, CollectionReader &reader, PyObject *other) {
    PyObject *list = read_collection(length, reader);
    if (list == nullptr) {
        return nullptr;
    }
    PyObject *iterator = PyObject_GetIter(other);
    if (iterator == nullptr) {
        if (!PyErr_Occurred()) {
            PyErr_SetString(PyExc_ValueError, "argument must be iterable");
        }
        Py_DECREF(list);
        return nullptr;
    }
    while (PyObject *item = PyIter_Next(iterator)) {
        if (!fn_list_append_new(list, item)) {
            break;
        }
    }
    Py_DECREF(iterator);
    if (PyErr_Occurred()) {
        Py_CLEAR(list);
    }
    return list;
}

} // namespace

PyObject *fn_concat_collection(Py_ssize_t length, CollectionReader &reader, PyObject *other) {
    if (PyList_CheckExact(other) || PyTuple_CheckExact(other)) {
        return concat_fast(length, reader, other);
    }
    if (is_sized_sequence(other)) {
        return concat_sequence(length, reader, other);
    }
    if (Py_TYPE(other)->tp_iter == nullptr && !PySequence_Check(other)) {
        PyErr_SetString(PyExc_ValueError, "argument must be iterable or sequence");
        return nullptr;
    }
    return concat_iterable(length, reader, other);
}

PyObject *fn_repeat_collection(Py_ssize_t length, CollectionReader &reader, Py_ssize_t count) {
    const Py_ssize_t copies = count > 0 ? count : 0;
    if (copies > 0 && length > PY_SSIZE_T_MAX / static_cast<Py_ssize_t>(sizeof(PyObject *)) / copies) {
        PyErr_Format(PyExc_MemoryError, "a collection of %zd items repeated %zd times is too large for a list",
                     length, copies);
        return nullptr;
    }
    PyObject *items = read_collection(length, reader);
    if (items == nullptr) {
        return nullptr;
    }
    PyObject *list = PySequence_Repeat(items, copies);
    Py_DECREF(items);
    return list;
}
