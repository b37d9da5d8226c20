"""Loader and validator of the managed API catalogue under api/.

Every managed namespace has one file, api/<path>/catalogue.py (the root
namespace "Zorvik.Imaging" is api/catalogue.py itself), holding exactly one
dict literal.  The files are data, never code: they are read with
ast.literal_eval, so nothing in them runs.  Everything that generates code from
the catalogue goes through load(), which refuses a catalogue that breaks any
rule below with a CatalogueError naming the file and the entry.

Run as a script to print a summary of the catalogue.
"""

import ast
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
ENUMERATION_KEYS = ("name", "code", "base", "underlying", "converters",
                    "member_count", "members")

# Eight upper-case hex digits; a ninth "1" marks the second of two types that
# share a short name.
CODE_PATTERN = re.compile(r"[0-9A-F]{8}1?\Z")
SHORT_NAME_PATTERN = re.compile(r"[A-Z][A-Za-z0-9]*\Z")
MEMBER_NAME_PATTERN = re.compile(r"[A-Z][A-Z0-9]*(?:_[A-Z0-9]+)*\Z")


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


def _check_enumeration(path, index, entry):
    name = entry.get("name") if isinstance(entry, dict) else None
    where = "enumeration %r (entry %d)" % (name, index)
    _check_keys(path, where, entry, ENUMERATION_KEYS)

    def fail(problem):
        _fail(path, where, problem)

    if not isinstance(name, str) or not SHORT_NAME_PATTERN.match(name):
        fail("name must be a capitalised identifier")
    code = entry["code"]
    if not isinstance(code, str) or not CODE_PATTERN.match(code):
        fail("code %r is not 8 upper-case hex digits (optionally followed by 1)" % (code,))
    for key, allowed in (("base", BASES), ("underlying", tuple(UNDERLYING_RANGES)),
                         ("converters", CONVERTERS)):
        if entry[key] not in allowed:
            fail("%s %r is not one of %s" % (key, entry[key], ", ".join(allowed)))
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
    if not isinstance(data["enumerations"], list):
        _fail(path, "namespace file", "enumerations must be a list")
    names = {}
    for index, entry in enumerate(data["enumerations"]):
        _check_enumeration(path, index, entry)
        if entry["name"] in names:
            _fail(path, "enumeration %r (entry %d)" % (entry["name"], index),
                  "short name already used by entry %d" % names[entry["name"]])
        names[entry["name"]] = index
    return data


def load(api_dir=None):
    """Read and validate the whole catalogue; return the namespace dicts."""
    api_dir = os.path.abspath(api_dir or default_api_dir())
    files = catalogue_files(api_dir)
    if not files:
        raise CatalogueError("%s: no %s found" % (api_dir, FILE_NAME))
    namespaces = []
    codes = {}
    for path in files:
        data = load_file(path, api_dir)
        for index, entry in enumerate(data["enumerations"]):
            where = "%s: enumeration %r (entry %d)" % (path, entry["name"], index)
            if entry["code"] in codes:
                raise CatalogueError("%s: code %s already used by %s"
                                     % (where, entry["code"], codes[entry["code"]]))
            codes[entry["code"]] = where
        namespaces.append(data)
    return namespaces


def main():
    namespaces = load()
    total_enumerations = total_members = 0
    for data in namespaces:
        enumerations = data["enumerations"]
        members = sum(len(entry["members"]) for entry in enumerations)
        flags = sum(entry["base"] == "IntFlag" for entry in enumerations)
        print("%-40s %4d enumerations (%d flags), %5d members"
              % (data["namespace"], len(enumerations), flags, members))
        total_enumerations += len(enumerations)
        total_members += members
    print("%-40s %4d enumerations, %5d members in %d namespaces"
          % ("total", total_enumerations, total_members, len(namespaces)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
