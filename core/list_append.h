// Lists built while Python code may run (a reader, __getitem__, __str__, any
// allocation through the collector's callbacks) grow by appending: a list
// made at its final size is visible to gc.get_objects() with empty slots.
#ifndef ZORVIK_CORE_LIST_APPEND_H
#define ZORVIK_CORE_LIST_APPEND_H

#include "core/python.h"

// Appends `item` (a new reference, taken over; null: a failure already
// raised) to `list`; false with the error.
inline bool fn_list_append_new(PyObject *list, PyObject *item) {
    if (item == nullptr) {
        return false;
    }
    int appended = PyList_Append(list, item);
    Py_DECREF(item);
    return appended == 0;
}

#endif
