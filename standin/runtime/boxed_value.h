// Boxed drawing structures and how the entries of their managed wrapper
// classes take them: a value-type argument arrives as a VariantArg {kind 1,
// handle} and is unboxed (copied) for the call; an instance entry acts on the
// box behind its handle in place; every value handed back is a new box
// behind a new handle.
#ifndef ZORVIK_STANDIN_RUNTIME_BOXED_VALUE_H
#define ZORVIK_STANDIN_RUNTIME_BOXED_VALUE_H

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "host/managed_abi.h"
#include "standin/runtime/geometry.h"
#include "standin/runtime/handle_table.h"
#include "standin/runtime/managed_call.h"
#include "standin/runtime/managed_exception.h"
#include "standin/runtime/runtime_type.h"
#include "standin/runtime/value_text.h"

namespace zstandin {

struct ValueClass {
    const char *wrapper_class; // the managed wrapper class of the module's entries
    const char *type_name;     // the structure's managed type
    const char *separator;     // between the fields of its string form
};

template <typename V> inline constexpr ValueClass kValueClass{};

// A complex number of the filters' namespace, its parts in the order of its
// string form.
struct ComplexValue { double re{}, im{}; };
inline std::array<double, 2> components(const ComplexValue &c) { return {c.re, c.im}; }
constexpr std::array<const char *, 2> labels(const ComplexValue &) { return {"Re", "Im"}; }
// clang-format off
template <> inline constexpr ValueClass kValueClass<Point> = {"WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Point_49E9716C", "Zorvik.Imaging.Point", ","};
template <> inline constexpr ValueClass kValueClass<PointF> = {"WrpNs_Zorvik.WrpNs_Imaging.WrpCs_PointF_27BDE7CF", "Zorvik.Imaging.PointF", ", "};
template <> inline constexpr ValueClass kValueClass<Size> = {"WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Size_20104D6C", "Zorvik.Imaging.Size", ", "};
template <> inline constexpr ValueClass kValueClass<SizeF> = {"WrpNs_Zorvik.WrpNs_Imaging.WrpCs_SizeF_D655386A", "Zorvik.Imaging.SizeF", ", "};
template <> inline constexpr ValueClass kValueClass<Rectangle> = {"WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Rectangl_2C7C4A35", "Zorvik.Imaging.Rectangle", ","};
template <> inline constexpr ValueClass kValueClass<RectangleF> = {"WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Rectangl_7A8BAB0F", "Zorvik.Imaging.RectangleF", ","};
template <> inline constexpr ValueClass kValueClass<ComplexValue> = {"WrpNs_Zorvik.WrpNs_Imaging.WrpNs_ImageFilters.WrpNs_ComplexUtils.WrpCs_Complex_2D895A95", "Zorvik.Imaging.ImageFilters.ComplexUtils.Complex", ", "};
// clang-format on

template <typename V> std::shared_ptr<RuntimeType> value_type() {
    return runtime_type_named(kValueClass<V>.type_name, "System.ValueType");
}

// Equals and GetHashCode of the components: Single and Double compare as
// their Equals does (NaN equals NaN, 0 equals -0) and hash alike for equal
// values.
inline bool component_equals(int32_t a, int32_t b) { return a == b; }
template <typename F> std::enable_if_t<std::is_floating_point_v<F>, bool> component_equals(F a, F b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}
inline uint32_t component_hash(int32_t n) { return static_cast<uint32_t>(n); }
template <typename F> std::enable_if_t<std::is_floating_point_v<F>, uint32_t> component_hash(F f) {
    if (std::isnan(f)) {
        return 0x7FC00000u;
    }
    f = f == 0 ? F{} : f;
    std::conditional_t<sizeof(F) == 4, uint32_t, uint64_t> bits;
    std::memcpy(&bits, &f, sizeof bits);
    return static_cast<uint32_t>(bits ^ (bits >> 16 >> 16)); // a Double folds its high word in
}

template <typename V> class BoxedValue : public ManagedObject {
  public:
    explicit BoxedValue(const V &value) : value(value) {}

    std::shared_ptr<RuntimeType> runtime_type() const override { return value_type<V>(); }
    std::shared_ptr<ManagedObject> boxed_copy() const override { return std::make_shared<BoxedValue>(value); }
    std::string to_string() const override {
        return labelled_text(labels(value), kValueClass<V>.separator, components(value));
    }
    int32_t hash_code() const override {
        uint32_t hash = 17;
        for (auto component : components(value)) {
            hash = hash * 31 + component_hash(component);
        }
        return static_cast<int32_t>(hash);
    }
    bool equals(const ManagedObject &other) const override {
        auto *that = dynamic_cast<const BoxedValue *>(&other);
        if (that == nullptr) {
            return false;
        }
        auto mine = components(value), theirs = components(that->value);
        for (size_t i = 0; i < mine.size(); ++i) {
            if (!component_equals(mine[i], theirs[i])) {
                return false;
            }
        }
        return true;
    }

    V value;
};

// A new handle to a new box holding the value; null for none.
template <typename V> void *new_value_handle(const std::optional<V> &value) {
    return value ? handles().add(std::make_shared<BoxedValue<V>>(*value)) : nullptr;
}
// The same for the result of a call: null when the call was intercepted.
template <typename V> void *new_value_handle(const ManagedCall &call, const V &value) {
    return call.intercepted() ? nullptr : new_value_handle<V>(value);
}

// The box of type V behind a handle; null after raising (a bad handle, or
// System.InvalidCastException for an object of another type).
template <typename V> std::shared_ptr<BoxedValue<V>> value_box(const ManagedCall &call, const void *handle) {
    std::shared_ptr<ManagedObject> object = call.instance(handle);
    auto box = std::dynamic_pointer_cast<BoxedValue<V>>(object);
    if (object && !box) {
        raise_invalid_cast(object->runtime_type()->full_name(), kValueClass<V>.type_name);
    }
    return box;
}

// The value a VariantArg argument unboxes to; nullopt after raising (null
// unboxes to System.NullReferenceException, a Python object to
// System.InvalidCastException).
template <typename V> std::optional<V> argument_value(const ManagedCall &call, const VariantArg *arg) {
    if (arg != nullptr && arg->kind > 1) {
        raise_invalid_cast("Zorvik.Tiblor.Interop.PythonObject", kValueClass<V>.type_name);
        return std::nullopt;
    }
    std::shared_ptr<BoxedValue<V>> box = value_box<V>(call, arg != nullptr ? arg->value : nullptr);
    return box ? std::optional<V>(box->value) : std::nullopt;
}

// The parameter a value-type argument crosses as, whatever its type.
template <typename> struct VariantFor { using type = const VariantArg *; };

// fn applied to the values of the arguments, unboxed in order as types A;
// nullopt when the call was intercepted or an argument raised.
template <typename... A, typename Fn>
auto with_arguments(const ManagedCall &call, Fn fn, typename VariantFor<A>::type... args)
    -> std::optional<decltype(fn(std::declval<const A &>()...))> {
    if (call.intercepted()) {
        return std::nullopt;
    }
    std::tuple<std::optional<A>...> values;
    bool unboxed = std::apply(
        [&](std::optional<A> &...slots) { return ((slots = argument_value<A>(call, args)).has_value() && ...); },
        values);
    if (!unboxed) {
        return std::nullopt;
    }
    return std::apply([&](std::optional<A> &...slots) { return fn(*slots...); }, values);
}

// fn applied to the box behind `self` (in place) and the argument values.
template <typename V, typename... A, typename Fn>
auto on_self(const ManagedCall &call, const void *self, Fn fn, typename VariantFor<A>::type... args)
    -> std::optional<decltype(fn(std::declval<V &>(), std::declval<const A &>()...))> {
    std::shared_ptr<BoxedValue<V>> box = value_box<V>(call, self);
    if (!box) {
        return std::nullopt;
    }
    return with_arguments<A...>(
        call, [&](const A &...values) { return fn(box->value, values...); }, args...);
}

// The same for an entry that changes the value and answers nothing.
template <typename V, typename... A, typename Fn>
void change_self(const ManagedCall &call, const void *self, Fn fn, typename VariantFor<A>::type... args) {
    on_self<V, A...>(
        call, self,
        [&](V &value, const A &...values) {
            fn(value, values...);
            return true;
        },
        args...);
}

// What an entry answers for a result it could not compute: zero, false.
template <typename R> R or_default(const std::optional<R> &result) { return result ? *result : R{}; }
inline int32_t truth(const std::optional<bool> &result) { return result && *result ? 1 : 0; }

} // namespace zstandin

// A table entry for the static member function `fn` of `entries`, a class
// naming its managed wrapper class kClass.
#define ZSTANDIN_ENTRY_OF(entries, fn)                                                                                 \
    ::zstandin::MethodEntry { entries::kClass, #fn, ::zstandin::entry_address<&entries::fn> }

#endif
