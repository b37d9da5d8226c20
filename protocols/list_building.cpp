#include "protocols/list_building.h"

namespace {

// Slots 0 to length - 1 of a list made for them (and maybe more).
bool read_into(PyObject *list, Py_ssize_t length, CollectionReader &reader) {
    for (Py_ssize_t i = 0; i < length; ++i) {
        PyObject *item = reader.next(i);
        if (item == nullptr) {
            return false;
        }
        PyList_SET_ITEM(list, i, item);
    }
    return reader.finish();
}

bool is_sized_sequence(PyObject *obj) {
    PySequenceMethods *sequence = Py_TYPE(obj)->tp_as_sequence;
    return PySequence_Check(obj) && sequence != nullptr && sequence->sq_length != nullptr;
}

// A list for the collection's items and `extra` more; a size past the
// largest list is MemoryError, as the interpreter's own concatenation has
// it (a source's length is whatever its __len__ claims).
PyObject *new_result_list(Py_ssize_t length, Py_ssize_t extra) {
    if (extra > PY_SSIZE_T_MAX - length) {
        return PyErr_NoMemory();
    }
    return PyList_New(length + extra);
}

PyObject *new_collection_list(Py_ssize_t length, Py_ssize_t extra, CollectionReader &reader) {
    PyObject *list = new_result_list(length, extra);
    if (list != nullptr && !read_into(list, length, reader)) {
        Py_CLEAR(list);
    }
    return list;
}

// The items of `other` go in first: reading the managed collection may run
// Python code, which could change a list under a borrowed view of it.
PyObject *concat_fast(Py_ssize_t length, CollectionReader &reader, PyObject *other) {
    const Py_ssize_t count = PySequence_Fast_GET_SIZE(other);
    PyObject *list = new_result_list(length, count);
    if (list == nullptr) {
        return nullptr;
    }
    PyObject **items = PySequence_Fast_ITEMS(other);
    for (Py_ssize_t i = 0; i < count; ++i) {
        Py_INCREF(items[i]);
        PyList_SET_ITEM(list, length + i, items[i]);
    }
    if (!read_into(list, length, reader)) {
        Py_CLEAR(list);
    }
    return list;
}

PyObject *concat_sequence(Py_ssize_t length, CollectionReader &reader, PyObject *other) {
    const Py_ssize_t count = PySequence_Size(other);
    if (count < 0) {
        return nullptr;
    }
    PyObject *list = new_collection_list(length, count, reader);
    for (Py_ssize_t i = 0; list != nullptr && i < count; ++i) {
        PyObject *item = PySequence_GetItem(other, i);
        if (item == nullptr) {
            Py_CLEAR(list);
        } else {
            PyList_SET_ITEM(list, length + i, item);
        }
    }
    return list;
}

PyObject *concat_iterable(Py_ssize_t length, CollectionReader &reader, PyObject *other) {
    PyObject *list = new_collection_list(length, 0, reader);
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
        int appended = PyList_Append(list, item);
        Py_DECREF(item);
        if (appended != 0) {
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
    PyObject *list = PyList_New(length * copies);
    if (list == nullptr) {
        return nullptr;
    }
    for (Py_ssize_t i = 0; i < length; ++i) {
        PyObject *item = reader.next(i);
        if (item == nullptr) {
            Py_DECREF(list);
            return nullptr;
        }
        // One reference per position; the reader's goes to the first.
        for (Py_ssize_t copy = 1; copy < copies; ++copy) {
            Py_INCREF(item);
            PyList_SET_ITEM(list, i + copy * length, item);
        }
        if (copies > 0) {
            PyList_SET_ITEM(list, i, item);
        } else {
            Py_DECREF(item);
        }
    }
    if (!reader.finish()) {
        Py_CLEAR(list);
    }
    return list;
}
