"""Module-level check that a test module leaves no managed handle behind:
`from support.leaks import setUpModule, tearDownModule` in the test module."""
import gc

from support import standin

_handles_at_start = None


def setUpModule():
    global _handles_at_start
    _handles_at_start = standin.live_handles()


def tearDownModule():
    gc.collect()
    leaked = standin.live_handles() - _handles_at_start
    if leaked:
        raise AssertionError("%d managed handles leaked" % leaked)
