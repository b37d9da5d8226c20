// Reading: read, readall, readinto, readline, readlines and iteration by
// lines.  A read fills one bytes object in place and grows it as it fills,
// instead of joining chunks.
#include <algorithm>
#include <cstring>

#include "core/call_scope.h"
#include "core/identifiers.h"
#include "protocols/stream_host.h"
#include "protocols/stream_surface.h"

namespace {

constexpr int64_t kFirstSize = 1024;

// The next size of a full object of `full` bytes, at most `limit` when that
// is not negative.
int64_t grown_size(int64_t full, int64_t limit) {
    int64_t increment = 4096;
    if (full > 65536) {
        increment = std::max<int64_t>(full / 8, 65536);
    } else if (full > 8192) {
        increment = 2 * full;
    }
    int64_t size = full > INT64_MAX - increment ? INT64_MAX : full + increment;
    return limit >= 0 && size > limit ? limit : size;
}

// Resizes in place; on failure the object is released and *bytes null.
bool resize(PyObject **bytes, int64_t size) { return _PyBytes_Resize(bytes, static_cast<Py_ssize_t>(size)) == 0; }

// A full object grows; false (the object released) when it cannot.
bool grow(PyObject **bytes, int64_t *size, int64_t limit) {
    if (*size == INT64_MAX) {
        Py_CLEAR(*bytes);
        PyErr_SetString(PyExc_OverflowError, "unbounded read returned more bytes than a Python bytes buffer can hold");
        return false;
    }
    *size = grown_size(*size, limit);
    return resize(bytes, *size);
}

PyObject *new_bytes(int64_t size) { return PyBytes_FromStringAndSize(nullptr, static_cast<Py_ssize_t>(size)); }

// The object cut to the `kept` bytes that were filled.
PyObject *finished(PyObject *bytes, int64_t kept, int64_t size) {
    if (kept < size && !resize(&bytes, kept)) {
        return nullptr;
    }
    return bytes;
}

} // namespace

PyObject *fn_stream_read_bytes_impl(PyObject *self, int64_t count) {
    zorvik::CallScope scope; // the instance's handle is read inside a call of its own
    void *handle = fn_stream_bound_handle(self);
    if (handle == nullptr) {
        return nullptr;
    }
    int64_t size = count < 0 ? kFirstSize : count;
    PyObject *bytes = new_bytes(size);
    if (bytes == nullptr) {
        return nullptr;
    }
    int64_t filled = 0;
    for (;;) {
        const int32_t stored = fn_stream_read_chunk(handle, PyBytes_AS_STRING(bytes) + filled, size - filled);
        if (stored < 0) {
            Py_DECREF(bytes);
            return nullptr;
        }
        filled += stored;
        if (stored == 0 || filled == count) {
            break;
        }
        // With a count the object is exactly that large, so only an
        // unbounded read gets here full.
        if (filled == size && !grow(&bytes, &size, -1)) {
            return nullptr;
        }
    }
    return finished(bytes, filled, size);
}

PyObject *fn_stream_read_line_impl(PyObject *self, int64_t limit) {
    zorvik::CallScope scope; // the instance's handle is read inside a call of its own
    void *handle = fn_stream_bound_handle(self);
    if (handle == nullptr) {
        return nullptr;
    }
    int64_t size = limit < 0 || limit > kFirstSize ? kFirstSize : limit;
    PyObject *bytes = new_bytes(size);
    if (bytes == nullptr) {
        return nullptr;
    }
    int64_t scanned = 0; // everything before has no newline
    int64_t kept = 0;
    for (;;) {
        char *start = PyBytes_AS_STRING(bytes);
        const int32_t stored = fn_stream_read_chunk(handle, start + scanned, size - scanned);
        if (stored < 0) {
            Py_DECREF(bytes);
            return nullptr;
        }
        const int64_t end = scanned + stored;
        if (stored == 0) {
            kept = end;
            break;
        }
        const void *newline = std::memchr(start + scanned, '\n', static_cast<size_t>(stored));
        if (newline != nullptr) {
            kept = static_cast<const char *>(newline) - start + 1;
            // Put back what was read past the newline.
            if (kept < end) {
                stream_host::seek(handle, kept - end, 1);
                if (PyErr_Occurred()) {
                    Py_DECREF(bytes);
                    return nullptr;
                }
            }
            break;
        }
        kept = end;
        if (end == limit) {
            break;
        }
        if (end == size && !grow(&bytes, &size, limit)) {
            return nullptr;
        }
        scanned = end;
    }
    return finished(bytes, kept, size);
}

PyObject *wrpPye_bltp_stream_read(PyObject *self, PyObject *args) {
    zorvik::CallScope scope; // the instance's handle is read inside a call of its own
    int64_t count;
    if (!fn_stream_optional_size(args, "read", &count)) {
        return nullptr;
    }
    void *handle = fn_stream_open_handle(self);
    if (handle == nullptr) {
        return nullptr;
    }
    if (count < 0 || count > INT32_MAX) {
        return fn_stream_read_bytes_impl(self, count);
    }
    // One managed call; a short answer is returned as it is.
    PyObject *bytes = new_bytes(count);
    if (bytes == nullptr) {
        return nullptr;
    }
    const int32_t stored = fn_stream_read_chunk(handle, PyBytes_AS_STRING(bytes), count);
    if (stored < 0) {
        Py_DECREF(bytes);
        return nullptr;
    }
    return finished(bytes, stored, count);
}

PyObject *wrpPye_bltp_stream_readall(PyObject *self, PyObject *) {
    zorvik::CallScope scope; // the instance's handle is read inside a call of its own
    return fn_stream_open_handle(self) != nullptr ? fn_stream_read_bytes_impl(self, -1) : nullptr;
}

PyObject *wrpPye_bltp_stream_readinto(PyObject *self, PyObject *target) {
    zorvik::CallScope scope; // the instance's handle is read inside a call of its own
    void *handle = fn_stream_open_handle(self);
    Py_buffer buffer;
    if (handle == nullptr ||
        !fn_stream_get_buffer(target, &buffer, PyBUF_STRIDES | PyBUF_WRITABLE,
                              "readinto argument must be read-write bytes-like object, not '%s'",
                              "readinto argument must be read-write contiguous buffer, not '%s'")) {
        return nullptr;
    }
    char *destination = static_cast<char *>(buffer.buf);
    int64_t total = 0;
    int64_t asked;
    int32_t stored;
    do {
        asked = std::min<int64_t>(buffer.len - total, INT32_MAX);
        stored = fn_stream_read_chunk(handle, destination + total, asked);
        if (stored < 0) {
            PyBuffer_Release(&buffer);
            return nullptr;
        }
        total += stored;
    } while (stored >= asked && total < buffer.len);
    PyBuffer_Release(&buffer);
    return PyLong_FromLongLong(total);
}

PyObject *wrpPye_bltp_stream_readline(PyObject *self, PyObject *args) {
    int64_t limit;
    if (!fn_stream_optional_size(args, "readline", &limit) || fn_stream_refuse_closed(self) ||
        !fn_check_stream_is_seekable(self)) {
        return nullptr;
    }
    return fn_stream_read_line_impl(self, limit);
}

PyObject *wrpPye_bltp_stream_readlines(PyObject *self, PyObject *args) {
    int64_t hint;
    if (!fn_stream_optional_size(args, "readlines", &hint) || fn_stream_refuse_closed(self) ||
        !fn_check_stream_is_seekable(self)) {
        return nullptr;
    }
    PyObject *lines = PyList_New(0);
    if (lines == nullptr) {
        return nullptr;
    }
    if (hint <= 0) {
        PyObject *extended = PyObject_CallMethodObjArgs(lines, PyWrpIdList_Extend, self, nullptr);
        if (extended == nullptr) {
            Py_DECREF(lines);
            return nullptr;
        }
        Py_DECREF(extended);
        return lines;
    }
    PyObject *iterator = PyObject_GetIter(self);
    if (iterator == nullptr) {
        Py_DECREF(lines);
        return nullptr;
    }
    int64_t total = 0;
    PyObject *line;
    while (total < hint && (line = PyIter_Next(iterator)) != nullptr) {
        const Py_ssize_t length = PyObject_Length(line);
        const int appended = length < 0 ? -1 : PyList_Append(lines, line);
        Py_DECREF(line);
        if (appended < 0) {
            break;
        }
        total += length;
    }
    Py_DECREF(iterator);
    if (PyErr_Occurred()) {
        Py_DECREF(lines);
        return nullptr;
    }
    return lines;
}

PyObject *wrpPye_bltp_stream_iter(PyObject *self) {
    if (fn_stream_refuse_closed(self) || !fn_check_stream_is_seekable(self)) {
        return nullptr;
    }
    Py_INCREF(self);
    return self;
}

PyObject *wrpPye_bltp_stream_iternext(PyObject *self) {
    PyObject *line = fn_stream_read_line_impl(self, -1);
    if (line != nullptr && PyBytes_GET_SIZE(line) == 0) {
        Py_DECREF(line); // the end: no exception
        return nullptr;
    }
    return line;
}
