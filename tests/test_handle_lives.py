"""A released handle value comes back: the managed side hands it out again
to a new wrapper while a call that took it in its earlier life still runs,
its slot and its entry in the table of takers still there.  The new
wrapper's re-initialisation is held by exactly the calls that took the new
one, its deallocation releases it, and no call uses a handle released under
it, whatever kind of wrapper held the earlier life.

The rows need a runtime that hands released values out again
(ZORVIK_STANDIN_REUSE_HANDLES=1); run without it, the module runs itself in
a fresh interpreter with it."""
import io
import os
import subprocess
import sys
import threading
import unittest

import _core_objects
import _protocols_stream
import _wrapper_calls as native
import zorvik.imaging as imaging
from support import nomemory, procs, standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401
from support.objects import inline_handle
from test_call_scope import memory_sweep
from test_generic_lists import new_list

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "bench"))
from call_records import Items, Parked, over_fresh  # noqa: E402  (bench/ is not a package)

REUSING = standin.reuse_enabled()
# The item of the earlier call whose reading runs the row: by then the
# managed side has let go of all but the last 16 items it read.
AT = 40
KEPT = 16
BOUND = 8


def point_items():
    return lambda i: imaging.Point(i, 1)


def pen_items():
    return lambda i: imaging.Pen(imaging.Color.red)


def sibling_items():
    # An untyped list's item is a zorvik.lumiret Object, a fresh one each read.
    source = imaging.NonGenericList([imaging.NonGenericList([i]) for i in range(4)])
    return lambda i: source[i % 4]


def sibling_type_items(which):
    return lambda: lambda i: _core_objects.from_clr(which, standin.new_object("Zorvik.Imaging.Thing", "item"))


def stream_items():
    return lambda i: _protocols_stream.wrap(0, standin.new_memory_stream(b"ab"))


def generic_list_items():
    return lambda i: new_list("1C150A13", [i, 1])[0]


def iterator_items():
    source = imaging.NonGenericList([1, 2])
    return lambda i: iter(source)


# The kinds of wrapper that held the earlier life, each taken by the earlier
# call and dropped once the managed side let it go.
EARLIER = [("a point", point_items), ("a pen", pen_items), ("a zorvik.lumiret Object", sibling_items),
           ("a zorvik.lumiret Type", sibling_type_items("Type")), ("a zorvik.lumiret Enum", sibling_type_items("Enum")),
           ("a stream wrapper", stream_items), ("a generic list", generic_list_items),
           ("a managed list's iterator", iterator_items)]


# Each later wrapper is read by a call of its own first, so that its
# release looks for the calls that took it.
def point_again():
    point = imaging.Point(9, 9)
    point.x
    return point, "{X=9,Y=9}", lambda point: point.__init__(2, 2)


def container_again():
    container = imaging.StreamContainer(io.BytesIO(b"abc"))
    container.length
    return container, standin.object_text(inline_handle(container)), lambda c: c.__init__(io.BytesIO(b"y"))


# The kinds of wrapper the value comes back to: (wrapper, its object's text,
# its re-initialisation).
LATER = [("a point", point_again), ("a stream container", container_again)]
# Each kind of earlier wrapper with each kind of later one.
CAME_BACK_ROWS = [("%s, then %s" % (earlier, later), make, made) for earlier, make in EARLIER
                  for later, made in LATER]


def reinitialised_in_a_call(wrapper, text, again, count, at):
    """An untyped list of `count` items, the first `wrapper` and the others
    fresh points, whose call re-initialises the wrapper as it reads item
    `at`: the list, whether the wrapper's earlier handle still stood for its
    object just after, and that handle."""
    handle, kept = inline_handle(wrapper), []

    def item(i):
        if i == at:
            again(wrapper)
            kept.append(still(handle, text))
        return wrapper if i == 0 else imaging.Point(i, 1)
    items = imaging.NonGenericList(Items(count, item))
    return items, kept == [True], handle


def still(handle, text):
    """True while `handle` stands for the object whose text is `text`."""
    return standin.object_text(handle) == text


class Earlier:
    """An untyped list made of `count` fresh items, read one by one by the
    managed side: as it reads item AT, once it let go of all but the last
    KEPT, one it let go of goes, its value released last, and row(gone)
    runs inside that call, `gone` that value; the call's slot of it and its
    entry in the table are still there."""

    def __init__(self, make, row, count=AT + 40):
        self.make, self.row, self.count, self.objects = make(), row, count, []

    def item(self, i):
        if i == AT:
            gone = inline_handle(self.objects[AT - KEPT - 1])
            self.objects[AT - KEPT - 1] = None
            self.row({gone})
        self.objects.append(self.make(i))
        return self.objects[-1]

    def run(self):
        imaging.NonGenericList(Items(self.count, self.item))
        self.objects.clear()
        imaging.NonGenericList(Items(32, int))  # what the module kept of the items goes


@unittest.skipUnless(REUSING, "needs released values handed out again (run by CameBackInFreshInterpreterTest)")
class CameBackTest(unittest.TestCase):
    def setUp(self):
        before, live = standin.bad_handle_count(), standin.live_handles()
        self.addCleanup(lambda: self.assertEqual(standin.bad_handle_count(), before, "a released handle was used"))
        self.addCleanup(lambda: self.assertLessEqual(standin.live_handles() - live, BOUND, "handles left held"))
        self.addCleanup(lambda: self.assertEqual(native.taken_entries(), 0, "takes left entered"))

    def rows(self, check):
        """check(box, text, again) inside the earlier call, for each kind of
        earlier wrapper and of later one: box[0] the later wrapper, made
        with a value the earlier call took, and its only reference."""
        for label, make, made in CAME_BACK_ROWS:
            with self.subTest(label):
                seen = []

                def row(gone):
                    box = [None, None, None]
                    box[:] = made()
                    if inline_handle(box[0]) not in gone:
                        seen.append("the value did not come back")
                        return
                    seen.append(check(box, box[1], box[2]))
                Earlier(make, row).run()
                self.assertEqual(seen, [None])

    def test_its_reinitialisation_is_held_by_no_call_that_took_the_earlier_life(self):
        def check(box, text, again):
            handle = inline_handle(box[0])
            again(box[0])
            return "held for its earlier life" if still(handle, text) else None
        self.rows(check)

    def test_its_deallocation_releases_it(self):
        def check(box, text, again):
            handle = inline_handle(box[0])
            box.clear()
            return "kept" if still(handle, text) else None
        self.rows(check)

    def test_a_call_that_took_it_holds_it_until_that_call_ends(self):
        # A call taking it, inside the earlier one, re-initialises it: the
        # value is kept until that call ends, then released, the earlier
        # call running on; the call answers from its own object.
        def check(box, text, again):
            items, kept, handle = reinitialised_in_a_call(box[0], text, again, 3, 1)
            if not kept:
                return "released under the call that took it"
            if still(handle, text):
                return "held past the end of the call that took it"
            first = items[0]  # its handle may be the value released
            return None if standin.object_text(inline_handle(first)) == text else "the call answered another object"
        self.rows(check)

    def test_a_call_that_took_it_on_another_thread_holds_it_past_the_earlier_ones_end(self):
        # Another thread's call takes it and waits; re-initialised inside
        # the earlier call, it stays until that thread's call ends, however
        # the earlier call ends meanwhile.
        outcome, taken, go, result = [], threading.Event(), threading.Event(), {}

        def row(gone):
            wrapper, text, again = point_again()
            result.update(handle=inline_handle(wrapper), text=text, came_back=inline_handle(wrapper) in gone)

            def other():
                class Waiting:
                    @property
                    def _qelsc2p_handle(self):
                        taken.set()
                        go.wait(30)
                        return None
                try:
                    result["sum"] = imaging.Point.add(wrapper, Waiting())
                except BaseException as error:  # noqa: B036 - the test reads it
                    result["error"] = error
            result["thread"] = threading.Thread(target=other)
            result["thread"].start()
            taken.wait(30)
            again(wrapper)
        try:
            Earlier(point_items, row).run()
            outcome.append(("came back", result["came_back"]))
            outcome.append(("held past the earlier call", still(result["handle"], result["text"])))
        finally:
            go.set()
            result["thread"].join(30)
        outcome.append(("released at its end", not still(result["handle"], result["text"])))
        self.assertEqual(outcome, [("came back", True), ("held past the earlier call", True),
                                   ("released at its end", True)])

    def test_a_call_over_fresh_wrappers_that_took_it_keeps_it(self):
        # The call that took it goes on taking fresh wrappers, dropped once
        # read, beside the earlier life's entry of the same value: what it
        # drops of its record as it grows is never the new life.
        def check(box, text, again):
            _, kept, handle = reinitialised_in_a_call(box[0], text, again, 400, 300)
            imaging.NonGenericList(Items(32, int))
            if not kept:
                return "released under the call that took it"
            return "held past the end of the call that took it" if still(handle, text) else None
        self.rows(check)


@unittest.skipUnless(REUSING, "needs released values handed out again (run by CameBackInFreshInterpreterTest)")
@nomemory.needs_hook
class CameBackWithoutMemoryTest(unittest.TestCase):
    def test_a_deallocation_without_memory_leaves_no_take_of_the_value(self):
        # A point a call took goes while the call runs, without the memory to
        # enter what the calls took: its value, come back to a new point, is
        # released as that point is re-initialised.
        import _testcapi

        def body(points, fail):
            gone = inline_handle(points[5])
            fail()
            points[5] = None
            _testcapi.remove_mem_hooks()
            again = imaging.Point(0, 0)
            again.x  # taken by a call of its own: its release looks for takers
            seen.append((inline_handle(again) == gone, None))
            again.__init__(7, 8)
            seen[-1] = (seen[-1][0], still(gone, "{X=0,Y=0}"))

        seen = []
        memory_sweep(self, body)
        self.assertIn((True, False), seen)
        self.assertNotIn((True, True), seen, "the value that came back was held for its earlier life")


def places_looked_at_over_fresh_answers(live, fresh):
    """The table places one call's take looks at per fresh answer, and its
    end per slot it entered: a draw_lines over `live` points, then `fresh`
    fresh ones, each dropped once the managed side has read it, so that its
    value comes back for the next one."""
    graphics, pen = imaging.Graphics(imaging.RasterImage.create(4, 3)), imaging.Pen(imaging.Color.red)
    points, seen = [imaging.Point(i, 1) for i in range(live)], {}
    start = live + 2 * KEPT  # the first drop has entered what the call took

    def item(i):
        if i == start:
            seen["start"] = native.taken_places_looked_at()
        if i == live + fresh - 1:
            seen["end"] = native.taken_places_looked_at()
        return points[i] if i < live else imaging.Point(i, 1)
    graphics.draw_lines(pen, Items(live + fresh, item))
    ended = native.taken_places_looked_at() - seen["end"]
    imaging.NonGenericList(Items(32, int))
    return (seen["end"] - seen["start"]) / (fresh - 2 * KEPT - 1), ended / live


def places_looked_at_beside_parked(threads, fresh, operations=100):
    """The table places a re-initialisation of a point taken by a call that
    ended, and a drop of a point taken so, look at while `threads` threads
    are parked in calls over `fresh` fresh points each.  The points are made
    once the threads are parked: their values are those the parked calls'
    points released."""
    graphics, pen = imaging.Graphics(imaging.RasterImage.create(4, 3)), imaging.Pen(imaging.Color.red)
    with Parked([over_fresh(fresh)] * threads):
        point = imaging.Point(1, 1)
        point.x  # taken by a call of its own: its release looks for takers
        before = native.taken_places_looked_at()
        for i in range(operations):
            point.__init__(i, 2)
        reinitialised = native.taken_places_looked_at() - before
        taken = [imaging.Point(i, 3) for i in range(operations)]
        graphics.draw_lines(pen, taken)
        before = native.taken_places_looked_at()
        taken.clear()
        dropped = native.taken_places_looked_at() - before
    imaging.NonGenericList(Items(32, int))  # what the module kept of the items goes
    return reinitialised / operations, dropped / operations


@unittest.skipUnless(REUSING, "needs released values handed out again (run by CameBackInFreshInterpreterTest)")
class LookUpCostTest(unittest.TestCase):
    """A life that is over costs no later look-up anything: counted in the
    table's places, the cost of an operation does not grow with the lives
    the running calls saw end, whose values all come back."""

    def test_a_long_call_over_fresh_answers_looks_at_as_many_places_per_answer(self):
        # The live points fill the table to about a third of its places in
        # both, and a few values come back in turn: each costs the run of
        # live entries at its home, however many lives it had.
        small, large = places_looked_at_over_fresh_answers(300, 1000), places_looked_at_over_fresh_answers(3000, 8000)
        self.assertLessEqual(large[0], 2 * small[0] + 4, "per fresh answer: %s" % ((small, large),))
        self.assertLessEqual(large[0], 24, "per fresh answer: %s" % ((small, large),))
        self.assertLessEqual(large[1], 2 * small[1] + 1, "the end, per slot: %s" % ((small, large),))

    def test_an_operation_beside_calls_parked_over_fresh_points_looks_at_as_many_places(self):
        small, large = places_looked_at_beside_parked(10, 200), places_looked_at_beside_parked(10, 3000)
        self.assertLessEqual(large[0], 1.5 * small[0] + 2, "per re-initialisation: %s" % ((small, large),))
        self.assertLessEqual(large[1], 1.5 * small[1] + 2, "per drop: %s" % ((small, large),))
        self.assertLessEqual(max(large), 16, (small, large))


@unittest.skipIf(REUSING, "runs the rows here")
class CameBackInFreshInterpreterTest(unittest.TestCase):
    def test_the_rows_pass_where_released_values_come_back(self):
        env = procs.scenario_env(ZORVIK_STANDIN_REUSE_HANDLES="1")
        env["PYTHONPATH"] = os.environ.get("PYTHONPATH", "")
        done = subprocess.run([sys.executable, "-m", "unittest", "-v", "test_handle_lives"], env=env,
                              cwd=os.path.dirname(os.path.abspath(__file__)), capture_output=True, text=True,
                              timeout=300)
        # The child's failures, named as this module's, for whoever reads them.
        sys.stderr.write(done.stderr if done.returncode else "")
        self.assertEqual(done.returncode, 0, "the rows failed where released values come back")
        self.assertNotRegex(done.stderr,
                            r"(CameBackTest|CameBackWithoutMemoryTest|LookUpCostTest)\.\w+\) \.\.\. skipped")


if __name__ == "__main__":
    unittest.main()
