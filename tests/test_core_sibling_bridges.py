"""Managed types, objects, enumeration values and file modes as the sibling
modules' Python types."""
import builtins
import contextlib
import sys
import types
import unittest

import _core_objects as native
from support import standin
from support.objects import ManagedTestCase, inline_handle
from zorvik import fendrel, lumiret

# The types zorvik.lumiret exported when the module started.
KEPT = {"Type": lumiret.Type, "Object": lumiret.Object, "Enum": lumiret.Enum}


@contextlib.contextmanager
def entry_replaced(name, module):
    """sys.modules holding `module` (None: refusing the import) for the name."""
    saved = sys.modules[name]
    sys.modules[name] = module
    try:
        yield
    finally:
        sys.modules[name] = saved


@contextlib.contextmanager
def replaced_types(make):
    """zorvik.lumiret's types each replaced by make(the type), or removed
    when `make` is None."""
    try:
        for name, type_ in KEPT.items():
            if make is None:
                delattr(lumiret, name)
            else:
                setattr(lumiret, name, make(type_))
        yield
    finally:
        for name, type_ in KEPT.items():
            setattr(lumiret, name, type_)


@contextlib.contextmanager
def import_refusing(name):
    """builtins.__import__, which an import by name calls, refusing `name`."""
    saved = builtins.__import__

    def refusing(module_name, *args, **kwargs):
        if module_name == name:
            raise ImportError("refused: %s" % name)
        return saved(module_name, *args, **kwargs)

    builtins.__import__ = refusing
    try:
        yield
    finally:
        builtins.__import__ = saved


class Tiny:
    __slots__ = ()


def another_lumiret():
    module = types.ModuleType("zorvik.lumiret")
    module.Type = module.Object = module.Enum = Tiny
    return module


# What may stand for zorvik.lumiret's types after the start: (label, context).
STAND_INS = [
    ("sys.modules holds None", lambda: entry_replaced("zorvik.lumiret", None)),
    ("sys.modules holds another module", lambda: entry_replaced("zorvik.lumiret", another_lumiret())),
    ("a type of any layout in their place", lambda: replaced_types(lambda kept: Tiny)),
    ("their subclasses in their place", lambda: replaced_types(lambda kept: type("Sub", (kept,), {}))),
    ("the types removed", lambda: replaced_types(None)),
    ("an __import__ that refuses the module", lambda: import_refusing("zorvik.lumiret")),
]


class ToPythonTest(ManagedTestCase):
    CASES = [("Type", lumiret.Type), ("Object", lumiret.Object), ("Enum", lumiret.Enum), ("write", lumiret.Object)]

    def test_the_handle_ends_in_a_new_instance(self):
        for which, type_ in self.CASES:
            with self.subTest(which=which):
                h = self.new_handle()
                obj = native.from_clr(which, h)
                self.assertIs(type(obj), type_)
                self.assertEqual(inline_handle(obj), h)
                del obj
                self.assertFalse(standin.is_live(h))

    def test_null_gives_none(self):
        for which, _ in self.CASES:
            with self.subTest(which=which):
                self.assertIsNone(native.from_clr(which, None))


class ToManagedTest(ManagedTestCase):
    def test_exact_instances_lend_their_handle_and_none_gives_null(self):
        for which in ("Type", "Object"):
            with self.subTest(which=which):
                h = self.new_handle()
                obj = native.from_clr(which, h)
                self.assertEqual(native.to_clr(which, obj), h)
                self.assertTrue(standin.is_live(h))  # still the object's
                self.assertEqual(native.to_clr(which, None), 0)

    def test_anything_else_is_refused(self):
        class SubType(lumiret.Type):
            pass

        class SubObject(lumiret.Object):
            pass

        cases = [("Type", SubType(), "SubType"), ("Type", 5, "int"),
                 ("Type", lumiret.Object(), "zorvik.lumiret.Object"),
                 ("Object", SubObject(), "SubObject"), ("Object", lumiret.Type(), "zorvik.lumiret.Type")]
        for which, obj, name in cases:
            with self.subTest(which=which, name=name):
                with self.assertRaises(TypeError) as caught:
                    native.to_clr(which, obj)
                self.assertEqual(str(caught.exception), "can't build %s value from '%s'" % (which, name))


class KeptTypeTest(ManagedTestCase):
    """Whatever stands for zorvik.lumiret's types after the start (in the
    module; in sys.modules, where the modules' teardown puts None; an
    __import__ refusing the module) neither fails the bridges nor reaches
    them: they make the kept types and take exactly their instances, never
    reading or writing a handle in another layout."""

    def test_the_kept_types_serve_whatever_stands_for_them(self):
        for label, stand_in in STAND_INS:
            for which, type_ in ToPythonTest.CASES:
                with self.subTest(stand_in=label, which=which):
                    h = self.new_handle()
                    with stand_in():
                        obj = native.from_clr(which, h)
                        self.assertIs(type(obj), type_)
                        self.assertEqual(inline_handle(obj), h)
                        if which in ("Type", "Object"):
                            self.assertEqual((native.to_clr(which, obj), native.to_clr(which, None)), (h, 0))
                            named = getattr(sys.modules["zorvik.lumiret"], which, None)
                            if named not in (None, type_):
                                with self.assertRaises(TypeError) as caught:
                                    native.to_clr(which, named())
                                self.assertEqual(str(caught.exception),
                                                 "can't build %s value from '%s'" % (which, named.__name__))
                    del obj
                    self.assertFalse(standin.is_live(h))


class FileModeTest(ManagedTestCase):
    def test_members_give_their_value(self):
        for member in fendrel.FileMode:
            with self.subTest(member=member):
                self.assertEqual(native.file_mode_to_clr(member), int(member))

    def test_other_values_are_refused(self):
        for value, name in ((3, "int"), ("Open", "str"), (None, "NoneType")):
            with self.subTest(value=value):
                with self.assertRaises(TypeError) as caught:
                    native.file_mode_to_clr(value)
                self.assertEqual(str(caught.exception), "can't build FileMode value from '%s'" % name)

    def test_a_missing_sibling(self):
        with entry_replaced("zorvik.fendrel", None):
            with self.assertRaisesRegex(ImportError, "zorvik.fendrel"):
                native.file_mode_to_clr(fendrel.FileMode.Open)


if __name__ == "__main__":
    unittest.main()
