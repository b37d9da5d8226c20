// The callback tables handed to the managed side at start-up.  Positions are
// the contract (no counts are passed), so every table has its fixed size.
#ifndef ZORVIK_CORE_CALLBACK_TABLES_H
#define ZORVIK_CORE_CALLBACK_TABLES_H

#include "core/python.h"

// The object primitives: None, the references' increment and drop, interned
// names.
extern void *const m_py_obj_api_callbacks[ZORVIK_OBJ_API_COUNT];
// The value tables: reading Python values, making Python values, holding buffers.
extern void *const m_py_read_callbacks[11];
extern void *const m_py_write_callbacks[15];
extern void *const m_py_buffer_callbacks[4];

extern void *const *const m_all_statconceptp_pytocsfx[ZORVIK_STATIC_TABLE_COUNT];
extern void *const *const m_all_genconcptp_pytocsfx[ZORVIK_GENERIC_TABLE_COUNT];
extern void *const m_all_regltp_pytocsfx[ZORVIK_REVERSE_ENTRY_COUNT];

#endif
