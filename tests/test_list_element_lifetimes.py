"""Python elements the managed containers let go of: a popped element comes
back alive, its finaliser not yet run, and a finaliser that changes the list,
array or keyed container its element is being removed from runs once the
change is done, so that the container ends whole and holds what a Python list
or dict would.  Each case runs in a fresh interpreter: a container that drops
its element too early crashes it."""
import json
import unittest

from support import procs

# The lists, each made by an expression on `imaging`, with the element class
# a Python implementation of it derives from (None: a str subclass, which
# the untyped record list keeps as itself).
LISTS = {
    "CMX layer elements": ("imaging.fileformats.cmx.CmxImage(None, None).document.pages[0].layers[0].elements",
                           "imaging.fileformats.cmx.objectmodel.ICmxDocElement"),
    "XmpCollection": ("imaging.xmp.XmpCollection()", "imaging.xmp.types.IXmpType"),
    "XmpArray": ("imaging.xmp.XmpArray(imaging.xmp.XmpArrayType.ORDERED, [])", "imaging.xmp.types.IXmpType"),
    "MetaObjectList": ("imaging.fileformats.emf.MetaObjectList([])", None),
}

# Elements named by their text; `finalised` notes each finaliser that ran.
ELEMENTS = """
import gc, json
import zorvik.imaging as imaging

finalised = []
BASE = %s or str

class Element(BASE):
    def __new__(cls, name, target=None):
        self = str.__new__(cls, name) if BASE is str else BASE.__new__(cls)
        self.name, self.target = name, target
        return self

    def __init__(self, name, target=None):
        pass

    def get_xmp_representation(self):
        return self.name

    def __del__(self):
        finalised.append(self.name)
        target, self.target = self.target, None
        if target is not None:
            refill(target)

# Enough appends to move the list's storage.
def refill(target):
    for i in range(40):
        target.append(Element("late%%d" %% i))

def names(items):
    return [item.name for item in items]

def emptied(items):
    del items[:]
    return items
"""

# What becomes of a list [e0, e1, dying, e3, e4] whose element 2 changes the
# list when it is finalised, by the form of the change that drops it.
CHANGES = {
    "clear()": "items.clear()",
    "item assignment": "items[2] = Element('new')",
    "slice assignment": "items[1:3] = [Element('a'), Element('b')]",
    "extended slice assignment": "items[::2] = [Element('a'), Element('b'), Element('c')]",
    "del item": "del items[2]",
    "del slice": "del items[1:4]",
    "del extended slice": "del items[::2]",
    "repetition by zero": "items *= 0",
}

CHANGED = ELEMENTS + """
def changed(items):
    for name in ("e0", "e1"):
        items.append(Element(name))
    items.append(Element("dying", items))
    for name in ("e3", "e4"):
        items.append(Element(name))
    %s
    gc.collect()
    seen = {"items": names(items), "finalised": finalised.count("dying")}
    emptied(items)
    return seen

python = changed([])
del finalised[:]
managed = changed(emptied(%s))
print(json.dumps({"python": python, "managed": managed}))
"""

# pop() and pop(1) of a list [first, held, last]: the element popped is held by
# the list alone until it comes back.
POPPED = ELEMENTS + """
items = emptied(%s)
for name in ("first", "held", "last"):
    items.append(Element(name))
popped = items.pop(%s)
seen = {"type": type(popped).__name__, "name": popped.name, "finalised before": list(finalised),
        "left": names(items)}
del popped
gc.collect()
seen["finalised after"] = list(finalised)
emptied(items)
print(json.dumps(seen))
"""


# Keyed containers, each with how it is made, the method that puts a value
# (PUT), and the changes that drop a value; `keys(container, candidates)`
# gives the keys it holds.  The model beside each is a Python dict.
CONTAINERS = {
    "XMP package values": ("imaging.xmp.types.IXmpType", """
        PUT = "set_value"
        def new():
            return imaging.xmp.schemas.dublincore.DublinCorePackage()
        def keys(container, candidates):
            held = sorted(key for key in candidates if container.contains_key(key))
            assert container.count == len(held), (container.count, held)
            return held
        """, {"remove": "container.remove('dying')", "clear()": "container.clear()",
              "replacement": "put(container, 'dying', Element('new'))"}),
    "NonGenericDictionary": (None, """
        import _core_objects as native
        from support import standin
        from zorvik import lumiret
        PUT = "add"
        def new():
            handle = native.wrap("sealed", standin.new_dictionary(), lumiret.Object)
            return imaging.NonGenericDictionary._reinterpret_obj(handle)
        def keys(container, candidates):
            return sorted(container)
        """, {"remove": "container.remove('dying')", "clear()": "container.clear()"}),
}

# What the dying value's finaliser does to its container, and what holds of
# the keys a Python dict ends with after it.
KEYED_FINALISERS = {
    "grows it": ("for i in range(40): put(target, 'late%d' % i, Element('late%d' % i))",
                 lambda keys: "late39" in keys),
    "clears it": ("target.clear()", lambda keys: keys == []),
    "removes the dying key": ("target.remove('dying')", lambda keys: "dying" not in keys),
}

KEYED = ELEMENTS + """
import textwrap
exec(textwrap.dedent(%r))

def put(container, key, value):
    getattr(container, PUT)(key, value)

def refill(target):
    %s

class Model(dict):
    def set_value(self, key, value):
        self[key] = value
    add = set_value
    def remove(self, key):
        self.pop(key, None)

def changed(container, keys):
    for name in ("e0", "e1", "dying", "e3"):
        put(container, name, Element(name, container if name == "dying" else None))
    %s
    gc.collect()
    held = keys(container, ["e0", "e1", "dying", "e3", "new"] + ["late%%d" %% i for i in range(40)])
    container.clear()
    gc.collect()
    return {"keys": held, "finalised": finalised.count("dying")}

python = changed(Model(), lambda container, candidates: sorted(container))
del finalised[:]
managed = changed(new(), keys)
print(json.dumps({"python": python, "managed": managed}))
"""


# A managed array of IGifBlock [e0, e1, dying, e3, e4] whose element 2, when
# finalised, reads the array and puts another element in its own place.
ARRAY_CHANGES = {
    "item assignment": "items[2] = Element('new')",
    "extended slice assignment": "items[::2] = [Element('a'), Element('b'), Element('c')]",
}

ARRAY = ELEMENTS + """
import _core_objects as native
from support import standin

seen = []

def refill(target):
    seen.append(names(target))
    target[2] = Element("late")

def changed(items):
    for index, name in enumerate(("e0", "e1", "dying", "e3", "e4")):
        items[index] = Element(name, items if name == "dying" else None)
    %s
    gc.collect()
    outcome = {"items": names(items), "seen": seen[:], "finalised": finalised.count("dying")}
    items[:] = [None] * 5
    gc.collect()
    return outcome

python = changed([None] * 5)
del finalised[:], seen[:]
array = native.wrap("sealed", standin.new_generic_array("B9AAA04F", 5),
                    getattr(imaging._tiblor._generic, "_ArrayWrapper_B9AAA04F"))
managed = changed(array)
print(json.dumps({"python": python, "managed": managed, "late": finalised.count("late")}))
"""


def outcome(test, snippet):
    """What the scenario printed, after checking that it exited cleanly."""
    done = procs.run_python(snippet)
    test.assertEqual(done.returncode, 0, done.stderr.decode()[-3000:])
    test.assertEqual(done.stderr, b"")
    return json.loads(done.stdout.decode())


class PoppedElementTest(unittest.TestCase):
    def test_a_popped_python_element_comes_back_alive_and_goes_once_let_go(self):
        cases = {"pop()": ("", "last", ["first", "held"]), "pop(1)": ("1", "held", ["first", "last"])}
        for kind, (made, base) in LISTS.items():
            for form, (index, name, left) in cases.items():
                with self.subTest(kind=kind, form=form):
                    seen = outcome(self, POPPED % (base, made, index))
                    self.assertEqual(seen, {"type": "Element", "name": name, "finalised before": [],
                                            "left": left, "finalised after": [name]})


class FinaliserChangingItsListTest(unittest.TestCase):
    def test_the_list_ends_as_a_python_list_would(self):
        for kind, (made, base) in LISTS.items():
            for form, change in CHANGES.items():
                with self.subTest(kind=kind, form=form):
                    seen = outcome(self, CHANGED % (base, change, made))
                    self.assertEqual(seen["python"]["finalised"], 1)
                    self.assertEqual(len(seen["python"]["items"]), len(set(seen["python"]["items"])))
                    self.assertIn("late39", seen["python"]["items"])
                    self.assertEqual(seen["managed"], seen["python"])


class FinaliserChangingItsArrayTest(unittest.TestCase):
    def test_the_array_ends_as_a_python_list_would(self):
        for form, change in ARRAY_CHANGES.items():
            with self.subTest(form=form):
                seen = outcome(self, ARRAY % ("imaging.fileformats.gif.IGifBlock", change))
                self.assertEqual(seen["python"]["finalised"], 1)
                self.assertEqual(seen["python"]["items"][2], "late")
                # The finaliser read a whole array (a hole fails its names());
                # an extended slice is assigned item by item, so what it read
                # may differ from what a Python list shows.
                self.assertEqual(len(seen["managed"].pop("seen")), 1)
                del seen["python"]["seen"]
                self.assertEqual(seen["managed"], seen["python"])
                self.assertEqual(seen["late"], 1)  # the finaliser's element went with the array


class FinaliserChangingItsContainerTest(unittest.TestCase):
    def test_the_container_ends_as_a_python_dict_would(self):
        for kind, (base, made, changes) in CONTAINERS.items():
            for form, change in changes.items():
                for finaliser, (body, holds) in KEYED_FINALISERS.items():
                    with self.subTest(kind=kind, form=form, finaliser=finaliser):
                        seen = outcome(self, KEYED % (base, made, body, change))
                        self.assertEqual(seen["python"]["finalised"], 1)
                        self.assertTrue(holds(seen["python"]["keys"]), seen["python"]["keys"])
                        self.assertEqual(seen["managed"], seen["python"])


if __name__ == "__main__":
    unittest.main()
