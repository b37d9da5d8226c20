#include "module/import_lock_waits.h"

namespace import_lock_waits {
namespace {

// The threads followed at most: a longer chain is taken for no circle.
constexpr int kMostThreads = 32;

// The import system's records of blocked threads (borrowed), or null: a
// thread id maps to the module lock it waits for, from 3.12 to a list of them.
PyObject *blocking_records() {
    PyObject *modules = PyImport_GetModuleDict();
    PyObject *bootstrap = modules != nullptr && PyDict_Check(modules)
                              ? PyDict_GetItemString(modules, "_frozen_importlib")
                              : nullptr;
    if (bootstrap == nullptr || !PyModule_Check(bootstrap)) {
        return nullptr;
    }
    PyObject *records = PyDict_GetItemString(PyModule_GetDict(bootstrap), "_blocking_on");
    return records != Py_None ? records : nullptr;
}

// What `thread` is blocked on (a new reference; None when nothing), or null
// with the exception set.
PyObject *blocked_on(PyObject *records, unsigned long thread) {
    PyObject *key = PyLong_FromUnsignedLong(thread);
    if (key == nullptr) {
        return nullptr;
    }
    PyObject *found;
    if (PyDict_CheckExact(records)) {
        found = PyDict_GetItemWithError(records, key);
        if (found == nullptr && !PyErr_Occurred()) {
            found = Py_None;
        }
        Py_XINCREF(found);
    } else {
        found = PyObject_CallMethod(records, "get", "OO", key, Py_None);
    }
    Py_DECREF(key);
    return found;
}

// The owner of a module lock into `owner`: false when it has none (or is no
// module lock); -1 with the exception set.
int owner_of(PyObject *lock, unsigned long *owner) {
    PyObject *value = PyObject_GetAttrString(lock, "owner");
    if (value == nullptr) {
        if (!PyErr_ExceptionMatches(PyExc_AttributeError)) {
            return -1;
        }
        PyErr_Clear();
        return 0;
    }
    int found = 0;
    if (PyLong_Check(value)) {
        *owner = PyLong_AsUnsignedLong(value);
        found = PyErr_Occurred() == nullptr ? 1 : 0;
        PyErr_Clear(); // a negative or too large owner names no thread
    }
    Py_DECREF(value);
    return found;
}

} // namespace

int fn_waits_for(unsigned long from, unsigned long to) {
    PyObject *records = blocking_records();
    if (records == nullptr) {
        return 0;
    }
    Py_INCREF(records);
    unsigned long pending[kMostThreads] = {from};
    unsigned long seen[kMostThreads];
    int pending_count = 1, seen_count = 0, outcome = 0;
    while (outcome == 0 && pending_count > 0 && seen_count < kMostThreads) {
        const unsigned long thread = pending[--pending_count];
        bool again = false;
        for (int i = 0; i < seen_count; ++i) {
            again = again || seen[i] == thread;
        }
        if (again) {
            continue;
        }
        seen[seen_count++] = thread;
        PyObject *locks = blocked_on(records, thread);
        if (locks == nullptr) {
            outcome = -1;
            break;
        }
        const bool many = PyList_Check(locks);
        // The list may change while an owner is read: its size is read anew.
        for (Py_ssize_t i = 0; outcome == 0 && i < (many ? PyList_GET_SIZE(locks) : locks != Py_None ? 1 : 0);
             ++i) {
            PyObject *lock = many ? PyList_GET_ITEM(locks, i) : locks;
            Py_INCREF(lock);
            unsigned long owner = 0;
            const int owned = owner_of(lock, &owner);
            Py_DECREF(lock);
            if (owned < 0) {
                outcome = -1;
            } else if (owned > 0 && owner == to) {
                outcome = 1;
            } else if (owned > 0 && pending_count < kMostThreads) {
                pending[pending_count++] = owner;
            }
        }
        Py_DECREF(locks);
    }
    Py_DECREF(records);
    return outcome;
}

} // namespace import_lock_waits
