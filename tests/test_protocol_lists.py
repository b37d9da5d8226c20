"""The list, array and array-list surfaces against Python's list: a table of
operations run on a Python list and on each managed kind, with the
documented departures asserted as departures, and what crosses to the
managed side."""
import sys
import unittest

import _protocols_objects as native
import zorvik.imaging
from support import standin
from support.objects import ManagedTestCase, half_built_lists, inline_handle
from zorvik import lumiret

interop = zorvik.imaging._tiblor._interop

# flavour of the stand-in object: protocol tag of its wrapper
TAGS = {"list": "ilist", "colbase": "colbase", "arraylist": "arrlist", "array": "array"}
RESIZABLE = ("list", "colbase", "arraylist")
NUMBERS = [4, 1, 3, 1, 5, 9, 2]
MIXED = ["b", "a", None, "b", 2.5, 0, "c"]


def managed(flavour, items):
    return native.to_py(TAGS[flavour], 0, standin.new_protocol_object(flavour, items))


def outcome(code, x):
    """What running `code` with `x` gives: the value of an expression or None
    for a statement, or the exception; and what `x` holds afterwards."""
    namespace = {"x": x, "sys": sys}
    try:
        try:
            compiled = compile(code, "<case>", "eval")
        except SyntaxError:
            exec(compile(code, "<case>", "exec"), namespace)
            result = ("value", None, None)
        else:
            value = eval(compiled, namespace)
            result = ("value", type(value), value)
    except Exception as error:
        result = ("raises", type(error), str(error))
    return result, list(namespace["x"])


# Operations whose outcome, value and contents included, is the one of a
# Python list.  The second field says whether a fixed-size array runs it too.
SAME_AS_LIST = [
    ("x[0]", True), ("x[-1]", True), ("x[1:3]", True), ("x[::-1]", True), ("x[::2]", True), ("x[5:1:-2]", True),
    ("x[3:1]", True), ("x[-100:100]", True), ("x[2:-2]", True), ("x[::sys.maxsize]", True),
    ("x[10]", True), ("x[-10]", True), ("x[1.5]", True), ("x['a']", True),
    ("x[1] = 'b'", True), ("x[-1] = 9", True), ("x[10] = 1", True), ("x[-10] = 1", True), ("x[1.5] = 1", True),
    ("x[1:3] = [7, 8]", True), ("x[::2] = 'abcd'", True), ("x[::2] = 'abc'", True), ("x[1:3] = (5, 6)", True),
    ("x[5:1:-2] = [0, 0]", True), ("x[1:1] = []", True), ("x[1:3] = x[3:5]", True),
    ("del x[0]", False), ("del x[-1]", False), ("del x[10]", False), ("del x[1:3]", False), ("del x[::2]", False),
    ("del x[::-2]", False), ("del x[5:1:-1]", False), ("del x[2:2]", False), ("del x[1:6:2]", False),
    ("del x[:]", False), ("del x[-2:]", False),
    ("x.append(7)", False), ("x.append(None)", False), ("x.insert(0, 'a')", False), ("x.insert(-1, 'b')", False),
    ("x.insert(100, 'c')", False), ("x.insert(-100, 'd')", False), ("x.insert('a', 1)", False),
    ("x.extend([7, 8])", False), ("x.extend((7,))", False), ("x.extend(i * 2 for i in range(3))", False),
    ("x.extend('ab')", False), ("x.extend({'k': 1})", False), ("x.extend(range(3))", False),
    ("x.extend([])", False),
    ("x.remove(1)", False), ("x.remove('b')", False), ("x.remove('zz')", False), ("x.pop()", False),
    ("x.pop(0)", False), ("x.pop(-1)", False), ("x.pop(2)", False), ("x.pop(100)", False),
    ("x.pop(-100)", False), ("x.clear()", False),
    ("x.index(1)", True), ("x.index('b', 1)", True), ("x.index(2, -3)", True), ("x.index(3, 1, 4)", True),
    ("x.count(1)", True), ("x.count('b')", True), ("x.count('zz')", True), ("1 in x", True), ("'zz' in x", True),
    ("1.0 in x", True), ("True in x", True), ("None in x", True),
    ("x.reverse()", True), ("x.copy()", True), ("len(x)", True), ("x.length", True),
    ("x + [1, 2]", True), ("x + []", True), ("x * 2", True), ("x * 0", True), ("x * -1", True), ("2 * x", True),
    ("x += [1]", False), ("x += 'ab'", False), ("x += (i for i in 'cd')", False), ("x *= 2", False),
    ("x *= 0", False), ("x *= -1", False),
]
# Sorting needs items with an order.
SORTING = ["x.sort()", "x.sort(reverse=True)", "x.sort(key=None)", "x.sort(reverse=1)"]


def managed_wording(result):
    """The managed surfaces word two errors their own way."""
    kind, error_type, message = result
    if kind == "raises" and error_type is ValueError and message.endswith(" is not in list"):
        return kind, error_type, "value is not in list"
    if kind == "raises" and message == "list assignment index out of range":
        return kind, error_type, "list index out of range"
    return result


class SameAsListTest(ManagedTestCase):
    def check(self, flavour, code, items):
        with self.subTest(flavour=flavour, case=code, items=items):
            self.assertEqual(outcome(code, managed(flavour, items)), self.expected(code, items))

    def expected(self, code, items):
        if code == "x.length":  # a Python list has none: len() says it
            return ("value", int, len(items)), list(items)
        result, contents = outcome(code, list(items))
        return managed_wording(result), contents

    def test_table(self):
        for flavour in TAGS:
            for code, array_too in SAME_AS_LIST:
                if flavour in RESIZABLE or array_too:
                    for items in (NUMBERS, MIXED):
                        self.check(flavour, code, items)
            for code in SORTING:
                self.check(flavour, code, NUMBERS)
                self.check(flavour, code, ["b", "a", "c", "a"])

    def test_sort_is_stable(self):
        items = [2, 1, True, 1.0, 0, 1]
        for flavour in TAGS:
            for reverse in (False, True):
                with self.subTest(flavour=flavour, reverse=reverse):
                    x = managed(flavour, items)
                    x.sort(reverse=reverse)
                    self.assertEqual([(type(v), v) for v in x],
                                     [(type(v), v) for v in sorted(items, reverse=reverse)])


BEFORE = None  # the contents stay as they were
MIXED_SORT = "Proxy error(System.InvalidOperationException): Failed to compare two elements in the array."

# (code, flavours, outcome on the managed object, its contents afterwards)
DEPARTURES = [
    # Slice assignment never changes the length, whatever the step.
    ("x[0:2] = [7, 8, 9]", TAGS, ("raises", ValueError,
                                  "attempt to assign sequence of size 3 to extended slice of size 2"), BEFORE),
    ("x[0:0] = [7]", TAGS, ("raises", ValueError, "attempt to assign sequence of size 1 to extended slice of size 0"),
     BEFORE),
    ("x[1:3] = []", TAGS, ("raises", ValueError, "attempt to assign sequence of size 0 to extended slice of size 2"),
     BEFORE),
    ("x[0:2] = 7", TAGS, ("raises", TypeError, "must assign iterable to extended slice"), BEFORE),
    ("x[0:2] = iter([7, 8])", TAGS, ("raises", TypeError, "must assign iterable to extended slice"), BEFORE),
    # pop(None) is index 0.
    ("x.pop(None)", RESIZABLE, ("value", int, 4), NUMBERS[1:]),
    ("x.pop(1, 2)", RESIZABLE, ("raises", TypeError, "pop() takes at most 1 argument (2 given)"), BEFORE),
    ("x.pop('a')", RESIZABLE, ("raises", TypeError, "argument should be integer or None, not 'str'"), BEFORE),
    # Concatenation takes any iterable or sequence; a list only takes lists.
    ("x + (3,)", TAGS, ("value", list, NUMBERS + [3]), BEFORE),
    ("x + 'ab'", TAGS, ("value", list, NUMBERS + ["a", "b"]), BEFORE),
    ("x + {'k': 1}", TAGS, ("value", list, NUMBERS + ["k"]), BEFORE),
    ("x + range(2)", TAGS, ("value", list, NUMBERS + [0, 1]), BEFORE),
    ("x + iter([5])", TAGS, ("value", list, NUMBERS + [5]), BEFORE),
    ("x + 5", TAGS, ("raises", ValueError, "argument must be iterable or sequence"), BEFORE),
    ("x += 5", RESIZABLE, ("raises", ValueError, "argument must be iterable or sequence"), BEFORE),
    ("x.extend(5)", RESIZABLE, ("raises", ValueError, "argument must be iterable or sequence"), BEFORE),
    ("x.sort(key=len)", TAGS, ("raises", ValueError, "custom sorting key is not supported"), BEFORE),
    ("x.sort(None, True)", TAGS, ("value", type(None), None), sorted(NUMBERS, reverse=True)),
    ("x.append(object())", RESIZABLE, ("raises", TypeError, "unknown variant type"), BEFORE),
    ("x.count(object())", TAGS, ("raises", TypeError, "unknown variant type"), BEFORE),
    # A managed array refuses every deletion, before looking at the index.
    ("del x[0]", ["array"], ("raises", ValueError, "elements removing not supported"), BEFORE),
    ("del x[2**40]", ["array"], ("raises", ValueError, "elements removing not supported"), BEFORE),
    ("del x[0:2]", ["array"], ("raises", ValueError, "elements removing not supported"), BEFORE),
    ("del x[5:5]", ["array"], ("raises", ValueError, "elements removing not supported"), BEFORE),
    ("del x['x']", ["array"], ("raises", TypeError, "list indices must be integers or slices, not str"), BEFORE),
    ("del x[0:2:0]", ["array"], ("raises", ValueError, "slice step cannot be zero"), BEFORE),
    ("x.append(1)", ["array"], ("raises", AttributeError,
                                    "'zorvik.imaging._tiblor._interop._ArrayWrapper' object has no attribute 'append'"),
     BEFORE),
]


class DepartureTest(ManagedTestCase):
    def test_departures(self):
        for code, flavours, expected, contents in DEPARTURES:
            for flavour in flavours:
                with self.subTest(flavour=flavour, case=code):
                    h = standin.new_protocol_object(flavour, NUMBERS)
                    x = native.to_py(TAGS[flavour], 0, h)
                    self.assertEqual(outcome(code, x)[0], expected)
                    self.assertEqual(standin.protocol_items(h), NUMBERS if contents is BEFORE else contents)

    def test_unordered_items_do_not_sort(self):
        for flavour in TAGS:
            with self.subTest(flavour=flavour):
                h = standin.new_protocol_object(flavour, MIXED)
                self.assertEqual(outcome("x.sort()", native.to_py(TAGS[flavour], 0, h)),
                                 (("raises", RuntimeError, MIXED_SORT), MIXED))

    def test_results_are_new_python_lists(self):
        for flavour in TAGS:
            for code in ["x[1:3]", "x[:]", "x + []", "x * 1", "x.copy()"]:
                with self.subTest(flavour=flavour, case=code):
                    h = standin.new_protocol_object(flavour, NUMBERS)
                    x = native.to_py(TAGS[flavour], 0, h)
                    result = eval(code, {"x": x})
                    self.assertIs(type(result), list)
                    result.append("new")
                    self.assertEqual(standin.protocol_items(h), NUMBERS)

    def test_in_place_forms_keep_the_wrapper(self):
        for flavour in RESIZABLE:
            with self.subTest(flavour=flavour):
                x = managed(flavour, [1])
                y = x
                y += [2]
                y *= 2
                self.assertIs(y, x)
                self.assertEqual(list(x), [1, 2, 1, 2])
                self.assertIsNone(x.append(3))

    def test_array_in_place_forms_bind_new_lists(self):
        h = standin.new_protocol_object("array", [1, 2])
        a = native.to_py("array", 0, h)
        b = a
        b += [3]
        self.assertIs(type(b), list)
        self.assertEqual(b, [1, 2, 3])
        b = a
        b *= 2
        self.assertEqual(b, [1, 2, 1, 2])
        self.assertEqual(standin.protocol_items(h), [1, 2])


class CrossingTest(ManagedTestCase):
    """What reaches the managed entries: indexes adjusted once, slices as
    start, count and step, flags and counts."""

    def calls(self, flavour, code, items=(0, 1, 2, 3, 4), bulk=True, **names):
        h = standin.new_protocol_object(flavour, items)
        standin.set_bulk(h, bulk)
        x = native.to_py(TAGS[flavour], 0, h)
        names["x"] = x
        standin.clear_protocol_calls(h)
        try:
            exec(code, names)
        except Exception as error:
            return [line for line in standin.protocol_calls(h) if line != "SqLength"], error
        return [line for line in standin.protocol_calls(h) if line != "SqLength"], None

    def test_indexes(self):
        cases = [
            ("x[-1]", ["SqGetItem 4"]), ("x[-6]", ["SqGetItem -1"]), ("x[-6] = 1", ["SqSetItem -1"]),
            ("x[1:6:2]", ["SqGetItemNoCheck 1", "SqGetItemNoCheck 3"]), ("x[3:1]", []),
            ("x.insert(-1, 'v')", ["Insert -1"]), ("x.pop(-1)", ["Pop 1 -1"]), ("x.pop()", ["Pop 0 0"]),
            ("x.pop(None)", ["Pop 1 0"]), ("x.index(3, -2)", ["IndexBy 1 -2 0 0"]),
            ("x.index(3, 0, -1)", ["IndexBy 1 0 1 -1"]), ("x.index(3)", ["IndexBy 0 0 0 0"]),
            ("x.sort(None, True)", ["Sort 1"]), ("x.sort()", ["Sort 0"]), ("x *= -2", ["SqInplaceRepeat -2"]),
            ("del x[-1]", ["RemoveAt 4"]),
        ]
        for flavour in RESIZABLE:
            for code, expected in cases:
                with self.subTest(flavour=flavour, case=code):
                    self.assertEqual(self.calls(flavour, code)[0], expected)

    def test_slice_removal(self):
        # the list host walks down from the highest index; the array list
        # gets a run as its lowest index
        cases = [
            ("del x[1:5:2]", "MpRemoveItems 3 2 -2", "MpRemoveItems 3 2 -2"),
            ("del x[0:2]", "MpRemoveItems 1 2 -1", "MpRemoveItems 0 2 -1"),
            ("del x[4:1:-1]", "MpRemoveItems 4 3 -1", "MpRemoveItems 2 3 -1"),
            ("del x[2:2]", "MpRemoveItems 1 0 -1", "MpRemoveItems 2 0 -1"),
            ("del x[0:0]", "MpRemoveItems 0 0 -1", "MpRemoveItems 0 0 -1"),
            ("del x[::-2]", "MpRemoveItems 4 3 -2", "MpRemoveItems 4 3 -2"),
            ("del x[::2**40]", "MpRemoveItems 0 1 -1", "MpRemoveItems 0 1 -1"),
        ]
        for code, by_list, by_array_list in cases:
            for flavour, expected in [("list", by_list), ("colbase", by_list), ("arraylist", by_array_list)]:
                with self.subTest(flavour=flavour, case=code):
                    self.assertEqual(self.calls(flavour, code)[0], [expected])

    def test_int32_limits(self):
        cases = [
            ("x[2**31]", "the index (2147483648) is out of the INT32 range"),
            ("x[2**31] = 1", "the index (2147483648) is out of the INT32 range"),
            ("x.index(1, 0, 2**31)", "the index (2147483648) is out of the INT32 range"),
            ("x.index(1, -2**31 - 1, 2**31)", "the index (-2147483649) is out of the INT32 range"),
            ("x.insert(2**31, 1)", "the index (2147483648) is out of the INT32 range"),
            ("x.pop(-2**31 - 1)", "the index (-2147483649) is out of the INT32 range"),
            ("x *= 2**31", "the value of 'count' (2147483648) is out of the INT32 range"),
        ]
        for flavour in RESIZABLE:
            for code, message in cases:
                with self.subTest(flavour=flavour, case=code):
                    calls, error = self.calls(flavour, code)
                    self.assertEqual((type(error), str(error)), (OverflowError, message))
                    self.assertEqual(calls, [])
        calls, error = self.calls("list", "x.pop(2**70)")
        self.assertIsInstance(error, OverflowError)

    def test_bulk_slice_assignment(self):
        for flavour in TAGS:
            for bulk in (True, False):
                with self.subTest(flavour=flavour, bulk=bulk):
                    sh = standin.new_protocol_object(flavour, ["a", "b"])
                    source = native.to_py(TAGS[flavour], 0, sh)
                    h = standin.new_protocol_object(flavour, [0, 1, 2, 3, 4])
                    standin.set_bulk(h, bulk)
                    x = native.to_py(TAGS[flavour], 0, h)
                    x[1:4:2] = source
                    self.assertEqual(standin.protocol_items(h), [0, "a", 2, "b", 4])
                    write = "SqSetItemNoCheck" if flavour in ("list", "colbase") else "SqSetItemNoChek"
                    fallback = [] if bulk else ["%s 1" % write, "%s 3" % write]
                    self.assertEqual([c for c in standin.protocol_calls(h) if c != "SqLength"],
                                     ["MpSetItems 1 2 2"] + fallback)
                    self.assertEqual(standin.protocol_calls(sh),
                                     ["SqLength"] + ([] if bulk else ["SqGetItem 0", "SqGetItem 1"]))

    def test_extend_asks_for_capacity(self):
        def calls_of(code, bulk=True):
            source = native.to_py("arrlist", 0, standin.new_protocol_object("arraylist", ["m"]))
            return self.calls("arraylist", code, items=(), bulk=bulk, managed_source=source,
                              generator=(i for i in "ab"))[0]

        self.assertEqual(calls_of("x.extend(['a', 'b', 'c'])"), ["EnsureCapacity 3", "Add", "Add", "Add"])
        self.assertEqual(calls_of("x += ('a',)"), ["EnsureCapacity 1", "Add"])
        self.assertEqual(calls_of("x.extend(generator)"), ["Add", "Add"])
        self.assertEqual(calls_of("x.extend(managed_source)"), ["SqInplaceConcat"])
        self.assertEqual(calls_of("x.extend(managed_source)", bulk=False),
                         ["SqInplaceConcat", "EnsureCapacity 1", "Add"])
        self.assertEqual(self.calls("list", "x.extend(['a', 'b'])")[0], ["Add", "Add"])

    def test_a_failed_capacity_request_adds_nothing(self):
        h = standin.new_protocol_object("arraylist", [1])
        x = native.to_py("arrlist", 0, h)
        standin.throw_next("Zorvik.Tiblor.Interop.SiApiArrayList", "EnsureCapacity", "System.OutOfMemoryException",
                           "no room")
        with self.assertRaisesRegex(RuntimeError, r"^Proxy error\(System.OutOfMemoryException\): no room$"):
            x.extend([2, 3])
        self.assertEqual(standin.protocol_items(h), [1])

    def test_extend_keeps_what_was_appended_before_a_failure(self):
        for flavour in RESIZABLE:
            with self.subTest(flavour=flavour):
                h = standin.new_protocol_object(flavour, [])
                x = native.to_py(TAGS[flavour], 0, h)
                with self.assertRaisesRegex(TypeError, "^unknown variant type$"):
                    x.extend(v for v in [1, 2, object(), 4])
                self.assertEqual(standin.protocol_items(h), [1, 2])

    def test_repetition_too_large_for_a_list(self):
        for flavour in TAGS:
            with self.subTest(flavour=flavour):
                x = managed(flavour, [1, 2, 3])
                with self.assertRaises(MemoryError) as caught:
                    x * (sys.maxsize // 2)
                self.assertIn("too large for a list", str(caught.exception))

    def test_concatenation_with_a_length_past_any_list(self):
        class Claims:
            """A sequence whose __len__ claims more than any list holds."""
            def __len__(self):
                return sys.maxsize - 1

            def __getitem__(self, index):
                raise AssertionError("no item is read")

        for flavour in TAGS:
            with self.subTest(flavour=flavour):
                with self.assertRaises(MemoryError):
                    managed(flavour, [1, 2, 3]) + Claims()

    def test_no_half_built_result_is_visible_while_python_code_runs(self):
        seen = []

        class Looking:
            """A sequence that looks for half-built lists as it is read."""
            def __len__(self):
                return 2

            def __getitem__(self, index):
                seen.extend(half_built_lists())
                return index

        for flavour in TAGS:
            with self.subTest(flavour=flavour):
                self.assertEqual(managed(flavour, [1, 2, 3]) + Looking(), [1, 2, 3, 0, 1])
        self.assertEqual(seen, [])


class ItemReferenceTest(ManagedTestCase):
    """The managed side keeps one reference per item it holds."""

    def test_items_are_held_and_released(self):
        marker = "".join(["mar", "ker"])  # made at run time: not immortal
        start = sys.getrefcount(marker)
        for flavour in RESIZABLE:
            with self.subTest(flavour=flavour):
                x = managed(flavour, [])
                x.append(marker)
                x.extend([marker, marker])
                x.insert(0, marker)
                self.assertEqual(sys.getrefcount(marker), start + 4)
                self.assertIs(x[0], marker)
                self.assertIs(x.pop(), marker)
                x.remove(marker)
                self.assertEqual(sys.getrefcount(marker), start + 2)
                x *= 3
                self.assertEqual(sys.getrefcount(marker), start + 6)
                x[0:2] = [1, 2]
                del x[0]
                self.assertEqual(sys.getrefcount(marker), start + 4)
                x.clear()
                self.assertEqual(sys.getrefcount(marker), start)
                x.append(marker)
                del x
                self.assertEqual(sys.getrefcount(marker), start)

    def test_managed_items(self):
        # a managed object goes in as itself and comes back as a
        # zorvik.lumiret Object over a new handle to it
        thing = native.to_py("idisposable", 0, standin.new_object("Zorvik.Imaging.Thing", "thing one"))
        other = native.to_py("idisposable", 0, standin.new_object("Zorvik.Imaging.Thing", "thing two"))
        h = standin.new_protocol_object("list", [])
        x = native.to_py("ilist", 0, h)
        x.append(1)
        x.append(thing)
        x.insert(0, thing)
        self.assertEqual(standin.protocol_items(h), [standin.Managed("thing one"), 1, standin.Managed("thing one")])
        self.assertEqual((x.count(thing), x.index(thing, 1), thing in x, other in x), (2, 2, True, False))
        first = x[0]
        self.assertIs(type(first), lumiret.Object)
        self.assertNotEqual(inline_handle(first), inline_handle(thing))
        self.assertEqual(standin.object_text(inline_handle(first)), "thing one")
        x.remove(thing)
        self.assertEqual(standin.protocol_items(h), [1, standin.Managed("thing one")])

if __name__ == "__main__":
    unittest.main()
