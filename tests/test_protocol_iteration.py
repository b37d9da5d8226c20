"""Context-manager disposal and iteration: enumerators as `_IterWrapper`,
Python iterators handed back by the managed side (kind 2), null
enumerators, failures while enumerating, and statuses that misreport."""
import sys
import unittest

import _protocols_objects as native
import zorvik.imaging
from support import standin
from support.objects import OBJECT_HOST, ManagedTestCase

interop = zorvik.imaging._tiblor._interop
ENUMERABLES = {"enumerable": "iterable", "collection": "icollection", "list": "ilist", "array": "array",
               "arraylist": "arrlist", "colbase": "colbase", "rocolbase": "rocolbase"}
ITEMS = [1, "two", 3.5, None]


def enumerable(flavour="enumerable", items=ITEMS):
    h = standin.new_protocol_object(flavour, items)
    return h, native.to_py(ENUMERABLES[flavour], 0, h)


class DisposalTest(ManagedTestCase):
    def resource(self):
        h = standin.new_protocol_object("resource")
        return h, native.to_py("idisposable", 0, h)

    def test_with_binds_the_object_and_disposes_it(self):
        h, r = self.resource()
        self.assertEqual(self.calls_of(r.__enter__), [])
        with r as bound:
            self.assertIs(bound, r)
            self.assertFalse(standin.is_disposed(h))
        self.assertTrue(standin.is_disposed(h))
        self.assertTrue(standin.is_live(h), "the wrapper keeps its handle")

    def test_an_exception_of_the_block_propagates(self):
        h, r = self.resource()
        with self.assertRaisesRegex(KeyError, "inside"):
            with r:
                raise KeyError("inside")
        self.assertTrue(standin.is_disposed(h))

    def test_exit_by_hand(self):
        for args in [(), (None, None, None), (KeyError, KeyError("x"), None)]:
            with self.subTest(args=args):
                h, r = self.resource()
                self.assertEqual(self.calls_of(lambda: self.assertIsNone(r.__exit__(*args))),
                                 ["%s.Dispose" % OBJECT_HOST])
                self.assertTrue(standin.is_disposed(h))
                r.__exit__()  # a second disposal is the managed side's business
        with self.assertRaises(TypeError):
            r.__exit__(exc=None)

    def test_a_failed_disposal_is_raised(self):
        _, r = self.resource()
        standin.throw_next(OBJECT_HOST, "Dispose", "System.InvalidOperationException", "busy")
        with self.assertRaisesRegex(RuntimeError, r"^Proxy error\(System.InvalidOperationException\): busy$"):
            with r:
                pass

    def test_only_the_disposable_type_is_a_context_manager_here(self):
        self.assertTrue(hasattr(interop._IDisposableWrapper, "__exit__"))
        for name in ["_IterWrapper", "_IterableWrapper", "_IListWrapper", "_ArrayWrapper"]:
            self.assertFalse(hasattr(getattr(interop, name), "__enter__"), name)


class IterationTest(ManagedTestCase):
    def test_every_collection_iterates(self):
        for flavour in ENUMERABLES:
            with self.subTest(flavour=flavour):
                _, x = enumerable(flavour)
                iterator = iter(x)
                self.assertIs(type(iterator), interop._IterWrapper)
                self.assertIs(iter(iterator), iterator)
                self.assertEqual(list(iterator), ITEMS)
                self.assertEqual(list(x), ITEMS, "every iteration asks for a new enumerator")

    def test_the_end_is_not_asked_again(self):
        h, x = enumerable()
        iterator = iter(x)
        list(iterator)
        standin.clear_protocol_calls(h)
        for _ in range(3):
            with self.assertRaises(StopIteration) as caught:
                next(iterator)
            self.assertIsNone(caught.exception.value)
        self.assertEqual(standin.protocol_calls(h), [], "the iterator remembers its end")

    def test_a_python_iterator_comes_back_itself(self):
        source = iter([5, 6])
        start = sys.getrefcount(source)
        h, x = enumerable()
        standin.enumerate_with(h, "python", source)
        self.assertIs(iter(x), source)
        self.assertEqual(sys.getrefcount(source), start + 1, "the collection keeps one reference")
        self.assertEqual(list(x), [5, 6])
        del x
        self.assertEqual(sys.getrefcount(source), start)

    def test_a_replaced_iterator_whose_finaliser_hands_over_another(self):
        # As Py_SETREF: the new iterator is kept before the old one goes, so
        # what the old one's finaliser hands over comes last and stays.
        last = iter([7])
        start = sys.getrefcount(last)
        h, x = enumerable()

        class HandingOver:
            def __next__(self):
                raise StopIteration

            def __del__(self):
                standin.enumerate_with(h, "python", last)
        standin.enumerate_with(h, "python", HandingOver())
        standin.enumerate_with(h, "python", iter([5, 6]))
        self.assertIs(iter(x), last)
        del x
        self.assertEqual(sys.getrefcount(last), start, "no reference is left behind")

    def test_a_null_enumerator(self):
        h, x = enumerable()
        standin.enumerate_with(h, "null")
        self.assertIsNone(interop._IterableWrapper.__iter__(x))
        with self.assertRaisesRegex(TypeError, "non-iterator of type 'NoneType'"):
            iter(x)

    def test_a_failure_while_enumerating(self):
        h, x = enumerable()
        standin.fail_enumeration_at(h, 2)
        taken = []
        with self.assertRaisesRegex(RuntimeError, r"^Proxy error\(System.InvalidOperationException\): "
                                                  r"Collection was modified; enumeration operation may not "
                                                  r"execute\.$"):
            for item in x:
                taken.append(item)
        self.assertEqual(taken, ITEMS[:2])

    def test_items_are_new_references(self):
        marker = "".join(["mar", "ker"])
        items = [marker, marker]
        start = sys.getrefcount(marker)
        _, x = enumerable(items=items)
        self.assertEqual(sys.getrefcount(marker), start + 2)
        self.assertEqual(list(x), items)
        iterator = iter(x)
        item = next(iterator)
        self.assertEqual(sys.getrefcount(marker), start + 3)
        del item, iterator, x
        self.assertEqual(sys.getrefcount(marker), start)

    def test_an_enumerator_wrapped_directly(self):
        h, _ = enumerable()
        iterator = native.to_py("iter", 0, standin.new_enumerator(h))
        self.assertEqual([next(iterator), next(iterator)], ITEMS[:2])


class MisreportTest(ManagedTestCase):
    """A status the managed side gives without an error, or an error it
    raises with a status of success, never passes on silently."""

    def test_statuses(self):
        cases = [
            ("MoveNext", 5, False, lambda x: next(iter(x)), SystemError,
             "managed MoveNext reported status 5 without an exception"),
            ("MoveNext", 0, True, lambda x: next(iter(x)), RuntimeError,
             "Proxy error(System.InvalidOperationException): misreported status"),
            ("MoveNext", 1, True, lambda x: next(iter(x)), RuntimeError,
             "Proxy error(System.InvalidOperationException): misreported status"),
            ("GetEnumerator", -1, False, iter, SystemError,
             "managed GetEnumerator reported status -1 without an exception"),
            ("GetEnumerator", 0, True, iter, RuntimeError,
             "Proxy error(System.InvalidOperationException): misreported status"),
        ]
        for method, status, raise_error, action, error, message in cases:
            with self.subTest(method=method, status=status, raise_error=raise_error):
                h, x = enumerable()
                standin.misreport(h, method, status, raise_error)
                with self.assertRaises(error) as caught:
                    action(x)
                self.assertEqual(str(caught.exception), message)


if __name__ == "__main__":
    unittest.main()
