#include "protocols/rawio_callbacks.h"

#include <type_traits>

#include "core/conv_numbers.h"
#include "core/errors.h"
#include "core/identifiers.h"
#include "protocols/buffer_view.h"
#include "protocols/rawio_read_lending.h"

// The signatures the managed side calls them by.
static_assert(std::is_same_v<decltype(&fn_clbk_rawio_write), py_rawio_write_fn> &&
                  std::is_same_v<decltype(&fn_clbk_rawio_write_byte), py_rawio_write_byte_fn> &&
                  std::is_same_v<decltype(&fn_clbk_rawio_read), py_rawio_read_fn> &&
                  std::is_same_v<decltype(&fn_clbk_rawio_readbyte), py_object_fn> &&
                  std::is_same_v<decltype(&fn_clbk_rawio_seek), py_rawio_seek_fn> &&
                  std::is_same_v<decltype(&fn_clbk_rawio_truncate), py_rawio_truncate_fn> &&
                  std::is_same_v<decltype(&fn_clbk_rawio_flush), py_object_fn> &&
                  std::is_same_v<decltype(&fn_clbk_rawio_close), py_rawio_close_fn> &&
                  std::is_same_v<decltype(&fn_clbk_rawio_readable), py_object_fn> &&
                  std::is_same_v<decltype(&fn_clbk_rawio_writable), py_object_fn> &&
                  std::is_same_v<decltype(&fn_clbk_rawio_seekable), py_object_fn> &&
                  std::is_same_v<decltype(&fn_clbk_rawio_tell), py_rawio_position_fn> &&
                  std::is_same_v<decltype(&fn_clbk_rawio_length), py_rawio_position_fn>,
              "the raw I/O entries keep the managed contract");

namespace {

// What every callback here hands back is numbers and bytes copied out, never
// a handle, whatever Python code the file object's methods and properties,
// the conversions of their answers and the drops of those answers run.

// file.<name>(): the answer, or null.
PyObject *call_method(PyObject *file, PyObject *name) { return PyObject_CallMethodObjArgs(file, name, nullptr); }

// file.seek(offset, whence): the answer, or null.
PyObject *seek_to(PyObject *file, int64_t offset, int32_t whence) {
    PyObject *offset_obj = PyLong_FromLongLong(offset);
    if (offset_obj == nullptr) {
        return nullptr;
    }
    PyObject *whence_obj = PyLong_FromLong(whence);
    PyObject *answer =
        whence_obj != nullptr ? PyObject_CallMethodObjArgs(file, PyWrpIdRawIo_Seek, offset_obj, whence_obj, nullptr)
                              : nullptr;
    Py_XDECREF(whence_obj);
    Py_DECREF(offset_obj);
    return answer;
}

// The byte count a transfer method answered: None counts as 0; anything but
// an integer from 0 to `limit` is refused.
bool answered_count(PyObject *answer, PyObject *method, int32_t limit, int32_t *count) {
    if (answer == Py_None) {
        *count = 0;
        return true;
    }
    if (!fn_conv_py_long_to_clr_int32(answer, count)) {
        return false;
    }
    if (*count < 0 || *count > limit) {
        PyErr_Format(PyExc_OSError, "%U() returned an invalid length %d (should have been between 0 and %d)", method,
                     static_cast<int>(*count), static_cast<int>(limit));
        return false;
    }
    return true;
}

// A position answered by `method` (a reference this takes over); -1 with the
// exception set when it is not a non-negative 64-bit integer.
int64_t answered_position(PyObject *answer, PyObject *method) {
    if (answer == nullptr) {
        return -1;
    }
    int64_t position = -1;
    const int converted = fn_conv_py_long_to_clr_int64(answer, &position);
    Py_DECREF(answer);
    if (!converted) {
        return -1;
    }
    if (position < 0) {
        PyErr_Format(PyExc_OSError, "%U() returned an invalid position %lld", method,
                     static_cast<long long>(position));
        return -1;
    }
    return position;
}

// Hands `count` bytes at `data` to file.<method>(view), through a view that
// is read-only unless `writable`; a writable view's bytes come back to `data`
// up to the count answered.  That count, or -1 with the exception set;
// *none tells a None answer apart.
int32_t lend_bytes(PyObject *file, PyObject *method, uint8_t *data, int32_t count, bool writable, bool *none) {
    *none = false;
    if (count < 0 || (data == nullptr && count > 0)) {
        PyErr_Format(PyExc_ValueError, "invalid byte buffer for %U(): %d bytes at %p", method, static_cast<int>(count),
                     data);
        return -1;
    }
    PyObject *view = fn_create_shlbuffer_view(data, count, writable ? 0 : 1);
    if (view == nullptr) {
        return -1;
    }
    PyObject *answer = PyObject_CallMethodObjArgs(file, method, view, nullptr);
    int32_t stored = 0;
    const bool answered = answer != nullptr && answered_count(answer, method, count, &stored);
    *none = answer == Py_None;
    Py_XDECREF(answer);
    fn_end_shlbuffer_view_loan(view, data, answered ? stored : 0);
    Py_DECREF(view);
    return answered ? stored : -1;
}

// 1 closed, 0 open, -1 with the exception set.
int is_closed(PyObject *file) {
    PyObject *closed = PyObject_GetAttr(file, PyWrpIdRawIo_Closed);
    int32_t flag = 0;
    const bool read = closed != nullptr && fn_conv_py_bool_to_clr_bool(closed, &flag);
    Py_XDECREF(closed);
    if (!read) {
        PyShlErr_ChainFormat(PyExc_TypeError, "An error occurred while checking if the stream is closed");
        return -1;
    }
    return flag;
}

// The bool answer of file.<method>(): 1 or 0, or -1 with the exception set.
int32_t ask_flag(PyObject *file, PyObject *method) {
    PyObject *answer = call_method(file, method);
    if (answer == nullptr) {
        return -1;
    }
    int32_t flag = 0;
    const int converted = fn_conv_py_bool_to_clr_bool(answer, &flag);
    Py_DECREF(answer);
    return converted ? flag : -1;
}

int32_t ask_capability(PyObject *file, PyObject *method) {
    const int closed = is_closed(file);
    if (closed != 0) {
        return closed < 0 ? -1 : 0;
    }
    return ask_flag(file, method);
}

// The end position, the position put back where it was; -2 when the file
// object cannot seek, -1 with the exception set.
int64_t measure_length(PyObject *file) {
    const int32_t seekable = ask_flag(file, PyWrpIdRawIo_Seekable);
    if (seekable <= 0) {
        return seekable < 0 ? -1 : -2;
    }
    PyObject *here = seek_to(file, 0, 1);
    if (here == nullptr) {
        return -1;
    }
    PyObject *end = seek_to(file, 0, 2);
    PyObject *back = end != nullptr ? PyObject_CallMethodObjArgs(file, PyWrpIdRawIo_Seek, here, nullptr) : nullptr;
    Py_DECREF(here);
    if (back == nullptr) {
        Py_XDECREF(end);
        return -1;
    }
    Py_DECREF(back);
    return answered_position(end, PyWrpIdRawIo_Seek);
}

} // namespace

ZORVIK_CALLBACK int32_t fn_clbk_rawio_write(PyObject *file, const uint8_t *data, int32_t count) {
    bool none;
    // A read-only view never writes to the bytes.
    return lend_bytes(file, PyWrpIdRawIo_Write, const_cast<uint8_t *>(data), count, false, &none);
}

ZORVIK_CALLBACK int32_t fn_clbk_rawio_write_byte(PyObject *file, int32_t value) {
    const uint8_t byte = static_cast<uint8_t>(value & 0xFF);
    return fn_clbk_rawio_write(file, &byte, 1);
}

ZORVIK_CALLBACK int32_t fn_clbk_rawio_read(PyObject *file, uint8_t *data, int32_t count) {
    bool none;
    if (count <= 0 || data == nullptr) { // nothing to lend, or refused
        return lend_bytes(file, PyWrpIdRawIo_ReadInto, data, count, true, &none);
    }
    const int32_t lent = fn_rawio_read_lent_count(file, data, count);
    const int32_t stored = lend_bytes(file, PyWrpIdRawIo_ReadInto, data, lent, true, &none);
    fn_rawio_read_done(file, data, count, stored);
    return stored;
}

ZORVIK_CALLBACK int32_t fn_clbk_rawio_readbyte(PyObject *file) {
    uint8_t byte = 0;
    bool none;
    const int32_t count = lend_bytes(file, PyWrpIdRawIo_ReadInto, &byte, 1, true, &none);
    if (count < 0) {
        return -2;
    }
    if (none) {
        PyErr_SetString(PyExc_OSError, "no bytes are available for reading");
        return -2;
    }
    return count == 0 ? -1 : byte;
}

ZORVIK_CALLBACK int64_t fn_clbk_rawio_seek(PyObject *file, int64_t offset, int32_t whence) {
    return answered_position(seek_to(file, offset, whence), PyWrpIdRawIo_Seek);
}

ZORVIK_CALLBACK int32_t fn_clbk_rawio_truncate(PyObject *file, int64_t size) {
    PyObject *size_obj = PyLong_FromLongLong(size);
    if (size_obj == nullptr) {
        return -1;
    }
    PyObject *answer = PyObject_CallMethodObjArgs(file, PyWrpIdRawIo_Truncate, size_obj, nullptr);
    Py_DECREF(size_obj);
    if (answer == nullptr) {
        return -1;
    }
    Py_DECREF(answer);
    // Some file objects leave the position past the new end; the managed
    // side expects it at the end at most.  Failures here are not the
    // truncation's.
    PyObject *told = call_method(file, PyWrpIdRawIo_Tell);
    const long long position = told != nullptr ? PyLong_AsLongLong(told) : -1;
    Py_XDECREF(told);
    if (position == -1 && PyErr_Occurred()) {
        PyErr_Clear();
    } else if (size >= 0 && position > size) {
        PyObject *moved = seek_to(file, size, 0);
        if (moved == nullptr) {
            PyErr_Clear();
        }
        Py_XDECREF(moved);
    }
    return 0;
}

ZORVIK_CALLBACK int32_t fn_clbk_rawio_flush(PyObject *file) {
    PyObject *answer = call_method(file, PyWrpIdRawIo_Flush);
    if (answer == nullptr) {
        return -1;
    }
    Py_DECREF(answer);
    return 0;
}

ZORVIK_CALLBACK void fn_clbk_rawio_close(PyObject *file) {
    PyObject *type, *value, *traceback;
    PyErr_Fetch(&type, &value, &traceback);
    PyObject *answer = call_method(file, PyWrpIdRawIo_Close);
    if (answer == nullptr) {
        PyErr_WriteUnraisable(file);
    }
    Py_XDECREF(answer);
    PyErr_Restore(type, value, traceback);
}

ZORVIK_CALLBACK int32_t fn_clbk_rawio_readable(PyObject *file) {
    return ask_capability(file, PyWrpIdRawIo_Readable);
}

ZORVIK_CALLBACK int32_t fn_clbk_rawio_writable(PyObject *file) {
    return ask_capability(file, PyWrpIdRawIo_Writable);
}

ZORVIK_CALLBACK int32_t fn_clbk_rawio_seekable(PyObject *file) {
    return ask_capability(file, PyWrpIdRawIo_Seekable);
}

ZORVIK_CALLBACK int64_t fn_clbk_rawio_tell(PyObject *file) {
    return answered_position(call_method(file, PyWrpIdRawIo_Tell), PyWrpIdRawIo_Tell);
}

ZORVIK_CALLBACK int64_t fn_clbk_rawio_length(PyObject *file) {
    const int closed = is_closed(file);
    if (closed != 0) {
        return closed < 0 ? -1 : -3;
    }
    const int64_t length = measure_length(file);
    if (length == -1) {
        PyShlErr_ChainFormat(PyExc_TypeError, "While calculating the length of the stream, an error occurred.");
    }
    return length;
}
