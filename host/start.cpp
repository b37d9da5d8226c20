#include "host/start.h"

#include <exception>

#include "core/callback_tables.h"
#include "core/conv_bytes.h"
#include "core/errors.h"
#include "core/object_api.h"
#include "core/strings.h"
#include "host/host_environment.h"
#include "host/services.h"

namespace {

void register_callbacks(ExchangeHost &exchange) {
    exchange.set_exception_callback(&on_clr_exception);
    exchange.set_catch_and_clear_error_callback(&fn_catch_and_clear_py_error);
    exchange.set_u16_bytes_builder_callback(&fn_create_u16_buffer);
    exchange.set_py_str_builder_callback(&fn_conv_clr_string_to_py_string);
    exchange.set_py_unraisable_str_builder(&fn_conv_clr_string_to_py_unraisable);
    exchange.set_py_obj_api_callbacks(m_py_obj_api_callbacks);
    exchange.set_py_static_callbacks(m_all_statconceptp_pytocsfx);
    exchange.set_py_generic_callbacks(m_all_genconcptp_pytocsfx);
    exchange.set_regltp_pytocsfx(m_all_regltp_pytocsfx);
    exchange.set_py_bytes_builder_callback(&fn_conv_clr_bytes_to_py_bytes);
}

int32_t fail(const char *message) {
    PyErr_SetString(PyExc_TypeError, message);
    return -1;
}

} // namespace

int32_t initialize_clr_host(const char *assembly_name, bool debug_mode, const char *package_key) {
    try {
        HostEnvironment::instance(debug_mode, package_key);
        ExchangeHost &exchange = ExchangeHost::get_instance();
        if (!exchange.initialize(assembly_name)) {
            return fail(exchange.error_msg().c_str());
        }
        register_callbacks(exchange);
        exchange.init_services();
        ObjectHost &objects = ObjectHost::get_instance();
        if (objects.is_not_valid()) {
            return fail(objects.error_msg().c_str());
        }
        return 0;
    } catch (const std::exception &error) {
        return fail(error.what());
    } catch (...) {
        return fail("unknown error while starting the runtime host");
    }
}
