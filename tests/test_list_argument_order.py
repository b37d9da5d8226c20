"""Which refusal wins when a value and a bound are both wrong, on every kind
of the list family.  The methods and slots that take a value and a bound are
index(v, start, stop) (typed arrays: wrappers/array_type.cpp; generic lists
and list interfaces: wrappers/generic_list_surface.cpp; the protocol lists,
arrays, array lists and collection bases, NonGenericList and MetaObjectList:
SequenceSurface::index), insert(i, v) (GenericListTarget's and
GrowableSurface::insert) and the item write x[i] = v.  index converts the
value before it parses either bound ("O&|nn"), so the value's refusal wins
and no bound's __index__ runs; insert parses its index first, as list.insert
does ("nO&"), then converts the value, then tests the index's 32-bit range;
an item write tests the index first, as list's does."""
import unittest

import zorvik.imaging as imaging
from support.leaks import setUpModule, tearDownModule  # noqa: F401
from support.objects import ManagedTestCase
from test_generic_arrays import filled, new_array
from test_generic_ilists import new_ilist
from test_generic_lists import new_list
from test_protocol_lists import managed


class Block(imaging.fileformats.gif.IGifBlock):
    pass


# name: (a new object of the kind, a value its converter refuses, that
# refusal, whether it grows (has insert))
KINDS = {
    "VectorPathRecord[] (class elements)": (lambda: new_array("42A43F05", 3), 5,
                                            "can't build VectorPathRecord value from 'int'", False),
    "Int32[] (value elements)": (lambda: filled("1C150A13", [1, 2, 3]), "x",
                                 "integer argument expected, got 'str'", False),
    "IGifBlock[] (interface elements)": (lambda: filled("B9AAA04F", [None, Block()]), 5,
                                         "can't build IGifBlock value from 'int'", False),
    "List<Int32>": (lambda: new_list("1C150A13", [1, 2, 3])[0], "x", "integer argument expected, got 'str'", True),
    "IList<String>": (lambda: new_ilist(["a", "b"])[0], 5, "can't build String from 'int'", True),
    "NonGenericList": (lambda: imaging.NonGenericList([1, 2, 3]), object(), "unknown variant type", True),
    **{"protocol %s" % flavour: (lambda flavour=flavour: managed(flavour, [1, 2, 3]), object(),
                                 "unknown variant type", flavour != "array")
       for flavour in ("list", "colbase", "arraylist", "array")},
}

REFUSED = "the value's refusal"
INT32 = (OverflowError, "the index (2147483648) is out of the INT32 range")
# (code with `v` the refused value and `bound` an index of 2**31 that notes
# its reading, what it raises, whether the bound was read, growing kinds only)
CASES = [
    ("x.index(v, 2**31)", REFUSED, False, False),
    ("x.index(v, -2**31 - 1)", REFUSED, False, False),
    ("x.index(v, 0, 2**31)", REFUSED, False, False),
    ("x.index(v, 2**31, 2**32)", REFUSED, False, False),
    ("x.index(v, 2**64)", REFUSED, False, False),  # beyond the pointer width too
    ("x.index(v, None)", REFUSED, False, False),
    ("x.index(v, 0, None)", REFUSED, False, False),
    ("x.index(v, 1.5)", REFUSED, False, False),
    ("x.index(v, bound)", REFUSED, False, False),
    ("x.index(v, 0, bound)", REFUSED, False, False),
    # the bound's own problem once the value converts
    ("x.index(x[0], bound)", INT32, True, False),
    ("x.index(x[0], 0, None)", (TypeError, "'NoneType' object cannot be interpreted as an integer"), False, False),
    ("x[2**31] = v", INT32, False, False),
    ("x.insert(2**31, v)", REFUSED, False, True),
    ("x.insert(bound, v)", REFUSED, True, True),
    ("x.insert(None, v)", (TypeError, "'NoneType' object cannot be interpreted as an integer"), False, True),
]


class Bound:
    def __init__(self, reads):
        self.reads = reads

    def __index__(self):
        self.reads.append("bound")
        return 2 ** 31


class OrderTest(ManagedTestCase):
    def test_table(self):
        for kind, (make, refused, refusal, grows) in KINDS.items():
            with self.subTest(kind):
                self.assertEqual(hasattr(make(), "insert"), grows)
            for code, raised, bound_read, growing_only in CASES:
                if growing_only and not grows:
                    continue
                with self.subTest(kind=kind, case=code):
                    reads = []
                    with self.assertRaises(Exception) as caught:
                        exec(code, {"x": make(), "v": refused, "bound": Bound(reads)})
                    expected = (TypeError, refusal) if raised == REFUSED else raised
                    self.assertEqual((type(caught.exception), str(caught.exception)), expected)
                    self.assertEqual(reads, ["bound"] if bound_read else [])


if __name__ == "__main__":
    unittest.main()
