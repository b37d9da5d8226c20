#include "wrappers/value_type.h"

#include <cstring>

#include "core/capsule_api.h"
#include "core/deferred_types.h"
#include "core/descriptors.h"
#include "core/errors.h"
#include "core/handles.h"
#include "core/sealed_dealloc.h"
#include "core/sibling_bridges.h"
#include "protocols/builtin_support.h"
#include "protocols/call_checks.h"
#include "wrappers/bound_entry.h"
#include "core/call_scope.h"

namespace zorvik {

namespace {


bool is_structure(const WrapperDescription &info) { return info.kind == kVariantStcHandle; }

bool is_interface(const WrapperDescription &info) { return info.interface_type != nullptr; }

// Structures and interfaces take the object of a cast in a VariantArg,
// classes its reference handle.
bool takes_record(const WrapperDescription &info) {
    return is_structure(info) || is_interface(info) || info.sealed_interface;
}

// Builtin entries, after the type's own: btp_CastFrom only where the type
// has managed conversion operators.
enum class Builtin { TypeOf, CastTo, CastFrom, ReInterpretObj, CastAs, IsAssignable, ExtraBind, ExtraTie };

size_t builtin_offset(const WrapperDescription &info, Builtin builtin) {
    if (is_interface(info) || info.sealed_interface) {
        // btp_TypeOf, btp_CastTo, btp_CastAs, btp_IsAssignable, then btp_GetType
        // (an implementable interface only) and btp_GetTpExtraBind
        switch (builtin) {
        case Builtin::CastAs:
            return 2;
        case Builtin::IsAssignable:
            return 3;
        case Builtin::ExtraBind:
            return info.sealed_interface ? 4 : 5;
        default:
            return static_cast<size_t>(builtin);
        }
    }
    size_t offset = static_cast<size_t>(builtin);
    if (builtin > Builtin::CastFrom && !info.cast_from) {
        --offset;
    }
    return offset;
}

template <typename Fn> Fn builtin_entry(const WrapperDescription &info, Builtin builtin) {
    return info.table->get().template entry<Fn>(info.builtins + builtin_offset(info, builtin));
}

PyObject *no_cast() { return PyShCastOpResult_New(0, nullptr); }

// The cast result of an instance made from `object` (owned; null when it
// could not be made, with or without an error set).
PyObject *cast_result_of(int32_t status, PyObject *object) {
    if (object == nullptr) {
        if (!PyErr_Occurred()) {
            PyErr_SetString(PyExc_SystemError, "the cast value could not be wrapped");
        }
        return nullptr;
    }
    PyObject *result = PyShCastOpResult_New(status, object);
    Py_DECREF(object); // the cast result keeps its own
    return result;
}

// After a managed cast entry gave `status` and `cast` (owned).
PyObject *cast_result(const WrapperDescription &info, int32_t status, void *cast) {
    if (PyErr_Occurred()) {
        fn_release_clr_handle(cast, info.kind);
        return nullptr;
    }
    if (status == 0) {
        fn_release_clr_handle(cast, info.kind); // nothing was converted: nothing to keep
        return no_cast();
    }
    return cast_result_of(status, fn_wrapper_to_python(info, cast));
}

// The object argument of a cast or assignability test: a VariantArg for a
// structure's entries, a reference handle for a class's.
struct CastSource {
    VariantArg record{kVariantRefHandle, nullptr};
    ArgumentLookup found = ArgumentLookup::Nothing;
    HandleKeeper keeper;

    CastSource(const WrapperDescription &info, PyObject *obj) {
        if (takes_record(info)) {
            found = fn_lookup_argument_variant(obj, &record, keeper);
        } else {
            found = fn_lookup_argument_handle(obj, &record.value, keeper);
        }
    }
};

int32_t call_cast_as(const WrapperDescription &info, CastSource &source, void **cast) {
    if (takes_record(info)) {
        return builtin_entry<int32_t (*)(VariantArg *, void **)>(info, Builtin::CastAs)(&source.record, cast);
    }
    return builtin_entry<int32_t (*)(void *, void **)>(info, Builtin::CastAs)(source.record.value, cast);
}

int32_t call_is_assignable(const WrapperDescription &info, VariantArg *record) {
    if (takes_record(info)) {
        return builtin_entry<int32_t (*)(VariantArg *)>(info, Builtin::IsAssignable)(record);
    }
    return builtin_entry<int32_t (*)(void *)>(info, Builtin::IsAssignable)(record->value);
}

// The value of a getter entry that takes `inputs` slots (the instance, or
// nothing) and, for a value it hands out in a record, the zeroed record
// after them.  Inside the caller's call (a CallScope), which took the
// instance's handle.
PyObject *read_value(const WrapperDescription &type, size_t index, Thunk thunk, const ResultDescription &conversion,
                     ArgSlot (&slots)[2], uint8_t inputs) {
    const uint8_t slot_count = static_cast<uint8_t>(inputs + (fn_result_fills_record(conversion) ? 1 : 0));
    std::memset(&slots[inputs], 0, sizeof slots[inputs]);
    void *entry = fn_bound_entry(type.table, index);
    if (entry == nullptr) {
        return nullptr;
    }
    ArgValue result;
    std::memset(&result, 0, sizeof result);
    thunk(entry, slots, &result);
    if (PyErr_Occurred()) {
        fn_release_result(conversion, result, slots, slot_count);
        return nullptr;
    }
    return fn_convert_result(conversion, result, slots, slot_count);
}

void refuse_conversion(const WrapperDescription &info, PyObject *obj) {
    PyErr_Format(PyExc_TypeError, "can't build %s value from '%s'", info.name, Py_TYPE(obj)->tp_name);
}

} // namespace

int fn_accept_foreign(const WrapperDescription &info, PyObject *obj, VariantArg *record) {
    CastSource source(info, obj);
    if (source.found == ArgumentLookup::Failed) {
        return 0;
    }
    if (source.found == ArgumentLookup::Found) {
        if (info.guard()) {
            return 0;
        }
        int32_t answer = call_is_assignable(info, &source.record);
        if (PyErr_Occurred()) {
            return 0;
        }
        if (answer != 0) {
            *record = source.record;
            return source.keeper.keep_for_call() ? 1 : 0;
        }
    }
    refuse_conversion(info, obj);
    return 0;
}

PyObject *fn_wrapper_new(const WrapperDescription &info, PyTypeObject *type) {
    if (info.guard() || fn_ready_type(type) != 0) {
        return nullptr;
    }
    PyObject *instance = type->tp_alloc(type, 0);
    if (instance == nullptr) {
        return nullptr;
    }
    auto *object = reinterpret_cast<PySealTpObject *>(instance);
    object->handle = nullptr;
    object->kind = info.kind;
    return instance;
}

PyObject *fn_wrapper_to_python(const WrapperDescription &info, void *handle) {
    if (handle == nullptr) {
        Py_RETURN_NONE;
    }
    if (is_interface(info)) {
        return fn_interface_handle_to_python(info, handle);
    }
    PyObject *instance = fn_wrapper_new(info, info.type);
    if (instance == nullptr) {
        fn_release_clr_handle(handle, info.kind);
        return nullptr;
    }
    reinterpret_cast<PySealTpObject *>(instance)->handle = handle;
    return instance;
}

PyObject *fn_construct(const CallableDescription &constructors, PyObject *const *items, size_t nargsf, PyObject *kwnames) {
    PyObject *self = fn_wrapper_new(constructors.type, constructors.type.type);
    if (self == nullptr) {
        return nullptr;
    }
    const CallArgs args{items, PyVectorcall_NARGS(nargsf), kwnames, nullptr, nullptr};
    if (fn_run_constructors(constructors, self, args) < 0) {
        Py_DECREF(self);
        return nullptr;
    }
    return self;
}

int fn_structure_to_managed(const WrapperDescription &info, PyObject *obj, void *record) {
    auto *out = static_cast<VariantArg *>(record);
    if (Py_TYPE(obj) == info.type) {
        void *handle;
        if (!fn_take_inline_handle(obj, &handle)) {
            return 0;
        }
        if (handle == nullptr) {
            fn_protocol_refuse_unbound_argument(obj);
            return 0;
        }
        *out = VariantArg{kVariantStcHandle, handle};
        return 1;
    }
    return fn_accept_foreign(info, obj, out);
}

int fn_class_to_managed(const WrapperDescription &info, PyObject *obj, void *handle) {
    auto *out = static_cast<void **>(handle);
    if (obj == Py_None) {
        *out = nullptr;
        return 1;
    }
    if (PyObject_TypeCheck(obj, info.type)) {
        if (!fn_take_inline_handle(obj, out)) {
            return 0;
        }
        if (*out == nullptr) {
            fn_protocol_refuse_unbound_argument(obj);
            return 0;
        }
        return 1;
    }
    VariantArg record;
    if (!fn_accept_foreign(info, obj, &record)) {
        return 0;
    }
    *out = record.value;
    return 1;
}

PyObject *fn_property_get(PyObject *self, void *closure) {
    CallScope scope; // takes the instance's handle
    const auto &property = *static_cast<const PropertyDescription *>(closure);
    ArgSlot slots[2];
    if (!fn_sealtp_bound_handle(self, &slots[0].value.h)) {
        return nullptr;
    }
    return read_value(property.type, property.get, property.get_thunk, property.result, slots, 1);
}

PyObject *fn_property_read(const PropertyDescription &property, void *handle) {
    CallScope scope;
    ArgSlot slots[2];
    slots[0].value.h = handle;
    return read_value(property.type, property.get, property.get_thunk, property.result, slots, 1);
}

namespace {

// One setter call: `value` converted into `slot` (a bytes-like one held in a
// buffer record), the entry called with `slots`, the buffer released after
// the call and after a failed conversion alike.  0, or -1 with the error.
struct SetterCall {
    const WrapperDescription &type;
    int16_t entry;
    Thunk thunk;
    Converter convert;
    ParamTarget target;

    // `instance`: a wrapper whose handle goes into slots[0], read after the
    // conversion, the last Python code to run: a conversion may re-initialise
    // the instance, and the value belongs to the object it holds then.
    int run(PyObject *value, ArgSlot *slots, ArgSlot &slot, PyObject *instance = nullptr) const {
        CallScope scope; // from the conversion on, which may run Python code
        const bool buffer = target == ParamTarget::Buffer;
        if (buffer && !fn_provide_buffer(slot.value.ba)) {
            return -1;
        }
        int answer = -1;
        if (convert(value, &slot.value) &&
            (instance == nullptr || fn_sealtp_bound_handle(instance, &slots[0].value.h))) {
            void *bound = fn_bound_entry(type.table, static_cast<size_t>(entry));
            if (bound != nullptr) {
                ArgValue result;
                thunk(bound, slots, &result);
                answer = PyErr_Occurred() ? -1 : 0;
            }
        }
        if (buffer) {
            fn_release_buffer(slot.value.ba);
        }
        return answer;
    }
};

// The value written through `handle`, or through the handle `instance` holds
// once the value is converted.
int write_property(const PropertyDescription &property, void *handle, PyObject *instance, PyObject *value) {
    ArgSlot slots[2];
    std::memset(slots, 0, sizeof slots);
    slots[0].value.h = handle;
    const SetterCall call{property.type, property.set, property.set_thunk, property.convert, property.set_target};
    return call.run(value, slots, slots[1], instance);
}

} // namespace

int fn_property_set(PyObject *self, PyObject *value, void *closure) {
    const auto &property = *static_cast<const PropertyDescription *>(closure);
    if (value == nullptr) {
        PyErr_Format(PyExc_AttributeError, "'%.100s' object does not support deletion of '%s' property",
                     Py_TYPE(self)->tp_name, property.name);
        return -1;
    }
    // An instance that wraps nothing refuses before its value is looked at
    // (a null handle is never taken); the setter's call takes the handle.
    void *handle;
    if (reinterpret_cast<PySealTpObject *>(self)->handle == nullptr && !fn_sealtp_bound_handle(self, &handle)) {
        return -1;
    }
    return write_property(property, nullptr, self, value);
}

int fn_property_write(const PropertyDescription &property, void *handle, PyObject *value) {
    return write_property(property, handle, nullptr, value);
}

PyObject *fn_static_get(PyObject *, void *closure) {
    const auto &member = *static_cast<const StaticDescription *>(closure);
    if (member.type.guard()) {
        return nullptr;
    }
    CallScope scope;
    ArgSlot slots[2];
    return read_value(member.type, member.entry, member.thunk, member.result, slots, 0);
}

PyObject *fn_static_set(const StaticDescription &member, PyObject *value) {
    if (member.type.guard()) {
        return nullptr;
    }
    ArgSlot slots[1];
    std::memset(slots, 0, sizeof slots);
    const SetterCall call{member.type, member.set, member.set_thunk, member.convert, member.set_target};
    if (call.run(value, slots, slots[0]) < 0) {
        return nullptr;
    }
    Py_RETURN_NONE;
}

int fn_post_initialise(const WrapperDescription &info, PyGetSetDef *statics, size_t static_count, const MixedForms *mixed,
                       size_t mixed_count) {
    PyObject *dict = info.type->tp_dict;
    for (size_t i = 0; i < static_count + mixed_count; ++i) {
        const char *name;
        PyObject *descriptor;
        if (i < static_count) {
            name = statics[i].name;
            descriptor = PyShDescr_NewStaticField(info.type, &statics[i]);
        } else {
            const MixedForms &method = mixed[i - static_count];
            name = method.name;
            descriptor = PyShDescr_NewMixedMethod(info.type, method.static_form, method.instance_form);
        }
        if (descriptor == nullptr || PyDict_SetItemString(dict, name, descriptor) < 0) {
            Py_XDECREF(descriptor);
            PyShlErr_TypeInitializationInternalError(-1020, info.type->tp_name, name);
            PyType_Modified(info.type);
            return -1;
        }
        Py_DECREF(descriptor);
    }
    PyType_Modified(info.type);
    return 0;
}

PyObject *fn_wrapper_type_of(const WrapperDescription &info) {
    if (info.guard()) {
        return nullptr;
    }
    void *type = nullptr;
    // A pending error is a failure whatever the status says.
    builtin_entry<int32_t (*)(void **)>(info, Builtin::TypeOf)(&type);
    if (PyErr_Occurred()) {
        PyShWrp_FreeGcHandlePtr(type);
        return nullptr;
    }
    return wrpPye_tran_clr_to_py_FFFFFFF_Type(type);
}

PyObject *fn_wrapper_cast_to(const WrapperDescription &info, PyObject *obj) {
    zorvik::CallScope scope; // the argument's handle is read inside a call of its own
    if (info.guard()) {
        return nullptr;
    }
    VariantArg record = {kVariantRefHandle, nullptr}; // None asks with a null reference
    HandleKeeper keeper;
    if (obj != Py_None) {
        ArgumentLookup found = fn_lookup_argument_variant(obj, &record, keeper);
        if (found != ArgumentLookup::Found) {
            return found == ArgumentLookup::Nothing ? no_cast() : nullptr;
        }
    }
    void *cast = nullptr;
    int32_t status = builtin_entry<int32_t (*)(VariantArg *, void **)>(info, Builtin::CastTo)(&record, &cast);
    return cast_result(info, status, cast);
}

PyObject *fn_wrapper_cast_from(const WrapperDescription &info, PyObject *self, PyObject *target) {
    zorvik::CallScope scope; // the instance's handle is read inside a call of its own
    if (!info.cast_from) {
        return no_cast();
    }
    void *type = nullptr;
    if (!wrpPye_tran_py_to_clr_FFFFFFF_Type(target, &type)) {
        PyErr_Clear();
        PyErr_Format(PyExc_TypeError, "_cast_from() expects a .Net Type argument, got a %.100s object",
                     Py_TYPE(target)->tp_name);
        return nullptr;
    }
    void *source;
    if (!fn_sealtp_bound_handle(self, &source)) {
        return nullptr;
    }
    void *cast = nullptr;
    int32_t status =
        builtin_entry<int32_t (*)(void *, void *, void **)>(info, Builtin::CastFrom)(source, type, &cast);
    if (PyErr_Occurred()) {
        PyShWrp_FreeGcHandlePtr(cast);
        return nullptr;
    }
    if (status == 0) {
        PyShWrp_FreeGcHandlePtr(cast);
        return no_cast();
    }
    return cast_result_of(status, wrpPye_tran_clr_to_py_FFFFFFF_Object(cast));
}

PyObject *fn_wrapper_reinterpret_obj(const WrapperDescription &info, PyObject *obj) {
    if (info.guard()) {
        return nullptr;
    }
    void *source;
    if (!fn_reinterpret_source_handle(obj, &source)) {
        return nullptr;
    }
    void *cast = nullptr;
    builtin_entry<int32_t (*)(void *, void **)>(info, Builtin::ReInterpretObj)(source, &cast);
    if (PyErr_Occurred()) {
        fn_release_clr_handle(cast, info.kind);
        return nullptr;
    }
    return fn_wrapper_to_python(info, cast);
}

PyObject *fn_wrapper_cast_as(const WrapperDescription &info, PyObject *obj) {
    zorvik::CallScope scope; // the argument's handle is read inside a call of its own
    if (info.guard()) {
        return nullptr;
    }
    CastSource source(info, obj);
    if (source.found != ArgumentLookup::Found) {
        return source.found == ArgumentLookup::Nothing ? no_cast() : nullptr;
    }
    void *cast = nullptr;
    int32_t status = call_cast_as(info, source, &cast);
    return cast_result(info, status, cast);
}

PyObject *fn_wrapper_is_assignable(const WrapperDescription &info, PyObject *obj) {
    zorvik::CallScope scope; // the argument's handle is read inside a call of its own
    if (info.guard()) {
        return nullptr;
    }
    CastSource source(info, obj);
    if (source.found != ArgumentLookup::Found) {
        return source.found == ArgumentLookup::Nothing ? PyBool_FromLong(0) : nullptr;
    }
    int32_t answer = call_is_assignable(info, &source.record);
    if (PyErr_Occurred()) {
        return nullptr;
    }
    return PyBool_FromLong(answer != 0);
}

PyObject *fn_wrapper_extra(const WrapperDescription &info, bool tie) {
    if (info.guard()) {
        return nullptr;
    }
    void *handle = builtin_entry<void *(*)()>(info, tie ? Builtin::ExtraTie : Builtin::ExtraBind)();
    if (PyErr_Occurred()) {
        PyShWrp_FreeGcHandlePtr(handle);
        return nullptr;
    }
    PyObject *keeper = PyShSafeTargetHandle_New(handle);
    if (keeper == nullptr) {
        PyShWrp_FreeGcHandlePtr(handle);
    }
    return keeper;
}

PyObject *fn_static_class_no_cast(PyObject *, PyObject *) { return no_cast(); }

PyObject *fn_static_class_not_assignable(PyObject *, PyObject *) { Py_RETURN_FALSE; }

PyObject *fn_static_class_reinterpret(const WrapperDescription &info, PyObject *obj) {
    return fn_protocol_refuse_reinterpret(obj, info.type);
}

PyTypeObject fn_wrapper_type(const WrapperShape &shape) {
    PyTypeObject type = {PyVarObject_HEAD_INIT(nullptr, 0)};
    type.tp_name = shape.name;
    type.tp_basicsize = sizeof(PySealTpObject);
    type.tp_flags = Py_TPFLAGS_DEFAULT;
    if (shape.structure) {
        type.tp_dealloc = wrapClrStruct_tp_dealloc;
        type.tp_repr = wrapClrStruct_tp_str;
        type.tp_hash = wrapClrStruct_tp_hash;
        type.tp_richcompare = wrapClrStruct_tp_richcompare;
    } else {
        type.tp_dealloc = wrapClrObject_tp_dealloc;
        type.tp_repr = wrapClrObject_tp_str;
        type.tp_hash = wrapClrObject_tp_hash;
        type.tp_richcompare = wrapClrObject_tp_richcompare;
    }
    type.tp_base = shape.base;
    type.tp_as_sequence = shape.sequence;
    type.tp_as_mapping = shape.mapping;
    type.tp_iter = shape.iter;
    type.tp_methods = shape.methods;
    type.tp_getset = shape.getset;
    type.tp_init = shape.init;
    type.tp_new = shape.create;
#if PY_VERSION_HEX >= 0x03090000
    // From 3.9 a call of a type uses its vectorcall slot when it has one.
    type.tp_vectorcall = shape.construct;
#endif
    return type;
}

} // namespace zorvik
