"""NonGenericList and NonGenericDictionary: classes of the root package whose
slots, list methods and `length` are the protocol surfaces, acting on the
managed list and dictionary behind their handles."""
import sys
import unittest

import _core_objects as native
from test_protocol_lists import MIXED, NUMBERS, SAME_AS_LIST, SORTING, managed_wording, outcome

import zorvik.imaging as imaging
from support import standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401
from support.objects import ManagedTestCase, inline_handle
from zorvik import lumiret

NonGenericList = imaging.NonGenericList
NonGenericDictionary = imaging.NonGenericDictionary
# Read from a Python list by the managed side: the Python error comes back as its text.
UNKNOWN_VARIANT = "Proxy error(Zorvik.Tiblor.Interop.PythonException): TypeError: unknown variant type\n"


def new_dictionary(entries=()):
    """A NonGenericDictionary over a new managed dictionary, reached as the
    managed side hands one out: a zorvik.lumiret Object over its handle."""
    dictionary = NonGenericDictionary._reinterpret_obj(native.wrap("sealed", standin.new_dictionary(), lumiret.Object))
    for key, value in entries:
        dictionary.add(key, value)
    return dictionary


# Operations of the list's own surface and what a Python list says to the
# same question.
SAME_AS = [("x.contains(1)", "1 in x"), ("x.contains('zz')", "'zz' in x"), ("x.length", "len(x)"),
           ("[v for v in x]", "list(x)")]


class ListTest(ManagedTestCase):
    def test_same_as_a_python_list(self):
        cases = [(code, code, items) for code, _ in SAME_AS_LIST if code != "x.length" for items in (NUMBERS, MIXED)]
        cases += [(code, code, items) for code in SORTING for items in (NUMBERS, ["b", "a", "c", "a"])]
        cases += [(code, python, items) for code, python in SAME_AS for items in (NUMBERS, MIXED)]
        for code, python, items in cases:
            with self.subTest(case=code, items=items):
                x = NonGenericList(items)
                result, contents = outcome(python, list(items))
                self.assertEqual(outcome(code, x), (managed_wording(result), contents))
                self.assertEqual(standin.protocol_items(inline_handle(x)), contents)

    def test_construction(self):
        made = NonGenericList(["m", 1])
        cases = [([1, "a", 2.5, None, True], [1, "a", 2.5, None, True]), ((1, 2), [1, 2]), (None, []),
                 ("ab", ["a", "b"]), (range(3), [0, 1, 2]), (type("Listed", (list,), {})([4]), [4]),
                 (made, ["m", 1]), ([], [])]
        for argument, expected in cases:
            with self.subTest(argument=repr(argument)):  # 3.8 keeps a subtest's parameters to the end
                x = NonGenericList(argument)
                self.assertIs(type(x), NonGenericList)
                self.assertEqual(standin.protocol_items(inline_handle(x)), expected)
        copy = NonGenericList(made)
        copy.append(2)
        self.assertEqual(list(made), ["m", 1], "a new list of the same items")
        refusals = [(5, TypeError, "can't build List value from 'int'"),
                    ({1: 2}, TypeError, "can't build List value from 'dict'"),
                    (new_dictionary(), TypeError, "can't build List value from 'zorvik.imaging.NonGenericDictionary'"),
                    ([1, object()], RuntimeError, UNKNOWN_VARIANT), ((object(),), RuntimeError, UNKNOWN_VARIANT)]
        for argument, error, message in refusals:
            with self.subTest(argument=repr(argument)):  # 3.8 keeps a subtest's parameters to the end
                with self.assertRaises(error) as caught:
                    NonGenericList(argument)
                self.assertEqual(str(caught.exception), message)

    def test_items_are_read_once_and_held(self):
        marker = "".join(["mar", "ker"])  # made at run time: not immortal
        thing = imaging.DisposableObject()
        source = [marker, thing, 7]
        start = sys.getrefcount(marker)
        x = NonGenericList(source)
        source.append("later")
        self.assertEqual(standin.protocol_items(inline_handle(x)),
                         [marker, standin.Managed("Zorvik.Imaging.DisposableObject"), 7])
        self.assertEqual(sys.getrefcount(marker), start, "a str is kept as its text")
        self.assertEqual(x[0], marker)
        self.assertIs(type(x[1]), lumiret.Object)
        self.assertNotEqual(inline_handle(x[1]), inline_handle(thing))
        self.assertEqual((thing in x, x.index(thing)), (True, 1))
        inner = [1]
        held = NonGenericList([inner])  # another Python object: kept by reference
        self.assertIs(held[0], inner)
        count = sys.getrefcount(inner)
        del held
        self.assertEqual(sys.getrefcount(inner), count - 1)

    def test_what_reaches_the_managed_list(self):
        other = NonGenericList(["a"])
        cases = [
            ("x[-1]", ["SqGetItem 4"]), ("x[1:3]", ["SqGetItemNoCheck 1", "SqGetItemNoCheck 2"]),
            ("x[0] = 9", ["SqSetItem 0"]), ("del x[::2]", ["MpRemoveItems 4 3 -2"]), ("del x[-1]", ["RemoveAt 4"]),
            ("x.insert(-1, 'v')", ["Insert -1"]), ("x.pop()", ["Pop 0 0"]), ("x.pop(None)", ["Pop 1 0"]),
            ("x.sort(reverse=True)", ["Sort 1"]), ("x.extend(v for v in 'abc')", ["Add", "Add", "Add"]),
            ("x.extend(other)", ["SqInplaceConcat"]), ("x *= 2", ["SqInplaceRepeat 2"]),
            ("3 in x", ["SqContains"]), ("x.count(3)", ["CountOf"]), ("x.index(3, 1)", ["IndexBy 1 1 0 0"]),
            ("list(x)", ["GetEnumerator"] + ["MoveNext"] * 6),
        ]
        for code, expected in cases:
            with self.subTest(case=code):
                x = NonGenericList([0, 1, 2, 3, 4])
                standin.clear_protocol_calls(inline_handle(x))
                exec(code, {"x": x, "other": other})
                self.assertEqual([c for c in standin.protocol_calls(inline_handle(x)) if c != "SqLength"], expected)

    def test_limits_and_in_place_forms(self):
        x = NonGenericList([1, 2])
        cases = [("x[2**40]", OverflowError, "the index (1099511627776) is out of the INT32 range"),
                 ("x.index(1, 0, 2**40)", OverflowError, "the index (1099511627776) is out of the INT32 range"),
                 ("x *= 2**31", OverflowError, "the value of 'count' (2147483648) is out of the INT32 range"),
                 ("x.pop(1, 2)", TypeError, "pop() takes at most 1 argument (2 given)"),
                 ("x.pop('a')", TypeError, "argument should be integer or None, not 'str'"),
                 ("x[0:2] = 7", TypeError, "must assign iterable to extended slice"),
                 ("x.sort(key=len)", ValueError, "custom sorting key is not supported")]
        for code, error, message in cases:
            with self.subTest(case=code):
                with self.assertRaises(error) as caught:
                    exec(code, {"x": x})
                self.assertEqual(str(caught.exception), message)
        with self.assertRaisesRegex(IndexError, "^pop from empty list$"):
            NonGenericList([]).pop()
        y = x
        y += [3]
        y *= 2
        self.assertIs(y, x)
        self.assertEqual(list(x), [1, 2, 3, 1, 2, 3])

    def test_builtins(self):
        x, d = NonGenericList([1]), new_dictionary()
        managed_type = NonGenericList._type_of()
        self.assertIs(type(managed_type), lumiret.Type)
        self.assertEqual(standin.object_text(inline_handle(managed_type)), "Zorvik.Imaging.NonGenericList")
        cast = NonGenericList._cast_to(x)
        self.assertEqual((cast.status, type(cast.value)), (1, NonGenericList))
        self.assertNotEqual(inline_handle(cast.value), inline_handle(x))
        self.assertEqual(list(cast.value), [1])
        self.assertEqual((NonGenericList._is_assignable(x), NonGenericList._is_assignable(d),
                          NonGenericDictionary._is_assignable(d), NonGenericList._cast_as(d).status),
                         (True, False, True, 2))
        with self.assertRaisesRegex(RuntimeError, r"^Proxy error\(System.InvalidCastException\): Unable to cast "
                                                  "object of type 'Zorvik.Imaging.NonGenericList' to type "
                                                  "'Zorvik.Imaging.NonGenericDictionary'.$"):
            NonGenericDictionary._cast_to(x)


class DictionaryTest(ManagedTestCase):
    def test_entries(self):
        d = new_dictionary([("k", 1), (2, "two")])
        d.add(key="n", value=[3])
        self.assertEqual((len(d), d.length, list(d)), (3, 3, ["k", 2, "n"]))
        self.assertEqual((list(d.keys), list(d.values)), (["k", 2, "n"], [1, "two", [3]]))
        self.assertEqual(["k" in d, 2.0 in d, "two" in d, d.contains(2), d.count("k")], [True, True, False, True, 1])
        d.remove("k")
        d.remove(key="absent")
        self.assertEqual((list(d.keys), list(d.values)), ([2, "n"], ["two", [3]]))
        self.assertEqual((d.is_fixed_size, d.is_read_only), (False, False))
        d.clear()
        self.assertEqual((len(d), list(d), list(d.values)), (0, [], []))

    def test_keys_and_values_are_collections_of_their_own(self):
        d = new_dictionary([("a", 1)])
        keys, values = d.keys, d.values
        self.assertEqual(type(keys).__name__, "_IColWrapper")
        d.add("b", 2)
        self.assertEqual((list(keys), len(values), "a" in keys, values.count(1)), (["a"], 1, True, 1))
        self.assertEqual(keys + ["x"], ["a", "x"])
        d.clear()
        self.assertEqual(list(keys), ["a"])

    def test_collection_surface(self):
        d = new_dictionary([("a", 1), ("b", 2)])
        self.assertEqual([d + ["c"], d * 2, d * 0, d.copy()], [["a", "b", "c"], ["a", "b", "a", "b"], [], ["a", "b"]])
        e = d
        e += ["c"]
        self.assertIs(type(e), list)
        self.assertEqual(list(d), ["a", "b"])
        with self.assertRaisesRegex(TypeError, "object is not subscriptable"):
            d[0]
        standin.bias_length(inline_handle(d), 1)
        with self.assertRaises(ValueError):  # a length the enumeration does not keep to
            d + []

    def test_refusals(self):
        d = new_dictionary([("a", 1)])
        cases = [(lambda: d.add("a", 2), RuntimeError,
                  "Proxy error(System.ArgumentException): An item with the same key has already been added."),
                 (lambda: d.add(None, 2), RuntimeError,
                  "Proxy error(System.ArgumentNullException): Value cannot be null. (Parameter 'key')"),
                 (lambda: d.remove(None), RuntimeError,
                  "Proxy error(System.ArgumentNullException): Value cannot be null. (Parameter 'key')"),
                 (lambda: d.add("b", object()), TypeError, "unknown variant type"),
                 (lambda: NonGenericDictionary(), TypeError, "type has no available constructor")]
        for action, error, message in cases:
            with self.assertRaises(error) as caught:
                action()
            self.assertEqual(str(caught.exception), message)
        self.assertEqual((list(d.keys), list(d.values)), (["a"], [1]))


if __name__ == "__main__":
    unittest.main()
