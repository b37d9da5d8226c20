/*
 * Collects the addresses of native callbacks into constant arrays through which the managed side
 * reaches them. The addresses are stored as untyped pointers, so the compiler checks neither a
 * signature nor a position: a swapped pair still builds and goes wrong only when called. A
 * callback is found by table and then by slot; m_all_statconceptp_pytocsfx[5][1], for example, is
 * fn_clbk_olist_set_item. The object primitives stand outside that outer array, in a table of
 * their own.
 */
#include "core/callback_tables.h"

#include "core/object_api.h"
#include "core/strings.h"
#include "core/type_functions.h"
#include "protocols/collection_callbacks.h"
#include "protocols/rawio_callbacks.h"

// A bound larger than the list leaves the last slots null without a compile error, so the constant
// and the entries have to change together.
void *const m_py_obj_api_callbacks[ZORVIK_OBJ_API_COUNT] = {
    reinterpret_cast<void *>(&fn_get_py_none),
    reinterpret_cast<void *>(&fn_xinc_ref),
    reinterpret_cast<void *>(&fn_xdec_ref),
    reinterpret_cast<void *>(&fn_intern_from_string),
};

// Static tables of the collection, stream and type-function callbacks.
void *const m_py_iter_callbacks[1] = {
    reinterpret_cast<void *>(&fn_clbk_iter_next),
};
// Slots run along a row before going down: remove_at is slot 1 and clear is slot 2.
void *const m_py_ucol_callbacks[7] = {
    reinterpret_cast<void *>(&fn_clbk_ucol_list_length),     reinterpret_cast<void *>(&fn_clbk_ucol_remove_at),
    reinterpret_cast<void *>(&fn_clbk_ucol_clear),           reinterpret_cast<void *>(&fn_clbk_ucol_sequence_length),
    reinterpret_cast<void *>(&fn_clbk_ucol_get_enumerator),  reinterpret_cast<void *>(&fn_clbk_ucol_object_length),
    reinterpret_cast<void *>(&fn_clbk_ucol_get_unicode_bytes),
};
void *const m_py_olist_callbacks[7] = {
    reinterpret_cast<void *>(&fn_clbk_olist_get_item), reinterpret_cast<void *>(&fn_clbk_olist_set_item),
    reinterpret_cast<void *>(&fn_clbk_olist_add),      reinterpret_cast<void *>(&fn_clbk_olist_insert),
    reinterpret_cast<void *>(&fn_clbk_olist_remove),   reinterpret_cast<void *>(&fn_clbk_olist_contains),
    reinterpret_cast<void *>(&fn_clbk_olist_index_of),
};
// Numbered independently of the olist table: contains is slot 1 here but slot 5 there.
void *const m_py_oseq_callbacks[3] = {
    reinterpret_cast<void *>(&fn_clbk_oseq_get_item),
    reinterpret_cast<void *>(&fn_clbk_oseq_contains),
    reinterpret_cast<void *>(&fn_clbk_oseq_index_of),
};
void *const m_py_rawio_callbacks[13] = {
    reinterpret_cast<void *>(&fn_clbk_rawio_write),
    reinterpret_cast<void *>(&fn_clbk_rawio_write_byte),
    reinterpret_cast<void *>(&fn_clbk_rawio_read),
    reinterpret_cast<void *>(&fn_clbk_rawio_readbyte),
    reinterpret_cast<void *>(&fn_clbk_rawio_seek),
    reinterpret_cast<void *>(&fn_clbk_rawio_truncate),
    reinterpret_cast<void *>(&fn_clbk_rawio_flush),
    reinterpret_cast<void *>(&fn_clbk_rawio_close),
    reinterpret_cast<void *>(&fn_clbk_rawio_readable),
    reinterpret_cast<void *>(&fn_clbk_rawio_writable),
    reinterpret_cast<void *>(&fn_clbk_rawio_seekable),
    reinterpret_cast<void *>(&fn_clbk_rawio_tell),
    reinterpret_cast<void *>(&fn_clbk_rawio_length),
};
void *const m_py_tpfuncs_callbacks[4] = {
    reinterpret_cast<void *>(&fn_gettpextrabind_of),
    reinterpret_cast<void *>(&fn_gettpextratie),
    reinterpret_cast<void *>(&fn_from_obj_and_pytype),
    reinterpret_cast<void *>(&fn_from_enum_and_pytype),
};

// The order here is the outer index. Only a pointer to the first slot of a table is kept, so its
// length is lost to the reader.
void *const *const m_all_statconceptp_pytocsfx[ZORVIK_STATIC_TABLE_COUNT] = {
    m_py_read_callbacks,  m_py_write_callbacks, m_py_buffer_callbacks,
    m_py_iter_callbacks,  m_py_ucol_callbacks,  m_py_olist_callbacks,
    m_py_oseq_callbacks,  m_py_rawio_callbacks, m_py_tpfuncs_callbacks,
};

// The generic-instance callback tables (generic_callbacks.cpp) and the
// reverse-entry table (reverse_table.cpp) are generated.
