"""A fault sweep generated from the API catalogue.

Every entry of every structure and class the module presents, and of every
enumeration, is made to raise a managed exception through the Python member
that uses it (an inherited overload through each derived type that tries it
too): the caller gets exactly the module's RuntimeError, the entry was really
called once, the member then answers as it did before the fault and no handle
is left behind.  Then, in fresh interpreters, every table fails to bind (at
its last entry, then at its first): each guarded path raises the binding text
and the unguarded paths still answer; and a failing base table makes every
type derived from it refuse its guarded paths with the base's text as the
cause."""
import collections
import datetime
import gc
import io
import json
import os
import shutil
import struct
import sys
import tempfile
import time
import uuid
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
from support.objects import inline_handle  # noqa: E402
from zorvik import fendrel, lumiret  # noqa: E402

INJECTED = "System.InvalidOperationException"

# Entries no Python member can reach with the stand-in, as (type, entry,
# reason).  Each reason is checked: a row that stops being true fails the
# sweep.
INT64_FIRST = "the int64 attempt before it takes every int the int32 one takes"
TAG_ID_FIRST = "the tag-id attempt before it takes every TiffTags member, an int"
# The float64 converter takes every value the float32 one takes.
DOUBLE_EPSILON_FIRST = "the (float64, epsilon) attempt before it takes every value the float32 one takes"
DOUBLE_FIRST = "the float64 attempt before it takes every value the float32 one takes"
UNREACHABLE = [
    ("XmpInteger", "ctor_001_XmpInteger", INT64_FIRST),
] + [(rational, entry, reason) for rational in ("TiffRational", "TiffSRational")
     for entry, reason in (("call_002_ApproximateFraction", DOUBLE_EPSILON_FIRST),
                           ("call_003_ApproximateFraction", DOUBLE_FIRST))] + \
    [(name, "ctor_001_" + name, TAG_ID_FIRST) for name in ("TiffLong8Type", "TiffSLong8Type", "TiffIfd8Type")]
# Attempts a positional argument never reaches: an earlier one takes it, a keyword does not.
BY_KEYWORD = {("EmfMetafileHeader", "ctor_002_EmfMetafileHeader")}
# Attempts the sweep's synthetic arguments never reach, and the arguments that
# do: the sweep's images are raster images, which the RasterImage page
# attempt before the Image one takes.
OWN_ARGUMENTS = {("IcoImage", "call_001_AddPage"): lambda: [imaging.fileformats.emf.EmfImage(4, 4)]}
# The EMF header extensions' first overload takes every header subclass.
HEADER_FIRST = "the attempt before it takes every header of the type's own chain"
UNREACHABLE += [(name, "ctor_001_" + name, HEADER_FIRST)
                for name in ("EmfMetafileHeaderExtension1", "EmfMetafileHeaderExtension2")]
# An overload whose earlier twin has the same keywords, taking a float where
# it takes an int: the float converter takes ints too, so the twin is chosen.
FLOAT_TWIN = "an earlier overload with the same keywords takes floats, and ints with them"
FLOAT_CONVERTERS = ("float", "double")
# What a float converter accepts too: every int of 64 bits, and the other float.
NUMBER_CONVERTERS = FLOAT_CONVERTERS + ("int8", "uint8", "int16", "uint16", "int32", "uint32", "int64", "uint64")
STATIC_KINDS = ("static", "static_noargs")

# Types without a constructor whose objects the stand-in hands out another
# way than as an image.
INSTANCE_SOURCES = {
    "PixelDataFormat": lambda: imaging.PixelDataFormat.rgba_32_bpp,
    "NonGenericDictionary": lambda: imaging.NonGenericDictionary._reinterpret_obj(
        native.wrap("sealed", standin.new_dictionary(), lumiret.Object)),
    # Task objects reach Python as other types' results; any managed object
    # stands for one here.
    "IAsyncTask": lambda: native.wrap("sealed", standin.new_object("Zorvik.Standin.Thing", "task"),
                                      imaging.asynctask.IAsyncTask),
    # The stand-in paints with solid brushes only.
    "Brush": lambda: imaging.brushes.SolidBrush(imaging.Color.black),
}

# Arguments of the plain converters, made afresh for every call (a string is
# a path in the sweep's folder where there is one).
PLAIN_ARGUMENTS = {
    "int32": lambda: 1, "int64": lambda: 1, "int8": lambda: 1, "uint8": lambda: 1, "int16": lambda: 1, "uint16": lambda: 1,
    "uint32": lambda: 1, "uint64": lambda: 1, "float": lambda: 1.0, "double": lambda: 1.0, "bool": lambda: True,
    "out_int32": list, "string": lambda: "x", "stream": io.BytesIO, "bytes": lambda: b"x",
    "writable_bytes": lambda: bytearray(4), "object": lambda: 1, "ilist": list,
    "timespan": datetime.timedelta, "file_mode": lambda: next(iter(fendrel.FileMode)),
    "datetime": lambda: datetime.datetime(2020, 1, 2), "uuid": lambda: uuid.UUID(int=1), "char": lambda: "c",
}
# The parameter converter of a nullable's runtime element (a library type's
# is its name).
NULLABLE_ELEMENTS = {"Int32": "int32", "Boolean": "bool", "TimeSpan": "timespan", "DateTime": "datetime"}

# One catalogued type or enumeration: its wrapper class, catalogue entry, the
# Python type the module made of it, and its namespace.
Item = collections.namedtuple("Item", "name class_name entry python enumeration namespace")
# One way to an entry: the declaring type, the entry, a label, the kind of
# member, whether it needs an instance, and prepare() (below).
Path = collections.namedtuple("Path", "owner entry member kind instance prepare")


def proxy_error(exception_type, message):
    """What the module makes of a managed exception."""
    return "Proxy error(%s): %s" % (exception_type, message)


def binding_error(class_name, method):
    return ("While initializing the host for the '%s (Assembly=%s)' type, an error occurred - Method '%s' not "
            "found (error=%d)" % (class_name, standin.ASSEMBLY, method, standin.METHOD_NOT_FOUND))


REFERENCED = "one or more refereced type is not initialized"


def python_object(namespace, name, root=imaging, owner=None):
    """The Python type of a catalogued name, below `root` (the package or one
    of its submodules); a nested enumeration is found in its owner's
    dictionary."""
    found = root
    for part in generate.python_type_name(namespace, owner or name).split(".")[2:]:
        found = getattr(found, part)
    return getattr(found, name) if owner else found


def entry_names(item):
    """Every entry of the item's host table, in binding order."""
    if item.enumeration:
        return [name for name, _, _ in catalogue.ENUMERATION_ENTRIES]
    return [name for name, _, _ in generate.type_entries(item.entry)]


def raster_file(width, height):
    """An image in the stand-in's format, 32 bits a pixel."""
    return b"ZSRI" + struct.pack("<iiB3x", width, height, 32) + bytes(4 * width * height)


def is_bound(instance):
    return instance is not None and inline_handle(instance) != 0


class Holder:
    """Holds a managed reference object the way interface instances do."""

    def __init__(self):
        self._qelsc2p_handle = native.new_safe_handle(standin.new_object("Zorvik.Imaging.Thing", "swept"))


class Model:
    """The presented types and the enumerations of the catalogue, and for
    each entry the Python member that calls it.  With a folder, string
    arguments are a path in it and images are loaded from a file there."""

    def __init__(self, folder=None):
        self.folder = folder
        namespaces = catalogue.load()
        self.generator = generate.Model(namespaces)
        self.types, self.enumerations, self.by_name, self.by_code = [], [], {}, {}
        for data in namespaces:
            for entry in data["types"]:
                self.add(self.types, data["namespace"], entry, False)
            for entry in data["enumerations"]:
                self.add(self.enumerations, data["namespace"], entry, True)
        self.makers = {}
        if folder is not None:
            self.image_path = os.path.join(folder, "in.zsri")
            with open(self.image_path, "wb") as out:
                out.write(raster_file(3, 2))

    def add(self, items, namespace, entry, enumeration):
        item = Item(entry["name"], catalogue.wrapper_class_name(namespace, entry["name"], entry["code"]), entry,
                    python_object(namespace, entry["name"], owner=entry.get("owner")), enumeration, namespace)
        items.append(item)
        self.by_name[item.name] = item
        self.by_code[entry["code"]] = item

    def find(self, reference):
        """The item a catalogue reference (short or qualified name) names, or None."""
        found = self.generator.index.find(reference)
        return self.by_code[found[1]["code"]] if found is not None and found[1] is not None else None

    def items(self):
        return self.types + self.enumerations

    def classes(self):
        return [item for item in self.types if item.entry["kind"] != "structure"]

    def ancestors(self, item):
        chain = []
        while item.entry.get("base"):
            item = self.find(item.entry["base"])
            chain.append(item)
        return chain

    # ---- synthetic values ---------------------------------------------------

    def synthetic(self, converter):
        """A valid argument for a parameter converter: an instance of a class
        when one can be had, else None."""
        if converter == "string" and self.folder is not None:
            return os.path.join(self.folder, "out.zsri")
        if converter in PLAIN_ARGUMENTS:
            return PLAIN_ARGUMENTS[converter]()
        if converter.startswith(catalogue.OUT_LIST):
            return []
        if converter.startswith(catalogue.BY_REF):
            return [self.synthetic(converter[len(catalogue.BY_REF):])]
        if converter.startswith("array:"):
            # An array of the code's own type, so that overloads taking
            # arrays of other elements refuse it (an input-only one has no
            # type of its own: the protocol array over an object of it).
            code = converter.partition(":")[2]
            cls = getattr(imaging._tiblor._generic, "_ArrayWrapper_" + code, imaging._tiblor._interop._ArrayWrapper)
            return native.wrap("sealed", standin.new_generic_array(code, 1), cls)
        if converter.startswith(("iterable:", "list:")):
            return []  # a generic enumerable takes any Python iterable, a generic list a Python list
        if converter.startswith(("nullable:", catalogue.NULLABLE_VALUE)):
            # A present value: None would pass an empty one.
            code = converter.partition(":")[2]
            element = {instance.code: instance.element for instance in self.generator.generic.instances}[code]
            return self.synthetic(NULLABLE_ELEMENTS.get(element, element))
        item = self.find(converter)
        if item is None:
            raise LookupError("no synthetic value for converter %r" % converter)
        if item.enumeration:
            return first_member(item)
        made = self.instance(item)
        if made is None and item.entry["kind"] == "structure":
            raise LookupError("no instance of %s" % item.name)
        return made

    def arguments(self, params):
        return [self.synthetic(converter) for _, converter in params]

    def ready_constructors(self, item):
        return item.entry["constructors"]

    def image(self):
        return imaging.Image.load(self.image_path)

    def instance(self, item):
        """A new bound instance of the type, or None when none can be had."""
        code = item.entry["code"]  # short names repeat across namespaces
        if code not in self.makers:
            self.makers[code] = None  # a type needing itself to be made cannot be
            self.makers[code] = self.find_maker(item)
        maker = self.makers[code]
        return maker() if maker is not None else None

    def find_maker(self, item):
        """How a bound instance is made: the parameterless constructor, or
        else the first that works with synthetic arguments; a source of the
        stand-in's; an image cast to the type; an object of the stand-in's
        generated model (a class the module gives no way to make); for an
        interface, a wrapper bound to a plain object."""
        if item.entry["kind"] == "interface":
            return lambda: native.wrap("derivl", standin.new_object("Zorvik.Standin.Thing", "swept"), item.python)
        # An attempt taking the type itself (a prototype) would need an
        # instance to make one.
        attempts = [attempt for attempt in self.ready_constructors(item)
                    if all(self.find(converter) is not item for _, converter in attempt["params"]
                           if converter not in PLAIN_ARGUMENTS)]
        for attempt in sorted(attempts, key=lambda attempt: bool(attempt["params"])):
            def construct(params=attempt["params"]):
                return item.python(*self.arguments(params))
            if is_bound(attempt_or_none(construct)):
                return construct
        if item.name in INSTANCE_SOURCES:
            return INSTANCE_SOURCES[item.name]

        def cast():
            return item.python._cast_to(self.image()).value
        if item.entry["kind"] == "class" and is_bound(attempt_or_none(cast)):
            return cast
        if item.entry["kind"] == "class":
            return lambda: model_object(item)
        if item.entry["kind"] == "structure":  # the model cannot reinterpret one: wrap it directly
            return lambda: native.wrap("sealed", standin.new_model_object(item.class_name), item.python)
        if item.entry["kind"] == "sealed_interface":
            # Like task objects, these reach Python only as other types' results.
            return lambda: native.wrap("sealed", standin.new_object("Zorvik.Standin.Thing", "swept"), item.python)
        return None

    def cast_argument(self, item):
        """A managed object for the cast builtins: an instance of the type,
        else a plain one."""
        made = self.instance(item)
        return made if made is not None else Holder()

    # ---- what the module presents --------------------------------------------

    def method_forms(self, item, method):
        """(takes the instance, [(overload, declaring item)]) per form of a
        method the module presents, inherited attempts included."""
        if method["kind"] == "mixed":
            static, instance = self.generator.mixed_attempts(item.entry, method)
            pairs = [(False, static), (True, instance)]
        else:
            attempts = self.generator.attempts(item.entry, method["python"], method["kind"], method["overloads"])
            pairs = [(method["kind"] not in STATIC_KINDS, attempts)]
        return [(instance, [(overload, self.by_code[owner["code"]]) for overload, owner in attempts])
                for instance, attempts in pairs]

    def presented_properties(self, item):
        return item.entry["properties"]

    def presented_statics(self, item):
        return item.entry["statics"]

    # ---- members --------------------------------------------------------------
    # Each path's prepare() makes the instance and the arguments and gives the
    # call itself, so that nothing but the call reaches an entry.

    def paths(self, item):
        """Every path to an entry of the item, or of an ancestor's for an
        inherited attempt, that a presented member takes."""
        if item.enumeration:
            return self.enumeration_builtins(item)
        name, found = item.name, []
        for attempt in self.ready_constructors(item):
            found.append(Path(item, attempt["entry"], "%s(...)" % name, "constructor", False,
                              self.constructor(item, attempt["params"], attempt["entry"])))
        for method in item.entry["methods"]:
            for instance, attempts in self.method_forms(item, method):
                for overload, owner in attempts:
                    kind = "inherited attempt" if owner is not item else (
                        "instance method" if instance else "static method")
                    where = "%s%s.%s" % (name, "()" if instance else "", method["python"])
                    found.append(Path(owner, overload["entry"], where, kind, instance,
                                      self.method(item, instance, method["python"], overload["params"],
                                                  overload["entry"])))
        for prop in self.presented_properties(item):
            found.append(Path(item, prop["get"], "%s().%s" % (name, prop["python"]), "property getter", True,
                              self.getter(item, prop["python"])))
            if prop["set"] is not None:
                found.append(Path(item, prop["set"], "%s().%s = ..." % (name, prop["python"]), "property setter",
                                  True, self.setter(item, prop["python"], prop.get("set_value", prop["value"]))))
        for member in self.presented_statics(item):
            found.append(Path(item, member["entry"], "%s.%s" % (name, member["python"]), "static getter", False,
                              self.static(item, member["python"])))
            if member.get("set"):
                found.append(Path(item, member["set"], "%s.set_%s(...)" % (name, member["python"]), "static setter",
                                  False, self.static_setter(item, member["python"], member["value"])))
        slot = item.entry.get("item_slot")
        if slot is not None:
            found.append(Path(item, slot["entry"], "%s()[0]" % name, "item slot", True, self.item_slot(item)))
        builtins = self.type_builtins(item)
        for entry, _, _ in catalogue.BUILTIN_SETS[item.entry["builtins"]]:
            member, instance, prepare = builtins[entry]
            found.append(Path(item, entry, member, "builtin", instance, prepare))
        return found

    def constructor(self, item, params, entry=None):
        def prepare():
            arguments = self.arguments(params)
            if (item.name, entry) in BY_KEYWORD:
                keywords = dict(zip((keyword for keyword, _ in params), arguments))
                return lambda: item.python(**keywords)
            return lambda: item.python(*arguments)
        return prepare

    def method(self, item, instance, python, params, entry=None):
        def prepare():
            member = getattr(self.instance(item) if instance else item.python, python)
            own = OWN_ARGUMENTS.get((item.name, entry))
            arguments = own() if own is not None else self.arguments(params)
            return lambda: member(*arguments)
        return prepare

    def getter(self, item, python):
        def prepare():
            instance = self.instance(item)
            return lambda: getattr(instance, python)
        return prepare

    def setter(self, item, python, converter):
        def prepare():
            instance, value = self.instance(item), self.synthetic(converter)
            return lambda: setattr(instance, python, value)
        return prepare

    def item_slot(self, item):
        def prepare():
            instance = self.instance(item)
            return lambda: instance[0]
        return prepare

    @staticmethod
    def static(item, python):
        return lambda: lambda: getattr(item.python, python)

    def static_setter(self, item, python, converter):
        def prepare():
            member, value = getattr(item.python, "set_" + python), self.synthetic(converter)
            return lambda: member(value)
        return prepare

    def type_builtins(self, item):
        """{entry: (label, takes an instance, prepare)} of the type's builtins."""
        cls, name = item.python, item.name

        def on_another(builtin):
            def prepare():
                other = self.cast_argument(item)
                return lambda: getattr(cls, builtin)(other)
            return prepare

        def cast_from():
            instance, target = self.instance(item), cls._type_of()
            return lambda: instance._cast_from(target)

        def get_type():
            return self.instance(item).get_type

        return {
            "btp_TypeOf": ("%s._type_of()" % name, False, lambda: cls._type_of),
            "btp_CastTo": ("%s._cast_to(x)" % name, False, on_another("_cast_to")),
            "btp_CastFrom": ("%s()._cast_from(type)" % name, True, cast_from),
            "btp_ReInterpretObj": ("%s._reinterpret_obj(None)" % name, False,
                                   lambda: lambda: cls._reinterpret_obj(None)),
            "btp_CastAs": ("%s._cast_as(x)" % name, False, on_another("_cast_as")),
            "btp_IsAssignable": ("%s._is_assignable(x)" % name, False, on_another("_is_assignable")),
            "btp_GetTpExtraBind": ("%s._qelsc2p_gettpextrabind()" % name, False,
                                   lambda: cls._qelsc2p_gettpextrabind),
            "btp_GetTpExtraTie": ("%s._qelsc2p_gettpextratie()" % name, False, lambda: cls._qelsc2p_gettpextratie),
            "btp_GetType": ("%s().get_type()" % name, True, get_type),
        }

    @staticmethod
    def enumeration_builtins(item):
        cls, member, name = item.python, first_member(item), item.name

        def on_reference(builtin):
            def prepare():
                reference = Holder()
                return lambda: getattr(cls, builtin)(reference)
            return prepare

        rows = [
            ("btp_TypeOf", "%s._type_of()" % name, lambda: cls._type_of),
            ("btp_CastTo", "%s._cast_to(x)" % name, on_reference("_cast_to")),
            ("btp_ReInterpretObj", "%s._reinterpret_obj(None)" % name, lambda: lambda: cls._reinterpret_obj(None)),
            ("btp_AsUniEnum", "%s.%s._as_uni_enum()" % (name, member.name), lambda: member._as_uni_enum),
            ("btp_CastAs", "%s._cast_as(x)" % name, on_reference("_cast_as")),
            ("btp_IsAssignable", "%s._is_assignable(x)" % name, on_reference("_is_assignable")),
            ("btp_GetType", "%s.%s.get_type()" % (name, member.name), lambda: member.get_type),
        ]
        return [Path(item, entry, label, "enumeration builtin", False, prepare) for entry, label, prepare in rows]


def attempt_or_none(make):
    try:
        return make()
    except (LookupError, TypeError, RuntimeError):
        return None


def first_member(item):
    return item.python[item.entry["members"][0][0]]


def model_object(item):
    """An instance over a new object of the class in the stand-in's model."""
    made = native.wrap("sealed", standin.new_model_object(item.class_name), lumiret.Object)
    return item.python._reinterpret_obj(made)


def shadowing_overload(overloads, position):
    """The earlier overload chosen for every argument list overload
    `position` takes, or None."""
    mine = overloads[position]["params"]
    for earlier in overloads[:position]:
        theirs = earlier["params"]
        if len(theirs) == len(mine) and all(
                keyword == other and (converter == taken or (converter in FLOAT_CONVERTERS and taken in NUMBER_CONVERTERS))
                for (keyword, converter), (other, taken) in zip(theirs, mine)):
            return earlier
    return None


def float_twins(item):
    """(method, shadowed overload, the overload chosen instead) of the item's
    own overloaded methods."""
    for method in item.entry.get("methods", []):
        overloads = method.get("overloads", [])
        for position, overload in enumerate(overloads):
            chosen = shadowing_overload(overloads, position)
            if chosen is not None:
                yield method, overload, chosen


def unreachable_entries(item):
    """{entry: reason} of the item's own entries the table lists or its
    float twins shadow."""
    listed = {entry: reason for name, entry, reason in UNREACHABLE if name == item.name}
    listed.update((overload["entry"], FLOAT_TWIN) for _, overload, _ in float_twins(item))
    return listed


class SweepCase(unittest.TestCase):
    """Prints a one-line summary of a sweep when the runner is verbose."""

    def run(self, result=None):
        self.verbose = getattr(result, "showAll", False)
        return super().run(result)

    def summary(self, text):
        if self.verbose:
            sys.stderr.write("\n%s\n" % text)


class FolderSweepCase(SweepCase):
    """A sweep over the model with a folder for its files."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp()
        cls.model = Model(cls.folder)

    @classmethod
    def tearDownClass(cls):
        del cls.model
        gc.collect()
        shutil.rmtree(cls.folder)


class ManagedExceptionSweep(FolderSweepCase):

    def reachable(self, item):
        """The item's paths the sweep takes (those the table does not list),
        its own entries the table lists, and the paths it leaves."""
        paths = self.model.paths(item)
        unreachable = unreachable_entries(item)
        taken = [path for path in paths if not (path.owner is item and path.entry in unreachable)]
        return taken, unreachable, len(paths) - len(taken)

    def test_every_entry_is_reached_by_a_member(self):
        for item in self.model.items():
            with self.subTest(item.name):
                paths, unreachable, _ = self.reachable(item)
                if any(path.instance for path in self.model.paths(item)):
                    self.assertIsNotNone(self.model.instance(item), "no instance to be had")
                reached = {path.entry for path in paths if path.owner is item}
                self.assertEqual(sorted(reached | set(unreachable)), sorted(entry_names(item)))
                for path in paths:
                    self.assertIn(path.entry, entry_names(path.owner), path.member)

    def test_every_member_is_presented_by_its_own_type(self):
        for item in self.model.types:
            with self.subTest(item.name):
                own = vars(item.python)
                for member in item.entry["methods"] + item.entry["properties"] + item.entry["statics"]:
                    self.assertIn(member["python"], own)

    def test_the_unreachable_table_is_true(self):
        # What shows each reason: the entries a call that would reach the row calls.
        shown = {INT64_FIRST: (lambda item: item.python(5), ["ctor_000_XmpInteger"]),
                 DOUBLE_EPSILON_FIRST: (lambda item: item.python.approximate_fraction(0.5, 0.25),
                                        ["call_000_ApproximateFraction"]),
                 DOUBLE_FIRST: (lambda item: item.python.approximate_fraction(0.5), ["call_001_ApproximateFraction"]),
                 TAG_ID_FIRST: (lambda item: item.python(imaging.fileformats.tiff.enums.TiffTags.MAKE),
                                lambda item: ["ctor_000_" + item.name]),
                 HEADER_FIRST: (lambda item: item.python(header=model_object(item)),
                                lambda item: ["btp_ReInterpretObj", "ctor_000_" + item.name])}
        for name, entry, reason in UNREACHABLE:
            item = self.model.by_name[name]
            with self.subTest(type=name, entry=entry):
                call, called = shown[reason]
                called = called(item) if callable(called) else called
                self.assertEqual(standin.entries_called(lambda: call(item), item.class_name), called)
                self.assertNotIn(entry, called)
        for item in self.model.types:
            for method, overload, chosen in float_twins(item):
                with self.subTest(type=item.name, entry=overload["entry"]):
                    member = getattr(self.model.instance(item) if method["kind"] not in STATIC_KINDS else item.python,
                                     method["python"])
                    arguments = self.model.arguments(overload["params"])
                    self.assertEqual(standin.entries_called(lambda: member(*arguments), item.class_name),
                                     [chosen["entry"]])

    def test_every_entry_raises_through_its_member(self):
        started = time.monotonic()
        kinds, survived, unreachable, left = collections.Counter(), 0, {}, 0
        gc.collect()
        for item in self.model.items():
            paths, listed, leaves = self.reachable(item)
            left += leaves
            unreachable.update(((item.name, entry), reason) for entry, reason in listed.items())
            for path in paths:
                with self.subTest(type=item.name, entry=path.entry, member=path.member):
                    kinds[path.kind] += 1
                    self.sweep_entry(path.owner.class_name, path.entry, path.prepare)
                    survived += 1
        total = sum(len(entry_names(item)) for item in self.model.items())
        self.assertEqual(sum(kinds.values()) - kinds["inherited attempt"], total - len(unreachable))
        reasons = collections.Counter(unreachable.values())
        self.summary("fault sweep: %d paths swept (%s) over %d types and %d enumerations, %d faults survived, "
                     "%d entries unreachable (%s; %d paths left in all), %.1f s"
                     % (sum(kinds.values()), ", ".join("%d %s" % (n, kind) for kind, n in sorted(kinds.items())),
                        len(self.model.types), len(self.model.enumerations), survived, len(unreachable),
                        "; ".join("%d: %s" % (n, reason) for reason, n in reasons.items()), left,
                        time.monotonic() - started))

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
# Each path is (label, expected, call): a guarded path (expected GUARDED)
# checks the validity of the type's table before anything else, so its
# arguments need not be valid: no instance of a type whose table failed can
# be made.  An unguarded path answers what `expected` says.

GUARDED = None


def outcome(call):
    """What a call gave, in a form that crosses a pipe: the error's type,
    text and cause (as [type, text]), or the result's repr."""
    try:
        result = call()
    except Exception as error:  # noqa: BLE001
        cause = error.__cause__
        return [type(error).__name__, str(error), None if cause is None else [type(cause).__name__, str(cause)]]
    if hasattr(result, "status"):
        result = (result.status, result.value)
    return ["ok", repr(result)]


def placeholder(model, converter):
    """A plain argument, None where it would be an instance of a type (or a
    list of one)."""
    if converter in PLAIN_ARGUMENTS:
        return PLAIN_ARGUMENTS[converter]()
    item = model.find(converter)
    return first_member(item) if item is not None and item.enumeration else None


def type_paths(model, item):
    cls = item.python
    # An unbound interface instance has no text of its own: its type stands for it.
    made = (lambda: type(cls.__new__(cls)).__name__) if item.entry["kind"] == "interface" else (lambda: cls.__new__(cls))
    paths = [("%s.__new__" % item.name, GUARDED, made)]
    for position, attempt in enumerate(model.ready_constructors(item)):
        arguments = [placeholder(model, converter) for _, converter in attempt["params"]]
        paths.append(("constructor %d" % position, GUARDED, lambda arguments=arguments: cls(*arguments)))
    for method in item.entry["methods"]:
        for instance, attempts in model.method_forms(item, method):
            if not instance:
                arguments = [placeholder(model, converter) for _, converter in attempts[0][0]["params"]]
                member = getattr(cls, method["python"])
                paths.append((method["python"], GUARDED,
                              lambda member=member, arguments=arguments: member(*arguments)))
    for static in model.presented_statics(item):
        paths.append((static["python"], GUARDED, lambda python=static["python"]: getattr(cls, python)))
        if static.get("set"):
            setter, value = getattr(cls, "set_" + static["python"]), placeholder(model, static["value"])
            paths.append(("set_" + static["python"], GUARDED, lambda setter=setter, value=value: setter(value)))
    casts = ("_cast_to", "_reinterpret_obj", "_cast_as", "_is_assignable")
    refused = "cannot convert from  'NoneType' to '%s'" % generate.python_type_name(item.namespace, item.name)
    if item.entry["kind"] in ("interface", "sealed_interface"):
        # Reinterpretation is always refused; Python implementations are
        # made and passed whatever the table's state.
        expected = dict.fromkeys(casts, GUARDED)
        expected["_reinterpret_obj"] = ["TypeError", refused, None]
        if item.entry["kind"] == "interface":
            paths.append(("a Python implementation", ["ok", "True"],
                          lambda: isinstance(type("Implementation", (cls,), {})(), cls)))
    elif item.entry["kind"] == "static_class":
        # Nothing is an instance of a static class: the casts never ask the managed side.
        expected = {"_cast_to": ["ok", "(0, None)"], "_reinterpret_obj": ["TypeError", refused, None],
                    "_cast_as": ["ok", "(0, None)"], "_is_assignable": ["ok", "False"]}
    else:
        expected = dict.fromkeys(casts, GUARDED)
    paths += [(name, expected[name], lambda function=getattr(cls, name): function(None)) for name in casts]
    paths += [(name, GUARDED, getattr(cls, name)) for name in ("_type_of", "_qelsc2p_gettpextrabind",
                                                                "_qelsc2p_gettpextratie") if hasattr(cls, name)]
    paths.append(("_qelsc2p_asserttp", ["ok", "True"], cls._qelsc2p_asserttp))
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
    paths = [(name, GUARDED, lambda function=getattr(cls, name): function(None))
             for name in ("_cast_to", "_reinterpret_obj", "_cast_as", "_is_assignable")]
    paths += [("_type_of", GUARDED, cls._type_of), ("_as_uni_enum", GUARDED, member._as_uni_enum),
              ("get_type", GUARDED, member.get_type), ("_cast_from", ["ok", "(0, None)"], lambda: member._cast_from(1)),
              ("_qelsc2p_asserttp", ["ok", "Ellipsis"], cls._qelsc2p_asserttp)]
    if converters_serve(item.name):
        # Its converters, which the native module calls, need no entry of
        # its table, whose binding has failed by now.
        paths += [("converters", ["ok", "(%d, True)" % item.entry["members"][0][1]],
                   lambda: (enum_converters.to_managed(item.name, member),
                            enum_converters.to_python(item.name, int(member)) is member))]
    return paths


def item_paths(model, item):
    return enumeration_paths(item) if item.enumeration else type_paths(model, item)


def report_binding_failures(names=None):
    """Prints one JSON row per path of every item (of those named): [class,
    label, outcome].  Run in an interpreter whose bindings fail."""
    model = Model()
    for item in model.items():
        if names is None or item.name in names:
            for label, _, call in item_paths(model, item):
                print(json.dumps([item.class_name, label, outcome(call)]))


class BindingFailureSweep(SweepCase):
    @classmethod
    def setUpClass(cls):
        cls.model = Model()
        cls.items = {item.class_name: item for item in cls.model.items()}

    def run_failing(self, failing, names=None):
        """The rows of every path, in an interpreter where the bindings of
        `failing` ({class: entry}) fail; checks every item answered."""
        done = procs.run_python("import test_fault_sweep\ntest_fault_sweep.report_binding_failures(%r)" % (names,),
                                ZORVIK_STANDIN_FAIL_BIND=";".join("%s:%s" % pair for pair in failing.items()))
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        rows = [json.loads(line) for line in done.stdout.decode().splitlines()]
        reported = {item.class_name for item in self.items.values() if names is None or item.name in names}
        self.assertEqual({class_name for class_name, _, _ in rows}, reported)
        expected = {}
        for class_name in reported:
            for label, expectation, _ in item_paths(self.model, self.items[class_name]):
                expected[class_name, label] = expectation
        self.assertEqual(len(rows), len(expected))
        return [(self.items[class_name], label, expected[class_name, label], result)
                for class_name, label, result in rows]

    def failing_at(self, which, pick):
        """Every table fails at the entry pick(entries) gives."""
        started = time.monotonic()
        failing = {item.class_name: pick(entry_names(item)) for item in self.model.items()}
        rows = self.run_failing(failing)
        for item, label, expected, result in rows:
            with self.subTest(type=item.name, path=label):
                if expected is GUARDED:
                    expected = ["TypeError", binding_error(item.class_name, failing[item.class_name]), None]
                self.assertEqual(result, expected)
        self.assertIn("converters", {label for _, label, _, _ in rows}, "no converter reached")
        guarded = sum(1 for row in rows if row[2] is GUARDED)
        classes = len(self.model.classes())
        self.summary("binding sweep, %s entries: %d tables failed (%d structures, %d classes, %d enumerations), "
                     "%d guarded paths refused, %d unguarded paths answered, %.1f s"
                     % (which, len(failing), len(self.model.types) - classes, classes, len(self.model.enumerations),
                        guarded, len(rows) - guarded, time.monotonic() - started))

    def test_last_entries_fail(self):
        self.failing_at("last", lambda entries: entries[-1])

    def test_first_entries_fail(self):
        self.failing_at("first", lambda entries: entries[0])

    def test_a_failing_base_fails_every_derived_type(self):
        started = time.monotonic()
        base = self.model.by_name["DisposableObject"]
        message = binding_error(base.class_name, entry_names(base)[-1])
        derived = {item.name for item in self.model.classes() if base in self.model.ancestors(item)}
        rows = self.run_failing({base.class_name: entry_names(base)[-1]}, [item.name for item in self.model.classes()])
        refused = collections.Counter()
        for item, label, expected, result in rows:
            with self.subTest(type=item.name, path=label):
                if expected is not GUARDED:
                    self.assertEqual(result, expected)
                elif item is base:
                    self.assertEqual(result, ["TypeError", message, None])
                elif item.name in derived:
                    self.assertEqual(result, ["TypeError", REFERENCED, ["TypeError", message]])
                    refused[item.name] += 1
                else:
                    self.assertNotIn(result[1:], ([message, None], [REFERENCED, ["TypeError", message]]))
        self.assertEqual(set(refused), derived)
        self.summary("binding sweep, %s failing: %d derived types refused %d guarded paths with its text as the "
                     "cause, %.1f s" % (base.name, len(derived), sum(refused.values()), time.monotonic() - started))


if __name__ == "__main__":
    unittest.main()
