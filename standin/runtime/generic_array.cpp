#include "standin/runtime/generic_array.h"

#include <algorithm>

#include "standin/runtime/generic_array_entries.h"

namespace zstandin {

GenericArray::GenericArray(const GenericArrayClass &owner, size_t length)
    : ItemCollection(runtime_type_named(owner.type_name, "System.Array"), true), owner(owner) {
    items.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        items.push_back(owner.blank(owner));
    }
}

std::shared_ptr<GenericArray> generic_array_of(const ManagedCall &call, const void *handle,
                                               const GenericArrayClass &owner) {
    std::shared_ptr<ManagedObject> object = call.instance(handle);
    if (!object) {
        return nullptr;
    }
    auto array = std::dynamic_pointer_cast<GenericArray>(object);
    if (!array || &array->owner != &owner) {
        raise_invalid_cast(object->runtime_type()->full_name(), owner.type_name);
        return nullptr;
    }
    return array;
}

namespace generic_array {

int32_t set_items(ArrayCall &open, const VariantArg *source, int32_t start, int32_t count, int32_t step) {
    GenericArray &self = *open.self;
    if (!self.bulk || source->kind > 1 || source->value == nullptr) {
        return 0;
    }
    auto from = std::dynamic_pointer_cast<GenericArray>(open.call.instance(source->value));
    if (!from || &from->owner != &self.owner || static_cast<int64_t>(from->items.size()) != count) {
        return 0;
    }
    for (int64_t k = 0; k < count; ++k) {
        if (!open.in_range(start + k * static_cast<int64_t>(step))) {
            raise_index_out_of_range();
            return 0;
        }
    }
    std::vector<ProtocolItem> copies; // the source may be the array itself
    for (const ProtocolItem &item : from->items) {
        copies.push_back(item.copy());
    }
    const int64_t written = self.decline_after < 0 ? count : std::min<int64_t>(self.decline_after, count);
    for (int64_t k = 0; k < written; ++k) {
        self.items[start + k * static_cast<int64_t>(step)] = std::move(copies[k]);
    }
    return written == count ? 1 : 0;
}

} // namespace generic_array

} // namespace zstandin
