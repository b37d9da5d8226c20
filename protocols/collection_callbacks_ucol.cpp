#include <type_traits>

#include "core/identifiers.h"
#include "core/utf16.h"
#include "protocols/collection_callbacks.h"
#include "protocols/managed_int32.h"

static_assert(std::is_same_v<decltype(&fn_clbk_ucol_list_length), py_object_fn>);
static_assert(std::is_same_v<decltype(&fn_clbk_ucol_remove_at), py_at_index_fn>);
static_assert(std::is_same_v<decltype(&fn_clbk_ucol_clear), py_object_fn>);
static_assert(std::is_same_v<decltype(&fn_clbk_ucol_sequence_length), py_object_fn>);
static_assert(std::is_same_v<decltype(&fn_clbk_ucol_get_enumerator), py_get_enumerator_fn>);
static_assert(std::is_same_v<decltype(&fn_clbk_ucol_object_length), py_object_fn>);
static_assert(std::is_same_v<decltype(&fn_clbk_ucol_get_unicode_bytes), py_unicode_units_fn>);

namespace {

// A length as the managed side takes it: -1 for a failed query or one past INT32.
int32_t managed_length(Py_ssize_t length) {
    if (length < 0 || !fn_fits_managed_int32(length, ManagedInt32::length)) {
        return -1;
    }
    return static_cast<int32_t>(length);
}

} // namespace

// A list's own length runs no Python code; the others may, and hand back
// numbers and Python objects, never a handle.
ZORVIK_CALLBACK int32_t fn_clbk_ucol_list_length(PyObject *list) { return managed_length(PyList_Size(list)); }

ZORVIK_CALLBACK int32_t fn_clbk_ucol_sequence_length(PyObject *obj) {
    return managed_length(PySequence_Size(obj));
}

ZORVIK_CALLBACK int32_t fn_clbk_ucol_object_length(PyObject *obj) {
    return managed_length(PyObject_Size(obj));
}

ZORVIK_CALLBACK int32_t fn_clbk_ucol_remove_at(PyObject *obj, int32_t index) {
    PyObject *position = PyLong_FromLong(index);
    if (position == nullptr) {
        return kCallbackFailed;
    }
    PyObject *removed = PyObject_CallMethodObjArgs(obj, PyWrpIdList_Pop, position, nullptr);
    Py_DECREF(position);
    if (removed == nullptr) {
        return fn_callback_failure();
    }
    Py_DECREF(removed);
    return kCallbackDone;
}

ZORVIK_CALLBACK int32_t fn_clbk_ucol_clear(PyObject *obj) {
    PyObject *result = PyObject_CallMethodObjArgs(obj, PyWrpIdList_Clear, nullptr);
    if (result == nullptr) {
        return kCallbackFailed;
    }
    Py_DECREF(result);
    return kCallbackDone;
}

ZORVIK_CALLBACK PyObject *fn_clbk_ucol_get_enumerator(PyObject *obj) {
    PyObject *iterator = PyObject_GetIter(obj);
    if (iterator != nullptr && !PyIter_Check(iterator)) {
        Py_CLEAR(iterator);
    }
    if (iterator == nullptr && !PyErr_Occurred()) {
        PyErr_Format(PyExc_TypeError, "No iterator in '%s'", Py_TYPE(obj)->tp_name);
    }
    return iterator;
}

ZORVIK_CALLBACK int32_t fn_clbk_ucol_get_unicode_bytes(PyObject *str, PyObject **owner, int32_t *count,
                                                       const uint16_t **units) {
    if (!PyUnicode_Check(str)) {
        PyErr_Format(PyExc_TypeError, "can't build Char from '%s'", Py_TYPE(str)->tp_name);
        return 0;
    }
#if PY_VERSION_HEX < 0x030C0000
    if (PyUnicode_READY(str) != 0) {
        PyErr_SetString(PyExc_TypeError, "unicode object is not ready");
        return 0;
    }
#endif
    // No Python code runs, whatever the str's type: its units are read here,
    // not by the codec (whose error handlers a program may replace).  Lone
    // surrogates pass: managed text may hold them, and the module's str
    // builders keep them, so such text reads back unit for unit.
    const Py_ssize_t unit_count = fn_utf16_length(str);
    if (!fn_fits_managed_int32(unit_count, ManagedInt32::count)) {
        return 0;
    }
    if (PyUnicode_KIND(str) == PyUnicode_2BYTE_KIND) {
        // The str's own storage is its units: it holds them itself.
        Py_INCREF(str);
        *owner = str;
        *units = PyUnicode_2BYTE_DATA(str);
    } else {
        PyObject *copy = PyBytes_FromStringAndSize(nullptr, unit_count * static_cast<Py_ssize_t>(sizeof(uint16_t)));
        if (copy == nullptr) {
            return 0;
        }
        auto *written = reinterpret_cast<uint16_t *>(PyBytes_AS_STRING(copy));
        fn_write_utf16_units(str, written);
        *owner = copy;
        *units = written;
    }
    *count = static_cast<int32_t>(unit_count);
    return 1;
}
