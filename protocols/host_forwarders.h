// Typed forwarders of the protocol host tables, one per managed entry name.
// A forwarder serves every table that has its entry: the index is found by
// name at compile time, so a table without the entry does not compile, and
// the arguments reach the entry unchanged.  Where the tables call one entry
// by different names, the forwarder takes the list table's name
// (`sq_getitem` is the array tables' `sq_item`, `mp_set_items` their
// `mp_subscript`).  As everywhere, callers have checked the table's validity.
#ifndef ZORVIK_PROTOCOLS_HOST_FORWARDERS_H
#define ZORVIK_PROTOCOLS_HOST_FORWARDERS_H

#include <type_traits>

#include "protocols/host_tables.h"

namespace ph {

constexpr bool same_text(const char *a, const char *b) {
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

// The position of `name` among the entries; a missing entry stops the
// compilation (a throw cannot be evaluated as a constant).
constexpr size_t entry_index(const HostTableSpec &spec, const char *name) {
    for (size_t i = 0; i < spec.count; ++i) {
        if (same_text(spec.entries[i], name)) {
            return i;
        }
    }
    throw "the host table has no such entry";
}

template <const HostTableSpec &Spec, size_t Index, typename R, typename... Args>
R call(const HostTable<Spec> &table, Args... args) {
    return table.template entry<R (*)(Args...)>(Index)(args...);
}

} // namespace ph

#define ZORVIK_FORWARD(R, name, ...) \
    ::ph::call<Spec, std::integral_constant<size_t, ::ph::entry_index(Spec, name)>::value, R>(table, __VA_ARGS__)

namespace ph {

// ---- enumeration ------------------------------------------------------------
template <const HostTableSpec &Spec> int32_t move_next(const HostTable<Spec> &table, void *h, PyObject **item) {
    return ZORVIK_FORWARD(int32_t, "MoveNext", h, item);
}
template <const HostTableSpec &Spec>
int32_t get_enumerator(const HostTable<Spec> &table, void *h, VariantArg *enumerator) {
    return ZORVIK_FORWARD(int32_t, "GetEnumerator", h, enumerator);
}

// ---- collections ------------------------------------------------------------
template <const HostTableSpec &Spec> int32_t sq_length(const HostTable<Spec> &table, void *h) {
    return ZORVIK_FORWARD(int32_t, "SqLength", h);
}
template <const HostTableSpec &Spec> int32_t sq_contains(const HostTable<Spec> &table, void *h, VariantArg *value) {
    return ZORVIK_FORWARD(int32_t, "SqContains", h, value);
}
template <const HostTableSpec &Spec> int32_t count_of(const HostTable<Spec> &table, void *h, VariantArg *value) {
    return ZORVIK_FORWARD(int32_t, "CountOf", h, value);
}

// ---- lists, arrays and array lists ------------------------------------------
template <const HostTableSpec &Spec>
int32_t sq_getitem(const HostTable<Spec> &table, void *h, int32_t index, PyObject **item) {
    return ZORVIK_FORWARD(int32_t, "SqGetItem", h, index, item);
}
template <const HostTableSpec &Spec>
PyObject *sq_getitem_nocheck(const HostTable<Spec> &table, void *h, int32_t index) {
    return ZORVIK_FORWARD(PyObject *, "SqGetItemNoCheck", h, index);
}
template <const HostTableSpec &Spec>
int32_t sq_setitem(const HostTable<Spec> &table, void *h, int32_t index, VariantArg *value) {
    return ZORVIK_FORWARD(int32_t, "SqSetItem", h, index, value);
}
// "SqSetItemNoCheck" of the list table.
template <const HostTableSpec &Spec>
void sq_setitem_nocheck(const HostTable<Spec> &table, void *h, int32_t index, VariantArg *value) {
    ZORVIK_FORWARD(void, "SqSetItemNoCheck", h, index, value);
}
// "SqSetItemNoChek", spelled so, of the array and array-list tables.
template <const HostTableSpec &Spec>
void sq_ssitem_nocheck(const HostTable<Spec> &table, void *h, int32_t index, VariantArg *value) {
    ZORVIK_FORWARD(void, "SqSetItemNoChek", h, index, value);
}
template <const HostTableSpec &Spec> void add(const HostTable<Spec> &table, void *h, VariantArg *value) {
    ZORVIK_FORWARD(void, "Add", h, value);
}
template <const HostTableSpec &Spec>
void insert(const HostTable<Spec> &table, void *h, int32_t index, VariantArg *value) {
    ZORVIK_FORWARD(void, "Insert", h, index, value);
}
template <const HostTableSpec &Spec> int32_t remove(const HostTable<Spec> &table, void *h, VariantArg *value) {
    return ZORVIK_FORWARD(int32_t, "Remove", h, value);
}
template <const HostTableSpec &Spec> int32_t remove_at(const HostTable<Spec> &table, void *h, int32_t index) {
    return ZORVIK_FORWARD(int32_t, "RemoveAt", h, index);
}
template <const HostTableSpec &Spec>
int32_t pop(const HostTable<Spec> &table, void *h, int32_t has_index, int32_t index, PyObject **item) {
    return ZORVIK_FORWARD(int32_t, "Pop", h, has_index, index, item);
}
template <const HostTableSpec &Spec> void clear(const HostTable<Spec> &table, void *h) {
    ZORVIK_FORWARD(void, "Clear", h);
}
template <const HostTableSpec &Spec>
int32_t sq_inplaceconcat(const HostTable<Spec> &table, void *h, VariantArg *source) {
    return ZORVIK_FORWARD(int32_t, "SqInplaceConcat", h, source);
}
template <const HostTableSpec &Spec> void sq_inplacerepeat(const HostTable<Spec> &table, void *h, int32_t count) {
    ZORVIK_FORWARD(void, "SqInplaceRepeat", h, count);
}
template <const HostTableSpec &Spec>
int32_t mp_set_items(const HostTable<Spec> &table, void *h, VariantArg *source, int32_t start, int32_t count,
                     int32_t step) {
    return ZORVIK_FORWARD(int32_t, "MpSetItems", h, source, start, count, step);
}
template <const HostTableSpec &Spec>
void mp_remove_items(const HostTable<Spec> &table, void *h, int32_t start, int32_t count, int32_t step) {
    ZORVIK_FORWARD(void, "MpRemoveItems", h, start, count, step);
}
template <const HostTableSpec &Spec> void reverse(const HostTable<Spec> &table, void *h) {
    ZORVIK_FORWARD(void, "Reverse", h);
}
template <const HostTableSpec &Spec> void sort(const HostTable<Spec> &table, void *h, int32_t reverse) {
    ZORVIK_FORWARD(void, "Sort", h, reverse);
}
template <const HostTableSpec &Spec>
int32_t index_by(const HostTable<Spec> &table, void *h, int32_t has_start, int32_t start, int32_t has_stop,
                 int32_t stop, VariantArg *value) {
    return ZORVIK_FORWARD(int32_t, "IndexBy", h, has_start, start, has_stop, stop, value);
}
template <const HostTableSpec &Spec> void ensure_capacity(const HostTable<Spec> &table, void *h, int32_t count) {
    ZORVIK_FORWARD(void, "EnsureCapacity", h, count);
}

// ---- builtins (named as the managed entries) --------------------------------
// `Arg` is the object's VariantArg for the interface tables, its bare handle
// for the class tables.
template <const HostTableSpec &Spec, typename Arg> int32_t btp_IsAssignable(const HostTable<Spec> &table, Arg arg) {
    return ZORVIK_FORWARD(int32_t, "btp_IsAssignable", arg);
}
template <const HostTableSpec &Spec> int32_t btp_TypeOf(const HostTable<Spec> &table, void **type) {
    return ZORVIK_FORWARD(int32_t, "btp_TypeOf", type);
}
template <const HostTableSpec &Spec>
int32_t btp_CastTo(const HostTable<Spec> &table, VariantArg *value, void **cast) {
    return ZORVIK_FORWARD(int32_t, "btp_CastTo", value, cast);
}
template <const HostTableSpec &Spec, typename Arg>
int32_t btp_CastAs(const HostTable<Spec> &table, Arg arg, void **cast) {
    return ZORVIK_FORWARD(int32_t, "btp_CastAs", arg, cast);
}
template <const HostTableSpec &Spec>
int32_t btp_ReInterpretObj(const HostTable<Spec> &table, void *h, void **cast) {
    return ZORVIK_FORWARD(int32_t, "btp_ReInterpretObj", h, cast);
}

} // namespace ph

#undef ZORVIK_FORWARD

#endif
