"""The protocol types as `import zorvik.imaging` registers them in
zorvik.imaging._tiblor._interop: order, names, type marks, slots, and
creation from Python."""
import gc
import unittest

import zorvik.imaging as imaging

interop = imaging._tiblor._interop
PREFIX = "zorvik.imaging._tiblor._interop."
ORDER = ["_IDisposableWrapper", "_IterWrapper", "_IterableWrapper", "_IColWrapper", "_IListWrapper",
         "_RoColBaseWrapper", "_ColBaseWrapper", "_ArrayWrapper", "_ArrListWrapper", "_ShlBufferView",
         "_StreamWrapper"]
OURS = [name for name in ORDER if name not in ("_ShlBufferView", "_StreamWrapper")]

SEQUENCE = {"__len__", "__add__", "__mul__", "__rmul__", "__contains__"}
ITEMS = {"__getitem__", "__setitem__", "__delitem__"}
IN_PLACE = {"__iadd__", "__imul__"}
# the slots each type has beyond those of every wrapper
SLOTS = {
    "_IDisposableWrapper": {"__enter__", "__exit__"},
    "_IterWrapper": {"__iter__", "__next__"},
    "_IterableWrapper": {"__iter__"},
    "_IColWrapper": {"__iter__"} | SEQUENCE,
    "_RoColBaseWrapper": {"__iter__"} | SEQUENCE,
    "_IListWrapper": {"__iter__"} | SEQUENCE | ITEMS | IN_PLACE,
    "_ColBaseWrapper": {"__iter__"} | SEQUENCE | ITEMS | IN_PLACE,
    "_ArrayWrapper": {"__iter__"} | SEQUENCE | ITEMS,
    "_ArrListWrapper": {"__iter__"} | SEQUENCE | ITEMS | IN_PLACE,
}
OPTIONAL_SLOTS = {"__enter__", "__exit__", "__iter__", "__next__"} | SEQUENCE | ITEMS | IN_PLACE


class RegistrationTest(unittest.TestCase):
    def test_order_and_names(self):
        registered = [name for name, value in vars(interop).items() if isinstance(value, type)]
        self.assertEqual(registered, ORDER)
        for name in ORDER:
            cls = getattr(interop, name)
            self.assertEqual((cls.__module__, cls.__name__), (PREFIX[:-1], name))

    def test_type_marks(self):
        for name in ORDER:
            with self.subTest(type=name):
                marks = {mark: vars(getattr(interop, name)).get(mark, "absent")
                         for mark in ("_zorvik_clr_host", "_qelsc2p_handle")}
                expected = ("absent", "absent") if name == "_ShlBufferView" else (None, Ellipsis)
                self.assertEqual(tuple(marks.values()), expected)

    def test_slots(self):
        for name, slots in SLOTS.items():
            with self.subTest(type=name):
                present = {slot for slot in OPTIONAL_SLOTS if hasattr(getattr(interop, name), slot)}
                self.assertEqual(present, slots)
                self.assertTrue(hasattr(getattr(interop, name), "length") == bool(slots & SEQUENCE))


class CreationTest(unittest.TestCase):
    def test_python_cannot_construct(self):
        for name in OURS:
            with self.subTest(type=name):
                cls = getattr(interop, name)
                for args, kwargs in [((), {}), ((1, 2), {"a": 3})]:
                    with self.assertRaisesRegex(TypeError, "^type has no available constructor$"):
                        cls(*args, **kwargs)

    def test_python_cannot_subclass(self):
        for name in ORDER:
            with self.subTest(type=name):
                with self.assertRaises(TypeError):
                    type("Derived", (getattr(interop, name),), {})

    def test_new_instances_wrap_nothing(self):
        for name in OURS:
            with self.subTest(type=name):
                cls = getattr(interop, name)
                instance = cls.__new__(cls)
                self.assertIs(type(instance), cls)
                self.assertFalse(gc.is_tracked(instance))
                self.assertFalse(hasattr(instance, "__dict__"))
                self.assertRegex(repr(instance), r"^<%s%s object at 0x[0-9a-f]+>$" % (PREFIX, name))
                with self.assertRaises(NotImplementedError):
                    hash(instance)


if __name__ == "__main__":
    unittest.main()
