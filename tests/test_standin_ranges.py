"""The stand-in's IntRange reading an Int32 array handed over as a Python
list or sequence, item by item through the collection callbacks the module
registered, as a managed Int32[] parameter reads one."""
import ctypes
import unittest

import zorvik.imaging  # noqa: F401  (registers the callbacks with the stand-in)

from support import standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401

INT_RANGE = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_IntRange_E13FB1F9"
LIST, SEQUENCE = 2, 3


def int_range_entry(method, restype, *argtypes):
    return standin.managed_function(INT_RANGE, method, restype, *argtypes)


free_instance = standin.managed_function("Zorvik.Tiblor.Interop.ExchangeHost", "FreeInstance", None, ctypes.c_void_p)
new_range = int_range_entry("ctor_002_IntRange", ctypes.c_void_p, ctypes.POINTER(standin.VariantArg))
get_range = int_range_entry("get_Range", ctypes.c_void_p, ctypes.c_void_p)


def range_of(kind, items):
    return new_range(ctypes.byref(standin.VariantArg(kind, id(items))))


class PythonItemsTest(unittest.TestCase):
    def test_lists_and_sequences_become_int32_arrays(self):
        for kind, items in [(LIST, [1, -3, 2 ** 31 - 1]), (LIST, []), (SEQUENCE, (4, 5)), (SEQUENCE, range(3))]:
            with self.subTest(kind=kind, items=items):
                handle = range_of(kind, items)
                array = get_range(handle)
                self.assertEqual(standin.generic_items(array), [str(item) for item in items])
                free_instance(array)
                free_instance(handle)

    def test_items_that_are_no_int32_fail_the_call(self):
        cast = "Proxy error(System.InvalidCastException): Specified cast is not valid."
        overflow = "Proxy error(System.OverflowException): Value was either too large or too small for an Int32."
        for kind, items, message in [(LIST, [1, "2"], cast), (SEQUENCE, (1.5,), cast), (LIST, [True], cast),
                                     (LIST, [2 ** 31], overflow), (SEQUENCE, (-2 ** 31 - 1,), overflow)]:
            with self.subTest(items=items):
                with self.assertRaises(RuntimeError) as raised:
                    range_of(kind, items)
                self.assertEqual(str(raised.exception), message)


if __name__ == "__main__":
    unittest.main()
