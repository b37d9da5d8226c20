#include "core/strings.h"

#include <cstring>
#include <new>
#include <string>

#include "core/call_scope.h"
#include "core/identifiers.h"
#include "core/object_api.h"

int fn_conv_py_string_to_clr_string_value(PyObject *obj, void *out) {
#if PY_VERSION_HEX < 0x030C0000
    if (PyUnicode_READY(obj) != 0) {
        PyErr_SetString(PyExc_TypeError, "unicode object is not ready");
        return 0;
    }
#endif
    Py_ssize_t length = PyUnicode_GET_LENGTH(obj);
    if (length > INT32_MAX) {
        PyErr_Format(PyExc_OverflowError, "the length (%zi) is out of the INT32 range", length);
        return 0;
    }
    auto *view = static_cast<PyStringArg *>(out);
    view->length = static_cast<int32_t>(length);
    view->bytes_per_char = static_cast<int32_t>(PyUnicode_KIND(obj));
    view->data = PyUnicode_DATA(obj);
    return 1;
}

int fn_conv_py_string_to_clr_string(PyObject *obj, void *out) {
    if (obj == Py_None) {
        static_cast<PyStringArg *>(out)->length = -1;
        return 1;
    }
    if (!PyUnicode_Check(obj)) {
        PyErr_Format(PyExc_TypeError, "can't build String from '%s'", Py_TYPE(obj)->tp_name);
        return 0;
    }
    return fn_conv_py_string_to_clr_string_value(obj, out);
}

int fn_conv_py_strorpath_to_clr_string(PyObject *obj, void *out) {
    auto *arg = static_cast<PyEphStrArg *>(out);
    if (obj == Py_None) {
        arg->view.length = -1;
        arg->temporary = nullptr;
        return 1;
    }
    if (PyUnicode_Check(obj)) {
        if (!fn_conv_py_string_to_clr_string_value(obj, &arg->view)) {
            return 0;
        }
        arg->temporary = nullptr;
        return 1;
    }
    PyObject *decoded = nullptr;
    if (!PyUnicode_FSDecoder(obj, &decoded)) {
        return 0;
    }
    if (!fn_conv_py_string_to_clr_string_value(decoded, &arg->view)) {
        Py_DECREF(decoded);
        return 0;
    }
    arg->temporary = decoded;
    return 1;
}

int fn_conv_py_string_to_clr_char(PyObject *obj, void *out) {
    if (!PyUnicode_Check(obj)) {
        PyErr_Format(PyExc_TypeError, "can't build Char from '%s'", Py_TYPE(obj)->tp_name);
        return 0;
    }
    // The encoder puts a byte-order mark first, then the units in machine order.
    PyObject *encoded = PyUnicode_AsUTF16String(obj);
    if (encoded == nullptr) {
        return 0;
    }
    const bool one_unit = PyBytes_GET_SIZE(encoded) == 2 * static_cast<Py_ssize_t>(sizeof(uint16_t));
    if (one_unit) {
        std::memcpy(out, PyBytes_AS_STRING(encoded) + sizeof(uint16_t), sizeof(uint16_t));
    }
    Py_DECREF(encoded);
    if (!one_unit) {
        PyErr_SetString(PyExc_TypeError, "string must contain one UTF-16 code unit");
        return 0;
    }
    return 1;
}

ZORVIK_CALLBACK int32_t fn_read_py_string(PyObject *obj, PyStringArg *out) {
    return fn_conv_py_string_to_clr_string_value(obj, out);
}

ZORVIK_CALLBACK void *fn_create_u16_buffer(const uint16_t *units, int32_t count) {
    try {
        if (units == nullptr || count <= 0) {
            return new std::u16string();
        }
        return new std::u16string(reinterpret_cast<const char16_t *>(units), static_cast<size_t>(count));
    } catch (const std::bad_alloc &) {
        return nullptr; // nothing may be thrown into the managed side
    }
}

PyObject *fn_conv_clr_string_to_py_string_value(const uint16_t *units, int64_t count) {
    if (count < 0 || (units == nullptr && count > 0)) {
        PyErr_Format(PyExc_SystemError, "invalid managed text (%lld code units)", static_cast<long long>(count));
        return nullptr;
    }
    if (count > PY_SSIZE_T_MAX / 2) {
        return PyErr_NoMemory();
    }
    // Little-endian whatever the first unit: a leading mark stays as U+FEFF.
    int byteorder = -1;
    return PyUnicode_DecodeUTF16(reinterpret_cast<const char *>(units), static_cast<Py_ssize_t>(count) * 2,
                                 "surrogatepass", &byteorder);
}

ZORVIK_CALLBACK PyObject *fn_conv_clr_string_to_py_string(const uint16_t *units, int32_t count) {
    return fn_python_is_alive() ? fn_conv_clr_string_to_py_string_value(units, count) : nullptr;
}

ZORVIK_CALLBACK PyObject *fn_conv_clr_string_to_py_unraisable(const uint16_t *units, int32_t count) {
    if (!fn_python_is_alive()) {
        return nullptr;
    }
    PyObject *text = fn_conv_clr_string_to_py_string_value(units, count);
    if (text == nullptr) {
        zorvik::CallWaits waits; // the unraisable hook
        PyErr_WriteUnraisable(PyWrpIdTraceBack_FormatExceptionWarning);
    }
    return text;
}

PyObject *fn_conv_clr_char_to_py_string(uint16_t unit) { return fn_conv_clr_string_to_py_string_value(&unit, 1); }

ZORVIK_CALLBACK PyObject *fn_write_py_char(uint16_t unit) {
    return fn_python_is_alive() ? fn_conv_clr_char_to_py_string(unit) : nullptr;
}

ZORVIK_CALLBACK PyObject *fn_intern_from_string(const char *text) {
    if (!fn_python_is_alive()) {
        return nullptr;
    }
    if (text == nullptr) {
        PyErr_SetString(PyExc_SystemError, "no text to intern");
        return nullptr;
    }
    return PyUnicode_InternFromString(text);
}
