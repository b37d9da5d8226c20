"""The type builtins of the nine protocol types: the managed type, and
assignability and casts answered by the protocol's own host table, the
interface protocols taking the object's VariantArg and the class protocols
its bare handle."""
import collections
import unittest

import _protocols_objects as native
import zorvik.imaging
from support import standin
from support.objects import ManagedTestCase, inline_handle
from zorvik import lumiret, quessel

interop = zorvik.imaging._tiblor._interop
INTEROP = "Zorvik.Tiblor.Interop."
PREFIX = "zorvik.imaging._tiblor._interop."

Protocol = collections.namedtuple("Protocol", "tag type_name managed_class managed_type flavour interface")
PROTOCOLS = [
    Protocol("idisposable", "_IDisposableWrapper", "SiApiDisposable", "System.IDisposable", "resource", True),
    Protocol("iter", "_IterWrapper", "SiApiEnumerator", "System.Collections.IEnumerator", "enumerator", True),
    Protocol("iterable", "_IterableWrapper", "SiApiEnumerable", "System.Collections.IEnumerable", "enumerable",
             True),
    Protocol("icollection", "_IColWrapper", "SiApiCntCollection", "System.Collections.ICollection", "collection",
             True),
    Protocol("ilist", "_IListWrapper", "SiApiCntList", "System.Collections.IList", "list", True),
    Protocol("array", "_ArrayWrapper", "SiApiArray", "System.Array", "array", False),
    Protocol("arrlist", "_ArrListWrapper", "SiApiArrayList", "System.Collections.ArrayList", "arraylist", False),
    Protocol("colbase", "_ColBaseWrapper", "SiApiCollectionBase", "System.Collections.CollectionBase", "colbase",
             False),
    Protocol("rocolbase", "_RoColBaseWrapper", "SiApiReadOnlyCollectionBase",
             "System.Collections.ReadOnlyCollectionBase", "rocolbase", False),
]


def new_handle(flavour):
    if flavour == "enumerator":
        source = standin.new_protocol_object("list", [1])
        enumerator = standin.new_enumerator(source)
        native.release(source)  # the enumerator keeps the list
        return enumerator
    return standin.new_protocol_object(flavour)


def tp_name(value):
    """The interpreter's name of the value's type (the full dotted name of a
    static extension type)."""
    t = type(value)
    return t.__name__ if t.__module__ == "builtins" else t.__module__ + "." + t.__name__


def plain():
    """A wrapped managed object of no protocol at all."""
    return native.to_py("idisposable", 0, standin.new_object("Zorvik.Imaging.Thing", "plain"))


def as_lumiret_object(handle):
    """A zorvik.lumiret Object over another handle to the handle's object, as
    the managed side hands out list items."""
    holder = standin.new_protocol_object("list")
    standin.add_managed_item(holder, handle)
    return native.to_py("ilist", 0, holder)[0]


class BuiltinsTest(ManagedTestCase):
    def each_protocol(self):
        for protocol in PROTOCOLS:
            with self.subTest(type=protocol.type_name):
                yield protocol, getattr(interop, protocol.type_name)

    def builtin_calls(self, protocol, action):
        prefix = INTEROP + protocol.managed_class + "."
        return [line[len(prefix):] for line in self.calls_of(action) if line.startswith(prefix)]

    def assertCastResult(self, result, status, value_type=None):
        self.assertIs(type(result), quessel.CastOpResult)
        self.assertEqual(result.status, status)
        if value_type is None:
            self.assertIsNone(result.value)
        else:
            self.assertIs(type(result.value), value_type)

    def test_type_of(self):
        for protocol, cls in self.each_protocol():
            self.assertEqual(self.builtin_calls(protocol, cls._type_of), ["btp_TypeOf"])
            managed_type = cls._type_of()
            self.assertIs(type(managed_type), lumiret.Type)
            self.assertEqual(standin.object_text(inline_handle(managed_type)), protocol.managed_type)

    def test_casts_of_an_assignable_object(self):
        for protocol, cls in self.each_protocol():
            source = native.to_py(protocol.tag, 0, new_handle(protocol.flavour))
            for name in ["_cast_to", "_cast_as"]:
                result = getattr(cls, name)(source)
                self.assertCastResult(result, 1, cls)
                self.assertNotEqual(inline_handle(result.value), inline_handle(source))
                self.assertTrue(result.value == source, "the same managed object")
            self.assertIs(cls._is_assignable(source), True)

    def test_casts_of_another_object(self):
        for protocol, cls in self.each_protocol():
            thing = plain()
            message = (r"^Proxy error\(System.InvalidCastException\): Unable to cast object of type "
                       r"'Zorvik.Imaging.Thing' to type '%s'\.$" % protocol.managed_type)
            with self.assertRaisesRegex(RuntimeError, message):
                cls._cast_to(thing)
            self.assertCastResult(cls._cast_as(thing), 2)
            self.assertIs(cls._is_assignable(thing), False)

    def test_none_and_python_values(self):
        for protocol, cls in self.each_protocol():
            self.assertEqual(self.builtin_calls(protocol, lambda: self.assertCastResult(cls._cast_to(None), 1)),
                             ["btp_CastTo"], "None asks with a null reference")
            for value in [None, 5, "text", [1]]:
                with self.subTest(value=value):
                    def ask():
                        self.assertCastResult(cls._cast_as(value), 0)
                        self.assertIs(cls._is_assignable(value), False)
                        if value is not None:
                            self.assertCastResult(cls._cast_to(value), 0)
                    self.assertEqual(self.builtin_calls(protocol, ask), [])

    def test_cast_from(self):
        for protocol, cls in self.each_protocol():
            instance = native.to_py(protocol.tag, 0, new_handle(protocol.flavour))
            for value in [None, 5, instance]:
                self.assertEqual(self.builtin_calls(protocol, lambda: self.assertCastResult(
                    instance._cast_from(value), 0)), [])
            with self.assertRaises(TypeError):
                cls._cast_from(5)  # an instance method

    def test_reinterpret_of_interface_protocols(self):
        for protocol, cls in self.each_protocol():
            if protocol.interface:
                for value in [1, None, plain()]:
                    with self.assertRaises(TypeError) as caught:
                        cls._reinterpret_obj(value)
                    self.assertEqual(str(caught.exception), "cannot convert from  '%s' to '%s'"
                                     % (tp_name(value), PREFIX + protocol.type_name))

    def test_reinterpret_of_class_protocols(self):
        for protocol, cls in self.each_protocol():
            if protocol.interface:
                continue
            for value in [1, "x", native.to_py(protocol.tag, 0, new_handle(protocol.flavour))]:
                with self.assertRaises(TypeError) as caught:
                    cls._reinterpret_obj(value)
                self.assertEqual(str(caught.exception),
                                 "_reinterpret_obj() expects a .Net Object argument, got a %s object" % tp_name(value))
            self.assertEqual(self.builtin_calls(protocol, lambda: self.assertIsNone(cls._reinterpret_obj(None))),
                             ["btp_ReInterpretObj"])
            h = new_handle(protocol.flavour)
            original = native.to_py(protocol.tag, 0, h)
            reinterpreted = cls._reinterpret_obj(as_lumiret_object(h))
            self.assertIs(type(reinterpreted), cls)
            self.assertTrue(reinterpreted == original)
            thing = standin.new_object("Zorvik.Imaging.Thing", "plain")
            with self.assertRaisesRegex(RuntimeError, r"^Proxy error\(System.InvalidCastException\)"):
                cls._reinterpret_obj(as_lumiret_object(thing))
            native.release(thing)

    def test_boxed_values(self):
        # the interface protocols ask about a boxed value; to the class
        # protocols it wraps no managed object
        for protocol, cls in self.each_protocol():
            boxed = native.wrap(native.BoxedValue, standin.new_object("System.Int32", "5"))
            asked = self.builtin_calls(protocol, lambda: (self.assertIs(cls._is_assignable(boxed), False),
                                                          cls._cast_as(boxed)))
            if protocol.interface:
                self.assertEqual(asked, ["btp_IsAssignable", "btp_CastAs"])
                self.assertCastResult(cls._cast_as(boxed), 2)
            else:
                self.assertEqual(asked, [])
                self.assertCastResult(cls._cast_as(boxed), 0)

    def test_unbound_arguments_are_refused(self):
        for protocol, cls in self.each_protocol():
            unbound = cls.__new__(cls)
            message = "^the '%s%s' object is not bound to a clr object$" % (PREFIX, protocol.type_name)
            for name in ["_cast_to", "_cast_as", "_is_assignable"]:
                with self.subTest(builtin=name):
                    self.assertEqual(self.builtin_calls(protocol, lambda: self.assertRaisesRegex(
                        ValueError, message, getattr(cls, name), unbound)), [])

    def test_asserttp_and_get_type(self):
        for protocol, cls in self.each_protocol():
            self.assertIs(cls._qelsc2p_asserttp(), True)
            instance = native.to_py(protocol.tag, 0, new_handle(protocol.flavour))
            self.assertIs(type(instance.get_type()), lumiret.Type)

    def test_method_table_order(self):
        builtins = ["get_type", "_type_of", "_cast_to", "_cast_from", "_is_assignable", "_reinterpret_obj",
                    "_cast_as", "_qelsc2p_asserttp"]
        own = {
            "_IDisposableWrapper": ["__enter__", "__exit__"],
            "_IColWrapper": ["count", "copy", "contains"],
            "_RoColBaseWrapper": ["count", "copy", "contains"],
            "_IListWrapper": ["append", "insert", "extend", "remove", "pop", "clear", "index", "count", "contains",
                              "sort", "reverse", "copy"],
            "_ArrayWrapper": ["index", "count", "sort", "reverse", "copy", "contains"],
            "_ArrListWrapper": ["extend", "append", "insert", "remove", "pop", "clear", "index", "count", "sort",
                                "reverse", "copy", "contains"],
        }
        own["_ColBaseWrapper"] = own["_IListWrapper"]
        for protocol, cls in self.each_protocol():
            methods = [name for name, value in vars(cls).items()
                       if isinstance(value, staticmethod)
                       or type(value).__name__ in ("method_descriptor", "classmethod_descriptor")]
            self.assertEqual(methods, own.get(protocol.type_name, []) + builtins)


if __name__ == "__main__":
    unittest.main()
