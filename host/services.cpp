#include "host/services.h"

#include "host/binding.h"

namespace {

template <typename Fn> void **slot(Fn &fn) { return reinterpret_cast<void **>(&fn); }

} // namespace

// Both services are never destroyed, as the host is (host_environment.cpp).
ExchangeHost &ExchangeHost::get_instance() {
    static ExchangeHost &host = *new ExchangeHost();
    return host;
}

bool ExchangeHost::initialize(const char *assembly_name) {
    assembly_name_ = assembly_name;
    // The unraisable builder is bound before the plain one: a managed side
    // lacking both reports the unraisable one.
    const MethodBinding methods[] = {
        {"GetTypeName", slot(get_type_name_)},
        {"SetExceptionCallback", slot(set_exception_callback_)},
        {"SetCatchAndClearErrorCallback", slot(set_catch_and_clear_)},
        {"SetU16StrBuilderCallback", slot(set_u16_builder_)},
        {"SetPyUnraisableStrBuilderCallback", slot(set_unraisable_builder_)},
        {"SetPyStrBuilderCallback", slot(set_str_builder_)},
        {"SetPyBytesBuilderCallback", slot(set_bytes_builder_)},
        {"SetPyObjApiCallbacks", slot(set_obj_api_)},
        {"SetPyStaticCallbacks", slot(set_static_)},
        {"SetPyGenericCallbacks", slot(set_generic_)},
        {"SetPyToCsReglTpFx", slot(set_reverse_)},
        {"FreeInstance", slot(free_instance_)},
        {"FreeInstance", slot(free_struct_)},
        {"InitServices", slot(init_services_)},
        {"BoxStcTarget", slot(box_stc_target_)},
    };
    return bind_methods(assembly_name_, ZORVIK_EXCHANGE_CLASS, methods, sizeof(methods) / sizeof(methods[0]),
                        error_);
}

ObjectHost &ObjectHost::get_instance() {
    static ObjectHost &host = *new ObjectHost();
    return host;
}

ObjectHost::ObjectHost() : assembly_name_(ExchangeHost::get_instance().get_assembly_name()) {
    const MethodBinding methods[] = {
        {"ToStringOfObj", slot(to_string_of_obj_)}, {"ToStringOfStc", slot(to_string_of_stc_)},
        {"GetHashOfObj", slot(get_hash_of_obj_)},   {"GetHashOfStc", slot(get_hash_of_stc_)},
        {"IsEqualsOfObj", slot(equals_of_obj_)},    {"IsEqualsOfStc", slot(equals_of_stc_)},
        {"IsTypeOf", slot(is_type_of_)},            {"GetTypeName", slot(get_type_name_)},
        {"GetObjType", slot(get_obj_type_)},        {"GetStcType", slot(get_stc_type_)},
        {"Dispose", slot(dispose_)},
    };
    not_valid_ = !bind_methods(assembly_name_, ZORVIK_OBJECT_CLASS, methods, sizeof(methods) / sizeof(methods[0]),
                               error_);
}
