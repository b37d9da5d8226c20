// Run-time types: a full name and a base chain ending in "System.Object",
// and the interfaces each type of the chain implements.  A type is itself a
// managed object (what GetObjType hands out a handle to) and is unique per
// name for the life of the process.
#ifndef ZORVIK_STANDIN_RUNTIME_RUNTIME_TYPE_H
#define ZORVIK_STANDIN_RUNTIME_RUNTIME_TYPE_H

#include <memory>
#include <string>
#include <utility>

#include "standin/runtime/managed_object.h"

namespace zstandin {

class RuntimeType : public ManagedObject {
  public:
    RuntimeType(std::string full_name, std::shared_ptr<RuntimeType> base)
        : full_name_(std::move(full_name)), base_(std::move(base)) {}

    const std::string &full_name() const { return full_name_; }
    const std::shared_ptr<RuntimeType> &base() const { return base_; }
    // This type or one of its bases is `other`.
    bool derives_from(const RuntimeType &other) const;
    // This type or one of its bases implements the interface of that name.
    bool implements(const std::string &interface_name) const;

    std::shared_ptr<RuntimeType> runtime_type() const override;
    std::string to_string() const override { return full_name_; }

  private:
    std::string full_name_;
    std::shared_ptr<RuntimeType> base_;
};

// The type of that name, made on first request with `base_name` as its base
// (which is made too when needed); a later request returns the same type
// whatever base it names.
std::shared_ptr<RuntimeType> runtime_type_named(const std::string &full_name,
                                                const std::string &base_name = "System.Object");

// Records that the type of that name implements the interface, whoever
// makes the type (an interface it derives from is recorded of its own).
void add_implemented_interface(const std::string &type_name, const std::string &interface_name);

} // namespace zstandin

#endif
