"""An argument whose conversion re-initialises the instance it is given to
(a value's `_qelsc2p_handle` lookup, an index's `__index__`, calling
`target.__init__()`) reaches the object the instance holds afterwards, never
the one it gave up: a property set, the item, slice and growing setters and
the searches of the list-like classes, and equality."""
import ctypes
import operator
import unittest

import _core_objects
import zorvik.imaging as imaging
from support import standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401
from support.objects import HEADER, ManagedTestCase, inline_handle

om = imaging.fileformats.cmx.objectmodel
xmp = imaging.xmp
THING, MARK = "Zorvik.Imaging.Thing", "the value"


class XmpItem(xmp.types.IXmpType):
    def get_xmp_representation(self):
        return "filler"


def reinitialising(base, target, renew, handle=None):
    """A value whose first handle lookup renews `target` (renew(target,
    value)); the lookup answers `handle` (None: a Python implementation).
    The target is let go once renewed: a value the managed side keeps would
    otherwise hold it in a cycle the collector cannot see."""
    pending = [target]

    class Reinitialising(base):
        @property
        def _qelsc2p_handle(self):
            if pending:
                renew(pending.pop(), self)
            return handle
    return Reinitialising()


class RenewingIndex:
    """An index 0 whose __index__ renews `target` first (renew(target, value))."""

    def __init__(self, target, value, renew):
        self.target, self.value, self.renew = target, value, renew

    def __index__(self):
        self.renew(self.target, self.value)
        return 0


class ListKind:
    """A list-like class, made holding one filler item, and the values it
    takes: a Python implementation of `element`, or for None a foreign object
    standing for one managed object."""

    def __init__(self, name, make, reinit, filler, element=None):
        self.name, self.make, self.reinit, self.filler, self.element = name, make, reinit, filler, element

    def renew_with_filler(self, x, value):
        self.reinit(x)
        x.append(self.filler())

    def renew_with_value(self, x, value):
        self.reinit(x)
        x.append(value)

    def value(self, x, renew):
        if self.element is not None:
            return reinitialising(self.element, x, renew)
        return reinitialising(object, x, renew, _core_objects.new_safe_handle(standin.new_object(THING, MARK)))

    def pattern(self, x, value):
        """The items of `x` as "v" (the value) and "f" (a filler)."""
        return "".join("v" if self.is_value(item, value) else "f" for item in x)

    def is_value(self, item, value):
        if self.element is not None:
            return item is value
        return not isinstance(item, int) and standin.object_text(inline_handle(item)) == MARK


def filled(make):
    def made():
        x = make()
        x.append(XmpItem())
        return x
    return made


KINDS = [
    # protocol slot sets: items cross as variants
    ListKind("NonGenericList", lambda: imaging.NonGenericList([0]), lambda x: x.__init__([]), lambda: 0),
    ListKind("MetaObjectList", lambda: imaging.fileformats.emf.MetaObjectList([0]), lambda x: x.__init__([]),
             lambda: 0),
    # generic slot sets: IXmpType elements
    ListKind("XmpCollection", filled(xmp.XmpCollection), lambda x: x.__init__(), XmpItem, xmp.types.IXmpType),
    ListKind("XmpArray", filled(lambda: xmp.XmpArray(xmp.XmpArrayType.ORDERED, [])),
             lambda x: x.__init__(xmp.XmpArrayType.ORDERED, []), XmpItem, xmp.types.IXmpType),
]

# (case, action on x with the value v, what it answers): the value's lookup
# leaves x holding one filler; the items of x afterwards (ListKind.pattern).
SETTERS = [
    ("item", lambda x, v: x.__setitem__(0, v), None, "v"),
    ("negative item", lambda x, v: x.__setitem__(-1, v), None, "v"),
    ("slice", lambda x, v: x.__setitem__(slice(0, 1), [v]), None, "v"),
    ("append", lambda x, v: x.append(v), None, "fv"),
    ("insert", lambda x, v: x.insert(0, v), None, "vf"),
    ("extend", lambda x, v: x.extend([v]), None, "fv"),
    ("in-place concatenation", lambda x, v: operator.iadd(x, [v]) is x, True, "fv"),
]

# (case, action on x with the argument a and `seen`, what it answers, the
# items after): the argument's Python code (a value's lookup, an index's
# __index__) leaves x holding the value alone; seen(items) is the pattern of
# items read.
BY_VALUE = [
    ("contains", lambda x, a, seen: a in x, True, "v"),
    ("count", lambda x, a, seen: x.count(a), 1, "v"),
    ("index", lambda x, a, seen: x.index(a), 0, "v"),
    ("remove", lambda x, a, seen: x.remove(a), None, ""),
]
BY_INDEX = [
    ("item read", lambda x, a, seen: seen([x[a]]), "v", "v"),
    ("item removed", lambda x, a, seen: x.__delitem__(a), None, ""),
    ("slice read", lambda x, a, seen: seen(x[a:]), "v", "v"),
    ("pop", lambda x, a, seen: seen([x.pop(a)]), "v", ""),
]


def safe_point_handle(x, y):
    """A safe target handle of a boxed Point of its own: the handle taken out
    of a new wrapper, which then wraps nothing."""
    point = imaging.Point(x, y)
    handle = inline_handle(point)
    ctypes.c_void_p.from_address(id(point) + HEADER).value = None
    return _core_objects.new_safe_handle(handle)


def outcome(action):
    try:
        return ("value", action())
    except Exception as error:  # noqa: BLE001 - the outcome is what the test reads
        return ("raises", type(error), str(error))


class ReinitialisedMeanwhileTest(ManagedTestCase):
    def test_a_property_set_keeps_its_value(self):
        target = om.CmxObject()
        spec = reinitialising(om.specs.ICmxObjectSpec, target, lambda t, v: t.__init__())
        target.object_spec = spec
        self.assertIs(target.object_spec, spec)

    def test_the_list_setters_keep_their_value(self):
        for kind in KINDS:
            for case, action, answer, items in SETTERS:
                with self.subTest(list=kind.name, case=case):
                    x = kind.make()
                    value = kind.value(x, kind.renew_with_filler)
                    self.assertEqual(outcome(lambda: action(x, value)), ("value", answer))
                    self.assertEqual(kind.pattern(x, value), items)

    def test_the_list_searches_ask_the_renewed_object(self):
        for kind in KINDS:
            for cases, by_index in ((BY_VALUE, False), (BY_INDEX, True)):
                for case, action, answer, items in cases:
                    with self.subTest(list=kind.name, case=case):
                        x = kind.make()
                        if by_index:
                            value = kind.value(x, lambda *_: None)
                            argument = RenewingIndex(x, value, kind.renew_with_value)
                        else:
                            value = argument = kind.value(x, kind.renew_with_value)
                        seen = lambda items: kind.pattern(items, value)  # noqa: E731
                        self.assertEqual(outcome(lambda: action(x, argument, seen)), ("value", answer))
                        self.assertEqual(kind.pattern(x, value), items)

    def test_equality_compares_the_renewed_object(self):
        point = imaging.Point(1, 2)
        # Equal to a default Point, which the lookup renews `point` to.
        other = reinitialising(object, point, lambda p, v: p.__init__(), safe_point_handle(0, 0))
        self.assertIs(point == other, True)
        self.assertEqual((point.x, point.y), (0, 0))


if __name__ == "__main__":
    unittest.main()
