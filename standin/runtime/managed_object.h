// The base of every object the stand-in runtime hands out through a handle.
// Values, collections, streams and images derive from it and override what
// their managed counterparts override.
#ifndef ZORVIK_STANDIN_RUNTIME_MANAGED_OBJECT_H
#define ZORVIK_STANDIN_RUNTIME_MANAGED_OBJECT_H

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace zstandin {

class RuntimeType;

class ManagedObject {
  public:
    virtual ~ManagedObject() = default;

    virtual std::shared_ptr<RuntimeType> runtime_type() const = 0;
    // The managed defaults: the type's full name, identity hash and identity.
    virtual std::string to_string() const;
    virtual int32_t hash_code() const;
    virtual bool equals(const ManagedObject &other) const;
    // Only disposable objects take note of a disposal.
    virtual void dispose() {}
    virtual bool is_disposed() const { return false; }
    // A boxed value copies itself wherever it is kept; a reference object
    // (null here) is kept by identity.
    virtual std::shared_ptr<ManagedObject> boxed_copy() const { return nullptr; }

    // State that hand-written behaviour keeps with an object whatever C++
    // class made it (a GIF image's blocks and frames), one T an object, made
    // at its first use and gone with the object.
    template <typename T> T &attachment() {
        std::shared_ptr<void> &kept = attachments_[std::type_index(typeid(T))];
        if (!kept) {
            kept = std::make_shared<T>();
        }
        return *static_cast<T *>(kept.get());
    }

  private:
    std::map<std::type_index, std::shared_ptr<void>> attachments_;
};

// Two objects a value holds, compared as the value's own Equals compares
// them: both null, or equal by the first's Equals (a box by its value, a
// reference by its class's, identity by default); and a hash that agrees
// (zero for null).
bool same_object(const ManagedObject *a, const ManagedObject *b);
int32_t object_hash(const ManagedObject *object);

} // namespace zstandin

#endif
