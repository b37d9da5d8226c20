// Control API: handles and objects.
#include <memory>
#include <utility>

#include "standin/control_api.h"
#include "standin/runtime/handle_faults.h"
#include "standin/runtime/handle_table.h"
#include "standin/runtime/managed_fault.h"
#include "standin/runtime/object_host.h"
#include "standin/runtime/python_refs.h"
#include "standin/runtime/runtime_type.h"
#include "standin/runtime/text_object.h"
#include "standin/runtime/text_out.h"

namespace {

void *new_text_object(const char *type_name, const char *text, bool disposable) {
    return zstandin::guarded([&] {
               auto type = zstandin::runtime_type_named(type_name != nullptr && *type_name ? type_name
                                                                                           : "System.Object");
               return zstandin::handles().add(
                   std::make_shared<zstandin::TextObject>(std::move(type), text != nullptr ? text : "", disposable));
           })
        .value_or(nullptr);
}

std::shared_ptr<zstandin::ManagedObject> live_object(const void *handle) {
    zstandin::HandleState state;
    return zstandin::handles().find(handle, state);
}

// The text of the object behind a live handle into the buffer; -1 for any
// other handle.
template <typename Text> int64_t object_text_out(const void *handle, char *buffer, int64_t size, Text text) {
    auto object = live_object(handle);
    if (!object) {
        return -1;
    }
    return zstandin::guarded([&] { return zstandin::copy_text_out(text(*object), buffer, size); }).value_or(-1);
}

} // namespace

int64_t zstandin_live_handles() { return zstandin::handles().live_count(); }

int64_t zstandin_free_count() { return zstandin::handles().release_count(); }

int64_t zstandin_bad_handle_count() { return zstandin::handle_fault_count(); }

int64_t zstandin_dispose_count() { return zstandin::dispose_call_count(); }

int64_t zstandin_reused_count() { return zstandin::handles().reuse_count(); }

void *zstandin_new_object(const char *type_name, const char *text) {
    return new_text_object(type_name, text, false);
}

void *zstandin_new_disposable(const char *type_name, const char *text) {
    return new_text_object(type_name, text, true);
}

int32_t zstandin_is_live(const void *handle) { return live_object(handle) ? 1 : 0; }

int32_t zstandin_is_disposed(const void *handle) {
    auto object = live_object(handle);
    return object ? (object->is_disposed() ? 1 : 0) : -1;
}

int64_t zstandin_object_text(const void *handle, char *buffer, int64_t size) {
    return object_text_out(handle, buffer, size, [](const zstandin::ManagedObject &object) {
        return object.to_string();
    });
}

int64_t zstandin_object_type_name(const void *handle, char *buffer, int64_t size) {
    return object_text_out(handle, buffer, size, [](const zstandin::ManagedObject &object) {
        return object.runtime_type()->full_name();
    });
}

int32_t zstandin_keep_pyobject(void *obj) {
    auto ref = zstandin::PyRef::take(static_cast<PyObject *>(obj));
    if (!ref) {
        return 0;
    }
    return zstandin::guarded([&] { zstandin::keep_until_shutdown(std::move(*ref)); }) ? 1 : 0;
}
