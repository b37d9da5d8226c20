#include "standin/runtime/protocol_items.h"

#include "standin/runtime/handle_table.h"
#include "standin/runtime/managed_exception.h"
#include "standin/runtime/python_sequence_errors.h"
#include "standin/runtime/registrations.h"

namespace zstandin {

namespace {

// Positions in the module's read table.
enum : int { kReadString = 0, kReadBool = 1, kReadLong = 2, kReadDouble = 3 };
enum : int32_t { kLongUnsigned = 3 };

template <typename Fn> Fn object_primitive(int position) {
    void *const *api = registrations().object_api;
    return api != nullptr ? reinterpret_cast<Fn>(api[position]) : nullptr;
}

using Key = std::variant<std::monostate, long double, std::u32string>;

// The value of a Python object as the module reads it; false with the
// reader's Python error pending.
bool read_key(PyObject *obj, uint32_t kind, Key *key) {
    switch (kind) {
    case kPyStr: {
        PyStringArg view;
        if (!static_table_entry<int32_t (*)(PyObject *, PyStringArg *)>(ZORVIK_STATIC_READ, kReadString)(obj, &view)) {
            return false;
        }
        std::u32string text;
        for (int32_t i = 0; i < view.length; ++i) {
            switch (view.bytes_per_char) {
            case 1:
                text.push_back(static_cast<const uint8_t *>(view.data)[i]);
                break;
            case 2:
                text.push_back(static_cast<const uint16_t *>(view.data)[i]);
                break;
            default:
                text.push_back(static_cast<const uint32_t *>(view.data)[i]);
                break;
            }
        }
        *key = std::move(text);
        return true;
    }
    case kPyBool: {
        int32_t truth = static_table_entry<int32_t (*)(PyObject *)>(ZORVIK_STATIC_READ, kReadBool)(obj);
        *key = static_cast<long double>(truth);
        return truth >= 0;
    }
    case kPyInt: {
        int64_t word;
        int32_t read = static_table_entry<int32_t (*)(PyObject *, int64_t *)>(ZORVIK_STATIC_READ, kReadLong)(obj, &word);
        *key = read == kLongUnsigned ? static_cast<long double>(static_cast<uint64_t>(word))
                                     : static_cast<long double>(word);
        return read != 0;
    }
    case kPyFloat: {
        double value;
        if (!static_table_entry<int32_t (*)(PyObject *, double *)>(ZORVIK_STATIC_READ, kReadDouble)(obj, &value)) {
            return false;
        }
        *key = static_cast<long double>(value);
        return true;
    }
    default:
        *key = std::monostate{};
        return true;
    }
}

// A Python item a callback gave; a failed read of its value is answered as a
// failed callback is.
std::optional<ProtocolItem> python_item_read(PyObject *obj, uint32_t kind) {
    std::optional<ProtocolItem> item = ProtocolItem::python(obj, kind);
    if (!item) {
        raise_python_failure(kPythonExceptionType);
    }
    return item;
}

std::optional<ProtocolItem> str_item_of(const std::u16string &text) {
    py_str_builder_fn build = registrations().str_builder;
    if (build == nullptr) {
        raise_managed_exception("System.InvalidOperationException", "the str builder is not registered");
        return std::nullopt;
    }
    PyObject *built = build(reinterpret_cast<const uint16_t *>(text.data()), static_cast<int32_t>(text.size()));
    if (built == nullptr) {
        raise_python_failure(kPythonExceptionType);
        return std::nullopt;
    }
    std::optional<PyRef> str = PyRef::adopt(built); // the item takes a reference of its own
    if (!str) {
        raise_managed_exception("System.InvalidOperationException", "the object primitives are not registered");
        return std::nullopt;
    }
    return python_item_read(str->get(), kPyStr);
}

} // namespace

ProtocolItem ProtocolItem::managed(std::shared_ptr<ManagedObject> object) { return ProtocolItem(std::move(object)); }

std::optional<ProtocolItem> ProtocolItem::python(PyObject *obj, uint32_t kind) {
    if (registrations().static_tables == nullptr) {
        return std::nullopt;
    }
    Key key;
    if (!read_key(obj, kind, &key)) {
        return std::nullopt;
    }
    std::optional<PyRef> ref = PyRef::take(obj);
    if (!ref) {
        return std::nullopt;
    }
    return ProtocolItem(PythonValue{std::move(*ref), std::move(key)});
}

std::optional<ProtocolItem> ProtocolItem::from_variant(const ManagedCall &call, const VariantArg *arg) {
    if (arg == nullptr || ((arg->kind == 0 || arg->kind == 1) && arg->value == nullptr)) {
        return null_item();
    }
    if (arg->kind == 0 || arg->kind == 1) {
        std::shared_ptr<ManagedObject> object = call.instance(arg->value);
        if (!object) {
            return std::nullopt;
        }
        return managed(std::move(object));
    }
    if (arg->kind <= 15) {
        return python(static_cast<PyObject *>(arg->value), arg->kind);
    }
    raise_managed_exception("System.ArgumentException", "Value does not fall within the expected range.");
    return std::nullopt;
}

std::optional<ProtocolItem> ProtocolItem::from_value(const ManagedValue &value) {
    if (value.text) {
        return str_item_of(*value.text);
    }
    if (value.python) {
        return python_item_read(value.python->get(), value.kind);
    }
    return value.object ? managed(value.object) : null_item();
}

ProtocolItem ProtocolItem::copy() const {
    if (auto *object = std::get_if<std::shared_ptr<ManagedObject>>(&value_)) {
        return managed(*object);
    }
    if (auto *python = std::get_if<PythonValue>(&value_)) {
        if (std::optional<PyRef> ref = PyRef::take(python->ref.get())) {
            return ProtocolItem(PythonValue{std::move(*ref), python->key});
        }
    }
    return null_item();
}

PyObject *python_object_of(std::shared_ptr<ManagedObject> object) {
    auto wrap = static_table_entry<PyObject *(*)(void *)>(ZORVIK_STATIC_WRITE, 0);
    return wrap != nullptr ? wrap(handles().add(std::move(object))) : nullptr;
}

PyObject *ProtocolItem::to_python() const {
    if (auto *object = std::get_if<std::shared_ptr<ManagedObject>>(&value_)) {
        return python_object_of(*object);
    }
    if (auto *python = std::get_if<PythonValue>(&value_)) {
        auto add = object_primitive<py_xref_fn>(ZORVIK_OBJ_API_XINC_REF);
        if (add == nullptr) {
            return nullptr;
        }
        add(python->ref.get());
        return python->ref.get();
    }
    auto none = object_primitive<py_get_none_fn>(ZORVIK_OBJ_API_GET_NONE);
    return none != nullptr ? none() : nullptr;
}

bool ProtocolItem::equals(const ProtocolItem &other) const {
    if (value_.index() != other.value_.index()) {
        return false;
    }
    if (is_null()) {
        return true;
    }
    if (const ManagedObject *object = managed_object()) {
        return object->equals(*other.managed_object());
    }
    const auto &mine = std::get<PythonValue>(value_);
    const auto &theirs = std::get<PythonValue>(other.value_);
    if (mine.key.index() != 0 && mine.key.index() == theirs.key.index()) {
        return mine.key == theirs.key;
    }
    return mine.ref.get() == theirs.ref.get();
}

int ProtocolItem::sort_class() const {
    if (is_null()) {
        return 0;
    }
    const auto *python = std::get_if<PythonValue>(&value_);
    if (python == nullptr || python->key.index() == 0) {
        return -1;
    }
    return static_cast<int>(python->key.index()); // 1 number, 2 text
}

int ProtocolItem::compare(const ProtocolItem &other) const {
    if (is_null() || other.is_null()) {
        return static_cast<int>(other.is_null()) - static_cast<int>(is_null());
    }
    const Key &mine = std::get<PythonValue>(value_).key;
    const Key &theirs = std::get<PythonValue>(other.value_).key;
    if (mine < theirs) {
        return -1;
    }
    return theirs < mine ? 1 : 0;
}

PyObject *ProtocolItem::python_object() const {
    auto *python = std::get_if<PythonValue>(&value_);
    return python != nullptr ? python->ref.get() : nullptr;
}

const ManagedObject *ProtocolItem::managed_object() const { return shared_object().get(); }

std::shared_ptr<ManagedObject> ProtocolItem::shared_object() const {
    auto *object = std::get_if<std::shared_ptr<ManagedObject>>(&value_);
    return object != nullptr ? *object : nullptr;
}

} // namespace zstandin
