#include "standin/runtime/text_object.h"

namespace zstandin {

int32_t TextObject::hash_code() const {
    // FNV-1a: stable across runs, so tests may compare hashes of equal texts.
    uint32_t hash = 2166136261u;
    for (unsigned char c : text_) {
        hash = (hash ^ c) * 16777619u;
    }
    return static_cast<int32_t>(hash);
}

bool TextObject::equals(const ManagedObject &other) const {
    auto *text = dynamic_cast<const TextObject *>(&other);
    return text != nullptr && text->text_ == text_;
}

} // namespace zstandin
