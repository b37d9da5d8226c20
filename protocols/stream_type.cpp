// The type object of `_StreamWrapper`, its creation and its validity.
#include "core/base_slots.h"
#include "core/sealed_dealloc.h"
#include "protocols/builtins.h"
#include "protocols/host_tables.h"
#include "protocols/method_tables.h"
#include "protocols/stream.h"
#include "protocols/stream_surface.h"

namespace {

const PyHostState &stream_host_state() {
    static const PyHostState state = wrpPye_uafn_stream_create_aggregate_host_state();
    return state;
}

constexpr std::array<PyMethodDef, 20> kStreamMethods = {{
    {"close", wrpPye_bltp_stream_close, METH_NOARGS, nullptr},
    {"flush", wrpPye_bltp_stream_flush, METH_NOARGS, nullptr},
    {"readable", wrpPye_bltp_stream_readable, METH_NOARGS, nullptr},
    {"seekable", wrpPye_bltp_stream_seekable, METH_NOARGS, nullptr},
    {"writable", wrpPye_bltp_stream_writable, METH_NOARGS, nullptr},
    {"tell", wrpPye_bltp_stream_tell, METH_NOARGS, nullptr},
    {"seek", wrpPye_bltp_stream_seek, METH_VARARGS, nullptr},
    {"truncate", wrpPye_bltp_stream_truncate, METH_VARARGS, nullptr},
    {"write", wrpPye_bltp_stream_write, METH_O, nullptr},
    {"writelines", wrpPye_bltp_stream_writelines, METH_O, nullptr},
    {"readline", wrpPye_bltp_stream_readline, METH_VARARGS, nullptr},
    {"readlines", wrpPye_bltp_stream_readlines, METH_VARARGS, nullptr},
    {"readinto", wrpPye_bltp_stream_readinto, METH_O, nullptr},
    {"read", wrpPye_bltp_stream_read, METH_VARARGS, nullptr},
    {"readall", wrpPye_bltp_stream_readall, METH_NOARGS, nullptr},
    {"fileno", wrpPye_bltp_stream_fileno, METH_NOARGS, nullptr},
    {"isatty", wrpPye_bltp_stream_isatty, METH_NOARGS, nullptr},
    {"get_type", wrapClrObject_get_type, METH_NOARGS, nullptr},
    {"__enter__", wrpPye_bltp_stream_enter, METH_NOARGS, nullptr},
    {"__exit__", wrpPye_bltp_stream_exit, METH_VARARGS, nullptr},
}};

// The stream's own methods, get_type and its context manager, then the type
// builtins every protocol shares.
auto g_stream_methods = fn_join_methods(
    kStreamMethods, ProtocolBuiltins<PyHost_ph_Stream, ProtocolGroup::Class, &wrpPye_tyds_StreamWrapper,
                                     wrpPye_uafn_stream_invalidate>::kMethods);

PyGetSetDef g_stream_getset[] = {
    {"closed", wrpPye_bltp_stream_closed, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

} // namespace

PyHostState wrpPye_uafn_stream_create_aggregate_host_state() {
    return fn_build_host_state(PyHost_ph_Stream::get_instance(), {});
}

bool wrpPye_uafn_stream_invalidate() { return fn_host_state_guard_of(stream_host_state); }

bool wrpPye_bltp_stream_is_not_valid(const char *&reason) {
    const PyHostState &state = stream_host_state();
    if (state.invalid) {
        reason = state.message;
    }
    return state.invalid;
}

PyObject *wrpPye_tpsb_stream_tp_new(PyTypeObject *type, PyObject *, PyObject *) {
    if (wrpPye_uafn_stream_invalidate()) {
        return nullptr;
    }
    // The converters create instances too, possibly before registration.
    if (!PyType_HasFeature(type, Py_TPFLAGS_READY)) {
        PyErr_Format(PyExc_SystemError, "type '%s' is not ready", type->tp_name);
        return nullptr;
    }
    PyObject *self = type->tp_alloc(type, 0);
    if (self == nullptr) {
        return nullptr;
    }
    auto *stream = reinterpret_cast<PyShStreamObject *>(self);
    stream->sealed.handle = nullptr;
    stream->closed = 0;
    return self;
}

PyObject *wrpPye_init_fields_stream(PyObject *obj) {
    // Only a stream instance has the flag: any other object is refused
    // rather than written into.
    if (obj == nullptr || !PyObject_TypeCheck(obj, &wrpPye_tyds_StreamWrapper)) {
        PyErr_Format(PyExc_TypeError, "expected a %s instance, not '%s'", wrpPye_tyds_StreamWrapper.tp_name,
                     obj != nullptr ? Py_TYPE(obj)->tp_name : "NULL");
        return nullptr;
    }
    reinterpret_cast<PyShStreamObject *>(obj)->closed = 0;
    return obj;
}

PyTypeObject wrpPye_tyds_StreamWrapper = {
    PyVarObject_HEAD_INIT(nullptr, 0) "zorvik.imaging._tiblor._interop._StreamWrapper", // tp_name
    sizeof(PyShStreamObject),                                                            // tp_basicsize
    0,                                                                                   // tp_itemsize
    wrapClrObject_tp_dealloc,                                                            // tp_dealloc
    0,                                                                                   // tp_vectorcall_offset
    nullptr,                                                                             // tp_getattr
    nullptr,                                                                             // tp_setattr
    nullptr,                                                                             // tp_as_async
    nullptr,                                                                             // tp_repr
    nullptr,                                                                             // tp_as_number
    nullptr,                                                                             // tp_as_sequence
    nullptr,                                                                             // tp_as_mapping
    wrapClrObject_tp_hash,                                                               // tp_hash
    nullptr,                                                                             // tp_call
    nullptr,                                                                             // tp_str
    nullptr,                                                                             // tp_getattro
    nullptr,                                                                             // tp_setattro
    nullptr,                                                                             // tp_as_buffer
    Py_TPFLAGS_DEFAULT,                                                                  // tp_flags
    nullptr,                                                                             // tp_doc
    nullptr,                                                                             // tp_traverse
    nullptr,                                                                             // tp_clear
    wrapClrObject_tp_richcompare,                                                        // tp_richcompare
    0,                                                                                   // tp_weaklistoffset
    wrpPye_bltp_stream_iter,                                                             // tp_iter
    wrpPye_bltp_stream_iternext,                                                         // tp_iternext
    g_stream_methods.data(),                                                             // tp_methods
    nullptr,                                                                             // tp_members
    g_stream_getset,                                                                     // tp_getset
    nullptr,                                                                             // tp_base
    nullptr,                                                                             // tp_dict
    nullptr,                                                                             // tp_descr_get
    nullptr,                                                                             // tp_descr_set
    0,                                                                                   // tp_dictoffset
    wrapClrObject_tp_init_fault,                                                         // tp_init
    nullptr,                                                                             // tp_alloc
    wrpPye_tpsb_stream_tp_new,                                                           // tp_new
};
