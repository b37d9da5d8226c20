"""An object that wraps nothing (an empty zorvik.lumiret Object, a wrapper
made by `__new__` alone) given where a stream or an array is taken, or to a
list interface's cast builtins, is refused with ValueError before any
managed entry sees it; None still reaches the managed side as null."""
import unittest

import zorvik.imaging as imaging
from support.leaks import setUpModule, tearDownModule  # noqa: F401
from support.objects import ManagedTestCase
from zorvik import lumiret

generic = imaging._tiblor._generic
ILIST = generic._IListWrapper_B3A70401
ICOL = generic._IColWrapper_B3A70401
EmfArc = imaging.fileformats.emf.emf.records.EmfArc

# (what, call, asks the managed side about None)
CALLS = [
    ("Image.load_stream", imaging.Image.load_stream, True),
    ("CdrImage", lambda obj: imaging.fileformats.cdr.CdrImage(obj, None), True),
    ("StreamContainer", imaging.StreamContainer, True),
    ("an array argument", imaging.ColorPalette, True),
    ("IList _cast_as", ILIST._cast_as, False),
    ("IList _is_assignable", ILIST._is_assignable, False),
    ("ICollection _cast_as", ICOL._cast_as, False),
    ("ICollection _is_assignable", ICOL._is_assignable, False),
]
UNBOUND = [lumiret.Object, lambda: EmfArc.__new__(EmfArc)]


def refusal(call, obj):
    """The texts of what `call(obj)` raised: one, or one per overload tried."""
    try:
        call(obj)
    except ValueError as error:
        return [str(error)]
    except TypeError as error:
        return error.args[0] if isinstance(error.args[0], list) else [str(error)]
    return []


def attempt(call, obj):
    """Calls `call(obj)` for what it asks, whatever the managed side makes of it."""
    try:
        call(obj)
    except (RuntimeError, TypeError):
        pass


class UnboundArgumentTest(ManagedTestCase):
    def test_refused_before_the_managed_side_is_asked(self):
        for what, call, asks_about_none in CALLS:
            for make in UNBOUND:
                obj = make()
                with self.subTest(what, type=type(obj).__name__):
                    texts = []
                    self.assertEqual(self.calls_of(lambda: texts.extend(refusal(call, obj))), [])
                    expected = "the '%s.%s' object is not bound to a clr object" % (type(obj).__module__,
                                                                                    type(obj).__name__)
                    self.assertTrue(texts)
                    self.assertEqual(set(texts), {expected})
            with self.subTest(what, type="NoneType"):
                self.assertEqual(bool(self.calls_of(lambda: attempt(call, None))), asks_about_none)

if __name__ == "__main__":
    unittest.main()
