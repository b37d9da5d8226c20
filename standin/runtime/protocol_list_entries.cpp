// Growing and shrinking entries of the list and array-list classes.  A
// fixed-size collection (an array) refuses them all with
// System.NotSupportedException.  Insert and Pop take indexes as Python's
// list does; RemoveAt checks its own (2: out of range).  Items an entry
// drops are dropped once the change is done: a Python item's finaliser may
// change the collection.
#include "standin/runtime/managed_exception.h"
#include "standin/runtime/protocol_classes.h"
#include "standin/runtime/released_items.h"

namespace zstandin {

namespace {

enum : int32_t { kDone = 0, kEmpty = 1, kOutOfRange = 2, kFailed = 3 };

// More than a test ever keeps: what a repetition may not exceed.
constexpr size_t kMostItems = size_t{1} << 24;

// The collection of an entry that changes its size; null after raising.
std::shared_ptr<ItemCollection> resizable(const CollectionCall &open) {
    if (open.self && open.self->fixed_size()) {
        raise_fixed_size();
        return nullptr;
    }
    return open.self;
}

template <const ProtocolClass &C> void Add(void *handle, VariantArg *value) {
    CollectionCall open(C, __func__, handle);
    std::shared_ptr<ItemCollection> self = resizable(open);
    if (!self) {
        return;
    }
    if (std::optional<ProtocolItem> item = ProtocolItem::from_variant(open.call, value)) {
        self->items.push_back(std::move(*item));
    }
}

template <const ProtocolClass &C> void Insert(void *handle, int32_t index, VariantArg *value) {
    CollectionCall open(C, __func__, handle, {index});
    std::shared_ptr<ItemCollection> self = resizable(open);
    if (!self) {
        return;
    }
    std::optional<ProtocolItem> item = ProtocolItem::from_variant(open.call, value);
    if (!item) {
        return;
    }
    const int64_t size = static_cast<int64_t>(self->items.size());
    int64_t at = index < 0 ? std::max<int64_t>(index + size, 0) : std::min<int64_t>(index, size);
    self->items.insert(self->items.begin() + at, std::move(*item));
}

template <const ProtocolClass &C> int32_t Remove(void *handle, VariantArg *value) {
    CollectionCall open(C, __func__, handle);
    std::shared_ptr<ItemCollection> self = resizable(open);
    std::optional<ProtocolItem> probe;
    if (!self || !(probe = ProtocolItem::from_variant(open.call, value))) {
        return 0;
    }
    auto &items = self->items;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].equals(*probe)) {
            ReleasedItems<ProtocolItem> released;
            released.take(items, i);
            return 1;
        }
    }
    return 0;
}

template <const ProtocolClass &C> int32_t RemoveAt(void *handle, int32_t index) {
    CollectionCall open(C, __func__, handle, {index});
    std::shared_ptr<ItemCollection> self = resizable(open);
    if (!self) {
        return kFailed;
    }
    if (std::optional<int32_t> status = self->take_misreport(__func__)) {
        return *status;
    }
    if (index < 0 || index >= static_cast<int64_t>(self->items.size())) {
        return kOutOfRange;
    }
    ReleasedItems<ProtocolItem> released;
    released.take(self->items, static_cast<size_t>(index));
    return kDone;
}

// Without an index the last item, as Python's pop().
template <const ProtocolClass &C> int32_t Pop(void *handle, int32_t has_index, int32_t index, PyObject **item) {
    CollectionCall open(C, __func__, handle, {has_index, index});
    std::shared_ptr<ItemCollection> self = resizable(open);
    if (!self) {
        return kFailed;
    }
    if (std::optional<int32_t> status = self->take_misreport(__func__)) {
        return *status;
    }
    auto &items = self->items;
    const int64_t size = static_cast<int64_t>(items.size());
    if (size == 0) {
        return kEmpty;
    }
    int64_t at = has_index ? (index < 0 ? index + size : index) : size - 1;
    if (at < 0 || at >= size) {
        return kOutOfRange;
    }
    PyObject *popped = items[at].to_python();
    if (popped == nullptr) {
        return kFailed;
    }
    ReleasedItems<ProtocolItem> released;
    released.take(items, static_cast<size_t>(at));
    *item = popped;
    return kDone;
}

template <const ProtocolClass &C> void Clear(void *handle) {
    CollectionCall open(C, __func__, handle);
    ReleasedItems<ProtocolItem> released;
    if (std::shared_ptr<ItemCollection> self = resizable(open)) {
        released.take_all(self->items);
    }
}

// 1 when the source is a managed collection and bulk work is on.
template <const ProtocolClass &C> int32_t SqInplaceConcat(void *handle, VariantArg *source) {
    CollectionCall open(C, __func__, handle);
    std::shared_ptr<ItemCollection> self = resizable(open);
    if (!self || !self->bulk || source->kind > 1 || source->value == nullptr) {
        return 0;
    }
    auto from = std::dynamic_pointer_cast<ItemCollection>(open.call.instance(source->value));
    if (!from) {
        return 0;
    }
    std::vector<ProtocolItem> copies; // the source may be the collection itself
    for (const ProtocolItem &item : from->items) {
        copies.push_back(item.copy());
    }
    for (ProtocolItem &copy : copies) {
        self->items.push_back(std::move(copy));
    }
    return 1;
}

// As Python's *=: a count of 0 or less empties the collection.
template <const ProtocolClass &C> void SqInplaceRepeat(void *handle, int32_t count) {
    CollectionCall open(C, __func__, handle, {count});
    std::shared_ptr<ItemCollection> self = resizable(open);
    if (!self) {
        return;
    }
    auto &items = self->items;
    const size_t size = items.size();
    if (count <= 0) {
        ReleasedItems<ProtocolItem> released;
        released.take_all(items);
        return;
    }
    if (size * static_cast<size_t>(count) > kMostItems) {
        raise_managed_exception("System.OutOfMemoryException", "Array dimensions exceeded supported range.");
        return;
    }
    items.reserve(size * static_cast<size_t>(count));
    for (int32_t copy = 1; copy < count; ++copy) {
        for (size_t i = 0; i < size; ++i) {
            items.push_back(items[i].copy());
        }
    }
}

// Removes `count` items: from `start` down by the (negative) step, or, for
// the array list and a step of -1, the run that starts at `start`.
template <const ProtocolClass &C> void MpRemoveItems(void *handle, int32_t start, int32_t count, int32_t step) {
    CollectionCall open(C, __func__, handle, {start, count, step});
    std::shared_ptr<ItemCollection> self = resizable(open);
    if (!self || count == 0) {
        return;
    }
    auto &items = self->items;
    const int64_t size = static_cast<int64_t>(items.size());
    ReleasedItems<ProtocolItem> released;
    if (C.protocol == Protocol::ArrayList && step == -1) {
        if (start < 0 || count < 0 || start + static_cast<int64_t>(count) > size) {
            raise_index_out_of_range();
            return;
        }
        released.take_run(items, static_cast<size_t>(start), static_cast<size_t>(start) + count);
        return;
    }
    const int64_t lowest = start + (static_cast<int64_t>(count) - 1) * step;
    if (step >= 0 || count < 0 || start >= size || lowest < 0) {
        raise_index_out_of_range();
        return;
    }
    for (int64_t k = 0; k < count; ++k) {
        released.take(items, static_cast<size_t>(start + k * step));
    }
}

template <const ProtocolClass &C> void EnsureCapacity(void *handle, int32_t count) {
    CollectionCall open(C, __func__, handle, {count});
    if (open.self && !capacity_refused(count)) {
        open.self->items.reserve(open.self->items.size() + static_cast<size_t>(count));
    }
}

#define ZSTANDIN_LIST_ENTRIES(owner)                                                                          \
    ZSTANDIN_PROTOCOL_METHOD(owner, Add), ZSTANDIN_PROTOCOL_METHOD(owner, Insert),                            \
        ZSTANDIN_PROTOCOL_METHOD(owner, Remove), ZSTANDIN_PROTOCOL_METHOD(owner, RemoveAt),                   \
        ZSTANDIN_PROTOCOL_METHOD(owner, Pop), ZSTANDIN_PROTOCOL_METHOD(owner, Clear),                         \
        ZSTANDIN_PROTOCOL_METHOD(owner, SqInplaceConcat), ZSTANDIN_PROTOCOL_METHOD(owner, SqInplaceRepeat),   \
        ZSTANDIN_PROTOCOL_METHOD(owner, MpRemoveItems)

const MethodEntry kMethods[] = {
    ZSTANDIN_LIST_ENTRIES(kListClass),
    ZSTANDIN_LIST_ENTRIES(kArrayListClass),
    ZSTANDIN_PROTOCOL_METHOD(kArrayListClass, EnsureCapacity),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
