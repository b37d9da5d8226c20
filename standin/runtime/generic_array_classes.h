// The stand-in's generic array classes "Zorvik.Tiblor.Generic.SiApiArray_<code>":
// one per array whose element is built, its record and its table generated
// (standin_arrays.cpp: the sixteen entries over the codec of the element's
// kind, the assignability test alone for an input-only array); what every
// class shares is here and in generic_array_entries.h.
#ifndef ZORVIK_STANDIN_RUNTIME_GENERIC_ARRAY_CLASSES_H
#define ZORVIK_STANDIN_RUNTIME_GENERIC_ARRAY_CLASSES_H

#include <memory>
#include <string>

#include "standin/runtime/generic_array_entries.h"

namespace zstandin {

std::shared_ptr<RuntimeType> class_type(const GenericArrayClass &owner);
bool accepts(const GenericArrayClass &owner, const RuntimeType &type);
constexpr bool takes_variants(const GenericArrayClass &) { return false; }

// The array class of a generic code; null for a code without one (generated).
const GenericArrayClass *find_generic_array_class(const std::string &code);

} // namespace zstandin

#define ZSTANDIN_ARRAY_ENTRY(codec, owner, fn, entry)                                                                 \
    MethodEntry { owner.name, entry, ::zstandin::entry_address<&generic_array::fn<codec, owner>> }
#define ZSTANDIN_ARRAY_ENTRIES_WITH(codec, owner, read_nocheck)                                                      \
    ZSTANDIN_ARRAY_ENTRY(codec, owner, SqLength, "SqLength"),                                                        \
        ZSTANDIN_ARRAY_ENTRY(codec, owner, SqContains, "SqContains"),                                                \
        ZSTANDIN_ARRAY_ENTRY(codec, owner, SqGetItem, "SqGetItem"),                                                  \
        ZSTANDIN_ARRAY_ENTRY(codec, owner, read_nocheck, "SqGetItemNoCheck"),                                        \
        ZSTANDIN_ARRAY_ENTRY(codec, owner, SqSetItem, "SqSetItem"),                                                  \
        ZSTANDIN_ARRAY_ENTRY(codec, owner, SqSetItemNoChek, "SqSetItemNoChek"),                                      \
        ZSTANDIN_ARRAY_ENTRY(codec, owner, MpSetItems, "MpSetItems"),                                                \
        ZSTANDIN_ARRAY_ENTRY(codec, owner, Reverse, "Reverse"), ZSTANDIN_ARRAY_ENTRY(codec, owner, Sort, "Sort"),    \
        ZSTANDIN_ARRAY_ENTRY(codec, owner, IndexBy, "IndexBy"),                                                      \
        ZSTANDIN_ARRAY_ENTRY(codec, owner, CountOf, "CountOf"), ZSTANDIN_CLASS_BUILTINS(owner)
#define ZSTANDIN_ARRAY_ENTRIES(codec, owner) ZSTANDIN_ARRAY_ENTRIES_WITH(codec, owner, SqGetItemNoCheck)

#endif
