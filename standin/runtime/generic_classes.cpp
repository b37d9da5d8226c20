// The generic-instance classes of the ready lists, list interfaces and
// collection interfaces: every entry of the module's host tables, in the
// element's form.  The list interface and the collection interface of String
// serve one object (a List<String>).
#include "standin/runtime/generic_classes.h"

#include "standin/runtime/generic_entries.h"

namespace zstandin {

namespace {

constexpr GenericClass kInt32List{"Zorvik.Tiblor.Generic.SiApiList_1C150A13", "System.Int32", nullptr};
constexpr GenericClass kAssumedObjectList{"Zorvik.Tiblor.Generic.SiApiList_36D2EF95",
                                          "Zorvik.Imaging.Masking.Options.AssumedObjectData", nullptr};
constexpr GenericClass kMatrixList{"Zorvik.Tiblor.Generic.SiApiList_54BE9857", "Zorvik.Imaging.Matrix", nullptr};
constexpr GenericClass kNullablePointList{"Zorvik.Tiblor.Generic.SiApiList_78C1ECB3",
                                          "System.Nullable`1[Zorvik.Imaging.Point]", nullptr};
constexpr GenericClass kInt16List{"Zorvik.Tiblor.Generic.SiApiList_FAEE3A42", "System.Int16", nullptr};
constexpr GenericClass kStringIList{"Zorvik.Tiblor.Generic.SiApiCntList_B3A70401", "System.String", "IList"};
constexpr GenericClass kStringICol{"Zorvik.Tiblor.Generic.SiApiCntCollection_B3A70401", "System.String", "ICollection"};

// Entries by where they stand: positional ones (the list and the list
// interface), those of a collection without positions (the list and the
// collection interface), and those all three have.
#define ZSTANDIN_GENERIC_POSITIONAL(owner, E)                                                                    \
    ZSTANDIN_GENERIC_ENTRY(owner, E, SqGetItem), ZSTANDIN_GENERIC_ENTRY(owner, E, SqSetItem),                    \
        ZSTANDIN_GENERIC_ENTRY(owner, E, SqSetItemNoChek), ZSTANDIN_GENERIC_ENTRY(owner, E, Insert),             \
        ZSTANDIN_GENERIC_ENTRY(owner, E, RemoveAt), ZSTANDIN_GENERIC_ENTRY(owner, E, Pop),                       \
        ZSTANDIN_GENERIC_ENTRY(owner, E, MpSetItems), ZSTANDIN_GENERIC_ENTRY(owner, E, MpRemoveItems),           \
        ZSTANDIN_GENERIC_ENTRY(owner, E, Reverse), ZSTANDIN_GENERIC_ENTRY(owner, E, Sort),                       \
        ZSTANDIN_GENERIC_ENTRY(owner, E, IndexBy)
#define ZSTANDIN_GENERIC_UNPLACED(owner, E)                                                                      \
    ZSTANDIN_GENERIC_ENTRY(owner, E, SqLength), ZSTANDIN_GENERIC_ENTRY(owner, E, Add),                           \
        ZSTANDIN_GENERIC_ENTRY(owner, E, Remove), ZSTANDIN_GENERIC_ENTRY(owner, E, Clear),                       \
        ZSTANDIN_GENERIC_ENTRY(owner, E, SqContains)
#define ZSTANDIN_GENERIC_SHARED(owner, E)                                                                        \
    ZSTANDIN_GENERIC_ENTRY(owner, E, SqInplaceConcat), ZSTANDIN_GENERIC_ENTRY(owner, E, SqInplaceRepeat),        \
        ZSTANDIN_GENERIC_ENTRY(owner, E, CountOf)
#define ZSTANDIN_GENERIC_TYPE_BUILTINS(owner)                                                                    \
    ZSTANDIN_GENERIC_BUILTIN(owner, btp_TypeOf), ZSTANDIN_GENERIC_BUILTIN(owner, btp_CastTo),                    \
        ZSTANDIN_GENERIC_BUILTIN(owner, btp_CastAs), ZSTANDIN_GENERIC_BUILTIN(owner, btp_IsAssignable)
// A List<T> but its "SqGetItemNoCheck".
#define ZSTANDIN_GENERIC_LIST(owner, E)                                                                          \
    ZSTANDIN_GENERIC_UNPLACED(owner, E), ZSTANDIN_GENERIC_SHARED(owner, E), ZSTANDIN_GENERIC_POSITIONAL(owner, E), \
        ZSTANDIN_GENERIC_ENTRY(owner, E, EnsureCapacity), ZSTANDIN_GENERIC_TYPE_BUILTINS(owner),                 \
        ZSTANDIN_GENERIC_BUILTIN(owner, btp_ReInterpretObj)

const MethodEntry kMethods[] = {
    ZSTANDIN_GENERIC_LIST(kInt32List, Int32Element),
    ZSTANDIN_GENERIC_ENTRY(kInt32List, Int32Element, SqGetItemNoCheck),
    ZSTANDIN_GENERIC_LIST(kInt16List, Int16Element),
    ZSTANDIN_GENERIC_ENTRY(kInt16List, Int16Element, SqGetItemNoCheck),
    ZSTANDIN_GENERIC_LIST(kAssumedObjectList, HandleElement),
    ZSTANDIN_GENERIC_ENTRY(kAssumedObjectList, HandleElement, SqGetItemNoCheck),
    ZSTANDIN_GENERIC_LIST(kMatrixList, HandleElement),
    ZSTANDIN_GENERIC_ENTRY(kMatrixList, HandleElement, SqGetItemNoCheck),
    ZSTANDIN_GENERIC_LIST(kNullablePointList, NullableElement),
    // the nullable element through an output record
    {kNullablePointList.name, "SqGetItemNoCheck",
     reinterpret_cast<void *>(&GenericEntries<kNullablePointList, NullableElement>::SqGetItemNoCheckOut)},
    ZSTANDIN_GENERIC_POSITIONAL(kStringIList, StringElement),
    ZSTANDIN_GENERIC_SHARED(kStringIList, StringElement),
    ZSTANDIN_GENERIC_ENTRY(kStringIList, StringElement, SqGetItemNoCheck),
    ZSTANDIN_GENERIC_TYPE_BUILTINS(kStringIList),
    ZSTANDIN_GENERIC_UNPLACED(kStringICol, StringElement),
    ZSTANDIN_GENERIC_SHARED(kStringICol, StringElement),
    ZSTANDIN_GENERIC_TYPE_BUILTINS(kStringICol),
};

const MethodTableRegistrar kRegistrar({ZORVIK_ASSEMBLY_NAME, MethodOrigin::hand_written, kMethods,
                                       sizeof kMethods / sizeof kMethods[0]});

template <typename E> std::shared_ptr<GenericCollectionBase> made(const GenericClass &owner) {
    return std::make_shared<GenericCollection<E>>(generic_list_type(owner.element_type));
}

} // namespace

std::shared_ptr<GenericCollectionBase> new_generic_collection(const std::string &code) {
    if (code == "1C150A13") {
        return made<Int32Element>(kInt32List);
    }
    if (code == "FAEE3A42") {
        return made<Int16Element>(kInt16List);
    }
    if (code == "36D2EF95") {
        return made<HandleElement>(kAssumedObjectList);
    }
    if (code == "54BE9857") {
        return made<HandleElement>(kMatrixList);
    }
    if (code == "78C1ECB3") {
        return made<NullableElement>(kNullablePointList);
    }
    if (code == "B3A70401") {
        return made<StringElement>(kStringIList);
    }
    return nullptr;
}

} // namespace zstandin
