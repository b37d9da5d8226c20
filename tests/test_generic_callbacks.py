"""The table of Python-sequence callback tables the module registers, reached
by position as the managed side reaches it.  No callback is built yet: every
slot, of a waiting element type or a ready one, raises NotImplementedError
naming itself, so that positions never move."""
import ctypes
import os
import sys
import unittest

import zorvik.imaging  # noqa: F401  (registers the tables with the stand-in)
from support import standin

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools"))
import generic  # noqa: E402  (tools/ is not a package)

I32, PTR, OBJ = ctypes.c_int32, ctypes.c_void_p, ctypes.py_object
# The signature of each slot, by the arguments the managed side passes.
SIGNATURES = {
    "get_item": {"pylist": (OBJ, I32, PTR), "pyseq": (OBJ, I32, PTR, PTR)},
    "iter_next": {"pyiter": (OBJ, PTR, PTR)},
    "set_item": {"pylist": (OBJ, I32, PTR)}, "insert": {"pylist": (OBJ, I32, PTR)},
    "add": {"pylist": (OBJ, PTR)}, "remove": {"pylist": (OBJ, PTR)},
    "contains": {"pylist": (OBJ, PTR), "pyseq": (OBJ, PTR)}, "index_of": {"pylist": (OBJ, PTR), "pyseq": (OBJ, PTR)},
}


def registered_tables():
    index = standin.registrations().index("SetPyGenericCallbacks")
    return ctypes.cast(standin.registered_table(index), ctypes.POINTER(ctypes.c_void_p))


def call_slot(table, slot, access, target):
    """Calls one slot with arguments of its signature, the interpreter lock
    held; a pending error is raised."""
    signature = SIGNATURES[slot][access]
    function = ctypes.PYFUNCTYPE(I32, *signature)(table)
    args = [target if kind is OBJ else 0 for kind in signature]
    keep, out = ctypes.c_void_p(), (ctypes.c_uint64 * 2)()
    if access != "pylist" and slot in ("get_item", "iter_next"):
        args[-2:] = [ctypes.addressof(keep), ctypes.addressof(out)]
    elif slot == "get_item":
        args[-1] = ctypes.addressof(out)
    return function(*args)


class GenericCallbackTablesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tables = generic.load(os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                                               "api")).callback_tables()

    def test_is_the_eighth_registration(self):
        self.assertEqual(standin.registrations().index("SetPyGenericCallbacks"), 7)

    def test_every_slot_of_every_position_names_itself(self):
        registered = registered_tables()
        seen = set()
        for position, table in enumerate(self.tables):
            self.assertTrue(registered[position], position)
            seen.add(registered[position])
            slots = ctypes.cast(registered[position], ctypes.POINTER(ctypes.c_void_p))
            for number, (slot, _) in enumerate(table.slots):
                with self.subTest(position=position, slot=slot):
                    target = [1, 2]
                    before = sys.getrefcount(target)
                    with self.assertRaises(NotImplementedError) as caught:
                        call_slot(slots[number], slot, table.access, target)
                    self.assertEqual(str(caught.exception), "the callback '%s' is not available in this build"
                                     % table.function(slot))
                    self.assertEqual(sys.getrefcount(target), before)
        self.assertEqual(len(seen), 124)

    def test_ready_and_waiting_positions(self):
        # A ready element type (Int32 at 52, Point's iterator at 42) answers
        # as a waiting one (ICmxDocElement at 7 and 70) until its callbacks
        # are built.
        registered = registered_tables()
        for position, number, access, slot, code in ((52, 0, "pylist", "get_item", "1C150A13"),
                                                     (42, 0, "pyiter", "iter_next", "1345708E"),
                                                     (7, 6, "pylist", "index_of", "E27021A2"),
                                                     (70, 2, "pyseq", "index_of", "E27021A2")):
            name = "fn_clbk_%s_%s_%s" % (access, code, slot)
            with self.subTest(name):
                slots = ctypes.cast(registered[position], ctypes.POINTER(ctypes.c_void_p))
                with self.assertRaisesRegex(NotImplementedError, "'%s'" % name):
                    call_slot(slots[number], slot, access, [])

if __name__ == "__main__":
    unittest.main()
