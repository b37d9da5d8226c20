// GetEnumerator of the enumerable class and MoveNext of the enumerator class.
#include "standin/runtime/handle_table.h"
#include "standin/runtime/managed_exception.h"
#include "standin/runtime/protocol_classes.h"

namespace zstandin {

namespace {

// 0 with the enumerator: a new handle, the Python iterator the collection
// was given (lent: the collection keeps its reference), or null.  An
// enumerated type's object is enumerated over its items as they are now.
template <const ProtocolClass &C> int32_t GetEnumerator(void *handle, VariantArg *enumerator) {
    ManagedCall call(C.name, __func__);
    std::shared_ptr<ItemCollection> self = enumerated_collection(call, handle);
    if (!self) {
        return -1;
    }
    self->record(__func__);
    if (std::optional<int32_t> status = self->take_misreport(__func__)) {
        return *status;
    }
    switch (self->enumeration) {
    case Enumeration::Items:
        *enumerator = {0, handles().add(std::make_shared<ItemEnumerator>(self))};
        break;
    case Enumeration::PythonIterator:
        *enumerator = {2, self->python_iterator ? self->python_iterator->get() : nullptr};
        break;
    case Enumeration::Null:
        *enumerator = {0, nullptr};
        break;
    }
    return 0;
}

// 0 with the next item (a new reference), 1 at the end, 2 on failure.
template <const ProtocolClass &C> int32_t MoveNext(void *handle, PyObject **item) {
    ManagedCall call(C.name, __func__);
    std::shared_ptr<ItemEnumerator> self = enumerator_of(call, handle);
    if (!self) {
        return 2;
    }
    ItemCollection &source = *self->source;
    source.record(__func__);
    if (std::optional<int32_t> status = source.take_misreport(__func__)) {
        return *status;
    }
    if (static_cast<int64_t>(self->position) == source.fail_at) {
        raise_managed_exception("System.InvalidOperationException",
                                "Collection was modified; enumeration operation may not execute.");
        return 2;
    }
    if (self->position >= source.items.size()) {
        return 1;
    }
    PyObject *next = source.items[self->position].to_python();
    if (next == nullptr) {
        return 2;
    }
    ++self->position;
    *item = next;
    return 0;
}

const MethodEntry kMethods[] = {
    ZSTANDIN_PROTOCOL_METHOD(kEnumerableClass, GetEnumerator),
    ZSTANDIN_PROTOCOL_METHOD(kEnumeratorClass, MoveNext),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
