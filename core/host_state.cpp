#include "core/host_state.h"

#include "core/errors.h"

PyHostState fn_build_host_state(const HostTableState &own, std::initializer_list<HostStateReport> reports) {
    return fn_build_host_state(own, reports.begin(), reports.size());
}

PyHostState fn_build_host_state(const HostTableState &own, const HostStateReport *reports, size_t count) {
    PyHostState state;
    if (own.is_not_valid()) {
        state.invalid = true;
        state.message = own.error_msg();
        return state;
    }
    for (size_t i = 0; i < count; ++i) {
        if (reports[i](state.message)) {
            state.invalid = true;
            state.referenced = true;
            break;
        }
    }
    return state;
}

bool fn_host_state_guard(const PyHostState &state) {
    if (!state.invalid) {
        return false;
    }
    PyErr_SetString(PyExc_TypeError, state.message);
    if (state.referenced) {
        PyShlErr_ChainFormat(PyExc_TypeError, "one or more refereced type is not initialized");
    }
    return true;
}
