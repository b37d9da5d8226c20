// The vector path records' constructors and factory.  A record's kind (the
// `Type` its getter reads from the model's field) is what its bytes begin
// with, a big-endian Int16, or its class's first kind when it is made
// without bytes; the factory makes a record of the class of the kind its
// bytes give.  The bytes are read during the call: the module lends the
// buffer for the call only.  Every other value is the model's.
#include <iterator>
#include <string>

#include "standin/runtime/bytes_arg.h"
#include "standin/runtime/drawing_entries.h"
#include "standin/runtime/handle_table.h"
#include "standin/runtime/method_registry.h"
#include "standin/runtime/model_entries.h"
#include "standin_managed_classes.h"

namespace zstandin {

namespace {

constexpr ManagedClass kBezierClass = kManaged_A5A1EA83;
constexpr ManagedClass kClipboardClass = kManaged_440BB2CE;
constexpr ManagedClass kInitialFillClass = kManaged_DF8C1CCF;
constexpr ManagedClass kLengthClass = kManaged_84775842;
constexpr ManagedClass kPathFillClass = kManaged_7490C262;
constexpr ManagedClass kFactoryClass = kManaged_B05D516B;

// The record class of each kind, by its value.
const ManagedClass *const kClassOfKind[] = {
    &kLengthClass, &kBezierClass,   &kBezierClass,    &kLengthClass,      &kBezierClass,
    &kBezierClass, &kPathFillClass, &kClipboardClass, &kInitialFillClass,
};

int16_t first_kind(const ManagedClass &owner) {
    int16_t kind = 0;
    while (kClassOfKind[kind] != &owner) {
        ++kind;
    }
    return kind;
}

// The kind the bytes begin with: null or fewer than two bytes, or a value
// no kind has, is refused.
int16_t kind_of(const void *bytes) {
    const auto *arg = static_cast<const BytesArg *>(bytes);
    if (arg == nullptr || arg->data == nullptr) {
        throw ManagedFault{"System.ArgumentNullException", "Value cannot be null. (Parameter 'data')"};
    }
    const auto *data = static_cast<const uint8_t *>(arg->data);
    const int32_t kind = arg->length < 2 ? -1 : data[0] << 8 | data[1];
    if (kind < 0 || kind >= static_cast<int32_t>(std::size(kClassOfKind))) {
        throw ManagedFault{"System.ArgumentException", "The data holds no vector path record. (Parameter 'data')"};
    }
    return static_cast<int16_t>(kind);
}

std::shared_ptr<ModelObject> new_record(const ManagedClass &owner, int16_t kind) {
    const ModelClass *model = model_class_named(owner.name);
    if (model == nullptr) {
        throw ManagedFault{"System.InvalidOperationException", std::string("no model class ") + owner.name};
    }
    std::shared_ptr<ModelObject> record = new_model_object(*model);
    store_number(record->fields["Type"], kind);
    return record;
}

// A record of class C from its bytes: a kind of another class is refused.
std::shared_ptr<ModelObject> record_from_bytes(const ManagedClass &owner, const void *bytes) {
    const int16_t kind = kind_of(bytes);
    if (kClassOfKind[kind] != &owner) {
        throw ManagedFault{"System.ArgumentException",
                           "The data holds a record of kind " + std::to_string(kind) + ". (Parameter 'data')"};
    }
    return new_record(owner, kind);
}

// The new record `make()` gives as the entry's answer, null after a fault.
template <const EntryName &Name, typename Make> void *record_entry(Make make) {
    ManagedCall call(Name.class_name, Name.method);
    return call.intercepted() ? nullptr : guarded([&] { return handles().add(make()); }).value_or(nullptr);
}

template <const ManagedClass &C, const EntryName &Name> void *empty_record() {
    return record_entry<Name>([] { return new_record(C, first_kind(C)); });
}

template <const ManagedClass &C, const EntryName &Name> void *bytes_record(void *bytes) {
    return record_entry<Name>([&] { return record_from_bytes(C, bytes); });
}

template <const EntryName &Name> void *filled_record(int32_t is_fill_starts_with_all_pixels) {
    return record_entry<Name>([&] {
        std::shared_ptr<ModelObject> record = new_record(kInitialFillClass, first_kind(kInitialFillClass));
        store_number(record->fields["IsFillStartsWithAllPixels"], static_cast<int32_t>(is_fill_starts_with_all_pixels != 0));
        return record;
    });
}

void *call_000_ProducePathRecord(void *self, void *bytes) {
    ManagedCall call(kFactoryClass.name, __func__);
    if (call.intercepted()) {
        return nullptr;
    }
    return guarded([&] {
               model_instance(call, self, kFactoryClass);
               const int16_t kind = kind_of(bytes);
               return handles().add(new_record(*kClassOfKind[kind], kind));
           })
        .value_or(nullptr);
}

constexpr EntryName kBezierEmpty{kBezierClass.name, "ctor_000_BezierKnotRecord"};
constexpr EntryName kBezierBytes{kBezierClass.name, "ctor_001_BezierKnotRecord"};
constexpr EntryName kClipboardEmpty{kClipboardClass.name, "ctor_000_ClipboardRecord"};
constexpr EntryName kClipboardBytes{kClipboardClass.name, "ctor_001_ClipboardRecord"};
constexpr EntryName kInitialFillEmpty{kInitialFillClass.name, "ctor_000_InitialFillRuleRecord"};
constexpr EntryName kInitialFillFilled{kInitialFillClass.name, "ctor_001_InitialFillRuleRecord"};
constexpr EntryName kInitialFillBytes{kInitialFillClass.name, "ctor_002_InitialFillRuleRecord"};
constexpr EntryName kCreateFilled{kInitialFillClass.name, "call_000_CreateFilledWithPixels"};
constexpr EntryName kCreateFromBytes{kInitialFillClass.name, "call_000_CreateFromBytes"};
constexpr EntryName kLengthBytes{kLengthClass.name, "ctor_000_LengthRecord"};
constexpr EntryName kLengthEmpty{kLengthClass.name, "ctor_001_LengthRecord"};
constexpr EntryName kPathFillEmpty{kPathFillClass.name, "ctor_000_PathFillRuleRecord"};
constexpr EntryName kPathFillBytes{kPathFillClass.name, "ctor_001_PathFillRuleRecord"};

template <const EntryName &Name> MethodEntry entry(EntryAddress function) {
    return {Name.class_name, Name.method, function};
}

const MethodEntry kMethods[] = {
    entry<kBezierEmpty>(entry_address<&empty_record<kBezierClass, kBezierEmpty>>),
    entry<kBezierBytes>(entry_address<&bytes_record<kBezierClass, kBezierBytes>>),
    entry<kClipboardEmpty>(entry_address<&empty_record<kClipboardClass, kClipboardEmpty>>),
    entry<kClipboardBytes>(entry_address<&bytes_record<kClipboardClass, kClipboardBytes>>),
    entry<kInitialFillEmpty>(entry_address<&empty_record<kInitialFillClass, kInitialFillEmpty>>),
    entry<kInitialFillFilled>(entry_address<&filled_record<kInitialFillFilled>>),
    entry<kInitialFillBytes>(entry_address<&bytes_record<kInitialFillClass, kInitialFillBytes>>),
    entry<kCreateFilled>(entry_address<&filled_record<kCreateFilled>>),
    entry<kCreateFromBytes>(entry_address<&bytes_record<kInitialFillClass, kCreateFromBytes>>),
    entry<kLengthBytes>(entry_address<&bytes_record<kLengthClass, kLengthBytes>>),
    entry<kLengthEmpty>(entry_address<&empty_record<kLengthClass, kLengthEmpty>>),
    entry<kPathFillEmpty>(entry_address<&empty_record<kPathFillClass, kPathFillEmpty>>),
    entry<kPathFillBytes>(entry_address<&bytes_record<kPathFillClass, kPathFillBytes>>),
    ZSTANDIN_METHOD(kFactoryClass.name, call_000_ProducePathRecord),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
