"""Bad input over every entry: each presented constructor, method and setter
of every catalogued type, given an argument no converter takes at one
position (valid ones elsewhere), refuses it with TypeError before any
managed entry runs, and leaves no managed handle behind.  The randomised
converter tests (test_bad_input) vary the values; this sweep varies the
member."""
import collections
import gc
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools"))
import catalogue  # noqa: E402  (tools/ is not a package)

from support import standin  # noqa: E402
from support.leaks import setUpModule, tearDownModule  # noqa: E402,F401
from test_fault_sweep import FolderSweepCase  # noqa: E402


class Unconvertible:
    """No converter takes it: no number, text, buffer, sequence, handle or
    Python implementation of an interface."""


def bad_calls(model, item):
    """(member label, converter, prepare) of each argument position of each
    member the item presents itself; prepare() gives the call with the bad
    argument at that position."""
    def with_bad(params, position, target):
        arguments = model.arguments(params)
        arguments[position] = Unconvertible()
        return lambda: target(*arguments)

    for attempt in model.ready_constructors(item):
        for position, (_, converter) in enumerate(attempt["params"]):
            yield ("%s(...)" % item.name, converter,
                   lambda params=attempt["params"], position=position: with_bad(params, position, item.python))
    for method in item.entry["methods"]:
        for instance, attempts in model.method_forms(item, method):
            for overload, owner in attempts:
                if owner is not item:
                    continue  # the declaring type's sweep has it
                for position, (_, converter) in enumerate(overload["params"]):
                    def prepare(params=overload["params"], position=position, instance=instance,
                                python=method["python"]):
                        target = getattr(model.instance(item) if instance else item.python, python)
                        return with_bad(params, position, target)
                    yield "%s.%s" % (item.name, method["python"]), converter, prepare
    for prop in model.presented_properties(item):
        if prop["set"] is not None:
            def prepare(python=prop["python"]):
                instance = model.instance(item)
                return lambda: setattr(instance, python, Unconvertible())
            yield "%s().%s = ..." % (item.name, prop["python"]), prop.get("set_value", prop["value"]), prepare
    for member in model.presented_statics(item):
        if member.get("set"):
            yield ("%s.set_%s(...)" % (item.name, member["python"]), member["value"],
                   lambda python=member["python"], converter=member["value"]:
                   with_bad([("value", converter)], 0, getattr(item.python, "set_" + python)))


def catalogued_positions(namespaces):
    """{namespace: argument positions} the catalogue states for its types'
    own members: every parameter of every constructor and overload, and one
    for each property or static with a setter.  Read from the catalogue
    alone, so that a sweep leaving out a namespace or a member falls short."""
    found = collections.Counter()
    for data in namespaces:
        for entry in data["types"]:
            overloads = list(entry["constructors"])
            for method in entry["methods"]:
                for key in ("overloads", "static_overloads", "instance_overloads"):
                    overloads += method.get(key, [])
            found[data["namespace"]] += sum(len(overload["params"]) for overload in overloads)
            found[data["namespace"]] += sum(1 for prop in entry["properties"] if prop["set"] is not None)
            found[data["namespace"]] += sum(1 for member in entry["statics"] if member.get("set"))
    return +found


class BadArgumentSweep(FolderSweepCase):
    def test_every_member_refuses_an_unconvertible_argument(self):
        self.maxDiff = None  # the difference names the namespace left out
        swept = collections.Counter()
        for item in self.model.types:
            for label, converter, prepare in bad_calls(self.model, item):
                with self.subTest(member=label, converter=converter):
                    live, bad = standin.live_handles(), standin.bad_handle_count()
                    call = prepare()
                    standin.clear_call_log()
                    standin.enable_call_log()
                    try:
                        with self.assertRaises(TypeError):
                            call()
                    finally:
                        standin.enable_call_log(False)
                    # Only type questions (assignability of the valid arguments) may reach the managed side.
                    self.assertEqual([line for line in standin.call_log() if ".btp_" not in line], [])
                    del call
                    if standin.live_handles() != live:
                        gc.collect()
                    self.assertEqual(standin.live_handles(), live, "managed handles leaked or lost")
                    self.assertEqual(standin.bad_handle_count(), bad, "bad handle use")
                    swept[item.namespace] += 1
        self.summary("bad arguments: %d argument positions swept over %d types"
                     % (sum(swept.values()), len(self.model.types)))
        self.assertEqual(dict(swept), dict(catalogued_positions(catalogue.load())))


if __name__ == "__main__":
    unittest.main()
