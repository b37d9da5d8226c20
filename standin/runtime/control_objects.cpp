// Control API: handles and objects.
#include <memory>
#include <utility>

#include "standin/control_api.h"
#include "standin/runtime/handle_faults.h"
#include "standin/runtime/handle_table.h"
#include "standin/runtime/object_host.h"
#include "standin/runtime/python_refs.h"
#include "standin/runtime/runtime_type.h"
#include "standin/runtime/text_object.h"
#include "standin/runtime/text_out.h"

namespace {

void *new_text_object(const char *type_name, const char *text, bool disposable) {
    auto type = zstandin::runtime_type_named(type_name != nullptr && *type_name ? type_name : "System.Object");
    return zstandin::handles().add(
        std::make_shared<zstandin::TextObject>(std::move(type), text != nullptr ? text : "", disposable));
}

std::shared_ptr<zstandin::ManagedObject> live_object(const void *handle) {
    zstandin::HandleState state;
    return zstandin::handles().find(handle, state);
}

} // namespace

int64_t zstandin_live_handles() { return zstandin::handles().live_count(); }

int64_t zstandin_free_count() { return zstandin::handles().release_count(); }

int64_t zstandin_bad_handle_count() { return zstandin::handle_fault_count(); }

int64_t zstandin_dispose_count() { return zstandin::dispose_call_count(); }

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
    auto object = live_object(handle);
    return object ? zstandin::copy_text_out(object->to_string(), buffer, size) : -1;
}

int64_t zstandin_object_type_name(const void *handle, char *buffer, int64_t size) {
    auto object = live_object(handle);
    return object ? zstandin::copy_text_out(object->runtime_type()->full_name(), buffer, size) : -1;
}

int32_t zstandin_keep_pyobject(void *obj) {
    auto ref = zstandin::PyRef::take(static_cast<PyObject *>(obj));
    if (!ref) {
        return 0;
    }
    zstandin::keep_until_shutdown(std::move(*ref));
    return 1;
}
