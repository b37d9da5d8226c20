"""Managed exceptions as Python errors, Python errors as text for the managed side."""
import contextlib
import functools
import traceback
import unittest

import _core_errors as native
from support.objects import Unraisables


class ManagedExceptionTest(unittest.TestCase):
    def test_exception_callback_text(self):
        cases = [
            (("System.InvalidOperationException", "bad state"),
             "Proxy error(System.InvalidOperationException): bad state"),
            ((None, None), "Proxy error(<unknown>): <unknown>"),
            (("System.Exception", None), "Proxy error(System.Exception): <unknown>"),
            ((None, "only text \u20ac"), "Proxy error(<unknown>): only text \u20ac"),
        ]
        for args, text in cases:
            with self.subTest(args=args):
                with self.assertRaises(RuntimeError) as caught:
                    native.raise_managed(*args)
                self.assertEqual(str(caught.exception), text)


def raise_key_error():
    raise KeyError("k")


@contextlib.contextmanager
def broken_formatter():
    """The traceback module's formatter raises OSError meanwhile."""
    saved_format = traceback.format_exception

    def broken(*args):
        raise OSError("formatter broke")
    traceback.format_exception = broken
    try:
        yield
    finally:
        traceback.format_exception = saved_format


class Unprintable(Exception):
    def __str__(self):
        raise ValueError("no text")


class NamelessType(type):
    """Its classes' __qualname__ is no str, and their str() raises."""

    def __getattribute__(cls, name):
        return 5 if name == "__qualname__" else super().__getattribute__(name)

    def __str__(cls):
        raise LookupError("no name")


class Nameless(Exception, metaclass=NamelessType):
    pass


class NamelessUnprintable(Nameless, Unprintable):
    pass


class CatchAndClearTest(unittest.TestCase):
    def test_python_frames_give_the_full_traceback(self):
        status, text, length, width = native.catch_and_clear(raise_key_error)
        self.assertEqual(status, 0)
        self.assertTrue(text.startswith("Traceback (most recent call last):\n"), text)
        self.assertTrue(text.endswith("KeyError: 'k'\n"), text)
        self.assertIn("raise_key_error", text)
        self.assertEqual((length, width), (len(text), 1))

    def test_without_traceback_gives_the_exception_only(self):
        status, text, length, width = native.catch_and_clear(functools.partial(int, "x\u0101"))
        self.assertEqual(status, 0)
        self.assertEqual(text, "ValueError: invalid literal for int() with base 10: 'x\u0101'\n")
        self.assertEqual((length, width), (len(text), 2))

    def test_failing_formatter_falls_back_and_reports_unraisable(self):
        with broken_formatter(), Unraisables() as reports:
            status, text, _, _ = native.catch_and_clear(raise_key_error)
        self.assertEqual((status, text), (0, "KeyError: 'k'"))
        self.assertEqual(len(reports), 1)
        self.assertEqual(reports[0].object, "FormatCallbackException")
        self.assertIsInstance(reports[0].exc_value, OSError)

    def test_the_fallback_names_what_was_raised_whatever_its_str_does(self):
        # str() fails when a __str__ raises, and when a signal handler that
        # str() lets run first raises: the text still names the exception,
        # and the last failure is reported.
        for error, expected, reported in [
                (Unprintable(), "Unprintable: <exception str() failed>", ValueError),
                (Nameless("its text"), "Nameless: its text", LookupError),
                (NamelessUnprintable(), "NamelessUnprintable: <exception str() failed>", ValueError)]:
            with self.subTest(error=type(error).__name__):
                def raise_it():
                    raise error
                with broken_formatter(), Unraisables() as reports:
                    status, text, length, _ = native.catch_and_clear(raise_it)
                self.assertEqual((status, text, length), (0, expected, len(expected)))
                self.assertEqual([(report.object, type(report.exc_value)) for report in reports],
                                 [("FormatCallbackException", reported)])

    def test_nothing_pending_leaves_the_outputs_alone(self):
        self.assertEqual(native.catch_and_clear_nothing(), (-1, None, -7, -7))


class ChainTest(unittest.TestCase):
    def test_pending_exception_becomes_cause_and_context(self):
        pending = ValueError("first")
        with self.assertRaises(ImportError) as caught:
            native.chain(ImportError, "second", pending)
        self.assertEqual(str(caught.exception), "second")
        self.assertIs(caught.exception.__cause__, pending)
        self.assertIs(caught.exception.__context__, pending)
        self.assertTrue(caught.exception.__suppress_context__)

    def test_nothing_pending_raises_plainly(self):
        with self.assertRaises(ImportError) as caught:
            native.chain(ImportError, "alone", None)
        self.assertIsNone(caught.exception.__cause__)


if __name__ == "__main__":
    unittest.main()
