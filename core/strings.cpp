#include "core/strings.h"

#include <cstring>
#include <new>
#include <string>

#include "core/identifiers.h"
#include "core/object_api.h"
#include "core/utf16.h"

namespace {

// Where UTF-8 text first breaks the rules the interpreter's decoder keeps
// (shortest forms only, no surrogates, nothing past U+10FFFF), with the
// decoder's reason; a null reason for valid text.
struct Utf8Fault {
    size_t start, end;
    const char *reason;
};

Utf8Fault first_utf8_fault(const unsigned char *text, size_t length) {
    for (size_t i = 0; i < length;) {
        const unsigned char lead = text[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        size_t extra;
        unsigned char low = 0x80, high = 0xBF; // the second byte's range
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return {i, i + 1, "invalid start byte"};
        }
        for (size_t k = 1; k <= extra; ++k) {
            if (i + k >= length) {
                return {i, length, "unexpected end of data"};
            }
            const unsigned char next = text[i + k];
            if (k == 1 ? next < low || next > high : (next & 0xC0) != 0x80) {
                return {i, i + k, "invalid continuation byte"};
            }
        }
        i += extra + 1;
    }
    return {0, 0, nullptr};
}

} // namespace

namespace {

// Inline in the converters: a str argument's whole conversion is this view.
inline int view_of_str(PyObject *obj, PyStringArg *view) {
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
    view->length = static_cast<int32_t>(length);
    view->bytes_per_char = static_cast<int32_t>(PyUnicode_KIND(obj));
    view->data = PyUnicode_DATA(obj);
    return 1;
}

} // namespace

int fn_conv_py_string_to_clr_string_value(PyObject *obj, void *out) {
    return view_of_str(obj, static_cast<PyStringArg *>(out));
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
    return view_of_str(obj, static_cast<PyStringArg *>(out));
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
#if PY_VERSION_HEX < 0x030C0000
    if (PyUnicode_READY(obj) != 0) {
        return 0;
    }
#endif
    // A surrogate is refused wherever it stands, as the strict UTF-16
    // encoder would refuse it (whose handler a program may replace).
    const Py_ssize_t surrogate = fn_first_surrogate(obj);
    if (surrogate >= 0) {
        PyObject *error = PyObject_CallFunction(PyExc_UnicodeEncodeError, "sOnns", "utf-16", obj, surrogate,
                                                surrogate + 1, "surrogates not allowed");
        if (error != nullptr) {
            PyErr_SetObject(PyExc_UnicodeEncodeError, error);
            Py_DECREF(error);
        }
        return 0;
    }
    if (fn_utf16_length(obj) != 1) {
        PyErr_SetString(PyExc_TypeError, "string must contain one UTF-16 code unit");
        return 0;
    }
    *static_cast<uint16_t *>(out) = static_cast<uint16_t>(PyUnicode_READ_CHAR(obj, 0));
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
    return fn_str_of_utf16_units(units, static_cast<Py_ssize_t>(count));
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
    // Refused here: the decoder would look its "strict" handler up in the
    // codec registry, which a program may fill with Python code.
    const size_t length = std::strlen(text);
    const Utf8Fault fault = first_utf8_fault(reinterpret_cast<const unsigned char *>(text), length);
    if (fault.reason != nullptr) {
        PyObject *error = PyUnicodeDecodeError_Create("utf-8", text, static_cast<Py_ssize_t>(length),
                                                      static_cast<Py_ssize_t>(fault.start),
                                                      static_cast<Py_ssize_t>(fault.end), fault.reason);
        if (error != nullptr) {
            PyErr_SetObject(PyExc_UnicodeDecodeError, error);
            Py_DECREF(error);
        }
        return nullptr;
    }
    return PyUnicode_InternFromString(text);
}
