#include "standin/runtime/generic_list_control.h"

#include <memory>
#include <string>
#include <vector>

#include "standin/runtime/generic_list_classes.h"
#include "standin/runtime/handle_table.h"
#include "standin/runtime/managed_fault.h"
#include "standin/runtime/text_out.h"

namespace {

using zstandin::GenericList;

std::shared_ptr<GenericList> collection(const void *handle) {
    zstandin::HandleState state;
    return std::dynamic_pointer_cast<GenericList>(zstandin::handles().find(handle, state));
}

template <typename Lines> int64_t lines_out(const Lines &lines, char *buffer, int64_t size) {
    return zstandin::guarded([&] { return zstandin::copy_text_out(zstandin::lines_text(lines), buffer, size); })
        .value_or(-1);
}

} // namespace

void *zstandin_generic_list_new(const char *code) {
    return zstandin::guarded([&]() -> void * {
               std::shared_ptr<GenericList> made = zstandin::new_generic_list(code != nullptr ? code : "");
               return made ? zstandin::handles().add(std::move(made)) : nullptr;
           })
        .value_or(nullptr);
}

int64_t zstandin_generic_list_items(const void *handle, char *buffer, int64_t size) {
    zstandin::HandleState state;
    auto self = std::dynamic_pointer_cast<zstandin::GenericCollection>(zstandin::handles().find(handle, state));
    if (!self) {
        return -1;
    }
    return zstandin::guarded([&] {
               std::vector<std::string> lines;
               for (const zstandin::GenericItem &item : self->items) {
                   lines.push_back(zstandin::generic_item_text(item));
               }
               return lines_out(lines, buffer, size);
           })
        .value_or(-1);
}

int64_t zstandin_generic_list_version(const void *handle) {
    std::shared_ptr<GenericList> self = collection(handle);
    return self ? static_cast<int64_t>(self->version) : -1;
}

int32_t zstandin_generic_list_bulk(const void *handle, int32_t enabled) {
    std::shared_ptr<GenericList> self = collection(handle);
    if (!self) {
        return -1;
    }
    self->bulk = enabled != 0;
    return 1;
}

int64_t zstandin_generic_list_calls(const void *handle, char *buffer, int64_t size) {
    std::shared_ptr<GenericList> self = collection(handle);
    return self ? lines_out(self->calls, buffer, size) : -1;
}

int32_t zstandin_generic_list_calls_clear(const void *handle) {
    std::shared_ptr<GenericList> self = collection(handle);
    if (!self) {
        return -1;
    }
    self->calls.clear();
    return 1;
}
