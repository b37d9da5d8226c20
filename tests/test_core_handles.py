"""Managed handles in Python objects: lookup, type marks, VariantArg
conversion, wrapping of returned handles and their release."""
import collections
import datetime
import decimal
import enum
import sys
import unittest
import uuid

import _core_objects as native
from support import standin
from support.objects import ManagedTestCase, inline_handle, inline_kind, refcount

SealedClass, SealedStruct, IThing = native.SealedClass, native.SealedStruct, native.IThing


class Color(enum.IntEnum):
    RED = 1


class Flags(enum.IntFlag):
    A = 1


class PlainInt(int):
    pass


class ForgedMarks:
    """Carries both type marks without having the wrapper layout."""
    _zorvik_clr_host = None
    _qelsc2p_handle = ...


class ForgedIntMarks(int):
    _zorvik_clr_host = ...
    _qelsc2p_handle = ...


class OddAttribute:
    _qelsc2p_handle = 5


class RaisingAttribute:
    def __getattr__(self, name):
        raise ValueError(name)


class Holder:
    """A plain object that holds a handle the way interface instances do."""

    def __init__(self, keeper):
        self._qelsc2p_handle = keeper


class Subclassed(IThing):
    pass


class LookupTest(ManagedTestCase):
    def test_lookups_of_every_kind_of_object(self):
        h = self.new_handle("one")
        sealed = native.wrap("sealed", h, SealedClass)
        h2 = self.new_handle("two")
        struct = native.wrap("sealed", h2, SealedStruct)
        h3 = self.new_handle("three")
        bound = native.wrap("derivl", h3, IThing)
        h4 = self.new_handle("four")
        held = Holder(native.new_safe_handle(h4))
        unbound_sealed = SealedClass.__new__(SealedClass)
        # object: gen, gen_not_null, refobj, attr as (found, kind, handle)
        cases = [
            (sealed, (1, 0, h), (1, 0, h), (1, h), (0, 0)),
            (struct, (1, 1, h2), (1, 1, h2), (0, 0), (0, 0)),
            (bound, (1, 0, h3), (1, 0, h3), (1, h3), (1, h3)),
            (held, (1, 0, h4), (1, 0, h4), (1, h4), (1, h4)),
            (unbound_sealed, (1, 0, 0), (1, 0, 0), (1, 0), (0, 0)),
            (None, (1, 0, 0), (0, None, 0), (0, 0), (0, 0)),
            (Subclassed(), (0, None, 0), (0, None, 0), (0, 0), (0, 0)),
            (Holder(native.new_safe_handle(None)), (0, None, 0), (0, None, 0), (0, 0), (0, 0)),
            (ForgedMarks(), (0, None, 0), (0, None, 0), (0, 0), (0, 0)),
            (ForgedIntMarks(7), (0, None, 0), (0, None, 0), (0, 0), (0, 0)),
            (OddAttribute(), (0, None, 0), (0, None, 0), (0, 0), (0, 0)),
            (RaisingAttribute(), (0, None, 0), (0, None, 0), (0, 0), (0, 0)),
            ("text", (0, None, 0), (0, None, 0), (0, 0), (0, 0)),
        ]
        for obj, gen, not_null, refobj, attr in cases:
            with self.subTest(obj=type(obj).__name__):
                for how, expected in (("gen", gen), ("gen_not_null", not_null)):
                    found, kind, handle = native.lookup(how, obj)
                    self.assertEqual((found, kind if found else None, handle if found else 0), expected, how)
                for how, expected in (("refobj", refobj), ("attr", attr)):
                    found, _, handle = native.lookup(how, obj)
                    self.assertEqual((found, handle if found else 0), expected, how)

    def test_forged_marks_are_never_read_as_memory(self):
        # The forged instances are tiny: reading a handle "inline" would read
        # past them.  They convert as no managed object at all.
        for obj in (ForgedMarks(), ForgedIntMarks(3)):
            with self.subTest(type=type(obj).__name__):
                with self.assertRaisesRegex(TypeError, "^unknown variant type$"):
                    native.variant(obj)


class TypeMarkTest(ManagedTestCase):
    def test_marks_in_the_type_dictionary(self):
        cases = [(SealedClass, None), (SealedStruct, ...)]
        for type_, host in cases:
            with self.subTest(type=type_.__name__):
                self.assertIs(type_.__dict__["_zorvik_clr_host"], host)
                self.assertIs(type_.__dict__["_qelsc2p_handle"], ...)
        self.assertNotIn("_zorvik_clr_host", IThing.__dict__)

    def test_mark_queries_read_only_the_own_dictionary(self):
        class Base:
            _zorvik_clr_host = None

        class Derived(Base):
            pass

        class ValueMarked:
            _zorvik_clr_host = ...

        class Unrelated:
            _zorvik_clr_host = 0

        h = self.new_handle()
        cases = [
            (native.wrap("sealed", h, SealedClass), (1, 0)),
            (SealedStruct.__new__(SealedStruct), (0, 1)),
            (Base(), (1, 0)),
            (Derived(), (0, None)),
            (ValueMarked(), (0, 1)),
            (Unrelated(), (0, None)),
            (5, (0, None)),
        ]
        for obj, expected in cases:
            with self.subTest(type=type(obj).__name__):
                self.assertEqual(native.host_marks(obj), expected)


class VariantTest(ManagedTestCase):
    def test_python_values_keep_their_identity_and_get_their_kind(self):
        class StrSub(str):
            pass

        class FloatSub(float):
            pass

        class BytesSub(bytes):
            pass

        class DateTimeSub(datetime.datetime):
            pass

        cases = [
            (True, 4), (False, 4), (1, 5), (2 ** 70, 5), (Color.RED, 5), (Flags.A, 5),
            (1.5, 6), (FloatSub(2.5), 6),
            (decimal.Decimal("1.5"), 7), (decimal.Decimal("1.5").as_tuple(), 8),
            (datetime.datetime(2024, 5, 6, 7, 8), 9), (DateTimeSub(2024, 1, 1), 9),
            (datetime.date(2024, 5, 6), 10), (datetime.time(7, 8), 11), (datetime.timedelta(seconds=3), 12),
            (uuid.UUID(int=7), 13),
            ("text", 2), (StrSub("sub"), 2),
            (b"raw", 3), (bytearray(b"ab"), 3), (memoryview(b"ab"), 3), (BytesSub(b"x"), 3),
            ([1, 2], 14), ((1, 2), 15),
        ]
        for value, kind in cases:
            with self.subTest(value=value):
                before = refcount(value)
                result = native.variant(value)
                self.assertEqual(result[0], kind)
                self.assertIs(result[1], value)
                del result
                self.assertEqual(refcount(value), before)

    def test_none_and_wrapped_objects_give_handles(self):
        h, h2 = self.new_handle("a"), self.new_handle("b")
        sealed = native.wrap("sealed", h, SealedClass)
        struct = native.wrap("sealed", h2, SealedStruct)
        self.assertEqual(native.variant(None), (0, 0))
        self.assertEqual(native.variant(sealed), (0, h))
        self.assertEqual(native.variant(struct), (1, h2))

    def test_values_of_no_known_kind(self):
        class ListSub(list):
            pass

        Pair = collections.namedtuple("Pair", "a b")
        for value in (PlainInt(3), ListSub(), Pair(1, 2), {}, set(), object(), Subclassed()):
            with self.subTest(value=type(value).__name__):
                with self.assertRaisesRegex(TypeError, "^unknown variant type$"):
                    native.variant(value)

    def test_a_type_that_cannot_be_imported_fails_the_conversion(self):
        saved = sys.modules["decimal"]
        sys.modules["decimal"] = None
        try:
            with self.assertRaises(ImportError) as caught:
                native.variant("text")
        finally:
            sys.modules["decimal"] = saved
        self.assertEqual(str(caught.exception),
                         "Unable to import the specified module decimal. The module not found or errors occurred "
                         "while initializing it.")
        self.assertIsInstance(caught.exception.__cause__, ImportError)

    def test_enumeration_test_failure_fails_an_int_subclass_only(self):
        saved = sys.modules["enum"]
        sys.modules["enum"] = None
        try:
            self.assertEqual(native.variant(5)[0], 5)
            with self.assertRaises(ImportError):
                native.variant(Color.RED)
        finally:
            sys.modules["enum"] = saved


class WrappingTest(ManagedTestCase):
    def test_null_handles_give_none(self):
        for how, type_ in (("sealed", SealedClass), ("derivl", IThing)):
            with self.subTest(how=how):
                self.assertIsNone(native.wrap(how, None, type_))

    def test_inline_wrapping_owns_the_handle_until_deallocation(self):
        for type_, kind in ((SealedClass, 0), (SealedStruct, 1)):
            with self.subTest(type=type_.__name__):
                h = self.new_handle()
                wrapper = native.wrap("sealed", h, type_)
                self.assertIs(type(wrapper), type_)
                self.assertEqual((inline_handle(wrapper), inline_kind(wrapper)), (h, kind))
                del wrapper
                self.assertFalse(standin.is_live(h))

    def test_interface_wrapping_keeps_the_handle_in_a_safe_target_handle(self):
        from zorvik import quessel
        h = self.new_handle()
        wrapper = native.wrap("derivl", h, IThing)
        self.assertIs(type(wrapper), IThing)
        self.assertEqual(list(vars(wrapper)), ["_qelsc2p_handle"])
        self.assertIs(type(wrapper._qelsc2p_handle), quessel.SafeTargetHandle)
        self.assertEqual(inline_handle(wrapper._qelsc2p_handle), h)
        del wrapper
        self.assertFalse(standin.is_live(h))

    def test_a_failed_wrapping_releases_the_handle_once(self):
        cases = [
            ("sealed", native.RefusingClass, RuntimeError, "creation refused"),
            ("derivl", native.IRefusing, RuntimeError, "creation refused"),
            # No instance dictionary: the safe target handle cannot be stored.
            ("derivl", SealedClass, AttributeError, "_qelsc2p_handle"),
        ]
        for how, type_, error, text in cases:
            with self.subTest(how=how, type=type_.__name__):
                h = self.new_handle()
                with self.assertRaisesRegex(error, text):
                    native.wrap(how, h, type_)
                self.assertFalse(standin.is_live(h))

    def test_lent_and_owned_objects_come_back_themselves(self):
        lent = ["a Python sequence"]
        for kind in (2, 6):
            for how, type_ in (("twin", IThing), ("extern", SealedClass), ("extern", IThing), ("icnpt", SealedClass)):
                with self.subTest(kind=kind, how=how, type=type_.__name__):
                    before = refcount(lent)
                    result = native.wrap_variant(how, kind, lent, type_)
                    self.assertIs(result, lent)
                    del result
                    self.assertEqual(refcount(lent), before)

    def test_handles_are_wrapped_by_the_kind_of_type(self):
        cases = [("twin", IThing, IThing), ("extern", IThing, IThing), ("extern", SealedClass, SealedClass),
                 ("icnpt", SealedStruct, SealedStruct)]
        for how, type_, expected in cases:
            with self.subTest(how=how, type=type_.__name__):
                h = self.new_handle()
                wrapper = native.wrap_variant(how, 0, h, type_)
                self.assertIs(type(wrapper), expected)
                self.assertEqual(native.lookup("gen", wrapper)[2], h)
                del wrapper
                self.assertFalse(standin.is_live(h))

    def test_a_failed_wrapping_of_a_value_handle_releases_it(self):
        h = self.new_handle()
        with self.assertRaisesRegex(RuntimeError, "creation refused"):
            native.wrap_variant("icnpt", 1, h, native.RefusingClass)
        self.assertFalse(standin.is_live(h))


class ReleaseTest(ManagedTestCase):
    def test_twin_origin_release_by_kind(self):
        owned = ["owned"]
        before = refcount(owned)
        native.free_twin(6, owned)
        self.assertEqual(refcount(owned), before)

        h = self.new_handle()
        native.free_twin(0, h)
        self.assertFalse(standin.is_live(h))

        native.free_twin(0, None)  # a null handle is no release at all

        h = self.new_handle()
        native.free_twin(1, h)  # not a twin origin: left alone
        self.assertTrue(standin.is_live(h))
        native.free_twin(0, h)


if __name__ == "__main__":
    unittest.main()
