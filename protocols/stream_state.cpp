// The state of the stream: closing, flushing, capabilities, position and
// length, and the context-manager pair.
#include "core/arg_helpers.h"
#include "core/call_scope.h"
#include "core/conv_numbers.h"
#include "host/services.h"
#include "protocols/stream.h"
#include "protocols/stream_host.h"
#include "protocols/stream_surface.h"

namespace {

PyShStreamObject *as_stream(PyObject *self) { return reinterpret_cast<PyShStreamObject *>(self); }

// A capability of an open stream as bool.
template <int32_t (*Ask)(void *)> PyObject *capability(PyObject *self) {
    zorvik::CallScope scope; // the instance's handle is read inside a call of its own
    void *handle = fn_stream_open_handle(self);
    if (handle == nullptr) {
        return nullptr;
    }
    const int32_t answer = Ask(handle);
    return PyErr_Occurred() ? nullptr : PyBool_FromLong(answer);
}

// Marks the stream closed after a managed call that may have failed.
PyObject *mark_closed(PyObject *self) {
    as_stream(self)->closed = 1;
    if (PyErr_Occurred()) {
        return nullptr;
    }
    Py_RETURN_NONE;
}

} // namespace

PyObject *wrpPye_bltp_stream_close(PyObject *self, PyObject *) {
    zorvik::CallScope scope; // the instance's handle is read inside a call of its own
    if (as_stream(self)->closed) {
        Py_RETURN_NONE;
    }
    void *handle = fn_stream_bound_handle(self);
    if (handle != nullptr) {
        stream_host::close(handle);
    }
    return mark_closed(self);
}

PyObject *wrpPye_bltp_stream_flush(PyObject *self, PyObject *) {
    zorvik::CallScope scope; // the instance's handle is read inside a call of its own
    void *handle = fn_stream_open_handle(self);
    if (handle == nullptr) {
        return nullptr;
    }
    stream_host::flush(handle);
    if (PyErr_Occurred()) {
        return nullptr;
    }
    Py_RETURN_NONE;
}

PyObject *wrpPye_bltp_stream_readable(PyObject *self, PyObject *) { return capability<stream_host::can_read>(self); }

PyObject *wrpPye_bltp_stream_seekable(PyObject *self, PyObject *) { return capability<stream_host::can_seek>(self); }

PyObject *wrpPye_bltp_stream_writable(PyObject *self, PyObject *) { return capability<stream_host::can_write>(self); }

PyObject *wrpPye_bltp_stream_tell(PyObject *self, PyObject *) {
    zorvik::CallScope scope; // the instance's handle is read inside a call of its own
    void *handle = fn_stream_open_handle(self);
    if (handle == nullptr) {
        return nullptr;
    }
    const int64_t position = stream_host::position(handle);
    return PyErr_Occurred() ? nullptr : PyLong_FromLongLong(position);
}

PyObject *wrpPye_bltp_stream_seek(PyObject *self, PyObject *args) {
    zorvik::CallScope scope; // the instance's handle is read inside a call of its own
    int64_t offset;
    int whence = 0;
    if (!PyArg_ParseTuple(args, "O&|i", fn_conv_py_long_to_clr_int64, &offset, &whence)) {
        return nullptr;
    }
    if (static_cast<unsigned int>(whence) > 2) {
        PyErr_Format(PyExc_ValueError, "invalid whence (%i, should be 0, 1 or 2)", whence);
        return nullptr;
    }
    if (whence == 0 && offset < 0) {
        PyErr_Format(PyExc_ValueError, "negative seek value %zd", static_cast<Py_ssize_t>(offset));
        return nullptr;
    }
    void *handle = fn_stream_open_handle(self);
    if (handle == nullptr) {
        return nullptr;
    }
    const int64_t position = stream_host::seek(handle, offset, whence);
    return PyErr_Occurred() ? nullptr : PyLong_FromLongLong(position);
}

PyObject *wrpPye_bltp_stream_truncate(PyObject *self, PyObject *args) {
    zorvik::CallScope scope; // the instance's handle is read inside a call of its own
    const Py_ssize_t given = PyTuple_GET_SIZE(args);
    if (fn_check_args_count_out_of_range(given, "truncate", 0, 1)) {
        return nullptr;
    }
    // No size (or None) cuts at the current position.
    int32_t at_position = 1;
    int64_t size = 0;
    PyObject *size_obj = given == 1 ? PyTuple_GET_ITEM(args, 0) : Py_None;
    if (size_obj != Py_None) {
        if (!fn_conv_py_long_to_clr_int64(size_obj, &size)) {
            return nullptr;
        }
        at_position = 0;
    }
    void *handle = fn_stream_open_handle(self);
    if (handle == nullptr) {
        return nullptr;
    }
    const int64_t result = stream_host::set_length(handle, at_position, size);
    return PyErr_Occurred() ? nullptr : PyLong_FromLongLong(result);
}

PyObject *wrpPye_bltp_stream_fileno(PyObject *, PyObject *) {
    PyErr_SetString(PyExc_ValueError, "fileno method is not supported");
    return nullptr;
}

PyObject *wrpPye_bltp_stream_isatty(PyObject *self, PyObject *) {
    if (fn_stream_refuse_closed(self)) {
        return nullptr;
    }
    Py_RETURN_FALSE;
}

PyObject *wrpPye_bltp_stream_enter(PyObject *self, PyObject *) {
    Py_INCREF(self);
    return self;
}

PyObject *wrpPye_bltp_stream_exit(PyObject *self, PyObject *) {
    zorvik::CallScope scope; // the instance's handle is read inside a call of its own
    void *handle = fn_stream_bound_handle(self);
    if (handle != nullptr) {
        ObjectHost::get_instance().dispose(handle);
    }
    return mark_closed(self);
}

PyObject *wrpPye_bltp_stream_closed(PyObject *self, void *) { return PyBool_FromLong(as_stream(self)->closed != 0); }
