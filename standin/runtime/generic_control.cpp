#include "standin/runtime/generic_control.h"

#include <memory>
#include <string>
#include <vector>

#include "standin/runtime/generic_classes.h"
#include "standin/runtime/handle_table.h"
#include "standin/runtime/text_out.h"

namespace {

using zstandin::GenericCollectionBase;

std::shared_ptr<GenericCollectionBase> collection(const void *handle) {
    zstandin::HandleState state;
    return std::dynamic_pointer_cast<GenericCollectionBase>(zstandin::handles().find(handle, state));
}

int64_t lines_out(const std::vector<std::string> &lines, char *buffer, int64_t size) {
    std::string text;
    for (const std::string &line : lines) {
        text += line + '\n';
    }
    return zstandin::copy_text_out(text, buffer, size);
}

} // namespace

void *zstandin_generic_new(const char *code) {
    std::shared_ptr<GenericCollectionBase> made = zstandin::new_generic_collection(code != nullptr ? code : "");
    return made ? zstandin::handles().add(std::move(made)) : nullptr;
}

int64_t zstandin_generic_items(const void *handle, char *buffer, int64_t size) {
    std::shared_ptr<GenericCollectionBase> self = collection(handle);
    if (!self) {
        return -1;
    }
    std::vector<std::string> lines;
    for (size_t i = 0; i < self->size(); ++i) {
        lines.push_back(self->element_text(i));
    }
    return lines_out(lines, buffer, size);
}

int64_t zstandin_generic_version(const void *handle) {
    std::shared_ptr<GenericCollectionBase> self = collection(handle);
    return self ? static_cast<int64_t>(self->version) : -1;
}

int32_t zstandin_generic_bulk(const void *handle, int32_t enabled) {
    std::shared_ptr<GenericCollectionBase> self = collection(handle);
    if (!self) {
        return -1;
    }
    self->bulk = enabled != 0;
    return 1;
}

int64_t zstandin_generic_calls(const void *handle, char *buffer, int64_t size) {
    std::shared_ptr<GenericCollectionBase> self = collection(handle);
    return self ? lines_out(self->calls, buffer, size) : -1;
}

int32_t zstandin_generic_calls_clear(const void *handle) {
    std::shared_ptr<GenericCollectionBase> self = collection(handle);
    if (!self) {
        return -1;
    }
    self->calls.clear();
    return 1;
}
