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
# fail once (-1 lets every one through); sweep(action) runs the action with
# each allocation failing in turn.
SETUP = """
    import ctypes
    fail_new_after = ctypes.CDLL(None).zorvik_fail_new_after
    fail_new_after.argtypes = [ctypes.c_long]

    def sweep(action, described=lambda error: type(error).__name__, stops=lambda outcomes: False, limit=5000):
        '''action() with the first, second, ... C++ allocation failing, until
        one run needs none of them (or `stops` says so of the outcomes so
        far): what each run raised, as `described` gives it ("ok": nothing).'''
        outcomes = []
        for count in range(limit):
            fail_new_after(count)
            try:
                action()
            except BaseException as error:
                outcomes.append(described(error))
            else:
                outcomes.append("ok")
            finally:
                fail_new_after(-1)
            if outcomes[-1] == "ok" or stops(outcomes):
                break
        return outcomes
"""
