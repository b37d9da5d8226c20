"""The slots every wrapper type shares: deallocation, hash, equality, text,
construction, get_type, and the rightmost super of Python subclasses of the
implementable interfaces."""
import gc
import sys
import unittest
import weakref

import _core_objects as native
from support import standin
from support.objects import (EXCHANGE_HOST, NOT_BOUND, OBJECT_HOST, ManagedTestCase, Unraisables, fnv1a,
                             inline_handle)
from zorvik import lumiret

SealedClass, SealedStruct, IThing = native.SealedClass, native.SealedStruct, native.IThing
# FNV-1a of this text is 0xFFFFFFFF: a managed hash code of -1.
MINUS_ONE_TEXT = "hqduatcd"

# (wrapper type, how it is wrapped, the object-service method suffix)
FLAVOURS = [(SealedClass, "sealed", "Obj"), (SealedStruct, "sealed", "Stc"), (IThing, "derivl", "Obj")]


class SlotTestCase(ManagedTestCase):
    def wrap(self, type_, how, text="text"):
        return native.wrap(how, self.new_handle(text), type_)

    def each_flavour(self):
        for type_, how, suffix in FLAVOURS:
            with self.subTest(type=type_.__name__):
                yield type_, how, suffix


class DeallocationTest(SlotTestCase):
    def test_deallocation_releases_the_handle_once(self):
        for type_, how, _ in self.each_flavour():
            h = self.new_handle()
            holder = [native.wrap(how, h, type_)]
            self.assertEqual(self.calls_of(holder.clear), ["%s.FreeInstance" % EXCHANGE_HOST])
            self.assertFalse(standin.is_live(h))

    def test_interface_instances_in_cycles_are_collected(self):
        class Sub(IThing):
            pass

        for type_ in (IThing, Sub):
            with self.subTest(type=type_.__name__):
                h = self.new_handle()
                obj = native.wrap_variant("twin", 0, h, type_)
                obj.me = obj  # a cycle through the instance dictionary
                ref = weakref.ref(obj)
                del obj
                self.assertIs(ref().me, ref())  # only the collector can free it
                gc.collect()
                self.assertIsNone(ref())
                self.assertFalse(standin.is_live(h))

    def test_an_unbound_instance_releases_nothing(self):
        for type_ in (SealedClass, SealedStruct):
            with self.subTest(type=type_.__name__):
                self.assertEqual(self.calls_of(lambda: type_.__new__(type_)), [])

    def test_a_failing_release_is_reported_and_raises_nothing(self):
        h = self.new_handle()
        holder = [native.wrap("sealed", h, SealedClass)]
        standin.throw_next(EXCHANGE_HOST, "FreeInstance", "System.InvalidOperationException", "no release")
        with Unraisables() as reports:
            holder.clear()
        self.assertEqual(len(reports), 1)
        self.assertEqual(str(reports[0].exc_value), "Proxy error(System.InvalidOperationException): no release")
        # The managed side refused: the handle is still there to release.
        self.assertTrue(standin.is_live(h))
        native.free_twin(0, h)


class HashTest(SlotTestCase):
    def test_the_managed_hash_code_with_minus_one_mapped(self):
        self.assertEqual(fnv1a(MINUS_ONE_TEXT), -1)
        for type_, how, _ in self.each_flavour():
            for text in ("hello", "", MINUS_ONE_TEXT):
                expected = fnv1a(text)
                self.assertEqual(hash(self.wrap(type_, how, text)), -2 if expected == -1 else expected, text)

    def test_a_managed_exception_surfaces(self):
        for type_, how, suffix in self.each_flavour():
            wrapper = self.wrap(type_, how)
            standin.throw_next(OBJECT_HOST, "GetHashOf" + suffix, "System.X", "msg")
            with self.assertRaises(RuntimeError) as caught:
                hash(wrapper)
            self.assertEqual(str(caught.exception), "Proxy error(System.X): msg")


class EqualityTest(SlotTestCase):
    def test_equality_is_the_managed_equals(self):
        for type_, how, suffix in self.each_flavour():
            a, b, c = self.wrap(type_, how, "same"), self.wrap(type_, how, "same"), self.wrap(type_, how, "other")
            self.assertTrue(a == b)
            self.assertFalse(a != b)
            self.assertFalse(a == c)
            self.assertTrue(a != c)
            self.assertEqual(self.calls_of(lambda: a == b), ["%s.IsEqualsOf%s" % (OBJECT_HOST, suffix)])

    def test_equal_across_wrapper_kinds(self):
        self.assertEqual(self.wrap(IThing, "derivl", "same"), self.wrap(SealedClass, "sealed", "same"))

    def test_identity_needs_no_managed_call(self):
        for type_, how, _ in self.each_flavour():
            a = self.wrap(type_, how)
            self.assertEqual(self.calls_of(lambda: self.assertTrue(a == a) or self.assertFalse(a != a)), [])

    def test_none_is_asked_and_foreign_objects_are_not(self):
        for type_, how, suffix in self.each_flavour():
            a = self.wrap(type_, how)
            self.assertEqual(self.calls_of(lambda: self.assertFalse(a == None)),  # noqa: E711
                             ["%s.IsEqualsOf%s" % (OBJECT_HOST, suffix)])
            self.assertEqual(self.calls_of(lambda: self.assertFalse(a == 5)), [])
            self.assertEqual(self.calls_of(lambda: self.assertTrue(a != "text")), [])

    def test_ordering_is_not_supported(self):
        for type_, how, _ in self.each_flavour():
            a, b = self.wrap(type_, how), self.wrap(type_, how)
            for compare in (lambda: a < b, lambda: a <= b, lambda: a > b, lambda: a >= b):
                with self.assertRaises(TypeError):
                    compare()

    def test_a_managed_exception_surfaces(self):
        for type_, how, suffix in self.each_flavour():
            a, b = self.wrap(type_, how), self.wrap(type_, how)
            standin.throw_next(OBJECT_HOST, "IsEqualsOf" + suffix, "System.X", "msg")
            with self.assertRaisesRegex(RuntimeError, r"^Proxy error\(System\.X\): msg$"):
                a == b


class TextTest(SlotTestCase):
    def test_repr_and_str_give_the_managed_text(self):
        for type_, how, suffix in self.each_flavour():
            wrapper = self.wrap(type_, how, "managed \u20ac text")
            self.assertEqual(repr(wrapper), "managed \u20ac text")
            self.assertEqual(str(wrapper), "managed \u20ac text")
            self.assertEqual(self.calls_of(lambda: repr(wrapper)), ["%s.ToStringOf%s" % (OBJECT_HOST, suffix)])

    def test_a_managed_exception_surfaces(self):
        for type_, how, suffix in self.each_flavour():
            wrapper = self.wrap(type_, how)
            standin.throw_next(OBJECT_HOST, "ToStringOf" + suffix, "System.X", "msg")
            with self.assertRaisesRegex(RuntimeError, r"^Proxy error\(System\.X\): msg$"):
                repr(wrapper)

    def test_text_while_an_exception_is_pending(self):
        pending = KeyError("reported")
        wrapper = self.wrap(SealedClass, "sealed", "fine")
        self.assertEqual(native.text_while_pending(wrapper, pending), ("fine", pending))

        standin.throw_next(OBJECT_HOST, "ToStringOfObj", "System.X", "msg")
        with Unraisables() as reports:
            text, still_pending = native.text_while_pending(wrapper, pending)
        self.assertIsNone(text)
        self.assertIs(still_pending, pending)
        self.assertEqual(len(reports), 1)
        self.assertEqual(reports[0].object, "FormatCallbackException")
        self.assertEqual(str(reports[0].exc_value), "Proxy error(System.X): msg")


class ConstructionTest(SlotTestCase):
    def test_types_without_a_constructor(self):
        for type_ in (SealedClass, SealedStruct, IThing):
            with self.subTest(type=type_.__name__):
                for args in ((), (1,), ("a", "b")):
                    with self.assertRaisesRegex(TypeError, "^type has no available constructor$"):
                        type_(*args)

    def test_assert_type(self):
        for type_ in (SealedClass, SealedStruct):
            with self.subTest(type=type_.__name__):
                self.assertIs(type_._qelsc2p_asserttp(), True)
                self.assertIs(type_.__new__(type_)._qelsc2p_asserttp(), True)


class GetTypeTest(SlotTestCase):
    def test_the_managed_type_as_a_lumiret_type(self):
        for type_, suffix in ((SealedClass, "Obj"), (SealedStruct, "Stc")):
            with self.subTest(type=type_.__name__):
                wrapper = native.wrap("sealed", self.new_handle("x", "Zorvik.Imaging.Shape"), type_)
                types = []
                self.assertEqual(self.calls_of(lambda: types.append(wrapper.get_type())),
                                 ["%s.Get%sType" % (OBJECT_HOST, suffix)])
                self.assertIs(type(types[0]), lumiret.Type)
                self.assertEqual(standin.object_text(inline_handle(types[0])), "Zorvik.Imaging.Shape")

    def test_a_managed_exception_surfaces(self):
        wrapper = self.wrap(SealedClass, "sealed")
        standin.throw_next(OBJECT_HOST, "GetObjType", "System.X", "msg")
        with self.assertRaisesRegex(RuntimeError, r"^Proxy error\(System\.X\): msg$"):
            wrapper.get_type()

    def test_the_kept_type_serves_while_sys_modules_refuses_the_sibling(self):
        wrapper = self.wrap(SealedClass, "sealed")
        live = standin.live_handles()
        saved = sys.modules["zorvik.lumiret"]
        sys.modules["zorvik.lumiret"] = None  # as at the modules' teardown
        try:
            managed_type = wrapper.get_type()
        finally:
            sys.modules["zorvik.lumiret"] = saved
        self.assertIs(type(managed_type), lumiret.Type)
        del managed_type
        self.assertEqual(standin.live_handles(), live)


class UnboundTest(SlotTestCase):
    """Instances that wrap nothing (T.__new__(T), interface instances without
    a safe target handle) never hand a null handle to the managed side."""

    def unbound(self):
        return [SealedClass.__new__(SealedClass), SealedStruct.__new__(SealedStruct), IThing.__new__(IThing)]

    def test_refused_before_any_managed_call(self):
        other = self.wrap(SealedClass, "sealed")
        for obj in self.unbound():
            with self.subTest(type=type(obj).__name__):
                actions = [lambda: hash(obj), lambda: obj == other, lambda: obj != None]  # noqa: E711
                if not isinstance(obj, IThing):
                    actions.append(obj.get_type)
                for action in actions:
                    def refused():
                        with self.assertRaisesRegex(NotImplementedError, "^%s$" % NOT_BOUND):
                            action()
                    self.assertEqual(self.calls_of(refused), [])

    def test_text_falls_back_for_wrappers_and_is_refused_for_interfaces(self):
        for obj in self.unbound()[:2]:
            texts = []
            self.assertEqual(self.calls_of(lambda: texts.append(repr(obj))), [])
            self.assertEqual(texts, ["<_core_objects.%s object at %#x>" % (type(obj).__name__, id(obj))])
        with self.assertRaisesRegex(NotImplementedError, "^%s$" % NOT_BOUND):
            repr(IThing.__new__(IThing))

    def test_an_unbound_instance_equals_itself(self):
        for obj in self.unbound()[:2]:
            self.assertTrue(obj == obj)


class Mixin:
    def __repr__(self):
        return "mixin repr"

    def __eq__(self, other):
        return "mixin eq"

    def __hash__(self):
        return 12345

    def __init__(self, *args, **kwds):
        self.init_args = (args, kwds)


class Unhashable:
    __hash__ = None


class MinusOne:
    def __hash__(self):
        return -1


class Huge:
    def __hash__(self):
        return 2 ** 100


class RightmostSuperTest(SlotTestCase):
    def test_a_subclass_falls_through_to_object(self):
        class P(IThing):
            pass

        self.assertEqual(P.__mro__, (P, IThing, native.IBase1, native.IBase2, object))
        p = P()
        calls = self.calls_of(lambda: (repr(p), hash(p), p == p))
        self.assertEqual(calls, [])
        self.assertEqual(repr(p), object.__repr__(p))
        self.assertEqual(hash(p), object.__hash__(p))
        self.assertTrue(p == p)
        self.assertFalse(p == P())

    def test_a_mixin_after_the_interface_answers(self):
        class P(IThing, Mixin):
            pass

        self.assertEqual(P.__mro__, (P, IThing, native.IBase1, native.IBase2, Mixin, object))
        p = P(1, key=2)
        self.assertEqual(p.init_args, ((1,), {"key": 2}))
        self.assertEqual(repr(p), "mixin repr")
        self.assertEqual(hash(p), 12345)
        self.assertEqual(p == 3, "mixin eq")

    def test_a_subclass_of_a_base_interface_mixed_with_the_interface(self):
        class Q(native.IBase1):
            pass

        class R(Q, IThing, Mixin):
            pass

        self.assertEqual(repr(R()), "mixin repr")

    def test_hashes_as_the_interpreter_makes_them(self):
        cases = [(Unhashable, None), (MinusOne, hash(MinusOne())), (Huge, hash(Huge()))]
        self.assertEqual(cases[1][1], -2)
        for mixin, expected in cases:
            with self.subTest(mixin=mixin.__name__):
                obj = type("P", (IThing, mixin), {})()
                if expected is None:
                    with self.assertRaisesRegex(TypeError, "unhashable type: 'P'"):
                        hash(obj)
                else:
                    self.assertEqual(hash(obj), expected)

    def test_ordering_reaches_the_next_class(self):
        class Ordered:
            def __lt__(self, other):
                return "lt"

        obj = type("P", (IThing, Ordered), {})()
        self.assertEqual(obj < 1, "lt")
        with self.assertRaises(TypeError):
            obj > 1

    def test_initialisation_arguments_reach_object(self):
        class P(IThing):
            pass

        with self.assertRaises(TypeError):
            P(1)


if __name__ == "__main__":
    unittest.main()
