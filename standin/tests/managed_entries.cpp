#include "standin/tests/managed_entries.h"

std::string text_of(const Fixture &f, void *handle) {
    if (CONTROL(f, zstandin_is_live)(handle) != 1) {
        return "<not live>";
    }
    return control_text(
        [&](char *buffer, int64_t size) { return CONTROL(f, zstandin_object_text)(handle, buffer, size); });
}

void free_handles(const Fixture &f, std::initializer_list<void *> handles) {
    for (void *handle : handles) {
        if (handle != nullptr) {
            f.exchange<exh_free_instance_fn>("FreeInstance")(handle);
        }
    }
}
