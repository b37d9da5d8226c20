"""The operator new that fails on request (tests/preload/failing_new.cpp),
preloaded into scenario interpreters so that C++ allocations of the module
and the stand-in throw std::bad_alloc one after the other."""
import os
import sys

LIBRARY = os.environ.get("ZORVIK_TEST_FAILING_NEW", "")
# The sanitizers replace operator new themselves.
SANITIZED = "asan" in os.environ.get("LD_PRELOAD", "") or "ASAN_OPTIONS" in os.environ
USABLE = bool(LIBRARY) and sys.platform.startswith("linux") and not SANITIZED
UNUSABLE = "needs the preloaded operator new"

# Scenario code: fail_new_after(n) makes the allocation after the next n
# fail once; -1 lets every one through.
SETUP = """
    import ctypes
    fail_new_after = ctypes.CDLL(None).zorvik_fail_new_after
    fail_new_after.argtypes = [ctypes.c_long]
"""
