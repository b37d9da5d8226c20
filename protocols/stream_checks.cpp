#include "core/arg_helpers.h"
#include "core/base_slots.h"
#include "core/call_scope.h"
#include "core/errors.h"
#include "protocols/stream.h"
#include "protocols/stream_host.h"
#include "protocols/stream_surface.h"

static_assert(sizeof(Py_ssize_t) <= sizeof(int64_t), "sizes are read as Py_ssize_t and kept as int64_t");

void *fn_stream_bound_handle(PyObject *self) {
    void *handle;
    return fn_sealtp_bound_handle(self, &handle) ? handle : nullptr;
}

bool fn_stream_refuse_closed(PyObject *self) {
    if (reinterpret_cast<PyShStreamObject *>(self)->closed == 0) {
        return false;
    }
    PyErr_SetString(PyExc_ValueError, "I/O operation on closed stream");
    return true;
}

void *fn_stream_open_handle(PyObject *self) {
    return fn_stream_refuse_closed(self) ? nullptr : fn_stream_bound_handle(self);
}

int fn_check_stream_is_seekable(PyObject *self) {
    zorvik::CallScope scope; // the instance's handle is read inside a call of its own
    void *handle = fn_stream_bound_handle(self);
    if (handle == nullptr) {
        return 0;
    }
    const int32_t seekable = stream_host::can_seek(handle);
    if (PyErr_Occurred()) {
        PyShlErr_ChainFormat(PyExc_TypeError, "the operation supported only for seekable inner streams. an exception "
                                              "was thrown during 'CanSeek' check");
        return 0;
    }
    if (!seekable) {
        PyErr_SetString(PyExc_TypeError,
                        "the operation supported only for seekable inner streams. the inner stream is not seekable");
        return 0;
    }
    return 1;
}

bool fn_stream_optional_size(PyObject *args, const char *name, int64_t *size) {
    const Py_ssize_t given = PyTuple_GET_SIZE(args);
    if (fn_check_args_count_out_of_range(given, name, 0, 1)) {
        return false;
    }
    Py_ssize_t value = -1;
    if (given == 1 && !fn_conv_py_optional_to_ssize_t(args, &value)) {
        return false;
    }
    *size = value;
    return true;
}

bool fn_stream_get_buffer(PyObject *obj, Py_buffer *buffer, int flags, const char *not_bytes_like,
                          const char *not_contiguous) {
    const char *type_name = obj == Py_None ? "None" : Py_TYPE(obj)->tp_name;
    if (PyObject_GetBuffer(obj, buffer, flags) < 0) {
        PyErr_Clear();
        PyErr_Format(PyExc_TypeError, not_bytes_like, type_name);
        return false;
    }
    if (!PyBuffer_IsContiguous(buffer, 'C')) {
        PyBuffer_Release(buffer);
        PyErr_Format(PyExc_TypeError, not_contiguous, type_name);
        return false;
    }
    return true;
}

int32_t fn_stream_read_chunk(void *handle, char *destination, int64_t count) {
    const int32_t asked = static_cast<int32_t>(count < INT32_MAX ? count : INT32_MAX);
    const int32_t stored = stream_host::read(handle, reinterpret_cast<uint8_t *>(destination), asked);
    if (PyErr_Occurred()) {
        return -1;
    }
    // More than was asked for would already have overrun the destination's
    // end: never go on with such a stream.
    if (stored < 0 || stored > asked) {
        PyErr_Format(PyExc_OSError, "the managed stream stored %d bytes of %d asked for", static_cast<int>(stored),
                     static_cast<int>(asked));
        return -1;
    }
    return stored;
}
