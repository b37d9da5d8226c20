// The lists the stand-in's generic-instance classes of lists, list
// interfaces and collection interfaces serve.
#ifndef ZORVIK_STANDIN_RUNTIME_GENERIC_LIST_CLASSES_H
#define ZORVIK_STANDIN_RUNTIME_GENERIC_LIST_CLASSES_H

#include <memory>
#include <string>

#include "standin/runtime/generic_list.h"
#include "standin/runtime/generic_list_entries.h"

namespace zstandin {

// A new, empty List<T> of a generic code with a list (or, for String and the
// CMX document tree, the list interface and collection interface); null for
// another code.
std::shared_ptr<GenericList> new_generic_list(const std::string &code);

// The generated list class of a code whose element is a class; null for
// another code.
const GenericListClass *find_generic_list_class(const std::string &code);

} // namespace zstandin

// Entries by where they stand: positional ones (the list and the list
// interface), those of a collection without positions (the list and the
// collection interface), and those all three have.
#define ZSTANDIN_GENERIC_POSITIONAL(owner, E)                                                                    \
    ZSTANDIN_GENERIC_LIST_ENTRY(owner, E, SqGetItem), ZSTANDIN_GENERIC_LIST_ENTRY(owner, E, SqSetItem),          \
        ZSTANDIN_GENERIC_LIST_ENTRY(owner, E, SqSetItemNoChek), ZSTANDIN_GENERIC_LIST_ENTRY(owner, E, Insert),   \
        ZSTANDIN_GENERIC_LIST_ENTRY(owner, E, RemoveAt), ZSTANDIN_GENERIC_LIST_ENTRY(owner, E, Pop),             \
        ZSTANDIN_GENERIC_LIST_ENTRY(owner, E, MpSetItems), ZSTANDIN_GENERIC_LIST_ENTRY(owner, E, MpRemoveItems), \
        ZSTANDIN_GENERIC_LIST_ENTRY(owner, E, Reverse), ZSTANDIN_GENERIC_LIST_ENTRY(owner, E, Sort),             \
        ZSTANDIN_GENERIC_LIST_ENTRY(owner, E, IndexBy)
#define ZSTANDIN_GENERIC_UNPLACED(owner, E)                                                                      \
    ZSTANDIN_GENERIC_LIST_ENTRY(owner, E, SqLength), ZSTANDIN_GENERIC_LIST_ENTRY(owner, E, Add),                 \
        ZSTANDIN_GENERIC_LIST_ENTRY(owner, E, Remove), ZSTANDIN_GENERIC_LIST_ENTRY(owner, E, Clear),             \
        ZSTANDIN_GENERIC_LIST_ENTRY(owner, E, SqContains)
#define ZSTANDIN_GENERIC_SHARED(owner, E)                                                                        \
    ZSTANDIN_GENERIC_LIST_ENTRY(owner, E, SqInplaceConcat), ZSTANDIN_GENERIC_LIST_ENTRY(owner, E, SqInplaceRepeat), \
        ZSTANDIN_GENERIC_LIST_ENTRY(owner, E, CountOf)
#define ZSTANDIN_GENERIC_TYPE_BUILTINS(owner)                                                                    \
    ZSTANDIN_GENERIC_LIST_BUILTIN(owner, btp_TypeOf), ZSTANDIN_GENERIC_LIST_BUILTIN(owner, btp_CastTo),          \
        ZSTANDIN_GENERIC_LIST_BUILTIN(owner, btp_CastAs), ZSTANDIN_GENERIC_LIST_BUILTIN(owner, btp_IsAssignable)
// "SqGetItemNoCheck" answering the element itself as `Direct`.
#define ZSTANDIN_GENERIC_DIRECT_READ(owner, E, Direct)                                                           \
    ::zstandin::MethodEntry {                                                                                    \
        owner.name, "SqGetItemNoCheck",                                                                          \
            ::zstandin::entry_address<&GenericListEntries<owner, E>::template SqGetItemNoCheck<Direct>>          \
    }
// A List<T> but its "SqGetItemNoCheck".
#define ZSTANDIN_GENERIC_LIST(owner, E)                                                                          \
    ZSTANDIN_GENERIC_UNPLACED(owner, E), ZSTANDIN_GENERIC_SHARED(owner, E), ZSTANDIN_GENERIC_POSITIONAL(owner, E), \
        ZSTANDIN_GENERIC_LIST_ENTRY(owner, E, EnsureCapacity), ZSTANDIN_GENERIC_TYPE_BUILTINS(owner),           \
        ZSTANDIN_GENERIC_LIST_BUILTIN(owner, btp_ReInterpretObj)

#endif
