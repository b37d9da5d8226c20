#include "protocols/collection_surface.h"

#include "core/errors.h"
#include "core/handle_keeping.h"
#include "core/variant_arg.h"
#include "protocols/call_checks.h"
#include "protocols/enumeration_reader.h"
#include "protocols/host_forwarders.h"
#include "protocols/iteration.h"
#include "protocols/list_building.h"

namespace {

const PyHost_ph_ICol &collections() { return PyHost_ph_ICol::get_instance(); }

// A search entry's answer about `value`: false with an exception set.  The
// handle is read again once the value is converted, which may re-initialise
// the instance.
template <typename Entry> bool ask_about(PyObject *self, PyObject *value, Entry entry, int32_t *answer) {
    void *handle;
    zorvik::CallScope scope; // what the call uses stays valid until it ends
    VariantArg arg;
    if (!fn_protocol_self_handle(self, &handle) || !fn_conv_py_variant_to_clr_variant(value, &arg) ||
        !fn_protocol_self_handle(self, &handle)) {
        return false;
    }
    *answer = entry(collections(), handle, &arg);
    return !PyErr_Occurred();
}

// The length and an open reader of the collection; false with an exception.
bool start_reading(PyObject *self, Py_ssize_t *length, EnumerationReader &reader) {
    zorvik::CallScope scope; // the instance's handle is read inside a call of its own
    void *handle;
    if (!fn_protocol_self_handle(self, &handle)) {
        return false;
    }
    *length = fn_icol_length(handle);
    return *length >= 0 && reader.open(self);
}

} // namespace

Py_ssize_t fn_icol_length(void *handle) { return fn_managed_length("SqLength", ph::sq_length(collections(), handle)); }

Py_ssize_t wrpPye_bltp_icol_sq_length(PyObject *self) {
    zorvik::CallScope scope; // the instance's handle is read inside a call of its own
    void *handle;
    return fn_protocol_self_handle(self, &handle) ? fn_icol_length(handle) : -1;
}

PyObject *wrpPye_bltp_icol_length(PyObject *self, void *) {
    Py_ssize_t length = wrpPye_bltp_icol_sq_length(self);
    return length < 0 ? nullptr : PyLong_FromSsize_t(length);
}

int wrpPye_bltp_icol_sq_contains(PyObject *self, PyObject *value) {
    int32_t answer;
    if (!ask_about(self, value, ph::sq_contains<protocol_tables::kICol>, &answer)) {
        return -1;
    }
    return answer != 0;
}

PyObject *wrpPye_bltp_icol_contains(PyObject *self, PyObject *value) {
    int answer = wrpPye_bltp_icol_sq_contains(self, value);
    return answer < 0 ? nullptr : PyBool_FromLong(answer);
}

PyObject *wrpPye_bltp_icol_count(PyObject *self, PyObject *value) {
    int32_t answer;
    if (!ask_about(self, value, ph::count_of<protocol_tables::kICol>, &answer)) {
        return nullptr;
    }
    return PyLong_FromLong(answer);
}

PyObject *wrpPye_bltp_icol_copy(PyObject *self, PyObject *) { return wrpPye_bltp_icol_sq_repeat(self, 1); }

PyObject *wrpPye_bltp_icol_sq_concat(PyObject *self, PyObject *other) {
    Py_ssize_t length;
    EnumerationReader reader(wrpPye_bltp_iterable_iter);
    return start_reading(self, &length, reader) ? fn_concat_collection(length, reader, other) : nullptr;
}

PyObject *wrpPye_bltp_icol_sq_repeat(PyObject *self, Py_ssize_t count) {
    Py_ssize_t length;
    EnumerationReader reader(wrpPye_bltp_iterable_iter);
    return start_reading(self, &length, reader) ? fn_repeat_collection(length, reader, count) : nullptr;
}
