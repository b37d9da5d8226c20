"""The traceback module behind a Python failure's text for the managed side
is the one sys.modules holds at that text: one swapped in around a call (as
a patch of sys.modules does) serves that call only, one that cannot format
gives way to the module taken before, or to the short text, and nothing is
reported either way."""
import unittest

from support.procs import run_python

# Only starts fresh interpreters.
REPEATABLE = False

PRELUDE = """
    import io, sys, types
    from unittest import mock
    import zorvik.imaging as imaging

    class Failing(io.RawIOBase):
        def readable(self):
            return True

        def readinto(self, buffer):
            raise OSError("the disk is gone")

    def failure_text():
        try:
            imaging.Image.load_stream(Failing())
        except RuntimeError as error:
            return str(error)
        return "no error"

    def own_formatter(*args):
        return ["its own text\\n"]

    own = types.ModuleType("traceback")
    own.format_exception = own.format_exception_only = own_formatter
    """

# What sys.modules holds as "traceback" during the one call (the entry
# given, or none), and what its failure text is: its own module's, or the
# module taken before (the short text when none was), or the one an import
# within the swap takes.
SWAPS = [
    ("a module without formatters", "{'traceback': types.ModuleType('traceback')}", "taken before"),
    ("an object without formatters", "{'traceback': object()}", "taken before"),
    ("None, which blocks the import", "{'traceback': None}", "taken before"),
    ("a module of its own", "{'traceback': own}", "its own"),
    ("no entry", "{}", "full"),
]

# The swap, each with a failure text before it or first within it, then
# the failure texts after it.
SCENARIO = """
    if BEFORE:
        print(ascii(failure_text()))
    with mock.patch.dict(sys.modules, SWAP):
        if not SWAP:
            del sys.modules["traceback"]
        print(ascii(failure_text()))
    for _ in range(2):
        print(ascii(failure_text()))
    """

PROXY = "'Proxy error(Zorvik.Tiblor.Interop.PythonException): "
FULL = PROXY + "Traceback (most recent call last):\\n"
ENDING = "OSError: the disk is gone\\n'"


class SwappedTracebackModuleTest(unittest.TestCase):
    def assert_full(self, line):
        self.assertTrue(line.startswith(FULL) and line.endswith(ENDING), line)

    def test_a_swap_serves_its_call_only(self):
        for label, swap, during in SWAPS:
            for before in (False, True):
                with self.subTest(swap=label, before=before):
                    done = run_python(PRELUDE, "SWAP = %s\nBEFORE = %r" % (swap, before), SCENARIO)
                    self.assertEqual((done.returncode, done.stderr.decode()), (0, ""))
                    lines = done.stdout.decode().splitlines()
                    self.assertEqual(len(lines), 3 + before)
                    if before:
                        self.assert_full(lines.pop(0))
                    text = lines.pop(0)
                    if during == "its own":
                        self.assertEqual(text, PROXY + "its own text\\n'")
                    elif during == "taken before" and not before:
                        self.assertEqual(text, PROXY + "OSError: the disk is gone'")
                    else:
                        self.assert_full(text)
                    for line in lines:
                        self.assert_full(line)

    def test_a_module_still_importing_is_waited_for(self):
        # Another thread's first import of the traceback module is held
        # where its formatter is defined but what that calls is not yet.
        done = run_python("""
            import io, sys, threading
            import zorvik.imaging as imaging
            assert "traceback" not in sys.modules

            class Failing(io.RawIOBase):
                def readable(self):
                    return True

                def readinto(self, buffer):
                    raise OSError("the disk is gone")

            held = threading.Event()

            def hold(frame, event, arg):
                names = frame.f_globals
                if event == "line" and "format_exception" in names and "TracebackException" not in names:
                    if not held.is_set():
                        held.set()
                        threading.Event().wait(0.5)
                return hold

            def importing():
                sys.settrace(lambda frame, event, arg: hold if frame.f_globals["__name__"] == "traceback" else None)
                import traceback

            thread = threading.Thread(target=importing)
            thread.start()
            held.wait()
            try:
                imaging.Image.load_stream(Failing())
            except RuntimeError as error:
                print(ascii(str(error)))
            thread.join()
            """)
        self.assertEqual((done.returncode, done.stderr.decode()), (0, ""))
        self.assert_full(done.stdout.decode().strip())


if __name__ == "__main__":
    unittest.main()
