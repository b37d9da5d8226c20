"""The exit tests' rows whose threads a timer's expiry or a sleep may order,
run with every timer and sleep ending later than asked
(tests/preload/late_timers.cpp), as on a machine too busy to run a timer's
thread or a sleeper on time: each row waits for the events that show its
threads reached their points (the exit's own progress, another thread's
first call, a held exit handler), so each holds as it does on time.  And the
preload does make them late: a timer armed for 1 ms has more than 50 ms
left at once, and each way of sleeping 1 ms takes more than 50 ms."""
import functools
import os
import textwrap
import unittest
from concurrent.futures import ThreadPoolExecutor

import test_exit_first_uses
import test_exit_states
import test_exit_while_finalising
from support.procs import run_python

# Only starts fresh processes.
REPEATABLE = False

LATE_TIMERS = os.environ.get("ZORVIK_TEST_LATE_TIMERS", "")
RUNS = 2
# What every timer and sleep is made later by, less what a sleep of 1 ms
# may fall short of it by.
LATE_SECONDS = 0.05


def late():
    """The variables of a scenario whose timers and sleeps are late."""
    return {"LD_PRELOAD": ":".join(part for part in (os.environ.get("LD_PRELOAD", ""), LATE_TIMERS) if part)}


# After the timers' prelude: how long each way of sleeping 1 ms took, and
# what a timer armed for 1 ms has left at once (SIGEV_NONE: it signals
# nothing), on stdout.
SLEEPS = {
    "the interpreter's time.sleep": "time.sleep(0.001)",
    "usleep": "libc.usleep(1000)",
    "nanosleep": "libc.nanosleep(ctypes.byref(TimeSpec(0, 10 ** 6)), None)",
    "clock_nanosleep for a span": "libc.clock_nanosleep(CLOCK_MONOTONIC, 0, ctypes.byref(TimeSpec(0, 10 ** 6)), None)",
    "clock_nanosleep until a time": """
        now = TimeSpec()
        libc.clock_gettime(CLOCK_MONOTONIC, ctypes.byref(now))
        now.nsec += 10 ** 6
        now.sec, now.nsec = now.sec + now.nsec // 10 ** 9, now.nsec % 10 ** 9
        libc.clock_nanosleep(CLOCK_MONOTONIC, 1, ctypes.byref(now), None)  # TIMER_ABSTIME
        """,
}
PROBE = """
    def took(code):
        start = time.monotonic()
        exec(code)
        return time.monotonic() - start

    for code in %r:
        print(took(code))
    make_timer(SigEvent(notify=1))
    arm(0.001)
    left = TimerSpec()
    assert libc.timer_gettime(timer, ctypes.byref(left)) == 0
    print(left.value.sec + left.value.nsec / 1e9)
    """


def probe(**variables):
    """({way of sleeping: seconds it took}, seconds the timer had left)."""
    codes = [textwrap.dedent(code) for code in SLEEPS.values()]
    done = run_python(test_exit_while_finalising.PRELUDE, PROBE % codes, **variables)
    if done.returncode != 0:
        raise AssertionError(done.stderr.decode()[-3000:])
    values = [float(value) for value in done.stdout.split()]
    return dict(zip(SLEEPS, values)), values[-1]


def states_rows():
    """test_exit_states' rows of a running process and of the atexit
    functions: those a timer ends, or whose threads were once given time to
    start their calls."""
    return [row for row in test_exit_states.cases()
            if row.embedder is None and row.label.startswith(("running: ", "an atexit function "))]


def first_uses_rows():
    """test_exit_first_uses' rows whose exit is a timer's thread's."""
    return [row for row in test_exit_first_uses.cases() if row.label.startswith("a native thread exits: ")]


@unittest.skipUnless(LATE_TIMERS, "needs the late timers library (tests/preload/late_timers.cpp)")
class LateTimersTest(unittest.TestCase):
    def test_the_preload_makes_timers_and_sleeps_late(self):
        slept, left = probe(**late())
        for way, seconds in slept.items():
            with self.subTest(way):
                self.assertGreater(seconds, LATE_SECONDS)
        with self.subTest("a timer"):
            self.assertGreater(left, LATE_SECONDS)
        # Without it the timer has no more left than it was armed for.
        self.assertLessEqual(probe()[1], 0.001)

    def test_exits_while_finalising(self):
        rows = test_exit_while_finalising.cases()
        run = functools.partial(test_exit_while_finalising.run, **late())
        check = test_exit_while_finalising.ExitWhileFinalisingTest.check
        with ThreadPoolExecutor(test_exit_while_finalising.JOBS) as pool:
            outcomes = pool.map(run, [row for row in rows for _ in range(RUNS)])
            for row in rows:
                done = [next(outcomes) for _ in range(RUNS)]
                with self.subTest(row.label):
                    for each in done:
                        check(self, row, each)

    def test_exit_states(self):
        test_exit_states.check_runs(self, states_rows(), functools.partial(test_exit_states.run, **late()),
                                    functools.partial(test_exit_states.ExitStatesTest.check, self), RUNS)

    @unittest.skipUnless(test_exit_first_uses.EXIT_POINTS, "needs the exit points library")
    def test_first_uses_during_a_timers_exit(self):
        test_exit_states.check_runs(self, first_uses_rows(), functools.partial(test_exit_first_uses.run, **late()),
                                    functools.partial(test_exit_first_uses.FirstUsesDuringAnExitTest.check, self),
                                    RUNS)


if __name__ == "__main__":
    unittest.main()
