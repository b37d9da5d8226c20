#include "core/conv_bytes.h"

#include <cstring>

#include "core/object_api.h"

// The managed side allocates the record with the size it is told.
static_assert(sizeof(void *) != 8 || sizeof(Py_buffer) == 80, "a buffer record is 80 bytes on 64-bit platforms");

namespace {

// What refused a writable request, asked of the object's most permissive
// buffer: a read-only one, or a writable one in more than one piece; any
// other refusal is no buffer at all.
const char *writable_refusal(PyObject *obj) {
    Py_buffer probe;
    if (PyObject_GetBuffer(obj, &probe, PyBUF_FULL_RO) != 0) {
        PyErr_Clear();
        return "can't get internal buffer";
    }
    const char *text = probe.readonly                         ? "buffer is not writable"
                       : !PyBuffer_IsContiguous(&probe, 'C') ? "buffer is not contiguous"
                                                              : "can't get internal buffer";
    PyBuffer_Release(&probe);
    return text;
}

int read_buffer(PyObject *obj, PyBytesArg *out, int flags) {
    if (out->buffer == nullptr) {
        PyErr_SetString(PyExc_SystemError, "no buffer record to hold the buffer in");
        return 0;
    }
    if (PyObject_GetBuffer(obj, out->buffer, flags) != 0) {
        PyErr_Clear();
        PyErr_SetString(PyExc_BufferError,
                        (flags & PyBUF_WRITABLE) != 0 ? writable_refusal(obj) : "can't get internal buffer");
        return 0;
    }
    out->held = 1;
    if (!PyBuffer_IsContiguous(out->buffer, 'C')) {
        PyErr_SetString(PyExc_BufferError, "buffer is not contiguous");
        return 0;
    }
    if (out->buffer->len > INT32_MAX) {
        PyErr_SetString(PyExc_BufferError, "buffer is too long");
        return 0;
    }
    // A length of -1 would read as "no bytes" (None) on the managed side.
    if (out->buffer->len < 0) {
        PyErr_SetString(PyExc_BufferError, "buffer has a negative length");
        return 0;
    }
    out->data = out->buffer->buf;
    out->length = static_cast<int32_t>(out->buffer->len);
    return 1;
}

int convert_bytes(PyObject *obj, void *out, int flags) {
    if (obj == Py_None) {
        return 1;
    }
    if (!PyObject_CheckBuffer(obj)) {
        PyErr_Format(PyExc_TypeError, "can't build byte[] from '%s'", Py_TYPE(obj)->tp_name);
        return 0;
    }
    return read_buffer(obj, static_cast<PyBytesArg *>(out), flags);
}

} // namespace

// An exporter's __buffer__ and __release_buffer__ may be Python code; the
// managed side reads bytes.
ZORVIK_CALLBACK int32_t fn_read_py_buffer(PyObject *obj, PyBytesArg *out) {
    return read_buffer(obj, out, PyBUF_SIMPLE);
}

int fn_conv_py_bytes_to_clr_bytes(PyObject *obj, void *out) { return convert_bytes(obj, out, PyBUF_SIMPLE); }

int fn_conv_py_wbytes_to_clr_bytes(PyObject *obj, void *out) { return convert_bytes(obj, out, PyBUF_WRITABLE); }

ZORVIK_CALLBACK int32_t fn_get_sizeof_py_byffer() { return static_cast<int32_t>(sizeof(Py_buffer)); }

ZORVIK_CALLBACK void *fn_create_py_byffer(void *storage) {
    if (storage != nullptr) {
        std::memset(storage, 0, sizeof(Py_buffer));
    }
    return storage;
}

// Called as the managed side reads an item, never as its frames unwind: the
// thread holds the interpreter lock.
ZORVIK_CALLBACK void fn_release_py_buffer(Py_buffer *record) {
    if (record != nullptr) {
        PyBuffer_Release(record);
    }
}

ZORVIK_CALLBACK PyObject *fn_conv_clr_bytes_to_py_bytes(const uint8_t *data, int32_t count) {
    if (!fn_python_is_alive()) {
        return nullptr;
    }
    if (count < 0 || (data == nullptr && count > 0)) {
        PyErr_Format(PyExc_SystemError, "invalid managed byte array (%d bytes)", count);
        return nullptr;
    }
    return PyByteArray_FromStringAndSize(reinterpret_cast<const char *>(data), count);
}
