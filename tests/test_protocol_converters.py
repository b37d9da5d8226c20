"""The converters of the protocol values, both ways: None, instances of the
protocol types, other managed objects the managed side finds assignable,
Python objects of the protocol's shape (kind 2, or 3 for a sized sequence
that is not a list), and what comes back (kind 6, kind 2, handles)."""
import sys
import unittest

import _protocols_objects as native
import zorvik.imaging
from support import standin
from support.objects import ManagedTestCase, inline_handle

interop = zorvik.imaging._tiblor._interop
INTERFACE = ["idisposable", "iter", "iterable", "icollection", "ilist"]
CLASS = ["array", "arrlist", "colbase", "rocolbase"]
TYPES = {"idisposable": "_IDisposableWrapper", "iter": "_IterWrapper", "iterable": "_IterableWrapper",
         "icollection": "_IColWrapper", "ilist": "_IListWrapper", "array": "_ArrayWrapper",
         "arrlist": "_ArrListWrapper", "colbase": "_ColBaseWrapper", "rocolbase": "_RoColBaseWrapper"}
FLAVOURS = {"idisposable": "resource", "iterable": "enumerable", "icollection": "collection", "ilist": "list",
            "array": "array", "arrlist": "arraylist", "colbase": "colbase", "rocolbase": "rocolbase"}
REFUSALS = {"idisposable": "can't build IDisposable value from '%s'", "iter": "can't build IEnumerator value from '%s'",
            "iterable": "can't build IEnumerable value from '%s'", "icollection": "can't build List value from '%s'",
            "ilist": "can't build List value from '%s'", "array": "can't build Array value from '%s'",
            "arrlist": "can't build ArrayList value from '%s'",
            "colbase": "can't build CollectionBase value from '%s'",
            "rocolbase": "can't build ReadOnlyCollectionBase value from '%s'"}


class PyList(list):
    pass


def generator():
    yield 1


LIST_LIKE = {"list": 2, "list subclass": 2, "tuple": 3, "str": 3, "range": 3, "dict": None, "set": None,
             "generator": None, "iterator": None, "int": None, "object": None}
# Python objects by name, and the kind each protocol hands them over as
# (None: refused).
PYTHON_FORMS = {
    "list": lambda: [1], "list subclass": lambda: PyList([1]), "tuple": lambda: (1,), "str": lambda: "ab",
    "range": lambda: range(2), "dict": lambda: {1: 2}, "set": lambda: {1}, "generator": generator,
    "iterator": lambda: iter([1]), "int": lambda: 5, "object": object,
}
EXPECTED_KINDS = {
    "idisposable": {},
    "iter": {"generator": 2, "iterator": 2},
    "iterable": {"list": 2, "list subclass": 2, "tuple": 2, "str": 2, "range": 2, "dict": 2, "set": 2,
                 "generator": 2, "iterator": 2},
    "icollection": {"list": 2, "list subclass": 2, "tuple": 2, "str": 2, "range": 2, "dict": 2, "set": 2},
}
for tag in ["ilist"] + CLASS:
    EXPECTED_KINDS[tag] = {name: kind for name, kind in LIST_LIKE.items() if kind is not None}


def tp_name(value):
    t = type(value)
    return t.__qualname__ if t.__module__ in ("builtins", __name__) else t.__module__ + "." + t.__name__


def managed(tag, flavour=None):
    return native.to_py(tag, 0, standin.new_protocol_object(flavour or FLAVOURS[tag]))


class FromPythonTest(ManagedTestCase):
    def test_none(self):
        for tag in TYPES:
            self.assertEqual(native.to_clr(tag, None), (0, 0))

    def test_python_forms(self):
        for tag in TYPES:
            for name, make in PYTHON_FORMS.items():
                with self.subTest(protocol=tag, value=name):
                    value = make()
                    kind = EXPECTED_KINDS[tag].get(name)
                    if kind is None:
                        with self.assertRaises(TypeError) as caught:
                            native.to_clr(tag, value)
                        self.assertEqual(str(caught.exception), REFUSALS[tag] % tp_name(value))
                    else:
                        found_kind, found = native.to_clr(tag, value)
                        self.assertEqual(found_kind, kind)
                        self.assertIs(found, value)

    def test_own_instances_without_a_managed_call(self):
        for tag, flavour in FLAVOURS.items():
            with self.subTest(protocol=tag):
                instance = managed(tag)
                self.assertEqual(self.calls_of(lambda: self.assertEqual(native.to_clr(tag, instance),
                                                                        (0, inline_handle(instance)))), [])

    def test_element_typed_arrays_are_arrays(self):
        element_array = native.wrap(native.PointArray, standin.new_protocol_object("array", [1, 2]))
        self.assertIsInstance(element_array, interop._ArrayWrapper)
        self.assertEqual(list(element_array), [1, 2])
        self.assertEqual(self.calls_of(lambda: self.assertEqual(native.to_clr("array", element_array),
                                                                (0, inline_handle(element_array)))), [])

    def test_other_managed_objects_ask_the_managed_side(self):
        # (protocol, flavour of the object, assignable)
        cases = [
            ("iterable", "list", True), ("iterable", "array", True), ("icollection", "rocolbase", True),
            ("icollection", "enumerable", False), ("ilist", "arraylist", True), ("ilist", "colbase", True),
            ("ilist", "collection", False), ("array", "list", False), ("arrlist", "list", False),
            ("colbase", "list", False), ("rocolbase", "collection", False), ("idisposable", "list", False),
            ("idisposable", "resource", True),
        ]
        carriers = {"list": "ilist", "array": "array", "arraylist": "arrlist", "colbase": "colbase",
                    "rocolbase": "rocolbase", "collection": "icollection", "enumerable": "iterable",
                    "resource": "idisposable"}
        for tag, flavour, assignable in cases:
            with self.subTest(protocol=tag, object=flavour):
                # carried by a wrapper of a protocol other than the one asked
                carrier = next(t for t in TYPES if t not in (tag, carriers[flavour]) and t != "iter")
                value = native.to_py(carrier, 0, standin.new_protocol_object(flavour))
                if assignable:
                    self.assertEqual(native.to_clr(tag, value), (0, inline_handle(value)))
                else:
                    with self.assertRaises(TypeError) as caught:
                        native.to_clr(tag, value)
                    self.assertEqual(str(caught.exception), REFUSALS[tag] % tp_name(value))

    def test_boxed_values(self):
        # a boxed value is asked about by the interface protocols; to the
        # class protocols it wraps no managed object and is not a sequence
        for tag in TYPES:
            with self.subTest(protocol=tag):
                boxed = native.wrap(native.BoxedValue, standin.new_object("System.Int32", "5"))
                calls = self.calls_of(lambda: self.assertRaises(TypeError, native.to_clr, tag, boxed))
                self.assertEqual(len([c for c in calls if c.endswith(".btp_IsAssignable")]),
                                 1 if tag in INTERFACE else 0)

    def test_unbound_wrappers_are_refused(self):
        for tag, type_name in TYPES.items():
            for other in (tag, "ilist"):
                with self.subTest(protocol=tag, unbound=other):
                    cls = getattr(interop, TYPES[other])
                    unbound = cls.__new__(cls)
                    with self.assertRaisesRegex(ValueError, "^the 'zorvik.imaging._tiblor._interop.%s' object is not "
                                                            "bound to a clr object$" % TYPES[other]):
                        native.to_clr(tag, unbound)


class ToPythonTest(ManagedTestCase):
    def test_handles(self):
        for tag, type_name in TYPES.items():
            with self.subTest(protocol=tag):
                self.assertIsNone(native.to_py(tag, 0, 0))
                h = standin.new_protocol_object("list")
                wrapper = native.to_py(tag, 0, h)
                self.assertIs(type(wrapper), getattr(interop, type_name))
                self.assertEqual(inline_handle(wrapper), h)
                del wrapper
                self.assertFalse(standin.is_live(h))

    def test_python_objects(self):
        # kind 2 is lent back (a new reference); kind 6 passes its own
        for tag in TYPES:
            with self.subTest(protocol=tag):
                value = ["lent"]
                start = sys.getrefcount(value)
                for kind in (2, 6):
                    result = native.to_py(tag, kind, value)
                    self.assertIs(result, value)
                    self.assertEqual(sys.getrefcount(value), start + 1)
                    del result
                    self.assertEqual(sys.getrefcount(value), start)


if __name__ == "__main__":
    unittest.main()
