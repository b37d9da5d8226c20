"""The collection and iterator callbacks, called through the stand-in runtime
as the managed side calls them: Python iterators, enumerables, lists and other
sized sequences handed to the managed side, and str read as UTF-16.

Every expectation comes from running the same operation on Python objects;
the documented departures (list item access does not count from the end, a
list subclass's own item methods are not called) are asserted as such."""
import contextlib
import ctypes
import datetime
import decimal
import gc
import sys
import unittest
import uuid
import weakref

# Its start-up registers the callbacks used here, so that its wrapper types
# are the ones they recognise.
import _core_objects as native
from support import procs, standin
from support.objects import HEADER, ManagedTestCase, SilentSequence, refcount

SealedClass, SealedStruct = native.SealedClass, native.SealedStruct

PYTHON_ERROR = "Proxy error(Zorvik.Tiblor.Interop.PythonException): "
OUT_OF_RANGE = "Proxy error(System.ArgumentOutOfRangeException): "
UNKNOWN_VARIANT = "unknown variant type"
INT32_LENGTH = "the value of 'length' (%d) is out of the INT32 range"
INT32_INDEX = "the index (%d) is out of the INT32 range"


def call(name, target, index=0, item=None, managed=False):
    return standin.py_callback(name, target, index, item, managed)


def raised_by(action):
    """The exception a Python operation raises (without its traceback, which
    would keep the operation's objects alive), None when it raises none."""
    try:
        action()
    except Exception as error:
        return error.with_traceback(None)
    return None


def fresh_floats(count):
    """Floats no one else refers to (never immortal, never cached)."""
    return tuple(float(i) + 0.25 for i in range(count))


class Unconvertible:
    """No VariantArg kind, no managed object behind it."""


class Tracked:
    """Objects made on demand whose deaths are observed."""

    def __init__(self):
        self.refs = []

    def make(self, factory=Unconvertible):
        obj = factory()
        self.refs.append(weakref.ref(obj))
        return obj

    def alive(self):
        gc.collect()
        return sum(ref() is not None for ref in self.refs)


class RaisingEquality:
    def __eq__(self, other):
        raise TypeError("no comparison")

    __hash__ = object.__hash__


class Sized:
    """A sequence of a given length whose items are their indexes as floats;
    only indexes 0 to length - 1 are accepted."""

    def __init__(self, length, fail_len=None, fail_item=None):
        self.length, self.fail_len, self.fail_item = length, fail_len, fail_item

    def __len__(self):
        if self.fail_len is not None:
            raise self.fail_len
        return self.length

    def __getitem__(self, index):
        if self.fail_item is not None:
            raise self.fail_item
        if not 0 <= index < self.length:
            raise IndexError("no item %d" % index)
        return float(index)


class Growing:
    """A sequence that grows by one item each time an item is read, up to
    `limit` items."""

    def __init__(self, items, limit):
        self.items, self.limit = list(items), limit

    def __len__(self):
        return len(self.items)

    def __getitem__(self, index):
        if len(self.items) < self.limit:
            self.items.append(float(len(self.items)))
        return self.items[index]


@contextlib.contextmanager
def forged_length(target, length):
    """The list claims `length` items while the block runs: only for calls
    that read nothing but its size.  The collector, which would walk the
    items, stays off meanwhile."""
    size = ctypes.c_ssize_t.from_address(id(target) + HEADER)
    saved, enabled = size.value, gc.isenabled()
    gc.disable()
    size.value = length
    try:
        yield
    finally:
        size.value = saved
        if enabled:
            gc.enable()


class CallbackTestCase(ManagedTestCase):
    def setUp(self):
        super().setUp()
        self.addCleanup(standin.clear_py_values)

    def assert_error(self, error, expected):
        """error has the type and text of the expected exception."""
        self.assertIsNotNone(error)
        self.assertIs(type(error), type(expected))
        self.assertEqual(str(error), str(expected))

    def assert_outcome(self, outcome, answer, expected_error=None):
        got_answer, error = outcome
        self.assertEqual(got_answer, answer)
        if expected_error is None:
            self.assertIsNone(error)
        else:
            self.assert_error(error, expected_error)

    def assert_proxy_error(self, outcome, answer, prefix, python_error):
        """The managed exception the runtime made of a Python failure: its
        text is the Python exception formatted as the interpreter does."""
        got_answer, error = outcome
        self.assertEqual(got_answer, answer)
        self.assertIs(type(error), RuntimeError)
        text = str(error)
        self.assertTrue(text.startswith(prefix), text)
        self.assertTrue(text.endswith("%s: %s\n" % (type(python_error).__name__, python_error)), text)

    def assert_refcounts(self, objects, before):
        self.assertEqual([refcount(obj) for obj in objects], before)


class IteratorStepTest(CallbackTestCase):
    def test_items_of_every_kind(self):
        sealed = native.wrap("sealed", self.new_handle("one"), SealedClass)
        struct = native.wrap("sealed", self.new_handle("two"), SealedStruct)
        # (item, kind, payload): a str and a managed object are copied as text,
        # any other Python object is kept itself.
        cases = [
            (None, 0, None), (True, 4, True), (2 ** 40, 5, 2 ** 40), (2.5, 6, 2.5), ("text", 2, "text"),
            (b"raw", 3, b"raw"), ([1], 14, [1]), ((2,), 15, (2,)), (decimal.Decimal("1.5"), 7, None),
            (datetime.date(2020, 1, 2), 10, None), (uuid.UUID(int=5), 13, None), (sealed, 0, "one"),
            (struct, 1, "two"),
        ]
        items = [item for item, _, _ in cases]
        iterator = iter(items)
        for _ in items:
            self.assert_outcome(call("iter_next", iterator), 0)
        values = standin.py_values()
        self.assertEqual([kind for kind, _ in values], [kind for _, kind, _ in cases])
        for (item, kind, payload), (_, got) in zip(cases, values):
            with self.subTest(item=type(item).__name__):
                if kind in (0, 1, 2):
                    self.assertEqual(got, payload)
                else:
                    self.assertIs(got, item)

    def test_an_exhausted_iterator_answers_the_end_each_time(self):
        iterator = iter([1.5])
        self.assert_outcome(call("iter_next", iterator), 0)
        for _ in range(3):
            self.assert_outcome(call("iter_next", iterator), 1)
        self.assertEqual(len(standin.py_values()), 1)

    def test_items_are_handed_over(self):
        items = fresh_floats(3)
        before = [refcount(item) for item in items]
        iterator = iter(items)
        for _ in range(len(items)):
            call("iter_next", iterator)
        # The runtime keeps one reference of its own to each.
        self.assertEqual([refcount(item) for item in items], [count + 1 for count in before])
        standin.clear_py_values()
        self.assert_refcounts(items, before)

    def test_failures(self):
        def raising():
            yield 1.5
            raise ValueError("boom")

        tracked = Tracked()
        cases = [
            ("__next__ raises", lambda: raising(), 1, ValueError("boom")),
            ("item of no kind", lambda: (tracked.make() for _ in range(1)), 0, TypeError(UNKNOWN_VARIANT)),
            ("not an iterator", lambda: [1.5], 0, TypeError("'list' object is not an iterator")),
        ]
        for name, make, good_steps, expected in cases:
            for managed in (False, True):
                with self.subTest(name, managed=managed):
                    iterator = make()
                    for _ in range(good_steps):
                        call("iter_next", iterator)
                    outcome = call("iter_next", iterator, managed=managed)
                    if managed:
                        self.assert_proxy_error(outcome, 2, PYTHON_ERROR, expected)
                    else:
                        self.assert_outcome(outcome, 2, expected)
                    del iterator
        # An item that could not be converted was released.
        self.assertEqual(tracked.alive(), 0)


class EnumerableTest(CallbackTestCase):
    def test_read_as_enumerable(self):
        def generated():
            yield "g"
            yield 1.5

        factories = [lambda: ["a", 2.5, None], lambda: ("b", (1,)), lambda: {"key": 1}, lambda: "xy",
                     lambda: range(3), generated]
        for make in factories:
            with self.subTest(obj=type(make()).__name__):
                values = standin.read_py_items(make(), "enumerable")
                self.assertEqual([payload for _, payload in values], list(make()))
                standin.clear_py_values()

    def test_the_enumerator_is_handed_over_and_dropped(self):
        tracked = Tracked()

        class Iterator:
            def __init__(self):
                self.left = [1.5]

            def __iter__(self):
                return self

            def __next__(self):
                if not self.left:
                    raise StopIteration
                return self.left.pop()

        class Iterable:
            def __iter__(self):
                return tracked.make(Iterator)

        # Read by the managed side: the enumerator is dropped once exhausted.
        standin.read_py_items(Iterable(), "enumerable")
        self.assertEqual(tracked.alive(), 0)
        standin.clear_py_values()
        # Taken alone: the runtime keeps it until it lets go.
        self.assert_outcome(call("get_enumerator", Iterable()), 0)
        (kind, enumerator), = standin.py_values()
        self.assertIsInstance(enumerator, Iterator)
        del enumerator
        self.assertEqual(tracked.alive(), 1)
        standin.clear_py_values()
        self.assertEqual(tracked.alive(), 0)

    def test_refusals(self):
        class NotAnIterator:
            def __iter__(self):
                return 5

        class Raising:
            def __iter__(self):
                raise KeyError("inner")

        for obj in (5, NotAnIterator(), Raising()):
            with self.subTest(obj=type(obj).__name__):
                expected = raised_by(lambda: iter(obj))
                self.assert_outcome(call("get_enumerator", obj), -1, expected)
                self.assert_proxy_error(call("get_enumerator", obj, managed=True), -1, PYTHON_ERROR, expected)
        self.assertEqual(standin.py_values(), [])


class LengthTest(CallbackTestCase):
    def test_lengths(self):
        class ListWithLength(list):
            def __len__(self):
                return 99

        limit = 2 ** 31 - 1
        # (entry, object, answer, exception type or exception)
        cases = [
            ("list_length", [1, 2, 3], 3, None),
            ("list_length", [], 0, None),
            # The interpreter's list length: a subclass's __len__ is not asked.
            ("list_length", ListWithLength([1, 2]), 2, None),
            ("list_length", (1, 2), -1, SystemError),
            ("sequence_length", (1, 2, 3), 3, None),
            ("sequence_length", Sized(7), 7, None),
            ("sequence_length", Sized(limit), limit, None),
            ("sequence_length", Sized(limit + 1), -1, OverflowError(INT32_LENGTH % (limit + 1))),
            ("sequence_length", Sized(0, fail_len=ValueError("no length")), -1, ValueError("no length")),
            ("sequence_length", {"a": 1}, -1, TypeError),
            ("object_length", {"a": 1, "b": 2}, 2, None),
            ("object_length", Sized(limit), limit, None),
            ("object_length", Sized(2 ** 40), -1, OverflowError(INT32_LENGTH % 2 ** 40)),
            ("object_length", Sized(0, fail_len=ValueError("no length")), -1, ValueError("no length")),
            ("object_length", 5, -1, raised_by(lambda: len(5))),
        ]
        for entry, obj, answer, expected in cases:
            with self.subTest(entry, obj=type(obj).__name__, answer=answer):
                got, error = call(entry, obj)
                self.assertEqual(got, answer)
                if expected is None:
                    self.assertIsNone(error)
                elif isinstance(expected, type):
                    self.assertIs(type(error), expected)
                else:
                    self.assert_error(error, expected)

    def test_list_lengths_at_the_int32_limit(self):
        limit = 2 ** 31 - 1
        item = 2.75 + len(sys.argv)
        before = refcount(item)
        target = [1.5]
        with forged_length(target, limit):
            self.assert_outcome(call("list_length", target), limit)
            # One more item would give a length the managed side cannot take:
            # refused before the list grows.
            add = call("list_add", target, item=item)
        self.assert_outcome(add, -1, OverflowError(INT32_LENGTH % (limit + 1)))
        with forged_length(target, limit + 1):
            length = call("list_length", target)
        self.assert_outcome(length, -1, OverflowError(INT32_LENGTH % (limit + 1)))
        self.assertEqual(target, [1.5])
        self.assertEqual(refcount(item), before)

    def test_a_failed_length_as_a_managed_exception(self):
        error = ValueError("no length")
        for entry in ("sequence_length", "object_length"):
            with self.subTest(entry):
                self.assert_proxy_error(call(entry, Sized(0, fail_len=error), managed=True), -1, PYTHON_ERROR,
                                        error)


class RemoveAtAndClearTest(CallbackTestCase):
    def test_remove_at_against_list_pop(self):
        items = fresh_floats(3)
        before = [refcount(item) for item in items]
        for index in (-4, -3, -1, 0, 2, 3, 5):
            with self.subTest(index=index):
                target, reference = list(items), list(items)
                expected = raised_by(lambda: reference.pop(index))
                self.assert_outcome(call("remove_at", target, index), -2 if expected else 0, expected)
                self.assertEqual(target, reference)
                del target, reference
                self.assert_refcounts(items, before)

    def test_remove_at_calls_pop_by_name(self):
        class Recording:
            def __init__(self, fail=None):
                self.calls, self.fail = [], fail

            def pop(self, index):
                self.calls.append(index)
                if self.fail is not None:
                    raise self.fail
                return float(index)

        obj = Recording()
        self.assert_outcome(call("remove_at", obj, 7), 0)
        self.assertEqual(obj.calls, [7])
        cases = [
            (Recording(IndexError("gone")), -2, IndexError("gone")),
            (Recording(KeyError("key")), -1, KeyError("key")),
            ((1, 2), -1, raised_by(lambda: (1, 2).pop(0))),
        ]
        for obj, answer, expected in cases:
            with self.subTest(obj=type(obj).__name__, answer=answer):
                self.assert_outcome(call("remove_at", obj, 0), answer, expected)
                prefix = OUT_OF_RANGE if answer == -2 else PYTHON_ERROR
                self.assert_proxy_error(call("remove_at", obj, 0, managed=True), answer, prefix, expected)

    def test_clear(self):
        items = fresh_floats(2)
        before = [refcount(item) for item in items]

        class Failing:
            def clear(self):
                raise RuntimeError("stuck")

        for target in (list(items), dict.fromkeys(items)):
            with self.subTest(target=type(target).__name__):
                self.assert_outcome(call("clear", target), 0)
                self.assertEqual(len(target), 0)
        self.assert_refcounts(items, before)
        for obj in ((1,), Failing()):
            with self.subTest(obj=type(obj).__name__):
                self.assert_outcome(call("clear", obj), -1, raised_by(lambda: obj.clear()))


class UnicodeUnitsTest(CallbackTestCase):
    def test_units(self):
        class Text(str):
            pass

        # (text, code units): read back unit for unit, a character outside the
        # basic plane as two units, a lone surrogate as itself.
        cases = [("", 0), ("ab", 2), ("\u00e9\u20ac", 2), ("\U0001F600", 2), ("a\U0010FFFFb", 4), ("a\ud800b", 3),
                 ("\udc00", 1), (Text("sub"), 3), ("x" * 1000, 1000)]
        for text, count in cases:
            with self.subTest(text=text[:8]):
                self.assert_outcome(call("unicode_units", text), 1)
                (kind, units), = standin.py_values()
                self.assertEqual(kind, 2)
                self.assertEqual(units, str(text))
                self.assertEqual(len(units.encode("utf-16-le", "surrogatepass")), 2 * count)
                standin.clear_py_values()

    def test_refusals(self):
        for obj in (5, b"x", None):
            with self.subTest(obj=obj):
                expected = TypeError("can't build Char from '%s'" % type(obj).__name__)
                self.assert_outcome(call("unicode_units", obj), 0, expected)
                self.assert_proxy_error(call("unicode_units", obj, managed=True), 0, PYTHON_ERROR, expected)

    def test_the_bytes_are_dropped(self):
        text = "leak check " * 50
        for _ in range(20):
            call("unicode_units", text)
        standin.clear_py_values()
        blocks = sys.getallocatedblocks()
        for _ in range(500):
            call("unicode_units", text)
            standin.clear_py_values()
        self.assertLess(sys.getallocatedblocks() - blocks, 100)


GET_ITEM_OF_A_CLEARING_ITEM = """
import gc
import _core_objects
from support import standin

class Clearing(str):
    @property
    def __class__(self):
        items.clear()
        gc.collect()
        return str

items = [Clearing("".join(["ke", "pt"]))]
answer, error = standin.py_callback("list_get_item", items, 0)
print(answer, error is None, standin.py_values(), items)
"""


class ListEntriesTest(CallbackTestCase):
    def test_get_item(self):
        items = ["x", None, 2.5, (1,)]
        payloads = ["x", None, 2.5, items[3]]
        past_end = raised_by(lambda: items[len(items)])
        for index in range(-5, 6):
            with self.subTest(index=index):
                answer, error = call("list_get_item", items, index)
                if 0 <= index < len(items):
                    self.assertEqual((answer, error), (0, None))
                    (_, payload), = standin.py_values()
                    self.assertEqual(payload, payloads[index])
                    if index == 3:
                        self.assertIs(payload, items[3])
                    standin.clear_py_values()
                else:
                    # Negative indexes are not counted from the end.
                    self.assertEqual(answer, -2)
                    self.assert_error(error, past_end)

    def test_get_item_refusals(self):
        self.assert_outcome(call("list_get_item", [Unconvertible()], 0), -1, TypeError(UNKNOWN_VARIANT))
        answer, error = call("list_get_item", (1.5,), 0)
        self.assertEqual(answer, -1)
        self.assertIs(type(error), SystemError)
        self.assert_proxy_error(call("list_get_item", [], 0, managed=True), -2, OUT_OF_RANGE,
                                raised_by(lambda: [][0]))

    def test_get_item_borrows(self):
        items = list(fresh_floats(2))
        before = [refcount(item) for item in items]
        for index in range(2):
            call("list_get_item", items, index)
        standin.clear_py_values()
        self.assert_refcounts(items, before)

    def test_get_item_holds_an_item_its_conversion_takes_out(self):
        # The item's __class__ empties the list while the conversion reads
        # it: the list's reference goes, and the item must outlive the call.
        done = procs.run_python(GET_ITEM_OF_A_CLEARING_ITEM)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        self.assertEqual(done.stdout.decode().split(), ["0", "True", "[(2,", "'kept')]", "[]"])

    def test_item_changes_against_list_operations(self):
        """set_item, add and insert against item assignment, append and
        insert on a copy; the item is taken over on every path."""
        def python_set(target, index, item):
            if index < 0:
                # Departure: not counted from the end, refused as past the end.
                target[len(target)] = item
            target[index] = item

        # (entry, python operation, answer on success, indexes)
        operations = [
            ("list_set_item", python_set, lambda target: 0, (-1, 0, 2, 3, 7)),
            ("list_add", lambda target, index, item: target.append(item), len, (0,)),
            ("list_insert", lambda target, index, item: target.insert(index, item), lambda target: 0,
             (-10, -1, 0, 1, 3, 10)),
        ]
        items = fresh_floats(3)
        item = 9.75 + len(items)
        before = [refcount(obj) for obj in items + (item,)]
        for entry, python_operation, success, indexes in operations:
            for index in indexes:
                with self.subTest(entry, index=index):
                    target, reference = list(items), list(items)
                    expected = raised_by(lambda: python_operation(reference, index, item))
                    answer, error = call(entry, target, index, item)
                    if expected is None:
                        self.assertEqual((answer, error), (success(reference), None))
                    else:
                        self.assertEqual(answer, -2)
                        self.assert_error(error, expected)
                    self.assertEqual(target, reference)
                    self.assertEqual([id(obj) for obj in target], [id(obj) for obj in reference])
                    del target, reference
                    self.assert_refcounts(items + (item,), before)

    def test_add_to_an_empty_list_answers_one(self):
        self.assertEqual(call("list_add", [], item=1.5), (1, None))

    def test_item_changes_on_objects_that_are_no_list(self):
        item = 3.25 + len(sys.argv)
        before = refcount(item)
        for entry in ("list_set_item", "list_add", "list_insert"):
            with self.subTest(entry):
                answer, error = call(entry, (1.5,), 0, item)
                self.assertEqual(answer, -1)
                self.assertIs(type(error), SystemError)
                del error
                self.assertEqual(refcount(item), before)

    def test_membership_against_list_methods(self):
        equal, absent = 1.0 + len(sys.argv) * 0.5, 99.5
        items = fresh_floats(2) + (equal,)
        distinct_equal = float(str(equal))  # equal to an item, another object
        for item in (items[0], distinct_equal, absent):
            with self.subTest(item=repr(item)):
                before = [refcount(obj) for obj in items + (distinct_equal, absent)]
                reference = list(items)
                present = item in reference
                self.assert_outcome(call("list_contains", list(items), item=item), 1 if present else 0)
                self.assert_outcome(call("list_index_of", list(items), item=item),
                                    reference.index(item) if present else -1)
                target = list(items)
                expected = raised_by(lambda: reference.remove(item))
                self.assert_outcome(call("list_remove", target, item=item), -1 if expected else 0, expected)
                self.assertEqual(target, reference)
                del target, reference, expected
                self.assert_refcounts(items + (distinct_equal, absent), before)

    def test_equality_that_raises(self):
        items = [RaisingEquality()]
        expected = raised_by(lambda: items.index(1.5))
        cases = [("list_contains", -1), ("list_index_of", -2), ("list_remove", -1)]
        for entry, answer in cases:
            with self.subTest(entry):
                self.assert_outcome(call(entry, items, item=1.5), answer, expected)
                self.assert_proxy_error(call(entry, items, item=1.5, managed=True), answer, PYTHON_ERROR, expected)

    def test_which_methods_of_a_subclass_are_called(self):
        calls = []

        class Recording(list):
            def __getitem__(self, index):
                calls.append("__getitem__")
                return super().__getitem__(index)

            def __setitem__(self, index, value):
                calls.append("__setitem__")
                super().__setitem__(index, value)

            def append(self, value):
                calls.append("append")
                super().append(value)

            def insert(self, index, value):
                calls.append("insert")
                super().insert(index, value)

            def remove(self, value):
                calls.append("remove")
                super().remove(value)

            def index(self, value, *args):
                calls.append("index")
                return super().index(value, *args)

        target = Recording([1.5, 2.5])
        # The item entries go straight to the list; the others by name.
        steps = [
            ("list_get_item", 0, None, 0), ("list_set_item", 0, 3.5, 0), ("list_add", 0, 4.5, 3),
            ("list_insert", 0, 5.5, 0), ("list_remove", 0, 2.5, 0), ("list_contains", 0, 3.5, 1),
            ("list_index_of", 0, 4.5, 2),
        ]
        for entry, index, item, answer in steps:
            self.assertEqual(call(entry, target, index, item), (answer, None), entry)
        self.assertEqual(calls, ["remove", "index", "index"])
        self.assertEqual(list(target), [5.5, 3.5, 4.5])

    def test_index_answers_that_do_not_fit(self):
        class Answering(list):
            def __init__(self, answer):
                super().__init__()
                self.answer = answer

            def index(self, value, *args):
                return self.answer

        cases = [
            (2 ** 31, OverflowError(INT32_INDEX % 2 ** 31)),
            (2 ** 31 - 1, None),
            ("3", TypeError("argument should be integer or None, not 'str'")),
            (2 ** 70, OverflowError),
        ]
        for answer, expected in cases:
            with self.subTest(answer=answer):
                got, error = call("list_index_of", Answering(answer), item=1.5)
                if expected is None:
                    self.assertEqual((got, error), (answer, None))
                elif isinstance(expected, type):
                    self.assertEqual(got, -2)
                    self.assertIs(type(error), expected)
                else:
                    self.assertEqual(got, -2)
                    self.assert_error(error, expected)
                # Membership only asks whether "index" answered.
                self.assertEqual(call("list_contains", Answering(answer), item=1.5), (1, None))


class SequenceEntriesTest(CallbackTestCase):
    def test_get_item_against_indexing(self):
        cases = [(1.5, "b", None), Sized(3)]
        for seq in cases:
            reference = [seq[i] for i in range(len(seq))]
            for index in range(-5, 6):
                with self.subTest(seq=type(seq).__name__, index=index):
                    # A negative index counts from the end, as the length allows.
                    expected = raised_by(lambda: reference[index])
                    answer, error = call("seq_get_item", seq, index)
                    if expected is None:
                        self.assertEqual((answer, error), (0, None))
                        (_, payload), = standin.py_values()
                        self.assertEqual(payload, reference[index])
                        standin.clear_py_values()
                    else:
                        self.assertEqual(answer, -2)
                        self.assertIs(type(error), IndexError)

    def test_items_made_on_demand_outlive_the_call_and_are_released(self):
        """A sequence whose items exist only while someone holds them: the
        managed side reads each item after the call returned, and nothing it
        was handed stays alive afterwards."""
        test = self

        class Made:
            def __len__(self):
                return 4

            def __getitem__(self, index):
                if index % 2:
                    return "made %d" % index
                return native.wrap("sealed", test.new_handle("object %d" % index), SealedClass)

        live = standin.live_handles()
        values = standin.read_py_items(Made(), "sequence")
        self.assertEqual(values, [(0, "object 0"), (2, "made 1"), (0, "object 2"), (2, "made 3")])
        # Each wrapper (and its handle) goes once the entry no longer keeps it.
        standin.release_recently_kept()
        self.assertEqual(standin.live_handles(), live)
        for index in range(4):
            self.assert_outcome(call("seq_get_item", Made(), index), 0)
        self.assertEqual(standin.live_handles(), live + 2, "the last items handed out stay alive")
        standin.release_recently_kept()
        self.assertEqual(standin.live_handles(), live)

    def test_item_references(self):
        items = fresh_floats(3)
        before = [refcount(item) for item in items]
        for index in (0, 1, 2, -1):
            call("seq_get_item", items, index)
        self.assertEqual(len(standin.py_values()), 4)
        standin.clear_py_values()
        standin.release_recently_kept()
        self.assert_refcounts(items, before)
        # However many items are read, no more than 16 references are kept.
        many = fresh_floats(100)
        before = [refcount(item) for item in many]
        for index in range(100):
            call("seq_get_item", many, index)
        standin.clear_py_values()
        after = [refcount(item) for item in many]
        self.assertEqual(sum(after) - sum(before), 16)
        standin.release_recently_kept()
        self.assert_refcounts(many, before)
        tracked = Tracked()

        class MadeUnconvertible:
            def __len__(self):
                return 1

            def __getitem__(self, index):
                return tracked.make()

        self.assert_outcome(call("seq_get_item", MadeUnconvertible(), 0), -1, TypeError(UNKNOWN_VARIANT))
        self.assertEqual(tracked.alive(), 0)

    def test_get_item_failures(self):
        cases = [
            (Sized(2, fail_item=ValueError("bad item")), -1, ValueError("bad item")),
            (Sized(2, fail_item=IndexError("no such")), -2, IndexError("no such")),
            (5, -1, TypeError),
            (SilentSequence(), -1, SystemError),  # no item and no error: never a silent failure
        ]
        for seq, answer, expected in cases:
            with self.subTest(seq=type(seq).__name__, answer=answer):
                got, error = call("seq_get_item", seq, 0)
                self.assertEqual(got, answer)
                if isinstance(expected, type):
                    self.assertIs(type(error), expected)
                    continue
                self.assert_error(error, expected)
                prefix = OUT_OF_RANGE if answer == -2 else PYTHON_ERROR
                self.assert_proxy_error(call("seq_get_item", seq, 0, managed=True), answer, prefix, expected)

    def test_membership_against_python(self):
        equal = 1.25
        cases = [((0.5, equal, "s"), [equal, float(str(equal)), "s", 7.5, None]), (Sized(4), [2.0, 3.0, 4.0]),
                 ((), [1.5]), (range(5), [3, 5])]
        for seq, probes in cases:
            reference = [seq[i] for i in range(len(seq))]
            for item in probes:
                with self.subTest(seq=type(seq).__name__, item=item):
                    self.assert_outcome(call("seq_contains", seq, item=item), 1 if item in reference else 0)
                    index = reference.index(item) if item in reference else -1
                    self.assert_outcome(call("seq_index_of", seq, item=item), index)

    def test_a_growing_sequence(self):
        # Only the membership test asks the length again at every step.
        self.assert_outcome(call("seq_contains", Growing([0.0, 1.0], limit=6), item=5.0), 1)
        self.assert_outcome(call("seq_index_of", Growing([0.0, 1.0], limit=6), item=5.0), -1)
        self.assert_outcome(call("seq_index_of", Growing([0.0, 1.0], limit=6), item=1.0), 1)

    def test_membership_failures(self):
        error = ValueError("broken")
        cases = [
            (Sized(3, fail_len=error), 1.5, error),
            (Sized(3, fail_item=error), 1.5, error),
            ((RaisingEquality(),), 1.5, TypeError("no comparison")),
        ]
        for seq, item, expected in cases:
            with self.subTest(expected=str(expected), seq=type(seq).__name__):
                self.assert_outcome(call("seq_contains", seq, item=item), -1, expected)
                self.assert_outcome(call("seq_index_of", seq, item=item), -2, expected)
                self.assert_proxy_error(call("seq_contains", seq, item=item, managed=True), -1, PYTHON_ERROR,
                                        expected)
                self.assert_proxy_error(call("seq_index_of", seq, item=item, managed=True), -2, PYTHON_ERROR,
                                        expected)

    def test_the_item_is_taken_over_on_every_path(self):
        item = 6.5 + len(sys.argv)
        items = fresh_floats(3)
        targets = [items + (item,), items, Sized(3, fail_len=ValueError("x")), Sized(3, fail_item=KeyError("y")),
                   (RaisingEquality(),)]
        before = [refcount(obj) for obj in items + (item,)]
        for target in targets:
            for entry in ("seq_contains", "seq_index_of"):
                with self.subTest(entry, target=type(target).__name__):
                    outcome = call(entry, target, item=item)
                    del outcome
                    self.assert_refcounts(items + (item,), before)


class ManagedReadTest(CallbackTestCase):
    """The managed side reading a whole Python object, as a managed
    enumerable, iterator, list or sequence parameter does."""

    def test_reads_against_python(self):
        items = ["a", 1.5, None, (2,)]
        cases = [
            ("enumerable", items), ("enumerable", tuple(items)), ("iterator", iter(items)), ("list", items),
            ("sequence", tuple(items)), ("sequence", range(4)),
        ]
        for how, obj in cases:
            with self.subTest(how, obj=type(obj).__name__):
                expected = list(range(4)) if isinstance(obj, range) else items
                values = standin.read_py_items(obj, how)
                self.assertEqual([payload for _, payload in values], expected)
                standin.clear_py_values()

    def test_failures_become_managed_exceptions(self):
        def stopping():
            yield 1.5
            raise KeyError("midway")

        items = fresh_floats(2)
        cases = [
            ("iterator", stopping(), KeyError("midway")),
            ("enumerable", 5, raised_by(lambda: iter(5))),
            ("list", [items[0], Unconvertible()], TypeError(UNKNOWN_VARIANT)),
            ("list", (1.5,), SystemError),
            ("sequence", Sized(2, fail_len=ValueError("no len")), ValueError("no len")),
            ("sequence", Sized(2, fail_item=LookupError("no item")), LookupError("no item")),
        ]
        before = [refcount(item) for item in items]
        for how, obj, expected in cases:
            with self.subTest(how, expected=repr(expected)):
                with self.assertRaises(RuntimeError) as caught:
                    standin.read_py_items(obj, how)
                text = str(caught.exception)
                self.assertTrue(text.startswith(PYTHON_ERROR), text)
                if not isinstance(expected, type):
                    self.assertTrue(text.endswith("%s: %s\n" % (type(expected).__name__, expected)), text)
                # The Python exception was taken: only the managed one is raised.
                self.assertIsNone(caught.exception.__context__)
        # Items read before the failure were not kept.
        self.assertEqual(standin.py_values(), [])
        self.assert_refcounts(items, before)

    def test_an_injected_managed_exception_reads_nothing(self):
        iterator = iter([1.5, 2.5])
        standin.throw_next("Zorvik.Tiblor.Interop.PythonCollections", "ReadItems", "System.InvalidOperationException",
                           "injected")
        with self.assertRaises(RuntimeError) as caught:
            standin.read_py_items(iterator, "iterator")
        self.assertEqual(str(caught.exception), "Proxy error(System.InvalidOperationException): injected")
        self.assertEqual(next(iterator), 1.5)


class ModuleRegistrationTest(unittest.TestCase):
    def test_the_module_hands_over_the_four_tables(self):
        script = """
            import zorvik.imaging
            from support import standin
            print(standin.read_py_items(iter([1.5, "a"]), "iterator"))
            print(standin.read_py_items({"b": 1}, "enumerable"))
            print(standin.py_callback("unicode_units", "c\\U0001F600"), ascii(standin.py_values()[-1]))
            print(standin.py_callback("list_add", ["d"], item=2.5), standin.read_py_items(["e", None], "list"))
            print(standin.py_callback("seq_index_of", ("f", "g"), item="g"), standin.read_py_items(("h",), "sequence"))
            standin.clear_py_values()
        """
        result = procs.run_python(script)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(result.stdout.decode().splitlines(), [
            "[(6, 1.5), (2, 'a')]",
            "[(2, 'b')]",
            "(1, None) (2, 'c\\U0001f600')",
            "(2, None) [(2, 'e'), (0, None)]",
            "(1, None) [(2, 'h')]",
        ])


if __name__ == "__main__":
    unittest.main()
