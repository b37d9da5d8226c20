"""Failures at every managed entry of the protocol types: an exception raised
by the entry arrives as RuntimeError "Proxy error(...)"; a status or length
that claims a failure without an error, or success with one, is raised
explicitly; an instance that wraps nothing never reaches the managed side."""
import unittest

import _protocols_objects as native
import zorvik.imaging
from support import standin
from support.objects import NOT_BOUND, ManagedTestCase

interop = zorvik.imaging._tiblor._interop
INTEROP = "Zorvik.Tiblor.Interop."
INJECTED = "Proxy error(System.InvalidOperationException): injected"
MISREPORTED = "Proxy error(System.InvalidOperationException): misreported status"

# What reaches each list entry, run with x = [1, 2, 3] of the flavour and y,
# y1 managed sources of two and one items.
LIST_ACTIONS = {
    "SqLength": "len(x)", "SqContains": "1 in x", "CountOf": "x.count(1)", "SqGetItem": "x[0]",
    "SqGetItemNoCheck": "x[0:1]", "SqSetItem": "x[0] = 5", "SqSetItemNoCheck": "x[0:1] = [5]",
    "SqSetItemNoChek": "x[0:1] = [5]", "Add": "x.append(5)", "Insert": "x.insert(0, 5)", "Remove": "x.remove(1)",
    "RemoveAt": "del x[0]", "Pop": "x.pop()", "Clear": "x.clear()", "SqInplaceConcat": "x.extend(y)",
    "SqInplaceRepeat": "x *= 2", "MpSetItems": "x[0:1] = y1", "MpRemoveItems": "del x[0:2]",
    "Reverse": "x.reverse()", "Sort": "x.sort()", "IndexBy": "x.index(1)", "EnsureCapacity": "x.extend([5])",
    "GetEnumerator": "iter(x)", "MoveNext": "next(iter(x))",
}
LIST_ENTRIES = ["SqGetItem", "SqGetItemNoCheck", "SqSetItem", "SqSetItemNoCheck", "Add", "Insert", "Remove",
                "RemoveAt", "Pop", "Clear", "SqInplaceConcat", "SqInplaceRepeat", "MpSetItems", "MpRemoveItems",
                "Reverse", "Sort", "IndexBy", "SqContains", "CountOf"]
# (managed class, its entries, flavour and protocol tag of the objects they serve)
ENTRY_CLASSES = [
    ("SiApiCntCollection", ["SqLength", "SqContains", "CountOf"], [("collection", "icollection"),
                                                                   ("rocolbase", "rocolbase")]),
    ("SiApiCntCollection", ["SqLength"], [("list", "ilist"), ("colbase", "colbase")]),
    ("SiApiCntList", LIST_ENTRIES, [("list", "ilist"), ("colbase", "colbase")]),
    ("SiApiArray", ["SqLength", "SqContains", "SqGetItem", "SqGetItemNoCheck", "SqSetItem", "SqSetItemNoChek",
                    "MpSetItems", "Reverse", "Sort", "IndexBy", "CountOf"], [("array", "array")]),
    ("SiApiArrayList", ["SqLength", "Add", "Remove", "Clear", "SqContains", "SqGetItem", "SqGetItemNoCheck",
                        "SqSetItem", "SqSetItemNoChek", "Insert", "RemoveAt", "Pop", "SqInplaceConcat",
                        "SqInplaceRepeat", "MpSetItems", "MpRemoveItems", "Reverse", "Sort", "IndexBy", "CountOf",
                        "EnsureCapacity"], [("arraylist", "arrlist")]),
    ("SiApiEnumerable", ["GetEnumerator"], [("list", "ilist"), ("collection", "icollection"),
                                            ("enumerable", "iterable")]),
    ("SiApiEnumerator", ["MoveNext"], [("array", "array"), ("enumerable", "iterable")]),
]
# (type, managed class, builtin entries)
INTERFACE_BUILTINS = ["btp_IsAssignable", "btp_TypeOf", "btp_CastTo", "btp_CastAs"]
BUILTIN_CLASSES = [
    ("_IDisposableWrapper", "SiApiDisposable", INTERFACE_BUILTINS),
    ("_IterWrapper", "SiApiEnumerator", INTERFACE_BUILTINS),
    ("_IterableWrapper", "SiApiEnumerable", INTERFACE_BUILTINS),
    ("_IColWrapper", "SiApiCntCollection", INTERFACE_BUILTINS),
    ("_IListWrapper", "SiApiCntList", INTERFACE_BUILTINS),
    ("_ArrayWrapper", "SiApiArray", INTERFACE_BUILTINS + ["btp_ReInterpretObj"]),
    ("_ArrListWrapper", "SiApiArrayList", INTERFACE_BUILTINS + ["btp_ReInterpretObj"]),
    ("_ColBaseWrapper", "SiApiCollectionBase", INTERFACE_BUILTINS + ["btp_ReInterpretObj"]),
    ("_RoColBaseWrapper", "SiApiReadOnlyCollectionBase", INTERFACE_BUILTINS + ["btp_ReInterpretObj"]),
]
BUILTIN_ACTIONS = {"btp_IsAssignable": "T._is_assignable(x)", "btp_TypeOf": "T._type_of()",
                   "btp_CastTo": "T._cast_to(x)", "btp_CastAs": "T._cast_as(x)",
                   "btp_ReInterpretObj": "T._reinterpret_obj(None)"}


def wrapped(flavour, tag, items=(1, 2, 3)):
    h = standin.new_protocol_object(flavour, items)
    return h, native.to_py(tag, 0, h)


def names_for(flavour, tag):
    _, x = wrapped(flavour, tag)
    return {"x": x, "y": wrapped(flavour, tag, ("a", "b"))[1], "y1": wrapped(flavour, tag, ("a",))[1]}


class InjectedExceptionTest(ManagedTestCase):
    def assertInjected(self, managed_class, method, code, names):
        standin.throw_next(INTEROP + managed_class, method, "System.InvalidOperationException", "injected")
        with self.assertRaises(RuntimeError) as caught:
            exec(code, names)
        self.assertEqual(str(caught.exception), INJECTED)

    def test_every_collection_entry(self):
        for managed_class, methods, objects in ENTRY_CLASSES:
            for method in methods:
                for flavour, tag in objects:
                    with self.subTest(entry=managed_class + "." + method, flavour=flavour):
                        self.assertInjected(managed_class, method, LIST_ACTIONS[method], names_for(flavour, tag))

    def test_every_builtin_entry(self):
        for type_name, managed_class, methods in BUILTIN_CLASSES:
            for method in methods:
                with self.subTest(entry=managed_class + "." + method):
                    # a managed object for the argument: the protocol need not fit it
                    names = {"T": getattr(interop, type_name), "x": wrapped("list", "ilist")[1]}
                    self.assertInjected(managed_class, method, BUILTIN_ACTIONS[method], names)


class MisreportTest(ManagedTestCase):
    # (entry, status, raised too, code, flavours, error, message)
    CASES = [
        ("SqGetItem", 7, False, "x[0]", ("list", "array", "arraylist"), SystemError,
         "managed SqGetItem reported status 7 without an exception"),
        ("SqGetItem", 1, False, "x[0]", ("list", "array", "arraylist"), SystemError,
         "managed SqGetItem reported status 1 without an exception"),
        ("SqGetItem", 0, True, "x[0]", ("list", "array", "arraylist"), RuntimeError, MISREPORTED),
        ("SqGetItem", 2, True, "x[0]", ("list",), RuntimeError, MISREPORTED),
        ("SqGetItemNoCheck", 0, False, "x[0:2]", ("list", "array", "arraylist"), SystemError,
         "managed SqGetItemNoCheck gave no item without an exception"),
        ("SqGetItemNoCheck", 0, False, "x * 2", ("list", "array"), SystemError,
         "managed SqGetItemNoCheck gave no item without an exception"),
        ("SqSetItem", 5, False, "x[0] = 1", ("list", "array", "arraylist"), SystemError,
         "managed SqSetItem reported status 5 without an exception"),
        ("SqSetItem", 0, True, "x[0] = 1", ("list", "array"), RuntimeError, MISREPORTED),
        ("RemoveAt", 4, False, "del x[0]", ("list", "arraylist"), SystemError,
         "managed RemoveAt reported status 4 without an exception"),
        ("RemoveAt", -1, False, "del x[0]", ("colbase",), SystemError,
         "managed RemoveAt reported status -1 without an exception"),
        ("Pop", 9, False, "x.pop()", ("list", "arraylist"), SystemError,
         "managed Pop reported status 9 without an exception"),
        ("Pop", 0, True, "x.pop()", ("list", "arraylist"), RuntimeError, MISREPORTED),
    ]
    TAGS = {"list": "ilist", "array": "array", "arraylist": "arrlist", "colbase": "colbase"}

    def test_statuses(self):
        for method, status, raise_error, code, flavours, error, message in self.CASES:
            for flavour in flavours:
                with self.subTest(entry=method, status=status, raise_error=raise_error, flavour=flavour):
                    h, x = wrapped(flavour, self.TAGS[flavour])
                    standin.misreport(h, method, status, raise_error)
                    with self.assertRaises(error) as caught:
                        exec(code, {"x": x})
                    self.assertEqual(str(caught.exception), message)

    def test_negative_lengths(self):
        for flavour, tag in [("list", "ilist"), ("colbase", "colbase"), ("array", "array"), ("arraylist", "arrlist"),
                             ("collection", "icollection"), ("rocolbase", "rocolbase")]:
            item_access = [] if flavour in ("collection", "rocolbase") else ["x[-1]", "x[0:1] = [1]", "del x[0:1]"]
            for code in ["len(x)", "x.length", "x + []", "x * 2"] + item_access:
                with self.subTest(flavour=flavour, case=code):
                    h, x = wrapped(flavour, tag)
                    standin.bias_length(h, -100)
                    with self.assertRaises(SystemError) as caught:
                        exec(code, {"x": x})
                    self.assertEqual(str(caught.exception),
                                     "managed SqLength reported the negative length -97 without an exception")


UNBOUND_ACTIONS = {
    "_IDisposableWrapper": ["u.__exit__()"],
    "_IterWrapper": ["next(u)"],
    "_IterableWrapper": ["iter(u)"],
    "_IColWrapper": ["len(u)", "u.length", "1 in u", "u.count(1)", "u.contains(1)", "u.copy()", "u + []", "u * 2"],
    "_IListWrapper": ["len(u)", "u[0]", "u[0] = 1", "del u[0]", "u[0:1]", "u[0:1] = [1]", "del u[0:1]", "1 in u",
                      "u + []", "u * 2", "u += [1]", "u *= 2", "u.append(1)", "u.insert(0, 1)", "u.extend([1])",
                      "u.remove(1)", "u.pop()", "u.clear()", "u.index(1)", "u.count(1)", "u.contains(1)", "u.sort()",
                      "u.reverse()", "u.copy()", "iter(u)", "u.length"],
    "_ArrayWrapper": ["len(u)", "u[0]", "u[0] = 1", "del u[0]", "u[0:1] = [1]", "1 in u", "u + []", "u * 2",
                      "u.index(1)", "u.count(1)", "u.sort()", "u.reverse()", "u.copy()", "u.contains(1)", "iter(u)",
                      "u.length"],
}
UNBOUND_ACTIONS["_ArrListWrapper"] = UNBOUND_ACTIONS["_IListWrapper"]
UNBOUND_ACTIONS["_ColBaseWrapper"] = UNBOUND_ACTIONS["_IListWrapper"]
UNBOUND_ACTIONS["_RoColBaseWrapper"] = UNBOUND_ACTIONS["_IColWrapper"]


class UnboundInstanceTest(ManagedTestCase):
    """`T.__new__(T)` makes an instance that wraps nothing: every operation
    refuses it before any managed call."""

    def test_every_operation_refuses(self):
        for type_name, actions in UNBOUND_ACTIONS.items():
            cls = getattr(interop, type_name)
            for code in actions:
                with self.subTest(type=type_name, case=code):
                    names = {"u": cls.__new__(cls)}

                    def run():
                        with self.assertRaisesRegex(NotImplementedError, "^%s$" % NOT_BOUND):
                            exec(code, names)
                    self.assertEqual(self.calls_of(run), [])

    def test_entering_needs_no_managed_object(self):
        u = interop._IDisposableWrapper.__new__(interop._IDisposableWrapper)
        self.assertIs(u.__enter__(), u)


if __name__ == "__main__":
    unittest.main()
