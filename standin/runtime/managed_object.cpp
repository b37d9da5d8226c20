#include "standin/runtime/managed_object.h"

#include "standin/runtime/runtime_type.h"

namespace zstandin {

std::string ManagedObject::to_string() const { return runtime_type()->full_name(); }

int32_t ManagedObject::hash_code() const { return static_cast<int32_t>(reinterpret_cast<uintptr_t>(this) >> 4); }

bool ManagedObject::equals(const ManagedObject &other) const { return this == &other; }

bool same_object(const ManagedObject *a, const ManagedObject *b) {
    return a == b || (a != nullptr && b != nullptr && a->equals(*b));
}

int32_t object_hash(const ManagedObject *object) { return object != nullptr ? object->hash_code() : 0; }

} // namespace zstandin
