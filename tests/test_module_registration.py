"""Registering a sequence of types: marks, post-initialisers, enumerations,
nested enumerations, interfaces with bases, and the failure path."""
import enum
import types
import unittest
import weakref

import _module_registration as native

# Not repeated in one process (support.repeat): the static types keep the
# marks of their first registration, and the type variables borrow from
# modules the tests drop.
REPEATABLE = False


def enum_factory(name):
    return enum.IntEnum(name, [("A", 1), ("B", 2)])


class RegistrationTest(unittest.TestCase):
    def test_sequence(self):
        module = types.ModuleType("m")
        calls = native.register_all(types.ModuleType("first"), enum_factory)
        self.assertEqual(native.register_all(module, enum_factory), calls + 1, "one post-initialiser call")
        cls, structure = module.Class, module.Structure
        self.assertIs(vars(cls)["_zorvik_clr_host"], None)
        self.assertIs(vars(structure)["_zorvik_clr_host"], Ellipsis)
        for t in (cls, structure):
            self.assertIs(vars(t)["_qelsc2p_handle"], Ellipsis)
        self.assertEqual(module.Color.B, 2)
        self.assertIs(cls.Mode, native.type_variables()[1])
        self.assertFalse(hasattr(module, "Mode"))
        self.assertEqual(module.IDerived.__mro__, (module.IDerived, module.IBase, object))
        self.assertEqual(native.type_variables(), (module.Color, cls.Mode, module.IBase, module.IDerived))
        # instances of the interfaces carry a dictionary and weak references on every interpreter
        implementation = type("Impl", (module.IDerived,), {})()
        implementation.extra = 1
        self.assertIs(weakref.ref(implementation)(), implementation)

    def test_marks_are_seen_by_cached_lookups(self):
        # A lookup before the marks exist must not hide them afterwards.
        late = native.ready_late()
        self.assertIsNone(getattr(late, "_qelsc2p_handle", None))
        module = types.ModuleType("m")
        native.register_late(module)
        self.assertIs(module.Late, late)
        self.assertIs(late._qelsc2p_handle, Ellipsis)
        self.assertIs(late._zorvik_clr_host, None)

    def test_failed_enumeration_clears_type_variables(self):
        def failing(name):
            if name == "Mode":
                raise KeyError("no members")
            return enum_factory(name)
        with self.assertRaises(ImportError) as caught:
            native.register_all(types.ModuleType("m"), failing)
        self.assertEqual(str(caught.exception), "Type initialization internal error (-1013) <m.Class+Mode>")
        self.assertIsInstance(caught.exception.__cause__, KeyError)
        self.assertEqual(native.type_variables(), (None, None, None, None))


if __name__ == "__main__":
    unittest.main()
