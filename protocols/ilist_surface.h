// The list surface of `_IListWrapper` and `_ColBaseWrapper`, installed as
// they are by the generated non-generic list and metafile object list: the
// list entries of the list host table, the length of the collection table.
// Slices are removed from their highest index down.
#ifndef ZORVIK_PROTOCOLS_ILIST_SURFACE_H
#define ZORVIK_PROTOCOLS_ILIST_SURFACE_H

#include "protocols/collection_surface.h"
#include "protocols/host_forwarders.h"
#include "protocols/list_surface.h"

struct IListOps {
    using Table = PyHost_ph_IList;
    static const Table &table() { return Table::get_instance(); }
    static Py_ssize_t length(void *handle) { return fn_icol_length(handle); }
    static void set_item_nocheck(void *handle, int32_t index, VariantArg *value) {
        ph::sq_setitem_nocheck(table(), handle, index, value);
    }
    static constexpr SliceRemoval kRemoval = SliceRemoval::FromHighest;
    static constexpr bool kEnsuresCapacity = false;
};

extern template struct SequenceSurface<IListOps>;
extern template struct GrowableSurface<IListOps>;

// Length and `length` are those of the collection surface
// (wrpPye_bltp_icol_sq_length, wrpPye_bltp_icol_length).
inline constexpr auto &wrpPye_bltp_ilist_mp_subscript = SequenceSurface<IListOps>::mp_subscript;
inline constexpr auto &wrpPye_bltp_ilist_sq_item = SequenceSurface<IListOps>::sq_item;
inline constexpr auto &wrpPye_bltp_ilist_mp_ssubscript = SequenceSurface<IListOps>::mp_ass_subscript;
inline constexpr auto &wrpPye_bltp_ilist_sq_ssitem = SequenceSurface<IListOps>::sq_ass_item;
inline constexpr auto &wrpPye_bltp_ilist_sq_contains = SequenceSurface<IListOps>::sq_contains;
inline constexpr auto &wrpPye_bltp_ilist_sq_concat = SequenceSurface<IListOps>::sq_concat;
inline constexpr auto &wrpPye_bltp_ilist_sq_repeat = SequenceSurface<IListOps>::sq_repeat;
inline constexpr auto &wrpPye_bltp_ilist_index_by = SequenceSurface<IListOps>::index;
inline constexpr auto &wrpPye_bltp_ilist_count = SequenceSurface<IListOps>::count;
inline constexpr auto &wrpPye_bltp_ilist_contains = SequenceSurface<IListOps>::contains;
inline constexpr auto &wrpPye_bltp_ilist_sort = SequenceSurface<IListOps>::sort;
inline constexpr auto &wrpPye_bltp_ilist_reverse = SequenceSurface<IListOps>::reverse;
inline constexpr auto &wrpPye_bltp_ilist_copy = SequenceSurface<IListOps>::copy;
inline constexpr auto &wrpPye_bltp_ilist_sq_inplace_concat = GrowableSurface<IListOps>::sq_inplace_concat;
inline constexpr auto &wrpPye_bltp_ilist_sq_inplace_repeat = GrowableSurface<IListOps>::sq_inplace_repeat;
inline constexpr auto &wrpPye_bltp_ilist_append = GrowableSurface<IListOps>::append;
inline constexpr auto &wrpPye_bltp_ilist_insert = GrowableSurface<IListOps>::insert;
inline constexpr auto &wrpPye_bltp_ilist_extend = GrowableSurface<IListOps>::extend;
inline constexpr auto &wrpPye_bltp_ilist_remove = GrowableSurface<IListOps>::remove;
inline constexpr auto &wrpPye_bltp_ilist_pop = GrowableSurface<IListOps>::pop;
inline constexpr auto &wrpPye_bltp_ilist_clear = GrowableSurface<IListOps>::clear;

#endif
