// The two process-wide managed services: the exchange service (callback
// registration, release of handles) and the object service (string form,
// hash, equality, type and disposal of any managed handle).
#ifndef ZORVIK_HOST_SERVICES_H
#define ZORVIK_HOST_SERVICES_H

#include <string>

#include "host/managed_abi.h"

class ExchangeHost {
  public:
    static ExchangeHost &get_instance();
    bool initialize(const char *assembly_name);
    const char *get_assembly_name() const { return assembly_name_; }
    const std::string &error_msg() const { return error_; }

    // The registrations and the start of the services answer nonzero when
    // the managed side took them.
    int32_t set_exception_callback(on_clr_exception_fn cb) { return set_exception_callback_(cb); }
    int32_t set_catch_and_clear_error_callback(catch_and_clear_error_fn cb) { return set_catch_and_clear_(cb); }
    int32_t set_u16_bytes_builder_callback(u16_buffer_builder_fn cb) { return set_u16_builder_(cb); }
    int32_t set_py_str_builder_callback(py_str_builder_fn cb) { return set_str_builder_(cb); }
    int32_t set_py_unraisable_str_builder(py_str_builder_fn cb) { return set_unraisable_builder_(cb); }
    int32_t set_py_bytes_builder_callback(py_bytes_builder_fn cb) { return set_bytes_builder_(cb); }
    int32_t set_py_obj_api_callbacks(void *const *table) { return set_obj_api_(table); }
    int32_t set_py_static_callbacks(void *const *const *tables) { return set_static_(tables); }
    int32_t set_py_generic_callbacks(void *const *const *tables) { return set_generic_(tables); }
    int32_t set_regltp_pytocsfx(void *const *table) { return set_reverse_(table); }
    void free_instance(void *handle) { free_instance_(handle); }
    void free_struct(void *handle) { free_struct_(handle); }
    int32_t init_services() { return init_services_(); }

  private:
    ExchangeHost() = default;

    // Declared in the service's own order; bound in a slightly different one.
    exh_get_type_name_fn get_type_name_ = nullptr;
    exh_set_exception_callback_fn set_exception_callback_ = nullptr;
    exh_set_catch_and_clear_fn set_catch_and_clear_ = nullptr;
    exh_set_u16_builder_fn set_u16_builder_ = nullptr;
    exh_set_str_builder_fn set_str_builder_ = nullptr;
    exh_set_str_builder_fn set_unraisable_builder_ = nullptr;
    exh_set_bytes_builder_fn set_bytes_builder_ = nullptr;
    exh_set_table_fn set_obj_api_ = nullptr;
    exh_set_table_of_tables_fn set_static_ = nullptr;
    exh_set_table_of_tables_fn set_generic_ = nullptr;
    exh_set_table_fn set_reverse_ = nullptr;
    exh_free_instance_fn free_instance_ = nullptr;
    exh_free_instance_fn free_struct_ = nullptr;
    exh_init_services_fn init_services_ = nullptr;
    exh_box_stc_target_fn box_stc_target_ = nullptr;
    const char *assembly_name_ = nullptr;
    std::string error_;
};

class ObjectHost {
  public:
    static ObjectHost &get_instance();
    bool is_not_valid() const { return not_valid_; }
    const std::string &error_msg() const { return error_; }

    int32_t to_string_of_obj(void *handle, PyObject **out) { return to_string_of_obj_(handle, out); }
    int32_t to_string_of_stc(void *handle, PyObject **out) { return to_string_of_stc_(handle, out); }
    int32_t get_hash_code_of_obj(void *handle) { return get_hash_of_obj_(handle); }
    int32_t get_hash_code_of_stc(void *handle) { return get_hash_of_stc_(handle); }
    int32_t equals_of_obj(void *handle, const VariantArg *other) { return equals_of_obj_(handle, other); }
    int32_t equals_of_stc(void *handle, const VariantArg *other) { return equals_of_stc_(handle, other); }
    int32_t get_obj_type(void *handle, void **out) { return get_obj_type_(handle, out); }
    int32_t get_stc_type(void *handle, void **out) { return get_stc_type_(handle, out); }
    int32_t dispose(void *handle) { return dispose_(handle); }

  private:
    ObjectHost();

    obh_to_string_fn to_string_of_obj_ = nullptr;
    obh_to_string_fn to_string_of_stc_ = nullptr;
    obh_get_hash_fn get_hash_of_obj_ = nullptr;
    obh_get_hash_fn get_hash_of_stc_ = nullptr;
    obh_equals_fn equals_of_obj_ = nullptr;
    obh_equals_fn equals_of_stc_ = nullptr;
    obh_is_type_of_fn is_type_of_ = nullptr;
    obh_get_type_name_fn get_type_name_ = nullptr;
    obh_get_type_fn get_obj_type_ = nullptr;
    obh_get_type_fn get_stc_type_ = nullptr;
    obh_dispose_fn dispose_ = nullptr;
    const char *assembly_name_ = nullptr;
    bool not_valid_ = false;
    std::string error_;
};

#endif
