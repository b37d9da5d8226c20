"""The stand-in's generated object model through the module, driven from the
API catalogue: every class of the root namespace that can be made keeps what
its settable properties are given, a field never set reads as zero or null,
raw bits outside an enumeration read as its ValueError, objects answer by
their run-time type and its base chain (and, across the catalogue, by the
interfaces their classes implement), a field of every kind the catalogue
gives (an Object, a DateTime, a Guid) reads back what it was given, a
disposed object refuses its members, and every structure of the catalogue
equals one of its type holding the same field values (a Single or a Double
as its Equals compares it, an integer by its bits), with its hash.  The
stand-in's own sample record (standin/samples) shows the copy constructor
and the text and list forms, through its entries.  The call log, off, keeps only the
latest of its diagnostics."""
import ctypes
import datetime
import decimal
import io
import os
import struct
import sys
import unittest
import uuid

REPO_ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(REPO_ROOT, "tools"))

import catalogue  # noqa: E402  (tools/ is not a package)
import generate  # noqa: E402

import _core_objects as native  # noqa: E402
import zorvik.imaging as imaging  # noqa: E402
from support import standin  # noqa: E402
from support.leaks import setUpModule, tearDownModule  # noqa: E402,F401
from support.objects import inline_handle  # noqa: E402
from zorvik import lumiret  # noqa: E402

ROOT_NAMESPACE = ".".join(catalogue.ROOT_NAMESPACE)
# Plain values by converter, for the n-th property of a pass (two passes give
# every property two different values).  Small enough for a stream's position
# and length, which a hand-written container keeps in its stream.
NUMBERS = {
    "int32": lambda n, p: 1000 * p + n, "int64": lambda n, p: 12 // p + n, "uint8": lambda n, p: 10 * p + n,
    "int16": lambda n, p: -100 * p - n, "uint16": lambda n, p: 600 * p + n, "uint32": lambda n, p: (1 << 31) + p + n,
    "uint64": lambda n, p: (1 << 63) + p + n, "float": lambda n, p: 0.5 * p + n, "double": lambda n, p: 1.25 * p + n,
    "bool": lambda n, p: (n + p) % 2 == 0, "string": lambda n, p: "text %d/%d" % (n, p),
}
# The ends of each number's range, which the model keeps at full width:
# (value, its raw bits).
EXTREMES = {
    "int32": [(-(1 << 31), 0x80000000), ((1 << 31) - 1, 0x7FFFFFFF)],
    "int64": [(-(1 << 63), 1 << 63), ((1 << 63) - 1, (1 << 63) - 1)],
    "uint8": [(255, 0xFF)], "int16": [(-(1 << 15), 0x8000)], "uint16": [(0xFFFF, 0xFFFF)],
    "uint32": [(0xFFFFFFFF, 0xFFFFFFFF)], "uint64": [((1 << 64) - 1, (1 << 64) - 1)],
    "float": [(2.0 ** 127, 0x7F000000), (-(2.0 ** -149), 0x80000001)],
    "double": [(-(2.0 ** 1023), 0xFFE0000000000000), (2.0 ** -1074, 1)],
    "bool": [(True, 1)],
}
# Arguments of the constructors beyond plain values.
MATRIX = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Matrix_A642C68D"
# A raster image of one pixel in the stand-in's format.
ONE_PIXEL = b"ZSRI" + struct.pack("<iiB3x", 1, 1, 32) + bytes(4)
ARGUMENTS = {
    "stream": lambda: io.BytesIO(bytes(16)), "ilist": list,
    # A Graphics draws on a real image; a matrix is made only by the managed
    # side until the array converters its constructors take are built.
    "Image": lambda: imaging.Image.load_stream(io.BytesIO(ONE_PIXEL)),
    "Matrix": lambda: imaging.Matrix._reinterpret_obj(native.wrap(
        "sealed", standin.managed_function(MATRIX, "ctor_000_Matrix", ctypes.c_void_p)(), lumiret.Object)),
}
# Getters the stand-in writes by hand whose managed default is not zero.
HAND_WRITTEN_DEFAULTS = {("Pen", "transform")}  # the identity matrix until one is set
ZEROS = {"int32": 0, "int64": 0, "uint8": 0, "int16": 0, "uint16": 0, "uint32": 0, "uint64": 0, "float": 0.0,
         "double": 0.0, "bool": False, "string": None}


def short(reference):
    """A root type's short name from a reference that may be qualified."""
    prefix = ROOT_NAMESPACE + "."
    return reference[len(prefix):] if reference.startswith(prefix) else reference


class Catalogue:
    """The root namespace's types, and a value of each plain converter."""

    def __init__(self):
        namespaces = catalogue.load()
        root = next(data for data in namespaces if data["namespace"] == ROOT_NAMESPACE)
        self.types = {entry["name"]: entry for entry in root["types"]}
        self.enumerations = {entry["name"]: entry for entry in root["enumerations"]}

    def python(self, name):
        return getattr(imaging, short(name))

    @staticmethod
    def class_name(entry):
        return catalogue.wrapper_class_name(ROOT_NAMESPACE, entry["name"], entry["code"])

    def constructors(self, entry):
        """The constructors the module presents."""
        # One taking its own type (a prototype) is tried last: making its
        # argument would need the type itself.
        return sorted(entry["constructors"], key=lambda attempt: (
            any(short(converter) == entry["name"] for _, converter in attempt["params"]), len(attempt["params"])))

    def constructible(self):
        """The classes with a constructor the module presents."""
        return [entry for entry in self.types.values() if entry["kind"] == "class" and self.constructors(entry)]

    def make(self, entry):
        attempt = self.constructors(entry)[0]
        return self.python(entry["name"])(*[self.value(converter, 0, 1) for _, converter in attempt["params"]])

    def plain(self, converter):
        """Whether a property of this converter is a plain value."""
        if converter in NUMBERS or converter in self.enumerations:
            return True
        entry = self.types.get(short(converter))
        return entry is not None and entry["kind"] in ("structure", "class")

    def value(self, converter, n, which):
        """A value of the converter, a different one for each pass (1, 2)."""
        converter = short(converter)
        if converter in NUMBERS:
            return NUMBERS[converter](n, which)
        if converter in ARGUMENTS:
            return ARGUMENTS[converter]()
        if converter in self.enumerations:
            members = self.enumerations[converter]["members"]
            return getattr(self.python(converter), members[-1 if which == 1 else 0][0])
        if converter.startswith("array:"):
            return []  # a Python list, which the managed side reads through the callbacks
        entry = self.types[converter]
        if entry["kind"] == "structure":
            attempt = max(self.constructors(entry), key=lambda attempt: len(attempt["params"]))
            numbers = [NUMBERS[converter](n + i, which) for i, (_, converter) in enumerate(attempt["params"])]
            return self.python(converter)(*numbers)
        if self.constructors(entry):
            return self.make(entry)
        # A class made by none: one of its static members of its own type,
        # else None (a class parameter takes a null handle).
        statics = [member for member in entry["statics"] if member["value"] == converter]
        if not statics:
            return None
        return getattr(self.python(converter), statics[(which - 1) % len(statics)]["python"])

    def settable(self, entry):
        return [prop for prop in entry["properties"]
                if prop["set"] and self.plain(prop["value"])]

    def readable(self, entry):
        return [prop for prop in entry["properties"]
                if self.plain(prop["value"])]

    def chain(self, entry):
        names = [entry["name"]]
        while self.types[names[-1]].get("base"):
            names.append(self.types[names[-1]]["base"])
        return names


def field(prop):
    """The model's field of a property: the managed property's name."""
    return prop["get"][len("get_"):]


def is_model_object(instance):
    try:
        standin.model_field_bits(inline_handle(instance), "")
    except LookupError:
        return False
    return True


class ModelTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.catalogue = Catalogue()

    def instances(self):
        """(catalogue entry, a new instance) of every class that can be made."""
        for entry in self.catalogue.constructible():
            yield entry, self.catalogue.make(entry)

    def test_settable_properties_keep_what_they_are_given(self):
        checked = 0
        for entry, instance in self.instances():
            props = self.catalogue.settable(entry)
            for which in (1, 2):
                values = [self.catalogue.value(prop["value"], n, which) for n, prop in enumerate(props)]
                for prop, value in zip(props, values):
                    setattr(instance, prop["python"], value)
                for prop, value in zip(props, values):
                    with self.subTest(type=entry["name"], property=prop["python"], which=which):
                        self.assertEqual(getattr(instance, prop["python"]), value)
                        checked += 1
        self.assertGreater(checked, 0)

    def test_numbers_keep_their_full_width(self):
        checked = 0
        for entry, instance in self.instances():
            if not is_model_object(instance):
                continue
            for prop in self.catalogue.settable(entry):
                for value, bits in EXTREMES.get(prop["value"], ()):
                    with self.subTest(type=entry["name"], property=prop["python"], value=value):
                        setattr(instance, prop["python"], value)
                        self.assertEqual(getattr(instance, prop["python"]), value)
                        self.assertEqual(standin.model_field_bits(inline_handle(instance), field(prop)), bits)
                        checked += 1
        self.assertGreater(checked, 0)

    def test_fields_never_set_read_as_zero_or_null(self):
        for entry, instance in self.instances():
            if not is_model_object(instance):
                continue
            for prop in self.catalogue.readable(entry):
                if standin.model_field_bits(inline_handle(instance), field(prop)) is not None:
                    continue  # a hand-written constructor set it
                if (entry["name"], prop["python"]) in HAND_WRITTEN_DEFAULTS:
                    continue
                with self.subTest(type=entry["name"], property=prop["python"]):
                    converter = prop["value"]
                    if converter in self.catalogue.enumerations:
                        self.assertEqual(getattr(instance, prop["python"]), 0)
                    elif converter in ZEROS:
                        self.assertEqual(getattr(instance, prop["python"]), ZEROS[converter])
                    elif self.catalogue.types[converter]["kind"] == "class":
                        self.assertIsNone(getattr(instance, prop["python"]))

    def test_raw_bits_outside_an_enumeration_read_as_its_value_error(self):
        checked = 0
        for entry, instance in self.instances():
            for prop in self.catalogue.readable(entry):
                enumeration = self.catalogue.enumerations.get(prop["value"])
                if enumeration is None or enumeration["base"] != "IntEnum" or not is_model_object(instance):
                    continue
                outside = max(value for _, value in enumeration["members"]) + 1
                with self.subTest(type=entry["name"], property=prop["python"]):
                    standin.set_model_field_bits(inline_handle(instance), field(prop), outside)
                    with self.assertRaises(ValueError) as raised:
                        getattr(instance, prop["python"])
                    self.assertEqual(str(raised.exception), "%d is not a valid %s" % (outside, prop["value"]))
                    checked += 1
        self.assertGreater(checked, 0)

    def test_objects_answer_by_their_run_time_type(self):
        classes = [entry for entry in self.catalogue.types.values() if entry["kind"] == "class"]
        # Every class's own object: a constructed one, or one of the model
        # for a class the module makes none of.
        objects = list(self.instances())
        for entry in classes:
            made = native.wrap("sealed", standin.new_model_object(self.catalogue.class_name(entry)), lumiret.Object)
            objects.append((entry, self.catalogue.python(entry["name"])._reinterpret_obj(made)))
        for entry, instance in objects:
            chain = self.catalogue.chain(entry)
            self.assertEqual(standin.object_type_name(inline_handle(instance)), ROOT_NAMESPACE + "." + entry["name"])
            for other in classes:
                with self.subTest(type=entry["name"], cast_to=other["name"]):
                    cls = self.catalogue.python(other["name"])
                    self.assertEqual(cls._is_assignable(instance), other["name"] in chain)
                    self.assertEqual(cls._cast_as(instance).status, 1 if other["name"] in chain else 2)

    def test_a_disposed_object_refuses_its_members(self):
        checked = 0
        for entry, instance in self.instances():
            if not any(self.catalogue.types[name].get("disposable") for name in self.catalogue.chain(entry)):
                continue
            if not is_model_object(instance):
                continue
            instance.__exit__(None, None, None)
            self.assertTrue(instance.disposed)
            for prop in self.catalogue.readable(entry):
                with self.subTest(type=entry["name"], property=prop["python"]):
                    with self.assertRaises(RuntimeError) as raised:
                        getattr(instance, prop["python"])
                    self.assertEqual(str(raised.exception),
                                     "Proxy error(System.ObjectDisposedException): Cannot access a disposed object.\n"
                                     "Object name: '%s.%s'." % (ROOT_NAMESPACE, entry["name"]))
                    checked += 1
        self.assertGreater(checked, 0)


AWARE = datetime.timezone(datetime.timedelta(hours=2))
# Fields by (property value, the setter's converter): what one never set
# reads, and values set in turn, each read back equal (an aware datetime as
# the same instant at UTC).
FIELD_KINDS = [
    (("object", "datetime"), datetime.datetime(1, 1, 1), [
        datetime.datetime(2024, 2, 29, 23, 59, 58, 123456), datetime.datetime.max, datetime.datetime.min,
        datetime.datetime(2020, 1, 1, 12, tzinfo=AWARE)]),
    (("object", "uuid"), uuid.UUID(int=0), [
        uuid.UUID("00112233-4455-6677-8899-aabbccddeeff"), uuid.UUID(int=(1 << 128) - 1), uuid.UUID(int=0)]),
    (("object", "object"), None, [
        5, 1 << 70, -1.5, True, "t\u00ebxt", b"\x00\xff", bytearray(b"ab"), decimal.Decimal("1.25"),
        datetime.datetime(2001, 2, 3), datetime.timedelta(seconds=90), uuid.UUID(int=7), [1, "a"], (1, 2), None]),
]


class FieldKindTest(unittest.TestCase):
    """Across the catalogue: every settable property whose field keeps a
    value of its own kind (an Object, a DateTime, a Guid) reads back what it
    was given."""

    @classmethod
    def setUpClass(cls):
        model = generate.Model(catalogue.load())
        cls.fields = {}  # kind -> [(namespace, class entry, property)]
        for data in model.namespaces:
            for entry in data["types"]:
                for prop in entry["properties"] if entry["kind"] == "class" else []:
                    kind = (prop["value"], prop.get("set_value", prop["value"]))
                    if prop["set"]:
                        cls.fields.setdefault(kind, []).append((data["namespace"], entry, prop))

    def instances(self, kind):
        """(class name, property, a new model object of its class) of every
        field of the kind."""
        found = self.fields.get(kind, [])
        self.assertTrue(found, kind)
        for namespace, entry, prop in found:
            name = catalogue.wrapper_class_name(namespace, entry["name"], entry["code"])
            # Made in the one expression: the generator keeps no reference.
            yield entry["name"], prop["python"], python(namespace, entry)._reinterpret_obj(
                native.wrap("sealed", standin.new_model_object(name), lumiret.Object))

    def test_each_kind_reads_back_what_it_was_given(self):
        for kind, never_set, values in FIELD_KINDS:
            for name, prop, instance in self.instances(kind):
                with self.subTest(type=name, property=prop):
                    self.assertEqual(getattr(instance, prop), never_set)
                    for value in values:
                        setattr(instance, prop, value)
                        read = getattr(instance, prop)
                        self.assertEqual((type(read), read), (type(value), value))

    def test_an_object_keeps_a_managed_value_a_box_by_copy(self):
        point = imaging.Point(1, 2)
        record = imaging.xmp.types.complex.resourceevent.ResourceEvent()
        standin.set_model_field_bits(inline_handle(record), "Mark", 7)
        for name, prop, instance in self.instances(("object", "object")):
            with self.subTest(type=name, property=prop):
                setattr(instance, prop, point)
                point.x = 9
                read = getattr(instance, prop)
                self.assertIs(type(read), lumiret.Object)
                self.assertEqual(imaging.Point._cast_to(read).value, imaging.Point(1, 2))
                point.x = 1
                setattr(instance, prop, record)
                read = getattr(instance, prop)
                self.assertEqual(standin.model_field_bits(inline_handle(read), "Mark"), 7)

    def test_an_object_drops_its_python_value_when_replaced_or_gone(self):
        before = standin.python_references()
        for name, prop, instance in self.instances(("object", "object")):
            with self.subTest(type=name, property=prop):
                setattr(instance, prop, [1])
                self.assertEqual(standin.python_references(), before + 1)
                setattr(instance, prop, [2])
                self.assertEqual(standin.python_references(), before + 1)
                del instance
                self.assertEqual(standin.python_references(), before)


SAMPLE = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_SampleRe_5A5A0001"
SPAN = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_SampleSp_5A5A0002"
BOX, LIST, SEQUENCE = 1, 2, 3


# The protocol types of the runtime's interfaces, and those a class's
# protocols and disposable flag make it (with those they derive from).
PROTOCOL_TYPES = ("_IDisposableWrapper", "_IterWrapper", "_IterableWrapper", "_IColWrapper", "_IListWrapper")
PROTOCOL_INTERFACES = {"ilist": ("_IListWrapper", "_IColWrapper", "_IterableWrapper"),
                       "icol": ("_IColWrapper", "_IterableWrapper"), "iterable": ("_IterableWrapper",)}


def catalogued_interfaces(model, entry):
    """The interfaces the catalogue gives a class, through its bases and the
    interfaces they derive from: the catalogued ones by full name, the
    runtime's by protocol type."""
    names = set()

    def add(entry, name=None):
        if name is not None:
            names.add(name)
        for protocol in entry.get("protocols", []):
            names.update(PROTOCOL_INTERFACES.get(protocol, ()))
        if entry.get("disposable"):
            names.add("_IDisposableWrapper")
        for reference in entry.get("implements", []) + entry.get("bases", []):
            namespace, interface = model.types[reference]
            add(interface, namespace + "." + interface["name"])
        if entry.get("base"):
            add(model.types[entry["base"]][1])

    add(entry)
    return names


class ImplementedInterfaceTest(unittest.TestCase):
    """Across the catalogue: an object of every built class is assignable to
    exactly the interfaces its class and its bases implement, with those
    they derive from, and to the runtime's interfaces their protocols and
    disposable flags stand for, whoever made it."""

    def test_objects_are_the_interfaces_their_classes_implement(self):
        namespaces = catalogue.load()
        model = generate.Model(namespaces)
        built = [(data["namespace"], entry) for data in model.namespaces for entry in data["types"]]
        interfaces = [(interface_namespace + "." + interface["name"], python(interface_namespace, interface))
                      for interface_namespace, interface in built if interface["kind"] in generate.INTERFACE_KINDS]
        interfaces += [(name, getattr(imaging._tiblor._interop, name)) for name in PROTOCOL_TYPES]
        self.assertTrue(any(entry.get("implements") for _, entry in built))
        for namespace, entry in built:
            if entry["kind"] != "class":
                continue
            made = native.wrap("sealed", standin.new_model_object(
                catalogue.wrapper_class_name(namespace, entry["name"], entry["code"])), lumiret.Object)
            instance = python(namespace, entry)._reinterpret_obj(made)
            expected = catalogued_interfaces(model, entry)
            for name, interface in interfaces:
                with self.subTest(type=entry["name"], interface=name):
                    self.assertIs(interface._is_assignable(instance), name in expected)


def python(namespace, entry):
    """The Python type of a catalogued type."""
    module = imaging
    for part in generate.python_module_name(namespace).split(".")[2:]:
        module = getattr(module, part)
    return getattr(module, entry["name"])


# The converters of a structure's constructor or property that a number n
# fills (an enumeration's too), and the structures whose fields only the
# model keeps.
NUMBER_CONVERTERS = ("int8", "uint8", "int16", "uint16", "int32", "uint32", "int64", "uint64", "float", "double",
                     "bool")
MODEL_STRUCTURES = {"PointD", "ColorYUV", "GuidPacketRepresentation", "EmfBlendFunction", "WmfCieXyz",
                    "WmfPitchAndFamily", "XmpValue"}
# Two values of a Double and of a Single field (raw bits), and whether boxes
# holding them are equal: zero's two signs are one value, and so is every
# NaN; a value beside zero, of the other sign or infinite is another.
REAL_FIELD_CASES = [  # (case, equal, Double bits, Single bits)
    ("zero, negative zero", True, (0, 1 << 63), (0, 1 << 31)),
    ("NaN, negative NaN", True, (0x7FF8000000000000, 0xFFF8000000000000), (0x7FC00000, 0xFFC00000)),
    ("NaNs of other payloads", True, (0x7FF8000000000001, 0x7FFC00000000ABCD), (0x7FC00001, 0x7FE0ABCD)),
    ("zero, the least subnormal", False, (0, 1), (0, 1)),
    ("one, minus one", False, (0x3FF0000000000000, 0xBFF0000000000000), (0x3F800000, 0xBF800000)),
    ("NaN, zero", False, (0x7FF8000000000000, 0), (0x7FC00000, 0)),
    ("infinity, NaN", False, (0x7FF0000000000000, 0x7FF8000000000000), (0x7F800000, 0x7FC00000)),
]

# Two values of an Int32 or Int64 field, and whether boxes holding them are
# equal: an integer field compares by its bits, even where they are those of
# a Single's or a Double's zero or NaN (None: the field never set).
INTEGER_FIELD_ROWS = [  # (label, equal, structure, property, first value, second value)
    ("an Int32 field of -2**31, zero", False, "GuidPacketRepresentation", "data1", -2 ** 31, 0),
    ("an Int32 field of -2**31, one never set", False, "GuidPacketRepresentation", "data1", -2 ** 31, None),
    ("an Int32 field of the Single NaN patterns of either sign", False, "WmfCieXyz", "ciexyz_x", 0x7FC00000,
     0xFFC00000 - 2 ** 32),
    ("an Int32 field of two Single NaN payloads", False, "WmfCieXyz", "ciexyz_x", 0x7FC00001, 0x7FE0ABCD),
    ("an Int64 field of -2**63, zero", False, "GuidPacketRepresentation", "data4", -2 ** 63, 0),
    ("an Int64 field of the Double NaN patterns of either sign", False, "GuidPacketRepresentation", "data4",
     0x7FF8000000000000, 0xFFF8000000000000 - 2 ** 64),
    ("an Int64 field of two Double NaN payloads", False, "GuidPacketRepresentation", "data4", 0x7FF8000000000001,
     0x7FFC00000000ABCD),
    ("an Int32 field of -2**31 in both", True, "GuidPacketRepresentation", "data1", -2 ** 31, -2 ** 31),
    ("an Int64 field of one Double NaN pattern in both", True, "GuidPacketRepresentation", "data4",
     0xFFF8000000000000 - 2 ** 64, 0xFFF8000000000000 - 2 ** 64),
]


class StructureEqualityTest(unittest.TestCase):
    """Across the catalogue: a structure's box is equal to one of its own
    type holding the same field values, with the same hash, as a managed
    value type's default Equals and GetHashCode compare its fields, a field
    never set as one set to zero, a Single or a Double as its Equals compares
    it; and unequal, hashing otherwise, where a field differs, and to a
    structure of another type."""

    @classmethod
    def setUpClass(cls):
        namespaces = catalogue.load()
        cls.index = catalogue.Index(namespaces)
        cls.structures = [(python(data["namespace"], entry), entry) for data in namespaces
                          for entry in data.get("types", []) if entry["kind"] == "structure"]
        cls.made_bare = [(type_, entry) for type_, entry in cls.structures
                         if any(not attempt["params"] for attempt in entry["constructors"])]

    def enumeration(self, converter):
        found = None if converter in NUMBER_CONVERTERS else self.index.find(converter)
        return found if found is not None and "members" in found[1] else None

    def fills(self, converter):
        return converter in NUMBER_CONVERTERS or self.enumeration(converter) is not None

    def filled(self, converter, n):
        """The value n stands for: n itself, a bool its parity, an
        enumeration its n-th value."""
        if converter == "bool":
            return n % 2 == 1
        if converter in NUMBER_CONVERTERS:
            return n
        namespace, entry = self.enumeration(converter)
        values = sorted({value for _, value in entry["members"]})
        return python(namespace, entry)(values[n % len(values)])

    def readings(self, instance, entry):
        """What the properties of a structure a number fills read."""
        return [getattr(instance, prop["python"]) for prop in entry["properties"] if self.fills(prop["value"])]

    def assert_alike(self, first, second):
        self.assertIsNot(first, second)
        self.assertEqual((first == second, second == first, first != second), (True, True, False))
        self.assertEqual(hash(first), hash(second))

    def assert_unlike(self, first, second):
        self.assertEqual((first == second, second == first, first != second), (False, False, True))
        self.assertNotEqual(hash(first), hash(second))

    def test_two_made_without_arguments_are_equal_with_one_hash(self):
        for type_, _ in self.made_bare:
            with self.subTest(type_.__name__):
                self.assert_alike(type_(), type_())
        self.assertEqual(len(self.made_bare), 16)
        self.assertLessEqual(MODEL_STRUCTURES, {type_.__name__ for type_, _ in self.made_bare})

    def test_made_from_the_same_numbers_they_are_equal_and_from_others_not(self):
        """Two made alike are equal; made from another number where one is
        read back otherwise, unequal (the model keeps no argument of another
        type than its property's: ColorYUV's Int32 components read as
        Double)."""
        forms, differing = set(), set()
        for type_, entry in self.structures:
            for attempt in entry["constructors"]:
                params = attempt["params"]
                if not params or not all(self.fills(converter) for _, converter in params):
                    continue
                form = (type_.__name__, attempt["entry"])
                forms.add(form)

                def made(numbers, type_=type_, params=params):
                    return type_(**{keyword: self.filled(converter, n)
                                    for (keyword, converter), n in zip(params, numbers)})
                numbers = list(range(1, len(params) + 1))
                with self.subTest(form[0], form=form[1]):
                    self.assert_alike(made(numbers), made(numbers))
                for position, (keyword, _) in enumerate(params):
                    first, second = made(numbers), made(numbers[:position] + [numbers[position] + 1] +
                                                         numbers[position + 1:])
                    if self.readings(first, entry) == self.readings(second, entry):
                        continue
                    differing.add(form)
                    with self.subTest(form[0], form=form[1], differs=keyword):
                        self.assert_unlike(first, second)
        self.assertEqual((len(forms), len(differing)), (14, 13))
        self.assertLessEqual(MODEL_STRUCTURES - {"WmfCieXyz", "XmpValue"}, {name for name, _ in forms})
        self.assertLessEqual(MODEL_STRUCTURES - {"WmfCieXyz", "XmpValue", "ColorYUV"}, {name for name, _ in differing})

    def test_a_field_set_to_zero_equals_one_never_set(self):
        types = set()
        for type_, entry in self.made_bare:
            for prop in entry["properties"]:
                if not prop["set"] or not self.fills(prop["value"]):
                    continue
                types.add(type_.__name__)
                with self.subTest(type_.__name__, property=prop["python"]):
                    never_set, changed = type_(), type_()
                    setattr(changed, prop["python"], self.filled(prop["value"], 0))
                    self.assert_alike(never_set, changed)
                    setattr(changed, prop["python"], self.filled(prop["value"], 1))
                    self.assert_unlike(never_set, changed)
        self.assertLessEqual({"PointD", "GuidPacketRepresentation", "WmfCieXyz", "WmfPitchAndFamily"}, types)

    def test_a_single_or_double_field_compares_as_its_equals(self):
        """PointD's Double fields (set by its constructor and by a setter) and
        the sample span's Single (no catalogued structure of the model has
        one)."""
        point_d = next(type_ for type_, entry in self.structures if entry["name"] == "PointD")

        def by_constructor(bits):
            point = point_d(x=struct.unpack("<d", struct.pack("<Q", bits))[0], y=2.5)
            return point, inline_handle(point)

        def by_setter(bits):
            point = point_d()
            point.y, point.x = 2.5, struct.unpack("<d", struct.pack("<Q", bits))[0]
            return point, inline_handle(point)

        def span(bits):
            handle = new_span()
            set_scale(handle, struct.unpack("<f", struct.pack("<I", bits))[0])
            return native.wrap("sealed", handle, native.SealedStruct), handle

        forms = [("Double", "X", by_constructor, by_setter), ("Single", "Scale", span, span)]
        for case, equal, *widths in REAL_FIELD_CASES:
            for (kind, field_name, first_made, second_made), (first_bits, second_bits) in zip(forms, widths):
                with self.subTest(kind, case=case):
                    (first, first_handle), (second, second_handle) = first_made(first_bits), second_made(second_bits)
                    self.assertEqual([standin.model_field_bits(handle, field_name)
                                      for handle in (first_handle, second_handle)], [first_bits, second_bits])
                    if equal:
                        self.assert_alike(first, second)
                    else:
                        self.assert_unlike(first, second)
                    self.assertEqual(len({first, second}), 1 if equal else 2)

    def test_an_integer_field_compares_by_its_bits(self):
        """The first value set by a setter, and by the constructor where one
        takes the field; the second by a setter."""
        entries = {entry["name"]: (type_, entry) for type_, entry in self.structures}

        def made(type_, prop, value, params=None):
            """By the constructor of `params` (its other numbers zero), else
            by the setter; None: never set."""
            if params is not None:
                return type_(**{keyword: value if keyword == prop["python"] else 0 for keyword, _ in params})
            box = type_()
            if value is not None:
                setattr(box, prop["python"], value)
            return box

        for label, equal, name, field, first_value, second_value in INTEGER_FIELD_ROWS:
            type_, entry = entries[name]
            prop = next(prop for prop in entry["properties"] if prop["python"] == field)
            width = 64 if prop["value"] == "int64" else 32
            takers = [attempt["params"] for attempt in entry["constructors"] if field in dict(attempt["params"])]
            for params in [None] + takers:
                with self.subTest(label, form="setter" if params is None else "constructor"):
                    first, second = made(type_, prop, first_value, params), made(type_, prop, second_value)
                    self.assertEqual([standin.model_field_bits(inline_handle(box), prop["get"][len("get_"):])
                                      for box in (first, second)],
                                     [None if value is None else value % 2 ** width
                                      for value in (first_value, second_value)])
                    if equal:
                        self.assert_alike(first, second)
                    else:
                        self.assert_unlike(first, second)
                    self.assertEqual(len({first, second}), 1 if equal else 2)

    def test_a_structure_is_unequal_to_one_of_another_type(self):
        made = [type_() for type_, _ in self.made_bare]
        for first in made:
            for second in made:
                if type(first) is not type(second):
                    with self.subTest(type(first).__name__, other=type(second).__name__):
                        self.assertEqual((first == second, first != second), (False, True))

    def test_a_text_field_compares_by_its_content(self):
        # A package hands out a new XmpValue of a text value at each read.
        package = imaging.xmp.schemas.dublincore.DublinCorePackage()
        for key, text in [("dc:a", "same"), ("dc:b", "same"), ("dc:c", "other")]:
            package.add_value(key, text)
        self.assert_alike(package.get_prop_value("dc:a"), package.get_prop_value("dc:b"))
        self.assert_unlike(package.get_prop_value("dc:a"), package.get_prop_value("dc:c"))


class StringArg(ctypes.Structure):
    """A str as the module hands it over: a view of its units (length -1:
    None)."""
    _fields_ = [("length", ctypes.c_int32), ("bytes_per_char", ctypes.c_int32), ("data", ctypes.c_void_p)]


def sample_entry(method, restype, *argtypes):
    return standin.managed_function(SAMPLE, method, restype, *argtypes)


free_instance = standin.managed_function("Zorvik.Tiblor.Interop.ExchangeHost", "FreeInstance", None, ctypes.c_void_p)
new_record = sample_entry("ctor_000_SampleRecord", ctypes.c_void_p)
copy_record = sample_entry("ctor_001_SampleRecord", ctypes.c_void_p, ctypes.c_void_p)
get_count = sample_entry("get_Count", ctypes.c_int64, ctypes.c_void_p)
set_count = sample_entry("set_Count", None, ctypes.c_void_p, ctypes.c_int64)
get_name = sample_entry("get_Name", ctypes.c_void_p, ctypes.c_void_p)
set_name = sample_entry("set_Name", None, ctypes.c_void_p, ctypes.POINTER(StringArg))
get_items = sample_entry("get_Items", ctypes.c_void_p, ctypes.c_void_p)
set_items = sample_entry("set_Items", None, ctypes.c_void_p, ctypes.POINTER(standin.VariantArg))
get_span = sample_entry("get_Span", ctypes.c_void_p, ctypes.c_void_p)
set_span = sample_entry("set_Span", None, ctypes.c_void_p, ctypes.POINTER(standin.VariantArg))
get_other = sample_entry("get_Other", ctypes.c_void_p, ctypes.c_void_p)
set_other = sample_entry("set_Other", None, ctypes.c_void_p, ctypes.c_void_p)
new_span = standin.managed_function(SPAN, "ctor_000_SampleSpan", ctypes.c_void_p)
get_length = standin.managed_function(SPAN, "get_Length", ctypes.c_int32, ctypes.c_void_p)
set_length = standin.managed_function(SPAN, "set_Length", None, ctypes.c_void_p, ctypes.c_int32)
set_scale = standin.managed_function(SPAN, "set_Scale", None, ctypes.c_void_p, ctypes.c_float)
decref = ctypes.pythonapi.Py_DecRef
decref.argtypes = (ctypes.c_void_p,)


def taken(address):
    """The object a new reference is to, the reference dropped."""
    found = ctypes.cast(address, ctypes.py_object).value
    decref(address)
    return found


def name_of(record):
    return taken(get_name(record))


def items_of(record):
    """The elements of the record's Int32 array, as their string forms."""
    handle = get_items(record)
    try:
        return standin.generic_items(handle)
    finally:
        free_instance(handle)


class FailingSequence:
    def __len__(self):
        return 2

    def __getitem__(self, index):
        raise KeyError("item %d" % index)


class SampleRecordTest(unittest.TestCase):
    def setUp(self):
        self.record = new_record()
        self.addCleanup(free_instance, self.record)

    def made(self, handle):
        self.addCleanup(free_instance, handle)
        return handle

    def test_the_copy_constructor_copies_the_fields(self):
        items = [1, 2]
        set_count(self.record, (1 << 40) + 5)
        set_items(self.record, ctypes.byref(standin.VariantArg(LIST, id(items))))
        copy = self.made(copy_record(self.record))
        self.assertEqual(standin.object_type_name(copy), "Zorvik.Imaging.SampleRecord")
        self.assertEqual((get_count(copy), items_of(copy)), ((1 << 40) + 5, ["1", "2"]))
        set_count(self.record, 7)
        self.assertEqual(get_count(copy), (1 << 40) + 5, "the copy shares its fields")
        self.assertEqual(get_count(self.made(copy_record(self.made(new_record())))), 0)

    def test_the_copy_constructor_refuses_what_is_no_record(self):
        other = self.made(standin.new_object("Zorvik.Imaging.Thing", "x"))
        for source, message in [
                (None, "Proxy error(System.NullReferenceException): Object reference not set to an instance of an "
                       "object."),
                (other, "Proxy error(System.InvalidCastException): Unable to cast object of type "
                        "'Zorvik.Imaging.Thing' to type 'Zorvik.Imaging.SampleRecord'.")]:
            with self.subTest(source=source):
                live = standin.live_handles()
                with self.assertRaises(RuntimeError) as raised:
                    copy_record(source)
                self.assertEqual(str(raised.exception), message)
                self.assertEqual(standin.live_handles(), live)

    def test_a_box_is_copied_in_and_out(self):
        span = self.made(new_span())
        set_length(span, 3)
        set_span(self.record, ctypes.byref(standin.VariantArg(BOX, span)))
        set_length(span, 4)
        read = self.made(get_span(self.record))
        self.assertEqual(standin.object_type_name(read), "Zorvik.Imaging.SampleSpan")
        self.assertEqual(get_length(read), 3)
        set_length(read, 5)
        self.assertEqual(get_length(self.made(get_span(self.record))), 3)
        python_object = object()
        with self.assertRaises(RuntimeError) as raised:
            set_span(self.record, ctypes.byref(standin.VariantArg(LIST, id(python_object))))
        self.assertEqual(str(raised.exception), "Proxy error(System.InvalidCastException): Unable to cast object of "
                                                "type 'Zorvik.Tiblor.Interop.PythonObject' to type 'System.ValueType'.")
        self.assertEqual(get_length(self.made(get_span(self.record))), 3)

    def test_a_reference_is_kept_by_identity(self):
        self.assertIsNone(get_other(self.record))
        other = self.made(new_record())
        set_other(self.record, other)
        set_count(other, 9)
        self.assertEqual(get_count(self.made(get_other(self.record))), 9)
        set_other(self.record, None)
        self.assertIsNone(get_other(self.record))

    def test_a_text_is_copied_during_the_call(self):
        self.assertIsNone(name_of(self.record))
        units = ctypes.create_string_buffer("Zoë ✓".encode("utf-16-le"))
        set_name(self.record, ctypes.byref(StringArg(5, 2, ctypes.addressof(units))))
        ctypes.memset(units, 0x41, 10)
        self.assertEqual(name_of(self.record), "Zoë ✓")
        set_name(self.record, ctypes.byref(StringArg(-1, 1, None)))
        self.assertIsNone(name_of(self.record))

    def test_a_list_is_read_during_the_call(self):
        # Through the module's typed callbacks of the array's Int32 elements.
        self.assertIsNone(get_items(self.record))
        for kind, items, expected in [(LIST, [1, -2, 3], ["1", "-2", "3"]), (SEQUENCE, range(3), ["0", "1", "2"])]:
            with self.subTest(items=items):
                set_items(self.record, ctypes.byref(standin.VariantArg(kind, id(items))))
                if kind == LIST:
                    items.append(4)
                self.assertEqual(items_of(self.record), expected)
        mixed = [1, "two"]
        with self.assertRaisesRegex(RuntimeError, r"PythonException\): TypeError: integer argument expected, got 'str'"):
            set_items(self.record, ctypes.byref(standin.VariantArg(LIST, id(mixed))))
        self.assertEqual(items_of(self.record), ["0", "1", "2"])

    def test_a_list_that_fails_to_read_leaves_the_field_as_it_was(self):
        items, failing = [5], FailingSequence()
        set_items(self.record, ctypes.byref(standin.VariantArg(LIST, id(items))))
        with self.assertRaises(RuntimeError) as raised:
            set_items(self.record, ctypes.byref(standin.VariantArg(SEQUENCE, id(failing))))
        self.assertTrue(str(raised.exception).startswith("Proxy error(Zorvik.Tiblor.Interop.PythonException): "))
        self.assertTrue(str(raised.exception).endswith("KeyError: 'item 0'\n"))
        self.assertEqual(items_of(self.record), ["5"])


class CallLogTest(unittest.TestCase):
    def test_diagnostics_logged_with_the_log_off_keep_only_the_latest(self):
        standin.enable_call_log(False)
        standin.clear_call_log()
        self.addCleanup(standin.clear_call_log)
        for k in range(5000):  # about 500 KiB of "!exception" lines
            with self.assertRaises(RuntimeError):
                imaging.Image.load("/nonexistent/%d.png" % k)
        log = standin.call_log()
        self.assertLessEqual(sum(len(line) + 1 for line in log), 64 * 1024)
        self.assertGreater(len(log), 100)
        self.assertTrue(all(line.startswith("!exception ") for line in log), log[0])
        self.assertIn("/nonexistent/4999.png", log[-1])
        self.assertIn("/nonexistent/%d.png" % (4999 - len(log) + 1), log[0])


if __name__ == "__main__":
    unittest.main()
