"""Managed types, objects, enumeration values and file modes as the sibling
modules' Python types."""
import contextlib
import sys
import unittest

import _core_objects as native
from support import standin
from support.objects import ManagedTestCase, inline_handle
from zorvik import fendrel, lumiret

UNABLE_LUMIRET = ("Unable to import the specified module zorvik.lumiret. The module not found or errors occurred "
                  "while initializing it.")


@contextlib.contextmanager
def module_missing(name):
    saved = sys.modules[name]
    sys.modules[name] = None
    try:
        yield
    finally:
        sys.modules[name] = saved


@contextlib.contextmanager
def replaced(module, name, value):
    saved = getattr(module, name)
    setattr(module, name, value)
    try:
        yield
    finally:
        setattr(module, name, saved)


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

    def test_the_handle_is_released_when_the_sibling_is_missing(self):
        for which, _ in self.CASES:
            with self.subTest(which=which):
                h = self.new_handle()
                with module_missing("zorvik.lumiret"):
                    with self.assertRaises(ImportError) as caught:
                        native.from_clr(which, h)
                self.assertEqual(str(caught.exception), UNABLE_LUMIRET)
                self.assertFalse(standin.is_live(h))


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

    def test_a_missing_sibling(self):
        with module_missing("zorvik.lumiret"):
            with self.assertRaisesRegex(ImportError, "zorvik.lumiret"):
                native.to_clr("Type", None)


class ReplacedTypeTest(ManagedTestCase):
    """A type put in place of a sibling type after the start has any layout:
    the bridges refuse it rather than reading or writing a handle in it."""

    def test_replacement_is_refused_both_ways(self):
        class Tiny:
            __slots__ = ()

        for which in ("Type", "Object", "Enum"):
            with self.subTest(which=which):
                expected = "zorvik.lumiret.%s is no longer the type the module started with" % which
                h = self.new_handle()
                with replaced(lumiret, which, Tiny):
                    with self.assertRaises(TypeError) as caught:
                        native.from_clr(which, h)
                    self.assertEqual(str(caught.exception), expected)
                    self.assertFalse(standin.is_live(h))
                    if which != "Enum":
                        with self.assertRaises(TypeError) as caught:
                            native.to_clr(which, Tiny())
                        self.assertEqual(str(caught.exception), expected)
                self.assertIs(type(native.from_clr(which, self.new_handle())), getattr(lumiret, which))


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
        with module_missing("zorvik.fendrel"):
            with self.assertRaisesRegex(ImportError, "zorvik.fendrel"):
                native.file_mode_to_clr(fendrel.FileMode.Open)


if __name__ == "__main__":
    unittest.main()
