#include "wrappers/nullable.h"

#include "core/handles.h"

namespace zorvik {

namespace {

bool is_word(const NullableDescription &nullable) {
    return nullable.form == NullableForm::Int32 || nullable.form == NullableForm::Boolean;
}

} // namespace

int fn_nullable_to_managed(const NullableDescription &nullable, PyObject *obj, void *arg) {
    auto *record = static_cast<PyNullableGenArg *>(arg);
    if (obj == Py_None) {
        return 1;
    }
    if (!nullable.to_managed(obj, record->value)) {
        return 0;
    }
    record->has_value = 1;
    return 1;
}

PyObject *fn_nullable_to_python(const NullableDescription &nullable, const void *record) {
    if (is_word(nullable)) {
        const auto &word = *static_cast<const NullableWord *>(record);
        if (!word.has_value) {
            Py_RETURN_NONE;
        }
        return nullable.form == NullableForm::Int32 ? PyLong_FromLong(word.value) : PyBool_FromLong(word.value != 0);
    }
    const auto &filled = *static_cast<const NullableRecord *>(record);
    if (!filled.has_value) {
        Py_RETURN_NONE;
    }
    if (nullable.form == NullableForm::Object) {
        // The record's reference passes to the caller.  A present value
        // without an object is the managed side's fault, not a None.
        if (filled.value == nullptr) {
            PyErr_SetString(PyExc_SystemError, "a present nullable value came back without its object");
        }
        return static_cast<PyObject *>(filled.value);
    }
    return nullable.to_python(filled.value);
}

void fn_nullable_release(const NullableDescription &nullable, void *record) {
    if (is_word(nullable)) {
        return;
    }
    auto &filled = *static_cast<NullableRecord *>(record);
    if (!filled.has_value || filled.value == nullptr) {
        return;
    }
    if (nullable.form == NullableForm::Object) {
        Py_DECREF(static_cast<PyObject *>(filled.value));
    } else {
        fn_release_clr_handle(filled.value, kVariantStcHandle);
    }
    filled = NullableRecord{0, nullptr};
}

} // namespace zorvik
