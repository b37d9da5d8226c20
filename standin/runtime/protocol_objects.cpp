#include "standin/runtime/protocol_objects.h"

#include <unordered_map>

#include "standin/runtime/managed_exception.h"
#include "standin/runtime/never_destroyed.h"

namespace zstandin {

namespace {

std::unordered_map<std::string, EnumeratedItems> &enumerated_types() {
    static auto &by_type = never_destroyed<std::unordered_map<std::string, EnumeratedItems>>();
    return by_type;
}

EnumeratedItems items_of_type(const RuntimeType &type) {
    for (const RuntimeType *level = &type; level != nullptr; level = level->base().get()) {
        auto found = enumerated_types().find(level->full_name());
        if (found != enumerated_types().end()) {
            return found->second;
        }
    }
    return nullptr;
}

// A collection of the items of an enumerated type's object as they are now,
// of that type; null with a managed exception or Python error pending.
std::shared_ptr<ItemCollection> items_now(const ManagedCall &call, const ManagedObject &object,
                                          EnumeratedItems items_of, std::shared_ptr<RuntimeType> type) {
    std::optional<std::vector<ProtocolItem>> items = items_of(call, object);
    if (!items) {
        return nullptr;
    }
    auto collection = std::make_shared<ItemCollection>(std::move(type), true);
    collection->items = std::move(*items);
    return collection;
}

} // namespace

void CollectionSteering::arm_misreport(const std::string &method, int32_t status, bool raise) {
    misreports_[method] = Misreport{status, raise};
}

std::optional<int32_t> CollectionSteering::take_misreport(const char *method) {
    auto armed = misreports_.find(method);
    if (armed == misreports_.end()) {
        return std::nullopt;
    }
    Misreport misreport = armed->second;
    misreports_.erase(armed);
    if (misreport.raise) {
        raise_managed_exception("System.InvalidOperationException", "misreported status");
    }
    return misreport.status;
}

std::string call_line(const char *method, std::initializer_list<int64_t> arguments) {
    std::string line = method;
    for (int64_t argument : arguments) {
        line += ' ' + std::to_string(argument);
    }
    return line;
}

void CollectionSteering::record(const char *method, std::initializer_list<int64_t> arguments) {
    calls.add(call_line(method, arguments));
}

std::shared_ptr<ItemCollection> collection_of(const ManagedCall &call, const void *handle, Protocol protocol,
                                              bool reading) {
    std::shared_ptr<ManagedObject> object = call.instance(handle);
    if (!object) {
        return nullptr;
    }
    auto collection = std::dynamic_pointer_cast<ItemCollection>(object);
    if (!collection && reading && is_assignable_to(*object->runtime_type(), protocol)) {
        if (EnumeratedItems items_of = items_of_type(*object->runtime_type())) {
            return items_now(call, *object, items_of, object->runtime_type());
        }
    }
    if (!collection || !is_assignable_to(*collection->runtime_type(), protocol)) {
        raise_invalid_cast(*object->runtime_type(), protocol);
        return nullptr;
    }
    return collection;
}

std::shared_ptr<ItemEnumerator> enumerator_of(const ManagedCall &call, const void *handle) {
    std::shared_ptr<ManagedObject> object = call.instance(handle);
    if (!object) {
        return nullptr;
    }
    auto enumerator = std::dynamic_pointer_cast<ItemEnumerator>(object);
    if (!enumerator) {
        raise_invalid_cast(*object->runtime_type(), Protocol::Enumerator);
    }
    return enumerator;
}

void add_enumerated_type(const char *type_name, EnumeratedItems items) {
    enumerated_types().emplace(type_name, items);
}

std::shared_ptr<ItemCollection> enumerated_collection(const ManagedCall &call, const void *handle) {
    std::shared_ptr<ManagedObject> object = call.instance(handle);
    if (!object) {
        return nullptr;
    }
    if (auto collection = std::dynamic_pointer_cast<ItemCollection>(object)) {
        if (is_assignable_to(*collection->runtime_type(), Protocol::Enumerable)) {
            return collection;
        }
    } else if (EnumeratedItems items_of = items_of_type(*object->runtime_type())) {
        return items_now(call, *object, items_of, flavour_type("enumerable"));
    }
    raise_invalid_cast(*object->runtime_type(), Protocol::Enumerable);
    return nullptr;
}

void raise_invalid_cast(const RuntimeType &from, Protocol to) {
    raise_invalid_cast(from.full_name(), protocol_type(to)->full_name());
}

void raise_fixed_size() { raise_managed_exception("System.NotSupportedException", "Collection was of a fixed size."); }

bool capacity_refused(int32_t count) {
    if (count >= 0) {
        return false;
    }
    raise_managed_exception("System.ArgumentOutOfRangeException", "Non-negative number required.");
    return true;
}

void raise_index_out_of_range() {
    raise_managed_exception("System.ArgumentOutOfRangeException",
                            "Index was out of range. Must be non-negative and less than the size of the collection.");
}

} // namespace zstandin
