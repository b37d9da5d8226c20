#include "standin/runtime/generic_control.h"

#include <memory>
#include <string>

#include "standin/runtime/control_boundary.h"
#include "standin/runtime/generic_collection.h"
#include "standin/runtime/handle_table.h"
#include "standin/runtime/managed_fault.h"

namespace {

using zstandin::GenericCollection;
using zstandin::guarded;
using zstandin::GenericItem;

std::shared_ptr<zstandin::ManagedObject> live(const void *handle) {
    zstandin::HandleState state;
    return zstandin::handles().find(handle, state);
}

std::shared_ptr<GenericCollection> collection(const void *handle) {
    return std::dynamic_pointer_cast<GenericCollection>(live(handle));
}

// Applies `change` to a live collection: 1, or -1 for another handle (and
// after raising what the change ran out of).
template <typename Change> int32_t steer(const void *handle, Change change) {
    std::shared_ptr<GenericCollection> self = collection(handle);
    if (!self) {
        return -1;
    }
    return guarded([&] { change(*self); }) ? 1 : -1;
}

int32_t append(const void *handle, GenericItem item) {
    return steer(handle, [&item](GenericCollection &self) {
        self.items.push_back(std::move(item));
        ++self.version;
    });
}

} // namespace

void *zstandin_generic_new(const char *code) {
    return guarded([&]() -> void * {
               const zstandin::GenericCode *found = code != nullptr ? zstandin::find_generic_code(code) : nullptr;
               return found != nullptr ? zstandin::handles().add(zstandin::new_generic_sequence(*found)) : nullptr;
           })
        .value_or(nullptr);
}

void *zstandin_generic_new_enumerator(const void *source) {
    std::shared_ptr<GenericCollection> self = collection(source);
    if (!self) {
        return nullptr;
    }
    return guarded([&] {
               return zstandin::handles().add(std::make_shared<zstandin::GenericEnumerator>(std::move(self)));
           })
        .value_or(nullptr);
}

int32_t zstandin_generic_add_int(const void *handle, int64_t value) { return append(handle, {value}); }
int32_t zstandin_generic_add_uint(const void *handle, uint64_t value) { return append(handle, {value}); }
int32_t zstandin_generic_add_float(const void *handle, double value) { return append(handle, {value}); }

int32_t zstandin_generic_add_text(const void *handle, const uint16_t *units, int32_t count) {
    if (count < 0) {
        return append(handle, {});
    }
    return guarded([&] {
               return append(handle, {std::u16string(reinterpret_cast<const char16_t *>(units),
                                                     static_cast<size_t>(count))});
           })
        .value_or(-1);
}

int32_t zstandin_generic_add_bytes(const void *handle, const uint8_t *data, int32_t count) {
    if (count < 0) {
        return append(handle, {});
    }
    return guarded([&] { return append(handle, {std::vector<uint8_t>(data, data + count)}); }).value_or(-1);
}

int32_t zstandin_generic_add_handle(const void *handle, const void *item) {
    if (item == nullptr) {
        return append(handle, {});
    }
    std::shared_ptr<zstandin::ManagedObject> object = live(item);
    if (!object) {
        return collection(handle) ? 0 : -1;
    }
    return guarded([&] {
               std::shared_ptr<zstandin::ManagedObject> copy = object->boxed_copy();
               return append(handle, {copy ? copy : object});
           })
        .value_or(-1);
}

int32_t zstandin_generic_add_object(const void *handle, PyObject *item) {
    std::optional<zstandin::PyRef> kept = zstandin::PyRef::take(item);
    if (!kept) {
        return collection(handle) ? 0 : -1;
    }
    return append(handle, {std::move(*kept)});
}

int32_t zstandin_generic_enumerate(const void *handle, int32_t mode, PyObject *iterator) {
    // The iterator it replaces may be dropped for the last time.
    return zstandin::controlled([&] {
               std::optional<zstandin::PyRef> kept;
               if (mode == 1 && !(kept = zstandin::PyRef::take(iterator))) {
                   return 0;
               }
               return steer(handle, [&](GenericCollection &self) {
                   self.enumeration = mode == 1   ? zstandin::GenericEnumeration::PythonIterator
                                      : mode == 2 ? zstandin::GenericEnumeration::Null
                                                  : zstandin::GenericEnumeration::Items;
                   self.python_iterator = std::move(kept);
               });
           })
        .value_or(-1);
}

int32_t zstandin_generic_fail_at(const void *handle, int64_t index) {
    return steer(handle, [index](GenericCollection &self) { self.fail_at = index; });
}

int32_t zstandin_generic_misreport(const void *handle, const char *method, int32_t status, int32_t raise,
                                   int32_t deliver) {
    return steer(handle, [&](GenericCollection &self) {
        self.misreports[method != nullptr ? method : ""] = {status, raise != 0, deliver != 0};
    });
}
