"""The entries that take an index without checking it ("SqGetItemNoCheck",
"SqSetItemNoChek", "MpRemoveItems") get only indexes below a length read
after the last Python code that runs before them: a key's __index__, a
source's __len__, an item's conversion may empty the list meanwhile, and the
managed side is then never asked past its end (it would raise here; a real
one may read or write out of bounds)."""
import unittest

import _core_objects
import _protocols_objects  # noqa: F401

import zorvik.imaging as imaging
from support import standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401
from support.objects import ManagedTestCase
from test_generic_lists import new_list
from test_protocol_lists import managed

MATRIX_CLASS = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Matrix_A642C68D"


class Emptying:
    """An index whose __index__ empties the list first."""

    def __init__(self, x, value):
        self.x, self.value = x, value

    def __index__(self):
        self.x.clear()
        return self.value


class EmptyingLength:
    """A sequence of one item whose __len__ empties the list first."""

    def __init__(self, x, item):
        self.x, self.item = x, item

    def __len__(self):
        self.x.clear()
        return 1

    def __getitem__(self, index):
        if index != 0:
            raise IndexError(index)
        return self.item


def emptying_item(x, safe_handle):
    """A foreign object converted through its computed handle attribute,
    whose lookup empties the list first."""
    class Emptier:
        @property
        def _qelsc2p_handle(self):
            x.clear()
            return safe_handle()
    return Emptier()


def point_handle():
    return imaging.Point._qelsc2p_gettpextrabind()


def matrix_handle():
    return _core_objects.new_safe_handle(standin.new_model_object(MATRIX_CLASS))


# (case, action on x, expected outcome); the outcome is the value, or the
# exception type
CASES = [
    ("slice read, start", lambda x, item, plain: x[Emptying(x, 0):3], []),
    ("slice read, step", lambda x, item, plain: x[::Emptying(x, -1)], []),
    ("slice removal", lambda x, item, plain: x.__delitem__(slice(Emptying(x, 1), 3)), None),
    ("slice store, an item's conversion", lambda x, item, plain: x.__setitem__(slice(0, 2), [item(x), item(x)]),
     IndexError),
    ("slice store, a source's length", lambda x, item, plain: x.__setitem__(slice(0, 1), EmptyingLength(x, plain)), IndexError),
    ("negative index", lambda x, item, plain: x[Emptying(x, -1)], IndexError),
]


class EmptiedMeanwhileTest(ManagedTestCase):
    def lists(self):
        """(name, new list of three items, emptying item factory, an item)."""
        point = lambda x: emptying_item(x, point_handle)  # noqa: E731
        return [
            ("Int32 list", lambda: new_list("1C150A13", [1, 2, 3])[0], None, 5),
            ("Matrix list", lambda: new_list("54BE9857", [imaging.Matrix() for _ in range(3)])[0],
             lambda x: emptying_item(x, matrix_handle), None),
            ("NonGenericList", lambda: imaging.NonGenericList([1, 2, 3]), point, 5),
        ] + [("protocol " + flavour, lambda flavour=flavour: managed(flavour, [1, 2, 3]), point, 5)
             for flavour in ("list", "arraylist", "colbase")]

    def test_no_index_past_the_end_reaches_the_managed_side(self):
        for name, make, item, plain in self.lists():
            for case, action, expected in CASES:
                if item is None and "conversion" in case:
                    continue  # an Int32 converts without Python code
                with self.subTest(list=name, case=case):
                    x = make()
                    raised = standin.exception_count()
                    try:
                        got = action(x, item, plain)
                    except Exception as error:  # noqa: BLE001 - the outcome is what the test reads
                        got = type(error)
                        self.assertIs(got, expected, str(error))
                    else:
                        self.assertEqual(got, expected)
                    self.assertEqual(standin.exception_count(), raised, standin.last_exception())
                    self.assertEqual(list(x), [])

    def test_concatenation_reads_the_list_before_the_sequence_runs(self):
        for name, make, _, plain in self.lists():
            with self.subTest(list=name):
                x = make()
                raised = standin.exception_count()
                joined = x + EmptyingLength(x, plain)
                self.assertEqual((len(joined), joined[-1], len(x)), (4, plain, 0))
                self.assertEqual(standin.exception_count(), raised, standin.last_exception())

    def test_an_index_is_read_without_the_length_unless_negative(self):
        x, handle = new_list("1C150A13", [1, 2, 3])
        self.assertEqual((x[1], x[-1]), (2, 3))
        self.assertEqual(standin.generic_calls(handle), ["SqGetItem 1", "SqLength", "SqGetItem 2"])


if __name__ == "__main__":
    unittest.main()
