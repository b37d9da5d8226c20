"""The type-function table, called as the managed side calls it: types named
by their path, their target handles, and Python values made from managed
ones."""
import ctypes
import enum
import unittest

import _core_objects as native
from support import standin
from support.objects import ManagedTestCase, refcount

HERE = __name__
TIE = "_qelsc2p_gettpextratie"


class Tie:
    """Its static method answers whatever the test puts in `answer`."""
    answer = None

    @staticmethod
    def _qelsc2p_gettpextratie():
        return Tie.answer()


class Outer:
    class Inner:
        @staticmethod
        def _qelsc2p_gettpextratie():
            return 7


class Mode(enum.IntEnum):
    READ = 1
    WRITE = 2


def raise_lookup_error():
    raise LookupError("no target")


class TargetHandleTest(ManagedTestCase):
    def tie(self, answer, quiet, path=(HERE, "Tie")):
        Tie.answer = answer
        try:
            return native.gettpextratie(list(path), quiet)
        finally:
            Tie.answer = None

    def test_a_safe_target_handle_gives_its_handle_and_itself(self):
        for quiet in (0, 1):
            with self.subTest(quiet=quiet):
                h = self.new_handle()
                keeper = native.new_safe_handle(h)
                handle, out = self.tie(lambda: keeper, quiet)
                self.assertEqual(handle, h)
                self.assertIs(out, keeper)

    def test_nested_path(self):
        with self.assertRaises(TypeError) as caught:
            native.gettpextratie([HERE, "Outer", "Inner"], 0)
        self.assertEqual(str(caught.exception),
                         "The %s method is expected to return a target object safe handle, not 'int'" % TIE)

    def test_loud_failures(self):
        cases = [
            (lambda: 5, TypeError, "The %s method is expected to return a target object safe handle, not 'int'" % TIE),
            (raise_lookup_error, LookupError, "no target"),
        ]
        for answer, error, text in cases:
            with self.subTest(text=text):
                with self.assertRaises(error) as caught:
                    self.tie(answer, 0)
                self.assertEqual(str(caught.exception), text)
        with self.assertRaises(ImportError) as caught:
            native.gettpextratie([HERE, "Outer", "Missing"], 0)
        self.assertEqual(str(caught.exception), "Outer does not contain nested type Missing")
        self.assertIsInstance(caught.exception.__cause__, AttributeError)

    def test_a_loud_empty_handle_is_no_error(self):
        keeper = native.new_safe_handle(None)
        self.assertEqual(self.tie(lambda: keeper, 0), (0, keeper))

    def test_quiet_failures_leave_nothing_pending(self):
        cases = [(lambda: 5, 5), (raise_lookup_error, None)]
        for answer, out in cases:
            with self.subTest(out=out):
                self.assertEqual(self.tie(answer, 1), (0, out))
        self.assertEqual(native.gettpextratie([HERE, "Missing"], 1), (0, None))
        self.assertEqual(native.gettpextratie(["no_such_module_anywhere", "T"], 1), (0, None))

    def test_a_quiet_empty_handle_raises(self):
        keeper = native.new_safe_handle(None)
        with self.assertRaises(ValueError) as caught:
            self.tie(lambda: keeper, 1)
        self.assertEqual(str(caught.exception),
                         "The method '%s' returned a handle that is not set to an object instance (NULL)" % TIE)

    def test_the_type_path_area_holds_no_path(self):
        for index in (0, 1, -1):
            with self.subTest(index=index):
                with self.assertRaises(IndexError):
                    native.gettpextrabind(index, 0)
                self.assertEqual(native.gettpextrabind(index, 1), (0, None))


class FromObjectTest(ManagedTestCase):
    SEALED = ["_core_objects", "SealedClass"]

    def test_handles_are_wrapped_in_the_named_type(self):
        cases = [(["_core_objects", "SealedClass"], 0), (["_core_objects", "SealedStruct"], 1),
                 (["_core_objects", "IThing"], 0)]
        for path, kind in cases:
            with self.subTest(path=path):
                h = self.new_handle()
                wrapper = native.from_obj(path, kind, h)
                self.assertIs(type(wrapper), getattr(native, path[1]))
                self.assertEqual(native.lookup("gen", wrapper), (1, kind, h))
                del wrapper
                self.assertFalse(standin.is_live(h))

    def test_null_handles_give_none(self):
        for path in (self.SEALED, ["builtins", "int"]):
            self.assertIsNone(native.from_obj(path, 0, None))

    def test_python_objects_lent_and_owned(self):
        for kind in (2, 6):
            with self.subTest(kind=kind):
                obj = ["python"]
                before = refcount(obj)
                result = native.from_obj(self.SEALED, kind, obj)  # no type test
                self.assertIs(result, obj)
                del result
                self.assertEqual(refcount(obj), before)

    def test_what_was_handed_over_is_released_when_the_import_fails(self):
        missing = ["_core_objects", "NoSuchType"]
        for kind in (0, 1):
            with self.subTest(kind=kind):
                h = self.new_handle()
                with self.assertRaises(ImportError):
                    native.from_obj(missing, kind, h)
                self.assertFalse(standin.is_live(h))
        for kind in (2, 6):
            with self.subTest(kind=kind):
                obj = ["python"]
                before = refcount(obj)
                with self.assertRaises(ImportError):
                    native.from_obj(missing, kind, obj)
                self.assertEqual(refcount(obj), before)

    def test_a_handle_is_never_stored_into_a_foreign_type(self):
        for path in (["builtins", "int"], ["zorvik.lumiret", "Type"]):
            with self.subTest(path=path):
                h = self.new_handle()
                with self.assertRaisesRegex(TypeError, "^cannot wrap a managed object in '.*' objects$"):
                    native.from_obj(path, 0, h)
                self.assertFalse(standin.is_live(h))

    def test_a_python_class_gets_the_handle_as_an_attribute(self):
        h = self.new_handle()
        tie = native.from_obj([HERE, "Tie"], 0, h)
        self.assertIs(type(tie), Tie)
        self.assertEqual(native.lookup("attr", tie), (1, None, h))
        del tie
        self.assertFalse(standin.is_live(h))
        h = self.new_handle()
        with self.assertRaises(TypeError):  # Enum.__new__ needs a value
            native.from_obj([HERE, "Mode"], 0, h)
        self.assertFalse(standin.is_live(h))

    def test_a_failed_creation_releases_the_handle(self):
        for path in (["_core_objects", "RefusingClass"], ["_core_objects", "IRefusing"]):
            with self.subTest(path=path):
                h = self.new_handle()
                with self.assertRaisesRegex(RuntimeError, "creation refused"):
                    native.from_obj(path, 0, h)
                self.assertFalse(standin.is_live(h))


class FromEnumTest(ManagedTestCase):
    def test_the_member_of_the_value(self):
        value = 2
        before = refcount(value)
        self.assertIs(native.from_enum([HERE, "Mode"], value), Mode.WRITE)
        self.assertEqual(refcount(value), before)

    def test_failures(self):
        with self.assertRaises(ValueError):
            native.from_enum([HERE, "Mode"], 9)
        with self.assertRaises(ImportError):
            native.from_enum([HERE, "Missing"], 1)

    def test_a_path_without_a_type_name_is_refused(self):
        with self.assertRaises(SystemError):
            native.from_enum([HERE], 1)


class TableTest(unittest.TestCase):
    def test_the_managed_side_reaches_the_entries_by_position(self):
        # Registration 7 hands over the table of static tables; the
        # type-function table is its ninth, from_enum its fourth entry.
        tables = ctypes.cast(standin.registered_table(6), ctypes.POINTER(ctypes.c_void_p))
        entries = ctypes.cast(tables[8], ctypes.POINTER(ctypes.c_void_p))
        from_enum = ctypes.PYFUNCTYPE(ctypes.py_object, ctypes.c_void_p, ctypes.py_object)(entries[3])
        names = [HERE, "Mode"]
        path = (ctypes.c_void_p * 3)(id(names[0]), id(names[1]), None)
        self.assertIs(from_enum(ctypes.addressof(path), 1), Mode.READ)


if __name__ == "__main__":
    unittest.main()
