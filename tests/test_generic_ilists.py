"""The list interface `_IListWrapper_B3A70401` (a managed IList<String>)
against Python's list: the protocol lists' table of operations, every
difference being the element type's (a value that is no str refused), the
departures asserted, what crosses to the two managed tables (positions to the
list interface's, length, adding, removing, clearing and membership to the
collection interface's), and its builtins; the collection interface
`_IColWrapper_B3A70401` (an ICollection<String>, no positions, read by
iterating)."""
import unittest

import _core_objects
import zorvik.imaging as imaging
from support import standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401
from support.objects import ManagedTestCase
from test_generic_lists import filled, refused_element
from test_protocol_lists import SAME_AS_LIST, SORTING, managed_wording, outcome
from zorvik import lumiret

generic = imaging._tiblor._generic
STRING = "B3A70401"
ILIST = getattr(generic, "_IListWrapper_" + STRING)
ICOL = getattr(generic, "_IColWrapper_" + STRING)
WORDS = ["d", "a", "c", "a", "e", "i", "b"]


def new_ilist(items=(), seen_as=ILIST):
    """(wrapper, handle) of a new managed list of strings seen as IList<String>
    (or as `seen_as`)."""
    return filled(_core_objects.wrap("sealed", standin.new_generic_list(STRING), seen_as), items)


class SameAsListTest(ManagedTestCase):
    def test_table(self):
        for case, _ in SAME_AS_LIST:
            if case == "x.length":  # a Python list has none
                continue
            with self.subTest(case=case):
                expected, contents = outcome(case, list(WORDS))
                got, got_contents = outcome(case, new_ilist(WORDS)[0])
                if refused_element(got, "can't build String from"):
                    # what is no str never enters the list
                    self.assertNotEqual(managed_wording(expected), got)
                    self.assertTrue(set(map(type, got_contents)) <= {str})
                else:
                    self.assertEqual((got, got_contents), (managed_wording(expected), contents))
        for case in SORTING:
            with self.subTest(case=case):
                self.assertEqual(outcome(case, new_ilist(WORDS)[0]), outcome(case, list(WORDS)))

    def test_length_attribute(self):
        x, _ = new_ilist(WORDS)
        self.assertEqual(x.length, len(WORDS))


BEFORE = None
# (code, outcome, contents afterwards)
DEPARTURES = [
    # a list interface never grows or shrinks through slice assignment, step 1 included
    ("x[0:2] = ['p', 'q', 'r']", ("raises", ValueError, "attempt to assign sequence of size 3 to extended slice of "
                                  "size 2"), BEFORE),
    ("x[0:0] = ['p']", ("raises", ValueError, "attempt to assign sequence of size 1 to extended slice of size 0"),
     BEFORE),
    ("x[0:2] = iter(['p', 'q'])", ("raises", TypeError, "must assign iterable to extended slice"), BEFORE),
    ("x.pop(None)", ("value", str, "b"), WORDS[:-1]),
    ("x.pop(1, 2)", ("raises", TypeError, "pop() takes at most 1 argument (2 given)"), BEFORE),
    ("x + 5", ("raises", ValueError, "argument must be iterable or sequence"), BEFORE),
    ("x.extend(None)", ("raises", ValueError, "argument must be iterable or sequence"), BEFORE),
    ("x.sort(key=len)", ("raises", ValueError, "custom sorting key is not supported"), BEFORE),
    ("x.append(5)", ("raises", TypeError, "can't build String from 'int'"), BEFORE),
    ("x[0] = None", ("value", None, None), [None] + WORDS[1:]),
    ("x.extend(['p', 5, 'q'])", ("raises", TypeError, "can't build String from 'int'"), WORDS + ["p"]),
    ("x *= 2**31", ("raises", OverflowError, "the value of 'count' (2147483648) is out of the INT32 range"), BEFORE),
    ("x[2**31]", ("raises", OverflowError, "the index (2147483648) is out of the INT32 range"), BEFORE),
]


class DepartureTest(ManagedTestCase):
    def test_departures(self):
        for case, expected, contents in DEPARTURES:
            with self.subTest(case=case):
                x, _ = new_ilist(WORDS)
                self.assertEqual(outcome(case, x), (expected, WORDS if contents is BEFORE else contents))

    def test_the_type_cannot_be_made_or_subclassed(self):
        with self.assertRaisesRegex(TypeError, "^type has no available constructor$"):
            ILIST()
        with self.assertRaises(TypeError):
            type("Sub", (ILIST,), {})
        self.assertEqual(ILIST.__module__, "zorvik.imaging._tiblor._generic")

    def test_builtins_come_first_and_the_collection_methods_last(self):
        names = [name for name in ILIST.__dict__ if not name.startswith("__")]
        self.assertEqual(names[:20], ["_type_of", "_cast_to", "_cast_from", "_reinterpret_obj", "_cast_as",
                                      "_is_assignable", "get_type", "_qelsc2p_asserttp", "extend", "insert", "pop",
                                      "index", "count", "sort", "reverse", "copy", "append", "remove", "clear",
                                      "contains"])


class CrossingTest(ManagedTestCase):
    """What reaches the managed entries."""

    def calls(self, case, **names):
        x, handle = new_ilist(["p", "q", "r", "s", "t"])
        names["x"] = x
        try:
            exec(case, names)
        except IndexError:  # what was called is the answer
            pass
        return [line for line in standin.generic_calls(handle) if line != "SqLength"]

    def test_indexes_slices_and_the_collection_entries(self):
        cases = [
            ("x[-1]", ["SqGetItem 4"]), ("x[-6]", ["SqGetItem -1"]), ("x.pop()", ["Pop 0 0"]),
            ("x.pop(-1)", ["Pop 1 -1"]), ("x.insert(-1, 'k')", ["Insert -1"]),
            ("x.index('s', -2)", ["IndexBy 1 -2 0 0"]), ("x.sort(None, True)", ["Sort 1"]),
            # a slice is removed from its highest index down, a run included
            ("del x[0:2]", ["MpRemoveItems 1 2 -1"]), ("del x[4:1:-1]", ["MpRemoveItems 4 3 -1"]),
            ("del x[1:5:2]", ["MpRemoveItems 3 2 -2"]), ("del x[0:0]", ["MpRemoveItems 0 0 -1"]),
            ("del x[-1]", ["RemoveAt 4"]),
            ("x[1:3]", ["SqGetItemNoCheck 1", "SqGetItemNoCheck 2"]), ("x *= -2", ["SqInplaceRepeat -2"]),
            # no capacity is reserved: the list interface has no such entry
            ("x.extend(['k', 'l'])", ["Add", "Add"]), ("x.append('k')", ["Add"]), ("x.remove('p')", ["Remove"]),
            ("'p' in x", ["SqContains"]), ("x.contains('p')", ["SqContains"]), ("x.clear()", ["Clear"]),
            ("x.count('p')", ["CountOf"]),
        ]
        for case, expected in cases:
            with self.subTest(case=case):
                self.assertEqual(self.calls(case), expected)

    def test_extend_from_another_managed_list(self):
        source, _ = new_ilist(["k", "l"])
        self.assertEqual(self.calls("x.extend(source)", source=source), ["SqInplaceConcat"])


class BuiltinTest(ManagedTestCase):
    def test_type_casts_and_assignability(self):
        x, _ = new_ilist(["p"])
        type_object = ILIST._type_of()
        self.assertIs(type(type_object), lumiret.Type)
        self.assertIs(ILIST._is_assignable(x), True)
        self.assertIs(ILIST._is_assignable(5), False)
        cast = ILIST._cast_to(x)
        self.assertEqual((cast.status != 0, type(cast.value), list(cast.value)), (True, ILIST, ["p"]))
        result = x._cast_from(5)
        self.assertEqual((result.status, result.value), (0, None))
        result = ILIST._cast_as(None)  # None is no managed object: no managed call
        self.assertEqual((result.status, result.value), (0, None))

    def test_reinterpretation_is_refused_for_every_argument(self):
        x, _ = new_ilist()
        for obj in (5, None, x):
            with self.subTest(obj=type(obj).__name__):
                with self.assertRaises(TypeError) as raised:
                    ILIST._reinterpret_obj(obj)
                self.assertEqual(str(raised.exception), "cannot convert from  '%s' to '%s'"
                                 % (type(obj).__name__ if obj is not x else ILIST.__module__ + "." + ILIST.__name__,
                                    ILIST.__module__ + "." + ILIST.__name__))


# (code, outcome, contents afterwards) on a collection of WORDS[:3]
COLLECTION_CASES = [
    ("len(x)", ("value", int, 3), BEFORE), ("x.length", ("value", int, 3), BEFORE),
    ("x.append('p')", ("value", type(None), None), ["d", "a", "c", "p"]),
    ("x.append(None)", ("value", type(None), None), ["d", "a", "c", None]),
    ("x.append(5)", ("raises", TypeError, "can't build String from 'int'"), BEFORE),
    ("x.remove('a')", ("value", type(None), None), ["d", "c"]),
    ("x.remove('zz')", ("raises", ValueError, "list.remove(x): x not in list"), BEFORE),
    ("x.clear()", ("value", type(None), None), []),
    ("'a' in x", ("value", bool, True), BEFORE), ("'zz' in x", ("value", bool, False), BEFORE),
    ("None in x", ("value", bool, False), BEFORE),
    ("5 in x", ("raises", TypeError, "can't build String from 'int'"), BEFORE),
    ("x.contains('c')", ("value", bool, True), BEFORE), ("x.count('a')", ("value", int, 1), BEFORE),
    ("x + ['p', 1]", ("value", list, ["d", "a", "c", "p", 1]), BEFORE),
    ("x + ('p',)", ("value", list, ["d", "a", "c", "p"]), BEFORE),
    ("x + iter('p')", ("value", list, ["d", "a", "c", "p"]), BEFORE),
    ("x + 5", ("raises", ValueError, "argument must be iterable or sequence"), BEFORE),
    ("x * 2", ("value", list, ["d", "a", "c"] * 2), BEFORE), ("2 * x", ("value", list, ["d", "a", "c"] * 2), BEFORE),
    ("x * 0", ("value", list, []), BEFORE), ("x * -1", ("value", list, []), BEFORE),
    ("x.copy()", ("value", list, ["d", "a", "c"]), BEFORE),
    ("x += 'pq'", ("value", None, None), ["d", "a", "c", "p", "q"]),
    ("x.extend(['p'])", ("value", type(None), None), ["d", "a", "c", "p"]),
    ("x.extend(5)", ("raises", ValueError, "argument must be iterable or sequence"), BEFORE),
    ("x *= 2", ("value", None, None), ["d", "a", "c"] * 2),
    ("x *= 2**31", ("raises", OverflowError, "the value of 'count' (2147483648) is out of the INT32 range"), BEFORE),
    ("x[0]", ("raises", TypeError, "'%s.%s' object is not subscriptable" % (ICOL.__module__, ICOL.__name__)),
     BEFORE),
]


class CollectionTest(ManagedTestCase):
    def test_operations(self):
        for case, expected, contents in COLLECTION_CASES:
            with self.subTest(case=case):
                x, _ = new_ilist(WORDS[:3], ICOL)
                self.assertEqual(outcome(case, x), (expected, WORDS[:3] if contents is BEFORE else contents))

    def test_the_type_and_its_methods(self):
        names = [name for name in ICOL.__dict__ if not name.startswith("__")]
        self.assertEqual(names[:15], ["_type_of", "_cast_to", "_cast_from", "_reinterpret_obj", "_cast_as",
                                      "_is_assignable", "get_type", "_qelsc2p_asserttp", "append", "remove",
                                      "clear", "extend", "contains", "count", "copy"])
        with self.assertRaisesRegex(TypeError, "^type has no available constructor$"):
            ICOL()
        with self.assertRaises(TypeError):
            type("Sub", (ICOL,), {})

    def test_its_own_table_serves_it(self):
        x, handle = new_ilist(["p", "q"], ICOL)
        x.extend(new_ilist(["r"])[0])  # a managed source, handed over whole
        self.assertEqual([line for line in standin.generic_calls(handle) if line != "SqLength"], ["SqInplaceConcat"])
        self.assertEqual(list(x), ["p", "q", "r"])
        self.assertIs(ICOL._is_assignable(x), True)
        cast = ICOL._cast_to(x)
        self.assertIs(type(cast.value), ICOL)
        with self.assertRaisesRegex(TypeError, "^cannot convert from  'int' to '%s.%s'$"
                                    % (ICOL.__module__, ICOL.__name__)):
            ICOL._reinterpret_obj(5)


class CollectionResultTest(ManagedTestCase):
    def test_a_package_s_keys(self):
        package = imaging.xmp.schemas.dublincore.DublinCorePackage()
        package.add_value("dc:b", "one")
        package.add_value("dc:a", "two")
        keys = package.keys
        self.assertIs(type(keys), ICOL)
        self.assertEqual((list(keys), len(keys), "dc:a" in keys, keys.count("dc:b")), (["dc:a", "dc:b"], 2, True, 1))
        with self.assertRaisesRegex(TypeError, "^can't build String from 'int'$"):
            5 in keys


if __name__ == "__main__":
    unittest.main()
