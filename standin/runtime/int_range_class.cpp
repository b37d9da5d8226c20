// The managed class IntRange: a reference object holding an Int32 array, the
// integers start, start + delta, ... (count of them) or the ones it was
// given.  Its wrapper class has the builtins of a class.
#include <vector>

#include "standin/runtime/class_builtins.h"
#include "standin/runtime/generic_collection.h"
#include "standin/runtime/int32_array.h"
#include "standin_managed_classes.h"

namespace zstandin {

namespace {

constexpr ManagedClass kIntRangeClass = kManaged_E13FB1F9;
constexpr const char *kClass = kIntRangeClass.name;

// More integers than a range of the stand-in holds: asking for them fails as
// running out of memory would.
constexpr int32_t kMostValues = int32_t{1} << 24;

class IntRange : public ManagedObject {
  public:
    explicit IntRange(std::shared_ptr<GenericArray> range) : range(std::move(range)) {}
    std::shared_ptr<RuntimeType> runtime_type() const override { return class_type(kIntRangeClass); }

    std::shared_ptr<GenericArray> range; // an Int32 array, or null
};

std::shared_ptr<IntRange> range_behind(const ManagedCall &call, const void *handle) {
    return object_of_class<IntRange>(call, handle, kIntRangeClass);
}

// start + i * delta for i below count, wrapping as unchecked arithmetic does.
std::optional<std::vector<int32_t>> stepped(int32_t start, int32_t count, int32_t delta) {
    if (count < 0) {
        raise_managed_exception("System.ArgumentOutOfRangeException",
                                "Non-negative number required. (Parameter 'count')");
        return std::nullopt;
    }
    if (count > kMostValues) {
        raise_managed_exception("System.OutOfMemoryException",
                                "Insufficient memory to continue the execution of the program.");
        return std::nullopt;
    }
    std::vector<int32_t> values(static_cast<size_t>(count));
    auto value = static_cast<uint32_t>(start);
    for (int32_t &item : values) {
        item = static_cast<int32_t>(value);
        value += static_cast<uint32_t>(delta);
    }
    return values;
}

void *new_range(const std::optional<std::vector<int32_t>> &values) {
    std::shared_ptr<GenericArray> array = values ? new_int32_array(*values) : nullptr;
    return array ? handles().add(std::make_shared<IntRange>(std::move(array))) : nullptr;
}

void *ctor_000_IntRange(int32_t start, int32_t count) {
    ManagedCall call(kClass, __func__);
    return call.intercepted() ? nullptr : new_range(stepped(start, count, 1));
}

void *ctor_001_IntRange(int32_t start, int32_t count, int32_t delta) {
    ManagedCall call(kClass, __func__);
    return call.intercepted() ? nullptr : new_range(stepped(start, count, delta));
}

// An array handed over is kept, not copied.
void *ctor_002_IntRange(const VariantArg *range) {
    ManagedCall call(kClass, __func__);
    if (call.intercepted()) {
        return nullptr;
    }
    std::optional<std::shared_ptr<GenericArray>> array = int32_array_argument(call, range);
    return array ? handles().add(std::make_shared<IntRange>(std::move(*array))) : nullptr;
}

// The integers as an IEnumerable<Int32>, handed back as a managed object (kind 0).
void call_000_GetRange(int32_t start, int32_t count, int32_t delta, VariantArg *out) {
    ManagedCall call(kClass, __func__);
    if (call.intercepted()) {
        return;
    }
    if (std::optional<std::vector<int32_t>> values = stepped(start, count, delta)) {
        out->kind = 0;
        std::shared_ptr<GenericCollection> sequence = new_generic_sequence(*find_generic_code("1C150A13"));
        for (int32_t value : *values) {
            sequence->items.emplace_back().value.emplace<int64_t>(value);
        }
        out->value = handles().add(std::move(sequence));
    }
}

// The range's array, through which every entry below reads it; null after
// raising System.NullReferenceException for a range without one.
std::shared_ptr<GenericArray> array_of(const ManagedCall &call, const void *handle) {
    std::shared_ptr<IntRange> self = range_behind(call, handle);
    if (self && !self->range) {
        raise_managed_exception("System.NullReferenceException",
                                "Object reference not set to an instance of an object.");
    }
    return self ? self->range : nullptr;
}

void *call_000_GetArrayOneItemFromIndex(void *self, int32_t index) {
    ManagedCall call(kClass, __func__);
    std::shared_ptr<GenericArray> array = array_of(call, self);
    if (!array) {
        return nullptr;
    }
    const std::vector<int32_t> values = int32_values(*array);
    if (index < 0 || static_cast<size_t>(index) >= values.size()) {
        raise_managed_exception("System.IndexOutOfRangeException", "Index was outside the bounds of the array.");
        return nullptr;
    }
    std::shared_ptr<GenericArray> item = new_int32_array({values[static_cast<size_t>(index)]});
    return item ? handles().add(std::move(item)) : nullptr;
}

void *get_Range(void *self) {
    ManagedCall call(kClass, __func__);
    std::shared_ptr<IntRange> range = range_behind(call, self);
    return range && range->range ? handles().add(range->range) : nullptr;
}

void set_Range(void *self, const VariantArg *value) {
    ManagedCall call(kClass, __func__);
    std::shared_ptr<IntRange> range = range_behind(call, self);
    if (!range) {
        return;
    }
    if (std::optional<std::shared_ptr<GenericArray>> array = int32_array_argument(call, value)) {
        range->range = std::move(*array);
    }
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kClass, ctor_000_IntRange),
    ZSTANDIN_METHOD(kClass, ctor_001_IntRange),
    ZSTANDIN_METHOD(kClass, ctor_002_IntRange),
    ZSTANDIN_METHOD(kClass, call_000_GetRange),
    ZSTANDIN_METHOD(kClass, call_000_GetArrayOneItemFromIndex),
    ZSTANDIN_METHOD(kClass, get_Range),
    ZSTANDIN_METHOD(kClass, set_Range),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
