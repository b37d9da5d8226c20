"""Ten threads at ordinary work beside an eleventh that sleeps 1 ms a turn and
measures how long it could not run, against ten pure-Python busy threads,
measured in one run.

    python3.12 bench/threads.py [--build DIR] [--seconds S]

Runs with the interpreter that starts it, against DIR/py3.X/site and
DIR/py3.X/testsite (default DIR: build/ of this tree) and the stand-in in
DIR/runtime.  The module's threads: four read `exif.ExifData().flash`, two
call `image.resize(4, 300)` on a new 4x3 raster image with a Python interrupt
monitor (its `is_interrupted` is read for each row), four re-initialise a
`Point` (`p.__init__(3, 4)`).  Each kind first runs alone in one thread for
S seconds (default 3), then all ten together for S, then ten threads that
loop in Python for S.  The watching thread's stall is how much longer than
1 ms a turn took; it and the busy threads sample the stand-in's live
handles.  Every phase stops at its time and its threads are joined within a
bound.  Not a test: it only prints.
"""
import argparse
import os
import sys
import threading
import time

from per_call import use_build  # the module, the test modules and their support on the path, the host at the stand-in

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TURN = 0.001
JOIN_BOUND = 30.0  # seconds a phase's threads get to stop after its time


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"), help="build folder (default: build/)")
    parser.add_argument("--seconds", type=float, default=3.0, help="seconds of each phase (default 3)")
    return parser.parse_args()


class Phase:
    """Threads running `work` until the phase's time is up, and the watcher."""

    def __init__(self, standin):
        self.standin, self.stop = standin, threading.Event()
        self.stalls, self.most_live, self.calls = [], 0, {}

    def sample(self):
        live = self.standin.live_handles()
        if live > self.most_live:
            self.most_live = live

    def worker(self, name, work):
        def run():
            done = 0
            while not self.stop.is_set():
                work()
                done += 1
                if done % 64 == 0:
                    self.sample()
            self.calls.setdefault(name, []).append(done)
        return run

    def watcher(self):
        while not self.stop.is_set():
            start = time.perf_counter()
            time.sleep(TURN)
            self.stalls.append(time.perf_counter() - start - TURN)
            self.sample()

    def run(self, workers, seconds, watch=True):
        threads = [threading.Thread(target=self.worker(name, work), daemon=True) for name, work in workers]
        if watch:
            threads.append(threading.Thread(target=self.watcher, daemon=True))
        for thread in threads:
            thread.start()
        time.sleep(seconds)
        self.stop.set()
        deadline = time.monotonic() + JOIN_BOUND
        for thread in threads:
            thread.join(max(0.0, deadline - time.monotonic()))
        if any(thread.is_alive() for thread in threads):
            sys.exit("a thread did not stop within %.0f s of its phase's end" % JOIN_BOUND)
        self.seconds = seconds
        return self

    def rate(self, name):
        """Calls a second of one thread of the kind, on average."""
        counts = self.calls.get(name, [0])
        return sum(counts) / len(counts) / self.seconds

    def stall_figures(self):
        ordered = sorted(self.stalls) or [0.0]
        return len(self.stalls), ordered[-1], ordered[min(len(ordered) - 1, int(len(ordered) * 0.99))]


def kinds(imaging):
    monitors = imaging.multithreading

    class Monitor(monitors.IInterruptMonitor):
        @property
        def is_interrupted(self):
            return False

        def interrupt(self):
            pass

    def read():
        imaging.exif.ExifData().flash

    def resize():
        monitors.InterruptMonitor.set_thread_local_instance(Monitor())
        imaging.RasterImage.create(4, 3).resize(4, 300)

    point = {}

    def reinitialise():
        p = point.setdefault(threading.get_ident(), imaging.Point(1, 2))
        p.__init__(3, 4)

    return [("read", read, 4), ("resize", resize, 2), ("re-initialise", reinitialise, 4)]


def busy():
    total = 0
    for i in range(200):
        total += i


def main():
    options = parse_args()
    use_build(options.build)
    import zorvik.imaging as imaging  # after use_build
    from support import standin

    print("Python %d.%d, %.1f s a phase, the watcher sleeping %.0f ms a turn" %
          (sys.version_info[0], sys.version_info[1], options.seconds, TURN * 1000))
    work = kinds(imaging)
    alone = {name: Phase(standin).run([(name, call)], options.seconds, watch=False).rate(name)
             for name, call, _ in work}
    module = Phase(standin).run([(name, call) for name, call, count in work for _ in range(count)], options.seconds)
    python = Phase(standin).run([("busy", busy)] * 10, options.seconds)
    print("| beside | watcher's turns | longest stall | 99th percentile | most live handles |")
    print("|---|---|---|---|---|")
    for label, phase in (("the module's ten threads", module), ("ten pure-Python threads", python)):
        turns, longest, p99 = phase.stall_figures()
        print("| %s | %d | %.1f ms | %.1f ms | %d |" % (label, turns, longest * 1e3, p99 * 1e3, phase.most_live))
    print()
    print("| thread | calls/s, one thread alone | calls/s a thread, among the ten |")
    print("|---|---|---|")
    for name, _, count in work:
        print("| %s (x%d) | %.0f | %.0f |" % (name, count, alone[name], module.rate(name)))


if __name__ == "__main__":
    main()
