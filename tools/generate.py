"""Generates the per-type C++ of the module and of the stand-in runtime from
the API catalogue (api/**/catalogue.py, read through tools/catalogue.py).

    python3 tools/generate.py module OUT_DIR
    python3 tools/generate.py standin OUT_DIR
    python3 tools/generate.py list-module      (the module sources it writes)
    python3 tools/generate.py list-standin     (the stand-in sources it writes)
    python3 tools/generate.py standin-samples OUT_DIR  (the stand-in's sample classes)
    python3 tools/generate.py inputs           (every file it reads, for the build's dependencies)

The output is tables and thin named functions over the hand-written runtime
in wrappers/ (module) and standin/runtime/ (stand-in).  A file is rewritten
only when its text changes, so an unchanged catalogue rebuilds nothing.
Standard library only: it runs with whichever interpreter builds.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import catalogue  # noqa: E402
import generic  # noqa: E402
import generate_array  # noqa: E402
import generate_generic  # noqa: E402
import generate_nullable  # noqa: E402
from written import write_if_changed  # noqa: E402
import generate_lists  # noqa: E402

C_TYPES = {
    "void": "void", "i32": "int32_t", "i64": "int64_t", "f32": "float", "f64": "double",
    "i8": "int8_t", "u8": "uint8_t", "i16": "int16_t", "u16": "uint16_t", "u32": "uint32_t", "u64": "uint64_t",
    "handle": "void *", "self": "void *", "variant": "VariantArg *", "out_i32": "int32_t *",
    "out_variant": "VariantArg *", "out_handle": "void **", "string": "PyStringArg *", "object": "PyObject *",
    "nullable": "NullableRecord", "out_nullable": "NullableRecord *",
    "nullable_word": "NullableWord", "out_nullable_word": "NullableWord *",
    "nullable_value": "NullableValue",
    "bytes": "PyBytesArg *",
    "out_u8": "uint8_t *", "out_i16": "int16_t *", "out_u16": "uint16_t *", "out_u32": "uint32_t *",
    "out_u64": "uint64_t *", "guid": "uint8_t *", "out_guid": "uint8_t *", "out_datetime": "int64_t *",
    # A thunk's by-reference structure: its input record and its output handle, from one slot;
    # a by-reference Boolean: its input and its output integer.
    "ref_variant": "VariantArg *, void **", "ref_i32": "int32_t, int32_t *",
}
# The stand-in does not see the module's own records; it receives them as
# pointers it does not read.
STANDIN_C_TYPES = dict(C_TYPES, bytes="void *")
# Results a protocol type takes: the record the entry filled, converted by
# the protocol's converter.
# The untyped protocol array ("array") hands out its array, or an owned Python object as itself.
PROTOCOL_RESULTS = {"stream": "wrpPye_conv_clr_to_py_stream", "icollection": "wrpPye_conv_clr_to_py_icollection",
                    "array": "wrpPye_conv_clr_to_py_array"}
# How a thunk passes a slot as each native parameter.
SLOT_ARGUMENTS = {
    "i32": "a[%d].value.i32", "i64": "a[%d].value.i64", "f32": "a[%d].value.f32", "f64": "a[%d].value.f64",
    "i8": "a[%d].value.i8", "u8": "a[%d].value.u8", "i16": "a[%d].value.i16", "u16": "a[%d].value.u16", "u32": "a[%d].value.u32",
    "u64": "a[%d].value.u64", "handle": "a[%d].value.h", "self": "a[%d].value.h",
    "variant": "&a[%d].value.va", "out_variant": "&a[%d].value.va", "out_i32": "&a[%d].value.i32",
    "out_handle": "&a[%d].value.h", "string": "&a[%d].value.sa", "bytes": "&a[%d].value.ba",
    "out_u8": "&a[%d].value.u8", "out_i16": "&a[%d].value.i16", "out_u16": "&a[%d].value.u16",
    "out_u32": "&a[%d].value.u32", "out_u64": "&a[%d].value.u64", "guid": "a[%d].value.guid",
    "out_guid": "a[%d].value.guid", "out_datetime": "a[%d].value.dt", "ref_variant": "&a[%d].value.va, &a[%d].out.h",
    "ref_i32": "a[%d].value.i32, &a[%d].out.i32",
    "nullable": "a[%d].value.ns.arg", "out_nullable": "&a[%d].value.nr",
    "nullable_word": "NullableWord{a[%d].value.ns.arg.has_value, a[%d].value.ns.storage.i32}",
    "out_nullable_word": "&a[%d].value.nw",
    "nullable_value": "NullableValue{a[%d].value.ns.arg.has_value, a[%d].value.ns.storage.i64}",
}
RESULT_FIELDS = {
    "i32": "i32", "i64": "i64", "f32": "f32", "f64": "f64", "i8": "i8", "u8": "u8", "i16": "i16", "u16": "u16",
    "u32": "u32", "u64": "u64", "handle": "h", "object": "o",
}
# Python converters of parameters: (C function, slot target, native type).
PLAIN_PARAMETERS = {
    "int32": ("fn_conv_py_long_to_clr_int32", "Value", "i32"),
    "int64": ("fn_conv_py_long_to_clr_int64", "Value", "i64"),
    "float": ("fn_conv_py_float_to_clr_float", "Value", "f32"),
    "double": ("fn_conv_py_float_to_clr_double", "Value", "f64"),
    "bool": ("fn_conv_py_bool_to_clr_bool", "Value", "i32"),
    "out_int32": ("fn_conv_py_orefpar_to_clr_orefpar", "OutList", "out_i32"),
    "int8": ("fn_conv_py_long_to_clr_int8", "Value", "i8"),
    "uint8": ("fn_conv_py_ulong_to_clr_uint8", "Value", "u8"),
    "int16": ("fn_conv_py_long_to_clr_int16", "Value", "i16"),
    "uint16": ("fn_conv_py_ulong_to_clr_uint16", "Value", "u16"),
    "uint32": ("fn_conv_py_ulong_to_clr_uint32", "Value", "u32"),
    "uint64": ("fn_conv_py_ulong_to_clr_uint64", "Value", "u64"),
    "string": ("fn_conv_py_string_to_clr_string", "Value", "string"),
    "stream": ("wrpPye_conv_py_to_clr_stream", "Value", "variant"),
    "object": ("fn_conv_py_variant_to_clr_variant", "Value", "variant"),
    "ilist": ("wrpPye_conv_py_to_clr_ilist", "Value", "variant"),
    "bytes": ("fn_conv_py_bytes_to_clr_bytes", "Buffer", "bytes"),
    "writable_bytes": ("fn_conv_py_wbytes_to_clr_bytes", "Buffer", "bytes"),
    "datetime": ("fn_conv_py_datetime_to_clr_datetime", "Value", "i64"),
    "timespan": ("fn_conv_py_datetimedelta_to_clr_timespan", "Value", "i64"),
    "uuid": ("fn_conv_py_uuid_to_clr_guid", "Value", "guid"),
    "file_mode": ("wrpPy_convqref_py_to_clr_10A568E3_FileMode", "Value", "i32"),
    "char": ("fn_conv_py_string_to_clr_char", "Value", "u16"),
}
# Results: (ResultKind, native type).
PLAIN_RESULTS = {
    "none": ("None", "void"), "int32": ("Int32", "i32"), "int64": ("Int64", "i64"),
    "float": ("Float", "f32"), "double": ("Double", "f64"), "bool": ("Bool", "i32"),
    "object": ("Object", "object"), "string": ("Object", "object"), "bytes": ("Object", "object"),
    "int8": ("Int8", "i8"), "uint8": ("UInt8", "u8"), "int16": ("Int16", "i16"), "uint16": ("UInt16", "u16"),
    "uint32": ("UInt32", "u32"), "uint64": ("UInt64", "u64"), "timespan": ("TimeSpan", "i64"),
    "char": ("Object", "object"),
}
# Results handed out in a record the entry fills (its last parameter).
RECORD_RESULTS = {"datetime": "OutDateTime", "uuid": "OutGuid"}
# Out lists: the native out parameter of each result's native type.
OUT_NATIVES = {"i32": "out_i32", "u8": "out_u8", "i16": "out_i16", "u16": "out_u16", "u32": "out_u32",
               "u64": "out_u64", "handle": "out_handle"}
ENUM_RESULT_KINDS = {"i32": "I32Conv", "i16": "I16Conv", "u8": "U8Conv", "u16": "U16Conv",
                     "u32": "U32Conv", "u64": "U64Conv"}
UNDERLYING_ENUMS = {"Int32": "Int32", "Int16": "Int16", "Byte": "Byte", "UInt16": "UInt16",
                    "UInt32": "UInt32", "UInt64": "UInt64"}
# Converters of generic instances that the module builds for some instances
# only (generate_generic.BUILT_CONVERTERS); a nullable's refuses an element
# it cannot convert as it is emitted.
GENERIC_CONVERTER_FORMS = ("array", "iterable", "list", "ilist", "icollection")
# An out list of an enumeration or a wrapped type: "out:<name>"; a
# by-reference structure or Boolean: "ref:<name>", one slot whose value is
# the input and whose out field the entry hands the output out in.
OUT_LIST = "out:"
BY_REF = "ref:"
BY_REF_SLOTS = {"bool": "ref_i32"}
BY_REF_SLOT = "ref_variant"


def by_ref_slot(converter):
    """The slot native of a by-reference parameter."""
    return BY_REF_SLOTS.get(converter[len(BY_REF):], BY_REF_SLOT)
OPTIONAL = "optional:"
HANDLE_KINDS = {"structure": "kVariantStcHandle", "class": "kVariantRefHandle", "static_class": "kVariantRefHandle",
                "sealed_interface": "kVariantRefHandle"}

# The protocol slot sets a list-like class takes over: the slots, methods and
# property of the protocol type that has them, by Python name.
_ILIST_METHODS = {
    "append": ("wrpPye_bltp_ilist_append", "METH_O"), "insert": ("wrpPye_bltp_ilist_insert", "METH_VARARGS"),
    "extend": ("wrpPye_bltp_ilist_extend", "METH_O"), "remove": ("wrpPye_bltp_ilist_remove", "METH_O"),
    "pop": ("wrpPye_bltp_ilist_pop", "METH_VARARGS"), "clear": ("wrpPye_bltp_ilist_clear", "METH_NOARGS"),
    "index": ("wrpPye_bltp_ilist_index_by", "METH_VARARGS"), "count": ("wrpPye_bltp_ilist_count", "METH_O"),
    "contains": ("wrpPye_bltp_ilist_contains", "METH_O"),
    "sort": ("fn_keywords_method(wrpPye_bltp_ilist_sort)", "METH_VARARGS | METH_KEYWORDS"),
    "reverse": ("wrpPye_bltp_ilist_reverse", "METH_NOARGS"), "copy": ("wrpPye_bltp_ilist_copy", "METH_NOARGS"),
}
_ICOL_METHODS = {
    "count": ("wrpPye_bltp_icol_count", "METH_O"), "copy": ("wrpPye_bltp_icol_copy", "METH_NOARGS"),
    "contains": ("wrpPye_bltp_icol_contains", "METH_O"),
}
SLOT_SETS = {
    "ilist": {
        "sequence": ("wrpPye_bltp_icol_sq_length", "wrpPye_bltp_ilist_sq_concat", "wrpPye_bltp_ilist_sq_repeat",
                     "wrpPye_bltp_ilist_sq_item", "nullptr", "wrpPye_bltp_ilist_sq_ssitem", "nullptr",
                     "wrpPye_bltp_ilist_sq_contains", "wrpPye_bltp_ilist_sq_inplace_concat",
                     "wrpPye_bltp_ilist_sq_inplace_repeat"),
        "mapping": ("wrpPye_bltp_icol_sq_length", "wrpPye_bltp_ilist_mp_subscript",
                    "wrpPye_bltp_ilist_mp_ssubscript"),
        "methods": _ILIST_METHODS,
    },
    "icol": {
        "sequence": ("wrpPye_bltp_icol_sq_length", "wrpPye_bltp_icol_sq_concat", "wrpPye_bltp_icol_sq_repeat",
                     "nullptr", "nullptr", "nullptr", "nullptr", "wrpPye_bltp_icol_sq_contains", "nullptr", "nullptr"),
        "mapping": None,
        "methods": _ICOL_METHODS,
    },
}
SLOT_SET_PROPERTIES = {"length": "wrpPye_bltp_icol_length"}
# The same of a generic list or collection instance, each name after the
# instance's prefix (wrpPygn_bltp_<generic code>_).
_GENERIC_ILIST_METHODS = {
    "extend": ("ilist_extend", "METH_O"), "insert": ("ilist_insert", "METH_VARARGS"),
    "pop": ("ilist_pop", "METH_VARARGS"), "index": ("ilist_index", "METH_VARARGS"),
    "count": ("ilist_count", "METH_O"), "sort": ("ilist_sort", "METH_VARARGS | METH_KEYWORDS"),
    "reverse": ("ilist_reverse", "METH_NOARGS"), "copy": ("ilist_copy", "METH_NOARGS"),
    "append": ("icol_append", "METH_O"), "remove": ("icol_remove", "METH_O"), "clear": ("icol_clear", "METH_NOARGS"),
    "contains": ("icol_contains", "METH_O"),
}
GENERIC_SLOT_SETS = {
    "ilist": {
        "sequence": ("icol_sq_length", "ilist_sq_concat", "ilist_sq_repeat", "ilist_sq_item", None, "ilist_sq_ass_item",
                     None, "icol_sq_contains", "ilist_sq_inplace_concat", "ilist_sq_inplace_repeat"),
        "mapping": ("icol_sq_length", "ilist_mp_subscript", "ilist_mp_ass_subscript"),
        "methods": _GENERIC_ILIST_METHODS,
    },
    "icol": {
        "sequence": ("icol_sq_length", None, None, None, None, None, None, "icol_sq_contains", None, None),
        "mapping": None,
        "methods": {name: _GENERIC_ILIST_METHODS[name] for name in ("append", "remove", "clear", "contains")},
    },
}
GENERIC_SLOT_SET_PROPERTIES = {"length": "icol_length"}
# The validity report of each protocol host a type takes over, and the
# iteration slot of the enumerable protocol.
PROTOCOL_REPORTS = {"ilist": "ilist", "icol": "icollection", "iterable": "iterable"}
PROTOCOL_ITERATION = "wrpPye_bltp_iterable_iter"


# What the generated names call a generic result converter's form.
GENERIC_RESULT_PARTS = {"iterable": "iterable", "ilist": "ilist", "icollection": "icol"}


def generic_prefix(code):
    return "wrpPygn_bltp_%s_" % code


def slot_set_of(value):
    """The slots, methods and properties of a slot set (a protocol's, or a
    generic instance's "ilist:<code>"), and its iteration slot."""
    name, code = catalogue.slot_source(value, catalogue.SLOT_SETS)
    if code is None:
        return dict(SLOT_SETS[name], properties=SLOT_SET_PROPERTIES, iteration=PROTOCOL_ITERATION)
    prefix = generic_prefix(code)
    generic = GENERIC_SLOT_SETS[name]

    def named(functions):
        return None if functions is None else tuple(prefix + f if f else "nullptr" for f in functions)
    methods = {python: (prefix + function, flags) for python, (function, flags) in generic["methods"].items()}
    if "sort" in methods:
        methods["sort"] = ("fn_keywords_method(%s)" % methods["sort"][0], methods["sort"][1])
    return {"sequence": named(generic["sequence"]), "mapping": named(generic["mapping"]), "methods": methods,
            "properties": {python: prefix + function for python, function in GENERIC_SLOT_SET_PROPERTIES.items()},
            "iteration": prefix + "iterable_tp_iter"}


def iteration_slot(value):
    """The iteration slot of an `iter_slot`: the enumerable protocol's or a
    generic enumerable's."""
    _, code = catalogue.slot_source(value, catalogue.ITER_SLOTS)
    return PROTOCOL_ITERATION if code is None else generic_prefix(code) + "iterable_tp_iter"


def protocol_report(protocol):
    """The validity report of a host a type takes over."""
    if protocol == catalogue.DISPOSABLE_PROTOCOL:
        return "wrpPye_bltp_idisposable_is_not_valid"
    name, code = catalogue.slot_source(protocol, catalogue.PROTOCOLS)
    if code is None:
        return "wrpPye_bltp_%s_is_not_valid" % PROTOCOL_REPORTS[name]
    return "%s%s_is_not_valid" % (generic_prefix(code), name)


def generic_slot_sources(entry):
    """(form, generic code) of each slot source of the type that is a generic
    instance's."""
    sources = [entry.get("slot_set"), entry.get("iter_slot")] + list(entry.get("protocols", []))
    matches = [catalogue.GENERIC_SOURCE.match(source) for source in sources if source]
    return [match.groups() for match in matches if match]


# The members a type may share from another type's table, and the prefix of
# the function each is exported as.
SHARED_KEYS = ("methods", "properties")
SHARED_PREFIXES = {"methods": "wrpPy_htfn", "properties": "wrpPy_phfn"}

HEADER = "// Generated by tools/generate.py from the API catalogue; do not edit.\n"


def symbol(prefix, entry):
    return "%s_%s_%s" % (prefix, entry["code"], entry["name"])


def python_module_name(namespace):
    """The submodule of a managed namespace: its parts below the library root in lower case."""
    parts = namespace.split(".")[len(catalogue.ROOT_NAMESPACE):]
    return ".".join(["zorvik.imaging"] + [part.lower() for part in parts])


def python_type_name(namespace, name):
    return python_module_name(namespace) + "." + name


def c_string(text):
    return '"%s"' % text.replace("\\", "\\\\").replace('"', '\\"')


class _Kinds:
    """References to the catalogued enumerations or types (by `is_type`),
    resolved through the catalogue's index, which keys them by code."""

    def __init__(self, index, is_type):
        self.index = index
        self.is_type = is_type

    def __contains__(self, reference):
        found = self.index.find(reference)
        return found is not None and ("kind" in found[1]) == self.is_type

    def __getitem__(self, reference):
        if reference not in self:
            raise KeyError(reference)
        return self.index.find(reference)


class Model:
    """The catalogue with every name resolved: types keyed by code, and
    references (short or qualified names) resolved to one of them."""

    def __init__(self, namespaces):
        self.namespaces = namespaces
        self.index = catalogue.Index(namespaces)
        self.generic = generic.load(os.environ.get("ZORVIK_API_DIR") or catalogue.default_api_dir())
        generic.check_references(self.generic, namespaces)
        generic.check_array_elements(self.generic, namespaces, self.index)
        self.enumerations = _Kinds(self.index, False)
        self.types = _Kinds(self.index, True)
        self.order = catalogue.registration_order(namespaces, self.index)
        for _, what, entry in self.order:
            if what == "type":
                self.check_generic_references(entry)
        self.signatures = {}
        # (owner code, "methods" | "properties", Python name) of the members
        # a type shares: the owner exports their functions by name.
        self.exported = {(self.shared_member(entry, key, python)[0]["code"], key, python)
                         for data in namespaces for entry in data.get("types", [])
                         for key in SHARED_KEYS for python in entry.get("shared_" + key, [])}

    def check_generic_references(self, entry):
        """Refuses a slot source or a converter of a type that names a form
        of a generic instance the module has no code for."""
        for form, code in generic_slot_sources(entry):
            if not generate_generic.slot_built(self, form, code):
                raise catalogue.CatalogueError("%s: the module builds no slot source %s:%s"
                                               % (entry["name"], form, code))
        for converter in member_converters(entry):
            if converter.startswith((OUT_LIST, BY_REF, OPTIONAL)):
                converter = converter.partition(":")[2]
            form, _, code = converter.partition(":")
            if code and form in GENERIC_CONVERTER_FORMS and not generate_generic.converter_built(self, form, code):
                raise catalogue.CatalogueError("%s: the module builds no converter %s" % (entry["name"], converter))

    def ancestors(self, entry):
        """The base chain, nearest first."""
        chain, base = [], entry.get("base")
        while base:
            ancestor = self.types[base][1]
            chain.append(ancestor)
            base = ancestor.get("base")
        return chain

    def attempts(self, entry, python, kind, overloads):
        """The try order of one form of a method (`kind` static, instance or
        noargs): its own overloads, then those of the same name and kind on
        each ancestor (a mixed method's form of that kind among them), nearest
        first, leaving out an overload whose parameters one already listed
        has."""
        attempts = [(overload, entry) for overload in overloads]
        seen = {parameter_converters(overload) for overload in overloads}
        for ancestor in self.ancestors(entry):
            for method in ancestor["methods"]:
                if method["python"] != python:
                    continue
                for form, inherited in method_forms(method):
                    for overload in inherited if form == kind else ():
                        if parameter_converters(overload) not in seen:
                            seen.add(parameter_converters(overload))
                            attempts.append((overload, ancestor))
        return attempts

    def method_attempts(self, entry, method):
        """A method's attempts (a mixed one's (static, instance) pair)."""
        if method["kind"] == "mixed":
            return self.mixed_attempts(entry, method)
        return self.attempts(entry, method["python"], method["kind"], method["overloads"])

    def shared_member(self, entry, key, python):
        """(owner, member) of a method or property (`key`) that `entry`
        shares: the one shared owner declaring it (the validator saw to
        that)."""
        for reference in entry.get("shared_owners", []):
            owner = self.types[reference][1]
            for member in owner[key]:
                if member["python"] == python:
                    return owner, member
        raise catalogue.CatalogueError("%s: no shared owner declares %r" % (entry["name"], python))

    def mixed_attempts(self, entry, method):
        """A mixed method's (static, instance) attempts."""
        return (self.attempts(entry, method["python"], "static", method["static_overloads"]),
                self.attempts(entry, method["python"], "instance", method["instance_overloads"]))

    def has_post_initialiser(self, entry):
        """Static members or mixed methods to install: the same test decides
        the post-initialiser's definition, declaration and registration."""
        return bool(entry["statics"]) or any(method["kind"] == "mixed" for method in entry["methods"])

    def interfaces_in_table_order(self):
        """(namespace, entry) of every interface, ordered by namespace, then
        name (ordinal)."""
        found = [(data["namespace"], entry) for data in self.namespaces for entry in data.get("types", [])
                 if entry["kind"] == "interface"]
        return sorted(found, key=lambda row: (row[0], row[1]["name"]))

    def reverse_table(self):
        """The reverse-entry table: a ReverseEntry per position."""
        return [reverse for _, entry in self.interfaces_in_table_order() for reverse in self.reverse_entries(entry)]

    def interface_members(self, entry, key):
        """An interface's own members of `key`, then those of its bases,
        depth first in declared order, each Python name once: a member a
        derived interface redeclares, or one that two bases share, is one
        member."""
        def declared(interface):
            yield from interface[key]
            for base in interface["bases"]:
                yield from declared(self.types[base][1])
        members, names = [], set()
        for member in declared(entry):
            if member["python"] not in names:
                names.add(member["python"])
                members.append(member)
        return members

    def reverse_entries(self, entry):
        """The reverse entries of one catalogued interface, in table order."""
        entries = []
        for method in self.interface_members(entry, "methods"):
            for overload in method["overloads"]:
                number = overload["entry"].split("_")[1]
                name = reverse_name("mtfn", entry, "%s_%s" % (number, method["python"]))
                converters = [converter for _, converter in overload["params"]]
                entries.append(self.reverse_entry(name, method["python"], "Method", converters, overload["result"]))
        for prop in self.interface_members(entry, "properties"):
            name = reverse_name("pafn", entry, "000_get_%s" % prop["python"])
            entries.append(self.reverse_entry(name, prop["python"], "Getter", [], prop["value"]))
            if prop["set"]:
                name = reverse_name("pafn", entry, "000_set_%s" % prop["python"])
                entries.append(self.reverse_entry(name, prop["python"], "Setter", [prop["value"]], "none"))
        return entries

    def reverse_entry(self, name, python, kind, converters, result):
        params = [self.reverse_argument(converter) for converter in converters]
        stored = None if result == "none" else self.reverse_result(result)
        return ReverseEntry(name, python, kind, params, stored)

    def reverse_argument(self, converter):
        """(form, converter to Python, native C type) of a managed argument."""
        if converter in REVERSE_PLAIN_ARGUMENTS:
            form, native = REVERSE_PLAIN_ARGUMENTS[converter]
            return form, None, native
        if converter == "stream":
            return "Variant", "wrpPye_conv_clr_to_py_stream", "VariantArg"
        if converter.startswith("array:"):
            return "Handle", generate_array.to_python(self, converter), "void *"
        if converter in self.enumerations:
            target = self.enumerations[converter][1]
            native = catalogue.UNDERLYING_C_TYPES[target["underlying"]]
            return REVERSE_ENUM_FORMS[native], symbol("wrpPy_conv_clr_to_py", target), C_TYPES[native]
        if converter in self.types:
            target = self.types[converter][1]
            if target["converters"] not in ("both", "to_python"):
                raise catalogue.CatalogueError("%s has no converter to Python for a reverse entry" % converter)
            if target["kind"] == "interface":
                return "Variant", symbol("wrpPy_conv_clr_to_py", target), "VariantArg"
            return "Handle", symbol("wrpPy_conv_clr_to_py", target), "void *"
        raise catalogue.CatalogueError("no reverse form for converter %r" % converter)

    def reverse_result(self, converter):
        """("O&" converter, storage C type) of a value handed back."""
        if converter in REVERSE_PLAIN_RESULTS:
            return REVERSE_PLAIN_RESULTS[converter]
        if converter.startswith("array:"):
            return generate_array.to_managed(self, converter), "VariantArg"
        if converter.startswith("ilist:"):
            return "wrpPygn_conv_py_to_clr_ilist_" + converter[6:], "VariantArg"
        if converter in self.enumerations:
            target = self.enumerations[converter][1]
            return symbol("wrpPy_conv_py_to_clr", target), C_TYPES[catalogue.UNDERLYING_C_TYPES[target["underlying"]]]
        if converter in self.types:
            target = self.types[converter][1]
            if target["converters"] not in ("both", "to_managed"):
                raise catalogue.CatalogueError("%s has no converter to managed for a reverse entry" % converter)
            storage = "void *" if target["kind"] in ("class", "static_class") else "VariantArg"
            return symbol("wrpPy_conv_py_to_clr", target), storage
        raise catalogue.CatalogueError("no reverse result form for converter %r" % converter)

    def reverse_max_params(self):
        """The parameters of the widest reverse entry built (at least one)."""
        return max([len(reverse.params) for reverse in self.reverse_table()] + [1])

    def signature(self, result, params):
        name = "zsig_%s__%s" % (result, "_".join(params) if params else "none")
        self.signatures[name] = (result, tuple(params))
        return name

    def parameter(self, converter):
        """(C converter, target, native type) of a Python parameter."""
        if converter in PLAIN_PARAMETERS:
            return PLAIN_PARAMETERS[converter]
        if converter.startswith(OUT_LIST):
            _, native = self.result(converter[len(OUT_LIST):])
            return ("fn_conv_py_orefpar_to_clr_orefpar", "OutList", OUT_NATIVES[native])
        if converter.startswith(BY_REF):
            return ("fn_conv_py_parbyref_to_clr_parbyref", "ByRef", by_ref_slot(converter))
        if converter.startswith("array:"):
            return ("wrpPygn_conv_py_to_clr_array_" + converter[6:], "Value", "variant")
        if converter.startswith("iterable:"):
            return ("wrpPygn_conv_py_to_clr_iterable_" + converter[9:], "Value", "variant")
        if converter.startswith(("nullable:", catalogue.NULLABLE_VALUE)):
            form, _, code = converter.partition(":")
            nullable = generate_nullable.nullable_of(self, code)
            # The value-carrying record is built from the same slot by the thunk.
            record = "nullable_value" if form == "nullable_value" else nullable.record
            return ("zorvik::nullable_slot<&%s>" % generate_nullable.to_managed_name(nullable.code), "Value",
                    record)
        if converter.startswith("list:"):
            return ("wrpPygn_conv_py_to_clr_list_" + converter[5:], "Value", "variant")
        if converter in self.types:
            entry = self.types[converter][1]
            native = "variant" if entry["kind"] in ("structure", "interface") else "handle"
            return (symbol("wrpPy_conv_py_to_clr", entry), "Value", native)
        if converter in self.enumerations:
            entry = self.enumerations[converter][1]
            return (symbol("wrpPy_conv_py_to_clr", entry), "Value",
                    catalogue.UNDERLYING_C_TYPES[entry["underlying"]])
        raise catalogue.CatalogueError("unknown parameter converter %r" % converter)

    def result(self, converter):
        """(C initialiser of a ResultDescription, native type)."""
        if converter in PLAIN_RESULTS:
            kind, native = PLAIN_RESULTS[converter]
            return "{zorvik::ResultKind::%s, 0, nullptr}" % kind, native
        if converter.startswith(("array:", "list:")):
            function = "wrpPygn_conv_clr_to_py_%s_%s" % tuple(converter.split(":"))
            return ("{zorvik::ResultKind::HandleConv, kVariantRefHandle, reinterpret_cast<const void *>(&%s)}"
                    % function, "handle")
        if converter in RECORD_RESULTS:
            return "{zorvik::ResultKind::%s, 0, nullptr}" % RECORD_RESULTS[converter], "void"
        if converter.startswith("nullable:"):
            nullable = generate_nullable.nullable_of(self, converter[9:])
            return ("{zorvik::ResultKind::OutNullable, 0, &%s}" % nullable.symbol, "void")
        if converter in PROTOCOL_RESULTS:
            return ("{zorvik::ResultKind::OutVariantConv, 0, reinterpret_cast<const void *>(&%s)}"
                    % PROTOCOL_RESULTS[converter], "void")
        if converter.startswith(tuple(form + ":" for form in GENERIC_RESULT_PARTS)):
            form, _, code = converter.partition(":")
            function = "wrpPygn_conv_clr_to_py_%s_%s" % (GENERIC_RESULT_PARTS[form], code)
            return ("{zorvik::ResultKind::OutVariantConv, 0, reinterpret_cast<const void *>(&%s)}"
                    % function, "void")
        if converter in self.types:
            entry = self.types[converter][1]
            if entry["kind"] == "interface":
                return ("{zorvik::ResultKind::OutVariantConv, 0, reinterpret_cast<const void *>(&%s)}"
                        % symbol("wrpPy_conv_clr_to_py", entry), "void")
            return ("{zorvik::ResultKind::HandleConv, %s, reinterpret_cast<const void *>(&%s)}"
                    % (HANDLE_KINDS[entry["kind"]], symbol("wrpPy_conv_clr_to_py", entry)), "handle")
        if converter in self.enumerations or converter.startswith(OPTIONAL):
            optional = converter.startswith(OPTIONAL)
            entry = self.enumerations[converter.partition(":")[2] if optional else converter][1]
            native = catalogue.UNDERLYING_C_TYPES[entry["underlying"]]
            kind = "I32ConvOrNone" if optional else ENUM_RESULT_KINDS[native]
            return ("{zorvik::ResultKind::%s, 0, reinterpret_cast<const void *>(&%s)}"
                    % (kind, symbol("wrpPy_conv_clr_to_py", entry)), native)
        raise catalogue.CatalogueError("unknown result converter %r" % converter)


# Reverse entries: how each converter of an interface member crosses back.
# Arguments (managed to Python): converter -> (form, native C type); the
# converter to Python of a type is its own.
REVERSE_PLAIN_ARGUMENTS = {
    "int32": ("Int32", "int32_t"), "int16": ("Int32", "int32_t"), "uint32": ("UInt32", "uint32_t"),
    "uint16": ("UInt16", "uint16_t"),
    "bool": ("Bool", "int32_t"), "string": ("Object", "PyObject *"), "bytes": ("Object", "PyObject *"),
    "writable_bytes": ("Object", "PyObject *"), "ref:bool": ("ByRefBool", "int32_t"),
}
REVERSE_ENUM_FORMS = {"i32": "I32Conv", "i16": "I16Conv", "u8": "U8Conv", "u16": "U16Conv", "u32": "U32Conv",
                      "u64": "U64Conv"}
# The ReverseValue field each form is carried in.
REVERSE_FIELDS = {
    "Int32": "i32", "Bool": "i32", "I32Conv": "i32", "UInt32": "u32", "UInt16": "u16", "U32Conv": "u32", "I16Conv": "i16",
    "U8Conv": "u8", "U16Conv": "u16", "U64Conv": "u64", "Handle": "h", "Variant": "va", "Object": "o",
}
# Results (Python to managed): converter -> ("O&" converter, storage C type).
REVERSE_PLAIN_RESULTS = {
    "int32": ("fn_conv_py_long_to_clr_int32", "int32_t"), "int16": ("fn_conv_py_long_to_clr_int16", "int16_t"),
    "uint8": ("fn_conv_py_ulong_to_clr_uint8", "uint8_t"), "int64": ("fn_conv_py_long_to_clr_int64", "int64_t"),
    "float": ("fn_conv_py_float_to_clr_float", "float"), "double": ("fn_conv_py_float_to_clr_double", "double"),
    "bool": ("fn_conv_py_bool_to_clr_bool", "int32_t"), "string": ("fn_conv_py_string_to_clr_string", "PyStringArg"),
    "object": ("fn_conv_py_variant_to_clr_variant", "VariantArg"), "stream": ("wrpPye_conv_py_to_clr_stream", "VariantArg"),
}
# The overload attempts of one callable, own and inherited, the call path takes.
MAX_ATTEMPTS = 32
# The reverse-entry table's size.
REVERSE_TABLE_SIZE = 132


class ReverseEntry:
    """One position of the reverse-entry table."""

    def __init__(self, name, python, kind, params=(), result=None):
        self.name = name
        self.python = python
        self.kind = kind            # "Method", "Getter", "Setter"
        self.params = list(params)  # (form, converter to Python or None, native C type)
        self.result = result        # ("O&" converter, storage C type) or None

    @property
    def slot_count(self):
        """The caller's slot record: one per argument (a by-reference Boolean
        also has its list) and one for the value the call gave."""
        if self.kind != "Method":
            return 1
        return sum(2 if form == "ByRefBool" else 1 for form, _, _ in self.params) + 1


def reverse_name(prefix, entry, rest):
    return "rwpPy_%s_%s_%s_%s" % (prefix, entry["code"], entry["name"], rest)


def type_entries(entry):
    return list(entry["entries"]) + list(catalogue.BUILTIN_SETS[entry["builtins"]])


def info_symbol(entry):
    return symbol("wrpPy_tyif", entry)


def method_forms(method):
    """(kind, overloads) of each form of a method: a mixed method has a
    static and an instance one."""
    if method["kind"] == "mixed":
        return [("static", method["static_overloads"]), ("instance", method["instance_overloads"])]
    return [(method["kind"], method["overloads"])]


def parameter_converters(overload):
    return tuple(converter for _, converter in overload["params"])


def member_converters(entry):
    """Every converter the members of a type name, its item slot's too."""
    overloads = list(entry.get("constructors", []))
    for method in entry["methods"]:
        for _, form_overloads in method_forms(method):
            overloads += form_overloads
    for overload in overloads:
        yield from parameter_converters(overload)
        yield overload.get("result", "none")
    for prop in entry["properties"]:
        yield prop["value"]
        yield prop.get("set_value", prop["value"])
    for member in entry.get("statics", []):
        yield member["value"]
    if "item_slot" in entry:
        yield entry["item_slot"]["value"]


# The method kinds' flags and templates of the call path; the arguments an
# exported instance method passes on.
METHOD_FLAGS = {"noargs": "METH_NOARGS", "static_noargs": "METH_NOARGS | METH_STATIC",
                "instance": "METH_FASTCALL | METH_KEYWORDS", "static": "METH_FASTCALL | METH_KEYWORDS | METH_STATIC"}
METHOD_TEMPLATES = {"noargs": "method_noargs", "static_noargs": "method_noargs", "instance": "method_fastcall",
                    "static": "method_fastcall"}
METHOD_ARGUMENTS = {"noargs": "self, unused", "instance": "self, items, count, kwnames"}


def shared_name(owner, key, python, how=None):
    """The exported name of a shared method, or of a shared property's
    getter or setter (`how`)."""
    return "%s_%s_%s_000_%s" % (SHARED_PREFIXES[key], owner["code"], owner["name"],
                                python if how is None else how + "_" + python)


def shared_method_head(name, kind):
    if kind == "noargs":
        return "PyObject *%s(PyObject *self, PyObject *unused)" % name
    return "PyObject *%s(PyObject *self, PyObject *const *items, Py_ssize_t count, PyObject *kwnames)" % name


def shared_getter_head(name):
    return "PyObject *%s(PyObject *self, void *)" % name


def shared_setter_head(name):
    return "int %s(PyObject *self, PyObject *value, void *)" % name


def method_row(python, function, kind):
    """A method-table row of one method's function."""
    if kind not in ("noargs", "static_noargs"):
        function = "zorvik::as_cfunction(%s)" % function
    return '{"%s", %s, %s, nullptr}' % (python, function, METHOD_FLAGS[kind])


def shared_declarations(model, entry):
    """The declarations of what a type exports for the types sharing its
    members."""
    lines = []
    for method in entry["methods"]:
        if (entry["code"], "methods", method["python"]) in model.exported:
            lines.append(shared_method_head(shared_name(entry, "methods", method["python"]), method["kind"]) + ";")
    for prop in entry["properties"]:
        if (entry["code"], "properties", prop["python"]) in model.exported:
            lines.append(shared_getter_head(shared_name(entry, "properties", prop["python"], "get")) + ";")
            if prop["set"]:
                lines.append(shared_setter_head(shared_name(entry, "properties", prop["python"], "set")) + ";")
    return lines


class TypeWriter:
    """The module's C++ for one structure or class."""

    def __init__(self, model, namespace, entry):
        self.model = model
        self.namespace = namespace
        self.entry = entry
        self.code = entry["code"]
        self.lines = []
        self.counter = 0

    def emit(self, text=""):
        self.lines.append(text)

    def local(self, stem):
        self.counter += 1
        return "k%s_%s_%d" % (stem, self.code, self.counter)

    def overload(self, overload, owner):
        """One OverloadDescription initialiser of an overload declared by `owner`,
        emitting its keyword and parameter arrays."""
        entries = type_entries(owner)
        index = [name for name, _, _ in entries].index(overload["entry"])
        _, result_native, natives = entries[index]
        natives = self.slot_natives(list(natives), overload["params"])
        instance = bool(natives) and natives[0] == "self"
        keywords = self.local("Kw")
        names = [c_string(keyword) for keyword, _ in overload["params"]] + ["nullptr"]
        self.emit("const char *const %s[] = {%s};" % (keywords, ", ".join(names)))
        params = "nullptr"
        if overload["params"]:
            params = self.local("Par")
            rows = []
            written = overload.get("writes_into", [])
            for keyword, converter in overload["params"]:
                rows.append(self.param_row(converter, keyword in written))
            self.emit("const zorvik::ParamDescription %s[] = {%s};" % (params, ", ".join(rows)))
        if "result" in overload:
            result_row, _ = self.model.result(overload["result"])
        else:
            result_row = "{zorvik::ResultKind::None, 0, nullptr}"
        thunk = self.model.signature(result_native, natives)
        owner_row = "nullptr" if owner is self.entry else "&" + info_symbol(owner)
        plain = all(self.model.parameter(converter)[1] == "Value" for _, converter in overload["params"])
        return '{"%s", %s, %s, %d, %d, %s, %d, %s, %s, %s, %s}' % (
            "O&" * len(overload["params"]), keywords, params, len(overload["params"]), len(natives),
            "true" if instance else "false", index, thunk, result_row, owner_row, "true" if plain else "false")

    def param_row(self, converter, written=False):
        """A ParamDescription initialiser; an out list names how its value is
        stored, an array the call writes into takes a managed array only."""
        function, target, _ = self.model.parameter(converter)
        if written:
            function = "zorvik::fn_written_array<&%s>" % function
        if converter.startswith(OUT_LIST):
            out, _ = self.model.result(converter[len(OUT_LIST):])
            return "{%s, zorvik::ParamTarget::%s, %s}" % (function, target, out)
        if converter.startswith(BY_REF):
            value = converter[len(BY_REF):]
            out, _ = self.model.result(value)
            return "{%s, zorvik::ParamTarget::%s, %s, %s}" % (function, target, out, self.model.parameter(value)[0])
        return "{%s, zorvik::ParamTarget::%s}" % (function, target)

    @staticmethod
    def slot_natives(natives, params):
        """An entry's native parameters by argument slot: a by-reference
        value's input and output share one."""
        slots = natives[:1] if natives[:1] == ["self"] else []
        rest = natives[len(slots):]
        for _, converter in params:
            by_ref = converter.startswith(BY_REF)
            slots.append(by_ref_slot(converter) if by_ref else rest[0])
            rest = rest[2 if by_ref else 1:]
        return slots + rest  # a record the entry fills

    def callable(self, attempts, guarded, python=None):
        if len(attempts) > MAX_ATTEMPTS:
            raise catalogue.CatalogueError("%s: %s has %d overload attempts, own and inherited; the call path "
                                           "takes at most %d" % (self.entry["name"], python or "the constructor",
                                                                 len(attempts), MAX_ATTEMPTS))
        rows = [self.overload(overload, owner) for overload, owner in attempts]
        array = self.local("Ov")
        self.emit("const zorvik::OverloadDescription %s[] = {%s};" % (array, ",\n    ".join(rows)))
        name = self.local("Call")
        # An interface's members look their instance's binding up first.
        member = ", " + c_string(python) if self.entry["kind"] == "interface" else ""
        self.emit("const zorvik::CallableDescription %s{%s, %s, %d, %s%s};"
                  % (name, info_symbol(self.entry), array, len(rows), "true" if guarded else "false", member))
        self.owners.extend(owner for _, owner in attempts if owner is not self.entry)
        return name

    def method_row(self, python, attempts, kind):
        call = self.callable(attempts, kind in ("static", "static_noargs"), python)
        function = "zorvik::%s<%s>" % (METHOD_TEMPLATES[kind], call)
        if (self.code, "methods", python) in self.model.exported:
            # Another type lists this very function in its own table.
            name = shared_name(self.entry, "methods", python)
            self.exports.append("%s { return %s(%s); }" % (shared_method_head(name, kind), function,
                                                             METHOD_ARGUMENTS[kind]))
            function = name
        return method_row(python, function, kind)

    def sequence_slots(self, slot_set, index):
        """The sequence table, mapping table and iteration slot of the type
        object: a slot set's, or an item slot of the type's own indexer and
        an iteration slot."""
        entry, code, emit = self.entry, self.code, self.emit
        sequence = mapping = "nullptr"
        iteration = iteration_slot(entry["iter_slot"]) if "iter_slot" in entry else "nullptr"
        if slot_set:
            emit("PySequenceMethods kSequence_%s = {%s};" % (code, ", ".join(slot_set["sequence"])))
            sequence = "&kSequence_%s" % code
            if slot_set["mapping"]:
                emit("PyMappingMethods kMapping_%s = {%s};" % (code, ", ".join(slot_set["mapping"])))
                mapping = "&kMapping_%s" % code
            if "iter_slot" not in entry:
                iteration = slot_set["iteration"]
        item = entry.get("item_slot")
        if item:
            result_row, _ = self.model.result(item["value"])
            thunk = self.model.signature(*catalogue.ITEM_SLOT_SIGNATURE)
            emit("const zorvik::ItemSlotDescription kItem_%s{%s, %d, %s, %s};"
                 % (code, info_symbol(entry), index[item["entry"]], thunk, result_row))
            emit("PySequenceMethods kSequence_%s = {nullptr, nullptr, nullptr, zorvik::sequence_item<kItem_%s>};"
                 % (code, code))
            sequence = "&kSequence_%s" % code
        return "%s, %s, %s" % (sequence, mapping, iteration)

    def property_functions(self, prop, position):
        """The getter and setter a property's row names: the runtime's own,
        or the ones exported for a type that shares the property."""
        runtime = "interface_property" if self.entry["kind"] == "interface" else "property"
        get_function = "zorvik::fn_%s_get" % runtime
        set_function = "zorvik::fn_%s_set" % runtime if prop["set"] else "nullptr"
        if (self.code, "properties", prop["python"]) not in self.model.exported:
            return get_function, set_function
        description = "&kProperties_%s[%d]" % (self.code, position)
        get_name = shared_name(self.entry, "properties", prop["python"], "get")
        self.exports.append("%s { return zorvik::fn_property_get(self, %s); }"
                            % (shared_getter_head(get_name), description))
        set_name = "nullptr"
        if prop["set"]:
            set_name = shared_name(self.entry, "properties", prop["python"], "set")
            self.exports.append("%s { return zorvik::fn_property_set(self, value, %s); }"
                                % (shared_setter_head(set_name), description))
        return get_name, set_name

    def shared_rows(self):
        """The method and getset rows of the members shared from another
        type's table."""
        methods, getset = [], []
        for key in SHARED_KEYS:
            for python in self.entry.get("shared_" + key, []):
                owner, member = self.model.shared_member(self.entry, key, python)
                if key == "methods":
                    methods.append(method_row(python, shared_name(owner, key, python), member["kind"]))
                    continue
                setter = shared_name(owner, key, python, "set") if member["set"] else "nullptr"
                getset.append('{"%s", %s, %s, nullptr, nullptr}'
                              % (python, shared_name(owner, key, python, "get"), setter))
        return methods, getset

    def state_reports(self):
        """The validity sources after the own table: the base, the protocol
        hosts taken over, the owners of reused attempts beyond the base."""
        reports = []
        base = self.entry.get("base")
        if base:
            reports.append(symbol("wrpPy_bltp", self.model.types[base][1]) + "_is_not_valid")
        protocols = list(self.entry.get("protocols", []))
        if self.entry.get("disposable") and catalogue.DISPOSABLE_PROTOCOL not in protocols:
            protocols.insert(0, catalogue.DISPOSABLE_PROTOCOL)
        reports += [protocol_report(protocol) for protocol in protocols]
        owners = [self.model.types[name][1] for name in self.entry.get("shared_owners", [])] + self.owners
        for owner in owners:
            report = symbol("wrpPy_bltp", owner) + "_is_not_valid"
            if report not in reports:
                reports.append(report)
        return reports

    def write(self):
        entry, code = self.entry, self.code
        name = entry["name"]
        kind = entry["kind"]
        structure = kind == "structure"
        host = symbol("PyHost_cs", entry)
        guard = symbol("wrpPy_uafn", entry) + "_invalidate"
        type_object = symbol("wrpPy_tyds", entry)
        info = info_symbol(entry)
        entries = type_entries(entry)
        index = {entry_name: position for position, (entry_name, _, _) in enumerate(entries)}
        wrapper_class = catalogue.wrapper_class_name(self.namespace, name, code)
        self.owners = []
        self.exports = []  # functions exported for the types sharing a member
        # The members first: the validity sources include the owners of the
        # attempts they reuse.
        body = self.lines
        self.lines = []
        emit = self.emit
        init = None
        if entry["constructors"]:
            init = self.callable([(overload, entry) for overload in entry["constructors"]], False)
        rows, mixed = [], []
        if entry.get("disposable"):
            rows.append("ZORVIK_DISPOSABLE_METHODS")
        slot_set = slot_set_of(entry["slot_set"]) if entry.get("slot_set") else None
        for python in entry.get("protocol_methods", []):
            function, flags = slot_set["methods"][python]
            rows.append('{"%s", %s, %s, nullptr}' % (python, function, flags))
        for method in entry["methods"]:
            attempts = self.model.method_attempts(entry, method)
            if method["kind"] == "mixed":
                static_attempts, instance_attempts = attempts
                static_row = self.method_row(method["python"], static_attempts, "static")
                instance_row = self.method_row(method["python"], instance_attempts, "instance")
                forms = self.local("Mixed")
                emit("PyMethodDef %s[] = {%s,\n    %s};" % (forms, static_row, instance_row))
                mixed.append('{"%s", &%s[0], &%s[1]}' % (method["python"], forms, forms))
                continue
            rows.append(self.method_row(method["python"], attempts, method["kind"]))
        shared_methods, shared_getset = self.shared_rows()
        rows += shared_methods
        statics = entry["statics"]
        static_names = []
        for member in statics:
            result_row, _ = self.model.result(member["value"])
            _, result_native, natives = entries[index[member["entry"]]]
            thunk = self.model.signature(result_native, list(natives))
            setter = "-1, nullptr, nullptr"
            if member.get("set"):
                _, set_result, set_params = entries[index[member["set"]]]
                function, target, _ = self.model.parameter(member["value"])
                setter = "%d, %s, %s, zorvik::ParamTarget::%s" % (
                    index[member["set"]], self.model.signature(set_result, list(set_params)), function, target)
            static_name = self.local("Static")
            static_names.append(static_name)
            emit("const zorvik::StaticDescription %s{%s, %d, %s, %s, %s};"
                 % (static_name, info, index[member["entry"]], thunk, result_row, setter))
            if member.get("set"):
                rows.append('{"set_%s", zorvik::static_setter<%s>, METH_O | METH_STATIC, nullptr}'
                            % (member["python"], static_name))
        builtins = {"structure": "ZORVIK_STRUCTURE_BUILTINS", "class": "ZORVIK_CLASS_TYPE_BUILTINS",
                    "static_class": "ZORVIK_STATIC_CLASS_BUILTINS", "interface": "ZORVIK_INTERFACE_BUILTINS",
                    "sealed_interface": "ZORVIK_SEALED_INTERFACE_BUILTINS"}[kind]
        rows.append("%s(%s)" % (builtins, info))
        rows.append("{nullptr, nullptr, 0, nullptr}")
        emit("PyMethodDef kMethods_%s[] = {\n    %s};" % (code, ",\n    ".join(rows)))
        getset = "nullptr"
        properties = entry["properties"]
        protocol_rows = ['{"%s", %s, nullptr, nullptr, nullptr}' % (name, slot_set["properties"][name])
                         for name in entry.get("protocol_properties", [])]
        interface = kind == "interface"
        if interface:
            protocol_rows = ["ZORVIK_INTERFACE_DICT(%s)" % info]
        if properties or protocol_rows or shared_getset:
            rows_of_properties, getset_rows = [], list(protocol_rows)
            for position, prop in enumerate(properties):
                result_row, _ = self.model.result(prop["value"])
                _, get_result, get_params = entries[index[prop["get"]]]
                get_thunk = self.model.signature(get_result, list(get_params))
                if prop["set"]:
                    _, set_result, set_params = entries[index[prop["set"]]]
                    set_thunk = self.model.signature(set_result, list(set_params))
                    function, target, _ = self.model.parameter(prop.get("set_value", prop["value"]))
                    setter = "%d, %s, %s, zorvik::ParamTarget::%s" % (index[prop["set"]], set_thunk, function, target)
                else:
                    setter = "-1, nullptr, nullptr"
                rows_of_properties.append('{%s, "%s", %d, %s, %s, %s}' % (
                    info, prop["python"], index[prop["get"]], get_thunk, result_row, setter))
                get_function, set_function = self.property_functions(prop, position)
                getset_rows.append('{"%s", %s, %s, nullptr, &kProperties_%s[%d]}' % (
                    prop["python"], get_function, set_function, code, position))
            getset_rows += shared_getset
            if rows_of_properties:
                emit("zorvik::PropertyDescription kProperties_%s[] = {\n    %s};" % (code, ",\n    ".join(rows_of_properties)))
            getset_rows.append("{nullptr, nullptr, nullptr, nullptr, nullptr}")
            emit("PyGetSetDef kGetSet_%s[] = {\n    %s};" % (code, ",\n    ".join(getset_rows)))
            getset = "kGetSet_%s" % code
        slots = self.sequence_slots(slot_set, index)
        static_fields = "nullptr"
        if statics:
            field_rows = ['{"%s", zorvik::fn_static_get, nullptr, nullptr, const_cast<zorvik::StaticDescription *>(&%s)}'
                          % (member["python"], static_name) for member, static_name in zip(statics, static_names)]
            emit("PyGetSetDef kStaticFields_%s[] = {\n    %s};" % (code, ",\n    ".join(field_rows)))
            static_fields = "kStaticFields_%s" % code
        mixed_array = "nullptr"
        if mixed:
            emit("const zorvik::MixedForms kMixed_%s[] = {%s};" % (code, ", ".join(mixed)))
            mixed_array = "kMixed_%s" % code
        members = self.lines

        # The table, the state and the description, which the members refer to.
        self.lines = body
        emit("// %s (%s)" % (name, code))
        emit("namespace {")
        emit("const char *const kEntries_%s[] = {" % code)
        for entry_name, _, _ in entries:
            emit("    %s," % c_string(entry_name))
        emit("};")
        emit("constexpr HostTableSpec kHostLayout_%s{%s, kEntries_%s, %d};"
             % (code, c_string(wrapper_class), code, len(entries)))
        reports = self.state_reports()
        for line in table_lines(code, host, "kHostLayout_" + code, reports):
            emit(line)
        emit(guard_line(guard, code))
        emit("bool %s_is_not_valid(const char *&reason) { return kState_%s.report(reason); }"
             % (symbol("wrpPy_bltp", entry), code))
        if interface:
            self.write_interface(members, getset)
            return self.lines
        emit("const zorvik::WrapperDescription %s{&%s, %s, %s, &%s, %s, %d, %s, %s%s};" % (
            info, type_object, c_string(name), HANDLE_KINDS[kind], host, guard, len(entry["entries"]),
            "true" if entry["builtins"] in ("structure_cast_from", "class_cast_from") else "false",
            "true" if kind == "static_class" else "false", ", nullptr, true" if kind == "sealed_interface" else ""))
        if entry["converters"] in ("both", "to_managed"):
            runtime = "fn_structure_to_managed" if structure else "fn_class_to_managed"
            emit("int %s(PyObject *obj, void *out) { return zorvik::%s(%s, obj, out); }"
                 % (symbol("wrpPy_conv_py_to_clr", entry), runtime, info))
        if entry["converters"] in ("both", "to_python"):
            emit("PyObject *%s(void *handle) { return zorvik::fn_wrapper_to_python(%s, handle); }"
                 % (symbol("wrpPy_conv_clr_to_py", entry), info))
        emit("namespace {")
        self.lines += members
        emit("} // namespace")
        self.lines += self.exports
        init_function = "zorvik::init_instance<%s>" % init if init else "wrapClrObject_tp_init_fault"
        construct = "zorvik::construct_instance<%s>" % init if init else "nullptr"
        base = "&" + symbol("wrpPy_tyds", self.model.types[entry["base"]][1]) if entry.get("base") else "nullptr"
        emit("PyTypeObject %s = zorvik::fn_wrapper_type({%s, %s, %s, zorvik::wrapper_new<%s>, %s, %s, kMethods_%s, %s, %s});"
             % (type_object, c_string(python_type_name(self.namespace, name)), "true" if structure else "false",
                base, info, init_function, construct, code, getset, slots))
        if self.model.has_post_initialiser(entry):
            emit("int %s() { return zorvik::fn_post_initialise(%s, %s, %d, %s, %d); }" % (
                symbol("wrpPy_eypi", entry), info, static_fields, len(statics), mixed_array, len(mixed)))
        emit()
        return self.lines


    def write_interface(self, members, getset):
        """The tail of an interface: its description, converters, type spec
        and reverse entries."""
        entry, code, emit = self.entry, self.code, self.emit
        info = info_symbol(entry)
        type_variable = symbol("wrpPy_tyds", entry)
        emit("PyTypeObject *%s = nullptr;" % type_variable)
        emit("const zorvik::WrapperDescription %s{nullptr, %s, kVariantRefHandle, &%s, %s_invalidate, %d, false, "
             "false, &%s};" % (info, c_string(entry["name"]), symbol("PyHost_cs", entry), symbol("wrpPy_uafn", entry),
                               len(entry["entries"]), type_variable))
        if entry["converters"] == "both":
            emit("int %s(PyObject *obj, void *out) { return zorvik::fn_interface_to_managed(%s, obj, out); }"
                 % (symbol("wrpPy_conv_py_to_clr", entry), info))
            emit("PyObject *%s(const VariantArg &arg) { return zorvik::fn_interface_to_python(%s, arg); }"
                 % (symbol("wrpPy_conv_clr_to_py", entry), info))
        emit("namespace {")
        self.lines += members
        emit("PyType_Slot kTypeSlots_%s[] = {ZORVIK_INTERFACE_SLOTS(%s, kMethods_%s, %s)};"
             % (code, info, code, getset))
        emit("} // namespace")
        emit("PyType_Spec %s = {%s, static_cast<int>(sizeof(PyDerivlTpObject)), 0, ZORVIK_DERIVLTP_TYPE_FLAGS, "
             "kTypeSlots_%s};" % (symbol("wrpPy_spec", entry), c_string(python_type_name(self.namespace, entry["name"])),
                                  code))
        for reverse in self.model.reverse_entries(entry):
            self.lines += reverse_entry_lines(reverse)
        emit()


def c_declaration(c_type, name):
    return c_type + name if c_type.endswith("*") else "%s %s" % (c_type, name)


def reverse_parameters(reverse):
    """The C parameters of a reverse entry and the statements that pack its
    arguments into ReverseValue slots."""
    params, packing = ["PyObject *impl"], []
    for index, (form, _, native) in enumerate(reverse.params):
        if form == "ByRefBool":
            params += ["int32_t a%d" % index, "int32_t *a%d_changed" % index, "int32_t *a%d_value" % index]
            packing.append("args[%d].byref = {a%d, a%d_changed, a%d_value};" % (index, index, index, index))
        else:
            params.append(c_declaration(native, "a%d" % index))
            packing.append("args[%d].%s = a%d;" % (index, REVERSE_FIELDS[form], index))
    if reverse.result is not None:
        params.append(c_declaration(reverse.result[1] + " *", "result"))
    params.append("PyObject **slots")
    return params, packing


def reverse_entry_lines(reverse):
    """A reverse entry: its description and its exported function."""
    stem = reverse.name[len("rwpPy_"):]
    rows = ["{zorvik::ReverseForm::%s, %s}" % (form, "reinterpret_cast<const void *>(&%s)" % convert
                                               if convert else "nullptr")
            for form, convert, _ in reverse.params]
    lines = ["namespace {", "PyObject *kReverseName_%s = nullptr;" % stem]
    params_array = "nullptr"
    if rows:
        params_array = "kReverseParams_%s" % stem
        lines.append("const zorvik::ReverseParam %s[] = {%s};" % (params_array, ", ".join(rows)))
    lines.append("const zorvik::ReverseDescription kReverse_%s{%s, &kReverseName_%s, zorvik::ReverseKind::%s, %s, %d, %s};"
                 % (stem, c_string(reverse.python), stem, reverse.kind, params_array, len(rows),
                    reverse.result[0] if reverse.result else "nullptr"))
    lines.append("} // namespace")
    params, packing = reverse_parameters(reverse)
    lines.append("ZORVIK_REVERSE_ENTRY int %s(%s) {" % (reverse.name, ", ".join(params)))
    args = "nullptr"
    if packing:
        lines.append("    zorvik::ReverseValue args[%d];" % len(packing))
        lines += ["    " + line for line in packing]
        args = "args"
    lines.append("    return zorvik::fn_reverse_call(kReverse_%s, impl, %s, %s, slots);"
                 % (stem, args, "result" if reverse.result else "nullptr"))
    lines.append("}")
    return lines


def reverse_table_source(model):
    table = model.reverse_table()
    if len(table) != REVERSE_TABLE_SIZE:
        raise catalogue.CatalogueError("the reverse-entry table has %d positions, not %d"
                                       % (len(table), REVERSE_TABLE_SIZE))
    lines = [HEADER, '#include "core/callback_tables.h"', '#include "wrappers/generated_support.h"', ""]
    rows = ["    reinterpret_cast<void *>(&%s)," % reverse.name for reverse in table]
    lines += ["void *const m_all_regltp_pytocsfx[ZORVIK_REVERSE_ENTRY_COUNT] = {"] + rows + [
        "};", "static_assert(ZORVIK_REVERSE_ENTRY_COUNT == %d, \"the table lists every position\");" % len(table), ""]
    return "\n".join(lines)


# The callback slots built, by table access and slot: the runtime's template
# over the element's description (the element-taking ones for the codes
# with `element_callbacks`).
GENERIC_CALLBACK_TEMPLATES = {
    ("pylist", "get_item"): "generic_list_get_item", ("pyseq", "get_item"): "generic_seq_get_item",
    ("pyiter", "iter_next"): "generic_iter_next",
    ("pylist", "set_item"): "generic_list_set_item", ("pylist", "add"): "generic_list_add",
    ("pylist", "insert"): "generic_list_insert", ("pylist", "remove"): "generic_list_remove",
    ("pylist", "contains"): "generic_list_contains", ("pylist", "index_of"): "generic_list_index_of",
    ("pyseq", "contains"): "generic_seq_contains", ("pyseq", "index_of"): "generic_seq_index_of",
}


def generic_callbacks_source(model):
    """The table of Python-sequence callback tables, one table per position,
    each slot the runtime's template over the element's description; an
    element without a converter to managed is refused."""
    tables = model.generic.callback_tables()
    lines = [HEADER, '#include "core/callback_tables.h"', '#include "generated_elements.h"',
             '#include "wrappers/generic_callback.h"', "", "namespace {"]
    for table in tables:
        element = generate_generic.element_of(model, table.instance)
        if element is None or element.to_managed is None:
            raise catalogue.CatalogueError("%s: the element %r has no converter to managed"
                                           % (table.name, table.instance.element))
        rows = ["reinterpret_cast<void *>(&zorvik::%s<%s>)"
                % (GENERIC_CALLBACK_TEMPLATES[(table.access, slot)], element.symbol) for slot, _ in table.slots]
        lines.append("void *const %s[%d] = {%s};" % (table.name, len(rows), ", ".join(rows)))
    lines += ["} // namespace", "", "void *const *const m_all_genconcptp_pytocsfx[ZORVIK_GENERIC_TABLE_COUNT] = {"]
    lines += ["    %s," % table.name for table in tables]
    lines += ["};", "static_assert(ZORVIK_GENERIC_TABLE_COUNT == %d, \"the table lists every position\");"
              % len(tables), ""]
    return "\n".join(lines)


def table_lines(code, host, host_layout, reports=()):
    """The host table of a type, its slots and its validity state: the own
    table, then the reports of what it relies on."""
    lines = ["void *kSlots_%s[%s.count];" % (code, host_layout),
             "} // namespace",
             "LazyHostTable %s{%s, kSlots_%s};" % (host, host_layout, code),
             "namespace {"]
    if reports:
        lines.append("const HostStateReport kReports_%s[] = {%s};" % (code, ", ".join(reports)))
        lines.append("LazyHostState kState_%s{%s, kReports_%s, %d};" % (code, host, code, len(reports)))
    else:
        lines.append("LazyHostState kState_%s{%s};" % (code, host))
    lines.append("} // namespace")
    return lines


def guard_line(guard, code):
    return "bool %s() { return kState_%s.invalidate(); }" % (guard, code)




def enumeration_full_name(namespace, entry):
    """The dotted name of failure texts; a nested enumeration's is its
    owner's, "+" and its own."""
    if "owner" in entry:
        return "%s+%s" % (python_type_name(namespace, entry["owner"]), entry["name"])
    return python_type_name(namespace, entry["name"])


def enumeration_lines(namespace, entry):
    code, name = entry["code"], entry["name"]
    host = symbol("PyHost_cs", entry)
    info = "kEnum_%s" % code
    native = C_TYPES[catalogue.UNDERLYING_C_TYPES[entry["underlying"]]]
    members = ", ".join("{%s, %du}" % (c_string(member), value & ((1 << 64) - 1))
                        for member, value in entry["members"])
    wrapper_class = catalogue.wrapper_class_name(namespace, name, code)
    lines = [
        "// %s (%s)" % (name, code),
        "namespace {",
        "constexpr zorvik::EnumMember kMembers_%s[] = {%s};" % (code, members),
        "constexpr HostTableSpec kHostLayout_%s{%s, zorvik::kEnumerationEntries, 7};" % (code, c_string(wrapper_class)),
    ] + table_lines(code, host, "kHostLayout_" + code) + [
        "PyTypeObject *%s = nullptr;" % symbol("wrpPy_tyds", entry),
        guard_line(symbol("wrpPy_uafn", entry) + "_invalidate", code),
        "namespace {",
        "constexpr zorvik::EnumDescription %s{%s, %s, %s, zorvik::EnumUnderlying::%s, kMembers_%s, %d, &%s, &%s, %s_invalidate};" % (
            info, c_string(name), c_string(enumeration_full_name(namespace, entry)),
            "true" if entry["base"] == "IntFlag" else "false", UNDERLYING_ENUMS[entry["underlying"]], code,
            len(entry["members"]), symbol("wrpPy_tyds", entry), host, symbol("wrpPy_uafn", entry)),
        "} // namespace",
        "PyObject *%s() { return zorvik::fn_make_enumeration(%s); }" % (symbol("wrpPy_eypi", entry), info),
    ]
    if entry["converters"] in ("both", "to_managed"):
        lines.append("int %s(PyObject *obj, void *out) { return zorvik::enum_to_managed<%s>(%s, obj, out); }"
                     % (symbol("wrpPy_conv_py_to_clr", entry), native, info))
    if entry["converters"] in ("both", "to_python"):
        lines.append("PyObject *%s(%s value) { return zorvik::enum_to_python(%s, value); }"
                     % (symbol("wrpPy_conv_clr_to_py", entry), native, info))
    lines.append("")
    return lines


def declarations(model):
    lines = [HEADER, "// Every generated type's named functions, so that any namespace can",
             "// refer to any other in any order.",
             "#ifndef ZORVIK_GENERATED_DECLARATIONS_H", "#define ZORVIK_GENERATED_DECLARATIONS_H", "",
             '#include <string>', "", '#include "core/python.h"', '#include "wrappers/reverse_entry.h"',
             '#include "wrappers/value_type.h"', ""]
    for data in model.namespaces:
        for entry in data["enumerations"]:
            native = C_TYPES[catalogue.UNDERLYING_C_TYPES[entry["underlying"]]]
            lines.append("extern PyTypeObject *%s;" % symbol("wrpPy_tyds", entry))
            lines.append("PyObject *%s();" % symbol("wrpPy_eypi", entry))
            lines.append("bool %s_invalidate();" % symbol("wrpPy_uafn", entry))
            if entry["converters"] in ("both", "to_managed"):
                lines.append("int %s(PyObject *obj, void *out);" % symbol("wrpPy_conv_py_to_clr", entry))
            if entry["converters"] in ("both", "to_python"):
                lines.append("PyObject *%s(%s value);" % (symbol("wrpPy_conv_clr_to_py", entry), native))
        for entry in data.get("types", []):
            if entry["kind"] == "interface":
                lines += interface_declarations(model, entry)
                continue
            lines += shared_declarations(model, entry)
            lines.append("extern PyTypeObject %s;" % symbol("wrpPy_tyds", entry))
            lines.append("extern const zorvik::WrapperDescription %s;" % info_symbol(entry))
            lines.append("bool %s_invalidate();" % symbol("wrpPy_uafn", entry))
            lines.append("bool %s_is_not_valid(const char *&reason);" % symbol("wrpPy_bltp", entry))
            if model.has_post_initialiser(entry):
                lines.append("int %s();" % symbol("wrpPy_eypi", entry))
            if entry["converters"] in ("both", "to_managed"):
                lines.append("int %s(PyObject *obj, void *out);" % symbol("wrpPy_conv_py_to_clr", entry))
            if entry["converters"] in ("both", "to_python"):
                lines.append("PyObject *%s(void *handle);" % symbol("wrpPy_conv_clr_to_py", entry))
    lines += generate_array.declaration_lines(model)
    lines += ["", "#endif", ""]
    return "\n".join(lines)


def interface_declarations(model, entry):
    lines = ["extern PyTypeObject *%s;" % symbol("wrpPy_tyds", entry),
             "extern PyType_Spec %s;" % symbol("wrpPy_spec", entry),
             "extern const zorvik::WrapperDescription %s;" % info_symbol(entry),
             "bool %s_invalidate();" % symbol("wrpPy_uafn", entry),
             "bool %s_is_not_valid(const char *&reason);" % symbol("wrpPy_bltp", entry)]
    if entry["converters"] == "both":
        lines.append("int %s(PyObject *obj, void *out);" % symbol("wrpPy_conv_py_to_clr", entry))
        lines.append("PyObject *%s(const VariantArg &arg);" % symbol("wrpPy_conv_clr_to_py", entry))
    for reverse in model.reverse_entries(entry):
        lines.append("ZORVIK_REVERSE_ENTRY int %s(%s);" % (reverse.name, ", ".join(reverse_parameters(reverse)[0])))
    return lines


def thunks(model):
    head = [HEADER, '#include "wrappers/generated_support.h"', "", "namespace zorvik {", "",
            "static_assert(kMaxSlots == %d && kMaxAttempts == %d, \"the call path takes what the catalogue allows\");"
            % (catalogue.MAX_NATIVE_ARGUMENTS, MAX_ATTEMPTS), ""]
    body = []
    for name in sorted(model.signatures):
        result, params = model.signatures[name]
        pointer = "%s (*)(%s)" % (C_TYPES[result], ", ".join(C_TYPES[p] for p in params))
        arguments = ", ".join(SLOT_ARGUMENTS[p].replace("%d", str(i)) for i, p in enumerate(params))
        call = "reinterpret_cast<%s>(entry)(%s)" % (pointer, arguments)
        if result != "void":
            call = "r->%s = %s" % (RESULT_FIELDS[result], call)
        unused = "" if params else "[[maybe_unused]] "
        body.append("void %s(void *entry, %sArgSlot *a, [[maybe_unused]] ArgValue *r) { %s; }"
                    % (name, unused, call))
    return "\n".join(head + body + ["", "} // namespace zorvik", ""])


def limits_header(model):
    """Sizes the hand-written runtime takes from the catalogue."""
    return "\n".join([HEADER, "#ifndef ZORVIK_GENERATED_LIMITS_H", "#define ZORVIK_GENERATED_LIMITS_H", "",
                      "// Arguments of the widest reverse entry.",
                      "#define ZORVIK_REVERSE_MAX_PARAMS %d" % model.reverse_max_params(), "", "#endif", ""])


def thunk_declarations(model):
    lines = [HEADER, "#ifndef ZORVIK_GENERATED_THUNKS_H", "#define ZORVIK_GENERATED_THUNKS_H", "",
             '#include "wrappers/dispatch.h"', "", "namespace zorvik {"]
    for name in sorted(model.signatures):
        lines.append("void %s(void *entry, ArgSlot *a, ArgValue *r);" % name)
    lines += ["} // namespace zorvik", "", "#endif", ""]
    return "\n".join(lines)


# Host-table entries per generated source: a namespace's types are split
# into sources of about this size, so that builds spread over every core.
ENTRIES_PER_SOURCE = 400


def namespace_chunks(data):
    """The namespace's enumerations and types in sources of bounded size, in
    catalogue order: lists of ("enumeration" | "type", entry)."""
    chunks, current, weight = [], [], 0
    items = [("enumeration", entry) for entry in data["enumerations"]] + \
            [("type", entry) for entry in data.get("types", [])]
    for kind, entry in items:
        size = len(catalogue.ENUMERATION_ENTRIES) if kind == "enumeration" else len(type_entries(entry))
        if current and weight + size > ENTRIES_PER_SOURCE:
            chunks.append(current)
            current, weight = [], 0
        current.append((kind, entry))
        weight += size
    if current:
        chunks.append(current)
    return chunks


def namespace_source(model, data, items):
    lines = [HEADER, '#include "wrappers/generated_support.h"', "",
             "using namespace zorvik;", ""]
    for kind, entry in items:
        if kind == "enumeration":
            lines += enumeration_lines(data["namespace"], entry)
        else:
            lines += TypeWriter(model, data["namespace"], entry).write()
    return "\n".join(lines)


def sequence_source(model):
    rows = []
    for namespace, what, entry in model.order:
        module = 'ZORVIK_SUBMODULE("%s")' % python_module_name(namespace)
        if what == "enumeration":
            rows.append(enumeration_registration(model, namespace, entry, module))
        elif entry["kind"] == "interface":
            rows.append(interface_registration(entry, module))
        else:
            kind = "Structure" if entry["kind"] == "structure" else "Class"  # static classes too
            post = symbol("wrpPy_eypi", entry) if model.has_post_initialiser(entry) else "nullptr"
            rows.append('    {TypeKind::%s, %s, "%s", &%s, %s, nullptr, nullptr, nullptr, nullptr, nullptr},'
                        % (kind, module, entry["name"], symbol("wrpPy_tyds", entry), post))
    rows += generate_generic.registration_rows(model)
    return "\n".join([HEADER, '#include "module/type_sequence.h"', '#include "module/submodules.h"',
                      '#include "generated_declarations.h"', '#include "generated_iteration.h"', "",
                      "namespace {"] + interface_bases_lines(model) + ["const TypeRegistration kEntries[] = {"] + rows +
                     generate_array.registration_rows(model) +
                     ["};", "} // namespace", "",
                     "const TypeRegistration *const kTypeSequence = kEntries;",
                     "const size_t kTypeSequenceCount = sizeof kEntries / sizeof kEntries[0];", ""])


def enumeration_registration(model, namespace, entry, module):
    """An enumeration's row; a nested one is entered in its owner, a type of
    its namespace registered before it."""
    kind, owner = "Enumeration", "nullptr"
    if "owner" in entry:
        owner_entry = model.types[namespace + "." + entry["owner"]][1]
        kind, owner = "NestedEnumeration", "&" + symbol("wrpPy_tyds", owner_entry)
    return '    {TypeKind::%s, %s, "%s", %s, nullptr, %s, &%s, nullptr, nullptr, "%s"},' % (
        kind, module, entry["name"], owner, symbol("wrpPy_eypi", entry), symbol("wrpPy_tyds", entry),
        enumeration_full_name(namespace, entry))


def interface_registration(entry, module):
    bases = "nullptr"
    if entry["bases"]:
        # A bases list is only read during registration, after its types exist.
        bases = "kBases_%s" % entry["code"]
    return '    {TypeKind::Interface, %s, "%s", nullptr, nullptr, nullptr, &%s, &%s, %s, nullptr},' % (
        module, entry["name"], symbol("wrpPy_tyds", entry), symbol("wrpPy_spec", entry), bases)


def interface_bases_lines(model):
    lines = []
    for data in model.namespaces:
        for entry in data.get("types", []):
            if entry["kind"] == "interface" and entry["bases"]:
                variables = ["&" + symbol("wrpPy_tyds", model.types[base][1]) for base in entry["bases"]]
                lines.append("PyTypeObject **const kBases_%s[] = {%s, nullptr};" % (entry["code"], ", ".join(variables)))
    return lines


def namespace_file_names(data):
    parts = data["namespace"].split(".")[len(catalogue.ROOT_NAMESPACE):]
    stem = "_".join(part.lower() for part in parts) or "root"
    return ["ns_%s_%d.cpp" % (stem, index) for index in range(len(namespace_chunks(data)))]


def module_files(model):
    files = {}
    for data in model.namespaces:
        for name, items in zip(namespace_file_names(data), namespace_chunks(data)):
            files[name] = namespace_source(model, data, items)
    files["type_sequence.cpp"] = sequence_source(model)
    files["reverse_table.cpp"] = reverse_table_source(model)
    files["generic_callbacks.cpp"] = generic_callbacks_source(model)
    files.update(generate_generic.module_files(model))
    files.update(generate_nullable.module_files(model))
    files.update(generate_lists.module_files(model))
    files.update(generate_array.module_files(model))
    files["generated_declarations.h"] = declarations(model)
    files["generated_limits.h"] = limits_header(model)
    # Thunks last: the namespace sources collect the signatures they use.
    files["thunks.cpp"] = thunks(model)
    files["generated_thunks.h"] = thunk_declarations(model)
    return files


# ---- the stand-in ----------------------------------------------------------------
# Every catalogued entry gets a stand-in function that hand-written tables
# replace by name: the generated object model (standin/runtime/model_entries.h)
# for structures and classes, defaults for the rest.

# Each generated source of the stand-in holds about this many entries, so
# that its build spreads over the cores as the module's does.
STANDIN_SOURCE_ENTRIES = 400
MODEL_NUMBERS = ("i32", "i64", "f32", "f64", "i8", "u8", "i16", "u16", "u32", "u64")
MODEL_RESULTS = MODEL_NUMBERS + ("handle", "object")
MODEL_STORED = MODEL_NUMBERS + ("handle", "variant", "string")
MODEL_KINDS = ("structure", "class", "static_class")
# The values a property's setter reads during the call into a list of the
# runtime's own (the list protocol), and those it keeps as a generic
# collection of their code: a generic list or array kept by identity, or one
# of its own holding a Python list's or sequence's items.
MODEL_LIST_FORMS = ("ilist",)
MODEL_GENERIC_FORMS = ("list", "array")
# A byte array's setter copies the bytes during the call.
BYTES_CONVERTERS = ("bytes", "writable_bytes")
# Getters whose value the model hands back as a Python object the module's
# write table makes: a Char of its code unit, a nullable DateTime or TimeSpan
# of its 64-bit value (by generic code), a DateTime of its word and a Guid of
# its 16 bytes (by the converter their setter takes).
MODEL_CHAR = "char"
MODEL_NULLABLE_OBJECTS = {"67DCD58E": "DateTime", "1F823EE7": "TimeSpan"}
MODEL_WRITTEN_VALUES = {"datetime": "date time getter", "uuid": "guid getter"}
# An Object property keeps whatever its setter is given: a managed object
# or a Python value.
MODEL_ANY = "object"
# The builtins answered by the run-time type of the object (class_builtins.h),
# and those of an interface, by the interfaces it implements (interface_types.h).
MODEL_BUILTINS = ("btp_TypeOf", "btp_CastTo", "btp_ReInterpretObj", "btp_CastAs", "btp_IsAssignable")
INTERFACE_KINDS = ("interface", "sealed_interface")
INTERFACE_BUILTINS = ("btp_TypeOf", "btp_CastTo", "btp_CastAs", "btp_IsAssignable", "btp_GetType",
                      "btp_GetTpExtraBind")


def standin_type_chain(model, namespace, entry):
    """The managed type of a structure or class, then its bases."""
    chain = [namespace + "." + entry["name"]]
    while entry.get("base"):
        namespace, entry = model.types[entry["base"]]
        chain.append(namespace + "." + entry["name"])
    if entry["kind"] == "structure":
        chain.append("System.ValueType")
    return chain


# The runtime's interfaces a type's protocols (not a generic instance's)
# make it implement, each with those it derives from; a disposable type
# implements IDisposable.
PROTOCOL_INTERFACES = {
    "ilist": ("System.Collections.IList", "System.Collections.ICollection", "System.Collections.IEnumerable"),
    "icol": ("System.Collections.ICollection", "System.Collections.IEnumerable"),
    "iterable": ("System.Collections.IEnumerable",),
}
DISPOSABLE_INTERFACE = "System.IDisposable"


def protocol_interfaces(entry):
    """The runtime's interfaces a type implements by its protocols and its
    disposable flag."""
    names = [name for protocol in entry.get("protocols", []) for name in PROTOCOL_INTERFACES.get(protocol, ())]
    return names + [DISPOSABLE_INTERFACE] if entry.get("disposable") else names


def standin_interfaces(model, entry):
    """The managed interfaces a class's type implements itself, each followed
    by those it derives from, then the runtime's its protocols stand for."""
    names = []

    def add_names(new):
        for name in new:
            if name not in names:
                names.append(name)

    def add(reference):
        namespace, interface = model.types[reference]
        name = namespace + "." + interface["name"]
        if name not in names:
            names.append(name)
            add_names(protocol_interfaces(interface))
            for base in interface["bases"]:
                add(base)

    for reference in entry.get("implements", []):
        add(reference)
    add_names(protocol_interfaces(entry))
    return names


def standin_tags(model, entry):
    """(field, tag) of each property that stands for a member of the class's
    tag enumeration, by its Python name in upper case."""
    if "tag_enumeration" not in entry:
        return []
    tags = dict(model.enumerations[entry["tag_enumeration"]][1]["members"])
    return [(prop["get"][len("get_"):], tags[prop["python"].upper()])
            for prop in entry["properties"] if prop["python"].upper() in tags]


def model_class_lines(model, namespace, entry):
    """The ModelClass of a structure or class and the tables it points to."""
    code = entry["code"]
    chain = ", ".join(c_string(name) for name in standin_type_chain(model, namespace, entry))
    lines = ["constexpr const char *kChain_%s[] = {%s, nullptr};" % (code, chain)]
    fields = ["kWrapper_%s" % code, "kChain_%s" % code]
    interfaces = standin_interfaces(model, entry)
    if interfaces:
        lines.append("constexpr const char *kInterfaces_%s[] = {%s, nullptr};" % (
            code, ", ".join(c_string(name) for name in interfaces)))
    fields.append("kInterfaces_%s" % code if interfaces else "nullptr")
    tags = standin_tags(model, entry)
    if tags:
        rows = "".join("{%s, %d}, " % (c_string(field), tag) for field, tag in tags)
        lines.append("constexpr PropertyTag kTags_%s[] = {%s{nullptr, 0}};" % (code, rows))
        fields.append("kTags_%s" % code)
    lines.append("constexpr ModelClass kClass_%s{%s};" % (code, ", ".join(fields)))
    return lines


def model_ancestors(model, entry):
    """The names of a structure or class and its catalogued bases, nearest first."""
    names = [entry["name"]]
    while entry.get("base"):
        entry = model.types[entry["base"]][1]
        names.append(entry["name"])
    return names


def model_roles(model, entry):
    """{entry name: role} of the constructors and property accessors.  A
    constructor whose one parameter is of the type's own type, or one marked
    `copies` (a base's), is a copy ("copy <n>": the source is of the type n
    bases up)."""
    roles = {}
    getters = {name: params for name, _, params in entry["entries"]}
    ancestors = model_ancestors(model, entry)
    for attempt in entry.get("constructors", []):
        converters = [converter for _, converter in attempt["params"]]
        if attempt.get("copies") and converters[0] not in ancestors[1:]:
            raise ValueError("%s: %s copies from no base" % (entry["name"], attempt["entry"]))
        copies = converters == [entry["name"]] or attempt.get("copies")
        roles[attempt["entry"]] = "copy %d" % ancestors.index(converters[0]) if copies else "constructor"
    for prop in entry["properties"]:
        form, _, code = prop["value"].partition(":")
        set_value = prop.get("set_value", prop["value"])
        roles[prop["get"]] = ("char getter" if prop["value"] == MODEL_CHAR else
                              "nullable object getter" if form == "nullable" and code in MODEL_NULLABLE_OBJECTS
                              else MODEL_WRITTEN_VALUES.get(set_value, "getter"))
        if prop["set"]:
            lists = prop["value"].split(":")[0] in MODEL_LIST_FORMS
            # An interface's value comes back in a record: it may be a Python implementation.
            kept = getters[prop["get"]][-1:] == ("out_variant",)
            form, colon, _ = prop["value"].partition(":")
            generic = form if colon and form in MODEL_GENERIC_FORMS else None
            bytes_value = set_value in BYTES_CONVERTERS
            roles[prop["set"]] = ("list setter" if lists else "generic %s setter" % generic if generic else
                                  "object setter" if kept else "bytes setter" if bytes_value else
                                  "guid setter" if set_value == "uuid" else
                                  "any setter" if set_value == MODEL_ANY else "setter")
    return roles


def generic_collection_code(entry, setter):
    """The generic code of the list or array the property of that setter holds."""
    return next(prop["value"] for prop in entry["properties"] if prop["set"] == setter).split(":", 1)[1]


def model_function(entry, role, name, result, params, name_ref):
    """The template function answering one entry of a structure or class."""
    types = [STANDIN_C_TYPES[token] for token in (result,) + tuple(params)]
    owner = "kClass_%s" % entry["code"]
    if role is not None and role.startswith("copy "):
        return "model_copy_constructor<%s, %s, %s, %s>" % (owner, name_ref, types[1], role[len("copy "):])
    if role == "constructor":
        return "model_constructor<%s>" % ", ".join([owner, name_ref] + types[1:])
    if role == "char getter" and tuple(params) == ("self",) and result == "object":
        return "model_char_getter<%s>" % name_ref
    if role == "date time getter" and tuple(params) == ("self",) and result == "object":
        return "model_date_time_getter<%s>" % name_ref
    if role == "guid getter" and tuple(params) == ("self",) and result == "object":
        return "model_guid_getter<%s>" % name_ref
    if role == "guid setter" and tuple(params) == ("self", "guid"):
        return "model_guid_setter<%s>" % name_ref
    if role == "any setter" and tuple(params) == ("self", "variant"):
        return "model_any_setter<%s>" % name_ref
    if role == "nullable object getter" and tuple(params) == ("self", "out_nullable"):
        code = next(prop["value"] for prop in entry["properties"] if prop["get"] == name).partition(":")[2]
        return "model_nullable_object_getter<%s, NullableObject::%s>" % (name_ref, MODEL_NULLABLE_OBJECTS[code])
    if role == "getter" and tuple(params) == ("self",) and result in MODEL_RESULTS:
        return "model_getter<%s, %s>" % (name_ref, types[0])
    if role == "getter" and tuple(params) == ("self", "out_variant") and result in catalogue.IGNORED_RESULTS:
        return "model_record_getter<%s, %s>" % (name_ref, types[0])
    if role == "getter" and tuple(params) in (("self", "out_nullable"), ("self", "out_nullable_word")):
        return "model_nullable_getter<%s, %s>" % (name_ref, types[2][:-2])
    if role == "setter" and tuple(params) in (("self", "nullable"), ("self", "nullable_word"),
                                              ("self", "nullable_value")):
        return "model_nullable_setter<%s, %s>" % (name_ref, types[2])
    if role == "object setter" and tuple(params) == ("self", "variant"):
        return "model_object_setter<%s>" % name_ref
    if role == "generic list setter" and tuple(params) == ("self", "variant"):
        return "model_generic_list_setter<%s, %s_code>" % (name_ref, name_ref)
    if role == "generic array setter" and tuple(params) == ("self", "variant"):
        return "model_generic_array_setter<%s, %s_code>" % (name_ref, name_ref)
    if role == "bytes setter" and tuple(params) == ("self", "bytes"):
        return "model_bytes_setter<%s>" % name_ref
    if role == "list setter" and tuple(params) == ("self", "variant"):
        return "model_list_setter<%s>" % name_ref
    if role == "setter" and len(params) == 2 and params[1] in MODEL_STORED:
        return "model_setter<%s, %s>" % (name_ref, types[2])
    if name in MODEL_BUILTINS and entry["kind"] != "structure":
        return "%s<%s>" % (name, owner)
    if params and params[0] == "self":
        return "model_instance_entry<%s>" % ", ".join([name_ref, types[0]] + types[2:])
    return "default_entry<%s>" % ", ".join([name_ref] + types)


# The raster images of the file-format classes (standin/runtime/format_image.h):
# a class derived from RasterImage in the namespace of a format FileFormat
# names (the first part below FileFormats, in upper case).
FORMATS_NAMESPACE = "Zorvik.Imaging.FileFormats."
RASTER_IMAGE_TYPE = "Zorvik.Imaging.RasterImage"
IMAGE_TYPE = "Zorvik.Imaging.Image"
INTERFACE_CONVERTER_KINDS = ("interface", "sealed_interface")
# A format class's own file format answers its member, whatever made the object.
FILE_FORMAT_GETTER = ("get_FileFormat", "u64", ("self",))


def format_file_format(model, namespace, entry):
    """The FileFormat value a format class's images answer; None for any
    other class."""
    if entry["kind"] != "class" or not namespace.startswith(FORMATS_NAMESPACE):
        return None
    if RASTER_IMAGE_TYPE not in standin_type_chain(model, namespace, entry):
        return None
    members = dict(model.enumerations["FileFormat"][1]["members"])
    return members.get(namespace[len(FORMATS_NAMESPACE):].split(".")[0].upper())


def format_source(model, params):
    """(form, position) of where a format constructor's image comes from: the
    first width and height, path, stream or image among its parameters, none
    without parameters; None for none of them."""
    if not params:
        return "none", 0
    for position, (_, converter) in enumerate(params):
        following = params[position + 1][1] if position + 1 < len(params) else None
        if converter == "int32" and following == "int32":
            return "size", position
        # A narrower size (a GIF frame's UInt16 pair) only by its keywords.
        if (converter == following == "uint16"
                and (params[position][0], params[position + 1][0]) == ("width", "height")):
            return "size", position
        if converter in ("string", "stream"):
            return {"string": "path", "stream": "stream"}[converter], position
        if converter in model.types and IMAGE_TYPE in standin_type_chain(model, *model.types[converter]):
            return "image", position
    return None


def ancestors_with_namespaces(model, entry):
    """(namespace, entry) of each ancestor, nearest first."""
    chain = []
    while entry.get("base"):
        namespace, entry = model.types[entry["base"]]
        chain.append((namespace, entry))
    return chain


def kept_fields(model, entry, attempt, tokens):
    """Per argument of a constructor, how it is kept: (field, form, code) of
    the property of its keyword (the class's or an ancestor's), stored as
    its setter stores a value of that native type (a read-only one as its
    getter reads it): a number or a handle (`value`, a structure's box too),
    an interface value (`object`), an array of its code, a text or a byte
    array; None for an argument no such property takes as it comes."""
    properties = {}
    for owner in [entry] + [found for _, found in ancestors_with_namespaces(model, entry)]:
        signatures = {name: (result, params) for name, result, params in owner["entries"]}
        for prop in owner["properties"]:
            properties.setdefault(prop["python"], (prop, signatures))
    kept = []
    for (keyword, _), token in zip(attempt["params"], tokens):
        prop, signatures = properties.get(keyword, (None, None))
        kept.append(None if prop is None else kept_form(model, prop, signatures, token))
    return kept


def kept_form(model, prop, signatures, token):
    """(field, form, code) of a constructor argument of that native type kept
    as the property; None where the property stores no such value."""
    field = prop["get"][len("get_"):]
    value = prop.get("set_value", prop["value"]) if prop["set"] else prop["value"]
    form, colon, code = value.partition(":")
    getter_result, getter_params = signatures[prop["get"]]
    if prop["set"]:
        stored = signatures[prop["set"]][1][1:]
        if stored != (token,):
            return None
    elif getter_params == ("self", "out_variant"):
        stored = ("variant",)
    elif getter_params != ("self",):
        return None
    else:
        stored = (getter_result,)
    if colon and form == "array" and token == "variant":
        return field, "array", code
    if colon:
        return None
    if value in BYTES_CONVERTERS and token == "bytes":
        return field, "bytes", None
    if value == "string" and token == "string":
        return field, "text", None
    if token in MODEL_NUMBERS and (prop["set"] or stored == (token,)):
        return field, "value", None
    found = model.index.find(value)
    kind = None if found is None else found[1].get("kind")
    if token == "variant" and kind in INTERFACE_CONVERTER_KINDS and getter_params == ("self", "out_variant"):
        return field, "object", None
    if token == "variant" and kind == "structure" and getter_result == "handle":
        return field, "value", None
    if token == "handle" and kind == "class" and getter_result == "handle":
        return field, "value", None
    return None


def kept_array_line(array, kept):
    """The KeptField array of a constructor's arguments."""
    rows = ["{%s, KeptForm::%s, %s}" % (c_string(k[0]), k[1], c_string(k[2]) if k[2] else "nullptr")
            if k else "{nullptr, KeptForm::value, nullptr}" for k in kept]
    return "constexpr KeptField %s[] = {%s};" % (array, ", ".join(rows or ["{nullptr, KeptForm::value, nullptr}"]))


def raster_twins(model, entry, name, result, params):
    """The wrapper classes of the ancestors with the same entry, nearest first."""
    return [catalogue.wrapper_class_name(namespace, ancestor["name"], ancestor["code"])
            for namespace, ancestor in ancestors_with_namespaces(model, entry)
            if (name, result, tuple(params)) in {(n, r, tuple(p)) for n, r, p in ancestor["entries"]}]


def constructor_forms(entry):
    """The constructor attempts of a type and its static factories answering
    the type itself, each as {"entry", "params"}."""
    factories = []
    for method in entry["methods"]:
        statics = method.get("static_overloads",
                             method.get("overloads", []) if method["kind"] in ("static", "static_noargs") else [])
        factories += [{"entry": overload["entry"], "params": overload["params"]}
                      for overload in statics if overload["result"] == entry["name"]]
    return entry["constructors"] + factories


def format_entry_lines(model, entry, position, name, result, params, function, format_class):
    """(lines, function) of an entry of a raster image class: an own entry
    an ancestor has too answers as the ancestor's hand-written one on the
    stand-in's images; and of a format class, a constructor or factory from
    a size, path, stream or image makes a format image, and its file format
    is its member."""
    code, name_ref = entry["code"], "kName_%s_%d" % (entry["code"], position)
    types = [STANDIN_C_TYPES[token] for token in (result,) + tuple(params)]
    attempt = next((attempt for attempt in constructor_forms(entry) if attempt["entry"] == name), None)
    if attempt is not None and not format_class:
        return [], function
    if attempt is not None:
        source = format_source(model, attempt["params"])
        if source is None:
            return [], function
        array = "kKept_%s_%d" % (code, position)
        lines = [kept_array_line(array, kept_fields(model, entry, attempt, params))]
        return lines, "format_constructor<%s>" % ", ".join(
            ["kFormat_%s" % code, name_ref, "FormatSource::" + source[0], str(source[1]), array] + types[1:])
    if format_class and (name, result, tuple(params)) == FILE_FORMAT_GETTER:
        return [], "format_file_format_getter<kFormat_%s, %s>" % (code, name_ref)
    twins = raster_twins(model, entry, name, result, params) if params[:1] == ("self",) else []
    if not twins or name.startswith("btp_"):
        return [], function
    array = "kTwins_%s_%d" % (code, position)
    lines = ["constexpr const char *%s[] = {%s, nullptr};" % (array, ", ".join(c_string(twin) for twin in twins))]
    return lines, "format_entry<%s>" % ", ".join([name_ref, "&" + function, array] + [types[0]] + types[2:])


def standin_enumeration_block(namespace, entry):
    code = entry["code"]
    underlying = C_TYPES[catalogue.UNDERLYING_C_TYPES[entry["underlying"]]]
    lines = ["constexpr EnumInfo kEnum_%s{%s, %s};" % (
                 code, c_string(catalogue.wrapper_class_name(namespace, entry["name"], code)),
                 c_string(namespace + "." + entry["name"])),
             "const MethodEntry kMethods_%s[] = {ZSTANDIN_ENUM_ENTRIES(%s, kEnum_%s)};" % (code, underlying, code)]
    return len(catalogue.ENUMERATION_ENTRIES), lines, code, False


def keeping_constructor(model, entry, position, name, params, function):
    """(lines, function) of a constructor of the model: one keeping the
    arguments of a property's keyword as that property, where it has any."""
    attempt = next(attempt for attempt in entry["constructors"] if attempt["entry"] == name)
    kept = kept_fields(model, entry, attempt, params)
    if not any(kept):
        return [], function
    code = entry["code"]
    array = "kKeeps_%s_%d" % (code, position)
    types = [STANDIN_C_TYPES[token] for token in params]
    return [kept_array_line(array, kept)], "model_keeping_constructor<%s>" % ", ".join(
        ["kClass_%s" % code, "kName_%s_%d" % (code, position), array] + types)


def standin_type_block(model, namespace, entry):
    code = entry["code"]
    modelled = entry["kind"] in MODEL_KINDS
    lines = ["constexpr char kWrapper_%s[] = %s;" % (code, c_string(catalogue.wrapper_class_name(
        namespace, entry["name"], code)))]
    roles = {}
    file_format = format_file_format(model, namespace, entry) if modelled else None
    raster = modelled and entry["kind"] == "class" and RASTER_IMAGE_TYPE in standin_type_chain(model, namespace, entry)
    if modelled:
        lines += model_class_lines(model, namespace, entry)
        roles = model_roles(model, entry)
    if file_format is not None:
        lines.append("constexpr FormatImageClass kFormat_%s{kClass_%s, %dull};" % (code, code, file_format))
    interface = entry["kind"] in INTERFACE_KINDS
    if interface:
        lines.append("constexpr ManagedInterface kInterface_%s{kWrapper_%s, %s};" % (
            code, code, c_string(namespace + "." + entry["name"])))
    rows = []
    for position, (name, result, params) in enumerate(type_entries(entry)):
        name_ref = "kName_%s_%d" % (code, position)
        if modelled:
            function = model_function(entry, roles.get(name), name, result, params, name_ref)
            if raster:
                format_lines, function = format_entry_lines(model, entry, position, name, result, params, function,
                                                            file_format is not None)
                lines += format_lines
            if function.startswith("model_constructor<"):
                keeping_lines, function = keeping_constructor(model, entry, position, name, params, function)
                lines += keeping_lines
        elif interface and name in INTERFACE_BUILTINS:
            function = "%s<kInterface_%s>" % (name, code)
        else:
            types = [STANDIN_C_TYPES[token] for token in (result,) + tuple(params)]
            function = "default_entry<%s>" % ", ".join([name_ref] + types)
        if name_ref in function:
            lines.append('constexpr EntryName %s{kWrapper_%s, "%s"};' % (name_ref, code, name))
        if name_ref + "_code" in function:
            lines.append('constexpr char %s_code[] = "%s";' % (name_ref, generic_collection_code(entry, name)))
        rows.append('    {kWrapper_%s, "%s", entry_address<&%s>},' % (code, name, function))
    lines += ["const MethodEntry kMethods_%s[] = {" % code] + rows + ["};"]
    return len(rows), lines, code, modelled


def standin_blocks(model):
    """(entries, lines, code, modelled) of every enumeration and type."""
    blocks = []
    for data in model.namespaces:
        blocks += [standin_enumeration_block(data["namespace"], entry) for entry in data["enumerations"]]
        blocks += [standin_type_block(model, data["namespace"], entry) for entry in data.get("types", [])]
    return blocks


def standin_chunks(model):
    """The blocks of each generated source, in order."""
    chunks, size = [[]], 0
    for block in standin_blocks(model):
        if size and size + block[0] > STANDIN_SOURCE_ENTRIES:
            chunks.append([])
            size = 0
        chunks[-1].append(block)
        size += block[0]
    return chunks


def standin_class_source(blocks):
    lines = [HEADER, '#include "standin/runtime/enum_class.h"', '#include "standin/runtime/format_image.h"',
             '#include "standin/runtime/interface_types.h"', '#include "standin/runtime/model_entries.h"', "",
             "namespace zstandin {", "namespace {", ""]
    for _, block_lines, _, _ in blocks:
        lines += block_lines
    lines.append("")
    for _, _, code, _ in blocks:
        lines.append("const MethodTableRegistrar kRegistrar_%s({ZORVIK_ASSEMBLY_NAME, MethodOrigin::generated, "
                     "kMethods_%s, std::size(kMethods_%s)});" % (code, code, code))
    classes = ["&kClass_%s" % code for _, _, code, modelled in blocks if modelled]
    if classes:
        lines += ["const ModelClass *const kModelClasses[] = {%s};" % ", ".join(classes),
                  "const ModelClassRegistrar kModelRegistrar(kModelClasses, std::size(kModelClasses));"]
    lines += ["", "} // namespace", "} // namespace zstandin", ""]
    return "\n".join(lines)


def standin_managed_classes(model):
    """The header naming the wrapper class, managed type and base of every
    built class, structure and interface, for the stand-in's hand-written
    classes (kManaged_<code>, bases first)."""
    lines = [HEADER, "#ifndef ZORVIK_GENERATED_STANDIN_MANAGED_CLASSES_H",
             "#define ZORVIK_GENERATED_STANDIN_MANAGED_CLASSES_H", "",
             '#include "standin/runtime/class_builtins.h"', "", "namespace zstandin {", ""]
    for namespace, what, entry in model.order:
        if what != "type":
            continue
        base = "&kManaged_%s" % model.types[entry["base"]][1]["code"] if entry.get("base") else "nullptr"
        lines.append("inline constexpr ManagedClass kManaged_%s{%s, %s, %s};" % (
            entry["code"], c_string(catalogue.wrapper_class_name(namespace, entry["name"], entry["code"])),
            c_string(namespace + "." + entry["name"]), base))
    lines += ["", "} // namespace zstandin", "", "#endif", ""]
    return "\n".join(lines)


def standin_file_names(model):
    return ["standin_classes_%d.cpp" % index for index in range(len(standin_chunks(model)))] + \
        ["standin_reverse.cpp"] + list(generate_generic.STANDIN_SOURCES) + list(generate_array.STANDIN_SOURCES) + \
        list(generate_lists.STANDIN_SOURCES)


def standin_files(model):
    files = {"standin_classes_%d.cpp" % index: standin_class_source(blocks)
             for index, blocks in enumerate(standin_chunks(model))}
    files["standin_reverse.cpp"] = standin_reverse_source(model)
    files["standin_managed_classes.h"] = standin_managed_classes(model)
    files.update(generate_generic.standin_files(model))
    files.update(generate_array.standin_files(model))
    files.update(generate_lists.standin_files(model))
    return files


# How the stand-in's reverse-call driver passes each native C type from a
# 64-bit word (a VariantArg takes two: its kind, then its value).
STANDIN_WORD_ARGUMENTS = {
    "int32_t": "static_cast<int32_t>(w[%d])", "uint32_t": "static_cast<uint32_t>(w[%d])",
    "int16_t": "static_cast<int16_t>(w[%d])", "uint16_t": "static_cast<uint16_t>(w[%d])",
    "uint8_t": "static_cast<uint8_t>(w[%d])", "uint64_t": "w[%d]",
    "void *": "reinterpret_cast<void *>(w[%d])", "PyObject *": "reinterpret_cast<PyObject *>(w[%d])",
    "int32_t *": "reinterpret_cast<int32_t *>(w[%d])",
}
# A by-reference Boolean's words: its value, the changed flag's and the new
# value's addresses.
STANDIN_BY_REF_BOOL = ["int32_t", "int32_t *", "int32_t *"]

def standin_reverse_source(model):
    """The signature of every reverse-table position, with a thunk that calls
    the entry from 64-bit words, for the stand-in's reverse-call driver."""
    lines = [HEADER, '#include "standin/runtime/reverse_driver.h"', "", "namespace zstandin {", "namespace {", ""]
    thunks, rows = {}, []
    for reverse in model.reverse_table():
        natives, words, arguments = [], 0, []
        for form, _, native in reverse.params:
            if form == "ByRefBool":
                # The value, then where the changed flag and the new value go.
                arguments.append(", ".join(STANDIN_WORD_ARGUMENTS[word] % (words + i)
                                           for i, word in enumerate(STANDIN_BY_REF_BOOL)))
                natives += STANDIN_BY_REF_BOOL
                words += len(STANDIN_BY_REF_BOOL)
                continue
            if native == "VariantArg":
                arguments.append("VariantArg{static_cast<uint32_t>(w[%d]), reinterpret_cast<void *>(w[%d])}"
                                 % (words, words + 1))
                words += 2
            else:
                arguments.append(STANDIN_WORD_ARGUMENTS[native] % words)
                words += 1
            natives.append(native)
        result = None
        if reverse.result is not None:
            result = reverse.result[1]
        key = (tuple(natives), result)
        if key not in thunks:
            name = "kThunk%d" % len(thunks)
            thunks[key] = name
            storage = c_declaration(result, "*") if result else None
            pointer = ["PyObject *"] + natives + ([storage] if storage else []) + ["PyObject **"]
            call = ["impl"] + arguments + (["static_cast<%s>(result)" % storage] if storage else []) + ["slots"]
            lines.append("int %s(void *entry, PyObject *impl, [[maybe_unused]] const uint64_t *w, "
                         "[[maybe_unused]] void *result, PyObject **slots) {" % name)
            lines.append("    return reinterpret_cast<int (*)(%s)>(entry)(%s);" % (", ".join(pointer), ", ".join(call)))
            lines.append("}")
        rows.append("    {%s, %s, %s, %d, %d, %s}," % (
            c_string(reverse.name), c_string(" ".join(native.replace(" ", "") for native in natives)),
            c_string(reverse.result[1].replace(" ", "") if reverse.result else ""), words, reverse.slot_count,
            thunks[key]))
    lines += ["", "} // namespace", "",
              "const ReverseSignature kReverseSignatures[ZORVIK_REVERSE_ENTRY_COUNT] = {"] + rows + \
             ["};", "", "} // namespace zstandin", ""]
    return "\n".join(lines)


def input_files(api_dir):
    """Every file the generator reads over the catalogue folder api_dir: its
    namespace files, the generic catalogue it takes and the generator's own
    modules (those imported from its folder)."""
    api_dir = os.path.abspath(api_dir or catalogue.default_api_dir())
    tools = os.path.dirname(os.path.abspath(__file__))
    modules = sorted(os.path.abspath(module.__file__) for module in list(sys.modules.values())
                     if getattr(module, "__file__", None) and
                     os.path.dirname(os.path.abspath(module.__file__)) == tools)
    return catalogue.catalogue_files(api_dir) + [generic.path_of(api_dir)] + modules


def main(argv):
    if argv[1:] == ["inputs"]:
        print("\n".join(input_files(os.environ.get("ZORVIK_API_DIR"))))
        return 0
    if argv[1:] == ["list-module"]:
        model = Model(catalogue.load(os.environ.get("ZORVIK_API_DIR")))
        for name in [name for data in model.namespaces for name in namespace_file_names(data)] + \
                ["type_sequence.cpp", "reverse_table.cpp", "generic_callbacks.cpp", "thunks.cpp"] + \
                list(generate_generic.SOURCES) + list(generate_nullable.SOURCES) + \
                list(generate_lists.SOURCES) + \
                list(generate_array.SOURCES):
            print(name)
        return 0
    if len(argv) == 3 and argv[1] == "standin-samples":
        # The stand-in's own sample classes (standin/samples), one source.
        model = Model(catalogue.load(os.environ.get("ZORVIK_API_DIR")))
        os.makedirs(argv[2], exist_ok=True)
        write_if_changed(os.path.join(argv[2], "standin_samples.cpp"),
                         standin_class_source([block for chunk in standin_chunks(model) for block in chunk]))
        return 0
    if argv[1:] == ["list-standin"]:
        print("\n".join(standin_file_names(Model(catalogue.load(os.environ.get("ZORVIK_API_DIR"))))))
        return 0
    if len(argv) != 3 or argv[1] not in ("module", "standin"):
        sys.stderr.write(__doc__)
        return 2
    target, out_dir = argv[1], argv[2]
    model = Model(catalogue.load(os.environ.get("ZORVIK_API_DIR")))
    if target == "module":
        files = module_files(model)
    else:
        files = standin_files(model)

    os.makedirs(out_dir, exist_ok=True)
    for name, text in files.items():
        write_if_changed(os.path.join(out_dir, name), text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
