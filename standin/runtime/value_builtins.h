// The builtin entries of the drawing structures' wrapper classes: the type,
// and casts and assignability decided by whether the object is a box of the
// structure.  Every value handed back is a new box, a copy.
#ifndef ZORVIK_STANDIN_RUNTIME_VALUE_BUILTINS_H
#define ZORVIK_STANDIN_RUNTIME_VALUE_BUILTINS_H

#include "standin/runtime/boxed_value.h"
#include "standin/runtime/cast_source.h"
#include "standin/runtime/method_registry.h"

namespace zstandin {

template <typename V> struct ValueBuiltins {
    static constexpr const char *kClass = kValueClass<V>.wrapper_class;

    static int32_t btp_TypeOf(void **type) {
        *type = type_handle(__func__);
        return *type != nullptr ? 1 : 0;
    }
    // A null reference casts to null; a box of another type or a Python
    // object does not cast.
    static int32_t btp_CastTo(const VariantArg *value, void **cast) {
        ManagedCall call(kClass, __func__);
        CastSource source = cast_source(call, value);
        if (call.intercepted() || source.failed) {
            return -1;
        }
        if (source.null()) {
            *cast = nullptr;
            return 1;
        }
        return copied(source, cast) ? 1 : 0;
    }
    static int32_t btp_CastAs(const VariantArg *value, void **cast) {
        ManagedCall call(kClass, __func__);
        CastSource source = cast_source(call, value);
        if (call.intercepted() || source.failed) {
            return -1;
        }
        return copied(source, cast) ? 1 : 0;
    }
    // Null for anything that is no box of the type.
    static int32_t btp_ReInterpretObj(const void *handle, void **cast) {
        ManagedCall call(kClass, __func__);
        CastSource source = cast_source(call, handle);
        if (call.intercepted() || source.failed) {
            return 0;
        }
        if (!copied(source, cast)) {
            *cast = nullptr;
        }
        return 1;
    }
    static int32_t btp_IsAssignable(const VariantArg *value) {
        ManagedCall call(kClass, __func__);
        CastSource source = cast_source(call, value);
        return !call.intercepted() && box_of(source) != nullptr ? 1 : 0;
    }
    static void *btp_GetTpExtraBind() { return type_handle(__func__); }
    static void *btp_GetTpExtraTie() { return type_handle(__func__); }

  private:
    static const BoxedValue<V> *box_of(const CastSource &source) {
        return dynamic_cast<const BoxedValue<V> *>(source.object.get());
    }
    static bool copied(const CastSource &source, void **cast) {
        const BoxedValue<V> *box = box_of(source);
        if (box != nullptr) {
            *cast = new_value_handle<V>(box->value);
        }
        return box != nullptr;
    }
    static void *type_handle(const char *method) {
        ManagedCall call(kClass, method);
        return call.intercepted() ? nullptr : handles().add(value_type<V>());
    }
};

// The conversions the managed operators make.
template <typename V> void convert(const V &from, V &to) { to = from; }
inline void convert(const Point &from, PointF &to) { to = widened(from); }
inline void convert(const Point &from, Size &to) { to = size_of(from); }
inline void convert(const Size &from, SizeF &to) { to = widened(from); }
inline void convert(const Size &from, Point &to) { to = point_of(from); }
inline void convert(const SizeF &from, PointF &to) { to = point_of(from); }

// The managed conversion operators of V: to each of `Targets` (and to V
// itself), by the target type's handle.
template <typename V, typename... Targets> struct ValueConversions {
    static constexpr const char *kClass = kValueClass<V>.wrapper_class;

    static int32_t btp_CastFrom(const void *self, const void *target_type, void **cast) {
        ManagedCall call(kClass, __func__);
        std::shared_ptr<BoxedValue<V>> box = value_box<V>(call, self);
        if (!box) {
            return -1;
        }
        CastSource target = cast_source(call, target_type);
        if (target.failed) {
            return -1;
        }
        auto *type = dynamic_cast<const RuntimeType *>(target.object.get());
        if (type == nullptr) {
            return 0;
        }
        const V &value = box->value;
        return converted<V>(*type, value, cast) || (converted<Targets>(*type, value, cast) || ...) ? 1 : 0;
    }

  private:
    template <typename T> static bool converted(const RuntimeType &type, const V &value, void **cast) {
        if (&type != value_type<T>().get()) {
            return false;
        }
        T target;
        convert(value, target);
        *cast = new_value_handle<T>(target);
        return true;
    }
};

} // namespace zstandin

#define ZSTANDIN_VALUE_BUILTINS(builtins)                                                                              \
    ZSTANDIN_ENTRY_OF(builtins, btp_TypeOf), ZSTANDIN_ENTRY_OF(builtins, btp_CastTo),                                  \
        ZSTANDIN_ENTRY_OF(builtins, btp_ReInterpretObj), ZSTANDIN_ENTRY_OF(builtins, btp_CastAs),                      \
        ZSTANDIN_ENTRY_OF(builtins, btp_IsAssignable), ZSTANDIN_ENTRY_OF(builtins, btp_GetTpExtraBind),                \
        ZSTANDIN_ENTRY_OF(builtins, btp_GetTpExtraTie)

#endif
