/*
 * Calls typed element callbacks from the registered generic tables and turns what they write into
 * managed values. A reading call looks up slot 0 of a table, lets the callback fill raw storage,
 * adopts the reference that came back, copies the element out according to its form, and only then
 * lets go of the buffer and the reference. Storing calls take a higher slot and pass the element
 * by value. A failed lookup raises a managed exception and returns null, whereas a callback's own
 * failure shows in the returned result or answer.
 */
#include "standin/runtime/python_generic_calls.h"

#include <charconv>
#include <cstring>
#include <string>
#include <vector>

#include "standin/runtime/bytes_arg.h"
#include "standin/runtime/managed_exception.h"
#include "standin/runtime/python_sequence_entries.h"
#include "standin/runtime/python_sequence_errors.h"
#include "standin/runtime/python_sequence_text.h"

namespace zstandin {

namespace {

// The table entries are untyped pointers cast to these signatures, so both sides must agree
// exactly. A list read has no `keep` parameter and so never hands a reference back.
typedef int32_t (*list_get_item_fn)(PyObject *list, int32_t index, void *out);
typedef int32_t (*seq_get_item_fn)(PyObject *seq, int32_t index, PyObject **keep, void *out);
typedef int32_t (*iter_next_fn)(PyObject *iterator, PyObject **keep, void *out);

typedef int32_t (*sizeof_buffer_fn)();
typedef void *(*create_buffer_fn)(void *storage);
typedef void (*release_buffer_fn)(void *record);

constexpr int32_t kLastForm = static_cast<int32_t>(ElementForm::f64);
constexpr uint32_t kBoxedKind = 1; // the highest kind of a handle

// The buffer record a bytes element is held in: made and released through
// the module's buffer table, as for any bytes argument.
class BufferRecord {
  public:
    // The record's size is known only at run time, from the module, so the storage is sized and
    // zeroed here before create gets it. create works on memory inside storage_, so this object
    // must outlive every use of `arg`.
    bool prepare(BytesArg &arg) {
        auto size = static_callback<sizeof_buffer_fn>(ZORVIK_STATIC_BUFFER, 0);
        auto create = static_callback<create_buffer_fn>(ZORVIK_STATIC_BUFFER, 1);
        if (size == nullptr || create == nullptr) {
            raise_missing_callback(ZORVIK_STATIC_BUFFER, 1);
            return false;
        }
        storage_.assign(static_cast<size_t>(size()), 0);
        arg = BytesArg{0, create(storage_.data()), nullptr, 0};
        return true;
    }
    // No destructor does this, so each path after a successful prepare has to call it. When the
    // callback took no buffer, `held` is still 0 and nothing is released.
    void release(const BytesArg &arg) {
        auto release = static_callback<release_buffer_fn>(ZORVIK_STATIC_BUFFER, 3);
        if (arg.held != 0 && release != nullptr) {
            release(arg.buffer);
        }
    }

  private:
    std::vector<unsigned char> storage_;
};

// to_chars ignores the locale and gives the shortest text that reads back to the same value of T:
// 0.1f gives 0.1, where widening it to double first would give 0.10000000149011612.
template <typename T> std::u16string number_text(const void *out) {
    T value;
    std::memcpy(&value, out, sizeof value);
    char text[64];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::u16string(text, end);
}

std::u16string number_text(ElementForm form, const void *out) {
    switch (form) {
    case ElementForm::i8: return number_text<int8_t>(out);
    case ElementForm::u8: return number_text<uint8_t>(out);
    case ElementForm::i16: return number_text<int16_t>(out);
    case ElementForm::u16: return number_text<uint16_t>(out);
    case ElementForm::i32: return number_text<int32_t>(out);
    case ElementForm::u32: return number_text<uint32_t>(out);
    case ElementForm::i64: return number_text<int64_t>(out);
    case ElementForm::u64: return number_text<uint64_t>(out);
    case ElementForm::f32: return number_text<float>(out);
    default: return number_text<double>(out);
    }
}

// The element as the managed side keeps it: a managed object (kind 0, none
// for a null handle or None), a copy of a VariantArg, text (kind 2), or a
// value's string form (kind 1: a number, or a byte array one unit per byte).
std::optional<ManagedValue> element_value(const ManagedCall &call, ElementForm form, const void *out,
                                         VariantKinds kinds) {
    ManagedValue value;
    switch (form) {
    case ElementForm::handle: {
        void *handle = *static_cast<void *const *>(out);
        // A null handle is a valid null element; only a non-null handle that yields no instance is
        // a failure.
        if (handle != nullptr && !(value.object = call.instance(handle))) {
            return std::nullopt;
        }
        return value;
    }
    case ElementForm::variant: {
        const auto &arg = *static_cast<const VariantArg *>(out);
        // Kinds 0 and 1 carry handles even when objects are wanted, so they still go through
        // copy_variant. From kind 2 up a reference is taken here, because the one the callback
        // handed over is dropped when the call ends.
        if (kinds == VariantKinds::objects && arg.kind > kBoxedKind) {
            value.kind = arg.kind;
            if (!(value.python = PyRef::take(static_cast<PyObject *>(arg.value)))) {
                raise_managed_exception("System.InvalidOperationException", "the object primitives are not registered");
                return std::nullopt;
            }
            return value;
        }
        return copy_variant(call, arg);
    }
    case ElementForm::string: {
        const auto &view = *static_cast<const PyStringArg *>(out);
        // A negative length means no text and leaves the default value, while length 0 gives an
        // empty text of kind 2.
        if (view.length >= 0) {
            value.kind = 2;
            value.text = utf16_of_view(view);
        }
        return value;
    }
    case ElementForm::bytes: {
        const auto &bytes = *static_cast<const BytesArg *>(out);
        if (bytes.data != nullptr) {
            const auto *data = static_cast<const unsigned char *>(bytes.data);
            value.kind = 1;
            // The bytes are read as unsigned, so each widens to one unit without sign extension:
            // 0x41 0xFF becomes U+0041 U+00FF.
            value.text = std::u16string(data, data + bytes.length);
        }
        return value;
    }
    default:
        value.kind = 1;
        value.text = number_text(form, out);
        return value;
    }
}

int32_t invoke(GenericAccess access, void *entry, PyObject *target, int32_t index, PyObject **keep, void *out) {
    switch (access) {
    case GenericAccess::list: return reinterpret_cast<list_get_item_fn>(entry)(target, index, out);
    case GenericAccess::sequence: return reinterpret_cast<seq_get_item_fn>(entry)(target, index, keep, out);
    case GenericAccess::iterator: return reinterpret_cast<iter_next_fn>(entry)(target, keep, out);
    }
    return -1;
}

void *generic_entry(int32_t position, int32_t slot = 0) {
    void *const *const *tables = registrations().generic_tables;
    if (tables == nullptr || position < 0 || position >= ZORVIK_GENERIC_TABLE_COUNT) {
        return nullptr;
    }
    return tables[position][slot];
}

} // namespace

std::optional<int32_t> call_generic_element_callback(int32_t position, int32_t slot, PyObject *target,
                                                     bool with_index, int32_t index, VariantArg element) {
    // Only the ICmxDocElement tables have slots past 0: seven in the list
    // table, three in the sequence table.
    void *entry = slot > 0 && slot < 7 ? generic_entry(position, slot) : nullptr;
    if (entry == nullptr) {
        raise_managed_exception("System.InvalidOperationException",
                                "no element callback at position " + std::to_string(position));
        return std::nullopt;
    }
    if (with_index) {
        return reinterpret_cast<int32_t (*)(PyObject *, int32_t, VariantArg)>(entry)(target, index, element);
    }
    return reinterpret_cast<int32_t (*)(PyObject *, VariantArg)>(entry)(target, element);
}

std::optional<GenericCallResult> call_generic_callback(const ManagedCall &call, int32_t position,
                                                       GenericAccess access, ElementForm form, PyObject *target,
                                                       int32_t index, bool managed_errors, VariantKinds kinds) {
    void *entry = generic_entry(position);
    if (entry == nullptr || static_cast<int32_t>(form) < 0 || static_cast<int32_t>(form) > kLastForm) {
        raise_managed_exception("System.InvalidOperationException",
                                "no typed Python callback at position " + std::to_string(position));
        return std::nullopt;
    }
    GenericCallResult result;
    BufferRecord record;
    auto *bytes = reinterpret_cast<BytesArg *>(result.raw);
    static_assert(sizeof(BytesArg) <= sizeof result.raw, "the storage holds every element form");
    // The record has to exist before the callback runs, because `bytes` lies in the same raw
    // storage that is passed as `out`.
    if (form == ElementForm::bytes && !record.prepare(*bytes)) {
        return std::nullopt;
    }
    PyObject *keep = nullptr;
    result.answer = invoke(access, entry, target, index, &keep, result.raw);
    const bool iterator = access == GenericAccess::iterator;
    // An iterator answers 2 for failure and 1 for its end; list and sequence reads fail with a
    // negative answer, of which -2 is an index out of range.
    result.failed = iterator ? result.answer == 2 : result.answer < 0;
    result.kept = keep != nullptr;
    // The reference handed over keeps what `out` borrows until it is copied.
    std::optional<PyRef> kept = PyRef::adopt(keep);
    if (result.failed) {
        if (form == ElementForm::bytes) {
            record.release(*bytes);
        }
        if (managed_errors) {
            raise_python_failure(result.answer == -2 ? kIndexOutOfRangeType : kPythonExceptionType);
        }
        return result;
    }
    // At the end of an iterator there is no element to read, so value stays empty without failed
    // being set.
    if (!(iterator && result.answer == 1)) {
        result.value = element_value(call, form, result.raw, kinds);
        // An element that cannot be converted also counts as failed, though answer still shows the
        // callback's success.
        result.failed = !result.value;
    }
    // Must come after element_value, which reads the bytes through a pointer into the held buffer.
    if (form == ElementForm::bytes) {
        record.release(*bytes);
    }
    return result;
}

} // namespace zstandin
