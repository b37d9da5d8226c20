// The host tables of the ten protocol classes and their forwarders.  Each
// forwarder calls its entry with its arguments unchanged; callers reach it
// only after the validity of the table was checked (by the type's creation,
// or by a guard of their own).
#ifndef ZORVIK_PROTOCOLS_HOST_TABLES_H
#define ZORVIK_PROTOCOLS_HOST_TABLES_H

#include "core/host_table.h"
#include "core/python.h"

namespace protocol_tables {

#define ZORVIK_INTERFACE_BUILTINS "btp_IsAssignable", "btp_TypeOf", "btp_CastTo", "btp_CastAs"
#define ZORVIK_CLASS_BUILTINS "btp_IsAssignable", "btp_TypeOf", "btp_CastTo", "btp_ReInterpretObj", "btp_CastAs"

inline constexpr const char *kDisposableEntries[] = {ZORVIK_INTERFACE_BUILTINS};
inline constexpr const char *kIterEntries[] = {"MoveNext", ZORVIK_INTERFACE_BUILTINS};
inline constexpr const char *kIterableEntries[] = {"GetEnumerator", ZORVIK_INTERFACE_BUILTINS};
inline constexpr const char *kIColEntries[] = {"SqLength", "SqContains", "CountOf", ZORVIK_INTERFACE_BUILTINS};
inline constexpr const char *kIListEntries[] = {
    "SqGetItem", "SqGetItemNoCheck", "SqSetItem",       "SqSetItemNoCheck", "Add",     "Insert", "Remove",
    "RemoveAt",  "Pop",              "Clear",           "SqInplaceConcat",  "SqInplaceRepeat", "MpSetItems",
    "MpRemoveItems", "Reverse",      "Sort",            "IndexBy",          "SqContains", "CountOf",
    ZORVIK_INTERFACE_BUILTINS};
inline constexpr const char *kArrayEntries[] = {
    "SqLength", "SqContains", "SqGetItem", "SqGetItemNoCheck", "SqSetItem", "SqSetItemNoChek",
    "MpSetItems", "Reverse", "Sort", "IndexBy", "CountOf", ZORVIK_CLASS_BUILTINS};
inline constexpr const char *kArrListEntries[] = {
    "SqLength",  "Add",       "Remove",          "Clear",           "SqContains", "SqGetItem",
    "SqGetItemNoCheck", "SqSetItem", "SqSetItemNoChek", "Insert",   "RemoveAt",   "Pop",
    "SqInplaceConcat", "SqInplaceRepeat", "MpSetItems", "MpRemoveItems", "Reverse", "Sort",
    "IndexBy", "CountOf", "EnsureCapacity", ZORVIK_CLASS_BUILTINS};
inline constexpr const char *kColBaseEntries[] = {ZORVIK_CLASS_BUILTINS};
inline constexpr const char *kRoColBaseEntries[] = {ZORVIK_CLASS_BUILTINS};
inline constexpr const char *kStreamEntries[] = {
    "CanRead", "CanSeek", "CanWrite", "Length", "Position", "Close", "Flush", "Read", "Seek", "SetLength",
    "Write", ZORVIK_CLASS_BUILTINS};

#undef ZORVIK_INTERFACE_BUILTINS
#undef ZORVIK_CLASS_BUILTINS

template <size_t N> constexpr HostTableSpec spec(const char *class_name, const char *const (&entries)[N]) {
    return HostTableSpec{class_name, entries, N};
}

inline constexpr HostTableSpec kDisposable = spec("Zorvik.Tiblor.Interop.SiApiDisposable", kDisposableEntries);
inline constexpr HostTableSpec kIter = spec("Zorvik.Tiblor.Interop.SiApiEnumerator", kIterEntries);
inline constexpr HostTableSpec kIterable = spec("Zorvik.Tiblor.Interop.SiApiEnumerable", kIterableEntries);
inline constexpr HostTableSpec kICol = spec("Zorvik.Tiblor.Interop.SiApiCntCollection", kIColEntries);
inline constexpr HostTableSpec kIList = spec("Zorvik.Tiblor.Interop.SiApiCntList", kIListEntries);
inline constexpr HostTableSpec kArray = spec("Zorvik.Tiblor.Interop.SiApiArray", kArrayEntries);
inline constexpr HostTableSpec kArrList = spec("Zorvik.Tiblor.Interop.SiApiArrayList", kArrListEntries);
inline constexpr HostTableSpec kColBase = spec("Zorvik.Tiblor.Interop.SiApiCollectionBase", kColBaseEntries);
inline constexpr HostTableSpec kRoColBase =
    spec("Zorvik.Tiblor.Interop.SiApiReadOnlyCollectionBase", kRoColBaseEntries);
inline constexpr HostTableSpec kStream = spec("Zorvik.Tiblor.Interop.SiApiStream", kStreamEntries);

} // namespace protocol_tables

using PyHost_ph_Disposable = HostTable<protocol_tables::kDisposable>;
using PyHost_ph_Iter = HostTable<protocol_tables::kIter>;
using PyHost_ph_Iterable = HostTable<protocol_tables::kIterable>;
using PyHost_ph_ICol = HostTable<protocol_tables::kICol>;
using PyHost_ph_IList = HostTable<protocol_tables::kIList>;
using PyHost_ph_Array = HostTable<protocol_tables::kArray>;
using PyHost_ph_ArrList = HostTable<protocol_tables::kArrList>;
using PyHost_ph_ColBase = HostTable<protocol_tables::kColBase>;
using PyHost_ph_RoColBase = HostTable<protocol_tables::kRoColBase>;
using PyHost_ph_Stream = HostTable<protocol_tables::kStream>;

#endif
