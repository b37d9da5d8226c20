"""What a long call records, against its cost: three cases, each held inside
one managed call, printing a line of figures each (bench/README.md,
"call_records.py").  `--quick` runs each for a fraction of the work, to show
the script still runs.

    PYTHONPATH=build/py3.11/site NETCORE_WRAPPER_NETCORE_DIR_zorvik=build/runtime \\
        python3.11 bench/call_records.py [--quick]
"""
import sys
import threading
import time

import zorvik.imaging as imaging
from threads import Reading  # bench/ is not a package: the script's folder is on the path

QUICK = "--quick" in sys.argv[1:]
SECONDS = 0.2 if QUICK else 4.0
SIZES = (1600, 6400, 10000) if QUICK else (16000, 64000, 100000)
ANSWERS = 4000 if QUICK else 400000


def rss():
    with open("/proc/self/statm") as f:
        return int(f.read().split()[1]) * 4096 / 2**20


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
        graphics, pen = imaging.Graphics(imaging.RasterImage.create(4, 3)), imaging.Pen(imaging.Color.red)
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
    graphics, pen = imaging.Graphics(imaging.RasterImage.create(4, 3)), imaging.Pen(imaging.Color.red)
    graphics.draw_lines(pen, Items(ANSWERS, fresh))
    if same is not None:
        print("case3 baseline: the same point %d times: RSS %+.2f MiB" % (ANSWERS, out["rss"]))
        return
    print("case3: %d fresh answers: RSS %+.2f MiB; a re-init inside %.2f us, free %.2f us (ratio %.2f)" % (
        ANSWERS, out["rss"], out["reinit"], free, out["reinit"] / free))


if __name__ == "__main__":
    print(sys.version.split()[0])
    case1()
    case2()
    case3(imaging.Point(5, 5))
    case3()
