"""What a running call records stays what that call needs: an operation of a
wrapper run by Python code inside a long call (a file's readinto, called
back by the managed side) reads its handles inside a call of its own; a
retirement finds the calls that took a handle without walking every slot
they took; a wrapper that goes leaves no slot behind in the running calls,
so a long call whose callbacks answer fresh wrappers keeps its record flat."""
import ctypes
import io
import operator
import os
import subprocess
import sys
import unittest

import _core_objects
import _protocols_stream
import _wrapper_calls as native
import zorvik.imaging as imaging
from support import standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401
from test_call_scope import HookedFile
from test_generic_arrays import new_array
from test_generic_lists import new_list

BENCH = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "bench")
sys.path.insert(0, BENCH)
from call_records import Items, Parked, drawing  # noqa: E402  (bench/ is not a package)

# Live objects of each row, each with a handle of its own: a record that
# grows takes a slot for each.
N = 40


def held(body):
    """body() run inside a StreamContainer's read, from the file's readinto:
    that read is the innermost running call while it runs."""
    imaging.StreamContainer(HookedFile(b"abcdefgh", body, "readinto")).read(bytearray(1), 0, 1)


def point(i):
    return imaging.Point(i, 2)


def managed_list(i):
    return imaging.NonGenericList([i, 1, 2])


def generic_list(i):
    return new_list("1C150A13", [i, 1])[0]


def generic_array(i):
    return new_array("1C150A13", 3)


def list_iterator(i):
    return iter(managed_list(i))


def generic_list_iterator(i):
    return iter(generic_list(i))


def collection(i):
    return _core_objects.wrap("sealed", standin.new_protocol_object("collection", [i, 1]),
                              imaging._tiblor._interop._IColWrapper)


def interop_array(i):
    return _core_objects.wrap("sealed", standin.new_protocol_object("array", [i, 1]),
                              imaging._tiblor._interop._ArrayWrapper)


def interface_and_point(i):
    """A wrapper of exactly an interface, bound to a managed object, and a
    point to compare it with."""
    return _core_objects.wrap("derivl", standin.new_object("Zorvik.Standin.Thing", "x"), imaging.IImageLoader), point(i)


def masking_result(i):
    """A class whose items are read through its sequence slot."""
    masking = imaging.masking.ImageMasking(imaging.RasterImage.create(3, 2))
    return masking.decompose(imaging.masking.options.GraphCutMaskingOptions())


def stream(i):
    return _protocols_stream.wrap(0, standin.new_memory_stream(b"ab\ncd"))


def container(i):
    return imaging.StreamContainer(io.BytesIO(b"abc"))


def set_x(p):
    p.x = 7


def set_item(seq):
    seq[0] = 5


def delete_item(seq):
    del seq[0]


def with_block(obj):
    with obj:
        pass


def extend(seq):
    seq.extend([3])


def in_place(seq):
    seq += [3]


# The C API's store of an item by its index, which a list's sequence slot
# serves: Python's own item assignment takes its mapping slot.
SEQUENCE_SET_ITEM = ctypes.PYFUNCTYPE(ctypes.c_int, ctypes.py_object, ctypes.c_ssize_t, ctypes.py_object)(
    ("PySequence_SetItem", ctypes.pythonapi))


# (label, maker, operation): each operation is done once on each of N live
# objects inside the held call.
OPERATION_ROWS = [
    ("hash", point, hash),
    ("==", point, lambda p: p == imaging.Point(0, 0)),
    ("!=", point, lambda p: p != imaging.Point(0, 0)),
    ("in a dict", point, lambda p, d={}: p in d),
    ("str", point, str),
    ("repr", point, repr),
    ("get_type()", point, lambda p: p.get_type()),
    ("a property's set", point, set_x),
    ("_cast_to", point, imaging.Point._cast_to),
    ("_cast_as", point, imaging.Point._cast_as),
    ("_is_assignable", point, imaging.Point._is_assignable),
    ("an interface's ==", interface_and_point, lambda pair: pair[0] == pair[1]),
    ("a class's indexed item", masking_result, lambda result: result[0]),
    ("_cast_from", point, lambda p: p._cast_from(imaging.Point._type_of())),
    ("an enumeration's _cast_to", point, lambda p: imaging.WrapMode._cast_to(p)),
    ("an enumeration's _cast_as of a class's instance", container, lambda c: imaging.WrapMode._cast_as(c)),
    ("an enumeration's _is_assignable of a class's instance", container,
     lambda c: imaging.WrapMode._is_assignable(c)),
    ("__exit__", container, lambda c: c.__exit__(None, None, None)),
    ("with", container, with_block),
    ("a list's len", managed_list, len),
    ("a list's bool", managed_list, bool),
    ("a list's iteration", managed_list, list),
    ("a list's item", managed_list, lambda seq: seq[0]),
    ("a list's slice", managed_list, lambda seq: seq[::2]),
    ("a list's item set", managed_list, set_item),
    ("a list's item deleted", managed_list, delete_item),
    ("a list's `in`", managed_list, lambda seq: 1 in seq),
    ("a list's index", managed_list, lambda seq: seq.index(1)),
    ("a list's count", managed_list, lambda seq: seq.count(1)),
    ("a list's +", managed_list, lambda seq: seq + [1]),
    ("a list's *", managed_list, lambda seq: seq * 2),
    ("a list's copy", managed_list, lambda seq: seq.copy()),
    ("a list's append", managed_list, lambda seq: seq.append(3)),
    ("a list's insert", managed_list, lambda seq: seq.insert(0, 3)),
    ("a list's extend", managed_list, extend),
    ("a list's +=", managed_list, in_place),
    ("a list's pop", managed_list, lambda seq: seq.pop()),
    ("a list's reverse", managed_list, lambda seq: seq.reverse()),
    ("a list's clear", managed_list, lambda seq: seq.clear()),
    ("a list's *=", managed_list, lambda seq: operator.imul(seq, 2)),
    ("a list's reversed()", managed_list, lambda seq: list(reversed(seq))),
    ("a list's item set by PySequence_SetItem", managed_list, lambda seq: SEQUENCE_SET_ITEM(seq, 0, 5)),
    ("a list's sort", managed_list, lambda seq: seq.sort()),
    ("a list iterator's next", list_iterator, next),
    ("a collection's `in`", collection, lambda c: 1 in c),
    ("a collection's +", collection, lambda c: c + [1]),
    ("a generic list's len", generic_list, len),
    ("a generic list's iteration", generic_list, list),
    ("a generic list's item", generic_list, lambda seq: seq[0]),
    ("a generic list's item set", generic_list, set_item),
    ("a generic list's `in`", generic_list, lambda seq: 1 in seq),
    ("a generic list's append", generic_list, lambda seq: seq.append(3)),
    ("a generic list's pop", generic_list, lambda seq: seq.pop()),
    ("a generic list's sort", generic_list, lambda seq: seq.sort()),
    ("a generic list's _cast_as", generic_list, lambda seq: type(seq)._cast_as(seq)),
    ("a generic list iterator's next", generic_list_iterator, next),
    ("a generic list's _cast_to", generic_list, lambda seq: type(seq)._cast_to(seq)),
    ("an array's len", generic_array, len),
    ("an array's iteration", generic_array, list),
    ("an array's item", generic_array, lambda seq: seq[0]),
    ("an array's item set", generic_array, set_item),
    ("an array's `in`", generic_array, lambda seq: 0 in seq),
    ("an array's +", generic_array, lambda seq: seq + [1]),
    ("an array's reverse", generic_array, lambda seq: seq.reverse()),
    ("an array's *", generic_array, lambda seq: seq * 2),
    ("an array's reversed()", generic_array, lambda seq: list(reversed(seq))),
    ("an array's index", generic_array, lambda seq: seq.index(0)),
    ("an array's sort", generic_array, lambda seq: seq.sort()),
    ("an array's item set by PySequence_SetItem", generic_array, lambda seq: SEQUENCE_SET_ITEM(seq, 0, 5)),
    ("an interop array's len", interop_array, len),
    ("a stream's read", stream, lambda s: s.read(1)),
    ("a stream's readline", stream, lambda s: s.readline()),
    ("a stream's tell", stream, lambda s: s.tell()),
    ("a stream's seek", stream, lambda s: s.seek(0)),
    ("a stream's write", stream, lambda s: s.write(b"x")),
    ("a stream's readable", stream, lambda s: s.readable()),
    ("a stream's with", stream, with_block),
    ("a stream's readall", stream, lambda s: s.readall()),
    ("a stream's readinto", stream, lambda s: s.readinto(bytearray(2))),
    ("a stream's close", stream, lambda s: s.close()),
    ("a stream's flush", stream, lambda s: s.flush()),
    ("a stream's truncate", stream, lambda s: s.truncate(3)),
    ("a stream's _cast_to", stream, lambda s: type(s)._cast_to(s)),
    ("a stream's _cast_as", stream, lambda s: type(s)._cast_as(s)),
    ("a stream's _is_assignable", stream, lambda s: type(s)._is_assignable(s)),
]


class OperationRecordsTest(unittest.TestCase):
    def test_an_operation_inside_a_held_call_records_nothing_into_it(self):
        for label, make, operation in OPERATION_ROWS:
            with self.subTest(label):
                seen = {}

                def body():
                    objects = [make(i) for i in range(N)]
                    before = native.innermost_call_slots()
                    for obj in objects:
                        operation(obj)
                    seen["grown"] = native.innermost_call_slots() - before
                    # The read's call holds its instance at least: a row
                    # outside any call would pass whatever it recorded.
                    seen["held"] = before > 0

                held(body)
                self.assertEqual(seen, {"grown": 0, "held": True})


class RetirementCostTest(unittest.TestCase):
    def looked_at_by_retirements(self, taken):
        """The slots and index entries 200 retirements look at while a
        draw_lines that took `taken` points is held, after one retirement
        that enters them all."""
        graphics, pen = imaging.Graphics(imaging.RasterImage.create(4, 3)), imaging.Pen(imaging.Color.red)
        points = [imaging.Point(i, 1) for i in range(taken)]
        seen = {}

        class Last:
            @property
            def _qelsc2p_handle(self):
                points[0].__init__(0, 1)
                before = native.retirement_slots_looked_at()
                for p in points[1:201]:
                    p.__init__(1, 1)
                seen["looked"] = native.retirement_slots_looked_at() - before
                return None

        with self.assertRaises(RuntimeError):  # the last item has no handle
            graphics.draw_lines(pen, points + [Last()])
        return seen["looked"]

    def test_a_retirement_looks_at_as_many_slots_whatever_the_held_call_took(self):
        small, large = self.looked_at_by_retirements(4000), self.looked_at_by_retirements(64000)
        # Each retirement looks at its own call's slots and a few index
        # entries of the held call's.
        self.assertLessEqual(large, 200 * 8)
        self.assertLessEqual(large, 2 * small)


class FreshAnswersTest(unittest.TestCase):
    def test_a_long_calls_record_stays_flat_over_fresh_answers(self):
        # Each item the managed side reads of the sequence is a fresh
        # wrapper, dropped once read: the held call forgets each as it goes.
        seen = {}

        def fresh(index):
            if index == 99999:
                seen["slots"] = native.innermost_call_slots()
            return imaging.Point(index, 1)

        graphics, pen = imaging.Graphics(imaging.RasterImage.create(4, 3)), imaging.Pen(imaging.Color.red)
        base = standin.live_handles()
        graphics.draw_lines(pen, Items(100000, fresh))
        self.assertLess(seen["slots"], 64)
        # The last 16 items the managed side read are kept for it, until
        # later items take their places.
        self.assertLessEqual(standin.live_handles() - base, 16 + 4)
        imaging.NonGenericList(Items(32, int))


    def test_a_call_that_takes_one_handle_a_million_times_keeps_one_slot(self):
        # Each item the managed side reads is the same point: the call's
        # record takes its handle once, however often it is read.
        seen, same = {}, imaging.Point(1, 1)

        def again(index):
            if index == 999999:
                seen["slots"] = native.innermost_call_slots()
            return same

        graphics, pen = imaging.Graphics(imaging.RasterImage.create(4, 3)), imaging.Pen(imaging.Color.red)
        graphics.draw_lines(pen, Items(1000000, again))
        self.assertLess(seen["slots"], 64)
        imaging.NonGenericList(Items(32, int))


class ParkedCallsTest(unittest.TestCase):
    def test_a_release_beside_parked_calls_visits_none_of_them(self):
        # Ten threads parked inside calls that took 300 points each: once a
        # retirement has entered what they took, no deallocation or
        # re-initialisation visits them again, and one of a wrapper no running
        # call took looks at nothing.
        graphics, pen = imaging.Graphics(imaging.RasterImage.create(4, 3)), imaging.Pen(imaging.Color.red)
        own = [[imaging.Point(i, t) for i in range(300)] for t in range(10)]
        marked = imaging.Point(1, 1)
        graphics.draw_lines(pen, [marked])  # taken by a call that ended
        with Parked([drawing(points) for points in own]):
            marked.__init__(2, 2)  # enters what the parked calls took
            seen = {}
            for label, operation in [("a fresh point made and dropped", lambda: imaging.Point(3, 4)),
                                     ("a fresh point re-initialised", lambda: imaging.Point(3, 4).__init__(5, 6)),
                                     ("a marked point re-initialised", lambda: marked.__init__(3, 3)),
                                     ("a point an ended call took dropped", None)]:
                taken = [imaging.Point(i, 1) for i in range(100)]
                graphics.draw_lines(pen, taken)
                visited, looked = native.calls_visited(), native.retirement_slots_looked_at()
                if operation is None:
                    taken.clear()
                else:
                    for _ in range(100):
                        operation()
                seen[label] = (native.calls_visited() - visited, native.retirement_slots_looked_at() - looked)
        # A re-initialisation is a call of its own, which it visits; a point
        # looked up looks at a place or two of the table.
        self.assertEqual(seen, {"a fresh point made and dropped": (0, 0), "a fresh point re-initialised": (0, 0),
                                "a marked point re-initialised": (100, seen["a marked point re-initialised"][1]),
                                "a point an ended call took dropped": (0, seen["a point an ended call took dropped"][1])})
        self.assertLessEqual(seen["a marked point re-initialised"][1], 100 * 4)
        self.assertLessEqual(seen["a point an ended call took dropped"][1], 100 * 4)


class SiblingAnswersTest(unittest.TestCase):
    def test_a_long_calls_record_stays_flat_over_fresh_sibling_objects(self):
        # Each item the managed side reads is a fresh zorvik.lumiret Object
        # (an untyped list's item, dropped once read): it forgets its take as
        # it goes, as the module's own wrappers do.
        source, seen = imaging.NonGenericList([imaging.NonGenericList([i]) for i in range(4)]), {}
        kind = type(source[0])
        self.assertEqual(kind.__module__, "zorvik.lumiret")

        def fresh(index):
            if index == 19999:
                seen["slots"] = native.innermost_call_slots()
            return source[index % 4]

        imaging.NonGenericList(Items(20000, fresh))
        self.assertLess(seen["slots"], 64)
        imaging.NonGenericList(Items(32, int))


class BenchTest(unittest.TestCase):
    def test_the_bench_of_these_cases_runs(self):
        done = subprocess.run([sys.executable, os.path.join(BENCH, "call_records.py"), "--quick"], capture_output=True, text=True, timeout=300)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual([line.split(":")[0] for line in done.stdout.splitlines()[1:]],
                         ["case1", "case2", "case3 baseline", "case3"]
                         + ["parked %dx%d" % (n, taken) for n in (1, 10, 50) for taken in (0, 5000)]
                         + ["first deallocation"]
                         + ["fresh answers %d/%d" % sizes for sizes in ((5000, 4000), (10000, 8000), (20000, 16000))]
                         + ["fresh answers linearity"]
                         + ["parked over fresh %dx500" % n for n in (10, 50, 200, 400)]
                         + ["parked in draw_lines 10x500+300"])


if __name__ == "__main__":
    unittest.main()
