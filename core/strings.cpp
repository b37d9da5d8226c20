#include "core/strings.h"

#include <string>

#include "core/identifiers.h"

int fn_conv_py_string_to_clr_string_value(PyObject *obj, void *out) {
#if PY_VERSION_HEX < 0x030C0000
    if (PyUnicode_READY(obj) != 0) {
        PyErr_SetString(PyExc_TypeError, "unicode object is not ready");
        return 0;
    }
#endif
    Py_ssize_t length = PyUnicode_GET_LENGTH(obj);
    if (length > INT32_MAX) {
        PyErr_Format(PyExc_OverflowError, "the length (%zd) is out of the INT32 range", length);
        return 0;
    }
    auto *view = static_cast<PyStringArg *>(out);
    view->length = static_cast<int32_t>(length);
    view->bytes_per_char = static_cast<int32_t>(PyUnicode_KIND(obj));
    view->data = PyUnicode_DATA(obj);
    return 1;
}

ZORVIK_CALLBACK void *fn_create_u16_buffer(const uint16_t *units, int32_t count) {
    // The builder has no failure result: bad input gives an empty text.
    if (units == nullptr || count <= 0) {
        return new std::u16string();
    }
    return new std::u16string(reinterpret_cast<const char16_t *>(units), static_cast<size_t>(count));
}

namespace {

PyObject *decode_utf16(const uint16_t *units, Py_ssize_t count) {
    if (count < 0 || (units == nullptr && count > 0)) {
        PyErr_Format(PyExc_SystemError, "invalid managed text (%zd code units)", count);
        return nullptr;
    }
    if (count > PY_SSIZE_T_MAX / 2) {
        return PyErr_NoMemory();
    }
    // Little-endian, a leading mark kept as U+FEFF; unpaired surrogates pass
    // through so that text survives the round trip unchanged.
    int byteorder = -1;
    return PyUnicode_DecodeUTF16(reinterpret_cast<const char *>(units), count * 2, "surrogatepass", &byteorder);
}

} // namespace

ZORVIK_CALLBACK PyObject *fn_conv_clr_string_to_py_string(const uint16_t *units, int32_t count) {
    return decode_utf16(units, count);
}

ZORVIK_CALLBACK PyObject *fn_conv_clr_string_to_py_unraisable(const uint16_t *units, int32_t count) {
    PyObject *text = decode_utf16(units, count);
    if (text == nullptr) {
        PyErr_WriteUnraisable(PyWrpIdTraceBack_FormatExceptionWarning);
    }
    return text;
}

ZORVIK_CALLBACK PyObject *fn_conv_clr_bytes_to_py_bytes(const uint8_t *data, int32_t count) {
    if (count < 0 || (data == nullptr && count > 0)) {
        PyErr_Format(PyExc_SystemError, "invalid managed byte array (%d bytes)", count);
        return nullptr;
    }
    return PyByteArray_FromStringAndSize(reinterpret_cast<const char *>(data), count);
}

ZORVIK_CALLBACK PyObject *fn_intern_from_string(const char *text) {
    if (!Py_IsInitialized()) {
        return nullptr;
    }
    return PyUnicode_InternFromString(text);
}
