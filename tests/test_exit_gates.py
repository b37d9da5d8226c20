"""The waits of the exit tests for their daemon threads' ends refuse a
thread that never ends.  Every scenario that waits for its threads' ends
(support.exits' wait_ended: each place a finaliser or a flush at exit calls
it) runs here as its own test file runs it, with one more daemon thread
that blocks for good on a lock, and each file's own judging of a run must
fail it, naming the threads left: a hang inside a row (a thread waiting for
good for a lock) fails that row, though the process exits.  A wait whose
scenario says why a thread of its own may wait for good lets one stay.
And a row judged on what its runs printed, where the sanitizer may stop a
run short at a thread's landing pad, runs again until one prints, bounded."""
import os
import tempfile
import textwrap
import unittest
from unittest import mock

import test_exit_frames
import test_exit_sweep
import test_imports_at_exit
import test_interpreter_exit
import test_waiting_drops
from support import exits

# Every case starts fresh interpreters: nothing to repeat in one process.
REPEATABLE = False

# How long the ends are waited for here: the blocked thread's never comes.
BOUND = "2"


def frames_case(label):
    return {row: case for row, case, _ in test_exit_frames.cases()}[label]


def interpreter_case(label):
    return dict(test_interpreter_exit.CASES)[label]


def sweep_ending(ending):
    def run(test, blocked):
        kinds = [next(iter(test_exit_sweep.ROWS))]
        code = test_exit_sweep.script(kinds, 700, ending) + [blocked("started")]
        test_exit_sweep.check_process(test, test_exit_sweep.run(None, None, None, code=code))
    return run


# Each place that waits for the ends: (its file and what waits, how a run
# with a thread blocked there is made and judged, given the blocked thread's
# code for a list of ids).
WAITS = [
    ("test_exit_frames: the flush of sys.stdout at exit",
     lambda test, blocked: test_exit_frames.check_case(
         test, textwrap.dedent(frames_case("a task's body calling its Python state"))
         + blocked("started", "looping.release()"), {}, runs=1)),
    ("test_exit_sweep: the flush of sys.stdout at exit", sweep_ending(list(test_exit_sweep.ENDINGS)[0])),
    ("test_exit_sweep: a finaliser as the modules go", sweep_ending(list(test_exit_sweep.ENDINGS)[1])),
    ("test_interpreter_exit: the finaliser at the last collection (and on 3.10 the flush at exit)",
     lambda test, blocked: test_interpreter_exit.check_case(
         test, textwrap.dedent(interpreter_case("daemon threads in calls")) + blocked("started"), 0, 1)),
    ("test_interpreter_exit: the finaliser of an at-exit handler using a namespace",
     lambda test, blocked: test_interpreter_exit.check_case(
         test, textwrap.dedent(interpreter_case(
             "a daemon thread ended in a namespace's first use, then a finaliser using that namespace"))
         + blocked("started"), 0, 1)),
    ("test_interpreter_exit: the finaliser of an at-exit handler while a thread waits for an entry",
     lambda test, blocked: test_interpreter_exit.check_case(
         test, textwrap.dedent(interpreter_case(
             "a daemon thread waiting for an entry another one registers, then the finalisation"))
         + blocked("started"), 0, 1)),
    ("test_imports_at_exit: a finaliser of the first collection with an import held",
     lambda test, blocked: test_imports_at_exit.run_exiting(
         "WAIT, HELD, CALL = 10, 'uuid', lambda: imaging.xmp.types.derived.XmpGuid(5)", exits.WAIT_ENDED,
         test_imports_at_exit.HELD_IMPORT, blocked("held_id"), prelude=test_imports_at_exit.HELD_PRELUDE,
         flags=["-S"])),
    ("test_waiting_drops: the finaliser at the last collection",
     lambda test, blocked: test_waiting_drops.check_ended_runs(test, test_waiting_drops.ENDED, blocked("ids"))),
]

# The waits that let a thread blocked for good stay, each saying why in its
# scenario: a run with one passes.
STAYING = [
    ("test_imports_at_exit: a module's global constructing as the modules go",
     lambda test, blocked: test_imports_at_exit.run_exiting(
         "PAUSE = 0\nMAIN_FIRST = False", exits.WAIT_ENDED, test_imports_at_exit.DAEMONS, blocked("DAEMON_IDS"))),
]


class ExitGatesTest(unittest.TestCase):
    def test_a_thread_blocked_for_good_fails_each_wait(self):
        with mock.patch.dict(os.environ, ZORVIK_TEST_ENDED_BOUND=BOUND):
            for label, run in WAITS:
                with self.subTest(label):
                    with self.assertRaises(AssertionError) as failed:
                        run(self, exits.blocked_for_good)
                    self.assertIn(exits.NOT_ENDED, str(failed.exception))

    def test_a_thread_blocked_for_good_stays_where_a_wait_lets_it(self):
        with mock.patch.dict(os.environ, ZORVIK_TEST_ENDED_BOUND=BOUND):
            for label, run in STAYING:
                with self.subTest(label):
                    run(self, exits.blocked_for_good)

    def test_the_waits_listed_are_every_one(self):
        # Each file that waits for ends, by the calls of wait_ended in its
        # scenarios' code: a new one needs its row above.
        here = os.path.dirname(os.path.abspath(__file__))
        calls = {}
        for name in sorted(os.listdir(here)):
            if name.startswith("test_") and name.endswith(".py") and name != os.path.basename(__file__):
                with open(os.path.join(here, name)) as source:
                    found = source.read().count("wait_ended(")
                if found:
                    calls[name[:-3]] = found
        listed = {}
        for label, _ in WAITS + STAYING:
            module = label.split(":")[0]
            listed[module] = listed.get(module, 0) + 1
        self.assertEqual(sorted(calls), sorted(listed))
        self.assertEqual(calls, CALLS)


# A run the sanitizer stops at a thread's landing pad before its finaliser
# prints, as the first `STOPS` runs are made to (its report, its status).
STOPPED_SHORT = """
    import os
    with open(os.environ["ZORVIK_TEST_STOPS"]) as stops:
        left = int(stops.read())
    if left:
        with open(os.environ["ZORVIK_TEST_STOPS"], "w") as stops:
            stops.write(str(left - 1))
        os.write(2, REPORT.encode())
        os._exit(%d)
    """ % exits.SANITIZER_STATUS


class StoppedRunsTest(unittest.TestCase):
    # test_waiting_drops' row of ended threads runs again a run the
    # sanitizer stopped short, until one prints, at most STOPPED_RUNS runs.
    def test_a_row_whose_runs_stop_short_runs_again_bounded(self):
        runs = test_waiting_drops.STOPPED_RUNS
        for stops, passes in [(0, True), (runs - 1, True), (runs, False)]:
            with self.subTest(stops=stops), tempfile.TemporaryDirectory() as folder:
                path = os.path.join(folder, "stops")
                with open(path, "w") as left:
                    left.write(str(stops))
                with mock.patch.dict(os.environ, ZORVIK_TEST_STOPS=path):
                    snippets = ("REPORT = %r" % test_exit_sweep.UNWIND_CHECK, STOPPED_SHORT,
                                test_waiting_drops.ENDED)
                    if passes:
                        test_waiting_drops.check_ended_runs(self, *snippets)
                    else:
                        with self.assertRaises(AssertionError) as failed:
                            test_waiting_drops.check_ended_runs(self, *snippets)
                        self.assertIn("the sanitizer stopped each of %d runs short" % runs, str(failed.exception))
                with open(path) as left:
                    self.assertEqual(left.read(), str(max(0, stops - runs)))


# The calls of wait_ended in each file's scenarios, which the rows above
# reach: test_interpreter_exit's flush at exit waits on 3.10 only, and its
# finaliser and flush share a row; test_exit_sweep's two waits are its two
# endings; test_waiting_drops' one is called through an attribute.
CALLS = {
    "test_exit_frames": 1,
    "test_exit_sweep": 2,
    "test_imports_at_exit": 2,
    "test_interpreter_exit": 4,
    "test_waiting_drops": 1,
}


if __name__ == "__main__":
    unittest.main()
