"""An iterator that raised StopIteration keeps raising it, whatever its
collection does next: it remembers its end and gives its enumerator up then
(the generic `_IterWrapper_<code>` and the protocol `_IterWrapper`)."""
import unittest

import _protocols_objects  # noqa: F401

import zorvik.imaging as imaging
from support import standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401
from support.objects import ManagedTestCase, inline_handle
from test_generic_arrays import filled
from test_generic_lists import new_list

GENERIC = imaging._tiblor._generic


def generic_list(items):
    return new_list("1C150A13", items)[0]


def generic_array(items):
    return filled("1C150A13", items)


def change(a):
    """A change of the collection: an item more, or for a fixed-size array
    an item written."""
    if hasattr(a, "append"):
        a.append(9)
    else:
        a[0] = 9


class ExhaustedIteratorTest(ManagedTestCase):
    # (name, the collection of the items, its contents after `change`, what
    # a started iterator that has not yet seen the end gives afterwards: the
    # item appended, or the managed side's refusal of a changed collection)
    KINDS = [
        ("_ListWrapper_1C150A13", generic_list, [1, 2, 3, 9], RuntimeError),
        ("_ArrayWrapper_1C150A13", generic_array, [9, 2, 3], RuntimeError),
        ("NonGenericList", imaging.NonGenericList, [1, 2, 3, 9], [9]),
    ]

    def test_an_exhausted_iterator_stays_exhausted(self):
        # the logic of the interpreter's own list test of the same name
        for name, make, changed, started_gives in self.KINDS:
            with self.subTest(kind=name):
                a = make([1, 2, 3])
                self.assertEqual(type(a).__name__, name)
                exhausted, started = iter(a), iter(a)
                for _ in exhausted:  # exhaust the iterator
                    next(started)  # not exhausted
                change(a)
                self.assertEqual(list(exhausted), [])
                if started_gives is RuntimeError:
                    with self.assertRaisesRegex(RuntimeError, "Collection was modified"):
                        list(started)
                else:
                    self.assertEqual(list(started), started_gives)
                self.assertEqual(list(a), changed)

    def test_the_end_asks_no_more_and_gives_the_enumerator_up(self):
        for name, make, _, _ in self.KINDS:
            with self.subTest(kind=name):
                a = make([1, 2])
                iterator = iter(a)
                live = standin.live_handles()
                self.assertEqual(list(iterator), [1, 2])
                self.assertEqual(standin.live_handles(), live - 1, "the enumerator is given up at the end")
                change(a)

                def steps():
                    for _ in range(3):
                        with self.assertRaises(StopIteration) as stopped:
                            next(iterator)
                        self.assertEqual(stopped.exception.args, ())
                self.assertEqual(self.calls_of(steps), [])

    def test_a_generic_enumerator_ended_inside_its_context(self):
        a = generic_list([1])
        with iter(a) as iterator:
            self.assertEqual(list(iterator), [1])
        # exiting disposed of nothing: the enumerator had been given up
        self.assertEqual(inline_handle(iterator), 0)
        self.assertRaises(StopIteration, next, iterator)


if __name__ == "__main__":
    unittest.main()
