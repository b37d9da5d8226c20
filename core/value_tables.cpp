// The value tables handed to the managed side: position is the contract, so
// an entry is never moved or removed.
#include "core/callback_tables.h"
#include "core/conv_bytes.h"
#include "core/conv_datetime.h"
#include "core/conv_decimal.h"
#include "core/conv_guid.h"
#include "core/conv_numbers.h"
#include "core/conv_version.h"
#include "core/sibling_bridges.h"
#include "core/strings.h"

namespace {

template <typename Fn> constexpr void *entry(Fn *fn) { return reinterpret_cast<void *>(fn); }

} // namespace

// One reader per borrowed value kind, in kind order (bytes-like values are
// read through the buffer table).
void *const m_py_read_callbacks[11] = {
    entry(&fn_read_py_string),        entry(&fn_read_py_bool),          entry(&fn_read_py_vers_long),
    entry(&fn_read_py_double),        entry(&fn_read_py_decimal),       entry(&fn_read_py_decimal_tuple),
    entry(&fn_read_py_vers_datetime), entry(&fn_read_py_vers_date),     entry(&fn_read_py_vers_time),
    entry(&fn_read_py_datetimedelta), entry(&fn_read_py_guid),
};

void *const m_py_write_callbacks[15] = {
    entry(&fn_write_py_sysobj),
    entry(&fn_write_py_bool),
    entry(&fn_write_py_long),
    entry(&fn_write_py_ulong),
    entry(&fn_write_py_longlong),
    entry(&fn_write_py_ulonglong),
    entry(&fn_write_py_double),
    entry(&fn_write_py_decimal),
    entry(&fn_write_py_date_time),
    entry(&fn_write_py_date_time_offset),
    entry(&fn_write_py_datetimedelta),
    entry(&fn_write_py_timezone),
    entry(&fn_write_py_guid),
    entry(&fn_write_py_char),
    entry(&fn_write_py_sysversion),
};

void *const m_py_buffer_callbacks[4] = {
    entry(&fn_get_sizeof_py_byffer),
    entry(&fn_create_py_byffer),
    entry(&fn_read_py_buffer),
    entry(&fn_release_py_buffer),
};
