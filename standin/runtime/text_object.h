// A plain managed object defined by a text: its string form, the source of
// its hash and what equality compares.  Made by tests through the control
// API, optionally disposable.
#ifndef ZORVIK_STANDIN_RUNTIME_TEXT_OBJECT_H
#define ZORVIK_STANDIN_RUNTIME_TEXT_OBJECT_H

#include <utility>

#include "standin/runtime/managed_object.h"
#include "standin/runtime/runtime_type.h"

namespace zstandin {

class TextObject : public ManagedObject {
  public:
    TextObject(std::shared_ptr<RuntimeType> type, std::string text, bool disposable)
        : type_(std::move(type)), text_(std::move(text)), disposable_(disposable) {}

    std::shared_ptr<RuntimeType> runtime_type() const override { return type_; }
    std::string to_string() const override { return text_; }
    int32_t hash_code() const override;
    bool equals(const ManagedObject &other) const override;
    void dispose() override {
        if (disposable_) {
            disposed_ = true;
        }
    }
    bool is_disposed() const override { return disposed_; }

  private:
    std::shared_ptr<RuntimeType> type_;
    std::string text_;
    bool disposable_;
    bool disposed_ = false;
};

} // namespace zstandin

#endif
