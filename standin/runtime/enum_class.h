// The managed wrapper class of an enumeration, for generated tables to
// instantiate: one constant naming the class and the enumeration's type, and
// one line in a method table.
//
//     constexpr EnumInfo kWrapMode{"WrpNs_Zorvik.WrpNs_Imaging.WrpCs_WrapMode_F2CC5E1D", "Zorvik.Imaging.WrapMode"};
//     const MethodEntry kMethods[] = {
//         ZSTANDIN_ENUM_ENTRIES(int32_t, kWrapMode),
//         ...
//     };
//     const MethodTableRegistrar kRegistrar({ZORVIK_ASSEMBLY_NAME, MethodOrigin::generated, kMethods,
//     std::size(kMethods)});
//
// An enumeration value crosses as its integer T (the underlying type); the
// managed objects are boxed values of the enumeration's type.  Casts answer 1
// with the value for a box of this enumeration and 0 for anything else.
#ifndef ZORVIK_STANDIN_RUNTIME_ENUM_CLASS_H
#define ZORVIK_STANDIN_RUNTIME_ENUM_CLASS_H

#include <memory>

#include "host/managed_abi.h"
#include "standin/runtime/cast_source.h"
#include "standin/runtime/handle_table.h"
#include "standin/runtime/injected_throws.h"
#include "standin/runtime/integer_box.h"
#include "standin/runtime/managed_call.h"
#include "standin/runtime/method_registry.h"

namespace zstandin {

struct EnumInfo {
    const char *wrapper_class; // "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_WrapMode_F2CC5E1D"
    const char *type_name;     // "Zorvik.Imaging.WrapMode"
};

// The type of an enumeration, derived from System.Enum.
inline std::shared_ptr<RuntimeType> enum_type(const char *type_name) {
    runtime_type_named("System.Enum", "System.ValueType");
    return runtime_type_named(type_name, "System.Enum");
}

template <typename T, const EnumInfo &Info> struct EnumClass {
    static int32_t btp_TypeOf(void **type) { return type_of(__func__, type); }
    static int32_t btp_GetType(T, void **type) { return type_of(__func__, type); }
    static int32_t btp_AsUniEnum(T value, void **boxed) {
        ManagedCall call(Info.wrapper_class, __func__);
        if (call.intercepted()) {
            return failure_status(0);
        }
        *boxed = handles().add(std::make_shared<IntegerBox<T>>(enum_type(Info.type_name), value));
        return 1;
    }
    // A null reference does not cast: it has no value.
    static int32_t btp_CastTo(const VariantArg *object, T *value) {
        ManagedCall call(Info.wrapper_class, __func__);
        return unboxed(call, cast_source(call, object), value, -1);
    }
    static int32_t btp_CastAs(void *object, T *value) {
        ManagedCall call(Info.wrapper_class, __func__);
        return unboxed(call, cast_source(call, static_cast<const void *>(object)), value, -1);
    }
    static int32_t btp_ReInterpretObj(void *object, T *value) {
        ManagedCall call(Info.wrapper_class, __func__);
        return unboxed(call, cast_source(call, static_cast<const void *>(object)), value, 0);
    }
    static int32_t btp_IsAssignable(void *object) {
        ManagedCall call(Info.wrapper_class, __func__);
        CastSource source = cast_source(call, static_cast<const void *>(object));
        return !call.intercepted() && integer_box_of<T>(source.object.get(), *enum_type(Info.type_name)) ? 1 : 0;
    }

  private:
    static int32_t type_of(const char *method, void **type) {
        ManagedCall call(Info.wrapper_class, method);
        if (call.intercepted()) {
            return failure_status(0);
        }
        *type = handles().add(enum_type(Info.type_name));
        return 1;
    }
    // 1 with the value of a box of this enumeration, 0 for anything else,
    // `failed` after raising.
    static int32_t unboxed(const ManagedCall &call, const CastSource &source, T *value, int32_t failed) {
        if (call.intercepted()) {
            return failure_status(failed);
        }
        if (source.failed) {
            return failed;
        }
        const IntegerBox<T> *box = integer_box_of<T>(source.object.get(), *enum_type(Info.type_name));
        if (box == nullptr) {
            return 0;
        }
        *value = box->value();
        return 1;
    }
};

} // namespace zstandin

#define ZSTANDIN_ENUM_ENTRY(T, info, fn)                                                                               \
    ::zstandin::MethodEntry { info.wrapper_class, #fn, ::zstandin::entry_address<&::zstandin::EnumClass<T, info>::fn> }

// The seven entries of the wrapper class of the enumeration `info` with the
// underlying integer type T.
#define ZSTANDIN_ENUM_ENTRIES(T, info)                                                                                 \
    ZSTANDIN_ENUM_ENTRY(T, info, btp_TypeOf), ZSTANDIN_ENUM_ENTRY(T, info, btp_CastTo),                                \
        ZSTANDIN_ENUM_ENTRY(T, info, btp_ReInterpretObj), ZSTANDIN_ENUM_ENTRY(T, info, btp_AsUniEnum),                 \
        ZSTANDIN_ENUM_ENTRY(T, info, btp_CastAs), ZSTANDIN_ENUM_ENTRY(T, info, btp_IsAssignable),                      \
        ZSTANDIN_ENUM_ENTRY(T, info, btp_GetType)

#endif
