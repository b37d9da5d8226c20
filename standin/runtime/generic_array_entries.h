// The sixteen entries of a generic array class, templates over the element's
// codec and the class; an element leaves in the code's form.  Status entries
// check their index (2: out of range);
// an armed misreport still delivers the element (a read) before answering
// its status, so a caller that trusts the status alone is caught holding
// what was delivered.  The "no check" entries raise for a bad index.
#ifndef ZORVIK_STANDIN_RUNTIME_GENERIC_ARRAY_ENTRIES_H
#define ZORVIK_STANDIN_RUNTIME_GENERIC_ARRAY_ENTRIES_H

#include <algorithm>
#include <numeric>
#include <vector>

#include "standin/runtime/class_builtins.h"
#include "standin/runtime/generic_array_codecs.h"
#include "standin/runtime/generic_list.h"
#include "standin/runtime/generic_list_entries.h"
#include "standin/runtime/released_items.h"

namespace zstandin::generic_array {

enum : int32_t { kDone = 0, kOutOfRange = 2, kFailed = 3 };

struct ArrayCall {
    ArrayCall(const GenericArrayClass &owner, const char *method, const void *handle,
              std::initializer_list<int64_t> arguments = {})
        : call(owner.name, method), self(generic_array_of(call, handle, owner)) {
        if (self) {
            self->record(method, arguments);
        }
    }
    bool in_range(int64_t index) const { return index >= 0 && index < static_cast<int64_t>(self->items.size()); }
    // Writes the element at `index` (in range) into `out`; false after raising.
    bool give(int32_t index, void *out) const {
        return write_generic_item(call, self->code, self->items[index], out);
    }
    // The element replaced goes after the change: a Python element's
    // finaliser may come back to the array.
    void put(int32_t index, GenericItem item) const {
        ReleasedItems<GenericItem> released;
        released.replace(self->items[index], std::move(item));
        self->changed();
    }

    ManagedCall call;
    std::shared_ptr<GenericArray> self; // null: the entry has raised
};

template <typename C, const GenericArrayClass &A> int32_t SqLength(void *handle) {
    ArrayCall open(A, __func__, handle);
    return open.self ? static_cast<int32_t>(open.self->items.size()) + open.self->length_bias : -1;
}

// How many elements equal the value; -1 after raising.
template <typename C, const GenericArrayClass &A>
int32_t matches(const char *method, void *handle, typename C::V value) {
    ArrayCall open(A, method, handle);
    std::optional<GenericItem> probe;
    if (!open.self || !(probe = C::take(open.call, A, value))) {
        return -1;
    }
    const auto &items = open.self->items;
    return static_cast<int32_t>(std::count_if(items.begin(), items.end(),
                                              [&](const GenericItem &item) { return generic_items_equal(item, *probe); }));
}

template <typename C, const GenericArrayClass &A> int32_t CountOf(void *handle, typename C::V value) {
    return std::max(matches<C, A>(__func__, handle, value), 0);
}

template <typename C, const GenericArrayClass &A> int32_t SqContains(void *handle, typename C::V value) {
    return matches<C, A>(__func__, handle, value) > 0 ? 1 : 0;
}

template <typename C, const GenericArrayClass &A>
int32_t IndexBy(void *handle, int32_t has_start, int32_t start, int32_t has_stop, int32_t stop, typename C::V value) {
    ArrayCall open(A, __func__, handle, {has_start, start, has_stop, stop});
    std::optional<GenericItem> probe;
    if (!open.self || !(probe = C::take(open.call, A, value))) {
        return -1;
    }
    const auto &items = open.self->items;
    const size_t to = generic_entries::python_bound(has_stop, stop, items.size(), items.size());
    for (size_t i = generic_entries::python_bound(has_start, start, items.size(), 0); i < to; ++i) {
        if (generic_items_equal(items[i], *probe)) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

template <typename C, const GenericArrayClass &A> int32_t SqGetItem(void *handle, int32_t index, void *out) {
    ArrayCall open(A, __func__, handle, {index});
    if (!open.self) {
        return kFailed;
    }
    if (std::optional<int32_t> status = open.self->take_misreport(__func__)) {
        if (open.in_range(index)) {
            open.give(index, out);
        }
        return *status;
    }
    if (!open.in_range(index)) {
        return kOutOfRange;
    }
    return open.give(index, out) ? kDone : kFailed;
}

template <typename C, const GenericArrayClass &A> bool read_nocheck(void *handle, int32_t index, void *out) {
    ArrayCall open(A, "SqGetItemNoCheck", handle, {index});
    if (!open.self) {
        return false;
    }
    if (!open.in_range(index)) {
        raise_index_out_of_range();
        return false;
    }
    return open.give(index, out);
}

// An interface element is written into the caller's record; the others are
// the result, of the codec's form `R`.
template <typename C, const GenericArrayClass &A> typename C::R SqGetItemNoCheck(void *handle, int32_t index) {
    typename C::R out{};
    read_nocheck<C, A>(handle, index, &out);
    return out;
}
template <typename C, const GenericArrayClass &A> void SqGetItemNoCheckInto(void *handle, int32_t index,
                                                                             VariantArg *out) {
    read_nocheck<C, A>(handle, index, out);
}

template <typename C, const GenericArrayClass &A> int32_t SqSetItem(void *handle, int32_t index, typename C::V value) {
    ArrayCall open(A, __func__, handle, {index});
    if (!open.self) {
        return kFailed;
    }
    if (std::optional<int32_t> status = open.self->take_misreport(__func__)) {
        return *status;
    }
    if (!open.in_range(index)) {
        return kOutOfRange;
    }
    std::optional<GenericItem> item = C::take(open.call, A, value);
    if (!item) {
        return kFailed;
    }
    open.put(index, std::move(*item));
    return kDone;
}

template <typename C, const GenericArrayClass &A> void SqSetItemNoChek(void *handle, int32_t index, typename C::V value) {
    ArrayCall open(A, __func__, handle, {index});
    if (!open.self) {
        return;
    }
    if (!open.in_range(index)) {
        raise_index_out_of_range();
        return;
    }
    if (std::optional<GenericItem> item = C::take(open.call, A, value)) {
        open.put(index, std::move(*item));
    }
}

// 1 when the source is an array of this class with `count` elements and bulk
// work is on; 0 leaves the work to the caller, after writing `decline_after`
// elements when that is armed.
int32_t set_items(ArrayCall &open, const VariantArg *source, int32_t start, int32_t count, int32_t step);

template <typename C, const GenericArrayClass &A>
int32_t MpSetItems(void *handle, VariantArg *source, int32_t start, int32_t count, int32_t step) {
    ArrayCall open(A, __func__, handle, {start, count, step});
    return open.self ? set_items(open, source, start, count, step) : 0;
}

template <typename C, const GenericArrayClass &A> void Reverse(void *handle) {
    ArrayCall open(A, __func__, handle);
    if (open.self) {
        std::reverse(open.self->items.begin(), open.self->items.end());
        open.self->changed();
    }
}

// Stable; an element kind without an order raises before anything moves.
template <typename C, const GenericArrayClass &A> void Sort(void *handle, int32_t reverse) {
    ArrayCall open(A, __func__, handle, {reverse});
    if (!open.self) {
        return;
    }
    auto &items = open.self->items;
    if constexpr (!C::kOrdered) {
        if (items.size() > 1) {
            raise_managed_exception("System.InvalidOperationException", "Failed to compare two elements in the array.");
        }
        return;
    } else {
        std::vector<size_t> positions(items.size());
        std::iota(positions.begin(), positions.end(), 0);
        std::stable_sort(positions.begin(), positions.end(), [&](size_t a, size_t b) {
            return generic_items_order(items[reverse ? b : a], items[reverse ? a : b]).value_or(0) < 0;
        });
        std::vector<GenericItem> sorted;
        sorted.reserve(items.size());
        for (size_t position : positions) {
            sorted.push_back(std::move(items[position]));
        }
        items = std::move(sorted);
        open.self->changed();
    }
}

} // namespace zstandin::generic_array

#endif
