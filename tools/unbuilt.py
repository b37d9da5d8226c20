"""What the generator leaves unbuilt: the types that wait whole, the members
that wait (each built whole or not at all), the generic instances whose
element is not built, the callback tables with a slot that answers
NotImplementedError, the reverse positions that hold a place only, and the
namespace files' `pending` and `pending_interfaces` names.  Read by
`tools/catalogue.py`'s summary and by the catalogue test that keeps the
figures at zero."""

import generate
import generate_generic
import generate_nullable


class Unbuilt:
    """The figures of one model, each list sorted."""

    def __init__(self, model):
        self.waiting_types = sorted(_qualified(data, entry) for data in model.namespaces
                                    for entry in data.get("types", []) if entry["code"] in model.waiting)
        self.waiting_members = sorted(_waiting_members(model))
        instances = model.generic.instances
        self.unbuilt_instances = sorted(instance.code for instance in instances
                                        if not _instance_built(model, instance))
        self.instances = (len(instances) - len(self.unbuilt_instances), len(instances))
        tables = model.generic.callback_tables()
        self.unbuilt_tables = sorted(table.name for table in tables if not _table_built(model, table))
        self.tables = (len(tables) - len(self.unbuilt_tables), len(tables))
        reverse = model.reverse_table()
        self.unbuilt_reverse = sorted(entry.name for entry in reverse if not entry.ready)
        self.reverse = (len(reverse) - len(self.unbuilt_reverse), len(reverse))
        self.pending = sorted("%s.%s" % (data["namespace"], name) for data in model.namespaces
                              for key in ("pending", "pending_interfaces") for name in data.get(key, {}))

    def line(self):
        return ("generated: %d waiting members (%d waiting types), %d of %d generic instances, "
                "%d of %d callback tables and %d of %d reverse positions built; %d pending names"
                % ((len(self.waiting_members), len(self.waiting_types)) + self.instances + self.tables
                   + self.reverse + (len(self.pending),)))


def _qualified(data, entry):
    return "%s.%s" % (data["namespace"], entry["name"])


def _waiting_members(model):
    """"<namespace>.<type>.<python name>" of every member the module leaves
    out ("__init__" for a constructor list), a waiting type's all."""
    for data in model.namespaces:
        for entry in data.get("types", []):
            whole = entry["code"] in model.waiting
            owner = _qualified(data, entry)
            constructors = entry.get("constructors", [])
            if constructors and (whole or not all(model.overload_ready(item) for item in constructors)):
                yield owner + ".__init__"
            for method in entry.get("methods", []):
                if whole or model.method_attempts(entry, method) is None:
                    yield "%s.%s" % (owner, method["python"])
            for prop in entry.get("properties", []):
                if whole or not model.property_ready(prop):
                    yield "%s.%s" % (owner, prop["python"])
            for member in entry.get("statics", []):
                if whole or model.is_pending(member["value"]):
                    yield "%s.%s" % (owner, member["python"])
            for key in generate.SHARED_KEYS:
                for python in entry.get("shared_" + key, []):
                    if whole or not model.shared_ready(entry, key, python):
                        yield "%s.%s" % (owner, python)


def _instance_built(model, instance):
    """Its element described (what every collection form and callback
    table of it reads) and its nullable converter pair, where it has them; a
    runtime value's nullable-only code needs no element description."""
    if instance.has("nullable") and generate_nullable.nullable_of(model, instance.code) is None:
        return False
    others = [form for form in instance.forms if form != "nullable"]
    return not others or generate_generic.element_of(model, instance) is not None


def _table_built(model, table):
    """Every slot of a callback table calls its template over a built element
    that converts to managed; else the slot answers NotImplementedError."""
    element = generate_generic.element_of(model, table.instance)
    return element is not None and element.to_managed is not None and \
        all((table.access, slot) in generate.GENERIC_CALLBACK_TEMPLATES for slot, _ in table.slots)


def of_catalogue(api_dir=None):
    import catalogue
    return Unbuilt(generate.Model(catalogue.load(api_dir)))
