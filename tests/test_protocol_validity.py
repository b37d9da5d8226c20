"""Validity of the protocol types when a host table fails to bind, each case
in a fresh interpreter (tables are bound once per process): the type that
owns the table raises the binding TypeError, the types relying on it the
chained "one or more refereced type is not initialized"."""
import json
import os
import tempfile
import unittest

from support import standin
from support.procs import run_python

INTEROP = "Zorvik.Tiblor.Interop."
NO_CONSTRUCTOR = ["TypeError", "type has no available constructor", None, None]
REFERENCED = "one or more refereced type is not initialized"

PROBE = """
import json
import _protocols_objects as native
import zorvik.imaging
from support import standin
from support.outcomes import attempt
interop = zorvik.imaging._tiblor._interop
TYPES = ["_IDisposableWrapper", "_IterWrapper", "_IterableWrapper", "_IColWrapper", "_IListWrapper",
         "_ArrayWrapper", "_ArrListWrapper", "_ColBaseWrapper", "_RoColBaseWrapper"]
TAGS = ["idisposable", "iter", "iterable", "icollection", "ilist", "array", "arrlist", "colbase", "rocolbase"]

def report():
    return {
        "creation": {name: attempt(getattr(interop, name)) for name in TYPES},
        "reports": {tag: list(native.report(tag)) for tag in TAGS},
        "guards": {tag: attempt(lambda: native.guard(tag)) for tag in TAGS},
    }
"""


def binding_error(managed_class, method, status=standin.METHOD_NOT_FOUND):
    return ("While initializing the host for the '%s%s (Assembly=WrpInterop.Zorvik.Imaging)' type, an error "
            "occurred - Method '%s' not found (error=%d)" % (INTEROP, managed_class, method, status))


def own_failure(text):
    return ["TypeError", text, None, None]


def referenced_failure(text):
    return ["TypeError", REFERENCED, "TypeError", text]


class ValidityTest(unittest.TestCase):
    def probe(self, *snippets, **variables):
        done = run_python(PROBE, *snippets, **variables)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        return json.loads(done.stdout.decode().splitlines()[-1])

    def test_a_failed_enumerable_table(self):
        text = binding_error("SiApiEnumerable", "GetEnumerator")
        found = self.probe("print(json.dumps(report()))",
                           ZORVIK_STANDIN_FAIL_BIND=INTEROP + "SiApiEnumerable:GetEnumerator")
        dependent = ["_IColWrapper", "_IListWrapper", "_ArrayWrapper", "_ArrListWrapper", "_ColBaseWrapper",
                     "_RoColBaseWrapper"]
        expected = {name: referenced_failure(text) for name in dependent}
        expected.update(_IterableWrapper=own_failure(text), _IDisposableWrapper=NO_CONSTRUCTOR,
                        _IterWrapper=NO_CONSTRUCTOR)
        self.assertEqual(found["creation"], expected)
        # an interface protocol reports its own table, a class protocol its whole state
        self.assertEqual(found["reports"], {
            "idisposable": [False, "untouched"], "iter": [False, "untouched"], "iterable": [True, text],
            "icollection": [False, "untouched"], "ilist": [False, "untouched"], "array": [True, text],
            "arrlist": [True, text], "colbase": [True, text], "rocolbase": [True, text]})
        self.assertEqual(found["guards"]["ilist"], referenced_failure(text))
        self.assertEqual(found["guards"]["iterable"], own_failure(text))
        self.assertIsNone(found["guards"]["idisposable"])

    def test_what_checks_validity(self):
        text = binding_error("SiApiCntList", "Pop", -5)
        found = self.probe("""
            live = standin.live_handles()
            resource = native.to_py("idisposable", 0, standin.new_protocol_object("list"))
            L = interop._IListWrapper
            checks = {
                "to_py": attempt(lambda: native.to_py("ilist", 0, standin.new_protocol_object("list"))),
                "foreign": attempt(lambda: native.to_clr("ilist", resource)),
                "python form": attempt(lambda: native.to_clr("ilist", [1])),
                "type_of": attempt(L._type_of), "cast_to": attempt(lambda: L._cast_to(None)),
                "cast_as": attempt(lambda: L._cast_as(resource)), "is_assignable": attempt(lambda: L._is_assignable(1)),
                "reinterpret": attempt(lambda: L._reinterpret_obj(1)),
                "colbase reinterpret": attempt(lambda: interop._ColBaseWrapper._reinterpret_obj(None)),
            }
            del resource
            checks["handles"] = standin.live_handles() - live
            print(json.dumps(checks))
            """, ZORVIK_STANDIN_FAIL_BIND=INTEROP + "SiApiCntList:Pop=-5")
        self.assertEqual(found, {
            "to_py": own_failure(text), "foreign": own_failure(text), "python form": None,
            "type_of": own_failure(text), "cast_to": own_failure(text), "cast_as": own_failure(text),
            "is_assignable": own_failure(text),
            "reinterpret": ["TypeError", "cannot convert from  'int' to "
                            "'zorvik.imaging._tiblor._interop._IListWrapper'", None, None],
            "colbase reinterpret": referenced_failure(text),
            "handles": 0,
        })

    def test_binding_stops_at_the_failed_entry_and_happens_once(self):
        with tempfile.TemporaryDirectory() as folder:
            log = os.path.join(folder, "binds")
            found = self.probe("""
                first = attempt(interop._IListWrapper)
                print(json.dumps([first, attempt(interop._IListWrapper), attempt(interop._ArrListWrapper)]))
                """, ZORVIK_STANDIN_FAIL_BIND=INTEROP + "SiApiCntList:Pop", ZORVIK_STANDIN_BIND_LOG=log)
            records = [r for r in standin.read_bind_log(log) if r.class_name == INTEROP + "SiApiCntList"]
        text = binding_error("SiApiCntList", "Pop")
        self.assertEqual(found, [own_failure(text), own_failure(text), NO_CONSTRUCTOR])
        self.assertEqual([r.method for r in records],
                         ["SqGetItem", "SqGetItemNoCheck", "SqSetItem", "SqSetItemNoCheck", "Add", "Insert", "Remove",
                          "RemoveAt", "Pop"])
        self.assertEqual([r.status for r in records], [0] * 8 + [standin.METHOD_NOT_FOUND])

    def test_an_enumerator_protocol_failed_before_first_use(self):
        # failed through the control API once the module runs, before any
        # enumeration: every iteration refuses and releases the enumerator
        text = binding_error("SiApiEnumerator", "btp_CastAs", -7)
        found = self.probe("""
            standin.fail_bind("Zorvik.Tiblor.Interop.SiApiEnumerator", "btp_CastAs", -7)
            x = native.to_py("ilist", 0, standin.new_protocol_object("list", [1, 2]))
            c = native.to_py("icollection", 0, standin.new_protocol_object("collection", [1, 2]))
            live = standin.live_handles()
            print(json.dumps([attempt(lambda: iter(x)), attempt(lambda: list(x)), attempt(lambda: c * 2),
                              attempt(interop._IterWrapper), x * 2, standin.live_handles() - live]))
            """)
        # a list reads itself by index; a collection through an enumerator
        self.assertEqual(found, [own_failure(text), own_failure(text), own_failure(text), own_failure(text),
                                 [1, 2, 1, 2], 0])


if __name__ == "__main__":
    unittest.main()
