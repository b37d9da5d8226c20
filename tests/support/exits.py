"""What a process whose daemon threads the finalisation ended may print
besides its own output: the reports GCC 12's AddressSanitizer makes at a
landing pad a thread's forced unwind passes.  They are that runtime's own,
not faults it found, and each is tolerated only as exactly that report; it
may stop the process there with the runtime's exit status.
scripts/sanitize.sh keeps the runtime from making them
(scripts/asan_suppressions.txt), so that the thread unwinds and the run
shows all it checks; other runs under the sanitizer may meet them."""
import re

# The check of its fake stack frame (under its rule of equals signs, with the
# stack of its own frames below).
SANITIZER_UNWIND_CHECK = re.compile(
    r'^(=+\n)?.*AddressSanitizer: CHECK failed: asan_thread\.cpp:371 '
    r'"\(\(ptr\[0\] == kCurrentStackFrameMagic\)\) != \(0\)".*\n?'
    r'(    #\d+ .*\n|\n)*', re.M)

# Its unpoisoning of the signal stack at a landing pad, read as an overflow
# of the stack: the report whose first three frames are the sanitizer's own,
# from its rule to its end.
SANITIZER_SIGALTSTACK_REPORT = re.compile(
    r'^(=+\n)?==(\d+)==ERROR: AddressSanitizer: stack-buffer-overflow on address .*\n'
    r'(READ|WRITE) of size \d+ at .*\n'
    r'    #0 0x[0-9a-f]+ in __interceptor_sigaltstack( .*)?\n'
    r'    #1 0x[0-9a-f]+ in \S*PlatformUnpoisonStacks\S*( .*)?\n'
    r'    #2 0x[0-9a-f]+ in __asan_handle_no_return( .*)?\n'
    r'(.*\n)*?'
    r'==\2==ABORTING\n', re.M)

SANITIZER_STATUS = 1

# The code of `wait_ended(ids)`, for a scenario to run where the finalisation
# ends its daemon threads: it lets the interpreter lock go until none of the
# threads of the native ids `ids` is left in the process, and returns True.
# A thread blocked for good (on a lock, say) never takes the interpreter lock
# again, so it is never ended: once `bound` seconds have passed (by default
# `ENDED_BOUND`, or the environment's ZORVIK_TEST_ENDED_BOUND) the wait
# writes `NOT_ENDED` and the ids left on stderr and ends the process at once
# with `NOT_ENDED_STATUS`, which no row asks for and no check tolerates: a
# row that waited in vain fails, whatever its caller would do next.  Only a
# row that says which of its threads may wait for good, and why, passes
# `staying=True`, and the wait returns False there.  A thread's report of a
# landing pad is printed whole before the thread goes or the report's end
# stops the process, so a process that exits after the wait never cuts one.
# It binds what it uses, for finalisers that run as the modules go, and
# imports only the interpreter's built-in modules (a scenario may import
# nothing else).
#
# With it come the gates, for a scenario whose main thread waits for several
# daemon threads to reach their work while those that reached it go on taking
# the lock.  The lock is not handed over in turn: threads that let it go and
# take it back at once, or that keep it until asked for it, can keep one that
# waits for it waiting as long as they run (seen: past 100 s on a loaded
# machine).  So a thread that has reached its work makes a gate of its own
# (`new_gate()`, shut) and waits at it: at its `held()` after `passes` more
# (`hold_at(gate, passes)`), where it lets the lock go inside a call, or at
# once (`wait_at(gate)`), between calls; `wait_in(work)` does both for a
# thread that repeats `work`, waiting between works after two more.  The last
# threads to arrive find none of the others in their way.  `wait_ended` opens
# every gate first, so the waiting threads reach for the lock there, during
# the finalisation, and are ended where they waited.
ENDED_BOUND = 20.0
NOT_ENDED = "support.exits: threads not ended within the bound: "
NOT_ENDED_STATUS = 97
WAIT_ENDED = """
import _thread as _gates_thread, posix as _posix, time as _time

_ended_bound = float(_posix.environ.get(b"ZORVIK_TEST_ENDED_BOUND", b"%r"))

_gates, _holds = [], {}

def new_gate(allocate=_gates_thread.allocate_lock, gates=_gates):
    gate = allocate()
    gate.acquire()
    gates.append(gate)
    return gate

def hold_at(gate, passes=0, ident=_gates_thread.get_ident, holds=_holds):
    holds[ident()] = [gate, passes]

def held(ident=_gates_thread.get_ident, holds=_holds):
    hold = holds.get(ident())
    if hold is None:
        return
    if hold[1] > 0:
        hold[1] -= 1
        return
    del holds[ident()]
    hold[0].acquire()

def wait_at(gate, ident=_gates_thread.get_ident, holds=_holds):
    holds.pop(ident(), None)
    gate.acquire()

def wait_in(work, new_gate=new_gate, hold_at=hold_at, wait_at=wait_at):
    gate = new_gate()
    hold_at(gate)
    work()
    work()
    wait_at(gate)  # its work let the lock go nowhere it waits

def wait_ended(ids, bound=None, staying=False, listdir=_posix.listdir, sleep=_time.sleep, clock=_time.monotonic,
               ended_bound=_ended_bound, gates=_gates, write=_posix.write, exit=_posix._exit):
    while gates:
        gates.pop().release()
    names = ["%%d" %% i for i in ids]
    deadline = clock() + (ended_bound if bound is None else bound)
    while True:
        left = [name for name in names if name in listdir("/proc/self/task")]
        if not left:
            return True
        if clock() > deadline:
            if staying:
                return False
            write(2, (%r + " ".join(left) + "\\n").encode())
            exit(%d)
        sleep(0.001)
""" % (ENDED_BOUND, NOT_ENDED, NOT_ENDED_STATUS)


def outcome(stderr):
    """(stderr without the tolerated reports, whether there was one)."""
    tolerated = 0
    for pattern in (SANITIZER_SIGALTSTACK_REPORT, SANITIZER_UNWIND_CHECK):
        stderr, found = pattern.subn("", stderr)
        tolerated += found
    return stderr, tolerated > 0


def statuses(status, tolerated):
    """The exit statuses a process that asked for `status` may have."""
    return {status, SANITIZER_STATUS} if tolerated else {status}


def blocked_for_good(ids, then="pass"):
    """A scenario's code that starts a daemon thread which puts its native id
    in the list `ids`, runs the statement `then` and blocks for good on a
    lock no thread gives back (as one waiting for a lock that a thread the
    finalisation ended keeps): it never takes the interpreter lock again, so
    it is never ended.  The code goes on once the thread is blocking."""
    return """
import _thread as _blocked_thread
_never, _blocking = _blocked_thread.allocate_lock(), _blocked_thread.allocate_lock()
_never.acquire()
_blocking.acquire()

def _blocked_for_good(ids=%s):
    ids.append(_blocked_thread.get_native_id())
    %s
    _blocking.release()
    _never.acquire()

_blocked_thread.start_new_thread(_blocked_for_good, ())
_blocking.acquire()
""" % (ids, then)
