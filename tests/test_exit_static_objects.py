"""An exit() on another thread runs the C library's exit handlers while the
main thread still calls into the module, so no static object of the module
may be destroyed by them: the host tables, their failure texts and the
types' validity caches are never destroyed.  A native thread calls exit(7)
while the main thread keeps calling: reading a valid type's tables and the
failure text of a type whose binding failed, one row per kind of table that
fails.  The process ends with 7, by no signal and with nothing on stderr
(under the sanitizer, no report of a use after free).  And the built module
registers no destructor at exit besides the module's own exit handler: a
static object with a destructor, added anywhere, is named here."""
import collections
import importlib.util
import re
import shutil
import subprocess
import sys
import unittest
from concurrent.futures import ThreadPoolExecutor

from support.procs import run_python
from test_exit_while_finalising import PRELUDE as TIMERS

# Only starts fresh processes.
REPEATABLE = False

RUNS = 10
JOBS = 6
TIMEOUT = 60

GENERIC = "Zorvik.Tiblor.Generic."
ITER_TYPE_OF = "imaging._tiblor._generic._IterWrapper_1C150A13._type_of"
INTEROP = "imaging._tiblor._interop."

# After TIMERS: `failing` raises the failed binding's TypeError (its text
# read at each call, the text of a failure the type relies on in the cause),
# the same in each round; the first round binds every table and builds every
# cache before the timer's thread exits, the rounds go on until it does.
CALLS = """
    import zorvik.imaging as imaging

    def round(failing=%s):
        imaging.Point(1, 2).x + imaging.Size(3, 4).width
        try:
            failing()
        except TypeError as error:
            return [str(error), str(error.__cause__), str(error.__context__)]
        raise AssertionError("the binding did not fail")

    texts = round()
    at_timer(7)
    arm(0.02)
    while True:
        assert round() == texts, round()
    """

Row = collections.namedtuple("Row", "label failing fail_bind")

ROWS = [
    Row("a generated type's own table", "lambda: imaging.Color.red",
        "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Color_18668428:getsa_Red"),
    Row("a generic type's own table", ITER_TYPE_OF, GENERIC + "SiApiEnumerator_1C150A13:MoveNext"),
    Row("a protocol's own table", INTEROP + "_StreamWrapper", "Zorvik.Tiblor.Interop.SiApiStream:Seek"),
    Row("a protocol's own table, its state built on first need", INTEROP + "_IListWrapper._type_of",
        "Zorvik.Tiblor.Interop.SiApiCntList:Pop"),
    Row("a protocol's table another protocol relies on", INTEROP + "_ColBaseWrapper._type_of",
        "Zorvik.Tiblor.Interop.SiApiCntList:Pop"),
    Row("a protocol's table a generic type relies on", ITER_TYPE_OF,
        "Zorvik.Tiblor.Interop.SiApiDisposable:btp_TypeOf"),
]

# objdump's disassembly: a function's start, and a call (or tail call) of
# the registration, wherever its entry is reached from.
FUNCTION = re.compile(r"^[0-9a-f]+ <(.*)>:$")
REGISTRATION = re.compile(r"\b(call|jmp|bl|b)q?\s+.*<__cxa_atexit(@plt)?>")
# The C library's own atexit() (linked into each shared object) registers
# the module's exit handler through it.
ALLOWED_FUNCTIONS = {"atexit"}


def registering_functions(library):
    """The functions of `library` that call __cxa_atexit, each as often as it
    does: a function-local static object's first user, or a source file's
    static initialiser."""
    done = subprocess.run(["objdump", "-d", "-C", "--no-show-raw-insn", library], stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, universal_newlines=True, check=True)
    found, function = [], None
    for line in done.stdout.splitlines():
        start = FUNCTION.match(line)
        if start:
            function = start.group(1)
        elif REGISTRATION.search(line):
            found.append(function)
    return found


class ExitWhileCallingTest(unittest.TestCase):
    def test_an_exit_on_a_native_thread_while_the_main_thread_reads_the_tables(self):
        def run(row):
            done = run_python(TIMERS, CALLS % row.failing, timeout=TIMEOUT, ZORVIK_STANDIN_FAIL_BIND=row.fail_bind)
            return done.returncode, done.stderr.decode(errors="replace")

        with ThreadPoolExecutor(JOBS) as pool:
            outcomes = {row: list(pool.map(run, [row] * RUNS)) for row in ROWS}
        for row, ends in outcomes.items():
            with self.subTest(row.label):
                for status, stderr in ends:
                    self.assertEqual((status, stderr), (7, ""))


@unittest.skipUnless(sys.platform.startswith("linux") and shutil.which("objdump"),
                     "reads an ELF module's disassembly")
class RegisteredDestructorsTest(unittest.TestCase):
    def test_the_module_registers_no_destructor_but_its_exit_handler(self):
        found = registering_functions(importlib.util.find_spec("zorvik.imaging").origin)
        # Its own exit handler, registered through atexit(): the reading finds it.
        self.assertIn("atexit", found)
        others = collections.Counter(f for f in found if f not in ALLOWED_FUNCTIONS)
        self.assertEqual(sorted(others.items()), [], "%d registrations" % sum(others.values()))


if __name__ == "__main__":
    unittest.main()
