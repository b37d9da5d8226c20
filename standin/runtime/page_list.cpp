/*
 * Holds the ordered pages and resolves the active page on demand. Checked operations pass through
 * check_index before they touch the vector, while find and active answer null instead of throwing.
 * The active page is stored as a reference, not a position, so it stays the same page when others
 * are inserted or removed before it. Operations that drop references first detach them from the
 * members, because a finaliser may call back into the list.
 */
#include "standin/runtime/page_list.h"

#include <string>

#include "standin/runtime/generic_array.h"
#include "standin/runtime/handle_table.h"
#include "standin/runtime/managed_fault.h"
#include "standin/runtime/released_items.h"

namespace zstandin {

// `limit` is inclusive: at() passes count() - 1, so an empty list refuses index 0, while insert()
// passes count() and so allows appending.
void PageList::check_index(int32_t index, int32_t limit) const {
    if (index < 0 || index > limit) {
        throw ManagedFault{"System.ArgumentOutOfRangeException",
                           "Index was out of range. Must be non-negative and less than the size of the collection. "
                           "(Parameter 'index')"};
    }
}

const std::shared_ptr<ManagedObject> &PageList::at(int32_t index) const {
    check_index(index, count() - 1);
    return pages_[static_cast<size_t>(index)];
}

void PageList::insert(int32_t index, std::shared_ptr<ManagedObject> page) {
    check_index(index, count());
    pages_.insert(pages_.begin() + index, std::move(page));
}

std::shared_ptr<ManagedObject> PageList::remove_at(int32_t index) {
    // This copy keeps the page alive through the erase, so its destructor cannot run while the
    // vector is being shifted.
    std::shared_ptr<ManagedObject> page = at(index);
    pages_.erase(pages_.begin() + index);
    return page;
}

void PageList::clear() {
    ReleasedItems<std::shared_ptr<ManagedObject>> released;
    released.take_all(pages_);
}

int32_t PageList::index_of(const ManagedObject *page) const {
    // The null test makes a null argument answer -1 even if the list holds a null entry.
    for (size_t i = 0; page != nullptr && i < pages_.size(); ++i) {
        if (pages_[i].get() == page) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

std::shared_ptr<ManagedObject> PageList::find(int32_t index) const {
    return index >= 0 && index < count() ? pages_[static_cast<size_t>(index)] : nullptr;
}

std::shared_ptr<ManagedObject> PageList::active() const {
    // active_ is null both before any set and after a set to null; active_set_ tells the two
    // apart.
    if (active_set_ && active_ == nullptr) {
        return nullptr;
    }
    return active_set_ && index_of(active_.get()) >= 0 ? active_ : find(0);
}

void PageList::set_active(std::shared_ptr<ManagedObject> page) {
    // Checked before any member changes, so a refused page leaves the previous active page in
    // place.
    if (page != nullptr && index_of(page.get()) < 0) {
        throw ManagedFault{"System.ArgumentException", "The page is not a page of this image. (Parameter 'value')"};
    }
    ReleasedItems<std::shared_ptr<ManagedObject>> released;
    released.replace(active_, std::move(page));
    active_set_ = true;
}

void *PageList::new_array_handle(const char *code) const {
    std::shared_ptr<GenericArray> array = new_generic_array(code, pages_.size());
    if (!array) {
        throw ManagedFault{"System.InvalidOperationException", std::string("the array class ") + code +
                                                                   " is not built"};
    }
    for (size_t i = 0; i < pages_.size(); ++i) {
        array->items[i].value = pages_[i];
    }
    return handles().add(array);
}

} // namespace zstandin
