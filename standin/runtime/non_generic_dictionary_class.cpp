// The wrapper class of the untyped dictionary: adding, removing and clearing
// entries, its two flags, and its keys and values, handed out as copies in
// new managed collections.  Length, membership and enumeration are the
// protocol entries'.  Entries removed are dropped once the change is done:
// a Python key's or value's finaliser may change the dictionary.
#include <optional>

#include "standin/runtime/non_generic_dictionary.h"
#include "standin/runtime/released_items.h"

namespace zstandin {

namespace {

constexpr const char *kClass = kNonGenericDictionaryClass.name;

std::shared_ptr<ItemDictionary> dictionary_behind(const ManagedCall &call, const void *handle) {
    return object_of_class<ItemDictionary>(call, handle, kNonGenericDictionaryClass);
}

// A key as the dictionary takes it: System.ArgumentNullException for null.
std::optional<ProtocolItem> key_argument(const ManagedCall &call, const VariantArg *key) {
    std::optional<ProtocolItem> item = ProtocolItem::from_variant(call, key);
    if (item && item->is_null()) {
        raise_managed_exception("System.ArgumentNullException", "Value cannot be null. (Parameter 'key')");
        return std::nullopt;
    }
    return item;
}

std::optional<size_t> position_of(const ItemDictionary &dictionary, const ProtocolItem &key) {
    for (size_t i = 0; i < dictionary.items.size(); ++i) {
        if (dictionary.items[i].equals(key)) {
            return i;
        }
    }
    return std::nullopt;
}

void call_000_Add(void *self, const VariantArg *key, const VariantArg *value) {
    ManagedCall call(kClass, __func__);
    std::shared_ptr<ItemDictionary> dictionary = dictionary_behind(call, self);
    std::optional<ProtocolItem> added_key, added_value;
    if (!dictionary || !(added_key = key_argument(call, key)) ||
        !(added_value = ProtocolItem::from_variant(call, value))) {
        return;
    }
    if (position_of(*dictionary, *added_key)) {
        raise_managed_exception("System.ArgumentException", "An item with the same key has already been added.");
        return;
    }
    dictionary->items.push_back(std::move(*added_key));
    dictionary->values.push_back(std::move(*added_value));
}

// An absent key is no error.
void call_000_Remove(void *self, const VariantArg *key) {
    ManagedCall call(kClass, __func__);
    std::shared_ptr<ItemDictionary> dictionary = dictionary_behind(call, self);
    std::optional<ProtocolItem> removed;
    if (!dictionary || !(removed = key_argument(call, key))) {
        return;
    }
    ReleasedItems<ProtocolItem> released;
    if (std::optional<size_t> at = position_of(*dictionary, *removed)) {
        released.take(dictionary->items, *at);
        if (*at < dictionary->values.size()) {
            released.take(dictionary->values, *at);
        }
    }
}

void call_000_Clear(void *self) {
    ManagedCall call(kClass, __func__);
    ReleasedItems<ProtocolItem> released;
    if (std::shared_ptr<ItemDictionary> dictionary = dictionary_behind(call, self)) {
        released.take_all(dictionary->items);
        released.take_all(dictionary->values);
    }
}

// Both flags are false: the dictionary grows and changes.
int32_t unset_flag(const char *entry, const void *self) {
    ManagedCall call(kClass, entry);
    dictionary_behind(call, self);
    return 0;
}

int32_t get_IsFixedSize(void *self) { return unset_flag(__func__, self); }
int32_t get_IsReadOnly(void *self) { return unset_flag(__func__, self); }

// Copies of the keys or the values in a new collection, handed back as kind 0.
void hand_out_copies(const char *entry, const void *self, std::vector<ProtocolItem> ItemDictionary::*part,
                     VariantArg *out) {
    ManagedCall call(kClass, entry);
    std::shared_ptr<ItemDictionary> dictionary = dictionary_behind(call, self);
    if (!dictionary) {
        return;
    }
    auto copies = std::make_shared<ItemCollection>(flavour_type("collection"), false);
    for (const ProtocolItem &item : (*dictionary).*part) {
        copies->items.push_back(item.copy());
    }
    *out = {0, handles().add(copies)};
}

void get_Keys(void *self, VariantArg *out) { hand_out_copies(__func__, self, &ItemDictionary::items, out); }
void get_Values(void *self, VariantArg *out) { hand_out_copies(__func__, self, &ItemDictionary::values, out); }

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kClass, call_000_Remove),
    ZSTANDIN_METHOD(kClass, call_000_Add),
    ZSTANDIN_METHOD(kClass, call_000_Clear),
    ZSTANDIN_METHOD(kClass, get_IsFixedSize),
    ZSTANDIN_METHOD(kClass, get_IsReadOnly),
    ZSTANDIN_METHOD(kClass, get_Keys),
    ZSTANDIN_METHOD(kClass, get_Values),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
