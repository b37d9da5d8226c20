"""Loader and validator of the managed API catalogue under api/.

Every managed namespace has one file, api/<path>/catalogue.py (the root
namespace "Zorvik.Imaging" is api/catalogue.py itself), holding exactly one
dict literal.  The files are data, never code: they are read with
ast.literal_eval, so nothing in them runs.  Everything that generates code from
the catalogue goes through load(), which refuses a catalogue that breaks any
rule below with a CatalogueError naming the file and the entry.

Run as a script to print a summary of the catalogue (of the folder
ZORVIK_API_DIR names, api/ by default).
"""

import ast
import keyword
import os
import re
import sys

ROOT_NAMESPACE = ("Zorvik", "Imaging")
FILE_NAME = "catalogue.py"

BASES = ("IntEnum", "IntFlag")
CONVERTERS = ("both", "to_managed", "to_python", "none")
# Inclusive value range of each managed underlying type.
UNDERLYING_RANGES = {
    "Int32": (-(1 << 31), (1 << 31) - 1),
    "Int16": (-(1 << 15), (1 << 15) - 1),
    "Byte": (0, (1 << 8) - 1),
    "UInt16": (0, (1 << 16) - 1),
    "UInt32": (0, (1 << 32) - 1),
    "UInt64": (0, (1 << 64) - 1),
}

# Entries every structure or class ends its host table with, by builtin set:
# (name, result, parameters) in binding order.
_CAST_ENTRIES = (
    ("btp_TypeOf", "i32", ("out_handle",)),
    ("btp_CastTo", "i32", ("variant", "out_handle")),
)
_TAIL_ENTRIES = (
    ("btp_ReInterpretObj", "i32", ("handle", "out_handle")),
)
BUILTIN_SETS = {
    "structure": _CAST_ENTRIES + _TAIL_ENTRIES + (
        ("btp_CastAs", "i32", ("variant", "out_handle")),
        ("btp_IsAssignable", "i32", ("variant",)),
        ("btp_GetTpExtraBind", "handle", ()),
        ("btp_GetTpExtraTie", "handle", ()),
    ),
    "structure_cast_from": _CAST_ENTRIES + (
        ("btp_CastFrom", "i32", ("self", "handle", "out_handle")),
    ) + _TAIL_ENTRIES + (
        ("btp_CastAs", "i32", ("variant", "out_handle")),
        ("btp_IsAssignable", "i32", ("variant",)),
        ("btp_GetTpExtraBind", "handle", ()),
        ("btp_GetTpExtraTie", "handle", ()),
    ),
    "class": _CAST_ENTRIES + _TAIL_ENTRIES + (
        ("btp_CastAs", "i32", ("handle", "out_handle")),
        ("btp_IsAssignable", "i32", ("handle",)),
    ),
    "class_cast_from": _CAST_ENTRIES + (
        ("btp_CastFrom", "i32", ("self", "handle", "out_handle")),
    ) + _TAIL_ENTRIES + (
        ("btp_CastAs", "i32", ("handle", "out_handle")),
        ("btp_IsAssignable", "i32", ("handle",)),
    ),
    "static_class": (
        ("btp_TypeOf", "i32", ("out_handle",)),
    ),
    # An interface Python code cannot implement: a static type with no
    # reinterpretation entry; casts take the object in a VariantArg.
    "sealed_interface": (
        ("btp_TypeOf", "i32", ("out_handle",)),
        ("btp_CastTo", "i32", ("variant", "out_handle")),
        ("btp_CastAs", "i32", ("variant", "out_handle")),
        ("btp_IsAssignable", "i32", ("variant",)),
        ("btp_GetTpExtraBind", "handle", ()),
    ),
    # A Python-implementable interface: its instances carry their handle in a
    # safe target handle, and casts take the object in a VariantArg.
    "interface": (
        ("btp_TypeOf", "i32", ("out_handle",)),
        ("btp_CastTo", "i32", ("variant", "out_handle")),
        ("btp_CastAs", "i32", ("variant", "out_handle")),
        ("btp_IsAssignable", "i32", ("variant",)),
        ("btp_GetType", "i32", ("self", "out_handle")),
        ("btp_GetTpExtraBind", "handle", ()),
    ),
}

# The seven entries of every enumeration's wrapper class; "T" is the
# underlying integer.
ENUMERATION_ENTRIES = (
    ("btp_TypeOf", "i32", ("out_handle",)),
    ("btp_CastTo", "i32", ("variant", "out_T")),
    ("btp_ReInterpretObj", "i32", ("handle", "out_T")),
    ("btp_AsUniEnum", "i32", ("T", "out_handle")),
    ("btp_CastAs", "i32", ("handle", "out_T")),
    ("btp_IsAssignable", "i32", ("handle",)),
    ("btp_GetType", "i32", ("T", "out_handle")),
)
UNDERLYING_C_TYPES = {"Int32": "i32", "Int16": "i16", "Byte": "u8", "UInt16": "u16",
                      "UInt32": "u32", "UInt64": "u64"}

NAMESPACE_KEYS = ("namespace", "enumerations")
OPTIONAL_NAMESPACE_KEYS = ("types",)
# A nested enumeration names its owner, a structure or class of its namespace.
OPTIONAL_ENUMERATION_KEYS = ("owner",)
ENUMERATION_KEYS = ("name", "code", "base", "underlying", "converters",
                    "member_count", "members")

TYPE_KEYS = ("name", "code", "kind", "converters", "builtins", "entry_count", "entries",
             "constructors", "methods", "properties", "statics")
# An interface has no constructors and no static members, and names its base
# interfaces (in declared order, each catalogued before it).
INTERFACE_KEYS = ("name", "code", "kind", "bases", "converters", "builtins", "entry_count", "entries",
                  "methods", "properties")
# Keys a class may have besides TYPE_KEYS.
OPTIONAL_TYPE_KEYS = ("base", "disposable", "protocols", "shared_owners", "slot_set", "protocol_methods",
                      "protocol_properties", "shared_methods", "shared_properties", "item_slot", "iter_slot",
                      "implements", "tag_enumeration")
# The members a type lists from a shared owner's table, by key of the owner's
# members; a shared method is an instance one.
SHARED_MEMBERS = {"shared_methods": "methods", "shared_properties": "properties"}
SHARED_METHOD_KINDS = ("instance", "noargs")
# The hosts a type's validity state takes over: a protocol's, or a generic
# instance's ("iterable:04175F41"); "idisposable" places the disposable
# protocol's, which otherwise follows the base.
PROTOCOLS = ("ilist", "icol", "iterable")
DISPOSABLE_PROTOCOL = "idisposable"
# The slot sets a list-like class takes over, with the methods and properties
# each offers (the class lists those it has, in its own order): a protocol
# type's, or a generic list's or collection's ("ilist:4559CA34").
SLOT_SETS = {
    "ilist": ("append", "insert", "extend", "remove", "pop", "clear", "index", "count", "contains", "sort",
              "reverse", "copy"),
    "icol": ("count", "copy", "contains"),
}
SLOT_SET_PROPERTIES = ("length",)
GENERIC_SLOT_SETS = {"ilist": SLOT_SETS["ilist"], "icol": ("append", "remove", "clear", "contains")}
# An iteration slot of its own: the enumerable protocol's, or a generic
# enumerable's ("iterable:04175F41").
ITER_SLOTS = ("iterable",)
GENERIC_SOURCE = re.compile(r"([a-z]+):([0-9A-F]{8})\Z")


def slot_source(value, names):
    """(name, generic code or None) of a protocol name or "name:<generic
    code>", or None when `value` is neither."""
    if not isinstance(value, str):
        return None
    if value in names:
        return value, None
    match = GENERIC_SOURCE.match(value)
    if match and match.group(1) in names:
        return match.group(1), match.group(2)
    return None


# The builtin sets each kind of type may end its host table with.
KIND_BUILTINS = {"structure": ("structure", "structure_cast_from"), "class": ("class", "class_cast_from"),
                 "static_class": ("static_class",), "interface": ("interface",),
                 "sealed_interface": ("sealed_interface",)}
METHOD_KEYS = {
    "static": ("python", "kind", "overloads"),
    "static_noargs": ("python", "kind", "overloads"),
    "instance": ("python", "kind", "overloads"),
    "noargs": ("python", "kind", "overloads"),
    "mixed": ("python", "kind", "static_overloads", "instance_overloads"),
}
CONSTRUCTOR_KEYS = ("entry", "params")
# `copies`: a constructor taking one object of a base of its type makes a copy
# of the fields the source holds (the own type's one-parameter form always does).
OPTIONAL_CONSTRUCTOR_KEYS = ("copies",)
OVERLOAD_KEYS = ("entry", "params", "result")
# The array parameters a call writes into: only a managed array receives what
# it writes, so a Python list or sequence is refused for them.
OPTIONAL_OVERLOAD_KEYS = ("writes_into",)
PROPERTY_KEYS = ("python", "get", "set", "value")
# A setter of another width than its getter names its own converter.
OPTIONAL_PROPERTY_KEYS = ("set_value",)
STATIC_KEYS = ("python", "entry", "value")
OPTIONAL_STATIC_KEYS = ("set",)

# Native C types of the entries a type declares itself.
# The native arguments (the instance, the parameters, a filled record) of
# the widest entry the call path passes.
MAX_NATIVE_ARGUMENTS = 16
RESULT_C_TYPES = ("void", "i32", "i64", "f32", "f64", "i8", "u8", "i16", "u16", "u32", "u64", "handle", "object")
PARAMETER_C_TYPES = ("i32", "i64", "f32", "f64", "i8", "u8", "i16", "u16", "u32", "u64", "handle", "self",
                     "variant", "out_i32", "out_variant", "out_handle", "string", "nullable", "out_nullable",
                     "nullable_word", "out_nullable_word", "nullable_value", "bytes", "out_u8", "out_i16", "out_u16",
                     "out_u32", "out_u64", "guid", "out_guid",
                     "out_datetime")
# Converters that name no catalogue type: the native type each passes as a
# parameter, and the native result each converts.
PLAIN_PARAMETERS = {"int32": "i32", "int64": "i64", "float": "f32", "double": "f64", "bool": "i32",
                    "out_int32": "out_i32", "int8": "i8", "uint8": "u8", "int16": "i16", "uint16": "u16", "uint32": "u32",
                    "uint64": "u64", "string": "string", "stream": "variant", "object": "variant",
                    "bytes": "bytes", "writable_bytes": "bytes", "ilist": "variant", "datetime": "i64",
                    "timespan": "i64", "uuid": "guid", "file_mode": "i32", "char": "u16"}
PLAIN_RESULTS = {"none": "void", "int32": "i32", "int64": "i64", "float": "f32", "double": "f64",
                 "bool": "i32", "object": "object", "string": "object", "stream": "out_variant",
                 "icollection": "out_variant", "array": "out_variant", "bytes": "object", "int8": "i8", "uint8": "u8", "int16": "i16",
                 "uint16": "u16", "uint32": "u32", "uint64": "u64", "timespan": "i64",
                 "datetime": "out_datetime", "uuid": "out_guid", "char": "object"}
# A generic instance by its code; an iterable result is a record the entry
# fills, passed as its last parameter.
GENERIC_PATTERN = re.compile(r"(array|iterable|nullable|list|ilist|icollection):([0-9A-F]{8}1?)\Z")
# Generic results handed out in a record the entry fills.
FILLED_GENERICS = ("iterable", "ilist", "icollection")
# The interfaces' converters the module has only towards Python.
RESULT_ONLY_GENERICS = ("ilist", "icollection")
FILLED_RECORD = "out_variant"
# Results in a record the entry fills as its last parameter; the entry
# returns nothing, or an i32 nobody reads.
FILLED_RECORDS = (FILLED_RECORD, "out_nullable", "out_nullable_word", "out_guid", "out_datetime")
# Nullable instances whose record is one word, the flag then the i32 value
# (Int32, Boolean); the others put the value's handle or object after
# padding, in two words.
NULLABLE_WORD_ELEMENTS = ("1C150A13", "422E2CC8")
# A nullable parameter whose record carries the 64-bit value itself after the
# flag ("nullable_value:<generic code>", C token nullable_value) rather than a
# pointer to it: DateTime and TimeSpan.
NULLABLE_VALUE = "nullable_value:"
NULLABLE_VALUE_ELEMENTS = ("67DCD58E", "1F823EE7")
IGNORED_RESULTS = ("void", "i32")
# An out list of an enumeration or a wrapped type ("out:<name>"): the native
# out parameter of what the name converts as a result.
OUT_LIST = "out:"
# An Int32 enumeration result whose 0 names no member ("optional:<name>"):
# None for 0, else the member.
OPTIONAL = "optional:"
# A by-reference value ("ref:<name>"): a list whose item 0 is the input; the
# entry takes the input, then where it hands the output out.  A structure
# passes its record and takes an out handle; a Boolean passes an i32 and
# takes an out i32.
BY_REF = "ref:"
BY_REF_NATIVES = {("variant", "handle"): ("variant", "out_handle")}
BY_REF_PLAIN = {"bool": ("i32", "out_i32")}
OUT_NATIVES = {"i32": "out_i32", "u8": "out_u8", "i16": "out_i16", "u16": "out_u16", "u32": "out_u32",
               "u64": "out_u64", "handle": "out_handle"}

# Own entries by section, in the order the sections stand in a host table.
ENTRY_SECTIONS = (
    ("ctor", re.compile(r"ctor_(\d{3})_([A-Z][A-Za-z0-9]*)\Z")),
    # Managed method names as the host tables spell them (create_with_double, Get_BlurMotion).
    ("call", re.compile(r"call_(\d{3})_([A-Za-z][A-Za-z0-9_]*)\Z")),
    ("property", re.compile(r"(get|set)_([A-Z][A-Za-z0-9]*)\Z")),
    ("getsa", re.compile(r"(getsa|setsa)_([A-Z][A-Za-z0-9]*)\Z")),
    # A class's own indexer, which its item slot calls.
    ("indexer", re.compile(r"(btp)_(SqGetItem)\Z")),
)
ITEM_SLOT_KEYS = ("entry", "value")
ITEM_SLOT_SIGNATURE = ("i32", ("self", "i32", "out_variant"))
# Python names every type's method table already holds.
BUILTIN_PYTHON_NAMES = ("get_type",)

# Eight upper-case hex digits; a ninth "1" marks the second of two types that
# share a short name.
CODE_PATTERN = re.compile(r"[0-9A-F]{8}1?\Z")
SHORT_NAME_PATTERN = re.compile(r"[A-Z][A-Za-z0-9]*\Z")
MEMBER_NAME_PATTERN = re.compile(r"[A-Z][A-Z0-9]*(?:_[A-Z0-9]+)*\Z")
PYTHON_NAME_PATTERN = re.compile(r"[a-z][a-z0-9]*(?:_[a-z0-9]+)*\Z")


class CatalogueError(ValueError):
    """A catalogue file that cannot be read or breaks a rule."""


def default_api_dir():
    return os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "api")


def wrapper_class_name(namespace, short_name, code):
    """Managed wrapper class whose static entries back one catalogue type."""
    parts = namespace.split(".") if isinstance(namespace, str) else list(namespace)
    return ".".join("WrpNs_" + part for part in parts) + ".WrpCs_" + short_name[:8] + "_" + code


def catalogue_files(api_dir):
    """Every catalogue file under api_dir, the root first, then by path."""
    found = []
    for directory, subdirectories, files in os.walk(api_dir):
        subdirectories.sort()
        if FILE_NAME in files:
            found.append(os.path.join(directory, FILE_NAME))
    return found


def expected_namespace(api_dir, path):
    """Namespace parts that the file's place under api_dir implies."""
    relative = os.path.relpath(os.path.dirname(path), api_dir)
    below = [] if relative == os.curdir else relative.split(os.sep)
    return ROOT_NAMESPACE + tuple(below)


def _fail(path, where, problem):
    raise CatalogueError("%s: %s: %s" % (path, where, problem))


def _check_keys(path, where, entry, keys):
    if not isinstance(entry, dict):
        _fail(path, where, "expected a dict, got %s" % type(entry).__name__)
    missing = [key for key in keys if key not in entry]
    if missing:
        _fail(path, where, "missing key(s) %s" % ", ".join(map(repr, missing)))
    unknown = sorted(repr(key) for key in entry if key not in keys)
    if unknown:
        _fail(path, where, "unknown key(s) %s" % ", ".join(unknown))


def _is_int(value):
    return isinstance(value, int) and not isinstance(value, bool)


def _check_name_and_code(fail, entry):
    name = entry["name"]
    if not isinstance(name, str) or not SHORT_NAME_PATTERN.match(name):
        fail("name must be a capitalised identifier")
    code = entry["code"]
    if not isinstance(code, str) or not CODE_PATTERN.match(code):
        fail("code %r is not 8 upper-case hex digits (optionally followed by 1)" % (code,))


def _check_one_of(fail, entry, key, allowed):
    if entry[key] not in allowed:
        fail("%s %r is not one of %s" % (key, entry[key], ", ".join(allowed)))


def _check_enumeration(path, index, entry):
    name = entry.get("name") if isinstance(entry, dict) else None
    where = "enumeration %r (entry %d)" % (name, index)
    _check_keys(path, where, entry, ENUMERATION_KEYS + tuple(
        key for key in OPTIONAL_ENUMERATION_KEYS if isinstance(entry, dict) and key in entry))

    def fail(problem):
        _fail(path, where, problem)

    _check_name_and_code(fail, entry)
    for key, allowed in (("base", BASES), ("underlying", tuple(UNDERLYING_RANGES)),
                         ("converters", CONVERTERS)):
        _check_one_of(fail, entry, key, allowed)
    count = entry["member_count"]
    if not _is_int(count) or count < 1:
        fail("member_count must be a positive integer")
    members = entry["members"]
    if not isinstance(members, list):
        fail("members must be a list of (name, value) pairs")
    low, high = UNDERLYING_RANGES[entry["underlying"]]
    seen = set()
    for position, member in enumerate(members):
        if not (isinstance(member, tuple) and len(member) == 2):
            fail("member %d is not a (name, value) pair" % position)
        member_name, value = member
        if not isinstance(member_name, str) or not MEMBER_NAME_PATTERN.match(member_name):
            fail("member name %r is not upper snake case" % (member_name,))
        if member_name in seen:
            fail("member name %r appears twice" % member_name)
        seen.add(member_name)
        if not _is_int(value):
            fail("member %s has a non-integer value %r" % (member_name, value))
        if not low <= value <= high:
            fail("member %s = %d does not fit %s [%d, %d]"
                 % (member_name, value, entry["underlying"], low, high))
    if len(members) != count:
        fail("member_count is %d but %d members are listed" % (count, len(members)))


def _entry_section(name):
    """(section index, match) of an own entry's name, or (None, None)."""
    for section, (_, pattern) in enumerate(ENTRY_SECTIONS):
        match = pattern.match(name)
        if match:
            return section, match
    return None, None


STATIC_KINDS = ("static", "static_noargs")


def _method_forms(method):
    """(label, takes the instance, overloads) per form of a method."""
    if method["kind"] == "mixed":
        return [("static ", False, method["static_overloads"]),
                ("instance ", True, method["instance_overloads"])]
    return [("", method["kind"] not in STATIC_KINDS, method["overloads"])]


class _TypeShape:
    """The rules of one structure or class that need no other type."""

    def __init__(self, path, index, entry):
        self.path = path
        name = entry.get("name") if isinstance(entry, dict) else None
        self.where = "type %r (entry %d)" % (name, index)
        kind = entry.get("kind") if isinstance(entry, dict) else None
        if kind == "interface":
            _check_keys(path, self.where, entry, INTERFACE_KEYS)
            # Readers see every type with the same keys.
            entry.setdefault("constructors", [])
            entry.setdefault("statics", [])
        else:
            optional = OPTIONAL_TYPE_KEYS if kind != "structure" else ()
            _check_keys(path, self.where, entry, TYPE_KEYS + tuple(key for key in optional if key in entry))
        self.entry = entry

    def fail(self, problem):
        _fail(self.path, self.where, problem)

    def keys(self, where, item, wanted):
        _check_keys(self.path, "%s: %s" % (self.where, where), item, wanted)

    def check(self):
        entry = self.entry
        _check_name_and_code(self.fail, entry)
        _check_one_of(self.fail, entry, "kind", tuple(KIND_BUILTINS))
        _check_one_of(self.fail, entry, "converters", CONVERTERS)
        _check_one_of(self.fail, entry, "builtins", KIND_BUILTINS[entry["kind"]])
        if entry.get("disposable", False) not in (True, False):
            self.fail("disposable must be True or False")
        for protocol in entry.get("protocols", []):
            if protocol == DISPOSABLE_PROTOCOL and not entry.get("disposable"):
                self.fail("protocol %r needs disposable" % protocol)
            if protocol != DISPOSABLE_PROTOCOL and slot_source(protocol, PROTOCOLS) is None:
                self.fail("protocol %r is not one of %s, %s or one of them with ':<generic code>'"
                          % (protocol, ", ".join(PROTOCOLS), DISPOSABLE_PROTOCOL))
        slot_set = entry.get("slot_set")
        source = None if slot_set is None else slot_source(slot_set, SLOT_SETS)
        if slot_set is not None and source is None:
            self.fail("slot_set %r is not one of %s or one of them with ':<generic code>'"
                      % (slot_set, ", ".join(SLOT_SETS)))
        if "iter_slot" in entry and slot_source(entry["iter_slot"], ITER_SLOTS) is None:
            self.fail("iter_slot %r is not one of %s or one of them with ':<generic code>'"
                      % (entry["iter_slot"], ", ".join(ITER_SLOTS)))
        if slot_set is not None and "item_slot" in entry:
            self.fail("item_slot and slot_set both fill the sequence table")
        methods_of = {} if source is None else (GENERIC_SLOT_SETS if source[1] else SLOT_SETS)[source[0]]
        for name in entry.get("protocol_methods", []):
            if name not in methods_of:
                self.fail("protocol method %r is not a method of slot set %r" % (name, slot_set))
        for name in entry.get("protocol_properties", []):
            if slot_set is None or name not in SLOT_SET_PROPERTIES:
                self.fail("protocol property %r is not a property of slot set %r" % (name, slot_set))
        if entry["kind"] == "static_class" and (entry["constructors"] or entry["properties"] or
                                                 any(entry.get(key) for key in SHARED_MEMBERS) or
                                                 "item_slot" in entry or
                                                 any(m["kind"] not in STATIC_KINDS for m in entry["methods"])):
            self.fail("a static class has no constructors and no instance members")
        if entry["kind"] == "interface":
            self.check_interface()
        if entry["kind"] == "sealed_interface":
            self.check_sealed_interface()
        self.signatures = self.check_entries(entry["entries"])
        count = entry["entry_count"]
        builtins = len(BUILTIN_SETS[entry["builtins"]])
        if not _is_int(count) or count != len(self.signatures) + builtins:
            self.fail("entry_count is %r but %d own and %d builtin entries are listed"
                      % (count, len(self.signatures), builtins))
        self.check_members()

    def check_interface(self):
        entry = self.entry
        if entry["converters"] not in ("both", "none"):
            self.fail("an interface has both converters or none")
        bases = entry["bases"]
        if not isinstance(bases, list) or not all(isinstance(base, str) for base in bases) or \
                len(set(bases)) != len(bases):
            self.fail("bases must be a list of distinct interface names")
        if any(isinstance(m, dict) and m.get("kind") not in ("instance", "noargs") for m in entry["methods"]):
            self.fail("an interface has instance methods only")

    def check_sealed_interface(self):
        entry = self.entry
        if entry["converters"] not in ("to_python", "none"):
            self.fail("an interface Python cannot implement has a converter to Python or none")
        if entry["constructors"] or entry["statics"] or any(
                isinstance(m, dict) and m.get("kind") not in ("instance", "noargs") for m in entry["methods"]):
            self.fail("an interface Python cannot implement has instance members only")

    def check_entries(self, entries):
        """The own entries in binding order: {name: (result, parameters)}."""
        fail = self.fail
        if not isinstance(entries, list):
            fail("entries must be a list of (name, result, parameters)")
        signatures = {}
        section_reached = 0
        constructors = 0
        previous_call = None
        called = set()
        previous = None
        for position, item in enumerate(entries):
            if not (isinstance(item, tuple) and len(item) == 3 and isinstance(item[0], str)
                    and isinstance(item[2], tuple)):
                fail("entry %d is not a (name, result, (parameters...)) triple" % position)
            name, result, params = item
            if name in signatures:
                fail("entry %r appears twice" % name)
            if result not in RESULT_C_TYPES:
                fail("entry %r: result %r is not one of %s"
                     % (name, result, ", ".join(RESULT_C_TYPES)))
            for param in params:
                if param not in PARAMETER_C_TYPES:
                    fail("entry %r: parameter %r is not one of %s"
                         % (name, param, ", ".join(PARAMETER_C_TYPES)))
            if "self" in params[1:]:
                fail("entry %r: self can only be the first parameter" % name)
            if len(params) > MAX_NATIVE_ARGUMENTS:
                fail("entry %r takes %d native arguments; the call path passes at most %d"
                     % (name, len(params), MAX_NATIVE_ARGUMENTS))
            section, match = _entry_section(name)
            if section is None:
                fail("entry %r is not a ctor_, call_, get_, set_, getsa_ or btp_SqGetItem entry" % name)
            if section < section_reached:
                fail("entry %r stands after the %s entries (binding order: constructors, methods, "
                     "properties, static members, indexer)" % (name, ENTRY_SECTIONS[section_reached][0]))
            section_reached = section
            if section == 0:
                if match.group(2) != self.entry["name"] or int(match.group(1)) != constructors:
                    fail("entry %r: constructor %d must be ctor_%03d_%s"
                         % (name, constructors, constructors, self.entry["name"]))
                constructors += 1
            elif section == 1:
                number, managed = int(match.group(1)), match.group(2)
                if previous_call is not None and previous_call[1] == managed:
                    expected = previous_call[0] + 1
                elif managed in called:
                    fail("entry %r: the overloads of %s are not adjacent" % (name, managed))
                else:
                    expected = 0
                if number != expected:
                    fail("entry %r: overload number %03d, expected %03d" % (name, number, expected))
                called.add(managed)
                previous_call = (number, managed)
            elif section == 2 and match.group(1) == "set" and previous != "get_" + match.group(2):
                fail("entry %r does not directly follow get_%s" % (name, match.group(2)))
            elif section == 3 and match.group(1) == "setsa" and previous != "getsa_" + match.group(2):
                fail("entry %r does not directly follow getsa_%s" % (name, match.group(2)))
            signatures[name] = (result, params)
            previous = name
        return signatures

    def check_params(self, where, params):
        if not isinstance(params, list):
            self.fail("%s: params must be a list of (keyword, converter) pairs" % where)
        keywords = set()
        for param in params:
            if not (isinstance(param, tuple) and len(param) == 2 and isinstance(param[1], str)):
                self.fail("%s: parameter %r is not a (keyword, converter) pair" % (where, param))
            name = param[0]
            if not isinstance(name, str) or not PYTHON_NAME_PATTERN.match(name):
                self.fail("%s: keyword %r is not lower snake case" % (where, name))
            if keyword.iskeyword(name):
                self.fail("%s: keyword %r is a Python keyword" % (where, name))
            if name in keywords:
                self.fail("%s: keyword %r appears twice" % (where, name))
            keywords.add(name)

    def check_written(self, where, overload):
        if "writes_into" not in overload:
            return
        written = overload["writes_into"]
        arrays = {name for name, converter in overload["params"] if converter.startswith("array:")}
        if not isinstance(written, list) or not written or len(set(written)) != len(written) or \
                not set(written) <= arrays:
            self.fail("%s: writes_into must name array parameters of the overload, each once" % where)

    def methods(self):
        """(where, method, [(form, instance, overloads)]) per method, checked for shape."""
        for position, method in enumerate(self.list_of("methods")):
            kind = method.get("kind") if isinstance(method, dict) else None
            where = "method %r" % (method.get("python") if isinstance(method, dict) else position,)
            if kind not in METHOD_KEYS:
                self.fail("%s: kind %r is not one of %s" % (where, kind, ", ".join(METHOD_KEYS)))
            self.keys(where, method, METHOD_KEYS[kind])
            forms = _method_forms(method)
            for form, _, overloads in forms:
                if not isinstance(overloads, list) or not overloads:
                    self.fail("%s: %soverloads must be a non-empty list" % (where, form))
                for position, overload in enumerate(overloads):
                    overload_where = "%s %soverload %d" % (where, form, position)
                    self.keys(overload_where, overload,
                              OVERLOAD_KEYS + tuple(key for key in OPTIONAL_OVERLOAD_KEYS if key in overload))
                    self.check_params(overload_where, overload["params"])
                    self.check_written(overload_where, overload)
                    if not isinstance(overload["result"], str):
                        self.fail("%s: result must be a converter name" % overload_where)
            overloads = method.get("overloads")
            if kind in ("noargs", "static_noargs") and (len(overloads) != 1 or overloads[0]["params"]):
                self.fail("%s: a %s method has one overload without parameters" % (where, kind))
            # The no-arguments form gives the interpreter's own texts for a call
            # with arguments; the argument-parsing form would give another.
            if kind == "static" and len(overloads) == 1 and not overloads[0]["params"]:
                self.fail("%s: a static method of one overload without parameters is static_noargs" % where)
            yield where, method, forms

    def check_value(self, where, member):
        if not isinstance(member["value"], str):
            self.fail("%s: value must be a converter name" % where)

    def list_of(self, key):
        items = self.entry[key]
        if not isinstance(items, list):
            self.fail("%s must be a list" % key)
        return items

    def uses(self):
        """(where, entry, prefix, instance) per entry a Python member uses, in member order."""
        for position, attempt in enumerate(self.list_of("constructors")):
            where = "constructor %d" % position
            self.keys(where, attempt, CONSTRUCTOR_KEYS + tuple(key for key in OPTIONAL_CONSTRUCTOR_KEYS
                                                                if key in attempt))
            self.check_params(where, attempt["params"])
            if attempt.get("copies", True) is not True or ("copies" in attempt and len(attempt["params"]) != 1):
                self.fail("%s: copies is True, on a constructor of one parameter" % where)
            yield where, attempt["entry"], "ctor_", False
        for where, method, forms in self.methods():
            for form, instance, overloads in forms:
                for position, overload in enumerate(overloads):
                    yield ("%s %soverload %d" % (where, form, position), overload["entry"], "call_",
                           instance)
        for prop in self.list_of("properties"):
            where = "property %r" % (prop.get("python") if isinstance(prop, dict) else prop,)
            self.keys(where, prop, PROPERTY_KEYS + tuple(key for key in OPTIONAL_PROPERTY_KEYS if key in prop))
            self.check_value(where, prop)
            if "set_value" in prop and (prop["set"] is None or not isinstance(prop["set_value"], str)):
                self.fail("%s: set_value names the converter of a setter" % where)
            yield where + " getter", prop["get"], "get_", True
            if prop["set"] is not None:
                yield where + " setter", prop["set"], "set_", True
        for member in self.list_of("statics"):
            where = "static %r" % (member.get("python") if isinstance(member, dict) else member,)
            self.keys(where, member, STATIC_KEYS + tuple(key for key in OPTIONAL_STATIC_KEYS if key in member))
            self.check_value(where, member)
            yield where, member["entry"], "getsa_", False
            if member.get("set") is not None:
                yield where + " setter", member["set"], "setsa_", False
        item = self.entry.get("item_slot")
        if item is not None:
            self.keys("item_slot", item, ITEM_SLOT_KEYS)
            if self.signatures.get(item["entry"]) != ITEM_SLOT_SIGNATURE:
                self.fail("item_slot: entry %r must be (self, i32, out_variant) -> i32" % (item["entry"],))
            yield "item_slot", item["entry"], "btp_SqGetItem", True

    def check_members(self):
        fail, signatures = self.fail, self.signatures
        used = {}
        for where, name, prefix, instance in self.uses():
            if not isinstance(name, str) or name not in signatures:
                fail("%s: no entry %r" % (where, name))
            if not name.startswith(prefix):
                fail("%s: entry %r is not a %s entry" % (where, name, prefix))
            if (signatures[name][1][:1] == ("self",)) != instance:
                fail("%s: entry %r must %stake the instance first"
                     % (where, name, "" if instance else "not "))
            if name in used:
                fail("%s: entry %r is already used by %s" % (where, name, used[name]))
            used[name] = where
        for name in signatures:
            if name not in used:
                fail("entry %r is used by no member" % name)
        for (name, where), expected in zip(used.items(), signatures):
            if name != expected:
                fail("%s uses %r where binding order has %r" % (where, name, expected))
        self.check_method_entries()
        self.check_python_names()

    def check_method_entries(self):
        """Each method's overloads are all the overloads of one managed method."""
        overloads_of = {}
        for name in self.signatures:
            section, match = _entry_section(name)
            if section == 1:
                overloads_of.setdefault(match.group(2), []).append(name)
        for where, _, forms in self.methods():
            names = [overload["entry"] for _, _, overloads in forms for overload in overloads]
            managed = {_entry_section(name)[1].group(2) for name in names}
            if len(managed) != 1 or names != overloads_of[managed.pop()]:
                self.fail("%s: its overloads %s are not all the overloads of one managed method"
                          % (where, ", ".join(names)))

    def dictionary_names(self):
        """(where, Python name, managed name or None) of every name the
        type's dictionary holds beyond its builtins."""
        entry = self.entry
        for name in entry.get("protocol_methods", []):
            yield "protocol method %r" % name, name, None
        for name in entry.get("protocol_properties", []):
            yield "protocol property %r" % name, name, None
        for key in SHARED_MEMBERS:
            for name in entry.get(key, []):
                yield "%s %r" % (key, name), name, None
        for key, entry_of in (("methods", lambda member: _method_forms(member)[0][2][0]["entry"]),
                              ("properties", lambda member: member["get"]),
                              ("statics", lambda member: member["entry"])):
            for member in entry[key]:
                name = member["python"]
                yield "%s %r" % (key, name), name, _entry_section(entry_of(member))[1].group(2)
                if key == "statics" and member.get("set") is not None:
                    yield "setter of static %r" % name, "set_" + name, None

    def check_python_names(self):
        seen = {name: "a builtin" for name in BUILTIN_PYTHON_NAMES}
        for where, name, managed in self.dictionary_names():
            key = where.split(" ")[0]
            # Constants and a few members are upper snake case, as listed.
            if not isinstance(name, str) or not (PYTHON_NAME_PATTERN.match(name) or
                                                 MEMBER_NAME_PATTERN.match(name)):
                self.fail("%s: Python name %r is not lower or upper snake case" % (key, name))
            if keyword.iskeyword(name):
                self.fail("%s: Python name %r is a Python keyword" % (key, name))
            if name in seen:
                self.fail("%s: Python name %r is already used by %s" % (key, name, seen[name]))
            seen[name] = where
            if managed is not None and name not in python_names_of(managed, constant=key == "statics"):
                self.fail("%s: Python name %r does not follow the managed name %r (the naming rule gives %r)"
                          % (key, name, managed, snake_case(managed)))


# A word boundary before a capital that starts a word, between a run of
# capitals and a capitalised word, and before an inner run of digits.
_WORD_BOUNDARY = re.compile(r"(?<=[a-z0-9])(?=[A-Z])|(?<=[A-Z])(?=[A-Z][a-z])|(?<=[A-Za-z])(?=[0-9]+[A-Za-z])")
# The Python names that depart from the naming rule, by managed name: each
# is accepted beside the rule's own.
PYTHON_NAME_EXCEPTIONS = {
    "Rgb16Bpp555": ("rgb_16_bpp_555",),
    "Rgb16Bpp565": ("rgb_16_bpp_565",),
    "ProgressPercentage": ("PROGRESS_PERCENTAGE",),
    "Duration": ("DURATION",),
    "MaskingOptions": ("MASKING_OPTIONS",),
    "From": ("from_address",),  # "from" is a keyword
    "IStartScan": ("start_scan",),
    "FaxT4Options": ("fax_t4_options",),
    # "22X" is one word of the header's name, not 22 and X.
    "Os22XBitmapHeaderSize": ("OS_22X_BITMAP_HEADER_SIZE",),
    "Os22XBitmapHeaderFullSize": ("OS_22X_BITMAP_HEADER_FULL_SIZE",),
    # The pixel-format descriptor's and the escape records' fields drop their "I" prefix.
    "IPixelType": ("pixel_type",),
    "ILayerType": ("layer_type",),
    "IEscape": ("escape",),
    # The text-output records' graphics mode drops its "I" prefix too.
    "IGraphicsMode": ("graphics_mode",),
}


def snake_case(managed):
    """The Python name of a managed member: lower snake case, trailing digits
    kept on their word ("GetArgb32Pixel" -> "get_argb_32_pixel", "Angle1" -> "angle1")."""
    return _WORD_BOUNDARY.sub("_", managed).lower()


def python_names_of(managed, constant=False):
    """The Python names a managed member may have: the rule's (upper case
    too for a constant) and any listed exception."""
    names = (snake_case(managed),) + PYTHON_NAME_EXCEPTIONS.get(managed, ())
    return names + ((snake_case(managed).upper(),) if constant else ())


def _check_type(path, index, entry):
    _TypeShape(path, index, entry).check()


class Index:
    """Every enumeration and type of the catalogue by code, and the targets of
    references: a short name that one namespace alone uses, or a name
    qualified by its namespace ("Zorvik.Imaging.Xmp.Font"), which a short
    name used by several namespaces needs."""

    def __init__(self, namespaces):
        self.by_code = {}
        self.by_qualified = {}  # qualified name -> (namespace, entry)
        self.by_short = {}      # short name -> [qualified name, ...]
        for data in namespaces:
            namespace = data["namespace"]
            for key in ("enumerations", "types"):
                for entry in data.get(key, []):
                    self.by_code[entry["code"]] = (namespace, entry)
                    self._add(namespace, entry["name"], entry)

    def _add(self, namespace, name, entry):
        qualified = namespace + "." + name
        self.by_qualified.setdefault(qualified, (namespace, entry))
        names = self.by_short.setdefault(name, [])
        if qualified not in names:
            names.append(qualified)

    def matches(self, reference):
        """The qualified names a reference may mean (more than one: ambiguous)."""
        if not isinstance(reference, str):
            return []
        if "." in reference:
            return [reference] if reference in self.by_qualified else []
        return self.by_short.get(reference, [])

    def find(self, reference):
        """(namespace, entry) of the one target of a reference; None when it
        names nothing.  An ambiguous short name is an error: the validator
        refuses it before any reader gets here."""
        found = self.matches(reference)
        if len(found) > 1:
            raise CatalogueError("reference %r is ambiguous: %s" % (reference, ", ".join(found)))
        return self.by_qualified[found[0]] if found else None


def _ambiguity(index, reference):
    """The namespaces an ambiguous short name is used in, or None."""
    found = index.matches(reference)
    if len(found) < 2:
        return None
    return ", ".join(index.by_qualified[name][0] for name in found)


class _Converters:
    """Native types of converter names, resolved against the whole catalogue."""

    def __init__(self, loaded):
        self.index = Index([data for _, data in loaded])

    def native(self, fail, converter, role):
        """The C type that `converter` passes (role "parameter") or converts ("result")."""
        plain, other = PLAIN_PARAMETERS, PLAIN_RESULTS
        if role == "result":
            plain, other = other, plain
        if converter in plain:
            return plain[converter]
        if converter in other:
            fail("converter %r cannot convert a %s" % (converter, role))
        if converter.startswith(BY_REF):
            if role != "parameter":
                fail("converter %r cannot convert a result" % converter)
            value = converter[len(BY_REF):]
            if value in BY_REF_PLAIN:
                return BY_REF_PLAIN[value]
            natives = BY_REF_NATIVES.get((self.native(fail, value, "parameter"), self.native(fail, value, "result")))
            if natives is None:
                fail("converter %r: only a structure or a Boolean passes by reference" % converter)
            return natives
        if converter.startswith(OPTIONAL):
            if role != "result":
                fail("converter %r converts only a result" % converter)
            found = self.index.find(converter[len(OPTIONAL):])
            target = found[1] if found is not None else None
            if target is None or target.get("underlying") != "Int32" or \
                    any(value == 0 for _, value in target["members"]):
                fail("converter %r: only an Int32 enumeration without a member 0 is optional" % converter)
            return self.native(fail, converter[len(OPTIONAL):], role)
        if converter.startswith(NULLABLE_VALUE):
            if role != "parameter":
                fail("converter %r cannot convert a result" % converter)
            if converter[len(NULLABLE_VALUE):] not in NULLABLE_VALUE_ELEMENTS:
                fail("converter %r: only a DateTime or TimeSpan nullable carries its value" % converter)
            return "nullable_value"
        if converter.startswith(OUT_LIST):
            if role != "parameter":
                fail("converter %r cannot convert a result" % converter)
            native = self.native(fail, converter[len(OUT_LIST):], "result")
            if native not in OUT_NATIVES:
                fail("converter %r: no out list of a %s" % (converter, native))
            return OUT_NATIVES[native]
        generic = GENERIC_PATTERN.match(converter)
        if generic:
            if generic.group(1) == "nullable":
                record = "nullable_word" if generic.group(2) in NULLABLE_WORD_ELEMENTS else "nullable"
                return record if role == "parameter" else "out_" + record
            if role == "parameter":
                if generic.group(1) in RESULT_ONLY_GENERICS:
                    fail("converter %r converts only a result" % converter)
                return "variant"
            return FILLED_RECORD if generic.group(1) in FILLED_GENERICS else "handle"
        namespaces = _ambiguity(self.index, converter)
        if namespaces:
            fail("converter %r is ambiguous: %s (qualify it with its namespace)" % (converter, namespaces))
        found = self.index.find(converter)
        if found is None:
            fail("converter %r names no enumeration or type of the catalogue" % converter)
        target = found[1]
        direction = "to_managed" if role == "parameter" else "to_python"
        if target["converters"] not in (direction, "both"):
            fail("%r has no %s converter (converters %r)"
                 % (converter, direction, target["converters"]))
        if "underlying" in target:  # an enumeration: its integer itself
            return UNDERLYING_C_TYPES[target["underlying"]]
        if target["kind"] == "interface":  # a Python implementation travels as itself
            return "variant" if role == "parameter" else FILLED_RECORD
        if role == "parameter" and target["kind"] == "structure":
            return "variant"
        return "handle"

    def check_call(self, fail, entry_name, signature, instance, params, result):
        """An entry's native signature against the converters a member calls it with;
        result None is a constructor's new handle."""
        c_result, c_params = signature
        natives = list(c_params[1:] if instance else c_params)
        expected_result = "handle"
        if result is not None:
            expected_result = self.native(fail, result, "result")
            if expected_result in FILLED_RECORDS:
                filled = expected_result
                if natives[-1:] != [filled]:
                    fail("result %r needs %s as the last parameter of %r"
                         % (result, filled, entry_name))
                natives.pop()
                expected_result = c_result if c_result in IGNORED_RESULTS else "void"
        expected_natives = [self.native(fail, converter, "parameter") for _, converter in params]
        width = sum(len(expected) if isinstance(expected, tuple) else 1 for expected in expected_natives)
        if len(natives) != width:
            passed = "" if width == len(params) else " passing %d" % width
            fail("%r takes %d parameter(s), %d converter(s)%s given"
                 % (entry_name, len(natives), len(params), passed))
        position = 0
        for (keyword, converter), expected in zip(params, expected_natives):
            if isinstance(expected, tuple):  # two natives for one argument
                taken = tuple(natives[position:position + len(expected)])
                position += len(expected)
                if taken != expected:
                    fail("parameter %r: converter %r passes %s but %r takes %s"
                         % (keyword, converter, ", ".join(expected), entry_name, ", ".join(taken)))
                continue
            native = natives[position]
            position += 1
            if expected != native:
                fail("parameter %r: converter %r passes %s but %r takes %s"
                     % (keyword, converter, expected, entry_name, native))
        if c_result != expected_result:
            fail("result %r needs %s but %r returns %s" % (
                "new handle" if result is None else result, expected_result, entry_name, c_result))

    def check_item(self, fail, reference):
        """An item slot's value: an interface converted from the record the
        indexer fills."""
        if _ambiguity(self.index, reference):
            fail("value %r is ambiguous (qualify it with its namespace)" % reference)
        found = self.index.find(reference)
        if found is None or found[1].get("kind") != "interface" or found[1]["converters"] != "both":
            fail("value %r is not an interface with converters" % reference)

    def check_type(self, path, index, entry):
        type_where = "type %r (entry %d)" % (entry["name"], index)
        signatures = {name: (result, params) for name, result, params in entry["entries"]}

        def check(where, name, instance, params, result):
            def fail(problem):
                _fail(path, "%s: %s" % (type_where, where), problem)
            self.check_call(fail, name, signatures[name], instance, params, result)

        for position, attempt in enumerate(entry["constructors"]):
            check("constructor %d" % position, attempt["entry"], False, attempt["params"], None)
        for method in entry["methods"]:
            for form, instance, overloads in _method_forms(method):
                for position, overload in enumerate(overloads):
                    check("method %r %soverload %d" % (method["python"], form, position),
                          overload["entry"], instance, overload["params"], overload["result"])
        for prop in entry["properties"]:
            where = "property %r" % prop["python"]
            check(where + " getter", prop["get"], True, [], prop["value"])
            if prop["set"] is not None:
                check(where + " setter", prop["set"], True, [("value", prop.get("set_value", prop["value"]))], "none")
        if "item_slot" in entry:
            self.check_item(lambda problem: _fail(path, "%s: item_slot" % type_where, problem),
                            entry["item_slot"]["value"])
        for member in entry["statics"]:
            check("static %r" % member["python"], member["entry"], False, [], member["value"])
            if member.get("set") is not None:
                check("static %r setter" % member["python"], member["set"], False,
                      [("value", member["value"])], "none")


def load_file(path, api_dir):
    """Read and validate one namespace file; return its dict."""
    try:
        with open(path, encoding="utf-8") as handle:
            text = handle.read()
        data = ast.literal_eval(text)
    except (OSError, SyntaxError, ValueError, TypeError, MemoryError, RecursionError) as error:
        raise CatalogueError("%s: not a single literal: %s" % (path, error)) from error
    if isinstance(data, dict):
        data.setdefault("types", [])
    _check_keys(path, "namespace file", data, NAMESPACE_KEYS + OPTIONAL_NAMESPACE_KEYS)
    namespace = data["namespace"]
    expected = expected_namespace(api_dir, path)
    if not isinstance(namespace, str) or \
            [part.lower() for part in namespace.split(".")] != [part.lower() for part in expected]:
        _fail(path, "namespace", "%r does not match the file's place (%s)"
              % (namespace, ".".join(expected)))
    names = {}
    for what, check in (("enumeration", _check_enumeration), ("type", _check_type)):
        key = what + "s"
        if not isinstance(data[key], list):
            _fail(path, "namespace file", "%s must be a list" % key)
        for index, entry in enumerate(data[key]):
            check(path, index, entry)
            where = "%s %r (entry %d)" % (what, entry["name"], index)
            if entry["name"] in names:
                _fail(path, where, "short name already used by %s" % names[entry["name"]])
            names[entry["name"]] = where
    owners = {entry["name"] for entry in data["types"] if entry["kind"] in ("structure", "class", "static_class")}
    for index, entry in enumerate(data["enumerations"]):
        if "owner" in entry and entry["owner"] not in owners:
            _fail(path, "enumeration %r (entry %d)" % (entry["name"], index),
                  "owner %r is no structure or class of this namespace" % (entry["owner"],))
    return data


def load(api_dir=None):
    """Read and validate the whole catalogue; return the namespace dicts."""
    api_dir = os.path.abspath(api_dir or default_api_dir())
    files = catalogue_files(api_dir)
    if not files:
        raise CatalogueError("%s: no %s found" % (api_dir, FILE_NAME))
    loaded = []
    codes = {}
    for path in files:
        data = load_file(path, api_dir)
        for what in ("enumeration", "type"):
            for index, entry in enumerate(data[what + "s"]):
                where = "%s: %s %r (entry %d)" % (path, what, entry["name"], index)
                if entry["code"] in codes:
                    raise CatalogueError("%s: code %s already used by %s"
                                         % (where, entry["code"], codes[entry["code"]]))
                codes[entry["code"]] = where
        loaded.append((path, data))
    # Converters may name a type of any namespace, so they are checked once
    # every file is read.
    converters = _Converters(loaded)
    _check_relations(loaded, converters)
    for path, data in loaded:
        for index, entry in enumerate(data["types"]):
            converters.check_type(path, index, entry)
    return [data for _, data in loaded]


# What a type relies on being registered before it, by key: (key, kinds the
# target may have).
_RELATIONS = (("base", ("class",)), ("shared_owners", ("class", "sealed_interface")), ("bases", ("interface",)))


def related_types(entry):
    """(key, kind, reference) of every type an entry relies on, in order (an
    enumeration's `base` is its Python base, no catalogue type)."""
    if "kind" not in entry:
        return
    for key, kind in _RELATIONS:
        references = entry.get(key) or []
        for reference in [references] if isinstance(references, str) else references:
            yield key, kind, reference


def _relation_text(key, kind, reference):
    return "%s %r" % ("base" if key == "bases" else key, reference)


def _check_relations(loaded, converters):
    """Bases and reused owners name catalogued classes, base interfaces
    catalogued interfaces, each resolved to one type; no type relies on
    itself."""
    index = converters.index
    for path, data in loaded:
        for position, entry in enumerate(data["types"]):
            where = "type %r (entry %d)" % (entry["name"], position)
            for key, kind, reference in related_types(entry):
                text = _relation_text(key, kind, reference)
                namespaces = _ambiguity(index, reference)
                if namespaces:
                    _fail(path, where, "%s is ambiguous: %s (qualify it with its namespace)" % (text, namespaces))
                found = index.find(reference)
                if found is None or found[1].get("kind") not in kind:
                    _fail(path, where, "%s is not a catalogued %s" % (text, " or ".join(kind)))
            _check_shared_members(path, where, entry, index)
            _check_model_references(path, where, entry, index)
    places = {entry["code"]: (path, "type %r (entry %d)" % (entry["name"], position))
              for path, data in loaded for position, entry in enumerate(data["types"])}
    try:
        registration_order([data for _, data in loaded], index)
    except _Cycle as cycle:
        _fail(*places[cycle.codes[0]],
              "registration cycle: %s" % " -> ".join(
                  "%s.%s" % (index.by_code[code][0], index.by_code[code][1]["name"]) for code in cycle.codes))


def _check_model_references(path, where, entry, index):
    """What the managed type is beyond its members (the stand-in's model
    reads it; registration does not): the interfaces it implements are
    catalogued interfaces, its tag enumeration a catalogued enumeration."""
    for reference in entry.get("implements", []):
        found = index.find(reference) if not _ambiguity(index, reference) else None
        if found is None or found[1].get("kind") not in ("interface", "sealed_interface"):
            _fail(path, where, "implements %r is not a catalogued interface" % (reference,))
    if "tag_enumeration" in entry:
        reference = entry["tag_enumeration"]
        found = index.find(reference) if not _ambiguity(index, reference) else None
        if found is None or "members" not in found[1]:
            _fail(path, where, "tag_enumeration %r is not a catalogued enumeration" % (reference,))


def _check_shared_members(path, where, entry, index):
    """Each member a type lists from its shared owners' tables is declared
    by exactly one of them."""
    owners = [index.find(reference)[1] for reference in entry.get("shared_owners", [])]
    for key, members in SHARED_MEMBERS.items():
        for python in entry.get(key, []):
            declared = [(owner, member) for owner in owners for member in owner[members] if member["python"] == python]
            if len(declared) != 1:
                _fail(path, where, "%s %r is declared by %s of its shared owners"
                      % (key, python, "none" if not declared else "more than one"))
            owner, member = declared[0]
            if key == "shared_methods" and member["kind"] not in SHARED_METHOD_KINDS:
                _fail(path, where, "%s %r is not an instance method of %s" % (key, python, owner["name"]))


class _Cycle(CatalogueError):
    def __init__(self, codes):
        CatalogueError.__init__(self, "registration cycle through %s" % " -> ".join(codes))
        self.codes = codes


def registration_order(namespaces, index=None):
    """Every enumeration and type as (namespace, "enumeration" | "type", entry)
    in one order over the whole catalogue in which each type comes after its
    base, its reused owners and its base interfaces, and a nested enumeration
    after its owner: the catalogue's own order
    (files root first, then by path; types, then enumerations) wherever that
    already holds, so adding a file never reorders the others."""
    index = index or Index(namespaces)
    order, state = [], {}  # state: code -> "visiting" | "done"

    def visit(namespace, what, entry, trail):
        code = entry["code"]
        if state.get(code) == "done":
            return
        if state.get(code) == "visiting":
            raise _Cycle(trail[trail.index(code):] + [code])
        state[code] = "visiting"
        references = [reference for _, _, reference in related_types(entry)]
        if what == "enumeration" and "owner" in entry:
            references.append(namespace + "." + entry["owner"])  # a nested enumeration's owner
        for reference in references:
            found = index.find(reference)
            if found is not None:
                visit(found[0], "type", found[1], trail + [code])
        state[code] = "done"
        order.append((namespace, what, entry))

    for data in namespaces:
        for what in ("type", "enumeration"):
            for entry in data.get(what + "s", []):
                visit(data["namespace"], what, entry, [])
    return order


def main():
    """Prints the counts per namespace and their total; a catalogue that
    breaks a rule is named on stderr instead, with exit status 1."""
    try:
        namespaces = load(os.environ.get("ZORVIK_API_DIR"))
    except CatalogueError as error:
        sys.stderr.write("%s\n" % error)
        return 1
    totals = [0] * 6
    for data in namespaces:
        enumerations = data["enumerations"]
        members = sum(len(entry["members"]) for entry in enumerations)
        flags = sum(entry["base"] == "IntFlag" for entry in enumerations)
        structures = sum(entry["kind"] == "structure" for entry in data["types"])
        interfaces = sum(entry["kind"] == "interface" for entry in data["types"])
        classes = len(data["types"]) - structures - interfaces
        counts = (len(enumerations), flags, members, structures, classes, interfaces)
        print("%-48s %4d enumerations (%d flags), %5d members, %4d structures, %4d classes, %3d interfaces"
              % ((data["namespace"],) + counts))
        totals = [total + count for total, count in zip(totals, counts)]
    print("%-48s %4d enumerations (%d flags), %5d members, %4d structures, %4d classes, %3d interfaces"
          " in %d namespaces" % tuple(["total"] + totals + [len(namespaces)]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
