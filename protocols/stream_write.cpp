// Writing: write and writelines.
#include <algorithm>

#include "core/call_scope.h"
#include "protocols/stream_host.h"
#include "protocols/stream_surface.h"

PyObject *wrpPye_bltp_stream_write(PyObject *self, PyObject *data) {
    zorvik::CallScope scope; // the instance's handle is read inside a call of its own
    void *handle = fn_stream_open_handle(self);
    Py_buffer buffer;
    if (handle == nullptr ||
        !fn_stream_get_buffer(data, &buffer, PyBUF_STRIDES, "write argument must be bytes-like object, not '%s'",
                              "write argument must be contiguous buffer, not '%s'")) {
        return nullptr;
    }
    const uint8_t *source = static_cast<const uint8_t *>(buffer.buf);
    const Py_ssize_t length = buffer.len;
    Py_ssize_t written = 0;
    // In chunks a 32-bit count can carry; an empty buffer makes one call.
    do {
        const int32_t chunk = static_cast<int32_t>(std::min<Py_ssize_t>(length - written, INT32_MAX));
        stream_host::write(handle, source + written, chunk);
        if (PyErr_Occurred()) {
            PyBuffer_Release(&buffer);
            return nullptr;
        }
        written += chunk;
    } while (written < length);
    PyBuffer_Release(&buffer);
    return PyLong_FromSsize_t(length);
}

PyObject *wrpPye_bltp_stream_writelines(PyObject *self, PyObject *lines) {
    if (fn_stream_refuse_closed(self)) {
        return nullptr;
    }
    PyObject *iterator = PyObject_GetIter(lines);
    if (iterator == nullptr) {
        return nullptr;
    }
    PyObject *line;
    while ((line = PyIter_Next(iterator)) != nullptr) {
        PyObject *count = wrpPye_bltp_stream_write(self, line);
        Py_DECREF(line);
        if (count == nullptr) {
            break;
        }
        Py_DECREF(count);
    }
    Py_DECREF(iterator);
    if (PyErr_Occurred()) {
        return nullptr;
    }
    Py_RETURN_NONE;
}
