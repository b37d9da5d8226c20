"""Objects the module hands out as the zorvik.lumiret types (an untyped
list's item is an Object) taken back: the handle lookup takes an instance of
exactly a type kept at start-up, so the variant conversion, the cast builtins
and the list entries do; a subclass, marks or not, is no such object.  A
bound instance hashes and compares as the managed object it holds, one that
wraps nothing as itself."""
import contextlib
import unittest

import _core_objects as native
import zorvik.imaging as imaging
from support import format_types, standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401
from support.objects import ManagedTestCase
from support.procs import run_python
from zorvik import lumiret

EMF = imaging.fileformats.emf
UNKNOWN_VARIANT = "^unknown variant type$"


class Plain(lumiret.Object):
    pass


class Forged(lumiret.Object):
    """A subclass carrying both type marks of a wrapper."""
    _zorvik_clr_host = None
    _qelsc2p_handle = ...


@contextlib.contextmanager
def replaced_object_type(by):
    saved = lumiret.Object
    lumiret.Object = by
    try:
        yield
    finally:
        lumiret.Object = saved


def meta_object_in(type_):
    """A new managed MetaObject wrapped in `type_`, as the module wraps a handle."""
    namespace, entry = format_types.catalogued(["Zorvik.Imaging.FileFormats.Emf"])["MetaObject"]
    return native.wrap("sealed", standin.new_model_object(format_types.wrapper_class(namespace, entry)), type_)


def recorded_records():
    recorder = EMF.graphics.EmfRecorderGraphics2D(imaging.Rectangle(0, 0, 100, 100), imaging.Size(100, 100),
                                                  imaging.Size(100, 100))
    recorder.draw_line(imaging.Pen(imaging.Color.red, 1.0), 0, 0, 10, 10)
    return recorder.end_recording().records


class LookupTest(ManagedTestCase):
    def test_only_instances_of_the_kept_types_give_their_handle(self):
        h = {which: self.new_handle(which) for which in ("Type", "Object", "Enum", "Plain", "Forged")}
        taken = [(native.from_clr(which, h[which]), h[which]) for which in ("Type", "Object", "Enum")]
        taken.append((lumiret.Object(), 0))  # wraps nothing: a null reference, as the Object bridge gives
        refused = [native.wrap("sealed", h["Plain"], Plain), native.wrap("sealed", h["Forged"], Forged)]
        # The type kept at start-up decides, not what the sibling holds under the name.
        for swap, context in (("kept", contextlib.nullcontext), ("replaced", lambda: replaced_object_type(Plain))):
            with context():
                for obj, handle in taken:
                    with self.subTest(type=type(obj).__name__, swap=swap):
                        self.assertEqual([native.lookup(how, obj) for how in ("gen", "gen_not_null")],
                                         [(1, 0, handle)] * 2)
                        self.assertEqual(native.lookup("refobj", obj), (1, None, handle))
                        self.assertEqual(native.lookup("attr", obj)[0], 0)
                        self.assertEqual(native.variant(obj), (0, handle))
                for obj in refused:
                    with self.subTest(type=type(obj).__name__, swap=swap):
                        self.assertEqual([native.lookup(how, obj)[0] for how in ("gen", "gen_not_null", "refobj")],
                                         [0, 0, 0])
                        with self.assertRaisesRegex(TypeError, UNKNOWN_VARIANT):
                            native.variant(obj)


class RecordTest(ManagedTestCase):
    def test_a_record_is_found_and_put_back_in_its_list(self):
        records = recorded_records()
        item = records[0]
        self.assertIs(type(item), lumiret.Object)
        self.assertEqual((records.index(item), item in records, records.count(item)), (0, True, 1))
        records.append(item)
        self.assertEqual((len(records), records.count(item), records.index(item, 1)), (2, 2, 1))
        records.remove(item)
        records.remove(item)
        self.assertEqual((len(records), item in records, records.count(item)), (0, False, 0))
        with self.assertRaises(ValueError):
            records.index(item)

    def test_a_record_casts_to_its_class_and_to_no_other(self):
        records = recorded_records()
        item = records[0]
        cast, checked = EMF.MetaObject._cast_to(item), EMF.MetaObject._cast_as(item)
        self.assertEqual((cast.status, checked.status), (1, 1))
        for value in (cast.value, checked.value):
            self.assertIs(type(value), EMF.MetaObject)
            self.assertEqual(records.index(value), 0)  # the record itself
        self.assertTrue(EMF.MetaObject._is_assignable(item))
        self.assertEqual((EMF.EmfImage._cast_as(item).value, EMF.EmfImage._is_assignable(item)), (None, False))
        with self.assertRaisesRegex(RuntimeError, "InvalidCastException"):
            EMF.EmfImage._cast_to(item)

    def test_a_subclass_over_a_meta_object_is_refused(self):
        records = recorded_records()
        for type_ in (Plain, Forged):
            with self.subTest(type=type_.__name__):
                obj = meta_object_in(type_)
                self.assertEqual((EMF.MetaObject._cast_as(obj).value, EMF.MetaObject._cast_to(obj).status,
                                  EMF.MetaObject._is_assignable(obj)), (None, 0, False))
                for call in (lambda: records.index(obj), lambda: obj in records, lambda: records.append(obj)):
                    with self.assertRaisesRegex(TypeError, UNKNOWN_VARIANT):
                        call()
        self.assertTrue(EMF.MetaObject._is_assignable(meta_object_in(lumiret.Object)))
        self.assertEqual(len(records), 1)


class UntypedListTest(ManagedTestCase):
    def test_an_item_is_found_in_its_list_and_taken_by_another(self):
        x = imaging.NonGenericList(["a", imaging.DisposableObject(), 7])
        item = x[1]
        self.assertIs(type(item), lumiret.Object)
        self.assertEqual((item in x, x.index(item), x.count(item)), (True, 1, 1))
        self.assertIs(type(imaging.DisposableObject._cast_to(item).value), imaging.DisposableObject)
        y = imaging.NonGenericList([item, imaging.NonGenericList._type_of()])  # read back from a Python list
        self.assertEqual(x.index(y[0]), 1)
        self.assertIn(imaging.NonGenericList._type_of(), y)
        x.remove(item)
        self.assertEqual((len(x), item in x), (2, False))


def equality_cases():
    """(what, x, y, equal): views, wrappers, casts, types, enumeration boxes,
    unbound instances and objects of other kinds."""
    arc, other = EMF.emf.records.EmfArc(), EMF.emf.records.EmfArc()
    records = EMF.MetaObjectList([arc, arc, other])
    view = records[0]
    tile = imaging.WrapMode.TILE
    return [
        ("a view and its wrapper", view, arc, True),
        ("two views of one object", view, records[1], True),
        ("one item read twice", records[0], records[0], True),
        ("a view and its cast", view, EMF.MetaObject._cast_to(view).value, True),
        ("an object's type and its class's", arc.get_type(), EMF.emf.records.EmfArc._type_of(), True),
        ("an enumeration's type and its member's", imaging.WrapMode._type_of(), tile.get_type(), True),
        ("two boxes of one member", tile._as_uni_enum(), tile._as_uni_enum(), True),
        ("views of two objects", view, records[2], False),
        ("a view and another object's wrapper", view, other, False),
        ("types of two classes", arc.get_type(), imaging.Point._type_of(), False),
        ("boxes of two members", tile._as_uni_enum(), imaging.WrapMode.CLAMP._as_uni_enum(), False),
        ("a box and its member", tile._as_uni_enum(), tile, False),
        ("two unbound instances", lumiret.Object(), lumiret.Object(), False),
        ("an unbound instance and a wrapper", lumiret.Object(), arc, False),
        ("a view and None", view, None, False),
        ("a type and a number", arc.get_type(), 5, False),
    ]


class EqualityTest(ManagedTestCase):
    def test_equal_objects_hash_alike(self):
        for what, x, y, equal in equality_cases():
            with self.subTest(what):
                self.assertEqual((x == y, y == x, x != y, y != x), (equal, equal, not equal, not equal))
                self.assertEqual((x == x, x != x), (True, False))
                if equal:
                    self.assertEqual(hash(x), hash(y))
                    self.assertIn(y, {x})
                    self.assertEqual({x: what}[y], what)

    def test_unbound_instances_are_themselves(self):
        for type_ in (lumiret.Type, lumiret.Object, lumiret.Enum):
            with self.subTest(type=type_.__name__):
                x = type_()
                self.assertEqual(hash(x), object.__hash__(x))
                self.assertIs(x.__eq__(type_()), NotImplemented)
                self.assertIn(x, {x})

    def test_lists_of_views_compare_by_their_items(self):
        arc = EMF.emf.records.EmfArc()
        records = EMF.MetaObjectList([arc, arc])
        self.assertEqual(list(records), list(records))
        self.assertEqual(list(records), [arc, arc])
        self.assertEqual(len(set(records)), 1)

    def test_without_the_imaging_module_an_instance_is_itself(self):
        # No imaging module has started, so no managed side is there to ask.
        done = run_python("""
            import ctypes, sys
            from zorvik import lumiret
            x, y = lumiret.Object(), lumiret.Object()
            for obj in (x, y):
                ctypes.c_void_p.from_address(id(obj) + object.__basicsize__).value = 0x1000
            print(hash(x) == object.__hash__(x), x == x, x == y, x != y, "zorvik.imaging" in sys.modules)
            for obj in (x, y):
                ctypes.c_void_p.from_address(id(obj) + object.__basicsize__).value = None
        """)
        self.assertEqual((done.returncode, done.stdout.decode().split()),
                         (0, ["True", "True", "False", "True", "False"]), done.stderr.decode())


if __name__ == "__main__":
    unittest.main()
