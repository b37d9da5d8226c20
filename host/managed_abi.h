/* The binary contract between the module and the managed side: the bridge
 * library's entry points, the signatures of the exchange and object service
 * methods, the records that cross the boundary and the sizes of the callback
 * tables handed over at start-up.  Included by the module, by the stand-in
 * runtime and (through ctypes mirrors) by the tests, so it must not need
 * Python.h: Python objects are the opaque `struct _object`. */
#ifndef ZORVIK_HOST_MANAGED_ABI_H
#define ZORVIK_HOST_MANAGED_ABI_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _object PyObject;

/* ---- bridge library ---------------------------------------------------- */

typedef int32_t (*coreclr_wrap_initialize_fn)(const char *exe_path, const char *domain_name,
                                              int32_t property_count, const char **keys,
                                              const char **values);
typedef int32_t (*coreclr_wrap_create_delegate_fn)(const char *assembly, const char *class_name,
                                                   const char *method, void **delegate);
typedef int32_t (*coreclr_wrap_noargs_fn)(void); /* shutdown, is_domain_initialized */
typedef int32_t (*coreclr_wrap_load_fn)(const char *runtime_path);

/* ---- records ------------------------------------------------------------ */

/* A value of any kind: kind 0 reference handle, 1 boxed value handle,
 * 2..15 a borrowed Python object of a known kind; coming back 2 is lent,
 * 6 is owned by the receiver. */
typedef struct VariantArg {
    uint32_t kind;
    void *value;
} VariantArg;

/* A view of a str's own storage; length -1 stands for None. */
typedef struct PyStringArg {
    int32_t length;
    int32_t bytes_per_char;
    const void *data;
} PyStringArg;

/* A nullable structure element coming back (NullBlittCsToPyArg): the
 * has-value flag, then the handle of the boxed value, owned by the receiver
 * when the flag is set. */
typedef struct NullableHandleOut {
    uint32_t has_value;
    void *handle;
} NullableHandleOut;

/* A nullable structure element handed over by value (NullBlittPyToCsArg):
 * the flag and, when set, the VariantArg of the boxed value, borrowed. */
typedef struct NullableHandleIn {
    uint32_t has_value;
    VariantArg *value;
} NullableHandleIn;

/* ---- callbacks the managed side calls ---------------------------------- */

typedef void (*on_clr_exception_fn)(PyObject *type_name, PyObject *message);
typedef int32_t (*catch_and_clear_error_fn)(PyObject **text_out, PyStringArg *view_out);
/* Returns a heap std::u16string; the receiver owns it. */
typedef void *(*u16_buffer_builder_fn)(const uint16_t *units, int32_t count);
typedef PyObject *(*py_str_builder_fn)(const uint16_t *units, int32_t count);
typedef PyObject *(*py_bytes_builder_fn)(const uint8_t *data, int32_t count);

/* Object primitives, in table order. */
typedef PyObject *(*py_get_none_fn)(void);
typedef void (*py_xref_fn)(PyObject *obj);
typedef PyObject *(*py_intern_fn)(const char *text);

enum {
    ZORVIK_OBJ_API_GET_NONE = 0,
    ZORVIK_OBJ_API_XINC_REF = 1,
    ZORVIK_OBJ_API_XDEC_REF = 2,
    ZORVIK_OBJ_API_INTERN = 3,
    ZORVIK_OBJ_API_COUNT = 4
};

/* Sizes of the static callback tables, in the order of the table of tables. */
enum {
    ZORVIK_STATIC_READ = 0,     /* 11 entries */
    ZORVIK_STATIC_WRITE = 1,    /* 15 */
    ZORVIK_STATIC_BUFFER = 2,   /* 4 */
    ZORVIK_STATIC_ITER = 3,     /* 1 */
    ZORVIK_STATIC_UCOL = 4,     /* 7 */
    ZORVIK_STATIC_OLIST = 5,    /* 7 */
    ZORVIK_STATIC_OSEQ = 6,     /* 3 */
    ZORVIK_STATIC_RAWIO = 7,    /* 13 */
    ZORVIK_STATIC_TPFUNCS = 8,  /* 4 */
    ZORVIK_STATIC_TABLE_COUNT = 9
};
#define ZORVIK_STATIC_TABLE_SIZES {11, 15, 4, 1, 7, 7, 3, 13, 4}
/* Collection and iterator callbacks (static tables 3 to 6).  The container
 * is borrowed; an item argument is a new reference the callback takes over;
 * the iterator returned, and an item or bytes object handed out through a
 * pointer, are new references the managed side drops through
 * ZORVIK_OBJ_API_XDEC_REF. */
typedef int32_t (*py_iter_next_fn)(PyObject *iterator, PyObject **item, VariantArg *out);
typedef int32_t (*py_object_fn)(PyObject *obj);
typedef int32_t (*py_at_index_fn)(PyObject *obj, int32_t index);
typedef PyObject *(*py_get_enumerator_fn)(PyObject *obj);
typedef int32_t (*py_unicode_units_fn)(PyObject *str, PyObject **owner, int32_t *count, const uint16_t **units);
typedef int32_t (*py_list_get_item_fn)(PyObject *list, int32_t index, VariantArg *out);
typedef int32_t (*py_store_at_fn)(PyObject *list, int32_t index, PyObject *item);
typedef int32_t (*py_with_item_fn)(PyObject *container, PyObject *item);
typedef int32_t (*py_seq_get_item_fn)(PyObject *seq, int32_t index, VariantArg *out);

enum { ZORVIK_ITER_NEXT = 0 };
enum {
    ZORVIK_UCOL_LIST_LENGTH = 0,     /* py_object_fn */
    ZORVIK_UCOL_REMOVE_AT = 1,       /* py_at_index_fn */
    ZORVIK_UCOL_CLEAR = 2,           /* py_object_fn: 0 or -1 */
    ZORVIK_UCOL_SEQUENCE_LENGTH = 3, /* py_object_fn */
    ZORVIK_UCOL_GET_ENUMERATOR = 4,
    ZORVIK_UCOL_OBJECT_LENGTH = 5, /* py_object_fn */
    ZORVIK_UCOL_GET_UNICODE_BYTES = 6
};
enum {
    ZORVIK_OLIST_GET_ITEM = 0,
    ZORVIK_OLIST_SET_ITEM = 1, /* py_store_at_fn */
    ZORVIK_OLIST_ADD = 2,      /* py_with_item_fn */
    ZORVIK_OLIST_INSERT = 3,   /* py_store_at_fn */
    ZORVIK_OLIST_REMOVE = 4,   /* py_with_item_fn */
    ZORVIK_OLIST_CONTAINS = 5, /* py_with_item_fn */
    ZORVIK_OLIST_INDEX_OF = 6  /* py_with_item_fn */
};
enum {
    ZORVIK_OSEQ_GET_ITEM = 0,
    ZORVIK_OSEQ_CONTAINS = 1, /* py_with_item_fn */
    ZORVIK_OSEQ_INDEX_OF = 2  /* py_with_item_fn */
};
/* Raw I/O callbacks (static table 7), driving a Python file object that is
 * borrowed for the call.  A failure answer leaves the Python exception
 * pending for the catch-and-clear callback. */
typedef int32_t (*py_rawio_write_fn)(PyObject *file, const uint8_t *data, int32_t count);
typedef int32_t (*py_rawio_write_byte_fn)(PyObject *file, int32_t value);
typedef int32_t (*py_rawio_read_fn)(PyObject *file, uint8_t *data, int32_t count);
typedef int64_t (*py_rawio_seek_fn)(PyObject *file, int64_t offset, int32_t whence);
typedef int32_t (*py_rawio_truncate_fn)(PyObject *file, int64_t size);
typedef void (*py_rawio_close_fn)(PyObject *file);
typedef int64_t (*py_rawio_position_fn)(PyObject *file);
enum {
    ZORVIK_RAWIO_WRITE = 0,      /* py_rawio_write_fn: the count written, -1 */
    ZORVIK_RAWIO_WRITE_BYTE = 1, /* py_rawio_write_byte_fn: as WRITE */
    ZORVIK_RAWIO_READ = 2,       /* py_rawio_read_fn: the count stored, -1 */
    ZORVIK_RAWIO_READBYTE = 3,   /* py_object_fn: the byte, -1 at the end (no exception), -2 */
    ZORVIK_RAWIO_SEEK = 4,       /* py_rawio_seek_fn: the position, -1 */
    ZORVIK_RAWIO_TRUNCATE = 5,   /* py_rawio_truncate_fn: 0, -1 */
    ZORVIK_RAWIO_FLUSH = 6,      /* py_object_fn: 0, -1 */
    ZORVIK_RAWIO_CLOSE = 7,      /* py_rawio_close_fn: never fails */
    ZORVIK_RAWIO_READABLE = 8,   /* py_object_fn: 1, 0 (also when closed), -1 */
    ZORVIK_RAWIO_WRITABLE = 9,   /* py_object_fn: as READABLE */
    ZORVIK_RAWIO_SEEKABLE = 10,  /* py_object_fn: as READABLE */
    ZORVIK_RAWIO_TELL = 11,      /* py_rawio_position_fn: the position, -1 */
    ZORVIK_RAWIO_LENGTH = 12     /* py_rawio_position_fn: the length, -1, -2 not seekable, -3 closed */
};

#define ZORVIK_GENERIC_TABLE_COUNT 124
#define ZORVIK_REVERSE_ENTRY_COUNT 132

/* ---- exchange service "Zorvik.Tiblor.Interop.ExchangeHost" -------------- */

typedef int32_t (*exh_get_type_name_fn)(void *arg);
typedef int32_t (*exh_set_exception_callback_fn)(on_clr_exception_fn cb);
typedef int32_t (*exh_set_catch_and_clear_fn)(catch_and_clear_error_fn cb);
typedef int32_t (*exh_set_u16_builder_fn)(u16_buffer_builder_fn cb);
typedef int32_t (*exh_set_str_builder_fn)(py_str_builder_fn cb);
typedef int32_t (*exh_set_bytes_builder_fn)(py_bytes_builder_fn cb);
typedef int32_t (*exh_set_table_fn)(void *const *table);          /* obj api, reverse entries */
typedef int32_t (*exh_set_table_of_tables_fn)(void *const *const *tables); /* static, generic */
typedef void (*exh_free_instance_fn)(void *handle);
typedef int32_t (*exh_init_services_fn)(void);
typedef void *(*exh_box_stc_target_fn)(void *arg);

/* ---- object service "Zorvik.Tiblor.Interop.ObjectHost" ------------------ */

typedef int32_t (*obh_to_string_fn)(void *handle, PyObject **out_str);
typedef int32_t (*obh_get_hash_fn)(void *handle);
typedef int32_t (*obh_equals_fn)(void *handle, const VariantArg *other);
typedef int32_t (*obh_is_type_of_fn)(void *type_handle, const VariantArg *obj);
typedef int32_t (*obh_get_type_name_fn)(const VariantArg *obj, PyObject **out_str);
typedef int32_t (*obh_get_type_fn)(void *handle, void **out_type_handle);
typedef int32_t (*obh_dispose_fn)(void *handle);

#define ZORVIK_ASSEMBLY_NAME "WrpInterop.Zorvik.Imaging"
#define ZORVIK_EXCHANGE_CLASS "Zorvik.Tiblor.Interop.ExchangeHost"
#define ZORVIK_OBJECT_CLASS "Zorvik.Tiblor.Interop.ObjectHost"

#ifdef __cplusplus
}
#endif

#endif
