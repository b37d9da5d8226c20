"""What a long call records, against its cost: three cases, each held inside
one managed call, printing a line of figures each, and what a deallocation
or a re-initialisation costs while other threads are parked inside calls
(bench/README.md, "call_records.py").  Then the same over fresh answers,
whose released values the managed side may hand out again: each measured in
a child process of each mode, with and without ZORVIK_STANDIN_REUSE_HANDLES=1
(which only a fresh process can switch), side by side.  `--quick` runs each
for a fraction of the work, to show the script still runs.

    PYTHONPATH=build/py3.11/site NETCORE_WRAPPER_NETCORE_DIR_zorvik=build/runtime \\
        python3.11 bench/call_records.py [--quick]
"""
import gc
import json
import os
import subprocess
import sys
import threading
import time

import zorvik.imaging as imaging
from threads import Reading  # bench/ is not a package: the script's folder is on the path

QUICK = "--quick" in sys.argv[1:]
SECONDS = 0.2 if QUICK else 4.0
SIZES = (1600, 6400, 10000) if QUICK else (16000, 64000, 100000)
ANSWERS = 4000 if QUICK else 400000
# The parked case: threads parked inside calls that took these many points
# each, beside the measuring thread.
PARKED_THREADS = (1, 10, 50)
PARKED_TAKEN = (0, 5000)
PARKED_OPS = 1000 if QUICK else 20000   # operations of a timing of make-and-drop and of re-init
PARKED_DROPPED = 200 if QUICK else 5000  # points an ended call took, dropped in a timing of drop
PARKED_RUNS = 2 if QUICK else 5          # timings of each, the least kept
FIRST_TAKEN = 20000 if QUICK else 1000000
FIRST_RUNS = 1 if QUICK else 3
BOUND = 60.0  # seconds a thread gets to park, to be released, to end
# Over fresh answers, in each mode: a draw_lines over K live points then F
# fresh ones; threads parked over fresh points.
REUSE = "ZORVIK_STANDIN_REUSE_HANDLES"
MODES = ("plain", "reuse")
FRESH_SIZES = ((5000, 4000), (10000, 8000), (20000, 16000)) if QUICK else \
    ((50000, 40000), (100000, 80000), (200000, 160000))
FRESH_RUNS = 1 if QUICK else 3      # calls a child times, the least kept
ROUNDS = 1 if QUICK else 2          # children of each mode for each line, the modes taking turns
KEPT = 16  # the items the managed side keeps of those it read: a fresh point goes 16 reads later
PARKED_FRESH_THREADS = (10, 50, 200, 400)
PARKED_FRESH_ITEMS = 500 if QUICK else 5000
PARKED_LINES = (10, 500, 300) if QUICK else (10, 5000, 3000)  # threads, live points, fresh points
CHILD_BOUND = 600.0  # seconds a child gets to print its figures


def rss():
    with open("/proc/self/statm") as f:
        return int(f.read().split()[1]) * 4096 / 2**20


def canvas():
    """A Graphics of a small image and a pen, to draw lines with."""
    return imaging.Graphics(imaging.RasterImage.create(4, 3)), imaging.Pen(imaging.Color.red)


def reinit_cost(p=None, n=200):
    p = p or imaging.Point(1, 2)
    t = time.perf_counter()
    for i in range(n):
        p.__init__(i, 2)
    return (time.perf_counter() - t) / n * 1e6


def case1():
    cache, out = {}, {}
    def body():
        r0 = rss(); start = time.perf_counter(); marks = {}
        i = 0
        while time.perf_counter() - start < SECONDS:
            for _ in range(1000):
                k = imaging.Point(i % 64, 0); i += 1
                cache[k] = i
                hash(k); k == k; k != cache
            el = time.perf_counter() - start
            if el > SECONDS / 4 and 1 not in marks:
                marks[1] = reinit_cost()
        marks[4] = reinit_cost()
        marks.setdefault(1, marks[4])
        out.update(rss=rss() - r0, marks=marks, ops=i)
    free = reinit_cost()
    imaging.StreamContainer(Reading(body)).read(bytearray(4), 0, 4)
    print("case1: %d ops in %g s, RSS %+.1f MiB; re-init free %.2f us, at a quarter %.2f us, at the end %.2f us" % (
        out["ops"], SECONDS, out["rss"], free, out["marks"][1], out["marks"][4]))


def case2():
    res = {}
    def run(n):
        graphics, pen = canvas()
        points = [imaging.Point(i, 1) for i in range(n)]
        class Last:
            @property
            def _qelsc2p_handle(self):
                points[0].__init__(0, 0)
                t = time.perf_counter()
                for p in points[1:2001]:
                    p.__init__(1, 1)
                res[n] = (time.perf_counter() - t) / 2000 * 1e6
                if n == SIZES[2]:
                    ev_in.set(); ev_out.wait()
                return None
        try:
            graphics.draw_lines(pen, points + [Last()])
        except RuntimeError:
            pass
    small, large, held = SIZES
    run(small)
    run(large)
    ev_in, ev_out = threading.Event(), threading.Event()
    other = {}
    def beside():
        ev_in.wait()
        other["held"] = reinit_cost(n=2000)
        ev_out.set()
    free = reinit_cost(n=2000)
    t = threading.Thread(target=beside); t.start()
    run(held)
    t.join()
    print("case2: a retirement at %d taken %.2f us, at %d %.2f us (ratio %.2f); another thread beside a held call "
          "that took %d: %.2f us a re-init, free %.2f us (ratio %.2f)" % (
              small, res[small], large, res[large], res[large] / res[small], held, other["held"], free,
              other["held"] / free))


class Items:
    """A sequence of `count` items, `item(index)` each, read item by item by
    the managed side."""

    def __init__(self, count, item):
        self.count, self.item = count, item

    def __len__(self):
        return self.count

    def __getitem__(self, i):
        if i >= self.count:
            raise IndexError(i)
        return self.item(i)


def case3(same=None):
    out = {}
    victim = imaging.Point(1, 1)
    def fresh(i):
        if i == 0:
            out["r0"] = rss()
        if i == ANSWERS - 1:
            out["rss"] = rss() - out["r0"]
            out["reinit"] = reinit_cost(victim)
        return same if same is not None else imaging.Point(i, 1)
    free = reinit_cost(victim)
    graphics, pen = canvas()
    graphics.draw_lines(pen, Items(ANSWERS, fresh))
    if same is not None:
        print("case3 baseline: the same point %d times: RSS %+.2f MiB" % (ANSWERS, out["rss"]))
        return
    print("case3: %d fresh answers: RSS %+.2f MiB; a re-init inside %.2f us, free %.2f us (ratio %.2f)" % (
        ANSWERS, out["rss"], out["reinit"], free, out["reinit"] / free))


class Parked:
    """A thread for each of `parks`, running park(wait), which calls wait()
    where it parks: wait() tells the measuring thread it is parked and waits
    for the release.  Entered once every thread is parked; on exit the
    threads are released and joined."""

    def __init__(self, parks):
        self.parks = parks
        self.release = threading.Event()
        self.threads, self.errors = [], []

    def __enter__(self):
        try:
            for park in self.parks:
                parked = threading.Event()
                thread = threading.Thread(target=self.run, args=(park, parked), daemon=True)
                thread.start()
                self.threads.append(thread)
                if not parked.wait(BOUND):
                    raise RuntimeError("a thread did not park within %g s" % BOUND)
                if self.errors:
                    raise RuntimeError("a thread failed before it parked") from self.errors[0]
        except BaseException:
            self.end()
            raise
        return self

    def __exit__(self, *exc):
        self.end()
        if self.errors:
            raise self.errors[0]

    def run(self, park, parked):
        def wait():
            waited.append(True)
            parked.set()
            if not self.release.wait(BOUND):
                self.errors.append(RuntimeError("a parked thread was not released within %g s" % BOUND))
        waited = []
        try:
            park(wait)
            if not waited:  # a park that swallows the error it ended with
                raise RuntimeError("a thread ended without parking")
        except BaseException as e:
            self.errors.append(e)
        finally:
            parked.set()  # also when it failed before it parked

    def end(self):
        self.release.set()
        for thread in self.threads:
            thread.join(BOUND)
        if any(thread.is_alive() for thread in self.threads):
            raise RuntimeError("a parked thread did not end within %g s" % BOUND)


def outside(wait):
    """Parks outside any call."""
    wait()


def reading(wait):
    """Parks in a file's readinto, inside a StreamContainer's read: a call
    that took only its own few handles."""
    imaging.StreamContainer(Reading(wait)).read(bytearray(4), 0, 4)


def drawing(points):
    """Parks inside a draw_lines that took `points`, in the lookup of the
    handle of the item after them."""
    def park(wait):
        graphics, pen = canvas()

        class Last:
            @property
            def _qelsc2p_handle(self):
                wait()
                return None
        try:
            graphics.draw_lines(pen, points + [Last()])
        except RuntimeError:
            pass  # Last has no handle
    return park


def per_op(run, n):
    """µs an operation, the least of PARKED_RUNS timings of run(n)."""
    best = float("inf")
    for _ in range(PARKED_RUNS):
        t = time.perf_counter()
        run(n)
        best = min(best, time.perf_counter() - t)
    return best / n * 1e6


def make_and_drop(n):
    Point = imaging.Point
    for _ in range(n):
        Point(3, 4)


def drop_taken(graphics, pen):
    """µs the drop of a point a call took, once the call has ended, the
    least of PARKED_RUNS."""
    best = float("inf")
    for _ in range(PARKED_RUNS):
        points = [imaging.Point(i, 1) for i in range(PARKED_DROPPED)]
        graphics.draw_lines(pen, points)
        t = time.perf_counter()
        points.clear()
        best = min(best, time.perf_counter() - t)
    return best / PARKED_DROPPED * 1e6


def parked_figures(graphics, pen):
    p = imaging.Point(1, 2)
    return (per_op(make_and_drop, PARKED_OPS), per_op(lambda n: reinit_cost(p, n), PARKED_OPS),
            drop_taken(graphics, pen))


def parked():
    graphics, pen = canvas()
    # Each thread's own points, made once for the most threads.
    points = [[imaging.Point(i, t) for i in range(max(PARKED_TAKEN))] for t in range(max(PARKED_THREADS))]
    for n in PARKED_THREADS:
        with Parked([outside] * n):
            base = parked_figures(graphics, pen)
        for taken in PARKED_TAKEN:
            with Parked([drawing(own[:taken]) if taken else reading for own in points[:n]]):
                figures = parked_figures(graphics, pen)
            print("parked %dx%d: make-and-drop %.2f us (ratio %.2f), re-init %.2f us (ratio %.2f), "
                  "drop %.2f us (ratio %.2f); outside any call %.2f / %.2f / %.2f us" % (
                      (n, taken) + sum(((f, f / b) for f, b in zip(figures, base)), ()) + base))


def first_deallocation():
    """ms the first deallocation beside a call that took FIRST_TAKEN points:
    of a point an ended call took, of a fresh one, each the least of
    FIRST_RUNS parkings; and µs the next deallocation."""
    graphics, pen = canvas()
    million = [imaging.Point(i, 1) for i in range(FIRST_TAKEN)]
    taken = [imaging.Point(i, 3) for i in range(FIRST_RUNS)]
    graphics.draw_lines(pen, taken)
    with Parked([drawing(million)]):
        imaging.Point(3, 4)  # untimed: the process's memory as every timed parking finds it
    firsts, nexts = {"taken": [], "fresh": []}, []
    for _ in range(FIRST_RUNS):
        for kind in firsts:
            victim = taken.pop() if kind == "taken" else imaging.Point(3, 4)
            after = imaging.Point(5, 6)
            with Parked([drawing(million)]):
                t0 = time.perf_counter()
                del victim
                t1 = time.perf_counter()
                del after
                t2 = time.perf_counter()
            firsts[kind].append((t1 - t0) * 1e3)
            nexts.append((t2 - t1) * 1e6)
    print("first deallocation: beside a call that took %d, of a point an ended call took %.3f ms, "
          "of a fresh one %.3f ms; the next one %.2f us" % (
              FIRST_TAKEN, min(firsts["taken"]), min(firsts["fresh"]), min(nexts)))


def fresh_answers(live, fresh):
    """µs a fresh answer, ms the call's end (from the last item's answer to
    the call's return) and ms the whole call, each the least of FRESH_RUNS
    draw_lines over `live` points made beforehand then `fresh` fresh ones.
    The answers are timed from the 2 * KEPT-th fresh one: by then the first
    drop has entered what the call took."""
    graphics, pen = canvas()
    points = [imaging.Point(i, 1) for i in range(live)]
    start, last, seen = live + 2 * KEPT, live + fresh - 1, {}

    def item(i):
        if i < live:
            return points[i]
        if i == start:
            seen["start"] = time.perf_counter()
        p = imaging.Point(i, 1)
        if i == last:
            seen["last"] = time.perf_counter()
        return p
    best = [float("inf")] * 3
    for _ in range(FRESH_RUNS):
        t = time.perf_counter()
        graphics.draw_lines(pen, Items(live + fresh, item))
        end = time.perf_counter()
        imaging.NonGenericList(Items(32, int))  # what the managed side kept of the items goes
        figures = ((seen["last"] - seen["start"]) / (last - start) * 1e6, (end - seen["last"]) * 1e3,
                   (end - t) * 1e3)
        best = [min(b, f) for b, f in zip(best, figures)]
    return best


def over_fresh(count):
    """Parks in the reading of the last of `count` items of an untyped list,
    each a fresh point, dropped by the call once the managed side let it go."""
    def park(wait):
        def item(i):
            if i == count - 1:
                wait()
            return imaging.Point(i, 1)
        imaging.NonGenericList(Items(count, item))
    return park


def lines_over_fresh(live, fresh):
    """Parks in the reading of the last item of a draw_lines over `live`
    points of its own, then `fresh` fresh ones."""
    def park(wait):
        graphics, pen = canvas()
        points = [imaging.Point(i, 1) for i in range(live)]

        def item(i):
            if i == live + fresh - 1:
                wait()
            return points[i] if i < live else imaging.Point(i, 1)
        graphics.draw_lines(pen, Items(live + fresh, item))
    return park


def ended_call_figures(graphics, pen):
    """µs a re-initialisation of a point a call that ended took, and a drop
    of points so taken.  Made once the threads are parked: their values are
    those the parked calls' points released."""
    p = imaging.Point(1, 1)
    p.x  # taken by a call of its own, which ended
    return per_op(lambda n: reinit_cost(p, n), PARKED_OPS), drop_taken(graphics, pen)


def parked_over_fresh(threads, park, *args):
    """Re-init and drop beside `threads` threads parked by park(*args), and
    beside as many parked outside any call: each the least of two parkings,
    taken in turns (outside, inside, inside, outside), so that a slower
    stretch of the machine touches both alike."""
    graphics, pen = canvas()
    park = {"list": over_fresh, "lines": lines_over_fresh}[park](*args)
    best = {outside: [float("inf")] * 2, park: [float("inf")] * 2}
    for parks in (outside, park, park, outside):
        with Parked([parks] * threads):
            best[parks] = [min(b, f) for b, f in zip(best[parks], ended_call_figures(graphics, pen))]
        imaging.NonGenericList(Items(32, int))  # what the managed side kept of the items goes
    return best[park] + best[outside]


CHILD_CASES = {"fresh": fresh_answers, "parked": parked_over_fresh}


def child(mode, case):
    """The figures of `case` measured in a fresh process of `mode`."""
    env = dict(os.environ)
    env.pop(REUSE, None)
    if mode == "reuse":
        env[REUSE] = "1"
    done = subprocess.run([sys.executable, os.path.abspath(__file__), "--child", json.dumps(case)]
                          + (["--quick"] if QUICK else []), env=env, capture_output=True, text=True,
                          timeout=CHILD_BOUND)
    if done.returncode != 0:
        sys.stderr.write(done.stderr)
        raise RuntimeError("the %s child of %s failed" % (mode, case))
    return json.loads(done.stdout.splitlines()[-1])


def both_modes(case):
    """The figures of `case` in each mode, each the least over ROUNDS
    children of it, the two modes taking turns (the first of a round
    alternating)."""
    best = {}
    for r in range(ROUNDS):
        for mode in MODES if r % 2 == 0 else MODES[::-1]:
            figures = child(mode, case)
            best[mode] = [min(b, f) for b, f in zip(best.get(mode, figures), figures)]
    return best["plain"], best["reuse"]


def fresh_cases():
    per_answer = []
    for live, fresh in FRESH_SIZES:
        plain, reuse = both_modes(["fresh", live, fresh])
        per_answer.append((plain[0], reuse[0]))
        print("fresh answers %d/%d: plain / reuse, a fresh answer %.3f / %.3f us (ratio %.2f), the end %.2f / %.2f ms "
              "(ratio %.2f), the whole call %.1f / %.1f ms (ratio %.2f)" % (
                  (live, fresh) + sum(((p, r, r / p) for p, r in zip(plain, reuse)), ())))
    (small, large), (plain, reuse) = (FRESH_SIZES[0], FRESH_SIZES[-1]), zip(*per_answer)
    print("fresh answers linearity: a fresh answer at %d/%d over at %d/%d, plain %.2f, reuse %.2f" % (
        large + small + (plain[-1] / plain[0], reuse[-1] / reuse[0])))


def parked_fresh_cases():
    threads, live, fresh = PARKED_LINES
    for label, case in [("parked over fresh %dx%d" % (n, PARKED_FRESH_ITEMS),
                         ["parked", n, "list", PARKED_FRESH_ITEMS]) for n in PARKED_FRESH_THREADS] + \
            [("parked in draw_lines %dx%d+%d" % PARKED_LINES, ["parked", threads, "lines", live, fresh])]:
        plain, reuse = both_modes(case)
        print("%s: plain / reuse, re-init %.3f / %.3f us (ratio to outside %.2f / %.2f), drop %.3f / %.3f us "
              "(ratio to outside %.2f / %.2f); outside any call, re-init %.3f / %.3f us, drop %.3f / %.3f us; "
              "reuse over plain, re-init %.2f, drop %.2f" % (
                  label, plain[0], reuse[0], plain[0] / plain[2], reuse[0] / reuse[2],
                  plain[1], reuse[1], plain[1] / plain[3], reuse[1] / reuse[3],
                  plain[2], reuse[2], plain[3], reuse[3], reuse[0] / plain[0], reuse[1] / plain[1]))


if __name__ == "__main__":
    if "--child" in sys.argv[1:]:
        case = json.loads(sys.argv[sys.argv.index("--child") + 1])
        gc.disable()  # no collection inside a timing
        print(json.dumps(CHILD_CASES[case[0]](*case[1:])))
        sys.exit()
    if REUSE in os.environ:  # the cases of this process run in the plain mode
        del os.environ[REUSE]
        os.execv(sys.executable, [sys.executable] + sys.argv)
    print(sys.version.split()[0])
    case1()
    case2()
    case3(imaging.Point(5, 5))
    case3()
    gc.disable()  # no collection inside a timing
    parked()
    first_deallocation()
    fresh_cases()
    parked_fresh_cases()
