// Entries that several drawing structures share, as static member functions
// of class templates over the value type: one definition serves every
// wrapper class that has the entry, and the function's name is the entry's,
// so the call log names it.
#ifndef ZORVIK_STANDIN_RUNTIME_VALUE_MEMBERS_H
#define ZORVIK_STANDIN_RUNTIME_VALUE_MEMBERS_H

#include "standin/runtime/boxed_value.h"
#include "standin/runtime/method_registry.h"
#include "standin/runtime/value_builtins.h"

// A read-write property of type `type` of the value V: `read` takes the value
// and gives the property, `write` takes the value (to change) and the new one.
#define ZSTANDIN_VALUE_PROPERTY(name, type, read, write)                                                               \
    static type get_##name(void *self) {                                                                               \
        ::zstandin::ManagedCall call(kClass, __func__);                                                                \
        return ::zstandin::or_default(::zstandin::on_self<V>(call, self, read));                                       \
    }                                                                                                                  \
    static void set_##name(void *self, type value) {                                                                   \
        ::zstandin::ManagedCall call(kClass, __func__);                                                                \
        ::zstandin::change_self<V>(call, self, [value](V &target) { (write)(target, value); });                        \
    }

namespace zstandin {

// IsEmpty and the static Empty (the default value).
template <typename V> struct ValueBasics {
    static constexpr const char *kClass = kValueClass<V>.wrapper_class;

    static int32_t get_IsEmpty(void *self) {
        ManagedCall call(kClass, __func__);
        return truth(on_self<V>(call, self, [](const V &value) { return is_empty(value); }));
    }
    static void *getsa_Empty() {
        ManagedCall call(kClass, __func__);
        return new_value_handle(call, V{});
    }
};

// X and Y of a point or a rectangle.
template <typename V> struct PositionMembers {
    static constexpr const char *kClass = kValueClass<V>.wrapper_class;
    using N = decltype(V::x);

    ZSTANDIN_VALUE_PROPERTY(
        X, N, [](const V &v) { return v.x; }, [](V &v, N x) { v.x = x; })
    ZSTANDIN_VALUE_PROPERTY(
        Y, N, [](const V &v) { return v.y; }, [](V &v, N y) { v.y = y; })
};

// Width and Height of a size or a rectangle.
template <typename V> struct ExtentMembers {
    static constexpr const char *kClass = kValueClass<V>.wrapper_class;
    using N = decltype(V::width);

    ZSTANDIN_VALUE_PROPERTY(
        Width, N, [](const V &v) { return v.width; }, [](V &v, N w) { v.width = w; })
    ZSTANDIN_VALUE_PROPERTY(
        Height, N, [](const V &v) { return v.height; }, [](V &v, N h) { v.height = h; })
};

// The integer value I made from the float value F, component by component.
template <typename I, typename F> struct RoundingMembers {
    static constexpr const char *kClass = kValueClass<I>.wrapper_class;

    static void *call_000_Ceiling(const VariantArg *value) { return rounded(__func__, value, ceiling_to_int32); }
    static void *call_000_Round(const VariantArg *value) { return rounded(__func__, value, round_to_int32); }
    static void *call_000_Truncate(const VariantArg *value) { return rounded(__func__, value, truncate_to_int32); }

  private:
    static void *rounded(const char *method, const VariantArg *value, int32_t (*round)(float)) {
        ManagedCall call(kClass, method);
        return new_value_handle(with_arguments<F>(
            call, [round](const F &f) { return mapped<int32_t>(f, round); }, value));
    }
};

// A point moved by a size: Add and Subtract take an Int32 size in their
// first overload and a Single one in their second.
template <typename P> struct PointMoves {
    static constexpr const char *kClass = kValueClass<P>.wrapper_class;

    static void *call_000_Add(const VariantArg *point, const VariantArg *size) {
        return moved<Size>(__func__, point, size, true);
    }
    static void *call_001_Add(const VariantArg *point, const VariantArg *size) {
        return moved<SizeF>(__func__, point, size, true);
    }
    static void *call_000_Subtract(const VariantArg *point, const VariantArg *size) {
        return moved<Size>(__func__, point, size, false);
    }
    static void *call_001_Subtract(const VariantArg *point, const VariantArg *size) {
        return moved<SizeF>(__func__, point, size, false);
    }
    static void *call_000_AddSize(const VariantArg *point, const VariantArg *size) {
        return moved<Size>(__func__, point, size, true);
    }
    static void *call_000_SubtractSize(const VariantArg *point, const VariantArg *size) {
        return moved<Size>(__func__, point, size, false);
    }
    static void *call_000_AddSizeF(const VariantArg *point, const VariantArg *size) {
        return moved<SizeF>(__func__, point, size, true);
    }
    static void *call_000_SubtractSizeF(const VariantArg *point, const VariantArg *size) {
        return moved<SizeF>(__func__, point, size, false);
    }

  private:
    template <typename S>
    static void *moved(const char *method, const VariantArg *point, const VariantArg *size, bool forward) {
        ManagedCall call(kClass, method);
        return new_value_handle(with_arguments<P, S>(
            call, [=](const P &p, const S &s) { return moved_by(p, s, forward); }, point, size));
    }
};

// The sum and the difference of two sizes.
template <typename S> struct SizeArithmetic {
    static constexpr const char *kClass = kValueClass<S>.wrapper_class;

    static void *call_000_Add(const VariantArg *size1, const VariantArg *size2) {
        return combined_of(__func__, size1, size2, true);
    }
    static void *call_000_Subtract(const VariantArg *size1, const VariantArg *size2) {
        return combined_of(__func__, size1, size2, false);
    }

  private:
    static void *combined_of(const char *method, const VariantArg *a, const VariantArg *b, bool forward) {
        ManagedCall call(kClass, method);
        return new_value_handle(with_arguments<S, S>(
            call, [=](const S &x, const S &y) { return combined(x, y, forward); }, a, b));
    }
};

} // namespace zstandin

// What every structure's class has: IsEmpty, Empty and the builtins (but
// btp_CastFrom, which only the structures with conversion operators have).
#define ZSTANDIN_VALUE_TYPE_ENTRIES(V)                                                                                 \
    ZSTANDIN_BASICS_ENTRIES(::zstandin::ValueBasics<V>), ZSTANDIN_VALUE_BUILTINS(::zstandin::ValueBuiltins<V>)
#define ZSTANDIN_BASICS_ENTRIES(members)                                                                               \
    ZSTANDIN_ENTRY_OF(members, get_IsEmpty), ZSTANDIN_ENTRY_OF(members, getsa_Empty)
#define ZSTANDIN_POSITION_ENTRIES(members)                                                                             \
    ZSTANDIN_ENTRY_OF(members, get_X), ZSTANDIN_ENTRY_OF(members, set_X), ZSTANDIN_ENTRY_OF(members, get_Y),           \
        ZSTANDIN_ENTRY_OF(members, set_Y)
#define ZSTANDIN_EXTENT_ENTRIES(members)                                                                               \
    ZSTANDIN_ENTRY_OF(members, get_Width), ZSTANDIN_ENTRY_OF(members, set_Width),                                      \
        ZSTANDIN_ENTRY_OF(members, get_Height), ZSTANDIN_ENTRY_OF(members, set_Height)
#define ZSTANDIN_ROUNDING_ENTRIES(members)                                                                             \
    ZSTANDIN_ENTRY_OF(members, call_000_Ceiling), ZSTANDIN_ENTRY_OF(members, call_000_Round),                          \
        ZSTANDIN_ENTRY_OF(members, call_000_Truncate)

#endif
