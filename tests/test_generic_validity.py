"""Binding of the generic enumerator and enumerable tables, each case in a
fresh interpreter (tables bind once per process): the bind log in the
tables' entry order, and a failure at the first, a middle and the last
entry raising the binding text, chained under "one or more refereced type
is not initialized" where the failure is the disposable protocol's."""
import json
import os
import tempfile
import unittest

from support import standin
from support.procs import run_python

REPEATABLE = False
GENERIC = "Zorvik.Tiblor.Generic."
REFERENCED = "one or more refereced type is not initialized"
ENUMERATOR_ENTRIES = ["MoveNext", "btp_TypeOf", "btp_CastTo", "btp_CastAs", "btp_IsAssignable"]
TYPED_ENUMERABLE_ENTRIES = ["GetEnumerator", "btp_TypeOf", "btp_CastTo", "btp_CastAs", "btp_IsAssignable"]

PROBE = """
import json
import _core_objects
import zorvik.imaging as imaging
import zorvik.lumiret as lumiret
from support import generic_standin as gs
from support import standin
from support.outcomes import attempt
generic = imaging._tiblor._generic

def iterate_int32():
    source = gs.new_sequence("1C150A13", [1, 2])
    wrapped = _core_objects.wrap("sealed", source, generic._IterableWrapper_1C150A13)
    return list(wrapped)

def report():
    before = standin.live_handles()
    found = {
        "iterate": attempt(iterate_int32),
        "create_iter": attempt(generic._IterWrapper_1C150A13),
        "type_of_iter": attempt(generic._IterWrapper_1C150A13._type_of),
        "type_of_iterable": attempt(generic._IterableWrapper_1C150A13._type_of),
        "other_code": attempt(lambda: generic._IterWrapper_B3A70401._is_assignable(None)),
    }
    found["handles_left"] = standin.live_handles() - before
    return found
"""


def binding_error(managed_class, method, status=standin.METHOD_NOT_FOUND, namespace=GENERIC):
    return ("While initializing the host for the '%s%s (Assembly=WrpInterop.Zorvik.Imaging)' type, an error "
            "occurred - Method '%s' not found (error=%d)" % (namespace, managed_class, method, status))


class BindingTest(unittest.TestCase):
    def probe(self, **variables):
        done = run_python(PROBE, "print(json.dumps(report()))", **variables)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        return json.loads(done.stdout.decode().splitlines()[-1])

    def test_bind_log_in_entry_order(self):
        with tempfile.TemporaryDirectory() as folder:
            log = os.path.join(folder, "bind.log")
            found = self.probe(ZORVIK_STANDIN_BIND_LOG=log)
            records = standin.read_bind_log(log)
        self.assertIsNone(found["iterate"])
        self.assertEqual(found["handles_left"], 0)
        by_class = {}
        for record in records:
            if record.class_name.startswith(GENERIC):
                by_class.setdefault(record.class_name[len(GENERIC):], []).append(record.method)
        self.assertEqual(by_class["SiApiEnumerable_1C150A13"], TYPED_ENUMERABLE_ENTRIES)
        self.assertEqual(by_class["SiApiEnumerator_1C150A13"], ENUMERATOR_ENTRIES)
        self.assertEqual(by_class["SiApiEnumerator_B3A70401"], ENUMERATOR_ENTRIES)
        # nothing binds before its first use
        self.assertNotIn("SiApiEnumerator_1345708E", by_class)

    def test_enumerator_failures_at_the_first_a_middle_and_the_last_entry(self):
        for method in ("MoveNext", "btp_CastTo", "btp_IsAssignable"):
            with self.subTest(method=method):
                text = binding_error("SiApiEnumerator_1C150A13", method)
                found = self.probe(ZORVIK_STANDIN_FAIL_BIND=GENERIC + "SiApiEnumerator_1C150A13:" + method)
                refused = ["TypeError", text, None, None]
                self.assertEqual(found["create_iter"], refused)
                self.assertEqual(found["type_of_iter"], refused)
                # iter() obtains the managed enumerator, cannot wrap it, and releases it
                self.assertEqual(found["iterate"], refused)
                self.assertEqual(found["handles_left"], 0)
                # the enumerable and the other codes are untouched
                self.assertIsNone(found["type_of_iterable"])
                self.assertIsNone(found["other_code"])

    def test_typed_enumerable_failures_at_the_first_a_middle_and_the_last_entry(self):
        for method in TYPED_ENUMERABLE_ENTRIES[::2]:
            with self.subTest(method=method):
                text = binding_error("SiApiEnumerable_1C150A13", method, status=-7)
                found = self.probe(ZORVIK_STANDIN_FAIL_BIND=GENERIC + "SiApiEnumerable_1C150A13:%s=-7" % method)
                self.assertEqual(found["type_of_iterable"], ["TypeError", text, None, None])
                self.assertIsNone(found["type_of_iter"])
                self.assertEqual(found["handles_left"], 0)

    def test_a_failed_disposable_protocol_is_a_referenced_failure_of_every_enumerator(self):
        text = binding_error("SiApiDisposable", "btp_TypeOf", namespace="Zorvik.Tiblor.Interop.")
        found = self.probe(ZORVIK_STANDIN_FAIL_BIND="Zorvik.Tiblor.Interop.SiApiDisposable:btp_TypeOf")
        chained = ["TypeError", REFERENCED, "TypeError", text]
        self.assertEqual(found["create_iter"], chained)
        self.assertEqual(found["iterate"], chained)
        self.assertEqual(found["other_code"], chained)
        self.assertEqual(found["handles_left"], 0)
        # an enumerable relies on its own table alone
        self.assertIsNone(found["type_of_iterable"])


if __name__ == "__main__":
    unittest.main()
