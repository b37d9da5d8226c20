"""A fault sweep generated from the API catalogue.

Every entry of every type the module presents, and of every enumeration, is
made to raise a managed exception through the Python member that uses it: the
caller gets exactly the module's RuntimeError, the entry was really called
once, the member then answers as it did before the fault and no handle is
left behind.  Then, in fresh
interpreters, every table fails to bind (at its last entry, then at its
first): each guarded path raises the binding text and the unguarded paths
still answer."""
import collections
import gc
import json
import os
import sys
import time
import unittest

REPO_ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(REPO_ROOT, "tools"))

import catalogue  # noqa: E402  (tools/ is not a package)
import generate  # noqa: E402

import _core_objects as native  # noqa: E402
import _wrapper_enums as enum_converters  # noqa: E402
import zorvik.imaging as imaging  # noqa: E402
from support import procs, standin  # noqa: E402
from support.leaks import setUpModule, tearDownModule  # noqa: E402,F401

INJECTED = "System.InvalidOperationException"
# Entries no Python member can reach, by (wrapper class, entry): the reason.
UNREACHABLE = {}

# One catalogued type or enumeration: its wrapper class, catalogue entry and
# the Python type the module made of it.
Item = collections.namedtuple("Item", "name class_name entry python enumeration")


def proxy_error(exception_type, message):
    """What the module makes of a managed exception."""
    return "Proxy error(%s): %s" % (exception_type, message)


def binding_error(class_name, method):
    return ("While initializing the host for the '%s (Assembly=%s)' type, an error occurred - Method '%s' not "
            "found (error=%d)" % (class_name, standin.ASSEMBLY, method, standin.METHOD_NOT_FOUND))


def python_object(namespace, name):
    found = imaging
    for part in generate.python_type_name(namespace, name).split(".")[2:]:
        found = getattr(found, part)
    return found


def method_forms(method):
    """(takes the instance, overloads) per form of a catalogued method."""
    if method["kind"] == "mixed":
        return [(False, method["static_overloads"]), (True, method["instance_overloads"])]
    return [(method["kind"] != "static", method["overloads"])]


def entry_names(item):
    """Every entry of the item's host table, in binding order."""
    if item.enumeration:
        return [name for name, _, _ in catalogue.ENUMERATION_ENTRIES]
    return [name for name, _, _ in generate.type_entries(item.entry)]


class Holder:
    """Holds a managed reference object the way interface instances do."""

    def __init__(self):
        self._qelsc2p_handle = native.new_safe_handle(standin.new_object("Zorvik.Imaging.Thing", "swept"))


class Model:
    """The presented types and the enumerations of the catalogue, and for
    each entry the Python member that calls it."""

    def __init__(self):
        self.types, self.enumerations, self.by_name = [], [], {}
        for data in catalogue.load():
            namespace = data["namespace"]
            # Classes join once the stand-in gives their instances real
            # objects: instance members of an unbound instance never reach
            # an entry.
            for entry in data["types"]:
                if entry["kind"] == "structure":
                    self.add(self.types, namespace, entry, False)
            for entry in data["enumerations"]:
                self.add(self.enumerations, namespace, entry, True)

    def add(self, items, namespace, entry, enumeration):
        item = Item(entry["name"], catalogue.wrapper_class_name(namespace, entry["name"], entry["code"]), entry,
                    python_object(namespace, entry["name"]), enumeration)
        items.append(item)
        self.by_name[item.name] = item

    def items(self):
        return self.types + self.enumerations

    # ---- synthetic values ---------------------------------------------------

    def synthetic(self, converter, making=()):
        """A valid argument for a parameter converter."""
        plain = {"int32": 1, "int64": 1, "float": 1.0, "double": 1.0, "bool": True}
        if converter in plain:
            return plain[converter]
        if converter == "out_int32":
            return []
        item = self.by_name.get(converter)
        if item is None:
            raise LookupError("no synthetic value for converter %r" % converter)
        if item.enumeration:
            return first_member(item)
        return self.default_instance(item, making)

    def default_instance(self, item, making=()):
        """An instance made with the parameterless constructor, or else the
        first constructor that works with synthetic arguments."""
        if item.name in making:
            raise LookupError("%s needs itself to be made" % item.name)
        attempts = sorted(item.entry["constructors"], key=lambda attempt: bool(attempt["params"]))
        for attempt in attempts:
            try:
                return item.python(*[self.synthetic(converter, making + (item.name,))
                                     for _, converter in attempt["params"]])
            except (LookupError, TypeError, RuntimeError):
                continue
        raise LookupError("no constructor of %s works with synthetic arguments" % item.name)

    def arguments(self, params):
        return [self.synthetic(converter) for _, converter in params]

    # ---- members --------------------------------------------------------------
    # Each caller is prepare(): it makes the instance and the arguments and
    # gives the call itself, so that nothing but the call reaches an entry.

    def callers(self, item):
        """{entry: (Python member, prepare)} of every entry a member reaches."""
        if item.enumeration:
            return self.enumeration_builtins(item)
        found = {}
        for attempt in item.entry["constructors"]:
            found[attempt["entry"]] = ("%s(...)" % item.name, self.constructor(item, attempt["params"]))
        for method in item.entry["methods"]:
            for instance, overloads in method_forms(method):
                for overload in overloads:
                    where = "%s%s.%s" % (item.name, "()" if instance else "", method["python"])
                    found[overload["entry"]] = (where, self.method(item, instance, method["python"],
                                                                   overload["params"]))
        for prop in item.entry["properties"]:
            found[prop["get"]] = ("%s().%s" % (item.name, prop["python"]), self.getter(item, prop["python"]))
            if prop["set"] is not None:
                found[prop["set"]] = ("%s().%s = ..." % (item.name, prop["python"]),
                                      self.setter(item, prop["python"], prop["value"]))
        for member in item.entry["statics"]:
            found[member["entry"]] = ("%s.%s" % (item.name, member["python"]), self.static(item, member["python"]))
        builtins = self.type_builtins(item)
        for name, _, _ in catalogue.BUILTIN_SETS[item.entry["builtins"]]:
            if name in builtins:
                found[name] = builtins[name]
        return found

    def constructor(self, item, params):
        def prepare():
            arguments = self.arguments(params)
            return lambda: item.python(*arguments)
        return prepare

    def method(self, item, instance, python, params):
        def prepare():
            member = getattr(self.default_instance(item) if instance else item.python, python)
            arguments = self.arguments(params)
            return lambda: member(*arguments)
        return prepare

    def getter(self, item, python):
        def prepare():
            instance = self.default_instance(item)
            return lambda: getattr(instance, python)
        return prepare

    def setter(self, item, python, converter):
        def prepare():
            instance, value = self.default_instance(item), self.synthetic(converter)
            return lambda: setattr(instance, python, value)
        return prepare

    @staticmethod
    def static(item, python):
        return lambda: lambda: getattr(item.python, python)

    def type_builtins(self, item):
        cls = item.python

        def on_another(name):
            def prepare():
                other = self.default_instance(item)
                return lambda: getattr(cls, name)(other)
            return prepare

        def cast_from():
            instance, target = self.default_instance(item), cls._type_of()
            return lambda: instance._cast_from(target)

        return {
            "btp_TypeOf": ("%s._type_of()" % item.name, lambda: cls._type_of),
            "btp_CastTo": ("%s._cast_to(x)" % item.name, on_another("_cast_to")),
            "btp_CastFrom": ("%s()._cast_from(type)" % item.name, cast_from),
            "btp_ReInterpretObj": ("%s._reinterpret_obj(None)" % item.name,
                                   lambda: lambda: cls._reinterpret_obj(None)),
            "btp_CastAs": ("%s._cast_as(x)" % item.name, on_another("_cast_as")),
            "btp_IsAssignable": ("%s._is_assignable(x)" % item.name, on_another("_is_assignable")),
            "btp_GetTpExtraBind": ("%s._qelsc2p_gettpextrabind()" % item.name,
                                   lambda: cls._qelsc2p_gettpextrabind),
            "btp_GetTpExtraTie": ("%s._qelsc2p_gettpextratie()" % item.name, lambda: cls._qelsc2p_gettpextratie),
        }

    @staticmethod
    def enumeration_builtins(item):
        cls, member = item.python, first_member(item)

        def on_reference(name):
            def prepare():
                reference = Holder()
                return lambda: getattr(cls, name)(reference)
            return prepare

        return {
            "btp_TypeOf": ("%s._type_of()" % item.name, lambda: cls._type_of),
            "btp_CastTo": ("%s._cast_to(x)" % item.name, on_reference("_cast_to")),
            "btp_ReInterpretObj": ("%s._reinterpret_obj(None)" % item.name,
                                   lambda: lambda: cls._reinterpret_obj(None)),
            "btp_AsUniEnum": ("%s.%s._as_uni_enum()" % (item.name, member.name), lambda: member._as_uni_enum),
            "btp_CastAs": ("%s._cast_as(x)" % item.name, on_reference("_cast_as")),
            "btp_IsAssignable": ("%s._is_assignable(x)" % item.name, on_reference("_is_assignable")),
            "btp_GetType": ("%s.%s.get_type()" % (item.name, member.name), lambda: member.get_type),
        }


def first_member(item):
    return item.python[item.entry["members"][0][0]]


class SweepCase(unittest.TestCase):
    """Prints a one-line summary of a sweep when the runner is verbose."""

    def run(self, result=None):
        self.verbose = getattr(result, "showAll", False)
        return super().run(result)

    def summary(self, text):
        if self.verbose:
            sys.stderr.write("\n%s\n" % text)


class ManagedExceptionSweep(SweepCase):
    @classmethod
    def setUpClass(cls):
        cls.model = Model()

    def test_every_entry_is_reached_by_a_member(self):
        for item in self.model.items():
            with self.subTest(item.name):
                reached = set(self.model.callers(item))
                unreachable = {entry for class_name, entry in UNREACHABLE if class_name == item.class_name}
                self.assertEqual(reached & unreachable, set(), "listed as unreachable but reached")
                self.assertEqual(sorted(reached | unreachable), sorted(entry_names(item)))

    def test_every_entry_raises_through_its_member(self):
        started = time.monotonic()
        swept = survived = 0
        gc.collect()
        for item in self.model.items():
            for entry, (member, prepare) in self.model.callers(item).items():
                with self.subTest(type=item.name, entry=entry, member=member):
                    swept += 1
                    self.sweep_entry(item.class_name, entry, prepare)
                    survived += 1
        self.assertEqual(swept, sum(len(entry_names(item)) for item in self.model.items()) - len(UNREACHABLE))
        self.summary("fault sweep: %d entries swept (%d types, %d enumerations), %d faults survived, %d unreachable, "
                     "%.1f s" % (swept, len(self.model.types), len(self.model.enumerations), survived,
                                 len(UNREACHABLE), time.monotonic() - started))

    def sweep_entry(self, class_name, entry, prepare):
        message = "swept " + entry
        live, bad = standin.live_handles(), standin.bad_handle_count()
        before = answer(prepare())
        call = prepare()
        raised = standin.exception_count()
        standin.clear_call_log()
        standin.enable_call_log()
        standin.throw_next(class_name, entry, INJECTED, message)
        failure = None
        try:
            call()
        except Exception as error:  # noqa: BLE001  (any other exception is a finding)
            failure = error.with_traceback(None)  # its frames would keep the arguments alive
        finally:
            standin.enable_call_log(False)
            standin.clear_throws()
        self.assertIsNotNone(failure, "the call succeeded")
        self.assertIs(type(failure), RuntimeError, repr(failure))
        self.assertEqual(failure.args, (proxy_error(INJECTED, message),))
        self.assertIsNone(failure.__cause__)
        self.assertIsNone(failure.__context__)
        self.assertEqual(standin.call_log().count(class_name + "." + entry), 1, "the entry was called once")
        self.assertEqual(standin.exception_count() - raised, 1)
        self.assertEqual(standin.last_exception(), "%s: %s" % (INJECTED, message))
        self.assertEqual(answer(prepare()), before, "the member answers as before the fault")
        del call, failure
        if standin.live_handles() != live:
            gc.collect()  # a full collection per entry would cost most of the sweep's time
        self.assertEqual(standin.live_handles(), live, "managed handles leaked or lost")
        self.assertEqual(standin.bad_handle_count(), bad, "bad handle use")


def answer(call):
    """What a call gives, comparable between calls: the error's type and text,
    or the result's type (a cast result's status and value type)."""
    try:
        result = call()
    except Exception as error:  # noqa: BLE001
        return type(error).__name__, str(error)
    if hasattr(result, "status"):
        return "cast", result.status, type(result.value).__name__
    return "result", type(result).__name__


# ---- binding failures ------------------------------------------------------------
# Each path is (label, guarded, call).  A guarded path checks the validity of
# the type's table before anything else, so its arguments need not be valid:
# no instance of a type whose table failed can be made.

def outcome(call):
    """What a call gave, in a form that crosses a pipe."""
    try:
        result = call()
    except Exception as error:  # noqa: BLE001
        return [type(error).__name__, str(error), error.__cause__ is None]
    if hasattr(result, "status"):
        result = (result.status, result.value)
    return ["ok", repr(result)]


def placeholder(model, converter):
    """A synthetic argument, None where it would be an instance of a type."""
    item = model.by_name.get(converter)
    return None if item is not None and not item.enumeration else model.synthetic(converter)


def type_paths(model, item):
    cls = item.python
    paths = [("%s.__new__" % item.name, True, lambda: cls.__new__(cls))]
    for position, attempt in enumerate(item.entry["constructors"]):
        arguments = [placeholder(model, converter) for _, converter in attempt["params"]]
        paths.append(("constructor %d" % position, True, lambda arguments=arguments: cls(*arguments)))
    for method in item.entry["methods"]:
        for instance, overloads in method_forms(method):
            if not instance:
                arguments = [placeholder(model, converter) for _, converter in overloads[0]["params"]]
                member = getattr(cls, method["python"])
                paths.append((method["python"], True, lambda member=member, arguments=arguments: member(*arguments)))
    for static in item.entry["statics"]:
        paths.append((static["python"], True, lambda python=static["python"]: getattr(cls, python)))
    paths += [(name, True, lambda function=getattr(cls, name): function(None))
              for name in ("_cast_to", "_reinterpret_obj", "_cast_as", "_is_assignable")]
    paths += [(name, True, getattr(cls, name)) for name in ("_type_of", "_qelsc2p_gettpextrabind",
                                                             "_qelsc2p_gettpextratie") if hasattr(cls, name)]
    paths.append(("_qelsc2p_asserttp", False, cls._qelsc2p_asserttp))
    return paths


def converters_serve(name):
    """Whether the native test module has converters of the enumeration."""
    try:
        enum_converters.to_managed(name, None)
    except KeyError:
        return False
    except TypeError:
        return True
    raise AssertionError("%s converted None" % name)


def enumeration_paths(item):
    cls, member = item.python, first_member(item)
    paths = [(name, True, lambda function=getattr(cls, name): function(None))
             for name in ("_cast_to", "_reinterpret_obj", "_cast_as", "_is_assignable")]
    paths += [("_type_of", True, cls._type_of), ("_as_uni_enum", True, member._as_uni_enum),
              ("get_type", True, member.get_type), ("_cast_from", False, lambda: member._cast_from(1)),
              ("_qelsc2p_asserttp", False, cls._qelsc2p_asserttp)]
    if converters_serve(item.name):
        # The native module's own enumeration: its table has failed too
        # before its converters are asked.
        native_type = getattr(enum_converters, item.name)
        own = native_type[member.name]
        paths += [("native _type_of", True, native_type._type_of),
                  ("converters", False, lambda: (enum_converters.to_managed(item.name, own),
                                                 enum_converters.to_python(item.name, int(own)) is own))]
    return paths


def report_binding_failures():
    """Prints one JSON row per path of every item: [class, label, guarded,
    outcome].  Run in an interpreter whose bindings fail."""
    model = Model()
    for item in model.items():
        paths = enumeration_paths(item) if item.enumeration else type_paths(model, item)
        for label, guarded, call in paths:
            print(json.dumps([item.class_name, label, guarded, outcome(call)]))


class BindingFailureSweep(SweepCase):
    def failing_at(self, which, pick):
        """Every table fails at the entry pick(entries) gives."""
        started = time.monotonic()
        model = Model()
        failing = {item.class_name: pick(entry_names(item)) for item in model.items()}
        done = procs.run_python("import test_fault_sweep\ntest_fault_sweep.report_binding_failures()",
                                ZORVIK_STANDIN_FAIL_BIND=";".join("%s:%s" % pair for pair in failing.items()))
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        rows = [json.loads(line) for line in done.stdout.decode().splitlines()]
        self.assertEqual({class_name for class_name, _, _, _ in rows}, set(failing))
        items = {item.class_name: item for item in model.items()}
        for class_name, label, guarded, result in rows:
            item = items[class_name]
            with self.subTest(type=item.name, path=label):
                if guarded:
                    expected = ["TypeError", binding_error(class_name, failing[class_name]), True]
                elif label == "_qelsc2p_asserttp":
                    expected = ["ok", "Ellipsis" if item.enumeration else "True"]
                elif label == "_cast_from":
                    expected = ["ok", "(0, None)"]
                else:
                    expected = ["ok", "(%d, True)" % item.entry["members"][0][1]]
                self.assertEqual(result, expected)
        self.assertIn("converters", {label for _, label, _, _ in rows}, "no converter reached")
        guarded = sum(1 for row in rows if row[2])
        self.summary("binding sweep, %s entries: %d tables failed (%d types, %d enumerations), %d guarded paths "
                     "refused, %d unguarded paths answered, %.1f s"
                     % (which, len(failing), len(model.types), len(model.enumerations), guarded, len(rows) - guarded,
                        time.monotonic() - started))

    def test_last_entries_fail(self):
        self.failing_at("last", lambda entries: entries[-1])

    def test_first_entries_fail(self):
        self.failing_at("first", lambda entries: entries[0])


if __name__ == "__main__":
    unittest.main()
