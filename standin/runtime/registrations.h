// What the module handed over through the exchange service: its callbacks,
// its tables (raw pointers: every entry is read at the fixed position and
// table size of host/managed_abi.h) and the order of the registration calls.
#ifndef ZORVIK_STANDIN_RUNTIME_REGISTRATIONS_H
#define ZORVIK_STANDIN_RUNTIME_REGISTRATIONS_H

#include <cstddef>
#include <string>

#include "host/managed_abi.h"
#include "standin/runtime/bounded_log.h"

namespace zstandin {

struct Registration {
    std::string method;  // the Set* method called
    const void *pointer; // what it was given
};

struct Registrations {
    on_clr_exception_fn exception_callback = nullptr;
    catch_and_clear_error_fn catch_and_clear_error = nullptr;
    u16_buffer_builder_fn u16_builder = nullptr;
    py_str_builder_fn str_builder = nullptr;
    py_str_builder_fn unraisable_str_builder = nullptr;
    py_bytes_builder_fn bytes_builder = nullptr;
    void *const *object_api = nullptr;
    void *const *const *static_tables = nullptr;
    void *const *const *generic_tables = nullptr;
    void *const *reverse_entries = nullptr;
    // The calls in order, a later start appending again: the last
    // kRegistrationLines (a start makes ten).
    static constexpr size_t kRegistrationLines = 256;
    BoundedLog<Registration> order{kRegistrationLines};
    bool services_started = false;
};

Registrations &registrations();

// An entry of one of the module's static tables (host/managed_abi.h), as a
// function of type Fn; null before the tables are registered.
template <typename Fn> Fn static_table_entry(int table, int position) {
    void *const *const *tables = registrations().static_tables;
    return tables != nullptr ? reinterpret_cast<Fn>(tables[table][position]) : nullptr;
}

} // namespace zstandin

#endif
