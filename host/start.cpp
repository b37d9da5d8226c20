#include "host/start.h"

#include <cxxabi.h>
#include <exception>
#include <string>

#include "core/callback_tables.h"
#include "core/conv_bytes.h"
#include "core/errors.h"
#include "core/strings.h"
#include "host/host_environment.h"
#include "host/services.h"

namespace {

// A managed failure comes with its exception already raised through the
// exception callback (once that is registered): the report is chained to it.
bool accepted(int32_t answer, const char *method) {
    if (answer != 0 && !PyErr_Occurred()) {
        return true;
    }
    PyShlErr_ChainOrFormat(PyExc_TypeError,
                           (std::string("The exchange service refused '") + method + "'").c_str());
    return false;
}

bool register_callbacks(ExchangeHost &exchange) {
    return accepted(exchange.set_exception_callback(&on_clr_exception), "SetExceptionCallback") &&
           accepted(exchange.set_catch_and_clear_error_callback(&fn_catch_and_clear_py_error),
                    "SetCatchAndClearErrorCallback") &&
           accepted(exchange.set_u16_bytes_builder_callback(&fn_create_u16_buffer), "SetU16StrBuilderCallback") &&
           accepted(exchange.set_py_str_builder_callback(&fn_conv_clr_string_to_py_string),
                    "SetPyStrBuilderCallback") &&
           accepted(exchange.set_py_unraisable_str_builder(&fn_conv_clr_string_to_py_unraisable),
                    "SetPyUnraisableStrBuilderCallback") &&
           accepted(exchange.set_py_obj_api_callbacks(m_py_obj_api_callbacks), "SetPyObjApiCallbacks") &&
           accepted(exchange.set_py_static_callbacks(m_all_statconceptp_pytocsfx), "SetPyStaticCallbacks") &&
           accepted(exchange.set_py_generic_callbacks(m_all_genconcptp_pytocsfx), "SetPyGenericCallbacks") &&
           accepted(exchange.set_regltp_pytocsfx(m_all_regltp_pytocsfx), "SetPyToCsReglTpFx") &&
           accepted(exchange.set_py_bytes_builder_callback(&fn_conv_clr_bytes_to_py_bytes),
                    "SetPyBytesBuilderCallback") &&
           accepted(exchange.init_services(), "InitServices");
}

int32_t fail(const char *message) {
    PyErr_SetString(PyExc_TypeError, message);
    return -1;
}

} // namespace

// The forced unwind carries no C++ object: its handler binds the reference
// to null, which the undefined-behaviour checks would report.
__attribute__((no_sanitize("null"))) int32_t initialize_clr_host(const char *assembly_name, bool debug_mode,
                                                                  const char *package_key) {
    try {
        HostEnvironment::instance(debug_mode, package_key);
        ExchangeHost &exchange = ExchangeHost::get_instance();
        if (!exchange.initialize(assembly_name)) {
            return fail(exchange.error_msg().c_str());
        }
        if (!register_callbacks(exchange)) {
            return -1;
        }
        ObjectHost &objects = ObjectHost::get_instance();
        if (objects.is_not_valid()) {
            return fail(objects.error_msg().c_str());
        }
        return 0;
    } catch (const abi::__forced_unwind &) {
        throw; // a thread the finalisation ends in Python code the start ran
    } catch (const std::exception &error) {
        return fail(error.what());
    } catch (...) {
        return fail("unknown error while starting the runtime host");
    }
}
