// uuid.UUID against the managed GUID: 16 bytes in the order of the UUID's
// bytes_le (the first three fields little-endian, the last eight as they
// stand).
#ifndef ZORVIK_CORE_CONV_GUID_H
#define ZORVIK_CORE_CONV_GUID_H

#include "core/python.h"

enum { ZORVIK_GUID_SIZE = 16 };

// "O&" converter: an instance of uuid.UUID or of a subclass.
int fn_conv_py_uuid_to_clr_guid(PyObject *obj, void *guid);
// Copies bytes_le without a type test of the object; the bytes themselves
// are checked (16 of them), since a subclass may answer anything.
int fn_conv_py_uuid_to_clr_guid_value(PyObject *uuid, uint8_t *guid);
PyObject *fn_conv_clr_guid_to_py_uuid(const uint8_t *guid);

// No result: a failure writes nothing and leaves the exception pending.
ZORVIK_CALLBACK void fn_read_py_guid(PyObject *uuid, uint8_t *guid);
ZORVIK_CALLBACK PyObject *fn_write_py_guid(const uint8_t *guid);

#endif
