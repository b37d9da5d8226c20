// The entries of the generic-instance classes "Zorvik.Tiblor.Generic.SiApiList_",
// "SiApiCntList_" and "SiApiCntCollection_" + generic code, as templates over
// the class and the element argument's form, so that one definition serves every
// instance and the call log names the class the module bound.
//
// Indexes: the status entries check theirs (2: out of range), the "no check"
// entries raise System.ArgumentOutOfRangeException; Insert, Pop and IndexBy
// take them as Python's list does, Pop without an index the last element.
// MpRemoveItems removes from `start` down by the negative step; a list takes
// a run (step -1) from its lowest index, a list interface from its highest.
// An entry that drops elements drops them once the change is done (a
// Python element's finaliser may change the list); Pop hands its element
// over with the list's reference.
#ifndef ZORVIK_STANDIN_RUNTIME_GENERIC_LIST_ENTRIES_H
#define ZORVIK_STANDIN_RUNTIME_GENERIC_LIST_ENTRIES_H

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "standin/runtime/class_builtins.h"
#include "standin/runtime/generic_list.h"
#include "standin/runtime/generic_list_elements.h"
#include "standin/runtime/managed_exception.h"
#include "standin/runtime/method_registry.h"
#include "standin/runtime/protocol_objects.h"
#include "standin/runtime/released_items.h"

namespace zstandin {

struct GenericListClass {
    const char *name;      // the generic-instance class
    const char *code;      // its generic code
    // "IList" or "ICollection" for an interface's class, whose builtins take
    // VariantArgs and whose slices go from their highest index; null for List<T>.
    const char *interface;
    bool is_interface() const { return interface != nullptr; }
    const GenericCode &generic() const { return *find_generic_code(code); }
};

// The interfaces' classes answer by the lists of their code.
inline std::shared_ptr<RuntimeType> class_type(const GenericListClass &owner) {
    std::shared_ptr<RuntimeType> list = generic_list_type(owner.generic());
    if (!owner.is_interface()) {
        return list;
    }
    return runtime_type_named(std::string("System.Collections.Generic.") + owner.interface + "`1[" +
                              owner.generic().element + "]");
}
inline bool accepts(const GenericListClass &owner, const RuntimeType &type) {
    return type.derives_from(*generic_list_type(owner.generic()));
}
constexpr bool takes_variants(const GenericListClass &owner) { return owner.interface != nullptr; }

namespace generic_entries {

enum : int32_t { kDone = 0, kEmpty = 1, kOutOfRange = 2, kFailed = 3 };

template <const GenericListClass &C, typename E> struct Open {
    Open(const char *method, const void *handle, std::initializer_list<int64_t> arguments = {})
        : call(C.name, method) {
        std::shared_ptr<ManagedObject> object = call.instance(handle);
        auto list = std::dynamic_pointer_cast<GenericList>(object);
        if (list && &list->code == &C.generic()) {
            self = std::move(list);
        } else if (object) {
            raise_invalid_cast(object->runtime_type()->full_name(), class_type(C)->full_name());
        }
        if (self) {
            self->record(method, arguments);
        }
    }
    // The element argument; nullopt after raising.
    std::optional<GenericItem> element(typename E::Arg arg) const {
        return self ? E::take(call, arg) : std::nullopt;
    }
    void changed() const { ++self->version; }
    // The elements of a managed source the entry takes whole; nullopt for another.
    std::optional<std::vector<GenericItem>> bulk(const VariantArg *source) const;
    // A status armed for this entry (generic_control.h), after raising and
    // delivering `item` (the first element, when there is one) as armed.
    std::optional<int32_t> misreported(const char *method, void *out) const {
        std::optional<GenericMisreport> armed = self->take_misreport(method);
        if (!armed) {
            return std::nullopt;
        }
        if (armed->deliver && !self->items.empty()) {
            deliver(self->items.front(), out);
        }
        if (armed->raise) {
            raise_managed_exception("System.InvalidOperationException", "misreported status");
        }
        return armed->status;
    }
    // An item handed back in the code's form; false after raising.
    bool deliver(const GenericItem &item, void *out) const { return write_generic_item(call, C.generic(), item, out); }

    ManagedCall call;
    std::shared_ptr<GenericList> self; // null: the entry has raised
};

inline bool in_range(int64_t index, size_t size) { return index >= 0 && index < static_cast<int64_t>(size); }

// The elements of a managed source of the same code, copied first: the
// source may be the collection itself.  Nullopt when it is no such source.
inline std::optional<std::vector<GenericItem>> bulk_source(const ManagedCall &call, const GenericList &self,
                                                           const VariantArg *source) {
    if (!self.bulk || source == nullptr || source->kind > 1 || source->value == nullptr) {
        return std::nullopt;
    }
    auto from = std::dynamic_pointer_cast<GenericCollection>(call.instance(source->value));
    if (!from || &from->code != &self.code) {
        return std::nullopt;
    }
    return copy_generic_items(from->items);
}

// Python's reading of a start or stop: from the end when negative, clamped.
inline size_t python_bound(int32_t has, int32_t bound, size_t size, size_t absent) {
    if (has == 0) {
        return absent;
    }
    const int64_t n = static_cast<int64_t>(size);
    int64_t at = bound < 0 ? std::max<int64_t>(bound + n, 0) : std::min<int64_t>(bound, n);
    return static_cast<size_t>(at);
}

template <const GenericListClass &C, typename E>
std::optional<std::vector<GenericItem>> Open<C, E>::bulk(const VariantArg *source) const {
    return self ? bulk_source(call, *self, source) : std::nullopt;
}

} // namespace generic_entries

template <const GenericListClass &C, typename E> struct GenericListEntries {
    using Open = generic_entries::Open<C, E>;
    using Arg = typename E::Arg;

    // fn(open, equal) for the element argument, `equal` telling the items
    // equal to it; 0 after raising.
    template <typename Fn> static int32_t search(const char *method, void *handle, Arg arg, Fn fn) {
        Open open(method, handle);
        auto value = open.element(arg);
        if (!value) {
            return 0;
        }
        return fn(open, [&](const GenericItem &item) { return generic_items_equal(item, *value); });
    }

    static int32_t SqLength(void *handle) {
        Open open(__func__, handle);
        return open.self ? static_cast<int32_t>(open.self->items.size()) : -1;
    }
    static void Add(void *handle, Arg arg) {
        Open open(__func__, handle);
        if (auto value = open.element(arg)) {
            open.self->items.push_back(std::move(*value));
            open.changed();
        }
    }
    static int32_t Remove(void *handle, Arg arg) {
        ReleasedItems<GenericItem> released;
        return search(__func__, handle, arg, [&released](const Open &open, auto equal) {
            auto &items = open.self->items;
            auto found = std::find_if(items.begin(), items.end(), equal);
            if (found == items.end()) {
                return 0;
            }
            released.take(items, static_cast<size_t>(found - items.begin()));
            open.changed();
            return 1;
        });
    }
    static void Clear(void *handle) {
        Open open(__func__, handle);
        ReleasedItems<GenericItem> released;
        if (open.self) {
            released.take_all(open.self->items);
            open.changed();
        }
    }
    static int32_t CountOf(void *handle, Arg arg) {
        return search(__func__, handle, arg, [](const Open &open, auto equal) {
            return static_cast<int32_t>(std::count_if(open.self->items.begin(), open.self->items.end(), equal));
        });
    }
    static int32_t SqContains(void *handle, Arg arg) {
        return search(__func__, handle, arg, [](const Open &open, auto equal) {
            return std::any_of(open.self->items.begin(), open.self->items.end(), equal) ? 1 : 0;
        });
    }
    static int32_t SqGetItem(void *handle, int32_t index, void *out) {
        Open open(__func__, handle, {index});
        if (!open.self) {
            return generic_entries::kFailed;
        }
        if (std::optional<int32_t> status = open.misreported(__func__, out)) {
            return *status;
        }
        if (!generic_entries::in_range(index, open.self->items.size())) {
            return generic_entries::kOutOfRange;
        }
        return open.deliver(open.self->items[index], out) ? generic_entries::kDone : generic_entries::kFailed;
    }
    // The element itself (`Direct`, written as the code's form writes it),
    // or through an output record for the forms the module reads so.
    template <typename Direct> static Direct SqGetItemNoCheck(void *handle, int32_t index) {
        Direct element{};
        SqGetItemNoCheckOut(handle, index, &element);
        return element;
    }
    static void SqGetItemNoCheckOut(void *handle, int32_t index, void *out) {
        Open open("SqGetItemNoCheck", handle, {index});
        if (!open.self) {
            return;
        }
        if (!generic_entries::in_range(index, open.self->items.size())) {
            raise_generic_index_out_of_range();
            return;
        }
        open.deliver(open.self->items[index], out);
    }
    static int32_t SqSetItem(void *handle, int32_t index, Arg arg) {
        Open open(__func__, handle, {index});
        ReleasedItems<GenericItem> released;
        auto value = open.element(arg);
        if (!value) {
            return generic_entries::kFailed;
        }
        if (!generic_entries::in_range(index, open.self->items.size())) {
            return generic_entries::kOutOfRange;
        }
        released.replace(open.self->items[index], std::move(*value));
        open.changed();
        return generic_entries::kDone;
    }
    static void SqSetItemNoChek(void *handle, int32_t index, Arg arg) {
        Open open(__func__, handle, {index});
        ReleasedItems<GenericItem> released;
        auto value = open.element(arg);
        if (!value) {
            return;
        }
        if (!generic_entries::in_range(index, open.self->items.size())) {
            raise_generic_index_out_of_range();
            return;
        }
        released.replace(open.self->items[index], std::move(*value));
        open.changed();
    }
    static void Insert(void *handle, int32_t index, Arg arg) {
        Open open(__func__, handle, {index});
        auto value = open.element(arg);
        if (!value) {
            return;
        }
        auto &items = open.self->items;
        items.insert(items.begin() + generic_entries::python_bound(1, index, items.size(), 0), std::move(*value));
        open.changed();
    }
    static int32_t RemoveAt(void *handle, int32_t index) {
        Open open(__func__, handle, {index});
        if (!open.self) {
            return generic_entries::kFailed;
        }
        auto &items = open.self->items;
        if (!generic_entries::in_range(index, items.size())) {
            return generic_entries::kOutOfRange;
        }
        ReleasedItems<GenericItem> released;
        released.take(items, static_cast<size_t>(index));
        open.changed();
        return generic_entries::kDone;
    }
    // Without an index the last element, as Python's pop().
    static int32_t Pop(void *handle, int32_t has_index, int32_t index, void *out) {
        Open open(__func__, handle, {has_index, index});
        if (!open.self) {
            return generic_entries::kFailed;
        }
        if (std::optional<int32_t> status = open.misreported(__func__, out)) {
            return *status;
        }
        auto &items = open.self->items;
        const int64_t size = static_cast<int64_t>(items.size());
        if (size == 0) {
            return generic_entries::kEmpty;
        }
        const int64_t at = has_index ? (index < 0 ? index + size : index) : size - 1;
        if (!generic_entries::in_range(at, items.size())) {
            return generic_entries::kOutOfRange;
        }
        GenericItem popped = std::move(items[at]);
        items.erase(items.begin() + at);
        open.changed();
        return write_owned_generic_item(open.call, C.generic(), std::move(popped), out) ? generic_entries::kDone
                                                                                      : generic_entries::kFailed;
    }
    static int32_t SqInplaceConcat(void *handle, VariantArg *source) {
        Open open(__func__, handle);
        auto copies = open.bulk(source);
        if (!copies) {
            return 0;
        }
        auto &items = open.self->items;
        std::move(copies->begin(), copies->end(), std::back_inserter(items));
        open.changed();
        return 1;
    }
    // As Python's *=: a count of 0 or less empties the collection.
    static void SqInplaceRepeat(void *handle, int32_t count) {
        Open open(__func__, handle, {count});
        if (!open.self) {
            return;
        }
        auto &items = open.self->items;
        constexpr size_t kMostItems = size_t{1} << 24; // more than a test ever keeps
        if (count > 0 && items.size() * static_cast<size_t>(count) > kMostItems) {
            raise_managed_exception("System.OutOfMemoryException", "Array dimensions exceeded supported range.");
            return;
        }
        std::vector<GenericItem> once = std::move(items); // dropped after the change when count <= 0
        items.clear();
        for (int32_t copy = 1; copy < count; ++copy) {
            std::vector<GenericItem> again = copy_generic_items(once);
            std::move(again.begin(), again.end(), std::back_inserter(items));
        }
        if (count > 0) {
            std::move(once.begin(), once.end(), std::back_inserter(items));
        }
        open.changed();
    }
    static int32_t MpSetItems(void *handle, VariantArg *source, int32_t start, int32_t count, int32_t step) {
        Open open(__func__, handle, {start, count, step});
        auto copies = open.bulk(source);
        if (!copies) {
            return 0;
        }
        auto &items = open.self->items;
        const int64_t last = start + (static_cast<int64_t>(count) - 1) * step;
        if (count < 0 || copies->size() != static_cast<size_t>(count) ||
            (count > 0 && (!generic_entries::in_range(start, items.size()) ||
                           !generic_entries::in_range(last, items.size())))) {
            raise_generic_index_out_of_range();
            return 0;
        }
        ReleasedItems<GenericItem> released;
        for (int32_t k = 0; k < count; ++k) {
            released.replace(items[start + static_cast<int64_t>(k) * step], std::move((*copies)[k]));
        }
        open.changed();
        return 1;
    }
    static void MpRemoveItems(void *handle, int32_t start, int32_t count, int32_t step) {
        Open open(__func__, handle, {start, count, step});
        if (!open.self || count == 0) {
            return;
        }
        auto &items = open.self->items;
        ReleasedItems<GenericItem> released;
        if (!C.is_interface() && step == -1) {
            if (start < 0 || count < 0 || start + static_cast<int64_t>(count) > static_cast<int64_t>(items.size())) {
                raise_generic_index_out_of_range();
                return;
            }
            released.take_run(items, static_cast<size_t>(start), static_cast<size_t>(start) + count);
            open.changed();
            return;
        }
        const int64_t lowest = start + (static_cast<int64_t>(count) - 1) * step;
        if (step >= 0 || count < 0 || !generic_entries::in_range(start, items.size()) || lowest < 0) {
            raise_generic_index_out_of_range();
            return;
        }
        for (int64_t k = 0; k < count; ++k) {
            released.take(items, static_cast<size_t>(start + k * step));
        }
        open.changed();
    }
    static void Reverse(void *handle) {
        Open open(__func__, handle);
        if (open.self) {
            std::reverse(open.self->items.begin(), open.self->items.end());
            open.changed();
        }
    }
    // Stable, as Python's sort; elements without an order raise.
    static void Sort(void *handle, int32_t reverse) {
        Open open(__func__, handle, {reverse});
        if (!open.self) {
            return;
        }
        auto &items = open.self->items;
        for (const GenericItem &item : items) {
            if (!generic_items_order(items[0], item) || !generic_items_order(item, item)) {
                raise_generic_unordered();
                return;
            }
        }
        std::stable_sort(items.begin(), items.end(), [reverse](const GenericItem &a, const GenericItem &b) {
            return *(reverse ? generic_items_order(b, a) : generic_items_order(a, b)) < 0;
        });
        open.changed();
    }
    static int32_t IndexBy(void *handle, int32_t has_start, int32_t start, int32_t has_stop, int32_t stop, Arg arg) {
        Open open(__func__, handle, {has_start, start, has_stop, stop});
        auto value = open.element(arg);
        if (!value) {
            return -1;
        }
        const auto &items = open.self->items;
        const size_t from = generic_entries::python_bound(has_start, start, items.size(), 0);
        const size_t to = generic_entries::python_bound(has_stop, stop, items.size(), items.size());
        for (size_t i = from; i < to; ++i) {
            if (generic_items_equal(items[i], *value)) {
                return static_cast<int32_t>(i);
            }
        }
        return -1;
    }
    static void EnsureCapacity(void *handle, int32_t count) {
        Open open(__func__, handle, {count});
        if (open.self && !capacity_refused(count)) {
            open.self->items.reserve(open.self->items.size() + static_cast<size_t>(count));
        }
    }
};

} // namespace zstandin

// A table entry for `fn` of the entries of class `owner` with element argument `E`.
#define ZSTANDIN_GENERIC_LIST_ENTRY(owner, E, fn)                                                                  \
    ::zstandin::MethodEntry {                                                                                      \
        owner.name, #fn, ::zstandin::entry_address<&::zstandin::GenericListEntries<owner, E>::fn>                   \
    }
#define ZSTANDIN_GENERIC_LIST_BUILTIN(owner, fn) \
    ::zstandin::MethodEntry { owner.name, #fn, ::zstandin::entry_address<&::zstandin::fn<owner>> }

#endif
