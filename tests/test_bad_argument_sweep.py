"""Bad input over every entry: each presented constructor, method and setter
of every catalogued type, given an argument no converter takes at one
position (valid ones elsewhere), refuses it with TypeError before any
managed entry runs, and leaves no managed handle behind.  The randomised
converter tests (test_bad_input) vary the values; this sweep varies the
member."""
import gc
import unittest

from support import standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401
from test_fault_sweep import FolderSweepCase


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


class BadArgumentSweep(FolderSweepCase):
    def test_every_member_refuses_an_unconvertible_argument(self):
        swept = 0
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
                    swept += 1
        self.summary("bad arguments: %d argument positions swept over %d types" % (swept, len(self.model.types)))
        self.assertGreater(swept, 6000)


if __name__ == "__main__":
    unittest.main()
