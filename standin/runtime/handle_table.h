// Managed handles: opaque values standing for objects of the stand-in
// runtime.  Every handle handed out is a distinct value, never reused in the
// process, so a released or invented handle is always recognised.
#ifndef ZORVIK_STANDIN_RUNTIME_HANDLE_TABLE_H
#define ZORVIK_STANDIN_RUNTIME_HANDLE_TABLE_H

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "standin/runtime/managed_object.h"

namespace zstandin {

enum class HandleState { live, null, released, unknown };

class HandleTable {
  public:
    void *add(std::shared_ptr<ManagedObject> object);
    // The object behind a live handle; null otherwise, with `state` saying why.
    std::shared_ptr<ManagedObject> find(const void *handle, HandleState &state) const;
    // Releases a live handle; the state the handle was in.
    HandleState release(const void *handle);
    // Releases every handle (the runtime shuts down); not counted as releases.
    void clear();

    int64_t live_count() const { return static_cast<int64_t>(objects_.size()); }
    int64_t release_count() const { return release_count_; }

  private:
    HandleState classify(const void *handle, uint64_t &serial) const;

    uint64_t next_serial_ = 0;
    int64_t release_count_ = 0;
    std::unordered_map<uint64_t, std::shared_ptr<ManagedObject>> objects_;
};

HandleTable &handles();

} // namespace zstandin

#endif
