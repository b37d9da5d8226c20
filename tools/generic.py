"""The catalogue of generic instances (api/_generic/instances.py): its reader,
its validator and what is derived from it (the instances of each kind, their
names and the positions of the Python-sequence callback tables).  Standard
library only, like tools/catalogue.py."""

import ast
import os
import re

FILE_PATH = os.path.join("_generic", "instances.py")
ROOT_NAMESPACE = ("Zorvik", "Imaging")

# Forms of a generic code: the managed collections that have a host table (a
# Python type of their own unless `_host`), the nullable converter pair and the
# callback tables through which the managed side reads a Python collection.
# An array is one of values (`array`) or of a file-format class or interface
# (`format_array`); `array_in` is an input-only array: its converter from
# Python and an assignability-only host table, no Python type.
MANAGED_FORMS = ("array", "format_array", "list", "ilist", "ilist_host", "icol", "icol_host", "iterable")
ARRAY_FORMS = ("array", "format_array", "array_in")
FORMS = MANAGED_FORMS + ("array_in", "nullable", "sequence_callbacks", "iterator_callbacks", "element_callbacks")
COLLECTION_KINDS = ("enumerable", "enumerator", "list", "ilist", "icol")
TEMPLATE_KINDS = COLLECTION_KINDS + ("array",)
TEMPLATE_KEYS = ("python_type", "managed_class", "host", "entries", "builtins", "validity")
# What a validity state may read besides the kinds' host tables.
VALIDITY_PROTOCOLS = ("idisposable", "protocol_array")
# The one entry an input-only array's host table binds (of the builtins).
INPUT_ARRAY_ENTRIES = ("btp_IsAssignable",)
# Runtime types that are elements themselves; their table positions follow
# those of the library's types.
RUNTIME_ELEMENTS = ("Boolean", "Byte[]", "DateTime", "Double", "Int16", "Int32", "Int64", "Object", "SByte",
                    "Single", "String", "TimeSpan", "UInt16", "UInt32", "UInt64")
CODE_PATTERN = re.compile(r"[0-9A-F]{8}\Z")
ELEMENT_PATTERN = re.compile(r"[A-Z][A-Za-z0-9]*(?:\.[A-Z][A-Za-z0-9]*)*(?:\[\]|\?)?\Z")

# The totals the managed interop assembly is built with.
TOTALS = {
    "enumerables": 76, "typed_enumerables": 3, "enumerators": 76, "lists": 10,
    "ilist_tables": 5, "ilist_types": 4, "icol_tables": 5, "icol_types": 1, "nullables": 7,
    "callback_tables": 124,
    "value_arrays": 41, "full_arrays": 28, "output_arrays": 8, "input_arrays": 5, "value_array_types": 36,
    "format_arrays": 31, "format_arrays_from_python": 24,
}
# The element kinds of the format arrays: what the catalogue says of their
# elements, so checked against the namespace files.
FORMAT_ARRAY_ELEMENTS = {"class": 29, "interface": 2}
TYPED_ENUMERABLES = ("1345708E", "1C150A13", "98B5B8CE")

# Slots of the callback tables, each with the status that reports a failure.
LIST_SLOTS = (("get_item", -1),)
LIST_ELEMENT_SLOTS = (("set_item", -1), ("add", -1), ("insert", -1), ("remove", -1), ("contains", -1),
                      ("index_of", -2))
SEQUENCE_SLOTS = (("get_item", -1),)
SEQUENCE_ELEMENT_SLOTS = (("contains", -1), ("index_of", -2))
ITERATOR_SLOTS = (("iter_next", 2),)


class GenericError(ValueError):
    """The generic catalogue is malformed or its totals are wrong."""


def path_of(api_dir):
    """The generic catalogue of an API folder; a folder without one (a
    synthetic catalogue) uses the project's."""
    path = os.path.join(api_dir, FILE_PATH)
    if os.path.exists(path):
        return path
    return os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "api", FILE_PATH)


class Instance:
    """One generic code: its element and forms."""

    def __init__(self, code, element, forms):
        self.code = code
        self.element = element
        self.forms = forms

    def has(self, form):
        return form in self.forms

    @property
    def is_enumerable(self):
        # Every managed collection of a code is enumerated through its
        # enumerable and enumerator tables.
        return any(form in MANAGED_FORMS for form in self.forms)

    @property
    def is_runtime(self):
        return self.element in RUNTIME_ELEMENTS or self.base_element in RUNTIME_ELEMENTS

    @property
    def array_form(self):
        """`array`, `format_array`, `array_in` or None."""
        return next((form for form in self.forms if form in ARRAY_FORMS), None)

    @property
    def has_array_type(self):
        return self.array_form in ("array", "format_array")

    @property
    def takes_python_array(self):
        # An array has a converter from Python exactly when the managed side
        # can read a Python list or sequence of its element: through the
        # element's callback tables.
        return self.array_form is not None and self.has("sequence_callbacks")

    @property
    def repeat_by_zero_reads(self):
        """Repetition by zero reads every element of a value array, none of a
        format array (the managed side sees those reads)."""
        return self.array_form == "array"

    @property
    def base_element(self):
        """The element of a nested array or a nullable, else the element."""
        return self.element.rstrip("[]?") if self.element != "Byte[]" else self.element

    @property
    def order_key(self):
        # Names compare character by character after lower-casing, so "." and
        # "[" sort before letters and a name before its extensions.
        return (self.is_runtime, self.element.lower())


class CallbackTable:
    """One position of the table of Python-sequence callback tables."""

    def __init__(self, access, instance, slots):
        self.access = access          # "pylist", "pyseq" or "pyiter"
        self.instance = instance
        self.slots = slots            # ((name, failure status), ...)

    @property
    def name(self):
        return "m_pygn_%s_%s_pytocsfx" % (self.access, self.instance.code)

    def function(self, slot):
        return "fn_clbk_%s_%s_%s" % (self.access, self.instance.code, slot)


class Generic:
    """The validated generic catalogue and what derives from it."""

    def __init__(self, templates, instances):
        self.templates = templates
        self.instances = instances

    def instance(self, code):
        """The instance of a generic code, or None."""
        return next((instance for instance in self.instances if instance.code == code), None)

    def of_form(self, form):
        return [instance for instance in self.instances if instance.has(form)]

    @property
    def enumerables(self):
        return [instance for instance in self.instances if instance.is_enumerable]

    @property
    def typed_enumerables(self):
        return self.of_form("iterable")

    def python_types(self):
        """(kind, code, name) of each generic type with a Python type of its
        own, in the order of the kinds' templates, then by code: the types of
        zorvik.imaging._tiblor._generic."""
        members = {"enumerable": self.typed_enumerables, "enumerator": self.enumerables,
                   "list": self.of_form("list"), "ilist": self.of_form("ilist"), "icol": self.of_form("icol")}
        return [(kind, instance.code, self.templates[kind]["python_type"] + instance.code)
                for kind in COLLECTION_KINDS for instance in members[kind]]

    @property
    def arrays(self):
        """Every array instance, input-only ones included, by code."""
        return [instance for instance in self.instances if instance.array_form is not None]

    def array_types(self):
        """(code, name) of each array with a Python type, by code."""
        return [(instance.code, self.templates["array"]["python_type"] + instance.code)
                for instance in self.arrays if instance.has_array_type]

    def array_host_entries(self, instance):
        """What an array's host table binds: every entry and the builtins, or
        the assignability test alone for an input-only array."""
        template = self.templates["array"]
        return template["entries"] + template["builtins"] if instance.has_array_type else INPUT_ARRAY_ENTRIES

    def host_entries(self, kind, instance):
        """The entries a host table of `kind` binds for an instance: the
        builtin block only where the instance has a Python type of that kind."""
        template = self.templates[kind]
        typed = any(code == instance.code for own, code, _ in self.python_types() if own == kind)
        return template["entries"] + (template["builtins"] if typed else ())

    def callback_tables(self):
        """The tables in position order: the list tables (an iterator table
        right behind its list table), then the sequence tables."""
        ordered = sorted(self.of_form("sequence_callbacks"), key=lambda instance: instance.order_key)
        tables = []
        for instance in ordered:
            extra = LIST_ELEMENT_SLOTS if instance.has("element_callbacks") else ()
            tables.append(CallbackTable("pylist", instance, LIST_SLOTS + extra))
            if instance.has("iterator_callbacks"):
                tables.append(CallbackTable("pyiter", instance, ITERATOR_SLOTS))
        for instance in ordered:
            extra = SEQUENCE_ELEMENT_SLOTS if instance.has("element_callbacks") else ()
            tables.append(CallbackTable("pyseq", instance, SEQUENCE_SLOTS + extra))
        return tables

    def totals(self):
        return {
            "enumerables": len(self.enumerables), "typed_enumerables": len(self.typed_enumerables),
            "enumerators": len(self.enumerables), "lists": len(self.of_form("list")),
            "ilist_tables": len(self.of_form("ilist")) + len(self.of_form("ilist_host")),
            "ilist_types": len(self.of_form("ilist")),
            "icol_tables": len(self.of_form("icol")) + len(self.of_form("icol_host")),
            "icol_types": len(self.of_form("icol")), "nullables": len(self.of_form("nullable")),
            "callback_tables": len(self.callback_tables()),
            **self.array_totals(),
        }

    def array_totals(self):
        values = [instance for instance in self.arrays if instance.array_form != "format_array"]
        formats = self.of_form("format_array")
        typed = [instance for instance in values if instance.has_array_type]
        return {
            "value_arrays": len(values), "value_array_types": len(typed),
            "full_arrays": sum(instance.takes_python_array for instance in typed),
            "output_arrays": sum(not instance.takes_python_array for instance in typed),
            "input_arrays": len(self.of_form("array_in")),
            "format_arrays": len(formats), "format_arrays_from_python": sum(i.takes_python_array for i in formats),
        }


def _fail(path, where, problem):
    raise GenericError("%s: %s: %s" % (path, where, problem))


def _check_templates(path, templates):
    if not isinstance(templates, dict) or sorted(templates) != sorted(TEMPLATE_KINDS):
        _fail(path, "templates", "one template per kind: %s" % ", ".join(TEMPLATE_KINDS))
    for kind, template in templates.items():
        if not isinstance(template, dict) or sorted(template) != sorted(TEMPLATE_KEYS):
            _fail(path, "template %r" % kind, "keys must be %s" % ", ".join(TEMPLATE_KEYS))
        for key in ("entries", "builtins"):
            names = template[key]
            if not isinstance(names, tuple) or not names or not all(isinstance(name, str) for name in names):
                _fail(path, "template %r" % kind, "%s must be a tuple of entry names" % key)
        validity = template["validity"]
        if not isinstance(validity, tuple) or not validity or validity[0] != kind or \
                len(set(validity)) != len(validity) or \
                not all(source in TEMPLATE_KINDS + VALIDITY_PROTOCOLS for source in validity):
            _fail(path, "template %r" % kind, "validity must be its own host table, then distinct kinds or %s"
                  % ", ".join(VALIDITY_PROTOCOLS))
    if not set(INPUT_ARRAY_ENTRIES) <= set(templates["array"]["builtins"]):
        _fail(path, "template 'array'", "builtins must hold %s" % ", ".join(INPUT_ARRAY_ENTRIES))


def _check_instance(path, index, row, elements):
    where = "instance %d" % index
    if not isinstance(row, tuple) or len(row) != 3:
        _fail(path, where, "must be (generic code, element, forms)")
    code, element, forms = row
    if not isinstance(code, str) or not CODE_PATTERN.match(code):
        _fail(path, where, "generic code %r is not eight upper-case hex digits" % (code,))
    where = "instance %s" % code
    if not isinstance(element, str) or not ELEMENT_PATTERN.match(element):
        _fail(path, where, "element %r is no type name" % (element,))
    if element in elements:
        _fail(path, where, "element %r is already the element of %s" % (element, elements[element]))
    if not isinstance(forms, tuple) or not forms or len(set(forms)) != len(forms) or \
            not all(form in FORMS for form in forms):
        _fail(path, where, "forms must be distinct names of %s" % ", ".join(FORMS))
    instance = Instance(code, element, forms)
    for form in ("iterator_callbacks", "element_callbacks", "array_in"):
        if instance.has(form) and not instance.has("sequence_callbacks"):
            _fail(path, where, "%s need sequence_callbacks" % form)
    if sum(instance.has(form) for form in ARRAY_FORMS) > 1:
        _fail(path, where, "one array form at most: %s" % ", ".join(ARRAY_FORMS))
    return instance


def load(api_dir):
    """Read and validate the generic catalogue; return a Generic."""
    path = path_of(api_dir)
    try:
        with open(path, encoding="utf-8") as handle:
            data = ast.literal_eval(handle.read())
    except (OSError, SyntaxError, ValueError, TypeError, MemoryError, RecursionError) as error:
        raise GenericError("%s: not a single literal: %s" % (path, error)) from error
    if not isinstance(data, dict) or sorted(data) != ["instances", "templates"]:
        _fail(path, "file", "must be a dict of templates and instances")
    _check_templates(path, data["templates"])
    if not isinstance(data["instances"], list):
        _fail(path, "instances", "must be a list")
    elements, codes, instances = {}, set(), []
    for index, row in enumerate(data["instances"]):
        instance = _check_instance(path, index, row, elements)
        if instance.code in codes:
            _fail(path, "instance %s" % instance.code, "generic code listed twice")
        if instances and instances[-1].code > instance.code:
            _fail(path, "instance %s" % instance.code, "instances are sorted by generic code")
        codes.add(instance.code)
        elements[instance.element] = instance.code
        instances.append(instance)
    for instance in instances:
        if instance.base_element != instance.element and instance.base_element not in elements:
            _fail(path, "instance %s" % instance.code,
                  "element %r has no instance of its own" % instance.base_element)
    by_code = {instance.code: instance for instance in instances}
    for instance in instances:
        inner = by_code.get(elements.get(instance.base_element))
        if instance.array_form and instance.element.endswith("[]") and instance.element != "Byte[]" and \
                not inner.has_array_type:
            _fail(path, "instance %s" % instance.code, "a nested array needs an array of %r with a Python type"
                  % instance.base_element)
    generic = Generic(data["templates"], instances)
    typed = sorted(instance.code for instance in generic.typed_enumerables)
    if typed != list(TYPED_ENUMERABLES):
        _fail(path, "instances", "the typed enumerables are %s, not %s" % (", ".join(typed),
                                                                        ", ".join(TYPED_ENUMERABLES)))
    for key, count in generic.totals().items():
        if count != TOTALS[key]:
            _fail(path, "instances", "%d %s, not %d" % (count, key.replace("_", " "), TOTALS[key]))
    return generic


# The forms a reference to a generic code needs: a converter (`list:<code>`)
# its Python type, a slot source (`slot_set`, `iter_slot`, `protocols`) the
# host table.  Arrays are catalogued with their own converters.
CONVERTER_FORMS = {"iterable": ("iterable",), "list": ("list",), "ilist": ("ilist",), "icollection": ("icol",),
                   "nullable": ("nullable",), "array": ARRAY_FORMS}
# Where a namespace file hands an array back to Python: its code needs a
# Python type.
RESULT_KEYS = ("result",)
SLOT_FORMS = {"iterable": MANAGED_FORMS, "ilist": ("ilist", "ilist_host"), "icol": ("icol", "icol_host")}
SLOT_KEYS = ("slot_set", "iter_slot", "protocols")
REFERENCE = re.compile(r"(?:out:|ref:)?([a-z]+):([0-9A-F]{8})\Z")


def _references(value, key=None):
    """(key, form, code) of every generic reference within a catalogue value."""
    if isinstance(value, dict):
        for inner_key, inner in value.items():
            yield from _references(inner, inner_key)
    elif isinstance(value, (list, tuple)):
        for inner in value:
            yield from _references(inner, key)
    elif isinstance(value, str):
        match = REFERENCE.match(value)
        if match:
            yield key, match.group(1), match.group(2)


def check_references(generic, namespaces):
    """Refuses a converter or slot source of the namespace files that names a
    generic code without the form it needs."""
    by_code = {instance.code: instance for instance in generic.instances}
    for data in namespaces:
        for entry in data.get("types", []):
            for key, form, code in _references(entry):
                needed = (SLOT_FORMS if key in SLOT_KEYS else CONVERTER_FORMS).get(form)
                if needed is None:
                    continue
                instance = by_code.get(code)
                if form == "array" and key in RESULT_KEYS and entry.get("kind") != "interface":
                    needed = ("array", "format_array")
                if form == "ilist" and key == "value" and entry.get("kind") == "interface":
                    # A Python implementation hands its list back: the managed
                    # side reads and changes it through the element callbacks.
                    needed = ("element_callbacks",)
                if instance is None or not any(instance.has(wanted) for wanted in needed):
                    raise GenericError("%s: %s %r: %r names no generic instance with %s"
                                       % (data["namespace"], entry.get("kind", "type"), entry.get("name"),
                                          "%s:%s" % (form, code), " or ".join(needed)))


def format_element_kind(instance, index):
    """`class` or `interface`: the catalogue's kind of a format array's
    element, or a class while nothing is said."""
    found = index.find(".".join(ROOT_NAMESPACE + (instance.element,)))
    kind = found[1]["kind"] if found is not None else "class"
    return {"sealed_interface": "interface"}.get(kind, kind)


def check_array_elements(generic, namespaces, index, totals=False):
    """Refuses a format array of anything but a class or an interface, and
    with `totals` (the project's own catalogue: a sample or synthetic one
    describes other types) element kinds that do not add up to the interop
    assembly's."""
    kinds = {"class": 0, "interface": 0}
    for instance in generic.of_form("format_array"):
        kind = format_element_kind(instance, index)
        if kind not in kinds:
            raise GenericError("instance %s: a format array's element %r is a %s, not a class or an interface"
                               % (instance.code, instance.element, kind))
        kinds[kind] += 1
    if totals and kinds != FORMAT_ARRAY_ELEMENTS:
        raise GenericError("format arrays: %s, not %s" % (_counts(kinds), _counts(FORMAT_ARRAY_ELEMENTS)))


def _counts(kinds):
    return ", ".join("%d %s elements" % (count, kind) for kind, count in sorted(kinds.items()))

