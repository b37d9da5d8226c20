"""The generic lists `_ListWrapper_<code>` against Python's list: the
protocol lists' table of operations run on each ready list kind, every
difference being the element type's (a value the element converter
refuses), the documented departures asserted, what crosses to the managed
side, the builtins, and the faults a list must survive."""
import sys
import unittest

import _protocols_objects as native
import zorvik.imaging as imaging
from support import generic_standin, standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401
from support.objects import ManagedTestCase, inline_handle
from test_protocol_lists import SAME_AS_LIST, SORTING, managed_wording, outcome
from zorvik import lumiret

generic = imaging._tiblor._generic
NUMBERS = [4, 1, 3, 1, 5, 9, 2]
INT32, INT16 = "1C150A13", "FAEE3A42"
NUMBER_LISTS = (INT32, INT16)
READY_LISTS = ("1C150A13", "36D2EF95", "54BE9857", "78C1ECB3", "FAEE3A42")


def lumiret_object(handle):
    """A zorvik.lumiret Object over another handle to the handle's object."""
    holder = standin.new_protocol_object("list")
    standin.add_managed_item(holder, handle)
    return native.to_py("ilist", 0, holder)[0]


def list_type(code):
    return getattr(generic, "_ListWrapper_" + code)


def new_list(code, items=()):
    """(wrapper, handle) of a new managed List<T> holding the items."""
    made = standin.new_generic_list(code)
    wrapper = list_type(code)._reinterpret_obj(lumiret_object(made))
    native.to_py("idisposable", 0, made)  # released with this wrapper
    return filled(wrapper, items)


def filled(wrapper, items):
    """(wrapper, handle) after extending the wrapper by the items, its call
    log cleared."""
    handle = inline_handle(wrapper)
    wrapper.extend(items)
    standin.clear_generic_calls(handle)
    return wrapper, handle


def refused_element(result, refusal="integer argument expected, got"):
    """Whether an outcome is the element converter's refusal."""
    kind, error_type, message = result
    return kind == "raises" and error_type is TypeError and message.startswith(refusal)


class SameAsListTest(ManagedTestCase):
    def test_table(self):
        for code in NUMBER_LISTS:
            for case, _ in SAME_AS_LIST:
                if case == "x.length":  # a Python list has none
                    continue
                with self.subTest(code=code, case=case):
                    expected, contents = outcome(case, list(NUMBERS))
                    got, got_contents = outcome(case, new_list(code, NUMBERS)[0])
                    if refused_element(got):
                        # a value that is no Int32 never enters the list:
                        # what Python stores there, the list refuses first
                        self.assertNotEqual(managed_wording(expected), got)
                        self.assertTrue(set(map(type, got_contents)) <= {int})
                    else:
                        self.assertEqual((got, got_contents), (managed_wording(expected), contents))
            for case in SORTING:
                with self.subTest(code=code, case=case):
                    self.assertEqual(outcome(case, new_list(code, NUMBERS)[0]), outcome(case, list(NUMBERS)))

    def test_elements_come_back_as_the_declared_type(self):
        x, _ = new_list(INT32, [3, 2**31 - 1, -2**31])
        self.assertEqual([(type(v), v) for v in x], [(int, 3), (int, 2**31 - 1), (int, -2**31)])
        x, _ = new_list(INT16, [-32768, 32767])
        self.assertEqual([(type(v), v) for v in x[:]], [(int, -32768), (int, 32767)])


BEFORE = None
# (code, list kinds, outcome, contents afterwards)
DEPARTURES = [
    ("x[0:2] = [7, 8, 9]", NUMBER_LISTS,
     ("raises", ValueError, "attempt to assign sequence of size 3 to extended slice of size 2"), BEFORE),
    ("x[0:0] = [7]", NUMBER_LISTS,
     ("raises", ValueError, "attempt to assign sequence of size 1 to extended slice of size 0"), BEFORE),
    ("x[0:2] = iter([7, 8])", NUMBER_LISTS, ("raises", TypeError, "must assign iterable to extended slice"), BEFORE),
    # pop(None) is pop(): the managed list chooses, here the last element
    ("x.pop(None)", NUMBER_LISTS, ("value", int, 2), NUMBERS[:-1]),
    ("x.pop(1, 2)", NUMBER_LISTS, ("raises", TypeError, "pop() takes at most 1 argument (2 given)"), BEFORE),
    ("x.pop('a')", NUMBER_LISTS, ("raises", TypeError, "argument should be integer or None, not 'str'"), BEFORE),
    ("x + 'ab'", NUMBER_LISTS, ("value", list, NUMBERS + ["a", "b"]), BEFORE),
    ("x + iter([5])", NUMBER_LISTS, ("value", list, NUMBERS + [5]), BEFORE),
    ("x + 5", NUMBER_LISTS, ("raises", ValueError, "argument must be iterable or sequence"), BEFORE),
    ("x + None", NUMBER_LISTS, ("raises", ValueError, "argument must be iterable or sequence"), BEFORE),
    ("x += 5", NUMBER_LISTS, ("raises", ValueError, "argument must be iterable or sequence"), BEFORE),
    ("x.extend(None)", NUMBER_LISTS, ("raises", ValueError, "argument must be iterable or sequence"), BEFORE),
    ("x.sort(key=len)", NUMBER_LISTS, ("raises", ValueError, "custom sorting key is not supported"), BEFORE),
    ("x.sort(None, True)", NUMBER_LISTS, ("value", type(None), None), sorted(NUMBERS, reverse=True)),
    # membership converts first: what cannot be an element is refused
    ("'zz' in x", NUMBER_LISTS, ("raises", TypeError, "integer argument expected, got 'str'"), BEFORE),
    ("None in x", NUMBER_LISTS, ("raises", TypeError, "integer argument expected, got 'NoneType'"), BEFORE),
    ("x.append(True)", NUMBER_LISTS, ("raises", TypeError, "integer argument expected, got 'bool'"), BEFORE),
    ("x.append(2**31)", [INT32], ("raises", OverflowError, "value '2147483648' is out of the INT32 range"), BEFORE),
    ("x.append(40000)", [INT16], ("raises", OverflowError, "value '40000' is out of the INT16 range"), BEFORE),
    ("x.extend([7, 'a', 8])", NUMBER_LISTS, ("raises", TypeError, "integer argument expected, got 'str'"),
     NUMBERS + [7]),
    ("x *= 2**31", NUMBER_LISTS, ("raises", OverflowError, "the value of 'count' (2147483648) is out of the INT32 range"),
     BEFORE),
    ("x[2**31]", NUMBER_LISTS, ("raises", OverflowError, "the index (2147483648) is out of the INT32 range"), BEFORE),
]


class DepartureTest(ManagedTestCase):
    def test_departures(self):
        for case, codes, expected, contents in DEPARTURES:
            for code in codes:
                with self.subTest(code=code, case=case):
                    x, _ = new_list(code, NUMBERS)
                    self.assertEqual(outcome(case, x), (expected, NUMBERS if contents is BEFORE else contents))

    def test_the_type_cannot_be_made_or_subclassed(self):
        for code in READY_LISTS:
            with self.subTest(code=code):
                with self.assertRaisesRegex(TypeError, "^type has no available constructor$"):
                    list_type(code)()
                with self.assertRaises(TypeError):
                    type("Sub", (list_type(code),), {})

    def test_builtins_come_first(self):
        names = [name for name in list_type(INT32).__dict__ if not name.startswith("__")]
        self.assertEqual(names[:8], ["_type_of", "_cast_to", "_cast_from", "_reinterpret_obj", "_cast_as",
                                     "_is_assignable", "get_type", "_qelsc2p_asserttp"])
        self.assertEqual(names[8:19], ["extend", "append", "insert", "remove", "pop", "clear", "index", "count",
                                       "sort", "reverse", "copy"])


class SliceAssignmentTest(ManagedTestCase):
    def test_a_list_assigned_to_itself_reversed(self):
        for code in NUMBER_LISTS:
            for bulk in (True, False):
                with self.subTest(code=code, bulk=bulk):
                    x, handle = new_list(code, range(6))
                    standin.set_generic_bulk(handle, bulk)
                    x[::-1] = x
                    self.assertEqual(list(x), [5, 4, 3, 2, 1, 0])
                    x[:] = x
                    self.assertEqual(list(x), [5, 4, 3, 2, 1, 0])

    def test_protocol_lists_assigned_to_themselves(self):
        for flavour, tag in (("list", "ilist"), ("arraylist", "arrlist"), ("colbase", "colbase")):
            with self.subTest(flavour=flavour):
                handle = standin.new_protocol_object(flavour, range(5))
                standin.set_bulk(handle, False)
                x = native.to_py(tag, 0, handle)
                x[::-1] = x
                self.assertEqual(standin.protocol_items(handle), [4, 3, 2, 1, 0])

    def test_a_sequence_changing_while_it_is_read(self):
        # every item is read before the first store: the source may change
        # under its own reads without harm, and a list it empties meanwhile
        # is refused before any unchecked store
        x, handle = new_list(INT32, range(4))

        class Shrinking:
            def __init__(self):
                self.items = [10, 11, 12, 13]

            def __len__(self):
                return 4

            def __getitem__(self, index):
                value = self.items[index]
                x.clear()  # the managed list changes under the assignment
                return value

        with self.assertRaisesRegex(IndexError, "list index out of range"):
            x[0:4] = Shrinking()
        self.assertEqual(list(x), [])
        self.assertNotIn("SqSetItemNoChek", " ".join(standin.generic_calls(handle)))


class CrossingTest(ManagedTestCase):
    """What reaches the managed entries."""

    def calls(self, code, case, items=(0, 1, 2, 3, 4), **names):
        x, handle = new_list(INT32, items)
        names["x"] = x
        try:
            exec(case, names)
        except Exception as error:  # noqa: BLE001 (the error is part of the answer)
            return [line for line in standin.generic_calls(handle) if line != "SqLength"], error
        return [line for line in standin.generic_calls(handle) if line != "SqLength"], None

    def test_indexes_and_slices(self):
        cases = [
            ("x[-1]", ["SqGetItem 4"]), ("x[-6]", ["SqGetItem -1"]), ("x.pop()", ["Pop 0 0"]),
            ("x.pop(None)", ["Pop 0 0"]), ("x.pop(-1)", ["Pop 1 -1"]), ("x.insert(-1, 7)", ["Insert -1"]),
            ("x.index(3, -2)", ["IndexBy 1 -2 0 0"]), ("x.sort(None, True)", ["Sort 1"]),
            ("del x[0:2]", ["MpRemoveItems 0 2 -1"]), ("del x[4:1:-1]", ["MpRemoveItems 2 3 -1"]),
            ("del x[1:5:2]", ["MpRemoveItems 3 2 -2"]), ("del x[-1]", ["RemoveAt 4"]),
            ("x[1:3]", ["SqGetItemNoCheck 1", "SqGetItemNoCheck 2"]), ("x *= -2", ["SqInplaceRepeat -2"]),
            ("x.extend([7, 8])", ["EnsureCapacity 2", "Add", "Add"]),
            ("x.extend(i for i in [7])", ["Add"]),
        ]
        for case, expected in cases:
            with self.subTest(case=case):
                self.assertEqual(self.calls(INT32, case)[0], expected)

    def test_extend_from_another_managed_list(self):
        source, _ = new_list(INT32, [7, 8])
        self.assertEqual(self.calls(INT32, "x.extend(source)", source=source)[0], ["SqInplaceConcat"])

    def test_a_length_past_32_bits_is_refused_before_any_capacity(self):
        class Huge:
            def __len__(self):
                return 2**32 + 3

            def __getitem__(self, index):
                raise AssertionError("no item is read")

        calls, error = self.calls(INT32, "x.extend(huge)", huge=Huge())
        self.assertEqual((type(error), str(error)),
                         (OverflowError, "the value of 'length' (4294967299) is out of the INT32 range"))
        self.assertEqual(calls, [])


class MutatingSourceTest(ManagedTestCase):
    """Python code that runs while a list or tuple is read (a computed
    handle attribute the element converter looks up) cannot pull its storage
    away: the items are held for the loop."""

    def test_a_converter_clearing_the_source(self):
        for case in ("x.extend(source)", "x[0:3] = source", "x += source"):
            with self.subTest(case=case):
                source = [None]

                class Clearing:
                    @property
                    def _qelsc2p_handle(self):
                        source.clear()
                        source.extend(object() for _ in range(100))
                        return None

                source.extend([Clearing(), None])
                x, _ = new_list("54BE9857", [None, None, None])
                try:
                    exec(case, {"x": x, "source": source})
                except TypeError as error:
                    self.assertEqual(str(error), "can't build Matrix value from 'Clearing'")
                self.assertEqual(len(source), 100)
                self.assertTrue(all(item is None for item in x))


class ElementFormTest(ManagedTestCase):
    def test_nullable_points(self):
        x, handle = new_list("78C1ECB3", [imaging.Point(1, 2), None])
        self.assertEqual(standin.generic_items(handle), ["{X=1,Y=2}", "null"])
        self.assertEqual((x.count(None), x[1], None in x), (1, None, True))
        point = x[0]
        self.assertIs(type(point), imaging.Point)
        self.assertEqual((point.x, point.y), (1, 2))
        self.assertIsNone(x.pop())
        with self.assertRaisesRegex(TypeError, "can't build Point value from 'int'"):
            x.append(5)

    def test_class_elements(self):
        x, handle = new_list("54BE9857", [None])
        self.assertEqual(list(x), [None])
        with self.assertRaises(TypeError):
            x.append(5)


class IterationTest(ManagedTestCase):
    def test_iterating_gives_the_elements(self):
        x, _ = new_list(INT32, [3, 1, 2])
        self.assertEqual([v for v in x], [3, 1, 2])
        self.assertEqual(sorted(x), [1, 2, 3])

    def test_changing_the_list_while_iterating_raises(self):
        x, _ = new_list(INT32, [3, 1, 2])
        with self.assertRaisesRegex(RuntimeError, r"InvalidOperationException\): Collection was modified"):
            for value in x:
                x.append(value)


class StatusTest(ManagedTestCase):
    """The status of "SqGetItem" and "Pop" decides only with no error
    pending; what they delivered is released whenever it is not the result."""

    def test_a_status_of_success_with_an_error_pending(self):
        for method, action in (("Pop", lambda x: x.pop()), ("SqGetItem", lambda x: x[0])):
            with self.subTest(method=method):
                x, handle = new_list("78C1ECB3", [imaging.Point(1, 2)])
                generic_standin.misreport(handle, method, 0, raise_error=True, deliver=True)
                with self.assertRaisesRegex(RuntimeError, "misreported status"):
                    action(x)

    def test_a_status_claiming_failure_without_an_error(self):
        for method, action in (("Pop", lambda x: x.pop()), ("SqGetItem", lambda x: x[0])):
            with self.subTest(method=method):
                x, handle = new_list("78C1ECB3", [imaging.Point(1, 2)])
                generic_standin.misreport(handle, method, 7, deliver=True)
                with self.assertRaisesRegex(SystemError, "managed %s reported status 7 without an exception" % method):
                    action(x)
                generic_standin.misreport(handle, method, 1 if method == "Pop" else 2, deliver=True)
                with self.assertRaises(IndexError):
                    action(x)


class BuiltinTest(ManagedTestCase):
    def test_type_and_assignability(self):
        x, _ = new_list(INT32)
        type_object = list_type(INT32)._type_of()
        self.assertIs(type(type_object), lumiret.Type)
        self.assertEqual(standin.object_text(inline_handle(type_object)),
                         "System.Collections.Generic.List`1[System.Int32]")
        self.assertIs(list_type(INT32)._is_assignable(x), True)
        self.assertIs(list_type(INT16)._is_assignable(x), False)
        self.assertIs(list_type(INT32)._is_assignable(5), False)
        result = x._cast_from(5)
        self.assertEqual((result.status, result.value), (0, None))

    def test_reinterpretation_refuses_other_arguments(self):
        with self.assertRaisesRegex(TypeError, r"^_reinterpret_obj\(\) expects a .Net Object argument, got a int"):
            list_type(INT32)._reinterpret_obj(5)
        self.assertIsNone(list_type(INT32)._reinterpret_obj(None))


if __name__ == "__main__":
    unittest.main()
