// The entries of the managed generic enumerable and enumerator classes of
// one generic code ("Zorvik.Tiblor.Generic.SiApiEnumerable_<code>",
// "..._SiApiEnumerator_<code>"): GetEnumerator over any generic collection
// of the code, MoveNext delivering the element in the code's form, and the
// type builtins (the managed interfaces IEnumerable<T> and IEnumerator<T>).
// The generated standin_generic.cpp lists them per code.
#ifndef ZORVIK_STANDIN_RUNTIME_GENERIC_ENTRIES_H
#define ZORVIK_STANDIN_RUNTIME_GENERIC_ENTRIES_H

#include "standin/runtime/class_builtins.h"
#include "standin/runtime/generic_collection.h"

namespace zstandin {

struct GenericClass {
    const char *name;
    const GenericCode &code;
    bool enumerator;
};

inline std::shared_ptr<RuntimeType> class_type(const GenericClass &owner) {
    return generic_interface_type(owner.code, owner.enumerator);
}
inline bool accepts(const GenericClass &owner, const RuntimeType &type) {
    return implements_generic(type, owner.code, owner.enumerator);
}
constexpr bool takes_variants(const GenericClass &) { return true; }

int32_t generic_get_enumerator(const GenericClass &owner, void *handle, VariantArg *enumerator);
int32_t generic_move_next(const GenericClass &owner, void *handle, void *element);

// A misreport armed on the generic collection a cast is asked about
// ("btp_CastTo", "btp_CastAs"): true with its status, after writing a new
// handle of the collection when it delivers; false when none is armed.
bool generic_cast_misreport(const VariantArg *value, const char *method, void **cast, int32_t *status);

namespace generic_casts {
// The casts of the class builtins, unless the source has a misreport armed.
template <const GenericClass &C> int32_t btp_CastTo(const VariantArg *value, void **cast) {
    int32_t status;
    return generic_cast_misreport(value, __func__, cast, &status) ? status : ::zstandin::btp_CastTo<C>(value, cast);
}
template <const GenericClass &C> int32_t btp_CastAs(const VariantArg *value, void **cast) {
    int32_t status;
    return generic_cast_misreport(value, __func__, cast, &status) ? status : ::zstandin::btp_CastAs<C>(value, cast);
}
} // namespace generic_casts

template <const GenericClass &C> int32_t GetEnumerator(void *handle, VariantArg *enumerator) {
    return generic_get_enumerator(C, handle, enumerator);
}
template <const GenericClass &C> int32_t MoveNext(void *handle, void *element) {
    return generic_move_next(C, handle, element);
}

} // namespace zstandin

#define ZSTANDIN_GENERIC_ENTRY(owner, fn)                                                                              \
    ::zstandin::MethodEntry { owner.name, #fn, ::zstandin::entry_address<&::zstandin::fn<owner>> }
#define ZSTANDIN_GENERIC_CAST(owner, fn)                                                                               \
    ::zstandin::MethodEntry { owner.name, #fn, ::zstandin::entry_address<&::zstandin::generic_casts::fn<owner>> }
#define ZSTANDIN_GENERIC_BUILTINS(owner)                                                                               \
    ZSTANDIN_CLASS_BUILTIN(owner, btp_IsAssignable), ZSTANDIN_CLASS_BUILTIN(owner, btp_TypeOf),                        \
        ZSTANDIN_GENERIC_CAST(owner, btp_CastTo), ZSTANDIN_GENERIC_CAST(owner, btp_CastAs)
// Both classes of a code, each with its builtins.
#define ZSTANDIN_GENERIC_CLASSES(enumerable, enumerator)                                                               \
    ZSTANDIN_GENERIC_ENTRY(enumerable, GetEnumerator), ZSTANDIN_GENERIC_BUILTINS(enumerable),                          \
        ZSTANDIN_GENERIC_ENTRY(enumerator, MoveNext), ZSTANDIN_GENERIC_BUILTINS(enumerator)

#endif
