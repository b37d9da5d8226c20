// Bytes across the boundary: bytes-like objects lent to the managed side as
// held buffers, the buffer table through which it holds them itself, and the
// bytearray builder.
#ifndef ZORVIK_CORE_CONV_BYTES_H
#define ZORVIK_CORE_CONV_BYTES_H

#include "core/python.h"

// A held buffer of a bytes-like argument; the managed side fills and reads
// the same layout through the buffer table.  The caller zero-fills the
// buffer record, starts with held 0, null data and length 0, and after the
// managed call releases the record when held is 1, whatever the converter
// returned: held is set as soon as a buffer is obtained.  None leaves the
// record as it was, so the managed side sees null data.
struct PyBytesArg {
    uint32_t held;
    Py_buffer *buffer;
    const void *data;
    int32_t length; // always below 2^31
};

// "O&" converter: None or any object offering the buffer protocol.
int fn_conv_py_bytes_to_clr_bytes(PyObject *obj, void *out /* PyBytesArg */);
// The same for a buffer the managed side writes into: a writable request
// (BufferError "buffer is not writable" for bytes and other read-only ones,
// "buffer is not contiguous" for a writable one in more than one piece).
int fn_conv_py_wbytes_to_clr_bytes(PyObject *obj, void *out /* PyBytesArg */);

// Buffer table, in table order.
ZORVIK_CALLBACK int32_t fn_get_sizeof_py_byffer();
ZORVIK_CALLBACK void *fn_create_py_byffer(void *storage);
ZORVIK_CALLBACK int32_t fn_read_py_buffer(PyObject *obj, PyBytesArg *out);
ZORVIK_CALLBACK void fn_release_py_buffer(Py_buffer *record);

// A new bytearray holding a copy, or null with an exception set.
ZORVIK_CALLBACK PyObject *fn_conv_clr_bytes_to_py_bytes(const uint8_t *data, int32_t count);

#endif
