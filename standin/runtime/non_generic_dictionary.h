// The root image model's untyped dictionary: a protocol collection whose
// items are its keys, so that the collection entries give the length,
// membership and enumeration of the keys, as a managed dictionary's do.
// Entries keep the order they were added in.
#ifndef ZORVIK_STANDIN_RUNTIME_NON_GENERIC_DICTIONARY_H
#define ZORVIK_STANDIN_RUNTIME_NON_GENERIC_DICTIONARY_H

#include <vector>

#include "standin/runtime/class_builtins.h"
#include "standin/runtime/protocol_objects.h"
#include "standin_managed_classes.h"

namespace zstandin {

inline constexpr ManagedClass kNonGenericDictionaryClass = kManaged_CB42E7DC;

class ItemDictionary : public ItemCollection {
  public:
    ItemDictionary() : ItemCollection(class_type(kNonGenericDictionaryClass), false) {}

    // The value of key items[i] is values[i] (the control API's item
    // functions add keys only: such a key has no value).
    std::vector<ProtocolItem> values;
};

} // namespace zstandin

#endif
