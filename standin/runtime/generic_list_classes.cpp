// The generic-instance classes of the ready lists of numbers, nullable
// values and strings, the list interfaces and collection interfaces: every
// entry of the module's host tables, in the element's form (the lists of
// class elements are generated, standin_lists.cpp).  The list interface and the collection interface of String
// serve one object (a List<String>).
#include "standin/runtime/generic_list_classes.h"

#include "standin/runtime/generic_list_entries.h"

namespace zstandin {

namespace {

constexpr GenericListClass kInt32List{"Zorvik.Tiblor.Generic.SiApiList_1C150A13", "1C150A13", nullptr};
constexpr GenericListClass kNullablePointList{"Zorvik.Tiblor.Generic.SiApiList_78C1ECB3", "78C1ECB3", nullptr};
constexpr GenericListClass kInt16List{"Zorvik.Tiblor.Generic.SiApiList_FAEE3A42", "FAEE3A42", nullptr};
constexpr GenericListClass kStringIList{"Zorvik.Tiblor.Generic.SiApiCntList_B3A70401", "B3A70401", "IList"};
constexpr GenericListClass kStringICol{"Zorvik.Tiblor.Generic.SiApiCntCollection_B3A70401", "B3A70401", "ICollection"};
// The CMX document tree's: its pages, layers and elements, each list
// interface and collection interface serving one object.
constexpr GenericListClass kPageIList{"Zorvik.Tiblor.Generic.SiApiCntList_3E18B79F", "3E18B79F", "IList"};
constexpr GenericListClass kPageICol{"Zorvik.Tiblor.Generic.SiApiCntCollection_3E18B79F", "3E18B79F", "ICollection"};
constexpr GenericListClass kLayerIList{"Zorvik.Tiblor.Generic.SiApiCntList_16899D9A", "16899D9A", "IList"};
constexpr GenericListClass kLayerICol{"Zorvik.Tiblor.Generic.SiApiCntCollection_16899D9A", "16899D9A",
                                      "ICollection"};
constexpr GenericListClass kElementIList{"Zorvik.Tiblor.Generic.SiApiCntList_E27021A2", "E27021A2", "IList"};
constexpr GenericListClass kElementICol{"Zorvik.Tiblor.Generic.SiApiCntCollection_E27021A2", "E27021A2",
                                        "ICollection"};
// Those of IXmpType serve the XMP collections (xmp_collection_classes.cpp).
constexpr GenericListClass kXmpTypeIList{"Zorvik.Tiblor.Generic.SiApiCntList_4559CA34", "4559CA34", "IList"};
constexpr GenericListClass kXmpTypeICol{"Zorvik.Tiblor.Generic.SiApiCntCollection_4559CA34", "4559CA34",
                                        "ICollection"};

// An Int16 read without a check is answered widened with its sign.
int32_t int16_unchecked(void *handle, int32_t index) {
    return GenericListEntries<kInt16List, NumberArg<int16_t>>::SqGetItemNoCheck<int16_t>(handle, index);
}

const MethodEntry kMethods[] = {
    ZSTANDIN_GENERIC_LIST(kInt32List, NumberArg<int32_t>),
    ZSTANDIN_GENERIC_DIRECT_READ(kInt32List, NumberArg<int32_t>, int32_t),
    ZSTANDIN_GENERIC_LIST(kInt16List, NumberArg<int16_t>),
    MethodEntry{kInt16List.name, "SqGetItemNoCheck", entry_address<&int16_unchecked>},
    ZSTANDIN_GENERIC_LIST(kNullablePointList, NullableArg),
    // the nullable element through an output record
    MethodEntry{kNullablePointList.name, "SqGetItemNoCheck",
                entry_address<&GenericListEntries<kNullablePointList, NullableArg>::SqGetItemNoCheckOut>},
    ZSTANDIN_GENERIC_POSITIONAL(kStringIList, StringArg),
    ZSTANDIN_GENERIC_SHARED(kStringIList, StringArg),
    ZSTANDIN_GENERIC_DIRECT_READ(kStringIList, StringArg, PyObject *),
    ZSTANDIN_GENERIC_TYPE_BUILTINS(kStringIList),
    ZSTANDIN_GENERIC_UNPLACED(kStringICol, StringArg),
    ZSTANDIN_GENERIC_SHARED(kStringICol, StringArg),
    ZSTANDIN_GENERIC_TYPE_BUILTINS(kStringICol),
#define ZSTANDIN_GENERIC_HANDLE_ILIST(ilist, icol)                                                               \
    ZSTANDIN_GENERIC_POSITIONAL(ilist, HandleArg), ZSTANDIN_GENERIC_SHARED(ilist, HandleArg),                     \
        ZSTANDIN_GENERIC_DIRECT_READ(ilist, HandleArg, void *), ZSTANDIN_GENERIC_TYPE_BUILTINS(ilist),           \
        ZSTANDIN_GENERIC_UNPLACED(icol, HandleArg), ZSTANDIN_GENERIC_SHARED(icol, HandleArg),                    \
        ZSTANDIN_GENERIC_TYPE_BUILTINS(icol)
    ZSTANDIN_GENERIC_HANDLE_ILIST(kPageIList, kPageICol),
    ZSTANDIN_GENERIC_HANDLE_ILIST(kLayerIList, kLayerICol),
    ZSTANDIN_GENERIC_POSITIONAL(kElementIList, VariantElementArg),
    ZSTANDIN_GENERIC_SHARED(kElementIList, VariantElementArg),
    MethodEntry{kElementIList.name, "SqGetItemNoCheck",
                entry_address<&GenericListEntries<kElementIList, VariantElementArg>::SqGetItemNoCheckOut>},
    ZSTANDIN_GENERIC_TYPE_BUILTINS(kElementIList),
    ZSTANDIN_GENERIC_UNPLACED(kElementICol, VariantElementArg),
    ZSTANDIN_GENERIC_SHARED(kElementICol, VariantElementArg),
    ZSTANDIN_GENERIC_TYPE_BUILTINS(kElementICol),
    ZSTANDIN_GENERIC_POSITIONAL(kXmpTypeIList, VariantElementArg),
    ZSTANDIN_GENERIC_SHARED(kXmpTypeIList, VariantElementArg),
    // the interface's element through an output record
    MethodEntry{kXmpTypeIList.name, "SqGetItemNoCheck",
                entry_address<&GenericListEntries<kXmpTypeIList, VariantElementArg>::SqGetItemNoCheckOut>},
    ZSTANDIN_GENERIC_TYPE_BUILTINS(kXmpTypeIList),
    ZSTANDIN_GENERIC_UNPLACED(kXmpTypeICol, VariantElementArg),
    ZSTANDIN_GENERIC_SHARED(kXmpTypeICol, VariantElementArg),
    ZSTANDIN_GENERIC_TYPE_BUILTINS(kXmpTypeICol),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

std::shared_ptr<GenericList> new_generic_list(const std::string &code) {
    // The lists of class elements are generated (standin_lists.cpp).
    for (const char *served : {"1C150A13", "FAEE3A42", "78C1ECB3", "B3A70401", "3E18B79F", "16899D9A", "E27021A2"}) {
        if (code == served) {
            return std::make_shared<GenericList>(*find_generic_code(code));
        }
    }
    if (find_generic_list_class(code) != nullptr) {
        return std::make_shared<GenericList>(*find_generic_code(code));
    }
    return nullptr;
}

} // namespace zstandin
