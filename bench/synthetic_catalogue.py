"""Writes a catalogue of the API's full size: the real catalogue, plus copies
of its enumerations and types under made-up namespaces, names and codes.

    python3 bench/synthetic_catalogue.py OUT_DIR [--api DIR]

OUT_DIR/ (a new folder, or one this script wrote before) gets the real
catalogue files unchanged and one namespace file per copy, in the folder of a
namespace of the package tree that the catalogue does not describe (the
tree's order, the private subtree left out: every type registers in its own
submodule, as the full API's will), whose every enumeration and type is
renamed <Name>CopyNN under a fresh code.  A copy's
members name the copy's own types where the copy has them, the real ones
otherwise.  Copies are cut to the full API's counts (FULL_SIZE), a copy
keeping a prefix of each list so that bases stay before what derives from
them; copied types get extra one-overload methods until the catalogue holds
the full number of host-table entries, copied enumerations extra members
until it holds the full number of members.

Copied interfaces keep their bases but no members: the reverse-entry table
has the full API's size already, so a copy adds interface types but no
reverse entries.  Not a
test; the build takes the folder through -DZORVIK_API_DIR (bench/scale.py).
"""
import argparse
import copy
import os
import re
import shutil
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import catalogue  # noqa: E402

# The full API: enumerations and their members, structures and classes
# (static classes too), Python-implementable interfaces, host-table entries
# of them all (builtins included).  Every enumeration is catalogued: the
# members are theirs.
FULL_SIZE = {"enumerations": 263, "members": 2806, "types": 870, "interfaces": 50, "entries": 35000}
SUBMODULES_H = os.path.join(ROOT, "module", "submodules.h")
# Fresh codes count up from here, skipping any the catalogue uses.
FIRST_CODE = 0x5C000000


def host_entries(entry):
    return len(entry["entries"]) + len(catalogue.BUILTIN_SETS[entry["builtins"]])


def size_of(namespaces):
    """The FULL_SIZE counts of a list of namespace dicts."""
    enumerations = [e for data in namespaces for e in data["enumerations"]]
    types = [t for data in namespaces for t in data["types"]]
    return {
        "enumerations": len(enumerations),
        "members": sum(len(e["members"]) for e in enumerations),
        "types": sum(t["kind"] != "interface" for t in types),
        "interfaces": sum(t["kind"] == "interface" for t in types),
        "entries": len(enumerations) * len(catalogue.ENUMERATION_ENTRIES) + sum(host_entries(t) for t in types),
    }


class Codes:
    def __init__(self, namespaces):
        self.used = {e["code"] for data in namespaces for key in ("enumerations", "types") for e in data[key]}
        self.next = FIRST_CODE

    def fresh(self):
        while "%08X" % self.next in self.used:
            self.next += 1
        code = "%08X" % self.next
        self.used.add(code)
        return code


def renamed_converter(converter, names):
    return names.get(converter, converter)


def rename_members(entry, old_name, names):
    """Points a copied type's converters, base, owners and base interfaces at
    the copy's types; its constructor entries take its new name."""
    constructor = "_" + old_name

    def renamed_entry(name):
        return name[:-len(constructor)] + "_" + entry["name"] if name.startswith("ctor_") else name

    entry["entries"] = [(renamed_entry(name), result, params) for name, result, params in entry["entries"]]
    for attempt in entry["constructors"]:
        attempt["entry"] = renamed_entry(attempt["entry"])

    def params(items):
        return [(keyword, renamed_converter(converter, names)) for keyword, converter in items]

    def overloads(items):
        for overload in items:
            overload["params"] = params(overload["params"])
            if "result" in overload:
                overload["result"] = renamed_converter(overload["result"], names)

    overloads(entry["constructors"])
    for method in entry["methods"]:
        for key in ("overloads", "static_overloads", "instance_overloads"):
            overloads(method.get(key, []))
    for member in entry["properties"] + entry["statics"]:
        member["value"] = renamed_converter(member["value"], names)
    if entry.get("base"):
        entry["base"] = names.get(entry["base"], entry["base"])
    for key in ("shared_owners", "bases"):
        if key in entry:
            entry[key] = [names.get(name, name) for name in entry[key]]


def strip_interface(entry):
    """A copied interface without members: it adds no reverse entries."""
    entry.update(entries=[], methods=[], properties=[])
    for key in ("constructors", "statics"):  # the loader's defaults, not keys of an interface
        entry.pop(key)
    entry["entry_count"] = host_entries(entry)


def pad_type(entry, count):
    """Adds `count` one-overload methods taking and giving an int32, after
    the type's own methods (a static class gets static ones)."""
    static = entry["kind"] == "static_class"
    after = sum(1 for name, _, _ in entry["entries"] if name.startswith(("ctor_", "call_")))
    added, methods = [], []
    for number in range(count):
        name = "call_000_BenchPad%d" % number
        added.append((name, "i32", ("i32",) if static else ("self", "i32")))
        methods.append({"python": "bench_pad%d" % number, "kind": "static" if static else "instance",
                        "overloads": [{"entry": name, "params": [("value", "int32")], "result": "int32"}]})
    entry["entries"][after:after] = added
    entry["methods"] += methods
    entry["entry_count"] = host_entries(entry)


def pad_enumeration(entry, count):
    """Adds `count` members valued past the enumeration's largest."""
    start = max(value for _, value in entry["members"]) + 1
    entry["members"] += [("BENCH_EXTRA_%d" % i, start + i) for i in range(count)]
    entry["member_count"] = len(entry["members"])


def free_namespaces(namespaces):
    """The package tree's namespaces no catalogue file describes, in the
    tree's order, the private subtree left out."""
    with open(SUBMODULES_H, encoding="utf-8") as header:
        modules = re.findall(r'\{"zorvik\.imaging\.([a-z0-9_.]+)", -?\d+, (?:true|false)\}', header.read())
    used = {data["namespace"].lower() for data in namespaces}
    free = []
    for module in modules:
        namespace = ".".join(catalogue.ROOT_NAMESPACE) + "." + module
        if not any(part.startswith("_") for part in module.split(".")) and namespace.lower() not in used:
            free.append(namespace)
    return free


def copy_names(taken, suffix):
    """The names of one copy's types: `<Name><suffix>`, and for the second and
    later of several sharing a short name (in different namespaces, one
    copy namespace holding them all) `<Name><suffix>B`, `C`, ... Keyed by
    qualified name, and by short name where one type alone has it, as a
    reference may name it."""
    names, seen = {}, {}
    for namespace, entry in taken:
        count = seen[entry["name"]] = seen.get(entry["name"], 0) + 1
        mark = "" if count == 1 else chr(ord("A") + count - 1)
        names[namespace + "." + entry["name"]] = entry["name"] + suffix + mark
    for namespace, entry in taken:
        if seen[entry["name"]] == 1:
            names[entry["name"]] = names[namespace + "." + entry["name"]]
    return names


def make_copies(namespaces):
    """The copy namespaces that bring the catalogue to FULL_SIZE."""
    real = size_of(namespaces)
    free = free_namespaces(namespaces)
    codes = Codes(namespaces)
    # (namespace, entry) of each kind, in catalogue order.
    enumerations = [(data["namespace"], e) for data in namespaces for e in data["enumerations"]]
    types = [(data["namespace"], t) for data in namespaces for t in data["types"] if t["kind"] != "interface"]
    interfaces = [(data["namespace"], t) for data in namespaces for t in data["types"] if t["kind"] == "interface"]
    wanted = {key: FULL_SIZE[key] - real[key] for key in ("enumerations", "types", "interfaces")}
    copies = []
    while any(wanted.values()):
        suffix = "Copy%02d" % (len(copies) + 1)
        taken = {}
        for key, source in (("enumerations", enumerations), ("types", types), ("interfaces", interfaces)):
            taken[key] = [(namespace, copy.deepcopy(entry)) for namespace, entry in source[:wanted[key]]]
            wanted[key] -= len(taken[key])
        names = copy_names([item for key in taken for item in taken[key]], suffix)
        for key in taken:
            for namespace, entry in taken[key]:
                old_name, entry["name"] = entry["name"], names[namespace + "." + entry["name"]]
                entry["code"] = codes.fresh()
                if key != "enumerations":
                    rename_members(entry, old_name, names)
        taken = {key: [entry for _, entry in taken[key]] for key in taken}
        for entry in taken["interfaces"]:
            strip_interface(entry)
        # Registration order: interfaces after the classes, as a copy's
        # interfaces derive only from each other.
        if len(copies) == len(free):
            raise SystemExit("the package tree has no namespace left for copy %s" % suffix)
        copies.append({"namespace": free[len(copies)], "enumerations": taken["enumerations"],
                       "types": taken["types"] + taken["interfaces"]})
    pad(namespaces, copies)
    return copies


def spread(total, count):
    """`total` split into `count` near-equal parts."""
    return [total // count + (i < total % count) for i in range(count)]


def pad(namespaces, copies):
    size = size_of(namespaces + copies)
    types = [t for data in copies for t in data["types"] if t["kind"] != "interface"]
    for entry, count in zip(types, spread(max(0, FULL_SIZE["entries"] - size["entries"]), len(types))):
        pad_type(entry, count)
    enumerations = [e for data in copies for e in data["enumerations"] if e["base"] == "IntEnum"
                    and e["underlying"] == "Int32"]
    for entry, count in zip(enumerations, spread(max(0, FULL_SIZE["members"] - size["members"]),
                                                 len(enumerations))):
        pad_enumeration(entry, count)


# Marks a folder this script wrote, the only kind it empties.
MARKER = ".synthetic-catalogue"


def write(out_dir, api_dir, copies):
    """The real catalogue and the copies in out_dir: a new or empty folder,
    or one this script wrote before, which is emptied first."""
    if os.path.isdir(out_dir) and os.listdir(out_dir):
        if not os.path.isfile(os.path.join(out_dir, MARKER)):
            raise SystemExit("%s holds files this script did not write: name a new folder" % out_dir)
        shutil.rmtree(out_dir)
    os.makedirs(out_dir, exist_ok=True)
    open(os.path.join(out_dir, MARKER), "w").close()
    for path in catalogue.catalogue_files(api_dir):
        target = os.path.join(out_dir, os.path.relpath(path, api_dir))
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copyfile(path, target)
    for data in copies:
        folder = os.path.join(out_dir, *[part.lower() for part in data["namespace"].split(".")[2:]])
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, catalogue.FILE_NAME), "w", encoding="utf-8") as out:
            out.write("# Written by bench/synthetic_catalogue.py: copies of the catalogue's types.\n")
            out.write(repr(data) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("out_dir")
    parser.add_argument("--api", default=catalogue.default_api_dir(), help="the real catalogue (default: api/)")
    args = parser.parse_args()
    copies = make_copies(catalogue.load(args.api))
    write(args.out_dir, args.api, copies)
    size = size_of(catalogue.load(args.out_dir))
    print(", ".join("%d %s" % (size[key], key) for key in FULL_SIZE))
    return 0


if __name__ == "__main__":
    sys.exit(main())
