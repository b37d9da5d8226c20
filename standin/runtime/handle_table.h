// Managed handles: opaque values standing for objects of the stand-in
// runtime.  By default every handle handed out is a distinct value, never
// reused in the process, so a released or invented handle is always
// recognised.  With ZORVIK_STANDIN_REUSE_HANDLES=1 released values are handed
// out again, the latest released first, as a managed runtime's free list
// does, so that callers' bookkeeping meets the values that come back; a
// released value not yet handed out again is still recognised as released.
#ifndef ZORVIK_STANDIN_RUNTIME_HANDLE_TABLE_H
#define ZORVIK_STANDIN_RUNTIME_HANDLE_TABLE_H

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "standin/runtime/managed_object.h"

namespace zstandin {

enum class HandleState { live, null, released, unknown };

class HandleTable {
  public:
    explicit HandleTable(bool reuse_values) : reuse_values_(reuse_values) {}

    void *add(std::shared_ptr<ManagedObject> object);
    // The object behind a live handle; null otherwise, with `state` saying why.
    std::shared_ptr<ManagedObject> find(const void *handle, HandleState &state) const;
    // Releases a live handle; the state the handle was in.
    HandleState release(const void *handle);
    // Releases every handle (the runtime shuts down); not counted as releases.
    void clear();

    int64_t live_count() const { return static_cast<int64_t>(objects_.size()); }
    int64_t release_count() const { return release_count_; }
    // Handles made with a released value (always 0 unless values are reused).
    int64_t reuse_count() const { return reuse_count_; }

  private:
    HandleState classify(const void *handle, uint64_t &serial) const;

    const bool reuse_values_;
    uint64_t next_serial_ = 0;
    int64_t release_count_ = 0;
    int64_t reuse_count_ = 0;
    std::unordered_map<uint64_t, std::shared_ptr<ManagedObject>> objects_;
    // Reusing values: every serial made and not live, the latest released
    // last.  Its capacity covers every serial made, so that a release never
    // allocates.
    std::vector<uint64_t> free_;
};

// The table, made at its first use; ZORVIK_STANDIN_REUSE_HANDLES is read then.
HandleTable &handles();

} // namespace zstandin

#endif
