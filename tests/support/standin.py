"""The stand-in runtime's test control functions, through ctypes.

The runtime library is opened at the path the bridge loads it from, so this
is the very library the module talks to (opening a loaded library again
returns it).  Calls keep the interpreter lock: the runtime is not
thread-safe, and keeping a Python object takes a reference.
Handles are plain ints; texts are str.
"""
import collections
import ctypes
import os

from support import paths

METHOD_NOT_FOUND = -2146233069
ASSEMBLY = "WrpInterop.Zorvik.Imaging"

StartInfo = collections.namedtuple("StartInfo", "exe_path domain_name properties")
BindRecord = collections.namedtuple("BindRecord", "assembly class_name method status")
# A managed item of a protocol collection, known by its string form.
Managed = collections.namedtuple("Managed", "text")

_I32, _I64, _PTR, _TEXT = ctypes.c_int32, ctypes.c_int64, ctypes.c_void_p, ctypes.c_char_p
_TEXT_OUT = (ctypes.c_char_p, ctypes.c_int64)


class VariantArg(ctypes.Structure):
    """A value as a managed entry takes it: kind 0 a reference handle, 1 a
    boxed value handle, 2 and above a borrowed Python object."""
    _fields_ = [("kind", ctypes.c_uint32), ("value", ctypes.c_void_p)]


# name: (result type, argument types)
_SIGNATURES = {
    "zstandin_live_handles": (_I64, ()),
    "zstandin_free_count": (_I64, ()),
    "zstandin_bad_handle_count": (_I64, ()),
    "zstandin_dispose_count": (_I64, ()),
    "zstandin_reused_count": (_I64, ()),
    "zstandin_new_object": (_PTR, (_TEXT, _TEXT)),
    "zstandin_new_disposable": (_PTR, (_TEXT, _TEXT)),
    "zstandin_find_method": (_PTR, (_TEXT, _TEXT, _TEXT)),
    "zstandin_is_hand_written": (_I32, (_TEXT, _TEXT, _TEXT)),
    "zstandin_is_live": (_I32, (_PTR,)),
    "zstandin_is_disposed": (_I32, (_PTR,)),
    "zstandin_object_text": (_I64, (_PTR,) + _TEXT_OUT),
    "zstandin_object_type_name": (_I64, (_PTR,) + _TEXT_OUT),
    "zstandin_new_model_object": (_PTR, (_TEXT,)),
    "zstandin_model_field_bits": (_I32, (_PTR, _TEXT, ctypes.POINTER(ctypes.c_uint64))),
    "zstandin_set_model_field_bits": (_I32, (_PTR, _TEXT, ctypes.c_uint64)),
    "zstandin_new_box_shape": (_PTR, (ctypes.c_float,) * 4),
    "zstandin_keep_pyobject": (_I32, (ctypes.py_object,)),
    "zstandin_new_task": (_PTR, (ctypes.py_object, _I32)),
    "zstandin_box_read": (_I32, (_I32, ctypes.py_object)),
    "zstandin_box_write": (ctypes.py_object, (_I32,)),
    "zstandin_box_get": (None, (ctypes.c_char_p, _I32)),
    "zstandin_box_set": (None, (ctypes.c_char_p, _I32)),
    "zstandin_box_text": (_I64, (ctypes.POINTER(ctypes.c_uint16), _I64)),
    "zstandin_box_set_text": (None, (ctypes.POINTER(ctypes.c_uint16), _I64)),
    "zstandin_py_callback": (None, (_I32, _I32, ctypes.py_object, _I32, ctypes.py_object, _I32,
                                    ctypes.POINTER(_I32))),
    "zstandin_py_read_items": (_I32, (ctypes.py_object, _I32)),
    "zstandin_py_generic_element_callback": (None, (_I32, _I32, ctypes.py_object, _I32, _I32, ctypes.c_uint32,
                                                    ctypes.c_void_p, ctypes.POINTER(_I32))),
    "zstandin_py_generic_callback": (None, (_I32, _I32, _I32, ctypes.py_object, _I32, _I32, ctypes.POINTER(_I32),
                                            ctypes.POINTER(_I32), ctypes.POINTER(ctypes.c_uint64))),
    "zstandin_py_value_count": (_I32, ()),
    "zstandin_py_value_kind": (_I32, (_I32,)),
    "zstandin_py_value_units": (_I64, (_I32, ctypes.POINTER(ctypes.c_uint16), _I64)),
    "zstandin_py_value_object": (_PTR, (_I32,)),
    "zstandin_py_values_clear": (None, ()),
    "zstandin_fail_bind": (None, (_TEXT, _TEXT, _I32)),
    "zstandin_fail_bind_clear": (None, ()),
    "zstandin_null_object_results": (None, (_I32,)),
    "zstandin_throw_next": (None, (_TEXT, _TEXT, _TEXT, _TEXT)),
    "zstandin_throw_clear": (None, ()),
    "zstandin_failures_deliver": (None, (_I32,)),
    "zstandin_failure_status": (None, (_I32, _I32)),
    "zstandin_exception_count": (_I64, ()),
    "zstandin_last_exception": (_I64, _TEXT_OUT),
    "zstandin_call_log_enable": (None, (_I32,)),
    "zstandin_call_log": (_I64, _TEXT_OUT),
    "zstandin_call_log_clear": (None, ()),
    "zstandin_registrations": (_I64, _TEXT_OUT),
    "zstandin_registered_table": (_PTR, (_I32,)),
    "zstandin_start_info": (_I64, _TEXT_OUT),
    "zstandin_services_started": (_I32, ()),
    "zstandin_domain_initialized": (_I32, ()),
    "zstandin_new_memory_stream": (_PTR, (ctypes.c_char_p, _I64)),
    "zstandin_memory_stream_configure": (_I32, (_PTR, _I32, _I32, _I32, _I32)),
    "zstandin_memory_stream_contents": (_I64, (_PTR, ctypes.c_char_p, _I64)),
    "zstandin_stream_from_variant": (_PTR, (ctypes.c_uint32, _PTR)),
    "zstandin_stream_log": (_I64, (_PTR,) + _TEXT_OUT),
    "zstandin_stream_log_clear": (None, (_PTR,)),
    "zstandin_stream_copy": (_I64, (_PTR, _PTR, _I32)),
    "zstandin_stream_read_byte": (_I32, (_PTR,)),
    "zstandin_stream_write_byte": (_I32, (_PTR, _I32)),
    "zstandin_stream_length": (_I64, (_PTR,)),
    "zstandin_reset_image_registries": (None, ()),
    "zstandin_last_save_options": (_I64, _TEXT_OUT),
    "zstandin_last_photo_images": (_I32, (ctypes.POINTER(ctypes.c_uint64),)),
    "zstandin_python_references": (_I64, ()),
    "zstandin_waiting_references": (_I64, ()),
    "zstandin_waiting_touches": (ctypes.c_uint64, ()),
    "zstandin_new_raw_data_recorder": (_PTR, ()),
    "zstandin_raw_data_record": (_I64, (_PTR,) + _TEXT_OUT),
    "zstandin_protocol_new": (_PTR, (_TEXT,)),
    "zstandin_protocol_new_enumerator": (_PTR, (_PTR,)),
    "zstandin_new_dictionary": (_PTR, ()),
    "zstandin_protocol_add_object": (_I32, (_PTR, ctypes.py_object, _I32)),
    "zstandin_protocol_add_handle": (_I32, (_PTR, _PTR)),
    "zstandin_protocol_size": (_I64, (_PTR,)),
    "zstandin_protocol_item_kind": (_I32, (_PTR, _I64)),
    "zstandin_protocol_item_object": (ctypes.py_object, (_PTR, _I64)),
    "zstandin_protocol_item_text": (_I64, (_PTR, _I64) + _TEXT_OUT),
    "zstandin_protocol_enumerate": (_I32, (_PTR, _I32, ctypes.py_object)),
    "zstandin_protocol_fail_enumeration_at": (_I32, (_PTR, _I64)),
    "zstandin_protocol_bias_length": (_I32, (_PTR, _I32)),
    "zstandin_protocol_bulk": (_I32, (_PTR, _I32)),
    "zstandin_protocol_misreport": (_I32, (_PTR, _TEXT, _I32, _I32)),
    "zstandin_protocol_calls": (_I64, (_PTR,) + _TEXT_OUT),
    "zstandin_protocol_calls_clear": (_I32, (_PTR,)),
    "zstandin_generic_list_new": (_PTR, (_TEXT,)),
    "zstandin_generic_list_items": (_I64, (_PTR,) + _TEXT_OUT),
    "zstandin_generic_list_version": (_I64, (_PTR,)),
    "zstandin_generic_list_bulk": (_I32, (_PTR, _I32)),
    "zstandin_generic_list_calls": (_I64, (_PTR,) + _TEXT_OUT),
    "zstandin_generic_list_calls_clear": (_I32, (_PTR,)),
    "zstandin_generic_array_new": (_PTR, (_TEXT, _I64)),
    "zstandin_generic_array_decline_after": (_I32, (_PTR, _I32)),
    "zstandin_reverse_call": (_I32, (_I32, ctypes.py_object, ctypes.POINTER(ctypes.c_uint64), _I32, _PTR, _I32,
                                     ctypes.c_char_p, _I32)),
    "zstandin_reverse_call_array": (_I32, (_I32, ctypes.py_object, ctypes.POINTER(ctypes.c_uint64), _I32, _TEXT,
                                           ctypes.POINTER(_PTR), ctypes.c_char_p, _I32)),
    "zstandin_reverse_call_handle": (_I32, (_I32, ctypes.py_object, ctypes.POINTER(ctypes.c_uint64), _I32,
                                            ctypes.POINTER(_PTR), ctypes.c_char_p, _I32)),
    "zstandin_reverse_signature": (_I32, (_I32, ctypes.c_char_p, _I32)),
}

_library = None


def library():
    """The runtime library with its control functions declared."""
    global _library
    if _library is None:
        lib = ctypes.PyDLL(paths.RUNTIME, mode=ctypes.RTLD_GLOBAL)
        for name, (restype, argtypes) in _SIGNATURES.items():
            function = getattr(lib, name)
            function.restype = restype
            function.argtypes = argtypes
        _library = lib
    return _library


def _call(name, *args):
    return getattr(library(), name)(*args)


def _encode(text):
    return text.encode("utf-8")


def _text(name, *args):
    """A text read by the buffer convention: full length first, then the text.
    None when the function answers -1 (no such object)."""
    length = _call(name, *(args + (None, 0)))
    if length < 0:
        return None
    buffer = ctypes.create_string_buffer(length + 1)
    _call(name, *(args + (buffer, length + 1)))
    return buffer.raw[:length].decode("utf-8")


def _lines(name):
    return _text(name).splitlines()


# ---- managed methods ------------------------------------------------------------

def find_method(class_name, method, assembly=ASSEMBLY):
    """The address of a managed static method's function, None when unknown."""
    return _call("zstandin_find_method", _encode(assembly), _encode(class_name), _encode(method))


def is_hand_written(class_name, method, assembly=ASSEMBLY):
    """Whether the runtime's own code, not the generated model, answers a
    managed static method."""
    return bool(_call("zstandin_is_hand_written", _encode(assembly), _encode(class_name), _encode(method)))


def managed_function(class_name, method, restype, *argtypes, assembly=ASSEMBLY):
    """A managed static method callable with ctypes, or None when unknown.
    The interpreter lock stays held and a managed exception that the module's
    callback turned into a Python error is raised after the call."""
    address = find_method(class_name, method, assembly)
    return ctypes.PYFUNCTYPE(restype, *argtypes)(address) if address else None


# ---- handles and objects ----------------------------------------------------

def live_handles():
    return _call("zstandin_live_handles")


def free_count():
    """Handles released through FreeInstance."""
    return _call("zstandin_free_count")


def bad_handle_count():
    """Double frees, uses after free, unknown handles and null frees."""
    return _call("zstandin_bad_handle_count")


def dispose_count():
    return _call("zstandin_dispose_count")


def reused_count():
    """Handles made with a released value: 0 unless the runtime started with
    ZORVIK_STANDIN_REUSE_HANDLES=1."""
    return _call("zstandin_reused_count")


def reuse_enabled():
    """True when this process's runtime hands released values out again."""
    return os.environ.get("ZORVIK_STANDIN_REUSE_HANDLES") == "1"


def new_object(type_name, text):
    """A new handle to a plain object: str() gives text, equal texts are equal."""
    return _call("zstandin_new_object", _encode(type_name), _encode(text))


def new_disposable(type_name, text):
    """As new_object, and Dispose marks the object disposed."""
    return _call("zstandin_new_disposable", _encode(type_name), _encode(text))


def is_live(handle):
    return _call("zstandin_is_live", handle) == 1


def is_disposed(handle):
    """True or False for a live handle, None for any other."""
    answer = _call("zstandin_is_disposed", handle)
    return None if answer < 0 else answer == 1


def object_text(handle):
    """The string form of a live handle's object, None for any other handle."""
    return _text("zstandin_object_text", handle)


def object_type_name(handle):
    """The full name of the run-time type of a live handle's object, None for
    any other handle."""
    return _text("zstandin_object_type_name", handle)


# ---- the generated object model ----------------------------------------------------

def new_model_object(class_name):
    """A new handle to an object of the model class of that wrapper class,
    None for a class the model does not know."""
    return _call("zstandin_new_model_object", _encode(class_name))


def new_box_shape(x, y, width, height):
    """A new handle to the stand-in's own Shape, whose bounds are that rectangle."""
    return _call("zstandin_new_box_shape", x, y, width, height)


def model_field_bits(handle, field):
    """A stored property's raw bits (an int), None for a field never set;
    LookupError for a handle that is not a live object of the model."""
    bits = ctypes.c_uint64()
    answer = _call("zstandin_model_field_bits", handle, _encode(field), ctypes.byref(bits))
    if answer < 0:
        raise LookupError("not a live object of the model: %r" % handle)
    return bits.value if answer else None


def set_model_field_bits(handle, field, bits):
    """Stores raw bits into a property's field (the low bytes at its width)."""
    if _call("zstandin_set_model_field_bits", handle, _encode(field), bits & 0xFFFFFFFFFFFFFFFF) < 0:
        raise LookupError("not a live object of the model: %r" % handle)


def new_task(state, steps):
    """A new handle to the stand-in's own IAsyncTask of that many steps,
    reporting to the Python IAsyncTaskState `state`."""
    return _call("zstandin_new_task", state, steps)


def keep_pyobject(obj):
    """The runtime keeps a reference to obj until it shuts down; False when the
    module has not registered its object primitives yet."""
    return _call("zstandin_keep_pyobject", obj) == 1


# ---- Python collections handed to the managed side ---------------------------------

# (static table, position) of each collection and iterator callback.
PY_CALLBACKS = {
    "iter_next": (3, 0),
    "list_length": (4, 0),
    "remove_at": (4, 1),
    "clear": (4, 2),
    "sequence_length": (4, 3),
    "get_enumerator": (4, 4),
    "object_length": (4, 5),
    "unicode_units": (4, 6),
    "list_get_item": (5, 0),
    "list_set_item": (5, 1),
    "list_add": (5, 2),
    "list_insert": (5, 3),
    "list_remove": (5, 4),
    "list_contains": (5, 5),
    "list_index_of": (5, 6),
    "seq_get_item": (6, 0),
    "seq_contains": (6, 1),
    "seq_index_of": (6, 2),
}
# The answer of a call in which no callback ran.
NOT_CALLED = -(1 << 31)
_READ_AS = ("enumerable", "iterator", "list", "sequence")


def py_callback(name, target, index=0, item=None, managed=False):
    """Calls one callback as the managed side does: target borrowed, item
    handed over as a new reference.  Gives (answer, exception): the exception
    the callback left pending, or with managed=True the RuntimeError of the
    managed exception the runtime made of it; None when there is none.  The
    exception's traceback is dropped, so that it keeps no frame alive.  What
    the callback gave is added to py_values()."""
    table, position = PY_CALLBACKS[name]
    answer = _I32(NOT_CALLED)
    try:
        _call("zstandin_py_callback", table, position, target, index, item, 1 if managed else 0,
              ctypes.byref(answer))
    except Exception as error:
        return answer.value, error.with_traceback(None)
    return answer.value, None


# How the managed side reads a typed callback table, and the managed forms
# of an element, as zstandin_py_generic_callback takes them.
GENERIC_ACCESS = ("pylist", "pyseq", "pyiter")
ELEMENT_FORMS = ("handle", "variant", "string", "bytes", "i8", "u8", "i16", "u16", "i32", "u32", "i64", "u64",
                 "f32", "f64")


def py_generic_callback(position, access, form, target, index=0, managed=False):
    """Calls slot 0 of the typed callback table at `position` as the managed
    side does, with storage for an element of `form`.  Gives (answer,
    exception, kept, raw): the exception as py_callback gives it, whether a
    reference came back through `keep`, and the 32 bytes of storage as the
    callback left them.  The element joins py_values()."""
    answer, kept, raw = _I32(NOT_CALLED), _I32(0), (ctypes.c_uint64 * 4)()
    try:
        _call("zstandin_py_generic_callback", position, GENERIC_ACCESS.index(access), ELEMENT_FORMS.index(form),
              target, index, 1 if managed else 0, ctypes.byref(answer), ctypes.byref(kept), raw)
    except Exception as error:
        return answer.value, error.with_traceback(None), bool(kept.value), bytes(raw)
    return answer.value, None, bool(kept.value), bytes(raw)


# The element-taking slots of the ICmxDocElement tables: (slot, index first).
ELEMENT_SLOTS = {("pylist", "set_item"): (1, True), ("pylist", "add"): (2, False), ("pylist", "insert"): (3, True),
                 ("pylist", "remove"): (4, False), ("pylist", "contains"): (5, False),
                 ("pylist", "index_of"): (6, False), ("pyseq", "contains"): (1, False),
                 ("pyseq", "index_of"): (2, False)}


def py_element_callback(position, access, slot, target, element, index=0):
    """Calls an element-taking slot of the typed callback table at `position`
    with `element` (a Python object, passed as kind 2, or an int: a managed
    handle, kind 0, which the callback takes over).  Gives (answer,
    exception): the pending Python exception the callback left, cleared."""
    number, with_index = ELEMENT_SLOTS[(access, slot)]
    answer = _I32(NOT_CALLED)
    if isinstance(element, int):
        kind, value = 0, ctypes.c_void_p(element)
    else:
        kind, value = 2, ctypes.c_void_p(id(element))
    try:
        _call("zstandin_py_generic_element_callback", position, number, target, 1 if with_index else 0, index,
              kind, value, ctypes.byref(answer))
    except Exception as error:
        return answer.value, error.with_traceback(None)
    return answer.value, None


def read_py_items(target, how):
    """The items of target as the managed side reads an enumerable, iterator,
    list or sequence (`how`), as py_values() gives them; a failure raises the
    RuntimeError of its managed exception.  They stay in py_values()."""
    read = _call("zstandin_py_read_items", target, _READ_AS.index(how))
    values = py_values()  # the read's come last
    return values[len(values) - read:] if read > 0 else []


def _py_value(index):
    kind = _call("zstandin_py_value_kind", index)
    count = _call("zstandin_py_value_units", index, None, 0)
    if count >= 0:
        units = (ctypes.c_uint16 * count)()
        _call("zstandin_py_value_units", index, units, count)
        return kind, bytes(units).decode("utf-16-le", "surrogatepass")
    if kind in (0, 1):
        return kind, None
    # A borrowed pointer: ctypes takes a py_object result for a new reference.
    return kind, ctypes.cast(_call("zstandin_py_value_object", index), ctypes.py_object).value


def py_values():
    """What the callbacks gave, in order, as (kind, payload): the payload is
    the text of a str or of a managed object (None for a null handle), else
    the Python object the runtime keeps for it."""
    return [_py_value(index) for index in range(_call("zstandin_py_value_count"))]


def clear_py_values():
    """The runtime drops what it received, with its references."""
    _call("zstandin_py_values_clear")


def release_recently_kept():
    """The module keeps the last 16 objects it lent to the managed side
    outside any call from Python (sequence items, what keeps a handle
    valid); reading 16 small ints (which never die) lets the others go."""
    for _ in range(16):
        py_callback("seq_get_item", (0,), 0)
    clear_py_values()


# ---- the value box ----------------------------------------------------------------

def box_read(position, obj):
    """Reads obj into the managed value box through the read table entry at
    `position`; the entry's answer (its exception is raised)."""
    return _call("zstandin_box_read", position, obj)


def box_write(position):
    """A Python value made from the box by the write table entry at `position`."""
    return _call("zstandin_box_write", position)


def box_words():
    """The box's 32 bytes, as the managed side holds them."""
    buffer = ctypes.create_string_buffer(32)
    _call("zstandin_box_get", buffer, 32)
    return buffer.raw


def set_box_words(data):
    _call("zstandin_box_set", bytes(data), len(data))


def box_text():
    """The box's text as UTF-16 code units, None for no text."""
    size = _call("zstandin_box_text", None, 0)
    if size < 0:
        return None
    units = (ctypes.c_uint16 * max(size, 1))()
    _call("zstandin_box_text", units, size)
    return list(units[:size])


def set_box_text(units):
    """units: a list of UTF-16 code units, or None for no text."""
    if units is None:
        _call("zstandin_box_set_text", None, -1)
    else:
        _call("zstandin_box_set_text", (ctypes.c_uint16 * max(len(units), 1))(*units), len(units))


# ---- fault injection ----------------------------------------------------------

def fail_bind(class_name, method, status=METHOD_NOT_FOUND):
    _call("zstandin_fail_bind", _encode(class_name), _encode(method), status)


def clear_fail_bind():
    _call("zstandin_fail_bind_clear")


def throw_next(class_name, method, exception_type, message):
    """The next call of class_name.method raises that managed exception instead."""
    _call("zstandin_throw_next", _encode(class_name), _encode(method), _encode(exception_type),
          _encode(message))


def clear_throws():
    _call("zstandin_throw_clear")


def failures_deliver(enabled=True):
    """A class builtin an armed exception fails hands back a new handle all
    the same, for the caller to release."""
    _call("zstandin_failures_deliver", 1 if enabled else 0)


def failure_status(status):
    """A builtin an armed exception fails answers `status` (None: its own
    failure status) with the exception pending."""
    _call("zstandin_failure_status", status or 0, 0 if status is None else 1)


RAISED = r"^Proxy error\(System\.X\): raised$"


def armed_with_statuses(cases):
    """For each (class name, entry, call, statuses) and each status: yields
    (entry, status, call) with the next call of the entry armed to raise
    System.X "raised" (RAISED, as the module reports it) and to answer that
    status; builtins answer their own failure statuses again afterwards."""
    try:
        for class_name, entry, call, statuses in cases:
            for status in statuses:
                failure_status(status)
                throw_next(class_name, entry, "System.X", "raised")
                yield entry, status, call
    finally:
        failure_status(None)
        clear_throws()


def null_object_results(enabled=True):
    """Entries without a hand-written table answer results the managed side
    builds itself with null and no exception (a managed null)."""
    _call("zstandin_null_object_results", 1 if enabled else 0)


def exception_count():
    return _call("zstandin_exception_count")


def last_exception():
    """The text "Type: message" of the last managed exception, "" before any."""
    return _text("zstandin_last_exception")


# ---- records ------------------------------------------------------------------

def enable_call_log(enabled=True):
    _call("zstandin_call_log_enable", 1 if enabled else 0)


def call_log():
    """The lines "Class.Method" of the logged calls; lines starting with "!"
    report bad handles and managed exceptions (logged even when the log is
    disabled)."""
    return _lines("zstandin_call_log")


def clear_call_log():
    _call("zstandin_call_log_clear")


def entries_called(action, class_name):
    """The entries of one managed class that `action()` calls, in order."""
    clear_call_log()
    enable_call_log()
    try:
        action()
    finally:
        enable_call_log(False)
    return [line[len(class_name) + 1:] for line in call_log() if line.startswith(class_name + ".")]


def registrations():
    """The Set* methods called on the exchange service, in order."""
    return _lines("zstandin_registrations")


def registered_table(index):
    """The address the index-th registration was given (None past the end)."""
    return _call("zstandin_registered_table", index)


def start_info():
    """How the domain was started, or None before the first start."""
    lines = _lines("zstandin_start_info")
    if not lines:
        return None
    properties = [tuple(line.split("=", 1)) for line in lines[2:]]
    return StartInfo(lines[0], lines[1], properties)


def services_started():
    return _call("zstandin_services_started") == 1


def domain_initialized():
    return _call("zstandin_domain_initialized") == 1


# ---- protocol objects -----------------------------------------------------------

# The VariantArg kinds the stand-in reads Python items by (as the module tags
# values); anything else is compared by identity.
_ITEM_KINDS = {str: 2, bool: 4, int: 5, float: 6}
_ENUMERATIONS = {"items": 0, "python": 1, "null": 2}


def _checked(answer, handle, what="protocol"):
    if answer < 0:
        raise ValueError("%#x is not a live %s collection" % (handle or 0, what))
    return answer


def _checked_text(text, handle):
    if text is None:
        raise ValueError("%#x is not a live generic collection" % (handle or 0))
    return text


def new_protocol_object(flavour, items=()):
    """A new handle to a protocol object: "resource" (disposable),
    "enumerable", "collection", "list", "array" (fixed size), "arraylist",
    "colbase" or "rocolbase", holding the Python items given."""
    handle = _call("zstandin_protocol_new", _encode(flavour))
    if not handle:
        raise ValueError("unknown protocol flavour %r" % flavour)
    for item in items:
        add_item(handle, item)
    return handle


def new_dictionary():
    """A new handle to an empty untyped dictionary (a NonGenericDictionary's
    object): a collection whose items are its keys."""
    return _call("zstandin_new_dictionary")


def new_enumerator(collection):
    """A new handle to an enumerator over the collection's items."""
    return _call("zstandin_protocol_new_enumerator", collection)


def add_item(collection, item):
    """Appends a Python item; the collection keeps a reference to it.  None
    is a null item, as the module passes None."""
    if item is None:
        add_managed_item(collection, None)
    elif not _checked(_call("zstandin_protocol_add_object", collection, item, _ITEM_KINDS.get(type(item), -1)),
                    collection):
        raise ValueError("the item could not be kept")


def add_managed_item(collection, handle):
    """Appends the object behind a live handle (None: a null item); the
    handle stays the caller's."""
    if not _checked(_call("zstandin_protocol_add_handle", collection, handle), collection):
        raise ValueError("%#x is not a live handle" % handle)


def protocol_items(collection):
    """The items in order: the Python objects, None for null items and
    Managed(text) for managed ones."""
    items = []
    for index in range(_checked(_call("zstandin_protocol_size", collection), collection)):
        kind = _call("zstandin_protocol_item_kind", collection, index)
        if kind == 0:
            items.append(None)
        elif kind == 1:
            items.append(_call("zstandin_protocol_item_object", collection, index))
        else:
            items.append(Managed(_text("zstandin_protocol_item_text", collection, index)))
    return items


def enumerate_with(collection, how, iterator=None):
    """How GetEnumerator answers: "items", "python" (hands back `iterator`
    as kind 2) or "null"."""
    _checked(_call("zstandin_protocol_enumerate", collection, _ENUMERATIONS[how], iterator), collection)


def fail_enumeration_at(collection, index):
    """MoveNext raises instead of giving item `index` (-1: never)."""
    _checked(_call("zstandin_protocol_fail_enumeration_at", collection, index), collection)


def bias_length(collection, bias):
    """SqLength reports the size plus `bias`."""
    _checked(_call("zstandin_protocol_bias_length", collection, bias), collection)


def set_bulk(collection, enabled):
    """Whether SqInplaceConcat and MpSetItems take managed sources."""
    _checked(_call("zstandin_protocol_bulk", collection, 1 if enabled else 0), collection)


def misreport(collection, method, status, raise_error=False):
    """The next call of `method` on the collection (or an enumerator over it)
    returns `status`, raising System.InvalidOperationException "misreported
    status" first when asked."""
    _checked(_call("zstandin_protocol_misreport", collection, _encode(method), status, 1 if raise_error else 0),
             collection)


def protocol_calls(collection):
    """The entries called on the collection: "Method arg arg" in order."""
    return _text("zstandin_protocol_calls", collection).splitlines()


def clear_protocol_calls(collection):
    _checked(_call("zstandin_protocol_calls_clear", collection), collection)


# ---- generic collections ------------------------------------------------------

def new_generic_list(code):
    """A new handle to an empty List<T> of a generic code's element (for
    String, the object behind its list and collection interfaces)."""
    handle = _call("zstandin_generic_list_new", _encode(code))
    if not handle:
        raise ValueError("no generic list for %r" % code)
    return handle


def generic_items(collection):
    """The string forms of the elements of a generic list or array in order
    ("null" for a null one)."""
    return _checked_text(_text("zstandin_generic_list_items", collection), collection).splitlines()


def generic_version(collection):
    """What every change of the collection counts up."""
    return _checked(_call("zstandin_generic_list_version", collection), collection, "generic")


def set_generic_bulk(collection, enabled):
    """Whether SqInplaceConcat and MpSetItems take managed sources."""
    _checked(_call("zstandin_generic_list_bulk", collection, 1 if enabled else 0), collection, "generic")


def generic_calls(collection):
    """The entries called on the collection: "Method arg arg" in order."""
    return _checked_text(_text("zstandin_generic_list_calls", collection), collection).splitlines()


def clear_generic_calls(collection):
    _checked(_call("zstandin_generic_list_calls_clear", collection), collection, "generic")
def new_generic_array(code, length):
    """A new handle to an array of the generic code's class, of `length`
    zero or null elements (the protocol controls steer it too)."""
    handle = _call("zstandin_generic_array_new", _encode(code), length)
    if not handle:
        raise ValueError("no generic array class of code %r" % code)
    return handle


def decline_after(array, count):
    """MpSetItems writes `count` elements, then declines (-1: never)."""
    _checked(_call("zstandin_generic_array_decline_after", array, count), array)


def read_bind_log(path):
    """The records of a ZORVIK_STANDIN_BIND_LOG file, in request order."""
    with open(path, encoding="utf-8") as log:
        rows = [line.rstrip("\n").split("\t") for line in log]
    return [BindRecord(assembly, class_name, method, int(status)) for assembly, class_name, method, status in rows]


# ---- streams ------------------------------------------------------------------
# The operations below run as managed code: a managed exception they raise
# reaches the caller as the module turned it into a Python error.

def new_memory_stream(data=b""):
    """A new handle to a managed memory stream holding data, positioned at 0."""
    return _call("zstandin_new_memory_stream", bytes(data), len(data))


def configure_memory_stream(handle, can_read=True, can_seek=True, can_write=True, chunk=0):
    """What the memory stream can do; chunk > 0 caps the bytes of each Read."""
    if not _call("zstandin_memory_stream_configure", handle, can_read, can_seek, can_write, chunk):
        raise ValueError("not a live memory stream: %r" % handle)


def memory_stream_contents(handle):
    """The bytes of a memory stream, None for any other handle."""
    length = _call("zstandin_memory_stream_contents", handle, None, 0)
    if length < 0:
        return None
    buffer = ctypes.create_string_buffer(length)
    _call("zstandin_memory_stream_contents", handle, buffer, length)
    return buffer.raw[:length]


def stream_from_variant(kind, value):
    """The managed stream a managed member makes of the VariantArg (kind,
    value) it was given: kind 0 a handle (shared), kind 2 a Python file
    object (kept); a new handle, or None."""
    return _call("zstandin_stream_from_variant", kind, id(value) if kind == 2 else value)


def stream_log(handle):
    """The last operations asked of a stream (at most 256), as "Read 1024"
    lines; None for a handle that is no live stream."""
    text = _text("zstandin_stream_log", handle)
    return None if text is None else text.splitlines()


def clear_stream_log(handle):
    _call("zstandin_stream_log_clear", handle)


def stream_copy(source, destination, buffer_size=81920):
    """Copies the source stream to its end into the destination; the count."""
    return _call("zstandin_stream_copy", source, destination, buffer_size)


def stream_read_byte(handle):
    """The next byte, -1 at the end."""
    return _call("zstandin_stream_read_byte", handle)


def stream_write_byte(handle, value):
    return _call("zstandin_stream_write_byte", handle, value)


def stream_length(handle):
    return _call("zstandin_stream_length", handle)


# ---- image format registries ---------------------------------------------------

def reset_image_registries():
    """Every registry back to its built-in descriptor alone (the registered
    Python descriptors' references dropped)."""
    _call("zstandin_reset_image_registries")


def last_save_options():
    """The run-time type of the options the last save with options used, ""
    before the first."""
    return _text("zstandin_last_save_options")


def last_photo_images():
    """(kind, value word) of the images argument the last FrameAligner or
    HdrProcessor process was handed: a Python list's or sequence's id for
    kinds 2 and 3; kind -1 before the first."""
    value = ctypes.c_uint64()
    kind = _call("zstandin_last_photo_images", ctypes.byref(value))
    return kind, value.value


def python_references():
    """How many references to Python objects the runtime holds."""
    return _call("zstandin_python_references")


def waiting_references():
    """How many references wait for this thread's entries to drop them."""
    return _call("zstandin_waiting_references")


def waiting_touches():
    """How often this thread read or stored a waiting reference."""
    return _call("zstandin_waiting_touches")


RawDataPart = collections.namedtuple("RawDataPart", "rectangle data start end options")


def new_raw_data_recorder():
    """A new handle to a managed IPartialRawDataLoader recording each part."""
    return _call("zstandin_new_raw_data_recorder")


def raw_data_record(handle):
    """The parts a recorder received: rectangle (x, y, w, h), data (bytes),
    start and end (x, y), options (None for the form without load options,
    else "null" or the options' string form); None for no recorder."""
    text = _text("zstandin_raw_data_record", handle)
    if text is None:
        return None
    parts = []
    for line in text.splitlines():
        rectangle, data, start, end, options = line.split(" ", 4)
        parts.append(RawDataPart(tuple(map(int, rectangle.split(","))), bytes.fromhex(data),
                                 tuple(map(int, start.split(","))), tuple(map(int, end.split(","))),
                                 None if options == "-" else options))
    return parts
# ---- reverse entries ---------------------------------------------------------------

ReverseSignature = collections.namedtuple("ReverseSignature", "name params result words slots")
# What zstandin_reverse_call answers besides 1 and 0.
NO_REVERSE_ENTRY, WRONG_WORDS, SLOTS_OVERRUN = -1, -2, -3


def reverse_signature(position):
    """The catalogue's signature of a reverse-table position; None outside
    the table."""
    text = _text("zstandin_reverse_signature", position)
    if text is None:
        return None
    name, params, result, words, slots = text.split("\t")
    return ReverseSignature(name, params.split(), result, int(words), int(slots))


def reverse_call(position, impl, *words, result_size=16):
    """Calls the reverse entry at `position` on `impl` as the managed side
    does: (answer, the result storage's bytes, the Python error's text on 0).
    Each word is one native argument (a VariantArg takes two: kind, value)."""
    array = (ctypes.c_uint64 * max(len(words), 1))(*[word & 0xFFFFFFFFFFFFFFFF for word in words])
    result = ctypes.create_string_buffer(result_size)
    text = ctypes.create_string_buffer(4096)
    answer = _call("zstandin_reverse_call", position, impl, array, len(words), ctypes.addressof(result), result_size,
                   text, len(text))
    return answer, result.raw, text.value.decode("utf-8") if answer == 0 else None


def reverse_call_handle(position, impl, *words):
    """Calls a reverse entry whose result is a handle and takes a handle of
    the caller's own to its object before the slot record goes, as the
    managed side does: (answer, that new handle or None, the Python error's
    text on 0)."""
    array = (ctypes.c_uint64 * max(len(words), 1))(*[word & 0xFFFFFFFFFFFFFFFF for word in words])
    handle, text = _PTR(), ctypes.create_string_buffer(4096)
    answer = _call("zstandin_reverse_call_handle", position, impl, array, len(words), ctypes.byref(handle), text,
                   len(text))
    return answer, handle.value, text.value.decode("utf-8") if answer == 0 else None


def reverse_call_array(position, impl, code, *words):
    """Calls a reverse entry whose result is an array (a VariantArg) and reads
    the array while the slot record still keeps what the entry handed out, as
    the managed side does: (answer, a new handle to the managed array read or
    None, the Python error's text on 0).  A failed read raises the
    RuntimeError of its managed exception."""
    array = (ctypes.c_uint64 * max(len(words), 1))(*[word & 0xFFFFFFFFFFFFFFFF for word in words])
    handle, text = _PTR(), ctypes.create_string_buffer(4096)
    answer = _call("zstandin_reverse_call_array", position, impl, array, len(words), _encode(code),
                   ctypes.byref(handle), text, len(text))
    return answer, handle.value, text.value.decode("utf-8") if answer == 0 else None
