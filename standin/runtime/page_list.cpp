#include "standin/runtime/page_list.h"

#include <string>

#include "standin/runtime/generic_array.h"
#include "standin/runtime/handle_table.h"
#include "standin/runtime/managed_fault.h"

namespace zstandin {

namespace {

// The generic code of the managed Image[].
constexpr const char kImageArrayCode[] = "98B5B8CE";

} // namespace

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
    std::shared_ptr<ManagedObject> page = at(index);
    pages_.erase(pages_.begin() + index);
    return page;
}

void *PageList::new_array_handle() const {
    std::shared_ptr<GenericArray> array = new_generic_array(kImageArrayCode, pages_.size());
    if (!array) {
        throw ManagedFault{"System.InvalidOperationException", "the Image[] array class is not built"};
    }
    for (size_t i = 0; i < pages_.size(); ++i) {
        array->items[i].value = pages_[i];
    }
    return handles().add(array);
}

} // namespace zstandin
