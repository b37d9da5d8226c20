// The managed DisposableObject, the base of every disposable object the
// stand-in makes: images, containers and the objects of the generated model.
#ifndef ZORVIK_STANDIN_RUNTIME_DISPOSABLE_OBJECT_H
#define ZORVIK_STANDIN_RUNTIME_DISPOSABLE_OBJECT_H

#include <memory>
#include <utility>

#include "standin/runtime/runtime_type.h"

namespace zstandin {

// The managed DisposableObject: Dispose marks it disposed, and then frees
// what it holds.
class DisposableObject : public ManagedObject {
  public:
    explicit DisposableObject(std::shared_ptr<RuntimeType> type) : type_(std::move(type)) {}

    std::shared_ptr<RuntimeType> runtime_type() const override { return type_; }
    void dispose() override {
        disposed_ = true;
        free_resources();
    }
    bool is_disposed() const override { return disposed_; }

  protected:
    virtual void free_resources() {}

  private:
    std::shared_ptr<RuntimeType> type_;
    bool disposed_ = false;
};

} // namespace zstandin

#endif
