// The array-list surface of `_ArrListWrapper`: the whole list surface
// through the array-list host table, its own length, a capacity request
// before `extend` adds the items of a sized source, and a contiguous slice
// removed from its lowest index.
#ifndef ZORVIK_PROTOCOLS_ARRLIST_SURFACE_H
#define ZORVIK_PROTOCOLS_ARRLIST_SURFACE_H

#include "protocols/call_checks.h"
#include "protocols/host_forwarders.h"
#include "protocols/list_surface.h"

// A stateless policy given to the surface templates as their type argument. The templates reach
// the host through these static members, so the choice of table is settled at compile time and no
// object is ever passed.
struct ArrListOps {
    using Table = PyHost_ph_ArrList;
    static const Table &table() { return Table::get_instance(); }
    // The host's result passes through fn_managed_length, under the entry's name, before it is
    // returned as a Python length.
    static Py_ssize_t length(void *handle) { return fn_managed_length("SqLength", ph::sq_length(table(), handle)); }
    // The index goes to the host as it is: nothing here tests its range or wraps a negative one.
    // With no return value, there is no status for the caller to test either.
    static void set_item_nocheck(void *handle, int32_t index, VariantArg *value) {
        ph::sq_ssitem_nocheck(table(), handle, index, value);
    }
    // The fixed-length counterpart, ArrayOps, has Refused here.
    static constexpr SliceRemoval kRemoval = SliceRemoval::ContiguousFromLowest;
    static constexpr bool kEnsuresCapacity = true;
};

// Keeps each including file from instantiating the templates itself. The one copy comes from
// arrlist_surface.cpp, and without it uses of these members would fail to link.
extern template struct SequenceSurface<ArrListOps>;
extern template struct GrowableSurface<ArrListOps>;

// Each name below is a reference bound to the template's static function, not a wrapper round it,
// so taking its address gives the function itself, as a slot or method table needs. Being inline,
// the names can stand in a header included by many files.
inline constexpr auto &wrpPye_bltp_arrlist_sq_length = SequenceSurface<ArrListOps>::sq_length;
inline constexpr auto &wrpPye_bltp_arrlist_length = SequenceSurface<ArrListOps>::length;
inline constexpr auto &wrpPye_bltp_arrlist_mp_subscript = SequenceSurface<ArrListOps>::mp_subscript;
inline constexpr auto &wrpPye_bltp_arrlist_sq_item = SequenceSurface<ArrListOps>::sq_item;
inline constexpr auto &wrpPye_bltp_arrlist_mp_ssubscript = SequenceSurface<ArrListOps>::mp_ass_subscript;
inline constexpr auto &wrpPye_bltp_arrlist_sq_ssitem = SequenceSurface<ArrListOps>::sq_ass_item;
inline constexpr auto &wrpPye_bltp_arrlist_sq_contains = SequenceSurface<ArrListOps>::sq_contains;
inline constexpr auto &wrpPye_bltp_arrlist_sq_concat = SequenceSurface<ArrListOps>::sq_concat;
inline constexpr auto &wrpPye_bltp_arrlist_sq_repeat = SequenceSurface<ArrListOps>::sq_repeat;
inline constexpr auto &wrpPye_bltp_arrlist_index = SequenceSurface<ArrListOps>::index;
inline constexpr auto &wrpPye_bltp_arrlist_count = SequenceSurface<ArrListOps>::count;
inline constexpr auto &wrpPye_bltp_arrlist_contains = SequenceSurface<ArrListOps>::contains;
inline constexpr auto &wrpPye_bltp_arrlist_sort = SequenceSurface<ArrListOps>::sort;
inline constexpr auto &wrpPye_bltp_arrlist_reverse = SequenceSurface<ArrListOps>::reverse;
inline constexpr auto &wrpPye_bltp_arrlist_copy = SequenceSurface<ArrListOps>::copy;
// From here on the names come from GrowableSurface, which the array surface does not use, since
// these operations change the list in place.
inline constexpr auto &wrpPye_bltp_arrlist_sq_inplace_concat = GrowableSurface<ArrListOps>::sq_inplace_concat;
inline constexpr auto &wrpPye_bltp_arrlist_sq_inplace_repeat = GrowableSurface<ArrListOps>::sq_inplace_repeat;
inline constexpr auto &wrpPye_bltp_arrlist_append = GrowableSurface<ArrListOps>::append;
inline constexpr auto &wrpPye_bltp_arrlist_insert = GrowableSurface<ArrListOps>::insert;
inline constexpr auto &wrpPye_bltp_arrlist_extend = GrowableSurface<ArrListOps>::extend;
inline constexpr auto &wrpPye_bltp_arrlist_remove = GrowableSurface<ArrListOps>::remove;
inline constexpr auto &wrpPye_bltp_arrlist_pop = GrowableSurface<ArrListOps>::pop;
inline constexpr auto &wrpPye_bltp_arrlist_clear = GrowableSurface<ArrListOps>::clear;

#endif
