// Control API: what the runtime recorded.
#include <string>

#include "standin/control_api.h"
#include "standin/runtime/call_log.h"
#include "standin/runtime/domain.h"
#include "standin/runtime/managed_fault.h"
#include "standin/runtime/registrations.h"
#include "standin/runtime/text_out.h"

void zstandin_call_log_enable(int32_t enabled) { zstandin::set_call_log_enabled(enabled != 0); }

int64_t zstandin_call_log(char *buffer, int64_t size) {
    return zstandin::guarded([&] { return zstandin::copy_text_out(zstandin::call_log_text(), buffer, size); })
        .value_or(-1);
}

void zstandin_call_log_clear() { zstandin::clear_call_log(); }

int64_t zstandin_registrations(char *buffer, int64_t size) {
    return zstandin::guarded([&] {
               std::string text;
               for (const zstandin::Registration &registration : zstandin::registrations().order) {
                   text.append(registration.method).append(1, '\n');
               }
               return zstandin::copy_text_out(text, buffer, size);
           })
        .value_or(-1);
}

const void *zstandin_registered_table(int32_t index) {
    const auto &order = zstandin::registrations().order;
    return index >= 0 && static_cast<size_t>(index) < order.size() ? order[index].pointer : nullptr;
}

int64_t zstandin_start_info(char *buffer, int64_t size) {
    return zstandin::guarded([&] {
               const auto &info = zstandin::domain().start_info;
               std::string text;
               if (info) {
                   text = info->exe_path + '\n' + info->domain_name + '\n';
                   for (const auto &[key, value] : info->properties) {
                       text.append(key).append(1, '=').append(value).append(1, '\n');
                   }
               }
               return zstandin::copy_text_out(text, buffer, size);
           })
        .value_or(-1);
}

int32_t zstandin_services_started() { return zstandin::registrations().services_started ? 1 : 0; }

int32_t zstandin_domain_initialized() { return zstandin::domain().running ? 1 : 0; }
