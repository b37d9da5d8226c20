// The managed TiffRational and TiffSRational: a fraction of two 32-bit words
// (unsigned, signed) kept in the model's Nominator and Denominator fields, so
// the model's getters read them.  Their quotient and the fractions nearest a
// floating-point value are this file's.
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "standin/runtime/drawing_entries.h"
#include "standin_managed_classes.h"

namespace zstandin {

namespace {

// What EPSILON reads, and the bound the approximations without one take.
constexpr double kEpsilon = 1e-6;

template <typename W> struct Fraction {
    W nominator;
    W denominator;
};

template <typename W> const char *overflow_text() {
    return std::is_signed_v<W> ? "Value was either too large or too small for an Int32."
                               : "Value was either too large or too small for a UInt32.";
}

// The last convergent of `value`'s continued fraction that lies within
// `epsilon` of it, or the last one whose terms fit the word.  A value no
// fraction of words reaches (not finite, beyond the word, negative for an
// unsigned one) throws System.OverflowException.
template <typename W> Fraction<W> nearest_fraction(double value, double epsilon) {
    constexpr auto most = static_cast<uint64_t>(std::numeric_limits<W>::max());
    const double magnitude = std::fabs(value);
    if (!std::isfinite(value) || magnitude > static_cast<double>(most) || (std::is_unsigned_v<W> && value < 0)) {
        throw ManagedFault{"System.OverflowException", overflow_text<W>()};
    }
    // h/k the convergent, h0/k0 the one before it.
    uint64_t h0 = 1, k0 = 0, k = 1;
    auto h = static_cast<uint64_t>(std::floor(magnitude));
    double rest = magnitude - std::floor(magnitude);
    while (rest > 0 && std::fabs(magnitude - static_cast<double>(h) / static_cast<double>(k)) > epsilon) {
        const double inverse = 1 / rest;
        const double term = std::floor(inverse);
        rest = inverse - term;
        if (term > static_cast<double>(most)) {
            break;
        }
        const auto step = static_cast<uint64_t>(term);
        if ((h != 0 && step > (most - h0) / h) || step > (most - k0) / k) {
            break;
        }
        const uint64_t next_h = step * h + h0, next_k = step * k + k0;
        h0 = h, k0 = k, h = next_h, k = next_k;
    }
    const auto nominator = static_cast<W>(h);
    return {value < 0 ? static_cast<W>(-nominator) : nominator, static_cast<W>(k)};
}

template <const ManagedClass &C, typename W> void *new_rational(Fraction<W> fraction) {
    auto rational = std::make_shared<ModelObject>(class_type(C), false);
    store_number(*property_field(*rational, "set_Nominator", true), fraction.nominator);
    store_number(*property_field(*rational, "set_Denominator", true), fraction.denominator);
    return handles().add(rational);
}

template <const ManagedClass &C, typename W, const char *Entry> void *construct(Fraction<W> fraction) {
    ManagedCall call(C.name, Entry);
    return call.intercepted() ? nullptr : guarded([&] { return new_rational<C>(fraction); }).value_or(nullptr);
}
template <const ManagedClass &C, typename W, const char *Entry> void *ctor_empty() {
    return construct<C, W, Entry>({0, 1});
}
template <const ManagedClass &C, typename W, const char *Entry> void *ctor_whole(W value) {
    return construct<C, W, Entry>({value, 1});
}
template <const ManagedClass &C, typename W, const char *Entry> void *ctor_fraction(W nominator, W denominator) {
    return construct<C, W, Entry>({nominator, denominator});
}

// Every approximation entry: float32 values arrive widened.
template <const ManagedClass &C, typename W, const char *Entry> void *approximate(double value, double epsilon) {
    ManagedCall call(C.name, Entry);
    if (call.intercepted()) {
        return nullptr;
    }
    return guarded([&] { return new_rational<C>(nearest_fraction<W>(value, epsilon)); }).value_or(nullptr);
}
template <const ManagedClass &C, typename W, const char *Entry> void *approximate_f64(double value, double epsilon) {
    return approximate<C, W, Entry>(value, epsilon);
}
template <const ManagedClass &C, typename W, const char *Entry> void *approximate_f64_default(double value) {
    return approximate<C, W, Entry>(value, kEpsilon);
}
template <const ManagedClass &C, typename W, const char *Entry> void *approximate_f32(float value, double epsilon) {
    return approximate<C, W, Entry>(value, epsilon);
}
template <const ManagedClass &C, typename W, const char *Entry> void *approximate_f32_default(float value) {
    return approximate<C, W, Entry>(value, kEpsilon);
}

template <const ManagedClass &C, typename W> double quotient(const char *entry, void *self) {
    ManagedCall call(C.name, entry);
    return guarded([&] {
               std::shared_ptr<ModelObject> rational = model_instance(call, self, C);
               const auto nominator = number_of<W>(property_field(*rational, "get_Nominator", false));
               const auto denominator = number_of<W>(property_field(*rational, "get_Denominator", false));
               return static_cast<double>(nominator) / static_cast<double>(denominator);
           })
        .value_or(0);
}
template <const ManagedClass &C, typename W> float get_Value(void *self) {
    return static_cast<float>(quotient<C, W>(__func__, self));
}
template <const ManagedClass &C, typename W> double get_ValueD(void *self) { return quotient<C, W>(__func__, self); }

template <const ManagedClass &C> double getsa_Epsilon() {
    ManagedCall call(C.name, __func__);
    return call.intercepted() ? 0 : kEpsilon;
}

constexpr char kApproximate0[] = "call_000_ApproximateFraction";
constexpr char kApproximate1[] = "call_001_ApproximateFraction";
constexpr char kApproximate2[] = "call_002_ApproximateFraction";
constexpr char kApproximate3[] = "call_003_ApproximateFraction";
constexpr char kDoubleEps[] = "call_000_ApproximateDoubleFractionEps";
constexpr char kDouble[] = "call_000_ApproximateDoubleFraction";
constexpr char kFloatEps[] = "call_000_ApproximateFloatFractionEps";
constexpr char kFloat[] = "call_000_ApproximateFloatFraction";

// The hand-written entries of one rational class, its constructors' names given.
#define ZSTANDIN_RATIONAL_ENTRIES(C, W, ctor0, ctor1, ctor2)                                                       \
    {C.name, ctor0, entry_address<&ctor_empty<C, W, ctor0>>},                                                        \
        {C.name, ctor1, entry_address<&ctor_whole<C, W, ctor1>>},                                                    \
        {C.name, ctor2, entry_address<&ctor_fraction<C, W, ctor2>>},                                                 \
        {C.name, kApproximate0, entry_address<&approximate_f64<C, W, kApproximate0>>},                               \
        {C.name, kApproximate1, entry_address<&approximate_f64_default<C, W, kApproximate1>>},                       \
        {C.name, kApproximate2, entry_address<&approximate_f32<C, W, kApproximate2>>},                               \
        {C.name, kApproximate3, entry_address<&approximate_f32_default<C, W, kApproximate3>>},                       \
        {C.name, kDoubleEps, entry_address<&approximate_f64<C, W, kDoubleEps>>},                                     \
        {C.name, kDouble, entry_address<&approximate_f64_default<C, W, kDouble>>},                                   \
        {C.name, kFloatEps, entry_address<&approximate_f32<C, W, kFloatEps>>},                                       \
        {C.name, kFloat, entry_address<&approximate_f32_default<C, W, kFloat>>},                                     \
        {C.name, "get_Value", entry_address<&get_Value<C, W>>},                                                      \
        {C.name, "get_ValueD", entry_address<&get_ValueD<C, W>>},                                                    \
        {C.name, "getsa_Epsilon", entry_address<&getsa_Epsilon<C>>}

constexpr char kRational0[] = "ctor_000_TiffRational";
constexpr char kRational1[] = "ctor_001_TiffRational";
constexpr char kRational2[] = "ctor_002_TiffRational";
constexpr char kSignedRational0[] = "ctor_000_TiffSRational";
constexpr char kSignedRational1[] = "ctor_001_TiffSRational";
constexpr char kSignedRational2[] = "ctor_002_TiffSRational";

constexpr ManagedClass kRationalClass = kManaged_22AD6229;
constexpr ManagedClass kSignedRationalClass = kManaged_B9AFEB3A;
const MethodEntry kMethods[] = {
    ZSTANDIN_RATIONAL_ENTRIES(kRationalClass, uint32_t, kRational0, kRational1, kRational2),
    ZSTANDIN_RATIONAL_ENTRIES(kSignedRationalClass, int32_t, kSignedRational0, kSignedRational1, kSignedRational2),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
