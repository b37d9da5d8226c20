// The test control API of the stand-in runtime library (libcoreclr): what
// tests call, through ctypes or dlsym, to look into the runtime and to steer
// it.  Texts come back through caller buffers: at most size - 1 bytes and a
// zero are written and the full length is returned.  Not thread-safe: call it
// as the module calls the runtime, holding the interpreter lock.  No C++
// exception leaves a function: memory that runs out raises
// System.OutOfMemoryException (once the module registered its exception
// callback, the Python error a ctypes call raises after it returns) and the
// function answers as it answers a failure (null, -1, 0 or nothing).
#ifndef ZORVIK_STANDIN_CONTROL_API_H
#define ZORVIK_STANDIN_CONTROL_API_H

#include <stdint.h>

#include "standin/common/export.h"

// ---- handles and objects --------------------------------------------------
ZSTANDIN_EXPORT int64_t zstandin_live_handles(void);
ZSTANDIN_EXPORT int64_t zstandin_free_count(void);       // handles released by FreeInstance
ZSTANDIN_EXPORT int64_t zstandin_bad_handle_count(void); // double free, use after free, unknown, null free
ZSTANDIN_EXPORT int64_t zstandin_dispose_count(void);    // Dispose calls that reached an object
ZSTANDIN_EXPORT int64_t zstandin_reused_count(void);     // handles made with a released value (reuse mode)
// A new handle to a plain object whose string form is `text`, whose hash
// derives from it and which equals every plain object of the same text.
ZSTANDIN_EXPORT void *zstandin_new_object(const char *type_name, const char *text);
// The same, disposable: Dispose marks it disposed.
ZSTANDIN_EXPORT void *zstandin_new_disposable(const char *type_name, const char *text);
ZSTANDIN_EXPORT int32_t zstandin_is_live(const void *handle);
ZSTANDIN_EXPORT int32_t zstandin_is_disposed(const void *handle); // -1 for a handle that is not live
// The string form of a live handle's object; -1 for any other handle.
ZSTANDIN_EXPORT int64_t zstandin_object_text(const void *handle, char *buffer, int64_t size);
// The full name of the run-time type of a live handle's object; -1 for any
// other handle.
ZSTANDIN_EXPORT int64_t zstandin_object_type_name(const void *handle, char *buffer, int64_t size);
// Keeps a reference to a Python object until the runtime shuts down; 0 when
// the object primitives are not registered yet.
ZSTANDIN_EXPORT int32_t zstandin_keep_pyobject(void *obj);

// ---- the generated object model --------------------------------------------------
// A new object of the model class of that wrapper class (whether or not the
// managed class can be made); null for a class the model does not know.
ZSTANDIN_EXPORT void *zstandin_new_model_object(const char *wrapper_class);
// A stored field as raw bits (the low bytes at the property's native width):
// 1 with *bits set, 0 for a field never set, -1 for a handle that is not a
// live object of the model.  Writing answers 1 or -1.
ZSTANDIN_EXPORT int32_t zstandin_model_field_bits(const void *handle, const char *field, uint64_t *bits);
ZSTANDIN_EXPORT int32_t zstandin_set_model_field_bits(const void *handle, const char *field, uint64_t bits);

/* Drawing: a Zorvik.Standin.BoxShape (a Shape) whose bounds are that rectangle. */
ZSTANDIN_EXPORT void *zstandin_new_box_shape(float x, float y, float width, float height);
/* A Zorvik.Standin.AsyncTask (an IAsyncTask) of `steps` steps reporting to
   the Python IAsyncTaskState `state`, of which it keeps a reference of its
   own until disposed; null before the module registered its primitives. */
ZSTANDIN_EXPORT void *zstandin_new_task(void *state, int32_t steps);

// ---- managed methods ------------------------------------------------------------
// The function of a managed static method as a binding finds it (hand-written
// entries over generated ones); null for a method the runtime does not know.
// Tests and benches call entries through it without the module.
ZSTANDIN_EXPORT void *zstandin_find_method(const char *assembly, const char *class_name, const char *method);
// 1 when the runtime's own code answers that method, 0 when the generated
// model does or the method is unknown.
ZSTANDIN_EXPORT int32_t zstandin_is_hand_written(const char *assembly, const char *class_name, const char *method);

// ---- Python collections handed to the managed side ------------------------------
// Calls the collection or iterator callback at `position` of static table
// `table` (3 to 6) as the managed side does: `target` is the container
// (borrowed), `index` the index argument, `item` the item argument (handed
// over as a new reference of its own).  The callback's answer goes to
// *answer (the enumerator's: 0 when one came back, -1 when not; untouched
// when no callback ran) and what it gives (item, enumerator, text) is copied
// into the received values.  With `managed_errors` 0 a failure leaves its
// Python exception pending; with 1 it is raised as a managed exception
// (PythonException, or ArgumentOutOfRangeException for an index out of range).
ZSTANDIN_EXPORT void zstandin_py_callback(int32_t table, int32_t position, void *target, int32_t index, void *item,
                                          int32_t managed_errors, int32_t *answer);
// Calls slot 0 of the typed callback table at `position` of the table of
// tables (a list item read, `access` 0; a sequence item read, 1; an
// iterator step, 2) as the managed side does, with storage for an element of
// `form` (0 handle, 1 VariantArg, 2 str view, 3 held buffer, 4..13 i8, u8,
// i16, u16, i32, u32, i64, u64, f32, f64).  The answer goes to *answer, to
// *kept whether a reference came back through `keep` (dropped after the
// copy), the 32 bytes of storage as the callback left them to `raw`, and the
// element, when one came, to the received values.  Errors as for
// zstandin_py_callback.
ZSTANDIN_EXPORT void zstandin_py_generic_callback(int32_t position, int32_t access, int32_t form, void *target,
                                                  int32_t index, int32_t managed_errors, int32_t *answer,
                                                  int32_t *kept, uint64_t *raw);
// Calls slot `slot` (past 0) of the typed callback table at `position` as the
// managed side changes or searches a Python list or sequence of
// ICmxDocElement: the element a VariantArg {kind, value} passed by value
// (kind 2 a Python object, borrowed; else a managed handle, which the
// callback takes over), after `index` when `with_index`.  The answer goes to
// *answer; a failure's Python exception stays pending.
ZSTANDIN_EXPORT void zstandin_py_generic_element_callback(int32_t position, int32_t slot, void *target,
                                                          int32_t with_index, int32_t index, uint32_t kind,
                                                          void *value, int32_t *answer);
// Reads every item of `target` as a managed enumerable (0), iterator (1), list
// (2) or sequence (3) reads it, into the received values: how many, or -1
// after raising the managed exception of a failure.
ZSTANDIN_EXPORT int32_t zstandin_py_read_items(void *target, int32_t how);
// The received values: their count, the kind of one (-1 past the end), its
// text as UTF-16 units (a str, or a managed object's string form; -1 for
// none; at most `size` units are written and the full count is returned),
// the Python object kept for it (null for none).
ZSTANDIN_EXPORT int32_t zstandin_py_value_count(void);
ZSTANDIN_EXPORT int32_t zstandin_py_value_kind(int32_t index);
ZSTANDIN_EXPORT int64_t zstandin_py_value_units(int32_t index, uint16_t *units, int64_t size);
ZSTANDIN_EXPORT void *zstandin_py_value_object(int32_t index);
// Drops them, with the references kept for them.
ZSTANDIN_EXPORT void zstandin_py_values_clear(void);

// ---- the value box: managed values read from and made into Python ------------
// Reads `obj` through the read table entry at `position` (0..10) into the box;
// the entry's answer (INT32_MIN when there is no such entry yet).
ZSTANDIN_EXPORT int32_t zstandin_box_read(int32_t position, void *obj);
// A new Python value made from the box by the write table entry at `position`
// (1..14), or null (with the entry's exception, if it raised).
ZSTANDIN_EXPORT void *zstandin_box_write(int32_t position);
// The box's 32 bytes of words (a scalar, two 64-bit words, a decimal's four
// words, a GUID's 16 bytes, a version record) and its UTF-16 text (-1: none).
ZSTANDIN_EXPORT void zstandin_box_get(uint8_t *words, int32_t size);
ZSTANDIN_EXPORT void zstandin_box_set(const uint8_t *words, int32_t size);
ZSTANDIN_EXPORT int64_t zstandin_box_text(uint16_t *units, int64_t size);
ZSTANDIN_EXPORT void zstandin_box_set_text(const uint16_t *units, int64_t count);

// ---- fault injection --------------------------------------------------------
// Binding of class_name.method fails with `status` (0: method not found).
ZSTANDIN_EXPORT void zstandin_fail_bind(const char *class_name, const char *method, int32_t status);
ZSTANDIN_EXPORT void zstandin_fail_bind_clear(void);
// The next call of class_name.method raises that managed exception instead.
ZSTANDIN_EXPORT void zstandin_throw_next(const char *class_name, const char *method, const char *exception_type,
                                         const char *message);
ZSTANDIN_EXPORT void zstandin_throw_clear(void);
// While enabled, a class builtin (btp_TypeOf, btp_CastTo, btp_CastAs,
// btp_ReInterpretObj) that an armed exception fails still hands back a new
// handle in its output.
ZSTANDIN_EXPORT void zstandin_failures_deliver(int32_t enabled);
// While enabled, a class or enumeration builtin that an armed exception
// fails answers `status` in place of its own failure status.
ZSTANDIN_EXPORT void zstandin_failure_status(int32_t status, int32_t enabled);
// While enabled, an entry without a hand-written table answers a result the
// managed side builds itself (a string, a finished object) with null and no
// exception, as a managed null does.
ZSTANDIN_EXPORT void zstandin_null_object_results(int32_t enabled);
ZSTANDIN_EXPORT int64_t zstandin_exception_count(void);
ZSTANDIN_EXPORT int64_t zstandin_last_exception(char *buffer, int64_t size); // "Type: message"

// ---- records ------------------------------------------------------------------
ZSTANDIN_EXPORT void zstandin_call_log_enable(int32_t enabled);
ZSTANDIN_EXPORT int64_t zstandin_call_log(char *buffer, int64_t size);
ZSTANDIN_EXPORT void zstandin_call_log_clear(void);
// The Set* methods called on the exchange service, one per line, in order.
ZSTANDIN_EXPORT int64_t zstandin_registrations(char *buffer, int64_t size);
// What the index-th registration (from 0) was given; null past the end.
ZSTANDIN_EXPORT const void *zstandin_registered_table(int32_t index);
// Executable path, domain name, then "key=value" per start property, one per line.
ZSTANDIN_EXPORT int64_t zstandin_start_info(char *buffer, int64_t size);
ZSTANDIN_EXPORT int32_t zstandin_services_started(void);
ZSTANDIN_EXPORT int32_t zstandin_domain_initialized(void);

// ---- streams ------------------------------------------------------------------
// A new handle to a managed memory stream holding a copy of the bytes, open
// for reading, seeking and writing, positioned at 0.
ZSTANDIN_EXPORT void *zstandin_new_memory_stream(const uint8_t *data, int64_t size);
// Switches what a memory stream can do; chunk > 0 limits the bytes each Read
// stores.  0 for a handle that is no live memory stream.
ZSTANDIN_EXPORT int32_t zstandin_memory_stream_configure(const void *handle, int32_t can_read, int32_t can_seek,
                                                         int32_t can_write, int32_t chunk);
// The bytes of a memory stream into the buffer (at most size), the full
// length returned; -1 for any other handle.
ZSTANDIN_EXPORT int64_t zstandin_memory_stream_contents(const void *handle, uint8_t *buffer, int64_t size);
// What a managed member taking a stream makes of the VariantArg it was
// given: kind 0, a new handle to the same stream (null for null or a handle
// that is no stream); kind 2, a new handle to a managed stream over the
// Python file object (which it keeps a reference to), driven through the
// registered raw I/O callbacks.  Null for any other kind.
ZSTANDIN_EXPORT void *zstandin_stream_from_variant(uint32_t kind, void *value);
// The last operations asked of a stream (at most 256), one per line
// ("Read 1024", "Seek -2 1"); -1 for a handle that is no live stream.
ZSTANDIN_EXPORT int64_t zstandin_stream_log(const void *handle, char *buffer, int64_t size);
ZSTANDIN_EXPORT void zstandin_stream_log_clear(const void *handle);
// Managed operations on streams: a failure raises the managed exception and
// answers -1 (-2 for read_byte), as does a handle that is no live stream.
// Copying reads the source to its end in blocks of buffer_size bytes and
// writes each block to the destination; it answers the bytes copied.
ZSTANDIN_EXPORT int64_t zstandin_stream_copy(const void *source, const void *destination, int32_t buffer_size);
ZSTANDIN_EXPORT int32_t zstandin_stream_read_byte(const void *handle); // the byte, -1 at the end, -2 on failure
ZSTANDIN_EXPORT int32_t zstandin_stream_write_byte(const void *handle, int32_t value); // 0 when written
ZSTANDIN_EXPORT int64_t zstandin_stream_length(const void *handle);

// ---- image format registries --------------------------------------------------
// Drops every registered descriptor: each registry holds its built-in one only.
ZSTANDIN_EXPORT void zstandin_reset_image_registries(void);
// The references to Python objects the runtime holds (registered Python
// descriptors, streams over Python file objects, collection items, ...).
ZSTANDIN_EXPORT int64_t zstandin_python_references(void);
// The references waiting for the calling thread's entries to drop them, and
// how often the thread read or stored one.
ZSTANDIN_EXPORT int64_t zstandin_waiting_references(void);
ZSTANDIN_EXPORT uint64_t zstandin_waiting_touches(void);
// The run-time type of the options the last save with options was given
// (empty before the first); its full length.
ZSTANDIN_EXPORT int64_t zstandin_last_save_options(char *buffer, int64_t size);
// The images argument the last FrameAligner or HdrProcessor process was
// handed: its kind (-1 before the first) and its value word in *value (a
// Python list's or sequence's address; no reference is kept).
ZSTANDIN_EXPORT int32_t zstandin_last_photo_images(uint64_t *value);
// A new handle to a managed IPartialRawDataLoader that records each part it
// receives, and its record: one line a part, "x,y,w,h hex x,y x,y options"
// (the rectangle, the bytes, the start and end points, then "-" for the form
// without load options, else "null" or the options' string form); -1 for a
// handle that is no live recorder.
ZSTANDIN_EXPORT void *zstandin_new_raw_data_recorder(void);
ZSTANDIN_EXPORT int64_t zstandin_raw_data_record(const void *handle, char *buffer, int64_t size);
// Calls the reverse entry at `position` of the table the module registered on
// `impl`, as the managed side does: the native arguments from `words` (one
// each; a VariantArg takes two, kind then value), a zeroed slot record of the
// size the catalogue gives the entry, released after the call.  Answers 1 or
// 0 (with the Python error's text in `text`), -1 for no entry there, -2 for
// another number of words, -3 when the entry wrote past its slot record.  The
// result storage (up to result_size bytes) is copied before the release, so
// a handle in it may no longer be live.  A position whose interface is not
// built is called with no arguments.
ZSTANDIN_EXPORT int32_t zstandin_reverse_call(int32_t position, void *impl, const uint64_t *words,
                                              int32_t word_count, void *result, int32_t result_size, char *text,
                                              int32_t text_size);
// zstandin_reverse_call for a position whose result is an array in a
// VariantArg, which is then read as the managed side reads it while the slot
// record still keeps what the entry handed out: a managed array of generic
// code `code` itself, or a Python list's or sequence's items through the
// module's typed callbacks into a new array of the code.  On 1, `array` is a
// new handle to what was read (null for a null array, or after raising the
// managed exception of a failed read).
ZSTANDIN_EXPORT int32_t zstandin_reverse_call_array(int32_t position, void *impl, const uint64_t *words,
                                                    int32_t word_count, const char *code, void **array, char *text,
                                                    int32_t text_size);
// zstandin_reverse_call for a position whose result is a handle: the managed
// side takes a handle of its own to the object while the slot record still
// keeps the object the entry handed out.  On 1, `handle` is that new handle
// (null for a null result, or for a handle no object is behind).
ZSTANDIN_EXPORT int32_t zstandin_reverse_call_handle(int32_t position, void *impl, const uint64_t *words,
                                                     int32_t word_count, void **handle, char *text,
                                                     int32_t text_size);
// "name TAB params TAB result TAB words TAB slots" of a position; the full
// length, -1 outside the table.
ZSTANDIN_EXPORT int32_t zstandin_reverse_signature(int32_t position, char *buffer, int32_t size);

#endif
