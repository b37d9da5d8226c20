// The managed wrapper class of the filters' Complex structure: arithmetic on
// boxed values, the elementary functions, and parsing of "(re, im)".  A
// division by zero raises; its by-reference form has written its out slot
// first, as a managed by-reference parameter assigned before the throw, so
// that callers must release what an error left behind.
#include <complex>
#include <cstdio>
#include <string>

#include "standin/runtime/python_sequence_text.h"
#include "standin/runtime/value_members.h"

namespace zstandin {

namespace {

using V = ComplexValue;
constexpr const char *kClass = kValueClass<V>.wrapper_class;

std::complex<double> of(const V &v) { return {v.re, v.im}; }
V value_of(const std::complex<double> &c) { return {c.real(), c.imag()}; }

std::optional<V> divided(const V &a, const V &b) {
    if (b.re == 0 && b.im == 0) {
        raise_managed_exception("System.DivideByZeroException", "Attempted to divide by zero.");
        return std::nullopt;
    }
    return value_of(of(a) / of(b));
}

// "(re, im)" with optional blanks; nullopt for anything else.
std::optional<V> parsed(const PyStringArg *text) {
    if (text == nullptr || text->length < 0) {
        return std::nullopt;
    }
    std::string s = utf8_of_view(*text);
    V v;
    int used = 0;
    if (std::sscanf(s.c_str(), " (%lf ,%lf ) %n", &v.re, &v.im, &used) != 2 || static_cast<size_t>(used) != s.size()) {
        return std::nullopt;
    }
    return v;
}

// The four operations in every form of the host table: two values, a value
// and a scalar, a scalar and a value, and each of them by reference.
template <typename Op> struct Operation {
    static void *values(const char *method, const VariantArg *a, const VariantArg *b) {
        ManagedCall call(kClass, method);
        return result(with_arguments<V, V>(call, [](const V &x, const V &y) { return Op::apply(x, y); }, a, b));
    }
    static void *value_scalar(const char *method, const VariantArg *a, double s) {
        ManagedCall call(kClass, method);
        return result(with_arguments<V>(call, [s](const V &x) { return Op::apply(x, V{s, 0}); }, a));
    }
    static void *scalar_value(const char *method, double s, const VariantArg *a) {
        ManagedCall call(kClass, method);
        return result(with_arguments<V>(call, [s](const V &x) { return Op::apply(V{s, 0}, x); }, a));
    }
    // The input of the by-reference parameter is read and replaced.
    static void by_reference(const V &x, const V &y, void **out) {
        std::optional<V> value = Op::apply(x, y);
        *out = new_value_handle<V>(value ? *value : V{});
    }
    static void *result(const std::optional<std::optional<V>> &value) {
        return value && *value ? new_value_handle<V>(**value) : nullptr;
    }
};

struct Add { static std::optional<V> apply(const V &a, const V &b) { return V{a.re + b.re, a.im + b.im}; } };
struct Subtract { static std::optional<V> apply(const V &a, const V &b) { return V{a.re - b.re, a.im - b.im}; } };
struct Multiply { static std::optional<V> apply(const V &a, const V &b) { return value_of(of(a) * of(b)); } };
struct Divide { static std::optional<V> apply(const V &a, const V &b) { return divided(a, b); } };

template <typename Op> void by_ref(const char *method, const VariantArg *a, const VariantArg *b, const VariantArg *in,
                                   void **out) {
    ManagedCall call(kClass, method);
    with_arguments<V, V, V>(
        call,
        [&](const V &x, const V &y, const V &) {
            Operation<Op>::by_reference(x, y, out);
            return true;
        },
        a, b, in);
}
template <typename Op> void by_ref_scalar(const char *method, const VariantArg *a, double s, bool scalar_first,
                                          const VariantArg *in, void **out) {
    ManagedCall call(kClass, method);
    with_arguments<V, V>(
        call,
        [&](const V &x, const V &) {
            Operation<Op>::by_reference(scalar_first ? V{s, 0} : x, scalar_first ? x : V{s, 0}, out);
            return true;
        },
        a, in);
}

// The value forms of every operation, then the by-reference forms of Add and
// Multiply (two values, value and scalar) and of Subtract and Divide, which
// also take the scalar first.
#define ZSTANDIN_COMPLEX_OPERATION(Name)                                                                               \
    void *call_000_##Name(const VariantArg *a, const VariantArg *b) { return Operation<Name>::values(__func__, a, b); } \
    void *call_001_##Name(const VariantArg *a, double s) { return Operation<Name>::value_scalar(__func__, a, s); }
#define ZSTANDIN_COMPLEX_REFERENCE_FORMS(Name, vv, vs)                                                                 \
    void call_##vv##_##Name(const VariantArg *a, const VariantArg *b, const VariantArg *in, void **out) {              \
        by_ref<Name>(__func__, a, b, in, out);                                                                         \
    }                                                                                                                  \
    void call_##vs##_##Name(const VariantArg *a, double s, const VariantArg *in, void **out) {                         \
        by_ref_scalar<Name>(__func__, a, s, false, in, out);                                                           \
    }
#define ZSTANDIN_COMPLEX_SCALAR_FIRST_FORMS(Name)                                                                      \
    void *call_002_##Name(double s, const VariantArg *a) { return Operation<Name>::scalar_value(__func__, s, a); }     \
    ZSTANDIN_COMPLEX_REFERENCE_FORMS(Name, 003, 004)                                                                   \
    void call_005_##Name(double s, const VariantArg *a, const VariantArg *in, void **out) {                           \
        by_ref_scalar<Name>(__func__, a, s, true, in, out);                                                            \
    }

ZSTANDIN_COMPLEX_OPERATION(Add)
ZSTANDIN_COMPLEX_OPERATION(Subtract)
ZSTANDIN_COMPLEX_OPERATION(Multiply)
ZSTANDIN_COMPLEX_OPERATION(Divide)
ZSTANDIN_COMPLEX_REFERENCE_FORMS(Add, 002, 003)
ZSTANDIN_COMPLEX_REFERENCE_FORMS(Multiply, 002, 003)
ZSTANDIN_COMPLEX_SCALAR_FIRST_FORMS(Subtract)
ZSTANDIN_COMPLEX_SCALAR_FIRST_FORMS(Divide)

int32_t approx_equal(const char *method, const VariantArg *a, const VariantArg *b, double tolerance) {
    ManagedCall call(kClass, method);
    return truth(with_arguments<V, V>(
        call, [tolerance](const V &x, const V &y) { return std::abs(of(x) - of(y)) <= tolerance; }, a, b));
}
int32_t call_000_ApproxEqual(const VariantArg *a, const VariantArg *b) { return approx_equal(__func__, a, b, 1e-15); }
int32_t call_001_ApproxEqual(const VariantArg *a, const VariantArg *b, double tolerance) {
    return approx_equal(__func__, a, b, tolerance);
}

void *function_of(const char *method, const VariantArg *a, std::complex<double> (*fn)(const std::complex<double> &)) {
    ManagedCall call(kClass, method);
    return new_value_handle(with_arguments<V>(call, [fn](const V &x) { return value_of(fn(of(x))); }, a));
}
std::complex<double> negated(const std::complex<double> &c) { return -c; }
void *call_000_Negate(const VariantArg *a) { return function_of(__func__, a, negated); }
void *call_000_Sqrt(const VariantArg *a) { return function_of(__func__, a, std::sqrt<double>); }
void *call_000_Log(const VariantArg *a) { return function_of(__func__, a, std::log<double>); }
void *call_000_Exp(const VariantArg *a) { return function_of(__func__, a, std::exp<double>); }
void *call_000_Sin(const VariantArg *a) { return function_of(__func__, a, std::sin<double>); }
void *call_000_Cos(const VariantArg *a) { return function_of(__func__, a, std::cos<double>); }
void *call_000_Tan(const VariantArg *a) { return function_of(__func__, a, std::tan<double>); }

void *call_000_Parse(const PyStringArg *text) {
    ManagedCall call(kClass, __func__);
    if (call.intercepted()) {
        return nullptr;
    }
    std::optional<V> value = parsed(text);
    if (!value) {
        raise_managed_exception("System.FormatException", "Input string was not in a correct format.");
    }
    return new_value_handle<V>(value);
}
// A text that does not parse gives False and the default value.
int32_t call_000_TryParse(const PyStringArg *text, void **out) {
    ManagedCall call(kClass, __func__);
    if (call.intercepted()) {
        return 0;
    }
    std::optional<V> value = parsed(text);
    *out = new_value_handle<V>(value ? *value : V{});
    return value ? 1 : 0;
}

int32_t call_000_Equals(void *self, const VariantArg *other) {
    ManagedCall call(kClass, __func__);
    return truth(on_self<V, V>(
        call, self, [](const V &x, const V &y) { return x.re == y.re && x.im == y.im; }, other));
}
void *call_000_Clone(void *self) {
    ManagedCall call(kClass, __func__);
    return new_value_handle(on_self<V>(call, self, [](const V &x) { return x; }));
}

void *ctor_000_Complex(double re, double im) {
    ManagedCall call(kClass, __func__);
    return new_value_handle(call, V{re, im});
}
void *ctor_001_Complex(const VariantArg *c) {
    ManagedCall call(kClass, __func__);
    return new_value_handle(with_arguments<V>(call, [](const V &x) { return x; }, c));
}
void *ctor_002_Complex() {
    ManagedCall call(kClass, __func__);
    return new_value_handle(call, V{});
}

struct Parts {
    static constexpr const char *kClass = kValueClass<V>.wrapper_class;
    ZSTANDIN_VALUE_PROPERTY(
        Re, double, [](const V &v) { return v.re; }, [](V &v, double re) { v.re = re; })
    ZSTANDIN_VALUE_PROPERTY(
        Im, double, [](const V &v) { return v.im; }, [](V &v, double im) { v.im = im; })
};

double measure(const char *method, void *self, double (*fn)(const V &)) {
    ManagedCall call(kClass, method);
    return or_default(on_self<V>(call, self, fn));
}
double get_Magnitude(void *self) { return measure(__func__, self, [](const V &v) { return std::abs(of(v)); }); }
double get_Phase(void *self) { return measure(__func__, self, [](const V &v) { return std::arg(of(v)); }); }
double get_SquaredMagnitude(void *self) { return measure(__func__, self, [](const V &v) { return std::norm(of(v)); }); }

int32_t getsa_SizeOfDouble() { return ManagedCall(kClass, __func__).intercepted() ? 0 : 8; }
int32_t getsa_SizeOfComplex() { return ManagedCall(kClass, __func__).intercepted() ? 0 : 16; }
// Every read hands out a new box.
void *getsa_Zero() { return new_value_handle(ManagedCall(kClass, __func__), V{}); }
void *getsa_One() { return new_value_handle(ManagedCall(kClass, __func__), V{1, 0}); }
void *getsa_I() { return new_value_handle(ManagedCall(kClass, __func__), V{0, 1}); }

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kClass, ctor_000_Complex),      ZSTANDIN_METHOD(kClass, ctor_001_Complex),
    ZSTANDIN_METHOD(kClass, ctor_002_Complex),      ZSTANDIN_METHOD(kClass, call_000_Add),
    ZSTANDIN_METHOD(kClass, call_001_Add),          ZSTANDIN_METHOD(kClass, call_002_Add),
    ZSTANDIN_METHOD(kClass, call_003_Add),          ZSTANDIN_METHOD(kClass, call_000_Subtract),
    ZSTANDIN_METHOD(kClass, call_001_Subtract),     ZSTANDIN_METHOD(kClass, call_002_Subtract),
    ZSTANDIN_METHOD(kClass, call_003_Subtract),     ZSTANDIN_METHOD(kClass, call_004_Subtract),
    ZSTANDIN_METHOD(kClass, call_005_Subtract),     ZSTANDIN_METHOD(kClass, call_000_Multiply),
    ZSTANDIN_METHOD(kClass, call_001_Multiply),     ZSTANDIN_METHOD(kClass, call_002_Multiply),
    ZSTANDIN_METHOD(kClass, call_003_Multiply),     ZSTANDIN_METHOD(kClass, call_000_Divide),
    ZSTANDIN_METHOD(kClass, call_001_Divide),       ZSTANDIN_METHOD(kClass, call_002_Divide),
    ZSTANDIN_METHOD(kClass, call_003_Divide),       ZSTANDIN_METHOD(kClass, call_004_Divide),
    ZSTANDIN_METHOD(kClass, call_005_Divide),       ZSTANDIN_METHOD(kClass, call_000_ApproxEqual),
    ZSTANDIN_METHOD(kClass, call_001_ApproxEqual),  ZSTANDIN_METHOD(kClass, call_000_Negate),
    ZSTANDIN_METHOD(kClass, call_000_Parse),        ZSTANDIN_METHOD(kClass, call_000_TryParse),
    ZSTANDIN_METHOD(kClass, call_000_Sqrt),         ZSTANDIN_METHOD(kClass, call_000_Log),
    ZSTANDIN_METHOD(kClass, call_000_Exp),          ZSTANDIN_METHOD(kClass, call_000_Sin),
    ZSTANDIN_METHOD(kClass, call_000_Cos),          ZSTANDIN_METHOD(kClass, call_000_Tan),
    ZSTANDIN_METHOD(kClass, call_000_Equals),       ZSTANDIN_METHOD(kClass, call_000_Clone),
    ZSTANDIN_ENTRY_OF(Parts, get_Re),               ZSTANDIN_ENTRY_OF(Parts, set_Re),
    ZSTANDIN_ENTRY_OF(Parts, get_Im),               ZSTANDIN_ENTRY_OF(Parts, set_Im),
    ZSTANDIN_METHOD(kClass, get_Magnitude),         ZSTANDIN_METHOD(kClass, get_Phase),
    ZSTANDIN_METHOD(kClass, get_SquaredMagnitude),  ZSTANDIN_METHOD(kClass, getsa_SizeOfDouble),
    ZSTANDIN_METHOD(kClass, getsa_SizeOfComplex),   ZSTANDIN_METHOD(kClass, getsa_Zero),
    ZSTANDIN_METHOD(kClass, getsa_One),             ZSTANDIN_METHOD(kClass, getsa_I),
    ZSTANDIN_VALUE_BUILTINS(ValueBuiltins<V>),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
