#include "standin/runtime/protocol_control.h"

#include <memory>
#include <string>

#include "standin/runtime/control_boundary.h"
#include "standin/runtime/handle_table.h"
#include "standin/runtime/managed_fault.h"
#include "standin/runtime/non_generic_dictionary.h"
#include "standin/runtime/protocol_objects.h"
#include "standin/runtime/text_out.h"

namespace {

using zstandin::CollectionSteering;
using zstandin::guarded;
using zstandin::ItemCollection;
using zstandin::ProtocolItem;

std::shared_ptr<zstandin::ManagedObject> live(const void *handle) {
    zstandin::HandleState state;
    return zstandin::handles().find(handle, state);
}

std::shared_ptr<ItemCollection> collection(const void *handle) {
    return std::dynamic_pointer_cast<ItemCollection>(live(handle));
}

const ProtocolItem *item_at(const void *handle, int64_t index) {
    std::shared_ptr<ItemCollection> self = collection(handle);
    if (!self || index < 0 || index >= static_cast<int64_t>(self->items.size())) {
        return nullptr;
    }
    return &self->items[index];
}

std::shared_ptr<zstandin::CollectionSteering> steered(const void *handle) {
    return std::dynamic_pointer_cast<zstandin::CollectionSteering>(live(handle));
}

// Applies `change` to a live collection (or steered object): 1, or -1 for
// another handle (and after raising what the change ran out of).
template <typename Target = ItemCollection, typename Change> int32_t steer(const void *handle, Change change) {
    std::shared_ptr<Target> self = std::dynamic_pointer_cast<Target>(live(handle));
    if (!self) {
        return -1;
    }
    return guarded([&] { change(*self); }) ? 1 : -1;
}

// A new handle to what `make` makes (null: nothing to make), or null after
// raising what making it ran out of.
template <typename Make> void *made(Make make) {
    return guarded([&]() -> void * {
               std::shared_ptr<zstandin::ManagedObject> object = make();
               return object ? zstandin::handles().add(std::move(object)) : nullptr;
           })
        .value_or(nullptr);
}

} // namespace

void *zstandin_protocol_new(const char *flavour) {
    return made([&]() -> std::shared_ptr<zstandin::ManagedObject> {
        std::string name = flavour != nullptr ? flavour : "";
        std::shared_ptr<zstandin::RuntimeType> type = zstandin::flavour_type(name);
        if (!type || name == "enumerator") {
            return nullptr;
        }
        if (name == "resource") {
            return std::make_shared<zstandin::Resource>();
        }
        return std::make_shared<ItemCollection>(std::move(type), name == "array");
    });
}

void *zstandin_new_dictionary() {
    return made([] { return std::make_shared<zstandin::ItemDictionary>(); });
}

void *zstandin_protocol_new_enumerator(const void *source) {
    std::shared_ptr<ItemCollection> self = collection(source);
    if (!self) {
        return nullptr;
    }
    return made([&] { return std::make_shared<zstandin::ItemEnumerator>(std::move(self)); });
}

int32_t zstandin_protocol_add_object(const void *handle, PyObject *item, int32_t kind) {
    std::shared_ptr<ItemCollection> self = collection(handle);
    if (!self) {
        return -1;
    }
    return guarded([&] {
               std::optional<ProtocolItem> kept = ProtocolItem::python(item, static_cast<uint32_t>(kind));
               if (!kept) {
                   return 0;
               }
               self->items.push_back(std::move(*kept));
               return 1;
           })
        .value_or(-1);
}

int32_t zstandin_protocol_add_handle(const void *handle, const void *item) {
    std::shared_ptr<ItemCollection> self = collection(handle);
    if (!self) {
        return -1;
    }
    std::shared_ptr<zstandin::ManagedObject> object = live(item);
    if (item != nullptr && !object) {
        return 0;
    }
    return guarded([&] {
               self->items.push_back(object ? ProtocolItem::managed(std::move(object)) : ProtocolItem::null_item());
           })
               ? 1
               : -1;
}

int64_t zstandin_protocol_size(const void *handle) {
    std::shared_ptr<ItemCollection> self = collection(handle);
    return self ? static_cast<int64_t>(self->items.size()) : -1;
}

int32_t zstandin_protocol_item_kind(const void *handle, int64_t index) {
    const ProtocolItem *item = item_at(handle, index);
    if (item == nullptr) {
        return -1;
    }
    return item->is_null() ? 0 : item->python_object() != nullptr ? 1 : 2;
}

PyObject *zstandin_protocol_item_object(const void *handle, int64_t index) {
    const ProtocolItem *item = item_at(handle, index);
    return item != nullptr && item->python_object() != nullptr ? item->to_python() : nullptr;
}

int64_t zstandin_protocol_item_text(const void *handle, int64_t index, char *buffer, int64_t size) {
    const ProtocolItem *item = item_at(handle, index);
    const zstandin::ManagedObject *object = item != nullptr ? item->managed_object() : nullptr;
    if (object == nullptr) {
        return -1;
    }
    return guarded([&] { return zstandin::copy_text_out(object->to_string(), buffer, size); }).value_or(-1);
}

int32_t zstandin_protocol_enumerate(const void *handle, int32_t mode, PyObject *iterator) {
    // The iterator it replaces may be dropped for the last time.
    return zstandin::controlled([&] {
               std::optional<zstandin::PyRef> kept;
               if (mode == 1 && !(kept = zstandin::PyRef::take(iterator))) {
                   return 0;
               }
               return steer(handle, [&](ItemCollection &self) {
                   self.enumeration = mode == 1   ? zstandin::Enumeration::PythonIterator
                                      : mode == 2 ? zstandin::Enumeration::Null
                                                  : zstandin::Enumeration::Items;
                   self.python_iterator = std::move(kept);
               });
           })
        .value_or(-1);
}

int32_t zstandin_protocol_fail_enumeration_at(const void *handle, int64_t index) {
    return steer(handle, [index](ItemCollection &self) { self.fail_at = index; });
}

int32_t zstandin_protocol_bias_length(const void *handle, int32_t bias) {
    return steer<CollectionSteering>(handle, [bias](CollectionSteering &self) { self.length_bias = bias; });
}

int32_t zstandin_protocol_bulk(const void *handle, int32_t enabled) {
    return steer<CollectionSteering>(handle, [enabled](CollectionSteering &self) { self.bulk = enabled != 0; });
}

int32_t zstandin_protocol_misreport(const void *handle, const char *method, int32_t status, int32_t raise) {
    return steer<CollectionSteering>(handle, [&](CollectionSteering &self) { self.arm_misreport(method, status, raise != 0); });
}

int64_t zstandin_protocol_calls(const void *handle, char *buffer, int64_t size) {
    std::shared_ptr<CollectionSteering> self = steered(handle);
    if (!self) {
        return -1;
    }
    return guarded([&] { return zstandin::copy_text_out(lines_text(self->calls), buffer, size); }).value_or(-1);
}

int32_t zstandin_protocol_calls_clear(const void *handle) {
    return steer<CollectionSteering>(handle, [](CollectionSteering &self) { self.calls.clear(); });
}
