"""A class with nested enumerations is handed out only with them.  Its nested
enumerations are made (by the enum module, Python code) after its readying:
Python code that runs there and asks the namespace for the class gets
ImportError "the type '<class>' is being registered" until they are entered in
it, never the class without them.  A forked child of one interpreter is held
at each call into the enum module in turn during the namespace's first use,
and asks there for every class of the namespace that has nested enumerations."""
import json
import unittest

from support.procs import run_python

# Every case starts fresh interpreters: nothing to repeat in one process.
REPEATABLE = False

SWEEP = """
import enum, json, os, sys
import zorvik.imaging as imaging
from support.procs import forked_answer

path = %r
def namespace():
    module = imaging
    for part in path.split("."):
        module = getattr(module, part)
    return module

def nested_of(cls):
    return sorted(name for name, value in vars(cls).items()
                  if isinstance(value, type) and issubclass(value, enum.Enum))

def child(point, write):
    # The k-th call into the enum module during the first use; point 0 only
    # counts them and names the owners.
    calls, seen = [0], []
    def hook(frame, event, arg):
        if event != "call" or not frame.f_code.co_filename.endswith("enum.py"):
            return
        calls[0] += 1
        if calls[0] != point:
            return
        sys.setprofile(None)
        for owner, nested in owners:
            try:
                cls = getattr(namespace(), owner)
                seen.append([owner, "class", nested_of(cls) == nested])
            except ImportError as error:
                seen.append([owner, "ImportError", str(error)])
            except AttributeError as error:
                seen.append([owner, "AttributeError", str(error)])
    sys.setprofile(hook)
    module = namespace()
    names = dir(module)
    sys.setprofile(None)
    found = [[name, nested_of(getattr(module, name))] for name in names
             if isinstance(getattr(module, name), type) and nested_of(getattr(module, name))]
    os.write(write, json.dumps({"calls": calls[0], "seen": seen, "owners": found}).encode())

def fork(point):
    return json.loads(forked_answer(lambda write: child(point, write)).decode())

owners = []
counted = fork(0)
owners = counted["owners"]
points = [fork(point) for point in range(1, counted["calls"] + 1)]
print(json.dumps({"owners": owners, "calls": counted["calls"], "seen": [point["seen"] for point in points],
                  "after": [point["owners"] for point in points]}))
"""


class NestedEnumerationsTest(unittest.TestCase):
    def test_a_class_is_handed_out_only_with_its_nested_enumerations(self):
        for path, expected in (("fileformats.emf.emf.records", {"EmfBlendFunction", "EmfCommentRecordType",
                                                                  "EmfCommentEmfSpool", "EmfSetLayout"}),
                               ("fileformats.emf.emfplus.objects", {"EmfPlusRegionNodeChildNodes"})):
            with self.subTest(namespace=path):
                done = run_python(SWEEP % path, timeout=300)
                self.assertEqual(done.returncode, 0, done.stderr.decode()[-3000:])
                seen = json.loads(done.stdout.decode().splitlines()[-1])
                self.assertEqual({owner for owner, _ in seen["owners"]}, expected)
                self.assertGreater(seen["calls"], 0)
                being_registered = 0
                for point, outcomes in enumerate(seen["seen"], 1):
                    self.assertEqual(len(outcomes), len(expected), point)
                    for owner, kind, value in outcomes:
                        if kind == "class":
                            self.assertTrue(value, "%s handed out without its nested enumerations at call %d"
                                            % (owner, point))
                            continue
                        self.assertEqual(kind, "ImportError", (owner, point, value))
                        self.assertEqual(value, "the type 'zorvik.imaging.%s.%s' is being registered"
                                         % (path, owner))
                        being_registered += 1
                self.assertGreater(being_registered, 0)
                for owners in seen["after"]:
                    self.assertEqual(owners, seen["owners"])


if __name__ == "__main__":
    unittest.main()
