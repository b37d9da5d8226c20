#include "standin/runtime/python_sequence_calls.h"

#include <climits>
#include <utility>

#include "standin/runtime/managed_exception.h"
#include "standin/runtime/python_sequence_entries.h"
#include "standin/runtime/python_sequence_errors.h"

namespace zstandin {

namespace {

// The signatures of the entries, as host/managed_abi.h gives them.
enum class Shape { iter_next, object, at_index, enumerator, unicode, list_get_item, store_at, with_item, seq_get_item };

constexpr int32_t kNoCode = INT32_MIN;

struct EntrySpec {
    int table;
    int position;
    Shape shape;
    int32_t failure;       // the answer of a failure
    int32_t out_of_range;  // the answer of an index out of range, if it has one
};

// The answers of each entry, as the managed side reads them.
const EntrySpec kEntries[] = {
    {ZORVIK_STATIC_ITER, ZORVIK_ITER_NEXT, Shape::iter_next, 2, kNoCode},
    {ZORVIK_STATIC_UCOL, ZORVIK_UCOL_LIST_LENGTH, Shape::object, -1, kNoCode},
    {ZORVIK_STATIC_UCOL, ZORVIK_UCOL_REMOVE_AT, Shape::at_index, -1, -2},
    {ZORVIK_STATIC_UCOL, ZORVIK_UCOL_CLEAR, Shape::object, -1, kNoCode},
    {ZORVIK_STATIC_UCOL, ZORVIK_UCOL_SEQUENCE_LENGTH, Shape::object, -1, kNoCode},
    {ZORVIK_STATIC_UCOL, ZORVIK_UCOL_GET_ENUMERATOR, Shape::enumerator, -1, kNoCode},
    {ZORVIK_STATIC_UCOL, ZORVIK_UCOL_OBJECT_LENGTH, Shape::object, -1, kNoCode},
    {ZORVIK_STATIC_UCOL, ZORVIK_UCOL_GET_UNICODE_BYTES, Shape::unicode, 0, kNoCode},
    {ZORVIK_STATIC_OLIST, ZORVIK_OLIST_GET_ITEM, Shape::list_get_item, -1, -2},
    {ZORVIK_STATIC_OLIST, ZORVIK_OLIST_SET_ITEM, Shape::store_at, -1, -2},
    {ZORVIK_STATIC_OLIST, ZORVIK_OLIST_ADD, Shape::with_item, -1, kNoCode},
    {ZORVIK_STATIC_OLIST, ZORVIK_OLIST_INSERT, Shape::store_at, -1, -2},
    {ZORVIK_STATIC_OLIST, ZORVIK_OLIST_REMOVE, Shape::with_item, -1, kNoCode},
    {ZORVIK_STATIC_OLIST, ZORVIK_OLIST_CONTAINS, Shape::with_item, -1, kNoCode},
    {ZORVIK_STATIC_OLIST, ZORVIK_OLIST_INDEX_OF, Shape::with_item, -2, kNoCode},
    {ZORVIK_STATIC_OSEQ, ZORVIK_OSEQ_GET_ITEM, Shape::seq_get_item, -1, -2},
    {ZORVIK_STATIC_OSEQ, ZORVIK_OSEQ_CONTAINS, Shape::with_item, -1, kNoCode},
    {ZORVIK_STATIC_OSEQ, ZORVIK_OSEQ_INDEX_OF, Shape::with_item, -2, kNoCode},
};

const EntrySpec *find_entry(int table, int position) {
    for (const EntrySpec &spec : kEntries) {
        if (spec.table == table && spec.position == position) {
            return &spec;
        }
    }
    return nullptr;
}

// What a callback handed out, before it is copied.
struct HandedOut {
    VariantArg variant{};
    bool has_variant = false;
    std::optional<PyRef> reference; // an item, the iterator or the bytes holding text
    std::u16string units;
};

// The item argument: a new reference of its own, which the callback takes over.
PyObject *handed_item(PyObject *item) {
    std::optional<PyRef> ref = PyRef::take(item);
    return ref ? ref->release() : nullptr;
}

int32_t invoke(const EntrySpec &spec, void *entry, const PythonCallbackArgs &args, HandedOut &out) {
    PyObject *held = nullptr;
    int32_t answer = spec.failure;
    switch (spec.shape) {
    case Shape::iter_next:
        answer = reinterpret_cast<py_iter_next_fn>(entry)(args.target, &held, &out.variant);
        out.has_variant = answer == 0;
        break;
    case Shape::object:
        return reinterpret_cast<py_object_fn>(entry)(args.target);
    case Shape::at_index:
        return reinterpret_cast<py_at_index_fn>(entry)(args.target, args.index);
    case Shape::enumerator:
        held = reinterpret_cast<py_get_enumerator_fn>(entry)(args.target);
        answer = held != nullptr ? 0 : -1;
        break;
    case Shape::unicode: {
        int32_t count = 0;
        const uint16_t *units = nullptr;
        answer = reinterpret_cast<py_unicode_units_fn>(entry)(args.target, &held, &count, &units);
        if (answer == 1) {
            out.units.assign(reinterpret_cast<const char16_t *>(units), static_cast<size_t>(count));
        }
        break;
    }
    case Shape::list_get_item:
        answer = reinterpret_cast<py_list_get_item_fn>(entry)(args.target, args.index, &out.variant);
        out.has_variant = answer == 0;
        break;
    case Shape::store_at:
        return reinterpret_cast<py_store_at_fn>(entry)(args.target, args.index, handed_item(args.item));
    case Shape::with_item:
        return reinterpret_cast<py_with_item_fn>(entry)(args.target, handed_item(args.item));
    case Shape::seq_get_item:
        answer = reinterpret_cast<py_seq_get_item_fn>(entry)(args.target, args.index, &out.variant);
        out.has_variant = answer == 0;
        break;
    }
    if (held != nullptr) {
        out.reference = PyRef::adopt(held);
    }
    return answer;
}

// The managed copy of what was handed out; null after raising a managed exception.
std::optional<ManagedValue> copy_handed_out(const ManagedCall &call, const EntrySpec &spec, HandedOut &out) {
    if (out.has_variant) {
        return copy_variant(call, out.variant);
    }
    ManagedValue value;
    value.kind = 2; // a Python object, or text, lent to the managed side
    if (spec.shape == Shape::unicode) {
        value.text = std::move(out.units);
    } else {
        value.python = std::move(out.reference);
    }
    return value;
}

// After a success: the entries that give something.
bool hands_out(const EntrySpec &spec, const HandedOut &out) {
    return out.has_variant || spec.shape == Shape::enumerator || spec.shape == Shape::unicode;
}

bool takes_item(const EntrySpec &spec) { return spec.shape == Shape::store_at || spec.shape == Shape::with_item; }

} // namespace

std::optional<PythonCallbackResult> call_python_callback(const ManagedCall &call, int table, int position,
                                                         const PythonCallbackArgs &args, bool managed_errors) {
    const EntrySpec *spec = find_entry(table, position);
    void *entry = spec != nullptr ? static_callback<void *>(table, position) : nullptr;
    if (entry == nullptr) {
        raise_missing_callback(table, position);
        return std::nullopt;
    }
    if (takes_item(*spec) && args.item == nullptr) {
        raise_managed_exception("System.ArgumentNullException", "Value cannot be null. (Parameter 'item')");
        return std::nullopt;
    }
    HandedOut out;
    PythonCallbackResult result;
    result.answer = invoke(*spec, entry, args, out);
    result.failed = result.answer == spec->failure || result.answer == spec->out_of_range;
    if (result.failed) {
        if (managed_errors) {
            raise_python_failure(result.answer == spec->out_of_range ? kIndexOutOfRangeType : kPythonExceptionType);
        }
        return result;
    }
    if (hands_out(*spec, out)) {
        result.value = copy_handed_out(call, *spec, out);
        result.failed = !result.value;
    }
    return result;
}

} // namespace zstandin
