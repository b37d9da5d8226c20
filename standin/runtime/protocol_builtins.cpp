// The builtin entries of the nine protocol classes: the protocol's managed
// type, and assignability and casts decided by the run-time type of the
// object.  The interface classes take the object as a VariantArg in
// btp_IsAssignable and btp_CastAs, the class classes its bare handle;
// btp_CastTo always takes a VariantArg.
#include "standin/runtime/handle_table.h"
#include "standin/runtime/protocol_classes.h"

namespace zstandin {

namespace {

// An argument of a builtin entry: a null reference, a Python object, a
// managed object, or a bad handle (the exception raised).
struct Argument {
    bool python = false;
    bool failed = false;
    std::shared_ptr<ManagedObject> object;
};

Argument handle_argument(const ManagedCall &call, const void *handle) {
    Argument argument;
    if (handle != nullptr) {
        argument.object = call.instance(handle);
        argument.failed = !argument.object;
    }
    return argument;
}

Argument variant_argument(const ManagedCall &call, const VariantArg *value) {
    if (value->kind > 1) {
        Argument argument;
        argument.python = true;
        return argument;
    }
    return handle_argument(call, value->value);
}

template <const ProtocolClass &C> Argument group_argument(const ManagedCall &call, const void *argument) {
    if constexpr (is_interface(C.protocol)) {
        return variant_argument(call, static_cast<const VariantArg *>(argument));
    } else {
        return handle_argument(call, argument);
    }
}

bool assignable(const Argument &argument, Protocol protocol) {
    return argument.object && is_assignable_to(*argument.object->runtime_type(), protocol);
}

template <const ProtocolClass &C> int32_t btp_IsAssignable(const void *argument) {
    ManagedCall call(C.name, __func__);
    if (call.intercepted()) {
        return 0;
    }
    return assignable(group_argument<C>(call, argument), C.protocol) ? 1 : 0;
}

template <const ProtocolClass &C> int32_t btp_TypeOf(void **type) {
    ManagedCall call(C.name, __func__);
    if (call.intercepted()) {
        return 0;
    }
    *type = handles().add(protocol_type(C.protocol));
    return 1;
}

// A cast: a null reference casts to null; a Python object is not converted.
template <const ProtocolClass &C> int32_t btp_CastTo(const VariantArg *value, void **cast) {
    ManagedCall call(C.name, __func__);
    if (call.intercepted()) {
        return -1;
    }
    Argument argument = variant_argument(call, value);
    if (argument.failed) {
        return -1;
    }
    if (argument.python) {
        return 0;
    }
    if (argument.object && !assignable(argument, C.protocol)) {
        raise_invalid_cast(*argument.object->runtime_type(), C.protocol);
        return -1;
    }
    *cast = argument.object ? handles().add(argument.object) : nullptr;
    return 1;
}

// An "as" conversion: 1 with the object, 2 with null when it is not one.
template <const ProtocolClass &C> int32_t btp_CastAs(const void *value, void **cast) {
    ManagedCall call(C.name, __func__);
    if (call.intercepted()) {
        return -1;
    }
    Argument argument = group_argument<C>(call, value);
    if (argument.failed) {
        return -1;
    }
    if (argument.python) {
        return 0;
    }
    if (!assignable(argument, C.protocol)) {
        *cast = nullptr;
        return 2;
    }
    *cast = handles().add(argument.object);
    return 1;
}

template <const ProtocolClass &C> int32_t btp_ReInterpretObj(const void *handle, void **cast) {
    ManagedCall call(C.name, __func__);
    if (call.intercepted()) {
        return 0;
    }
    Argument argument = handle_argument(call, handle);
    if (argument.failed) {
        return 0;
    }
    if (argument.object && !assignable(argument, C.protocol)) {
        raise_invalid_cast(*argument.object->runtime_type(), C.protocol);
        return 0;
    }
    *cast = argument.object ? handles().add(argument.object) : nullptr;
    return 1;
}

#define ZSTANDIN_INTERFACE_BUILTINS(owner)                                                                   \
    ZSTANDIN_PROTOCOL_METHOD(owner, btp_IsAssignable), ZSTANDIN_PROTOCOL_METHOD(owner, btp_TypeOf),          \
        ZSTANDIN_PROTOCOL_METHOD(owner, btp_CastTo), ZSTANDIN_PROTOCOL_METHOD(owner, btp_CastAs)
#define ZSTANDIN_CLASS_BUILTINS(owner) \
    ZSTANDIN_INTERFACE_BUILTINS(owner), ZSTANDIN_PROTOCOL_METHOD(owner, btp_ReInterpretObj)

const MethodEntry kMethods[] = {
    ZSTANDIN_INTERFACE_BUILTINS(kDisposableClass),  ZSTANDIN_INTERFACE_BUILTINS(kEnumeratorClass),
    ZSTANDIN_INTERFACE_BUILTINS(kEnumerableClass),  ZSTANDIN_INTERFACE_BUILTINS(kCollectionClass),
    ZSTANDIN_INTERFACE_BUILTINS(kListClass),        ZSTANDIN_CLASS_BUILTINS(kArrayClass),
    ZSTANDIN_CLASS_BUILTINS(kArrayListClass),       ZSTANDIN_CLASS_BUILTINS(kCollectionBaseClass),
    ZSTANDIN_CLASS_BUILTINS(kReadOnlyCollectionBaseClass),
};

const MethodTableRegistrar kRegistrar({ZORVIK_ASSEMBLY_NAME, MethodOrigin::hand_written, kMethods,
                                       sizeof kMethods / sizeof kMethods[0]});

} // namespace

} // namespace zstandin
