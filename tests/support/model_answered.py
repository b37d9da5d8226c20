"""The method entries (call_*) of the stand-in's hand-written classes that
no hand-written body answers, read from the stand-in's own tables, and the
list standin/README.md keeps of them with why ("Entries the model answers").

A structure or class is hand-written when any of its entries is.  An entry of
a raster image class answers through an ancestor's hand-written entry of the
same name and signature on the stand-in's images (format_entry of
standin/runtime/format_image.h), so it has that body."""
import functools
import os
import re
import sys

from support import standin

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools"))

import catalogue  # noqa: E402  (tools/ is not a package)

README = os.path.join(ROOT, "standin", "README.md")
HEADING = "### Entries the model answers"
RASTER_IMAGE = "Zorvik.Imaging.RasterImage"
_OVERLOAD = re.compile(r"^call_\d+_")


def method_name(entry):
    """The managed method of an entry name: call_003_DrawImage -> DrawImage."""
    return _OVERLOAD.sub("", entry)


def _ancestors(index, entry):
    chain = []
    while entry.get("base"):
        namespace, entry = index.find(entry["base"])
        chain.append((namespace, entry))
    return chain


@functools.lru_cache(maxsize=None)
def namespaces():
    return catalogue.load()


@functools.lru_cache(maxsize=None)
def index():
    return catalogue.Index(namespaces())


@functools.lru_cache(maxsize=None)
def classes():
    """((namespace, entry, wrapper class), ...) of every hand-written
    structure and class."""
    found = []
    for data in namespaces():
        for entry in data["types"]:
            if entry["kind"] in ("class", "structure"):
                wrapper = catalogue.wrapper_class_name(data["namespace"], entry["name"], entry["code"])
                if any(standin.is_hand_written(wrapper, name) for name, _, _ in entry["entries"]):
                    found.append((data["namespace"], entry, wrapper))
    return tuple(found)


def bodiless_entries():
    """{(class, entry)} of the call_* entries of the hand-written classes that
    the model's default answers (class: the short name)."""
    bodiless = set()
    for namespace, entry, wrapper in classes():
        ancestors = _ancestors(index(), entry)
        raster = RASTER_IMAGE in [namespace + "." + entry["name"]] + [n + "." + e["name"] for n, e in ancestors]
        for name, result, params in entry["entries"]:
            if not name.startswith("call_") or standin.is_hand_written(wrapper, name):
                continue
            if raster and params[:1] == ("self",) and any(
                    (name, result, tuple(params)) in {(n, r, tuple(p)) for n, r, p in ancestor["entries"]}
                    and standin.is_hand_written(catalogue.wrapper_class_name(n, ancestor["name"], ancestor["code"]),
                                                name)
                    for n, ancestor in ancestors):
                continue
            bodiless.add((entry["name"], name))
    return bodiless


GETTER_HEADING = "### Getters of what another member keeps"


@functools.lru_cache(maxsize=None)
def stand_in_classes():
    """((namespace, entry, wrapper class, ancestors), ...) of every class whose
    objects the stand-in's own code makes: the hand-written classes and every
    class derived from RasterImage (format images)."""
    found = []
    for data in namespaces():
        for entry in data["types"]:
            if entry["kind"] not in ("class", "structure"):
                continue
            ancestors = _ancestors(index(), entry)
            wrapper = catalogue.wrapper_class_name(data["namespace"], entry["name"], entry["code"])
            raster = RASTER_IMAGE in [data["namespace"] + "." + entry["name"]] + [
                n + "." + e["name"] for n, e in ancestors]
            if raster or any(standin.is_hand_written(wrapper, name) for name, _, _ in entry["entries"]):
                found.append((data["namespace"], entry, wrapper, ancestors))
    return tuple(found)


def _has_body(getter, namespace, entry, ancestors):
    """Whether the class's getter, or the nearest ancestor's of that name
    (which answers on the stand-in's images), is hand-written."""
    for owner_namespace, owner in [(namespace, entry)] + ancestors:
        if any(name == getter for name, _, _ in owner["entries"]):
            wrapper = catalogue.wrapper_class_name(owner_namespace, owner["name"], owner["code"])
            if standin.is_hand_written(wrapper, getter):
                return True
    return False


def view_getters():
    """{(class, getter): source getter} of the read-only getters of those
    classes, without a body, named as another property of the class or an
    ancestor with a prefix (FrameLeft of Left, IsInterlaced of Interlaced):
    a view of what that property keeps."""
    views = {}
    for namespace, entry, _, ancestors in stand_in_classes():
        owners = [entry] + [owner for _, owner in ancestors]
        setters = {name for owner in owners for name, _, _ in owner["entries"] if name.startswith("set_")}
        fields = {prop["get"][len("get_"):] for owner in owners for prop in owner["properties"] if prop["get"]}
        for prop in entry["properties"]:
            getter = prop["get"]
            if not getter or prop["set"] or "set_" + getter[len("get_"):] in setters:
                continue
            name = getter[len("get_"):]
            sources = sorted(field for field in fields if field != name and name.endswith(field)
                             and name[:-len(field)] in ("Frame", "Is"))
            if sources and not _has_body(getter, namespace, entry, ancestors):
                views[(entry["name"], getter)] = "get_" + sources[0]
    return views


def getter_has_body(owner, getter):
    for namespace, entry, _, ancestors in stand_in_classes():
        if entry["name"] == owner:
            return _has_body(getter, namespace, entry, ancestors)
    raise KeyError(owner)


def getter_rows():
    """[(classes, getters, why)] of the README's table of getters that read a
    default, with why."""
    return _table_rows(GETTER_HEADING, 3)


def _table_rows(heading, width):
    found, inside, tables = [], False, 0
    with open(README, encoding="utf-8") as readme:
        for line in readme:
            if line.startswith("#"):
                inside = line.strip() == heading
                continue
            cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
            if inside and line.startswith("|") and len(cells) == width and not set(cells[0]) <= set("-: ") \
                    and cells[0] != "classes":
                found.append((_names(cells[0]), _names(cells[1]), cells[2]))
    return found


def _names(cell):
    return [name.strip().strip("`") for name in cell.split(",") if name.strip()]


def rows():
    """[(classes, methods, why)] of the README's table: each row names
    classes and methods (every form of a method that has no body)."""
    found, inside = [], False
    with open(README, encoding="utf-8") as readme:
        for line in readme:
            if line.startswith("#"):
                inside = line.strip() == HEADING
                continue
            cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
            if inside and line.startswith("|") and len(cells) == 3 and cells[0] != "classes" \
                    and not set(cells[0]) <= set("-: "):
                found.append((_names(cells[0]), _names(cells[1]), cells[2]))
    return found
