#include "standin/runtime/handle_table.h"

#include <utility>

#include "standin/runtime/never_destroyed.h"

namespace zstandin {

namespace {

// Handles lie in a range no allocator hands out, spaced like aligned
// pointers: a handle taken for a pointer faults at once.
constexpr uintptr_t kFirstHandle = 0x5A5A00000000u;
constexpr uintptr_t kHandleStride = 16;
static_assert(sizeof(void *) == 8, "handles are laid out for 64-bit processes");

} // namespace

void *HandleTable::add(std::shared_ptr<ManagedObject> object) {
    uint64_t serial = next_serial_++;
    objects_.emplace(serial, std::move(object));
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
        ++release_count_;
    }
    return state;
}

void HandleTable::clear() {
    auto released = std::move(objects_);
    objects_.clear();
}

HandleTable &handles() {
    static HandleTable &instance = never_destroyed<HandleTable>();
    return instance;
}

} // namespace zstandin
