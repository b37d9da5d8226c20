// The stand-in's entries behind zorvik.imaging.Point that bench/per_call.py
// hands its floor and pybind11 modules: addresses, in member order.
#ifndef ZORVIK_BENCH_POINT_ENTRIES_H
#define ZORVIK_BENCH_POINT_ENTRIES_H

#include <cstddef>
#include <cstdint>

#include "host/managed_abi.h"

// The field order is the index order that point_entries_from() reads: get_x comes from a[0],
// release from a[7]. The initialiser there is positional, so moving a field means moving its cast
// too.
struct PointEntries {
    int32_t (*get_x)(void *);
    void (*set_x)(void *, int32_t);
    void *(*new_xy)(int32_t, int32_t);
    void *(*new_size)(VariantArg *);
    void *(*new_dw)(int32_t);
    void *(*new_empty)();
    void *(*add)(VariantArg *, VariantArg *);
    void (*release)(void *); // the exchange service's FreeInstance
};

constexpr size_t kPointEntryCount = 8;

// Nothing checks that Fn matches the function at the address, so the caller must name the right
// signature.
template <typename Fn> Fn entry_at(unsigned long long address) {
    return reinterpret_cast<Fn>(static_cast<uintptr_t>(address));
}

// The parameter is a reference to an array of kPointEntryCount elements, so an array variable of
// another length does not compile.
inline PointEntries point_entries_from(const unsigned long long (&a)[kPointEntryCount]) {
    return PointEntries{
        entry_at<decltype(PointEntries::get_x)>(a[0]),  entry_at<decltype(PointEntries::set_x)>(a[1]),
        entry_at<decltype(PointEntries::new_xy)>(a[2]), entry_at<decltype(PointEntries::new_size)>(a[3]),
        entry_at<decltype(PointEntries::new_dw)>(a[4]), entry_at<decltype(PointEntries::new_empty)>(a[5]),
        entry_at<decltype(PointEntries::add)>(a[6]),    entry_at<decltype(PointEntries::release)>(a[7])};
}

#endif
