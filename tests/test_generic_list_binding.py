"""Binding of the generic list tables, each case in a fresh interpreter
(tables bind once per process): the bind log in the template's entry order,
and a failure at the first, a middle and the last entry raising the binding
text from every use, chained under "one or more refereced type is not
initialized" where the failure is the code's enumerable table; a result
that cannot be wrapped is released."""
import json
import os
import tempfile
import unittest

from support import standin
from support.procs import run_python
from test_generic_validity import GENERIC, REFERENCED, binding_error

REPEATABLE = False
LIST_ENTRIES = ["SqLength", "Add", "Remove", "Clear", "SqContains", "SqGetItem", "SqGetItemNoCheck", "SqSetItem",
                "SqSetItemNoChek", "Insert", "RemoveAt", "Pop", "SqInplaceConcat", "SqInplaceRepeat", "MpSetItems",
                "MpRemoveItems", "Reverse", "Sort", "IndexBy", "CountOf", "EnsureCapacity", "btp_TypeOf",
                "btp_CastTo", "btp_ReInterpretObj", "btp_CastAs", "btp_IsAssignable"]

PROBE = """
import json
import _core_objects
import zorvik.imaging as imaging
from support import standin
from support.outcomes import attempt
generic = imaging._tiblor._generic

def use_int32():
    wrapped = _core_objects.wrap("sealed", standin.new_generic_list("1C150A13"), generic._ListWrapper_1C150A13)
    wrapped.append(4)
    return list(wrapped)

def report():
    before = standin.live_handles()
    found = {
        "use": attempt(use_int32),
        "create": attempt(generic._ListWrapper_1C150A13),
        "type_of": attempt(generic._ListWrapper_1C150A13._type_of),
        "assignable": attempt(lambda: generic._ListWrapper_1C150A13._is_assignable(None)),
        "other_code": attempt(generic._ListWrapper_FAEE3A42._type_of),
    }
    found["handles_left"] = standin.live_handles() - before
    return found
"""


def bound_methods(records, managed_class):
    return [record.method for record in records if record.class_name == GENERIC + managed_class]


def probe_report(test, probe, **variables):
    """What report() of `probe` found in a fresh interpreter with these variables."""
    done = run_python(probe, "print(json.dumps(report()))", **variables)
    output = done.stdout.decode().splitlines()
    test.assertEqual((done.returncode, len(output) > 0), (0, True), done.stderr.decode())
    return json.loads(output[-1])


def logged_binding(test, probe):
    """The bind log records of a fresh interpreter running `probe`, whose
    use left no error and no handle."""
    with tempfile.TemporaryDirectory() as folder:
        found = probe_report(test, probe, ZORVIK_STANDIN_BIND_LOG=os.path.join(folder, "bind.log"))
        records = standin.read_bind_log(os.path.join(folder, "bind.log"))
    test.assertEqual((found["use"], found["handles_left"]), (None, 0))
    return records


class BindingTest(unittest.TestCase):
    def probe(self, **variables):
        return probe_report(self, PROBE, **variables)

    def test_bind_log_in_entry_order(self):
        records = logged_binding(self, PROBE)
        self.assertEqual(bound_methods(records, "SiApiList_1C150A13"), LIST_ENTRIES)
        self.assertEqual(bound_methods(records, "SiApiList_36D2EF95"), [])  # nothing binds before its first use

    def test_failures_at_the_first_a_middle_and_the_last_entry(self):
        for method in ("SqLength", "Pop", "btp_IsAssignable"):
            with self.subTest(method=method):
                text = binding_error("SiApiList_1C150A13", method, status=-5)
                found = self.probe(ZORVIK_STANDIN_FAIL_BIND=GENERIC + "SiApiList_1C150A13:%s=-5" % method)
                refused = ["TypeError", text, None, None]
                for use in ("use", "create", "type_of", "assignable"):
                    self.assertEqual(found[use], refused, use)
                self.assertEqual(found["handles_left"], 0)
                self.assertIsNone(found["other_code"])

    def test_a_failed_enumerable_table_is_a_referenced_failure(self):
        text = binding_error("SiApiEnumerable_1C150A13", "GetEnumerator")
        found = self.probe(ZORVIK_STANDIN_FAIL_BIND=GENERIC + "SiApiEnumerable_1C150A13:GetEnumerator")
        chained = ["TypeError", REFERENCED, "TypeError", text]
        self.assertEqual(found["create"], chained)
        self.assertEqual(found["use"], chained)
        self.assertEqual(found["type_of"], chained)
        self.assertEqual(found["handles_left"], 0)
        self.assertIsNone(found["other_code"])


if __name__ == "__main__":
    unittest.main()
