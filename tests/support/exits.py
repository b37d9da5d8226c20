"""What a process whose daemon threads the finalisation ended may print
besides its own output: the reports GCC 12's AddressSanitizer makes at a
landing pad a thread's forced unwind passes.  They are that runtime's own,
not faults it found, and each is tolerated only as exactly that report; it
may stop the process there with the runtime's exit status."""
import os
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

# How long a process whose thread the finalisation ended waits before it
# exits, under the sanitizer: that thread's report takes longer to print
# (its stack is symbolised) than the rest of the finalisation, and cut off by
# the exit it would show too little to be known as the runtime's own.
REPORT_TIME = 1.0 if "ASAN_OPTIONS" in os.environ else 0.0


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
