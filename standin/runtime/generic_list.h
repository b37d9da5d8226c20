// The managed objects behind the generic-instance classes of lists, list
// interfaces and collection interfaces: a `List<T>` of one generic code, a
// generic collection (generic_collection.h: its items, its version, which
// its enumerators compare) that also notes the entries called on it and
// whether its bulk entries take managed sources.  The list interface and
// the collection interface of a code are served by the same object.
#ifndef ZORVIK_STANDIN_RUNTIME_GENERIC_LIST_H
#define ZORVIK_STANDIN_RUNTIME_GENERIC_LIST_H

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "standin/runtime/bounded_log.h"
#include "standin/runtime/generic_collection.h"

namespace zstandin {

class GenericList final : public GenericCollection {
  public:
    explicit GenericList(const GenericCode &code);
    // A managed class that is a list of the code (an XMP collection).
    GenericList(const GenericCode &code, std::shared_ptr<RuntimeType> type);

    bool bulk = true; // SqInplaceConcat and MpSetItems take managed sources
    // The entries called on the list, with their integer arguments: the last
    // kCallLines, as a protocol collection keeps them.
    static constexpr size_t kCallLines = 256;
    void record(const char *method, std::initializer_list<int64_t> arguments = {});
    BoundedLog<std::string> calls{kCallLines};
};

// The run-time type of the lists of a code, ``List`1[T]``.
std::shared_ptr<RuntimeType> generic_list_type(const GenericCode &code);

// Equality of two items as the list's Equals compares them (numbers and
// texts by value, managed objects by Equals, Python objects by identity).
bool generic_items_equal(const GenericItem &a, const GenericItem &b);
// Their order for Sort: negative, zero or positive; nullopt for items
// without one (managed and Python objects, but null, which comes first).
std::optional<int> generic_items_order(const GenericItem &a, const GenericItem &b);
// Another item of the same value (a Python object with a reference of its
// own; null when none could be taken).
GenericItem copy_generic_item(const GenericItem &item);
std::vector<GenericItem> copy_generic_items(const std::vector<GenericItem> &items);
// The string form of an item ("null" for none).
std::string generic_item_text(const GenericItem &item);

void raise_generic_index_out_of_range();
void raise_generic_unordered();

} // namespace zstandin

#endif
