#include "protocols/converters.h"

#include "core/arg_helpers.h"
#include "core/call_scope.h"
#include "core/handles.h"
#include "core/wrapping.h"
#include "protocols/builtin_support.h"
#include "protocols/call_checks.h"
#include "protocols/host_forwarders.h"
#include "protocols/types.h"
#include "protocols/validity.h"

namespace {

template <typename Table> int32_t assignable_handle(VariantArg *found) {
    return ph::btp_IsAssignable(Table::get_instance(), found->value);
}

const ProtocolConverter kDisposable = {&wrpPye_tyds_IDisposableWrapper, wrpPye_uafn_idisposable_invalidate, false,
                                       PythonForm::None, "can't build IDisposable value from '%s'",
                                       assignable_variant<PyHost_ph_Disposable>};
const ProtocolConverter kIter = {&wrpPye_tyds_IterWrapper, wrpPye_uafn_iter_invalidate, false, PythonForm::Iterator,
                                 "can't build IEnumerator value from '%s'", assignable_variant<PyHost_ph_Iter>};
const ProtocolConverter kIterable = {&wrpPye_tyds_IterableWrapper, wrpPye_uafn_iterable_invalidate, false,
                                     PythonForm::Iterable, "can't build IEnumerable value from '%s'",
                                     assignable_variant<PyHost_ph_Iterable>};
const ProtocolConverter kICol = {&wrpPye_tyds_IColWrapper, wrpPye_uafn_icol_invalidate, false, PythonForm::Sized,
                                 "can't build List value from '%s'", assignable_variant<PyHost_ph_ICol>};
const ProtocolConverter kIList = {&wrpPye_tyds_IListWrapper, wrpPye_uafn_ilist_invalidate, false,
                                  PythonForm::ListLike, "can't build List value from '%s'",
                                  assignable_variant<PyHost_ph_IList>};
const ProtocolConverter kArray = {&wrpPye_tyds_ArrayWrapper, wrpPye_uafn_array_invalidate, true,
                                  PythonForm::ListLike, "can't build Array value from '%s'",
                                  assignable_handle<PyHost_ph_Array>};
const ProtocolConverter kArrList = {&wrpPye_tyds_ArrListWrapper, wrpPye_uafn_arrlist_invalidate, true,
                                    PythonForm::ListLike, "can't build ArrayList value from '%s'",
                                    assignable_handle<PyHost_ph_ArrList>};
const ProtocolConverter kColBase = {&wrpPye_tyds_ColBaseWrapper, wrpPye_uafn_colbase_invalidate, true,
                                    PythonForm::ListLike, "can't build CollectionBase value from '%s'",
                                    assignable_handle<PyHost_ph_ColBase>};
const ProtocolConverter kRoColBase = {&wrpPye_tyds_RoColBaseWrapper, wrpPye_uafn_rocolbase_invalidate, true,
                                      PythonForm::ListLike, "can't build ReadOnlyCollectionBase value from '%s'",
                                      assignable_handle<PyHost_ph_RoColBase>};

// The kind under which a Python object of the protocol's shape is handed
// over, or 0 when it has no such shape.
uint32_t python_kind(PythonForm form, PyObject *obj) {
    switch (form) {
    case PythonForm::None:
        return 0;
    case PythonForm::Iterator:
        return PyIter_Check(obj) ? 2 : 0;
    case PythonForm::Iterable:
        return PyShlObject_HasIter(obj) ? 2 : 0;
    case PythonForm::Sized:
        return PyShlObject_HasLength(obj) && PyShlObject_HasIter(obj) ? 2 : 0;
    case PythonForm::ListLike: {
        if (PyList_Check(obj)) {
            return 2;
        }
        PySequenceMethods *sequence = Py_TYPE(obj)->tp_as_sequence;
        return PySequence_Check(obj) && sequence != nullptr && sequence->sq_length != nullptr ? 3 : 0;
    }
    }
    return 0;
}

// A managed object found behind a foreign value, taken when assignable.
int convert_foreign(const ProtocolConverter &protocol, PyObject *obj, VariantArg found, VariantArg *out) {
    if (protocol.guard()) {
        return 0;
    }
    int32_t assignable = protocol.assignable(&found);
    if (PyErr_Occurred()) {
        return 0;
    }
    if (assignable == 0) {
        PyErr_Format(PyExc_TypeError, protocol.refusal, Py_TYPE(obj)->tp_name);
        return 0;
    }
    *out = found;
    return 1;
}

} // namespace

int fn_protocol_value_from_py(const ProtocolConverter &protocol, PyObject *obj, void *out) {
    auto *value = static_cast<VariantArg *>(out);
    if (obj == Py_None) {
        *value = {kVariantRefHandle, nullptr};
        return 1;
    }
    const bool own = protocol.class_group ? PyObject_TypeCheck(obj, protocol.type) : Py_TYPE(obj) == protocol.type;
    if (own) {
        void *handle;
        if (!fn_take_inline_handle(obj, &handle)) {
            return 0;
        }
        if (handle == nullptr) {
            fn_protocol_refuse_unbound_argument(obj);
            return 0;
        }
        *value = {kVariantRefHandle, handle};
        return 1;
    }
    VariantArg found = {kVariantRefHandle, nullptr};
    HandleKeeper keeper;
    ArgumentLookup lookup = protocol.class_group ? fn_lookup_argument_handle(obj, &found.value, keeper)
                                                 : fn_lookup_argument_variant(obj, &found, keeper);
    if (lookup == ArgumentLookup::Failed) {
        return 0;
    }
    if (lookup == ArgumentLookup::Found) {
        return convert_foreign(protocol, obj, found, value) && keeper.keep_for_call();
    }
    if (uint32_t kind = python_kind(protocol.form, obj)) {
        *value = {kind, obj};
        return 1;
    }
    PyErr_Format(PyExc_TypeError, protocol.refusal, Py_TYPE(obj)->tp_name);
    return 0;
}

int wrpPye_conv_py_to_clr_idisposable(PyObject *obj, void *out) {
    return fn_protocol_value_from_py(kDisposable, obj, out);
}
int wrpPye_conv_py_to_clr_iter(PyObject *obj, void *out) { return fn_protocol_value_from_py(kIter, obj, out); }
int wrpPye_conv_py_to_clr_iterable(PyObject *obj, void *out) { return fn_protocol_value_from_py(kIterable, obj, out); }
int wrpPye_conv_py_to_clr_icollection(PyObject *obj, void *out) { return fn_protocol_value_from_py(kICol, obj, out); }
int wrpPye_conv_py_to_clr_ilist(PyObject *obj, void *out) { return fn_protocol_value_from_py(kIList, obj, out); }
int wrpPye_conv_py_to_clr_array(PyObject *obj, void *out) { return fn_protocol_value_from_py(kArray, obj, out); }
int wrpPye_conv_py_to_clr_arrlist(PyObject *obj, void *out) { return fn_protocol_value_from_py(kArrList, obj, out); }
int wrpPye_conv_py_to_clr_colbase(PyObject *obj, void *out) { return fn_protocol_value_from_py(kColBase, obj, out); }
int wrpPye_conv_py_to_clr_rocolbase(PyObject *obj, void *out) {
    return fn_protocol_value_from_py(kRoColBase, obj, out);
}

PyObject *wrpPye_conv_clr_to_py_idisposable(const VariantArg &arg) {
    return fn_protocol_value_to_py(arg, &wrpPye_tyds_IDisposableWrapper);
}
PyObject *wrpPye_conv_clr_to_py_iter(const VariantArg &arg) { return fn_protocol_value_to_py(arg, &wrpPye_tyds_IterWrapper); }
PyObject *wrpPye_conv_clr_to_py_iterable(const VariantArg &arg) {
    return fn_protocol_value_to_py(arg, &wrpPye_tyds_IterableWrapper);
}
PyObject *wrpPye_conv_clr_to_py_icollection(const VariantArg &arg) {
    return fn_protocol_value_to_py(arg, &wrpPye_tyds_IColWrapper);
}
PyObject *wrpPye_conv_clr_to_py_ilist(const VariantArg &arg) {
    return fn_protocol_value_to_py(arg, &wrpPye_tyds_IListWrapper);
}
PyObject *wrpPye_conv_clr_to_py_array(const VariantArg &arg) {
    return fn_protocol_value_to_py(arg, &wrpPye_tyds_ArrayWrapper);
}
PyObject *wrpPye_conv_clr_to_py_arrlist(const VariantArg &arg) {
    return fn_protocol_value_to_py(arg, &wrpPye_tyds_ArrListWrapper);
}
PyObject *wrpPye_conv_clr_to_py_colbase(const VariantArg &arg) {
    return fn_protocol_value_to_py(arg, &wrpPye_tyds_ColBaseWrapper);
}
PyObject *wrpPye_conv_clr_to_py_rocolbase(const VariantArg &arg) {
    return fn_protocol_value_to_py(arg, &wrpPye_tyds_RoColBaseWrapper);
}
