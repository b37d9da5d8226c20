// The pages of a multipage image, or the frames of an animation, in order:
// managed objects kept by identity.  An index outside the list raises
// System.ArgumentOutOfRangeException (ManagedFault).
#ifndef ZORVIK_STANDIN_RUNTIME_PAGE_LIST_H
#define ZORVIK_STANDIN_RUNTIME_PAGE_LIST_H

#include <cstdint>
#include <memory>
#include <vector>

#include "standin/runtime/managed_object.h"

namespace zstandin {

class PageList {
  public:
    int32_t count() const { return static_cast<int32_t>(pages_.size()); }
    const std::vector<std::shared_ptr<ManagedObject>> &pages() const { return pages_; }
    const std::shared_ptr<ManagedObject> &at(int32_t index) const;

    void add(std::shared_ptr<ManagedObject> page) { pages_.push_back(std::move(page)); }
    // Before the page at `index`; at the count, last.
    void insert(int32_t index, std::shared_ptr<ManagedObject> page);
    // The page that was at `index`.
    std::shared_ptr<ManagedObject> remove_at(int32_t index);
    void clear() { pages_.clear(); }

    // A new handle to a managed Image[] holding the pages.
    void *new_array_handle() const;

  private:
    void check_index(int32_t index, int32_t limit) const;

    std::vector<std::shared_ptr<ManagedObject>> pages_;
};

} // namespace zstandin

#endif
