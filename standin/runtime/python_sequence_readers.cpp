#include "standin/runtime/python_sequence_readers.h"

#include <utility>

#include "standin/runtime/python_sequence_calls.h"

namespace zstandin {

namespace {

using Items = std::optional<std::vector<ManagedValue>>;

std::optional<PythonCallbackResult> call(const ManagedCall &managed, int table, int position, PyObject *target,
                                         int32_t index = 0) {
    PythonCallbackArgs args;
    args.target = target;
    args.index = index;
    std::optional<PythonCallbackResult> result = call_python_callback(managed, table, position, args, true);
    return result && !result->failed ? std::move(result) : std::nullopt;
}

Items step_to_end(const ManagedCall &managed, PyObject *iterator) {
    std::vector<ManagedValue> items;
    for (;;) {
        auto step = call(managed, ZORVIK_STATIC_ITER, ZORVIK_ITER_NEXT, iterator);
        if (!step) {
            return std::nullopt;
        }
        if (!step->value) {
            return items; // exhausted
        }
        items.push_back(std::move(*step->value));
    }
}

Items read_by_index(const ManagedCall &managed, PyObject *target, int length_position, int items_table,
                    int item_position) {
    auto length = call(managed, ZORVIK_STATIC_UCOL, length_position, target);
    if (!length) {
        return std::nullopt;
    }
    std::vector<ManagedValue> items;
    for (int32_t i = 0; i < length->answer; ++i) {
        auto item = call(managed, items_table, item_position, target, i);
        if (!item) {
            return std::nullopt;
        }
        items.push_back(std::move(*item->value));
    }
    return items;
}

} // namespace

Items read_python_items(const ManagedCall &managed, PyObject *target, PythonItemsAs how) {
    switch (how) {
    case PythonItemsAs::enumerable: {
        auto enumerator = call(managed, ZORVIK_STATIC_UCOL, ZORVIK_UCOL_GET_ENUMERATOR, target);
        return enumerator ? step_to_end(managed, enumerator->value->python->get()) : std::nullopt;
    }
    case PythonItemsAs::iterator:
        return step_to_end(managed, target);
    case PythonItemsAs::list:
        return read_by_index(managed, target, ZORVIK_UCOL_LIST_LENGTH, ZORVIK_STATIC_OLIST, ZORVIK_OLIST_GET_ITEM);
    case PythonItemsAs::sequence:
        return read_by_index(managed, target, ZORVIK_UCOL_SEQUENCE_LENGTH, ZORVIK_STATIC_OSEQ,
                             ZORVIK_OSEQ_GET_ITEM);
    }
    return std::nullopt;
}

} // namespace zstandin
