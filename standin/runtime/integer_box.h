// A boxed integer of a managed type: a System.Int32, or the value of an
// enumeration (its type the enumeration's, the integer its underlying value).
// Equal to a box of the same type and value; its string form is the value in
// decimal.
#ifndef ZORVIK_STANDIN_RUNTIME_INTEGER_BOX_H
#define ZORVIK_STANDIN_RUNTIME_INTEGER_BOX_H

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "standin/runtime/runtime_type.h"

namespace zstandin {

template <typename T> class IntegerBox : public ManagedObject {
  public:
    IntegerBox(std::shared_ptr<RuntimeType> type, T value) : type_(std::move(type)), value_(value) {}

    T value() const { return value_; }

    std::shared_ptr<RuntimeType> runtime_type() const override { return type_; }
    std::shared_ptr<ManagedObject> boxed_copy() const override { return std::make_shared<IntegerBox>(type_, value_); }
    std::string to_string() const override { return std::to_string(value_); }
    int32_t hash_code() const override {
        auto bits = static_cast<uint64_t>(value_);
        return static_cast<int32_t>(bits ^ (bits >> 32));
    }
    bool equals(const ManagedObject &other) const override {
        auto *that = dynamic_cast<const IntegerBox *>(&other);
        return that != nullptr && that->type_ == type_ && that->value_ == value_;
    }

  private:
    std::shared_ptr<RuntimeType> type_;
    T value_;
};

// The box of type `type` and value T behind `object`, or null.
template <typename T> const IntegerBox<T> *integer_box_of(const ManagedObject *object, const RuntimeType &type) {
    auto *box = dynamic_cast<const IntegerBox<T> *>(object);
    return box != nullptr && box->runtime_type().get() == &type ? box : nullptr;
}

} // namespace zstandin

#endif
