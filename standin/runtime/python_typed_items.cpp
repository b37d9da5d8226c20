#include "standin/runtime/python_typed_items.h"

#include <cstring>
#include <string>

#include "standin/runtime/generic_array.h"
#include "standin/runtime/generic_array_codecs.h"
#include "standin/runtime/managed_exception.h"
#include "standin/runtime/python_generic_calls.h"
#include "standin/runtime/python_sequence_calls.h"
#include "standin/runtime/python_sequence_entries.h"

namespace zstandin {

namespace {

constexpr uint32_t kBoxedValue = 1, kPythonList = 2, kPythonSequence = 3;

std::optional<ElementForm> form_of(GenericForm form) {
    switch (form) {
    case GenericForm::Handle: return ElementForm::handle;
    case GenericForm::Variant: return ElementForm::variant;
    case GenericForm::String: return ElementForm::string;
    case GenericForm::Bytes: return ElementForm::bytes;
    case GenericForm::Int8: return ElementForm::i8;
    case GenericForm::UInt8: return ElementForm::u8;
    case GenericForm::Int16: return ElementForm::i16;
    case GenericForm::UInt16: return ElementForm::u16;
    case GenericForm::Int32: return ElementForm::i32;
    case GenericForm::UInt32: return ElementForm::u32;
    case GenericForm::Int64: return ElementForm::i64;
    case GenericForm::UInt64: return ElementForm::u64;
    case GenericForm::Single: return ElementForm::f32;
    case GenericForm::Double: return ElementForm::f64;
    case GenericForm::NullableHandle: return std::nullopt;
    }
    return std::nullopt;
}

template <typename T> GenericItem number_at(const uint64_t *raw) {
    T value;
    std::memcpy(&value, raw, sizeof value);
    return number_item(value);
}

// What the callback left for one element, as the code's collections keep it;
// nullopt after raising.
std::optional<GenericItem> item_of(const ManagedCall &call, const GenericCode &code, GenericCallResult &result) {
    ManagedValue &value = *result.value;
    switch (code.passed) {
    case GenericForm::Int8: return number_at<int8_t>(result.raw);
    case GenericForm::UInt8: return number_at<uint8_t>(result.raw);
    case GenericForm::Int16: return number_at<int16_t>(result.raw);
    case GenericForm::UInt16: return number_at<uint16_t>(result.raw);
    case GenericForm::Int32: return number_at<int32_t>(result.raw);
    case GenericForm::UInt32: return number_at<uint32_t>(result.raw);
    case GenericForm::Int64: return number_at<int64_t>(result.raw);
    case GenericForm::UInt64: return number_at<uint64_t>(result.raw);
    case GenericForm::Single: return number_at<float>(result.raw);
    case GenericForm::Double: return number_at<double>(result.raw);
    case GenericForm::String:
        return value.text ? GenericItem{std::move(*value.text)} : GenericItem{};
    case GenericForm::Bytes:
        return value.text ? GenericItem{std::vector<uint8_t>(value.text->begin(), value.text->end())} : GenericItem{};
    default:
        if (value.python && code.inner != nullptr) {
            return python_inner_array(call, code.inner, VariantArg{value.kind, value.python->get()});
        }
        if (value.python) {
            return GenericItem{std::move(*value.python)};
        }
        if (value.kind == kBoxedValue && value.object) {
            // A structure's box belongs to its Python object: the array keeps a copy.
            std::shared_ptr<ManagedObject> copy = value.object->boxed_copy();
            return GenericItem{copy ? std::move(copy) : std::move(value.object)};
        }
        return value.object ? GenericItem{std::move(value.object)} : GenericItem{};
    }
}

} // namespace

std::optional<GenericItem> python_inner_array(const ManagedCall &call, const char *code, const VariantArg &source) {
    const GenericCode *inner = code != nullptr ? find_generic_code(code) : nullptr;
    std::shared_ptr<GenericArray> made = inner != nullptr ? new_generic_array(code, 0) : nullptr;
    if (!made) {
        raise_managed_exception("System.NotSupportedException", std::string("The stand-in serves no generic array of code ") +
                                                                    (code != nullptr ? code : "(none)") + ".");
        return std::nullopt;
    }
    std::optional<std::vector<GenericItem>> items = typed_python_items(call, *inner, source);
    if (!items) {
        return std::nullopt;
    }
    made->items = std::move(*items);
    return GenericItem{std::shared_ptr<ManagedObject>(std::move(made))};
}

std::optional<std::vector<GenericItem>> typed_python_items(const ManagedCall &call, const GenericCode &code,
                                                           const VariantArg &source) {
    const bool list = source.kind == kPythonList;
    const int16_t table = list ? code.list_table : code.sequence_table;
    std::optional<ElementForm> form = form_of(code.passed);
    if (table < 0 || !form) {
        raise_managed_exception("System.NotSupportedException",
                                std::string("The stand-in reads no Python sequence of code ") + code.code + ".");
        return std::nullopt;
    }
    const VariantKinds kinds =
        code.inner != nullptr || code.form == GenericForm::Variant ? VariantKinds::objects : VariantKinds::converter;
    PythonCallbackArgs args;
    args.target = static_cast<PyObject *>(source.value);
    std::optional<PythonCallbackResult> length = call_python_callback(
        call, ZORVIK_STATIC_UCOL, list ? ZORVIK_UCOL_LIST_LENGTH : ZORVIK_UCOL_SEQUENCE_LENGTH, args, true);
    if (!length || length->failed) {
        return std::nullopt;
    }
    std::vector<GenericItem> items;
    for (int32_t index = 0; index < length->answer; ++index) {
        std::optional<GenericCallResult> read =
            call_generic_callback(call, table, list ? GenericAccess::list : GenericAccess::sequence, *form,
                                  args.target, index, true, kinds);
        if (!read || read->failed) {
            return std::nullopt;
        }
        std::optional<GenericItem> item = item_of(call, code, *read);
        if (!item) {
            return std::nullopt;
        }
        items.push_back(std::move(*item));
    }
    return items;
}

std::optional<std::vector<std::shared_ptr<ManagedObject>>> class_array_elements(const ManagedCall &call,
                                                                                const VariantArg &source,
                                                                                const char *code,
                                                                                const char *array_type,
                                                                                const char *parameter) {
    if (source.kind != kPythonList && source.kind != kPythonSequence) {
        if (source.value == nullptr) {
            raise_managed_exception("System.ArgumentNullException",
                                    std::string("Value cannot be null. (Parameter '") + parameter + "')");
            return std::nullopt;
        }
        return array_elements(call, &source, array_type);
    }
    const GenericCode *found = find_generic_code(code);
    if (found == nullptr) {
        raise_managed_exception("System.NotSupportedException",
                                std::string("The stand-in reads no Python sequence of ") + array_type + ".");
        return std::nullopt;
    }
    std::optional<std::vector<GenericItem>> items = typed_python_items(call, *found, source);
    if (!items) {
        return std::nullopt;
    }
    std::vector<std::shared_ptr<ManagedObject>> elements;
    for (const GenericItem &item : *items) {
        const auto *object = std::get_if<std::shared_ptr<ManagedObject>>(&item.value);
        elements.push_back(object != nullptr ? *object : nullptr);
    }
    return elements;
}

} // namespace zstandin
