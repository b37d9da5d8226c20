#include "standin/runtime/int32_array.h"

#include "standin/runtime/generic_array_classes.h"
#include "standin/runtime/integer_box.h"
#include "standin/runtime/managed_exception.h"
#include "standin/runtime/python_sequence_entries.h"
#include "standin/runtime/python_sequence_errors.h"
#include "standin/runtime/python_sequence_readers.h"

namespace zstandin {

namespace {

// Int32's generic code, whose array class is System.Int32[].
constexpr const char *kInt32Code = "1C150A13";
constexpr const char *kArrayTypeName = "System.Int32[]";
// VariantArg kinds of an array argument, and of a Python int among its items.
constexpr uint32_t kPythonList = 2, kPythonSequence = 3, kPythonInt = 5;
// The module's reader of a Python int (read table, position 2) answers 1 for
// a value within Int32.
constexpr int kReadLong = 2;
constexpr int32_t kLongInt32 = 1;

std::shared_ptr<RuntimeType> int32_type() { return runtime_type_named("System.Int32", "System.ValueType"); }

void raise_not_int32() { raise_managed_exception("System.InvalidCastException", "Specified cast is not valid."); }

// A Python int read as the module reads one for the managed side.
std::optional<int32_t> python_int32(PyObject *obj) {
    auto read = static_callback<int32_t (*)(PyObject *, int64_t *)>(ZORVIK_STATIC_READ, kReadLong);
    if (read == nullptr) {
        raise_missing_callback(ZORVIK_STATIC_READ, kReadLong);
        return std::nullopt;
    }
    int64_t word = 0;
    int32_t answer = read(obj, &word);
    if (answer == 0) {
        raise_python_failure(kPythonExceptionType);
        return std::nullopt;
    }
    if (answer != kLongInt32) {
        raise_managed_exception("System.OverflowException", "Value was either too large or too small for an Int32.");
        return std::nullopt;
    }
    return static_cast<int32_t>(word);
}

std::optional<int32_t> item_int32(const ManagedValue &item) {
    if (item.kind == kPythonInt && item.python) {
        return python_int32(item.python->get());
    }
    if (const IntegerBox<int32_t> *box = integer_box_of<int32_t>(item.object.get(), *int32_type())) {
        return box->value();
    }
    raise_not_int32();
    return std::nullopt;
}

std::optional<std::shared_ptr<GenericArray>> array_of_python_items(const ManagedCall &call, PyObject *target,
                                                                   PythonItemsAs how) {
    std::optional<std::vector<ManagedValue>> items = read_python_items(call, target, how);
    if (!items) {
        return std::nullopt;
    }
    std::vector<int32_t> values;
    for (const ManagedValue &item : *items) {
        std::optional<int32_t> value = item_int32(item);
        if (!value) {
            return std::nullopt;
        }
        values.push_back(*value);
    }
    std::shared_ptr<GenericArray> array = new_int32_array(values);
    if (!array) {
        return std::nullopt;
    }
    return array;
}

} // namespace

std::shared_ptr<GenericArray> new_int32_array(const std::vector<int32_t> &values) {
    std::shared_ptr<GenericArray> array = new_generic_array(kInt32Code, values.size());
    if (!array) {
        raise_managed_exception("System.NotSupportedException", "The stand-in serves no Int32 array.");
        return nullptr;
    }
    for (size_t i = 0; i < values.size(); ++i) {
        array->items[i] = GenericItem{int64_t{values[i]}};
    }
    return array;
}

std::vector<int32_t> int32_values(const GenericArray &array) {
    std::vector<int32_t> values;
    values.reserve(array.items.size());
    for (const GenericItem &item : array.items) {
        // The array entries keep every element of Int32's code as its value.
        const auto *value = std::get_if<int64_t>(&item.value);
        values.push_back(value != nullptr ? static_cast<int32_t>(*value) : 0);
    }
    return values;
}

std::optional<std::shared_ptr<GenericArray>> int32_array_argument(const ManagedCall &call, const VariantArg *arg) {
    if (arg->kind == kPythonList || arg->kind == kPythonSequence) {
        return array_of_python_items(call, static_cast<PyObject *>(arg->value),
                                     arg->kind == kPythonList ? PythonItemsAs::list : PythonItemsAs::sequence);
    }
    if (arg->kind > kPythonSequence) {
        raise_not_int32();
        return std::nullopt;
    }
    if (arg->value == nullptr) {
        return std::shared_ptr<GenericArray>();
    }
    std::shared_ptr<ManagedObject> object = call.instance(arg->value);
    if (!object) {
        return std::nullopt;
    }
    auto array = std::dynamic_pointer_cast<GenericArray>(object);
    if (!array || &array->owner != find_generic_array_class(kInt32Code)) {
        raise_invalid_cast(object->runtime_type()->full_name(), kArrayTypeName);
        return std::nullopt;
    }
    return array;
}

} // namespace zstandin
