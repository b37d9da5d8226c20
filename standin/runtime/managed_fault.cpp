#include "standin/runtime/managed_fault.h"

#include <cxxabi.h>
#include <new>
#include <stdexcept>

namespace zstandin {

// The forced unwind carries no C++ object: its handler binds the reference
// to null, which the undefined-behaviour checks would report.
__attribute__((no_sanitize("null"))) void raise_current_fault() {
    try {
        throw;
    } catch (const abi::__forced_unwind &) {
        throw;
    } catch (const ManagedFault &fault) {
        raise_managed_exception(fault.exception_type, fault.message);
    } catch (const AlreadyRaised &) {
    } catch (const std::bad_alloc &) {
        raise_out_of_memory();
    } catch (const std::length_error &) {
        raise_out_of_memory();
    } catch (...) {
        raise_managed_exception("System.Runtime.InteropServices.SEHException",
                                "External component has thrown an exception.");
    }
}

__attribute__((no_sanitize("null"))) void pass_on_thread_end() {
    try {
        throw;
    } catch (const abi::__forced_unwind &) {
        throw;
    } catch (...) {
    }
}

} // namespace zstandin
