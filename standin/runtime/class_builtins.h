// The builtin entries of a managed reference class: its type, and
// assignability and casts decided by the run-time type of the object.  C is
// any constant with a `name` (the wrapper class) for which these are found by
// argument-dependent lookup:
//
//     std::shared_ptr<RuntimeType> class_type(const X &);  // what btp_TypeOf gives
//     bool accepts(const X &, const RuntimeType &type);    // an object of `type` is one
//     constexpr bool takes_variants(const X &);            // btp_IsAssignable and btp_CastAs
//                                                          // take a VariantArg, not a handle
//
// btp_CastTo always takes a VariantArg.  A cast of a null reference gives
// null; a Python object is not converted (0); "as" gives 2 with null for an
// object of another type, a cast raises System.InvalidCastException.
#ifndef ZORVIK_STANDIN_RUNTIME_CLASS_BUILTINS_H
#define ZORVIK_STANDIN_RUNTIME_CLASS_BUILTINS_H

#include "standin/runtime/cast_source.h"
#include "standin/runtime/handle_table.h"
#include "standin/runtime/injected_throws.h"
#include "standin/runtime/managed_exception.h"
#include "standin/runtime/method_registry.h"
#include "standin/runtime/runtime_type.h"

namespace zstandin {

// A plain class: its objects are those of its managed type and the types
// derived from it.
struct ManagedClass {
    const char *name;                   // the wrapper class
    const char *type_name;              // the managed type of its objects
    const ManagedClass *base = nullptr; // the class of its base type (none: System.Object)
};

// The base chain is made first: a type's base is fixed when the type is made.
inline std::shared_ptr<RuntimeType> class_type(const ManagedClass &owner) {
    if (owner.base == nullptr) {
        return runtime_type_named(owner.type_name);
    }
    return runtime_type_named(owner.type_name, class_type(*owner.base)->full_name());
}
inline bool accepts(const ManagedClass &owner, const RuntimeType &type) {
    return type.derives_from(*class_type(owner));
}
constexpr bool takes_variants(const ManagedClass &) { return false; }

// The object of class T behind an instance handle of an entry of `owner`;
// null after raising what a bad handle deserves, or
// System.InvalidCastException for an object of another class.
template <typename T>
std::shared_ptr<T> object_of_class(const ManagedCall &call, const void *handle, const ManagedClass &owner) {
    std::shared_ptr<ManagedObject> object = call.instance(handle);
    auto instance = std::dynamic_pointer_cast<T>(object);
    if (object && !instance) {
        raise_invalid_cast(object->runtime_type()->full_name(), owner.type_name);
    }
    return instance;
}

template <const auto &C> CastSource builtin_argument(const ManagedCall &call, const void *argument) {
    if constexpr (takes_variants(C)) {
        return cast_source(call, static_cast<const VariantArg *>(argument));
    } else {
        return cast_source(call, argument);
    }
}

template <const auto &C> bool is_instance(const CastSource &source) {
    return source.object && accepts(C, *source.object->runtime_type());
}

template <const auto &C> void raise_not_instance(const CastSource &source) {
    raise_invalid_cast(source.object->runtime_type()->full_name(), class_type(C)->full_name());
}

// The failure status of a builtin an armed exception failed (or the one a
// test set in its place); its output holds a new handle all the same while
// failures deliver.
template <const auto &C> int32_t failed_with(void **out, int32_t status) {
    if (failures_deliver()) {
        *out = handles().add(class_type(C));
    }
    return failure_status(status);
}

template <const auto &C> int32_t btp_IsAssignable(const void *argument) {
    ManagedCall call(C.name, __func__);
    if (call.intercepted()) {
        return 0;
    }
    return is_instance<C>(builtin_argument<C>(call, argument)) ? 1 : 0;
}

template <const auto &C> int32_t btp_TypeOf(void **type) {
    ManagedCall call(C.name, __func__);
    if (call.intercepted()) {
        return failed_with<C>(type, 0);
    }
    *type = handles().add(class_type(C));
    return 1;
}

template <const auto &C> int32_t btp_CastTo(const VariantArg *value, void **cast) {
    ManagedCall call(C.name, __func__);
    if (call.intercepted()) {
        return failed_with<C>(cast, -1);
    }
    CastSource source = cast_source(call, value);
    if (source.failed) {
        return -1;
    }
    if (source.python) {
        return 0;
    }
    if (source.object && !is_instance<C>(source)) {
        raise_not_instance<C>(source);
        return -1;
    }
    *cast = source.object ? handles().add(source.object) : nullptr;
    return 1;
}

template <const auto &C> int32_t btp_CastAs(const void *value, void **cast) {
    ManagedCall call(C.name, __func__);
    if (call.intercepted()) {
        return failed_with<C>(cast, -1);
    }
    CastSource source = builtin_argument<C>(call, value);
    if (source.failed) {
        return -1;
    }
    if (source.python) {
        return 0;
    }
    if (!is_instance<C>(source)) {
        *cast = nullptr;
        return 2;
    }
    *cast = handles().add(source.object);
    return 1;
}

template <const auto &C> int32_t btp_ReInterpretObj(const void *handle, void **cast) {
    ManagedCall call(C.name, __func__);
    if (call.intercepted()) {
        return failed_with<C>(cast, 0);
    }
    CastSource source = cast_source(call, handle);
    if (source.failed) {
        return 0;
    }
    if (source.object && !is_instance<C>(source)) {
        raise_not_instance<C>(source);
        return 0;
    }
    *cast = source.object ? handles().add(source.object) : nullptr;
    return 1;
}

} // namespace zstandin

// A table entry for the instantiation of the builtin `fn` for class `owner`.
#define ZSTANDIN_CLASS_BUILTIN(owner, fn)                                                                              \
    ::zstandin::MethodEntry { owner.name, #fn, ::zstandin::entry_address<&::zstandin::fn<owner>> }
// The builtins of a class whose instances are interfaces (btp_CastAs and
// btp_IsAssignable take VariantArgs), and of one whose are classes.
#define ZSTANDIN_INTERFACE_BUILTINS(owner)                                                                             \
    ZSTANDIN_CLASS_BUILTIN(owner, btp_IsAssignable), ZSTANDIN_CLASS_BUILTIN(owner, btp_TypeOf),                        \
        ZSTANDIN_CLASS_BUILTIN(owner, btp_CastTo), ZSTANDIN_CLASS_BUILTIN(owner, btp_CastAs)
#define ZSTANDIN_CLASS_BUILTINS(owner)                                                                                 \
    ZSTANDIN_INTERFACE_BUILTINS(owner), ZSTANDIN_CLASS_BUILTIN(owner, btp_ReInterpretObj)

#endif
