"""The process ends in every state it may be in when a thread ends it: while
another thread holds the interpreter lock (a ctypes.PyDLL call, a call of
the module that blocks), while other threads make calls, as the atexit
functions run, at an interpreter at-exit function, in a child forked by the
main thread or another (before or during the finalisation, by exit() or by
its last thread's return), and in an embedder (the interpreter on a worker
thread, never finalised, finalised with an at-exit function that exits).
Each row ends with its way's status, promptly (within END_SECONDS: the first
exit() to run one of the module's exit handlers marks the runtime down at
once on its own thread, taking no lock and waiting for nothing, and a later
exit() waits only until that one has ended the process, 5 s at most,
core/object_api.cpp), by no signal and with no report on stderr; the objects
the runtime kept, whose finalisers would write their line in two pieces
letting the lock go between them, write nothing: no finaliser runs at an
exit(), and at the interpreter's end what the runtime drops is left alone.
The rest of the states are the rows of test_exit_while_finalising.py and
test_interpreter_exit.py (a program's plain end: the tests at large)."""
import collections
import os
import re
import subprocess
import sys
import sysconfig
import textwrap
import time
import unittest
from concurrent.futures import ThreadPoolExecutor

from support import exits, paths
from support.procs import run_python, scenario_env
from test_exit_while_finalising import PRELUDE as TIMERS

# Only starts fresh processes.
REPEATABLE = False

RUNS = 5
JOBS = 6
# A process that hangs is ended after this; one whose end takes longer
# than END_SECONDS fails its row.
TIMEOUT = 30
END_SECONDS = 3.0

# After TIMERS (`at_timer(status)`, `arm(seconds)`: exit(status) on a new
# native thread; `fail(what)`, EVENT_BOUND).  `begins()` writes when the end
# begins, on CLOCK_MONOTONIC; `start_calls()` starts threads that make calls
# for ever and returns once each has made one; `wait_for_ever()` waits
# without the lock.
# The runtime keeps two objects whose finalisers write in two pieces: one
# for its life, one that a handle holds.
PRELUDE = """
    def begins():
        os.write(2, b"BEGINS %.6f\\n" % time.monotonic())

    import io

    class Pieces(io.BytesIO):
        def __del__(self, write=os.write, sleep=time.sleep):
            write(2, b"KEPT ")
            sleep(0.01)
            write(2, b"WHOLE\\n")

    assert standin.keep_pyobject(Pieces())
    container = imaging.StreamContainer(Pieces(b"0123"))  # a handle that holds one

    def calls(calling):
        point = imaging.Point(1, 2)
        point.__init__(3, 4)
        calling.release()
        while True:
            point.__init__(3, 4)
            point.x + imaging.Size(3, 4).width

    def start_calls(count=2):
        calling = threading.Semaphore(0)
        for _ in range(count):
            threading.Thread(target=calls, args=(calling,), daemon=True).start()
        for _ in range(count):  # each thread is making calls
            if not calling.acquire(timeout=EVENT_BOUND):
                fail("the calls of another thread")

    wait_for_ever = threading.Event().wait

    def status_of(raw):
        return os.WEXITSTATUS(raw) if os.WIFEXITED(raw) else -os.WTERMSIG(raw)
    """

# A daemon thread that exits through ctypes.PyDLL, holding the lock, once
# `exit_now` is set.
PYDLL_EXIT = """
    exit_now = threading.Event()

    def exits_holding(status):
        exit_now.wait()
        begins()
        ctypes.PyDLL(None).exit(status)

    threading.Thread(target=exits_holding, args=(7,), daemon=True).start()
    """

# A load whose file object's readinto exits through ctypes.CDLL.
CALLBACK_EXIT = """
    class Source(io.RawIOBase):
        def readable(self):
            return True

        def readinto(self, buffer):
            begins()
            ctypes.CDLL(None).exit(7)

    imaging.Image.load(Source())
    """

# An atexit function that makes calls, sets `exit_now` (or arms the timer)
# once it has made one, and goes on making them until the exit ends the
# process.  Registered before the import it runs after the module's own
# atexit functions (and its threads'), after it before.
KEEPS_CALLING = """
    import atexit, time

    def keeps_calling(monotonic=time.monotonic):
        imaging.Point(1, 2).x + imaging.Size(3, 4).width
        %s
        deadline = monotonic() + EVENT_BOUND
        while monotonic() < deadline:
            imaging.Point(1, 2).x + imaging.Size(3, 4).width
        fail("the process's end, as an atexit function makes calls")
    """
REGISTER_KEEPS_CALLING = "atexit.register(lambda: keeps_calling())"

# A child forked by the main thread or by a daemon thread that the forking
# call starts (or one started before, told to fork then) uses the module and
# ends as `%s` says: the parent writes its status.  `%s` forks: now, or an
# atexit function.
FORKS = """
    import atexit, warnings
    fork_now = threading.Event()

    def forks():
        with warnings.catch_warnings():
            warnings.simplefilter("ignore", DeprecationWarning)  # of a process with threads, from 3.12 on
            child = os.fork()
        if child == 0:
            imaging.Point(1, 2).x + imaging.Size(3, 4).width
            begins()
            %s
            return
        os.write(2, b"CHILD %%d\\n" %% status_of(os.waitpid(child, 0)[1]))

    def forking_thread():
        thread = threading.Thread(target=lambda: fork_now.wait() and forks(), daemon=True)
        thread.start()
        return thread

    def on_thread(thread=None):
        thread = thread or forking_thread()
        fork_now.set()
        thread.join()

    %s
    """
# How each child ends, its status, and whether only a child of another
# thread than the main one ends so (the child's last thread, whose return or
# SystemExit ends it as by exit(0)).
CHILD_ENDS = {
    "exit(5)": ("ctypes.CDLL(None).exit(5)", 5, False),
    "its thread's return": ("pass", 0, True),  # the main thread's is the program's plain end
    "SystemExit in its thread": ("raise SystemExit(3)", 0, True),
}
# How each thread forks, now and as the atexit functions run.
FORKING_THREADS = {
    "the main thread": ("forks()", "atexit.register(forks)"),
    "another thread": ("on_thread()", "atexit.register(on_thread, forking_thread())"),
}

# An embedder's ways (tests/embed/embedder.cpp), the status each ends with
# and the script's last lines.
EMBEDDED = {
    "runs the interpreter on a worker thread that finalises it": ("worker", 0, "begins()"),
    "runs the interpreter on a worker thread that ends holding the lock": ("worker-holds", 0, "begins()"),
    "never finalises the interpreter": ("never", 0, "begins()"),
    "never finalises, the lock released while threads make calls": ("never-released", 0,
                                                                   "start_calls()\nbegins()"),
    "finalises with an interpreter at-exit function that calls exit(7)": ("at-exit", 7, "begins()"),
}

Row = collections.namedtuple("Row", "label before snippets status expected embedder")


def python_row(label, snippets, status, before=(), expected=""):
    return Row(label, before, snippets, status, expected, None)


def cases():
    rows = [
        python_row("running: a native thread exits while the main thread waits in a ctypes.PyDLL call",
                   ("at_timer(7)", "begins()", "arm(0.05)", "ctypes.PyDLL(None).pause()"), 7),
        python_row("running: a native thread exits while the main thread waits in a call of the module",
                   ("import tempfile", "fifo = os.path.join(tempfile.mkdtemp(), 'fifo')", "os.mkfifo(fifo)",
                    "at_timer(7)", "begins()", "arm(0.05)", "imaging.Image.load(fifo)"), 7),
        python_row("running: a native thread exits while other threads make calls",
                   ("start_calls()", "at_timer(7)", "begins()", "arm(0.05)", "wait_for_ever()"), 7),
        python_row("running: the main thread exits through ctypes.CDLL while other threads make calls",
                   ("start_calls()", "begins()", "ctypes.CDLL(None).exit(7)"), 7),
        python_row("running: a callback of a call (a file object's readinto) exits while other threads make calls",
                   ("start_calls()", CALLBACK_EXIT), 7),
        python_row("running: a daemon thread exits through ctypes.PyDLL while other threads make calls",
                   ("start_calls()", PYDLL_EXIT, "exit_now.set()", "wait_for_ever()"), 7),
    ]
    # The atexit functions after the module's and before them.
    for order, before, after in (("after", (KEEPS_CALLING, REGISTER_KEEPS_CALLING), ()),
                                 ("before", (), (KEEPS_CALLING, REGISTER_KEEPS_CALLING))):
        for thread, signal, setup in (("a daemon thread exits through ctypes.PyDLL", "exit_now.set()", PYDLL_EXIT),
                                      ("a native thread exits", "begins(); arm(0.001)", "at_timer(7)")):
            before_snippets = tuple(s % signal if s is KEEPS_CALLING else s for s in before)
            after_snippets = tuple(s % signal if s is KEEPS_CALLING else s for s in after)
            rows.append(python_row("an atexit function %s the module's makes calls, %s" % (order, thread),
                                   (setup,) + after_snippets, 7, before=before_snippets))
    for when, at_shutdown in (("before the finalisation", False), ("during the atexit functions", True)):
        if at_shutdown and sys.version_info[:2] == (3, 12):
            continue  # 3.12 refuses os.fork() at shutdown ("can't fork at interpreter shutdown")
        for thread, ways in FORKING_THREADS.items():
            for end, (code, status, other_only) in CHILD_ENDS.items():
                if other_only and thread == "the main thread":
                    continue
                rows.append(python_row("a child forked by %s %s ends by %s" % (thread, when, end),
                                       (FORKS % (code, ways[at_shutdown]),), 0, expected="CHILD %d\n" % status))
    for label, (way, status, last) in EMBEDDED.items() if embeddable() else ():
        rows.append(Row("an embedder " + label, (), (last,), status, "", way))
    return rows


def interpreter_library():
    return os.path.join(sysconfig.get_config_var("LIBDIR"), sysconfig.get_config_var("INSTSONAME"))


def embeddable():
    """Whether the embedder's rows run: the interpreter is built as a shared library."""
    return bool(paths.EMBEDDER) and os.path.exists(interpreter_library())


def script(row):
    return "\n".join(textwrap.dedent(s) for s in (*row.before, TIMERS, PRELUDE, *row.snippets))


def run(row, **variables):
    """(the completed process or None when it hung, when it ended)."""
    try:
        if row.embedder is None:
            done = run_python(*row.before, TIMERS, PRELUDE, *row.snippets, timeout=TIMEOUT, **variables)
        else:
            tests_dir = os.path.dirname(os.path.abspath(__file__))
            env = scenario_env(PYTHONHOME=sys.base_prefix, **variables)
            env["PYTHONPATH"] = os.pathsep.join([tests_dir, env.get("PYTHONPATH", "")])
            done = subprocess.run([paths.EMBEDDER, interpreter_library(), row.embedder, script(row)], env=env,
                                  cwd=tests_dir, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        return None, None
    return done, time.monotonic()


BEGINS = re.compile(r"^BEGINS (\d+\.\d+)\n", re.M)


def check_runs(test, rows, run, check, runs=RUNS):
    """Runs each of `rows` `runs` times (`run(row)`, JOBS at a time) and
    checks every run of a row in its subtest (`check(row, *outcome)`)."""
    with ThreadPoolExecutor(JOBS) as pool:
        outcomes = pool.map(run, [row for row in rows for _ in range(runs)])
        for row in rows:
            done = [next(outcomes) for _ in range(runs)]  # all of them, whatever the check finds
            with test.subTest(row.label):
                for each in done:
                    check(row, *each)


class ExitStatesTest(unittest.TestCase):
    def check(self, row, done, ended):
        self.assertIsNotNone(done, "the process did not end within %d s" % TIMEOUT)
        stderr, tolerated = exits.outcome(done.stderr.decode(errors="replace"))
        begun = [float(t) for t in BEGINS.findall(stderr)]
        stderr = BEGINS.sub("", stderr)
        self.assertIn(done.returncode, exits.statuses(row.status, tolerated), stderr[-3000:])
        self.assertEqual(stderr, row.expected)
        self.assertTrue(begun, "the end never began")
        self.assertLess(ended - begun[-1], END_SECONDS, "the end took too long")

    def test_each_state_ends_with_its_status_promptly(self):
        check_runs(self, cases(), run, self.check)


if __name__ == "__main__":
    unittest.main()
