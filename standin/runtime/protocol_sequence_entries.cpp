// Reading, writing, searching and ordering entries of the collection, list,
// array and array-list classes.  Indexes of the status entries are checked
// (2: out of range); the "no check" entries raise for a bad index, as
// managed code would.  Searches start and stop as Python's list.index does.
// An item replaced is dropped once the change is done: a Python item's
// finaliser may change the collection.
#include <algorithm>
#include <numeric>

#include "standin/runtime/managed_exception.h"
#include "standin/runtime/protocol_classes.h"
#include "standin/runtime/released_items.h"

namespace zstandin {

namespace {

enum : int32_t { kDone = 0, kOutOfRange = 2, kFailed = 3 };

bool in_range(const ItemCollection &self, int64_t index) {
    return index >= 0 && index < static_cast<int64_t>(self.items.size());
}


template <const ProtocolClass &C> int32_t SqLength(void *handle) {
    CollectionCall open(C, __func__, handle, {}, Access::reads);
    if (!open.self) {
        return -1;
    }
    return static_cast<int32_t>(open.self->items.size()) + open.self->length_bias;
}

template <const ProtocolClass &C> int32_t SqContains(void *handle, VariantArg *value) {
    CollectionCall open(C, __func__, handle, {}, Access::reads);
    std::optional<ProtocolItem> probe;
    if (!open.self || !(probe = ProtocolItem::from_variant(open.call, value))) {
        return 0;
    }
    const auto &items = open.self->items;
    return std::any_of(items.begin(), items.end(), [&](const ProtocolItem &item) { return item.equals(*probe); });
}

template <const ProtocolClass &C> int32_t CountOf(void *handle, VariantArg *value) {
    CollectionCall open(C, __func__, handle, {}, Access::reads);
    std::optional<ProtocolItem> probe;
    if (!open.self || !(probe = ProtocolItem::from_variant(open.call, value))) {
        return 0;
    }
    const auto &items = open.self->items;
    return static_cast<int32_t>(
        std::count_if(items.begin(), items.end(), [&](const ProtocolItem &item) { return item.equals(*probe); }));
}

template <const ProtocolClass &C>
int32_t IndexBy(void *handle, int32_t has_start, int32_t start, int32_t has_stop, int32_t stop, VariantArg *value) {
    CollectionCall open(C, __func__, handle, {has_start, start, has_stop, stop}, Access::reads);
    std::optional<ProtocolItem> probe;
    if (!open.self || !(probe = ProtocolItem::from_variant(open.call, value))) {
        return -1;
    }
    return index_of_item(open.self->items, *probe, has_start, start, has_stop, stop);
}

template <const ProtocolClass &C> int32_t SqGetItem(void *handle, int32_t index, PyObject **item) {
    CollectionCall open(C, __func__, handle, {index}, Access::reads);
    if (!open.self) {
        return kFailed;
    }
    if (std::optional<int32_t> status = open.self->take_misreport(__func__)) {
        return *status;
    }
    if (!in_range(*open.self, index)) {
        return kOutOfRange;
    }
    *item = open.self->items[index].to_python();
    return *item != nullptr ? kDone : kFailed;
}

template <const ProtocolClass &C> PyObject *SqGetItemNoCheck(void *handle, int32_t index) {
    CollectionCall open(C, __func__, handle, {index}, Access::reads);
    if (!open.self || open.self->take_misreport(__func__)) {
        return nullptr;
    }
    if (!in_range(*open.self, index)) {
        raise_index_out_of_range();
        return nullptr;
    }
    return open.self->items[index].to_python();
}

template <const ProtocolClass &C> int32_t SqSetItem(void *handle, int32_t index, VariantArg *value) {
    CollectionCall open(C, __func__, handle, {index});
    if (!open.self) {
        return kFailed;
    }
    if (std::optional<int32_t> status = open.self->take_misreport(__func__)) {
        return *status;
    }
    if (!in_range(*open.self, index)) {
        return kOutOfRange;
    }
    std::optional<ProtocolItem> item = ProtocolItem::from_variant(open.call, value);
    if (!item) {
        return kFailed;
    }
    ReleasedItems<ProtocolItem> released;
    released.replace(open.self->items[index], std::move(*item));
    return kDone;
}

void set_item_nocheck(const CollectionCall &open, int32_t index, VariantArg *value) {
    if (!open.self) {
        return;
    }
    if (!in_range(*open.self, index)) {
        raise_index_out_of_range();
        return;
    }
    if (std::optional<ProtocolItem> item = ProtocolItem::from_variant(open.call, value)) {
        ReleasedItems<ProtocolItem> released;
        released.replace(open.self->items[index], std::move(*item));
    }
}

// The list class spells it out; the array classes bind "SqSetItemNoChek".
template <const ProtocolClass &C> void SqSetItemNoCheck(void *handle, int32_t index, VariantArg *value) {
    set_item_nocheck(CollectionCall(C, __func__, handle, {index}), index, value);
}

template <const ProtocolClass &C> void SqSetItemNoChek(void *handle, int32_t index, VariantArg *value) {
    set_item_nocheck(CollectionCall(C, __func__, handle, {index}), index, value);
}

// 1 when the source is a managed collection of `count` items and bulk work
// is on: the items land at start, start + step, ...  0 leaves the work to
// the caller.
template <const ProtocolClass &C>
int32_t MpSetItems(void *handle, VariantArg *source, int32_t start, int32_t count, int32_t step) {
    CollectionCall open(C, __func__, handle, {start, count, step});
    if (!open.self || !open.self->bulk || source->kind > 1 || source->value == nullptr) {
        return 0;
    }
    auto from = std::dynamic_pointer_cast<ItemCollection>(open.call.instance(source->value));
    if (!from || static_cast<int64_t>(from->items.size()) != count) {
        return 0;
    }
    for (int64_t k = 0; k < count; ++k) {
        if (!in_range(*open.self, start + k * step)) {
            raise_index_out_of_range();
            return 0;
        }
    }
    std::vector<ProtocolItem> copies; // the source may be the collection itself
    for (const ProtocolItem &item : from->items) {
        copies.push_back(item.copy());
    }
    ReleasedItems<ProtocolItem> released;
    for (int64_t k = 0; k < count; ++k) {
        released.replace(open.self->items[start + k * step], std::move(copies[k]));
    }
    return 1;
}

template <const ProtocolClass &C> void Reverse(void *handle) {
    CollectionCall open(C, __func__, handle);
    if (open.self) {
        std::reverse(open.self->items.begin(), open.self->items.end());
    }
}

// Stable, as Python's sort; items that have no common order are refused
// before anything moves.
template <const ProtocolClass &C> void Sort(void *handle, int32_t reverse) {
    CollectionCall open(C, __func__, handle, {reverse});
    if (!open.self) {
        return;
    }
    auto &items = open.self->items;
    int order = 0;
    for (const ProtocolItem &item : items) {
        const int sort_class = item.sort_class();
        if (sort_class < 0 || (sort_class > 0 && order > 0 && sort_class != order)) {
            raise_managed_exception("System.InvalidOperationException", "Failed to compare two elements in the array.");
            return;
        }
        order = std::max(order, sort_class);
    }
    std::vector<size_t> positions(items.size());
    std::iota(positions.begin(), positions.end(), 0);
    std::stable_sort(positions.begin(), positions.end(), [&](size_t a, size_t b) {
        return reverse ? items[b].compare(items[a]) < 0 : items[a].compare(items[b]) < 0;
    });
    std::vector<ProtocolItem> sorted;
    sorted.reserve(items.size());
    for (size_t position : positions) {
        sorted.push_back(std::move(items[position]));
    }
    items = std::move(sorted);
}

#define ZSTANDIN_SEARCH_ENTRIES(owner)                                                                       \
    ZSTANDIN_PROTOCOL_METHOD(owner, SqContains), ZSTANDIN_PROTOCOL_METHOD(owner, CountOf)
#define ZSTANDIN_ITEM_ENTRIES(owner)                                                                         \
    ZSTANDIN_SEARCH_ENTRIES(owner), ZSTANDIN_PROTOCOL_METHOD(owner, IndexBy),                                 \
        ZSTANDIN_PROTOCOL_METHOD(owner, SqGetItem), ZSTANDIN_PROTOCOL_METHOD(owner, SqGetItemNoCheck),       \
        ZSTANDIN_PROTOCOL_METHOD(owner, SqSetItem), ZSTANDIN_PROTOCOL_METHOD(owner, MpSetItems),             \
        ZSTANDIN_PROTOCOL_METHOD(owner, Reverse), ZSTANDIN_PROTOCOL_METHOD(owner, Sort)

const MethodEntry kMethods[] = {
    ZSTANDIN_PROTOCOL_METHOD(kCollectionClass, SqLength),
    ZSTANDIN_SEARCH_ENTRIES(kCollectionClass),
    ZSTANDIN_ITEM_ENTRIES(kListClass),
    ZSTANDIN_PROTOCOL_METHOD(kListClass, SqSetItemNoCheck),
    ZSTANDIN_PROTOCOL_METHOD(kArrayClass, SqLength),
    ZSTANDIN_ITEM_ENTRIES(kArrayClass),
    ZSTANDIN_PROTOCOL_METHOD(kArrayClass, SqSetItemNoChek),
    ZSTANDIN_PROTOCOL_METHOD(kArrayListClass, SqLength),
    ZSTANDIN_ITEM_ENTRIES(kArrayListClass),
    ZSTANDIN_PROTOCOL_METHOD(kArrayListClass, SqSetItemNoChek),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

namespace {

// A Python-style bound: a negative one counts from the end, then clamped.
int64_t python_bound(int64_t bound, int64_t size) {
    if (bound < 0) {
        bound += size;
    }
    return std::clamp<int64_t>(bound, 0, size);
}

} // namespace

int32_t index_of_item(const std::vector<ProtocolItem> &items, const ProtocolItem &probe, int32_t has_start,
                      int32_t start, int32_t has_stop, int32_t stop) {
    const int64_t size = static_cast<int64_t>(items.size());
    const int64_t last = has_stop ? python_bound(stop, size) : size;
    for (int64_t i = has_start ? python_bound(start, size) : 0; i < last; ++i) {
        if (items[i].equals(probe)) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

} // namespace zstandin
