"""The interpreter's allocation fault hook, `_testcapi.set_nomemory`, which
the memory-failure tests drive.  Where an interpreter lacks it those tests
skip, unless ZORVIK_TEST_REQUIRE_NOMEMORY=1 asks for it (CI, whose
interpreters all have it): then they fail, so that a lost hook is seen."""
import functools
import os
import unittest

try:
    import _testcapi
    AVAILABLE = hasattr(_testcapi, "set_nomemory")
except ImportError:
    AVAILABLE = False
REQUIRED = os.environ.get("ZORVIK_TEST_REQUIRE_NOMEMORY") == "1"
MISSING = "the interpreter has no allocation fault injection (_testcapi.set_nomemory)"


def needs_hook(test):
    """Decorator of a test class or method: it runs where the hook is, fails
    where the hook is missing and required, and skips otherwise."""
    if AVAILABLE:
        return test
    if not REQUIRED:
        return unittest.skip(MISSING)(test)

    def fail(*args, **kwargs):
        raise AssertionError(MISSING + ", which ZORVIK_TEST_REQUIRE_NOMEMORY=1 requires")
    if isinstance(test, type):
        test.setUpClass = classmethod(fail)
        return test
    return functools.wraps(test)(fail)
