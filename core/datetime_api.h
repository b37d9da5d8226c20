// The interpreter's datetime C interface, through one module-wide pointer.
// The interpreter's header gives every translation unit a private, unset
// pointer of its own; here that one is renamed away, so its macros reach the
// shared pointer below.  Include this header, never datetime.h itself.
#ifndef ZORVIK_CORE_DATETIME_API_H
#define ZORVIK_CORE_DATETIME_API_H

#include "core/python.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-variable"
#define PyDateTimeAPI PyDateTimeAPI_of_one_unit
#include <datetime.h>
#undef PyDateTimeAPI
#pragma GCC diagnostic pop

extern PyDateTime_CAPI *PyDateTimeAPI;

// Takes the interface from the interpreter afresh, as every conversion does
// first (nothing imported is kept between calls; the import is a lookup in
// the interpreter's module registry), and stores it in PyDateTimeAPI.  Null
// with the error pending: the import's and the capsule's failures are
// reported as core/imports.h says.
PyDateTime_CAPI *fn_import_py_datetime_api();

#endif
