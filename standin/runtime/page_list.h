// The pages of a multipage image, or the frames of an animation, in order:
// managed objects kept by identity, with the active page (the first until
// one is set; none once set to null; the first again when the set page
// leaves the list).  An index outside the list raises
// System.ArgumentOutOfRangeException (ManagedFault).  Dropping a page may
// run Python code (the finaliser of a file it was read from) that comes
// back to the list: a change finishes first, and what leaves the list is
// dropped after.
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
    void clear();

    // The position of `page`, or -1.
    int32_t index_of(const ManagedObject *page) const;
    // The page at `index`, or null outside the list.
    std::shared_ptr<ManagedObject> find(int32_t index) const;
    std::shared_ptr<ManagedObject> active() const;
    int32_t active_index() const { return index_of(active().get()); }
    // A page of the list, or null (System.ArgumentException for another).
    void set_active(std::shared_ptr<ManagedObject> page);

    // A new handle to a managed array of the generic code (Image[] by
    // default) holding the pages.
    void *new_array_handle(const char *code = "98B5B8CE") const;

  private:
    void check_index(int32_t index, int32_t limit) const;

    std::vector<std::shared_ptr<ManagedObject>> pages_;
    std::shared_ptr<ManagedObject> active_;
    bool active_set_ = false;
};

} // namespace zstandin

#endif
