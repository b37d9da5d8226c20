"""Binding of the list-interface and collection-interface tables of String,
each case in a fresh interpreter (tables bind once per process): the bind log
in each template's entry order, a failure at the first, a middle and the last
entry of either table raising the binding text from every use of the types
it serves (for the list interface chained under "one or more refereced type
is not initialized" when the failing table is the collection interface's),
and `_reinterpret_obj` refusing in every state."""
import unittest

from test_generic_list_binding import bound_methods, logged_binding, probe_report
from test_generic_validity import GENERIC, REFERENCED, binding_error

REPEATABLE = False
ILIST_ENTRIES = ["SqGetItem", "SqGetItemNoCheck", "SqSetItem", "SqSetItemNoChek", "Insert", "RemoveAt", "Pop",
                 "SqInplaceConcat", "SqInplaceRepeat", "MpSetItems", "MpRemoveItems", "Reverse", "Sort", "IndexBy",
                 "CountOf", "btp_TypeOf", "btp_CastTo", "btp_CastAs", "btp_IsAssignable"]
ICOL_ENTRIES = ["SqLength", "Add", "Remove", "Clear", "SqInplaceConcat", "SqInplaceRepeat", "SqContains", "CountOf",
                "btp_TypeOf", "btp_CastTo", "btp_CastAs", "btp_IsAssignable"]
ILIST, ICOL = "SiApiCntList_B3A70401", "SiApiCntCollection_B3A70401"

PROBE = """
import json
import _core_objects
import zorvik.imaging as imaging
from support import standin
from support.outcomes import attempt
ILIST = imaging._tiblor._generic._IListWrapper_B3A70401
ICOL = imaging._tiblor._generic._IColWrapper_B3A70401

def use(seen_as=ILIST):
    wrapped = _core_objects.wrap("sealed", standin.new_generic_list("B3A70401"), seen_as)
    wrapped.append("p")
    return list(wrapped)

def report():
    before = standin.live_handles()
    found = {
        "use": attempt(use),
        "create": attempt(ILIST),
        "type_of": attempt(ILIST._type_of),
        "assignable": attempt(lambda: ILIST._is_assignable(None)),
        "reinterpret": attempt(lambda: ILIST._reinterpret_obj(None)),
        "collection_use": attempt(lambda: use(ICOL)),
        "collection_type_of": attempt(ICOL._type_of),
    }
    found["handles_left"] = standin.live_handles() - before
    return found
"""
REFUSED_REINTERPRETATION = ["TypeError", "cannot convert from  'NoneType' to "
                            "'zorvik.imaging._tiblor._generic._IListWrapper_B3A70401'", None, None]


class BindingTest(unittest.TestCase):
    def probe(self, **variables):
        return probe_report(self, PROBE, **variables)

    def test_bind_log_in_entry_order(self):
        records = logged_binding(self, PROBE)
        self.assertEqual(bound_methods(records, ILIST), ILIST_ENTRIES)
        self.assertEqual(bound_methods(records, ICOL), ICOL_ENTRIES)
        # the list interface's table, then the collection interface's, then the enumerable's
        order = [record.class_name for record in records if record.class_name.startswith(GENERIC)]
        first = [name for index, name in enumerate(order) if name not in order[:index]]
        self.assertEqual(first[:3], [GENERIC + ILIST, GENERIC + ICOL, GENERIC + "SiApiEnumerable_B3A70401"])
        self.assertEqual(bound_methods(records, "SiApiCntList_4559CA34"), [])  # nothing binds before its first use

    def test_failures_at_the_first_a_middle_and_the_last_entry(self):
        for managed_class, methods, cause in ((ILIST, ("SqGetItem", "Pop", "btp_IsAssignable"), False),
                                              (ICOL, ("SqLength", "SqInplaceConcat", "btp_IsAssignable"), True)):
            for method in methods:
                with self.subTest(managed_class=managed_class, method=method):
                    text = binding_error(managed_class, method, status=-5)
                    found = self.probe(ZORVIK_STANDIN_FAIL_BIND="%s%s:%s=-5" % (GENERIC, managed_class, method))
                    refused = ["TypeError", REFERENCED, "TypeError", text] if cause else \
                        ["TypeError", text, None, None]
                    for use in ("use", "create", "type_of", "assignable"):
                        self.assertEqual(found[use], refused, use)
                    # the collection interface's own table is the collection type's own failure
                    collection = ["TypeError", text, None, None] if cause else None
                    for use in ("collection_use", "collection_type_of"):
                        self.assertEqual(found[use], collection, use)
                    self.assertEqual(found["reinterpret"], REFUSED_REINTERPRETATION)
                    self.assertEqual(found["handles_left"], 0)


if __name__ == "__main__":
    unittest.main()
