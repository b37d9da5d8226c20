// Streams across the boundary: what a managed member taking a stream
// accepts, and what a managed stream result becomes.
#include "core/identifiers.h"
#include "core/imports.h"
#include "core/wrapping.h"
#include "protocols/builtin_support.h"
#include "protocols/stream.h"
#include "protocols/stream_host.h"
#include "protocols/stream_surface.h"

namespace {

// The io types the managed side can drive, taken as the module starts and
// kept: io is imported before any program runs, and an import at every
// conversion fails at exit, or waits there for ever for an import lock that a
// thread the finalisation ended still holds.
PyObject *const *const kIoTypeNames[] = {&PyWrpIdTypeName_RawIOBase, &PyWrpIdTypeName_BufferedIOBase};
PyObject *g_io_types[2] = {nullptr, nullptr};

// 1 for an instance of an io type or of zorvik.taloran.BytesAsStream, 0 for
// none, -1 with the exception set.  The io types are there: no conversion
// runs before the start-up that took them.  The sibling's type is imported
// by name, and only when they did not match.
int is_file_object(PyObject *obj) {
    for (PyObject *type : g_io_types) {
        const int found = PyObject_IsInstance(obj, type);
        if (found != 0) {
            return found;
        }
    }
    PyObject *type = PyShImport_ImportType(PyWrpIdModuleName_ZorvikTaloran, PyWrpIdTypeName_BytesAsStream);
    if (type == nullptr) {
        return -1;
    }
    const int found = PyObject_IsInstance(obj, type);
    Py_DECREF(type);
    return found;
}

int refuse(PyObject *obj) {
    PyErr_Format(PyExc_TypeError, "can't build Stream from '%s'", Py_TYPE(obj)->tp_name);
    return 0;
}

int set_variant(VariantArg *arg, uint32_t kind, void *value) {
    arg->kind = kind;
    arg->value = value;
    return 1;
}

} // namespace

int wrpPye_conv_py_to_clr_stream(PyObject *obj, void *out) {
    auto *arg = static_cast<VariantArg *>(out);
    if (obj == Py_None) {
        return set_variant(arg, kVariantRefHandle, nullptr);
    }
    if (PyObject_TypeCheck(obj, &wrpPye_tyds_StreamWrapper)) {
        // An instance that wraps nothing is not None: refused, not passed as null.
        void *handle = fn_stream_bound_handle(obj);
        return handle != nullptr ? set_variant(arg, kVariantRefHandle, handle) : 0;
    }
    void *handle = nullptr;
    HandleKeeper keeper;
    const ArgumentLookup found = fn_lookup_argument_handle(obj, &handle, keeper);
    if (found == ArgumentLookup::Failed) {
        return 0;
    }
    if (found == ArgumentLookup::Found) {
        if (wrpPye_uafn_stream_invalidate()) {
            return 0;
        }
        const int32_t assignable = stream_host::btp_IsAssignable(handle);
        if (PyErr_Occurred()) {
            return 0;
        }
        if (!assignable) {
            return refuse(obj);
        }
        return keeper.keep_for_call() ? set_variant(arg, kVariantRefHandle, handle) : 0;
    }
    const int file_object = is_file_object(obj);
    if (file_object < 0) {
        return 0;
    }
    return file_object ? set_variant(arg, kVariantLentObject, obj) : refuse(obj);
}

PyObject *wrpPye_conv_clr_to_py_stream(const VariantArg &arg) {
    if (arg.kind == kVariantOwnedObject || arg.kind == kVariantLentObject) {
        auto *obj = arg.value != nullptr ? static_cast<PyObject *>(arg.value) : Py_None;
        // An owned object's reference passes to the caller as it is.
        if (arg.kind == kVariantLentObject || arg.value == nullptr) {
            Py_INCREF(obj);
        }
        return obj;
    }
    return fn_conv_clr_sealtp_to_py_sealtp(arg.value, &wrpPye_tyds_StreamWrapper);
}

int fn_keep_io_types() {
    for (size_t i = 0; i < sizeof g_io_types / sizeof g_io_types[0]; ++i) {
        if (g_io_types[i] == nullptr) {
            g_io_types[i] = PyShImport_ImportType(PyWrpIdModuleName_Io, *kIoTypeNames[i]);
            if (g_io_types[i] == nullptr) {
                return -1;
            }
        }
    }
    return 0;
}
