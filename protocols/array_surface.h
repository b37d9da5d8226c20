// The array surface of `_ArrayWrapper` (and so of the element-typed array
// types derived from it): a fixed length, every deletion refused with
// ValueError "elements removing not supported", no in-place or growing
// operation (a += y and a *= n bind a new Python list).  Every entry, the
// length included, is the array host table's.
#ifndef ZORVIK_PROTOCOLS_ARRAY_SURFACE_H
#define ZORVIK_PROTOCOLS_ARRAY_SURFACE_H

#include "protocols/call_checks.h"
#include "protocols/host_forwarders.h"
#include "protocols/list_surface.h"

struct ArrayOps {
    using Table = PyHost_ph_Array;
    static const Table &table() { return Table::get_instance(); }
    static Py_ssize_t length(void *handle) { return fn_managed_length("SqLength", ph::sq_length(table(), handle)); }
    static void set_item_nocheck(void *handle, int32_t index, VariantArg *value) {
        ph::sq_ssitem_nocheck(table(), handle, index, value);
    }
    static constexpr SliceRemoval kRemoval = SliceRemoval::Refused;
    static constexpr bool kEnsuresCapacity = false;
};

extern template struct SequenceSurface<ArrayOps>;

inline constexpr auto &wrpPye_bltp_array_sq_length = SequenceSurface<ArrayOps>::sq_length;
inline constexpr auto &wrpPye_bltp_array_length = SequenceSurface<ArrayOps>::length;
inline constexpr auto &wrpPye_bltp_array_mp_subscript = SequenceSurface<ArrayOps>::mp_subscript;
inline constexpr auto &wrpPye_bltp_array_sq_item = SequenceSurface<ArrayOps>::sq_item;
inline constexpr auto &wrpPye_bltp_array_mp_ssubscript = SequenceSurface<ArrayOps>::mp_ass_subscript;
inline constexpr auto &wrpPye_bltp_array_sq_ssitem = SequenceSurface<ArrayOps>::sq_ass_item;
inline constexpr auto &wrpPye_bltp_array_sq_contains = SequenceSurface<ArrayOps>::sq_contains;
inline constexpr auto &wrpPye_bltp_array_sq_concat = SequenceSurface<ArrayOps>::sq_concat;
inline constexpr auto &wrpPye_bltp_array_sq_repeat = SequenceSurface<ArrayOps>::sq_repeat;
inline constexpr auto &wrpPye_bltp_array_index = SequenceSurface<ArrayOps>::index;
inline constexpr auto &wrpPye_bltp_array_count = SequenceSurface<ArrayOps>::count;
inline constexpr auto &wrpPye_bltp_array_contains = SequenceSurface<ArrayOps>::contains;
inline constexpr auto &wrpPye_bltp_array_sort = SequenceSurface<ArrayOps>::sort;
inline constexpr auto &wrpPye_bltp_array_reverse = SequenceSurface<ArrayOps>::reverse;
inline constexpr auto &wrpPye_bltp_array_copy = SequenceSurface<ArrayOps>::copy;

#endif
