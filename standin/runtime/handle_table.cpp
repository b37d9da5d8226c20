#include "standin/runtime/handle_table.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "standin/runtime/never_destroyed.h"

namespace zstandin {

namespace {

// Handles lie in a range no allocator hands out, spaced like aligned
// pointers: a handle taken for a pointer faults at once.
constexpr uintptr_t kFirstHandle = 0x5A5A00000000u;
constexpr uintptr_t kHandleStride = 16;
static_assert(sizeof(void *) == 8, "handles are laid out for 64-bit processes");

bool reuse_requested() {
    const char *setting = std::getenv("ZORVIK_STANDIN_REUSE_HANDLES");
    return setting != nullptr && std::strcmp(setting, "1") == 0;
}

} // namespace

void *HandleTable::add(std::shared_ptr<ManagedObject> object) {
    // What may fail (the free list's room, the map's node) comes before the
    // table changes, so a failure leaves it as it was.
    const bool reused = reuse_values_ && !free_.empty();
    const uint64_t serial = reused ? free_.back() : next_serial_;
    if (reuse_values_ && !reused && free_.capacity() <= serial) {
        free_.reserve(2 * (serial + 1));
    }
    objects_.emplace(serial, std::move(object));
    if (reused) {
        free_.pop_back();
        ++reuse_count_;
    } else {
        ++next_serial_;
    }
    return reinterpret_cast<void *>(kFirstHandle + serial * kHandleStride);
}

HandleState HandleTable::classify(const void *handle, uint64_t &serial) const {
    if (handle == nullptr) {
        return HandleState::null;
    }
    auto value = reinterpret_cast<uintptr_t>(handle);
    if (value < kFirstHandle || (value - kFirstHandle) % kHandleStride != 0) {
        return HandleState::unknown;
    }
    serial = (value - kFirstHandle) / kHandleStride;
    if (serial >= next_serial_) {
        return HandleState::unknown;
    }
    return objects_.count(serial) != 0 ? HandleState::live : HandleState::released;
}

std::shared_ptr<ManagedObject> HandleTable::find(const void *handle, HandleState &state) const {
    uint64_t serial = 0;
    state = classify(handle, serial);
    return state == HandleState::live ? objects_.at(serial) : nullptr;
}

HandleState HandleTable::release(const void *handle) {
    uint64_t serial = 0;
    HandleState state = classify(handle, serial);
    if (state == HandleState::live) {
        auto entry = objects_.find(serial);
        // The object dies after the table is consistent again: its destructor
        // may drop Python references, and Python may release handles.
        std::shared_ptr<ManagedObject> object = std::move(entry->second);
        objects_.erase(entry);
        if (reuse_values_) {
            free_.push_back(serial); // within its capacity
        }
        ++release_count_;
    }
    return state;
}

void HandleTable::clear() {
    auto released = std::move(objects_);
    objects_.clear();
    for (auto &entry : released) {
        entry.second.reset();
    }
    // For a later start, once the objects are gone: no handle their
    // destructors make takes one of these values.
    if (reuse_values_) {
        for (const auto &entry : released) {
            free_.push_back(entry.first); // within its capacity
        }
    }
}

HandleTable &handles() {
    static HandleTable &instance = never_destroyed<HandleTable>(reuse_requested());
    return instance;
}

} // namespace zstandin
