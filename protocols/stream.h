// `_StreamWrapper`: a managed stream as a Python binary file object, its
// creation, its validity and the converters that pass streams across.
#ifndef ZORVIK_PROTOCOLS_STREAM_H
#define ZORVIK_PROTOCOLS_STREAM_H


#include "core/handles.h"
#include "core/host_state.h"

struct PyShStreamObject {
    PySealTpObject sealed; // the handle (kind always 0)
    int32_t closed;        // set by close() and __exit__, never cleared
};

extern PyTypeObject wrpPye_tyds_StreamWrapper;

// Creation slot: the validity guard, then an instance with no handle.
PyObject *wrpPye_tpsb_stream_tp_new(PyTypeObject *type, PyObject *args, PyObject *kwds);

// Clears the closed flag of a stream instance and returns it (borrowed);
// TypeError for any other object.
extern "C" ZORVIK_EXPORT PyObject *wrpPye_init_fields_stream(PyObject *obj);

// Validity: the cache built from the stream table (it relies on no other);
// the guard sets its TypeError and answers true when the type cannot be
// used; the report copies the reason and answers true.
PyHostState wrpPye_uafn_stream_create_aggregate_host_state();
bool wrpPye_uafn_stream_invalidate();
bool wrpPye_bltp_stream_is_not_valid(const char *&reason);

// "O&" converter (VariantArg out): None, a stream instance, a wrapped
// managed object the stream class accepts, or a Python file object (an
// io.RawIOBase, io.BufferedIOBase or zorvik.taloran.BytesAsStream), lent for
// the call as kind 2.
int wrpPye_conv_py_to_clr_stream(PyObject *obj, void *out);
// A stream the managed side returned: the Python object it carries back
// (kind 6 owned, kind 2 lent) or a new instance owning the handle; None for
// a null handle.
PyObject *wrpPye_conv_clr_to_py_stream(const VariantArg &arg);

// Takes io.RawIOBase and io.BufferedIOBase for the converter, at start-up;
// 0, or -1 with the import's error.  A later start-up keeps what an earlier
// one took.
int fn_keep_io_types();

#endif
