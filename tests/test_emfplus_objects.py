"""The EMF+ object model in zorvik.imaging.fileformats.emf.emfplus.objects:
the 70 classes below MetaObject (and the path point types beside it), the
combine operation nested in the region node's child nodes, values crossing
at their declared widths through real properties, objects wrapped in the
declared type and cast to the concrete one, byte arrays and strings kept by
the model, and binding failures chained down the base chain."""
import enum
import gc
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools"))
import catalogue  # noqa: E402  (tools/ is not a package)

import zorvik.imaging as imaging  # noqa: E402
import zorvik.lumiret as lumiret  # noqa: E402
from support import format_types, procs, standin  # noqa: E402
from support.leaks import setUpModule, tearDownModule  # noqa: E402,F401
from support.objects import inline_handle  # noqa: E402

OBJECTS = imaging.fileformats.emf.emfplus.objects
CONSTS = imaging.fileformats.emf.emfplus.consts
NAMESPACE = "Zorvik.Imaging.FileFormats.Emf.EmfPlus.Objects"
FULL = "zorvik.imaging.fileformats.emf.emfplus.objects."
REFERENCED = "one or more refereced type is not initialized"

_TYPES = format_types.FormatTypes((NAMESPACE,), enumerations=True)
catalogued, wrapper_class = _TYPES.catalogued, _TYPES.wrapper_class
python_type = format_types.python_type

# The roots of the graphics objects, image effects and path point types;
# everything else (the object root and the structure objects) is the other half.
SECOND_HALF_ROOTS = ("EmfPlusGraphicsObjectType", "EmfPlusImageEffectsObjectType", "EmfPlusBasePointType")


def classes():
    return {name: entry for name, (_, entry) in catalogued().items() if "kind" in entry}


def base_chain(name):
    found, chain = classes(), []
    while name in found and "base" in found[name]:
        name = found[name]["base"].rsplit(".", 1)[-1]
        chain.append(name)
    return chain


def dotted(name):
    if name == "NodesOperation":
        return "emf.emfplus.objects.EmfPlusRegionNodeChildNodes.NodesOperation"
    return "emf.emfplus.objects." + name


# (type, host-table entries builtins included, Python type below fileformats).
TYPES = [(name, len(format_types.bound_entries(entry)), dotted(name)) for name, (_, entry) in
         format_types.FormatTypes((NAMESPACE,), enumerations=True).catalogued().items()]


def bits(obj, field):
    return standin.model_field_bits(inline_handle(obj), field)


class TypesTest(unittest.TestCase):
    def test_counts_of_each_half(self):
        # (classes, properties, host-table entries builtins included)
        halves = {False: [0, 0, 0], True: [0, 0, 0]}
        for name, entry in classes().items():
            half = halves[name in SECOND_HALF_ROOTS or any(root in base_chain(name) for root in SECOND_HALF_ROOTS)]
            half[0] += 1
            half[1] += len(entry["properties"])
            half[2] += len(format_types.bound_entries(entry))
        self.assertEqual(halves, {False: [45, 113, 485], True: [25, 75, 297]})
        found = classes()
        self.assertEqual(len(found), 70)
        self.assertEqual(len([t for t in found.values() if not t["constructors"]]), 11)
        self.assertEqual(sorted(t["converters"] for t in found.values()).count("both"), 33)
        self.assertEqual([n for n, t in found.items() if t["converters"] == "to_python"],
                         ["EmfPlusBlendColors", "EmfPlusBlendFactors"])
        for name, count in (("EmfPlusStringFormat", 36), ("EmfPlusPenOptionalData", 32)):
            self.assertEqual(len(format_types.bound_entries(found[name])), count)
        below = {root: [n for n in found if root in base_chain(n)] for root in
                 ("EmfPlusStructureObjectType",) + SECOND_HALF_ROOTS}
        self.assertEqual({root: len(names) for root, names in below.items()},
                         {"EmfPlusStructureObjectType": 43, "EmfPlusGraphicsObjectType": 9,
                          "EmfPlusImageEffectsObjectType": 11, "EmfPlusBasePointType": 2})
        self.assertEqual([p["python"] for t in found.values() for p in t["properties"] if p["set"] is None],
                         ["blend_pattern_as_preset_colors", "blend_pattern_as_blend_factors_h",
                          "blend_pattern_as_blend_factors_v"])
        # `version` is declared on the graphics objects' base alone.
        self.assertEqual([n for n, t in found.items() if "version" in [p["python"] for p in t["properties"]]],
                         ["EmfPlusGraphicsObjectType"])

    def test_names_by_the_rule(self):
        for name, entry in classes().items():
            for prop in entry["properties"]:
                with self.subTest(name, prop=prop["python"]):
                    self.assertIn(prop["python"], catalogue.python_names_of(prop["get"][len("get_"):]))

    def test_narrow_and_wide_enumeration_rows(self):
        rows = sorted((name, e[0], e[1]) for name, entry in classes().items() for e in entry["entries"]
                      if e[1] in ("i16", "u32"))
        self.assertEqual(rows, [("EmfPlusLanguageIdentifier", "get_Value", "i16"),
                                ("EmfPlusPath", "get_PathPointFlags", "i16"),
                                ("EmfPlusStringFormat", "get_DigitLanguage", "i16"),
                                ("EmfPlusStringFormat", "get_Language", "i16"),
                                ("EmfPlusStringFormat", "get_StringFormatFlags", "u32")])

    def test_the_class_tree(self):
        meta = imaging.fileformats.emf.MetaObject
        self.assertEqual(OBJECTS.EmfPlusPathPointType.__mro__,
                         (OBJECTS.EmfPlusPathPointType, OBJECTS.EmfPlusBasePointType, object))
        self.assertIs(OBJECTS.EmfPlusObject.__base__, meta)
        for name in classes():
            with self.subTest(name):
                cls = getattr(OBJECTS, name)
                self.assertEqual(cls.__module__ + "." + cls.__qualname__, FULL + name)
                chain = base_chain(name)
                self.assertEqual(cls.__base__.__name__, chain[0] if chain else "object")
                self.assertEqual(issubclass(cls, meta), name != "EmfPlusBasePointType" and
                                 "EmfPlusBasePointType" not in chain)
        focus = OBJECTS.EmfPlusFocusScaleData()
        for base in (OBJECTS.EmfPlusStructureObjectType, OBJECTS.EmfPlusObject, meta):
            self.assertIsInstance(focus, base)
        with self.assertRaises(TypeError):
            type("X", (OBJECTS.EmfPlusFocusScaleData,), {})

    def test_constructors(self):
        for name, entry in classes().items():
            with self.subTest(name):
                cls = getattr(OBJECTS, name)
                if entry["constructors"]:
                    self.assertIs(type(cls()), cls)
                    for args, kwargs in (((1,), {}), ((), {"x": 1})):
                        with self.assertRaises(TypeError):
                            cls(*args, **kwargs)
                else:
                    with self.assertRaisesRegex(TypeError, "^type has no available constructor$"):
                        cls()

    def test_a_second_init_releases_the_first_handle(self):
        brush = OBJECTS.EmfPlusSolidBrushData()
        before, freed = standin.live_handles(), standin.free_count()
        for _ in range(3):
            brush.__init__()
        self.assertEqual(standin.live_handles(), before)
        self.assertEqual(standin.free_count() - freed, 3)
        brush.solid_argb_32_color = 7
        self.assertEqual(brush.solid_argb_32_color, 7)


class NodesOperationTest(unittest.TestCase):
    def test_nested_in_its_owner_only(self):
        owner = OBJECTS.EmfPlusRegionNodeChildNodes
        operation = owner.NodesOperation
        self.assertNotIn("NodesOperation", dir(OBJECTS))
        self.assertFalse(hasattr(OBJECTS, "NodesOperation"))
        self.assertTrue(issubclass(operation, enum.IntEnum))
        self.assertEqual([(m.name, int(m)) for m in operation],
                         [("AND", 0), ("OR", 1), ("XOR", 2), ("EXCLUDE", 3), ("COMPLEMENT", 4)])
        with self.assertRaises(ValueError):
            operation(5)
        nodes = owner()
        nodes.operation = operation.COMPLEMENT
        self.assertIs(nodes.operation, operation.COMPLEMENT)
        self.assertEqual(bits(nodes, "Operation"), 4)
        for value, type_name in ((1, "int"), (True, "bool"), (CONSTS.EmfPlusCombineMode.COMBINE_MODE_UNION,
                                                              "EmfPlusCombineMode")):
            with self.subTest(value=value), self.assertRaises(TypeError) as caught:
                nodes.operation = value
            self.assertEqual(str(caught.exception), "can't build NodesOperation value from '%s'" % type_name)
        self.assertIs(operation._qelsc2p_asserttp(), Ellipsis)
        self.assertEqual((operation.AND._cast_from(None).status, operation.AND._cast_from(None).value), (0, None))
        self.assertIs(type(operation.AND.get_type()), lumiret.Type)
        box = operation.XOR._as_uni_enum()
        self.assertIs(type(box), lumiret.Enum)
        self.assertEqual(standin.object_text(inline_handle(box)), "2")

    def test_the_type_outlives_its_owner_s_entry(self):
        # The property converts through the module's own reference, not
        # through the dictionary entry another program may remove.
        done = procs.run_python("""
            import ctypes, gc
            import zorvik.imaging as imaging
            owner = imaging.fileformats.emf.emfplus.objects.EmfPlusRegionNodeChildNodes
            nodes = owner()
            name = owner.NodesOperation.XOR.__class__.__name__
            real = gc.get_referents(owner.__dict__)[0]
            ctypes.pythonapi.PyDict_DelItemString(ctypes.py_object(real), b"NodesOperation")
            ctypes.pythonapi.PyType_Modified(ctypes.py_object(owner))
            assert not hasattr(owner, "NodesOperation")
            gc.collect()
            value = nodes.operation
            print(type(value).__name__, value.name, int(value))
            """)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        self.assertEqual(done.stdout.decode().split(), ["NodesOperation", "AND", "0"])


class ValuesTest(unittest.TestCase):
    def test_enumerations_cross_at_their_width(self):
        # (holder, property, model field, member, bits the managed side keeps)
        formats, languages, points = (CONSTS.EmfPlusStringFormatFlags, CONSTS.EmfPlusLanguageIdentifierType,
                                      CONSTS.EmfPlusPathPointFlags)
        cases = [(OBJECTS.EmfPlusStringFormat, "string_format_flags", "StringFormatFlags",
                  formats.STRING_FORMAT_BYPASS_GDI, 0x80000000),
                 (OBJECTS.EmfPlusStringFormat, "string_format_flags", "StringFormatFlags",
                  formats.STRING_FORMAT_BYPASS_GDI | formats.STRING_FORMAT_NO_WRAP, 0x80001000),
                 (OBJECTS.EmfPlusStringFormat, "language", "Language", languages.ZH_HANT, 0x7C04),
                 (OBJECTS.EmfPlusStringFormat, "digit_language", "DigitLanguage", languages.EN_US, 0x0409),
                 (OBJECTS.EmfPlusLanguageIdentifier, "value", "Value", languages.ZH_HANT, 0x7C04),
                 (OBJECTS.EmfPlusPath, "path_point_flags", "PathPointFlags", points.C | points.R | points.P, 0x5800),
                 (OBJECTS.EmfPlusBrush, "type", "Type", CONSTS.EmfPlusBrushType.BRUSH_TYPE_LINEAR_GRADIENT, 4)]
        for cls, name, field, member, expected in cases:
            with self.subTest(cls.__name__, name=name, member=member):
                obj = cls()
                setattr(obj, name, member)
                self.assertEqual(bits(obj, field), expected)
                back = getattr(obj, name)
                self.assertIs(type(back), type(member))
                self.assertEqual(back, member)
                self.assertGreaterEqual(back, 0)

    def test_managed_values_without_a_member(self):
        languages = OBJECTS.EmfPlusStringFormat()
        standin.set_model_field_bits(inline_handle(languages), "Language", 0xFFFF)
        with self.assertRaisesRegex(ValueError, "^-1 is not a valid EmfPlusLanguageIdentifierType$"):
            languages.language

    def test_refused_values(self):
        consts = CONSTS
        texture, path = OBJECTS.EmfPlusTextureBrushData(), OBJECTS.EmfPlusPath()
        run = OBJECTS.EmfPlusPathPointTypeRle()
        cases = [(texture, "wrap_mode", 4, TypeError, "can't build EmfPlusWrapMode value from 'int'"),
                 (texture, "wrap_mode", consts.EmfPlusBrushType.BRUSH_TYPE_TEXTURE_FILL, TypeError,
                  "can't build EmfPlusWrapMode value from 'EmfPlusBrushType'"),
                 (texture, "wrap_mode", True, TypeError, "can't build EmfPlusWrapMode value from 'bool'"),
                 # A flag beyond the width is refused, never cut down to it.
                 (path, "path_point_flags", consts.EmfPlusPathPointFlags(1 << 16 | 0x4000), OverflowError,
                  "value '81920' is out of the INT16 range"),
                 (run, "run_count", 256, OverflowError, "value '256' is out of the UINT8 range"),
                 (run, "run_count", -1, OverflowError, None),
                 (run, "run_count", True, TypeError, "integer argument expected, got 'bool'"),
                 (run, "bezier", 1, TypeError, "can't build bool from 'int'"),
                 (OBJECTS.EmfPlusSolidBrushData(), "solid_argb_32_color", 2 ** 31, OverflowError,
                  "value '2147483648' is out of the INT32 range"),
                 (OBJECTS.EmfPlusTintEffect(), "amount", 1.5, TypeError, "integer argument expected, got 'float'"),
                 (OBJECTS.EmfPlusFont(), "family_name", 5, TypeError, "can't build String from 'int'")]
        for obj, name, value, error, text in cases:
            with self.subTest(type(obj).__name__, name=name, value=value):
                before = getattr(obj, name)
                with self.assertRaises(error) as caught:
                    setattr(obj, name, value)
                if text is not None:
                    self.assertEqual(str(caught.exception), text)
                self.assertEqual(getattr(obj, name), before)
        for value in (0, 255):
            run.run_count = value
            self.assertEqual((run.run_count, bits(run, "RunCount")), (value, value))
        with self.assertRaises(AttributeError) as caught:
            del OBJECTS.EmfPlusFocusScaleData().focus_scale_x
        self.assertEqual(str(caught.exception), "'%sEmfPlusFocusScaleData' object does not support deletion of "
                         "'focus_scale_x' property" % FULL)
        with self.assertRaises(AttributeError):
            OBJECTS.EmfPlusLinearGradientBrushOptionalData().blend_pattern_as_preset_colors = None

    def test_numbers_at_their_declared_kinds(self):
        sharpen, tint, pen = OBJECTS.EmfPlusSharpenEffect(), OBJECTS.EmfPlusTintEffect(), OBJECTS.EmfPlusPen()
        sharpen.amount = 0.1
        self.assertEqual(sharpen.amount, 0.10000000149011612)  # float32
        tint.amount = -2 ** 31
        self.assertEqual(tint.amount, -2 ** 31)
        brush = OBJECTS.EmfPlusSolidBrushData()
        brush.solid_argb_32_color = -1  # ARGB as signed int32
        self.assertEqual((brush.solid_argb_32_color, bits(brush, "SolidArgb32Color")), (-1, 0xFFFFFFFF))
        cap = OBJECTS.EmfPlusCustomLineCapData()
        for obj, name in ((pen, "type"), (cap, "stroke_start_cap"), (cap, "stroke_end_cap")):
            with self.subTest(name):
                setattr(obj, name, -5)
                self.assertEqual(getattr(obj, name), -5)


class ObjectsTest(unittest.TestCase):
    def test_a_brush_s_data_in_its_declared_type_and_cast(self):
        brush, solid = OBJECTS.EmfPlusBrush(), OBJECTS.EmfPlusSolidBrushData()
        solid.solid_argb_32_color = -16776961
        brush.brush_data = solid
        first, second = brush.brush_data, brush.brush_data
        self.assertIs(type(first), OBJECTS.EmfPlusBaseBrushData)
        self.assertIsNot(first, second)
        for cast in (OBJECTS.EmfPlusSolidBrushData._cast_as, OBJECTS.EmfPlusSolidBrushData._cast_to):
            with self.subTest(cast.__name__):
                result = cast(first)
                self.assertIs(type(result.value), OBJECTS.EmfPlusSolidBrushData)
                self.assertEqual(result.value.solid_argb_32_color, -16776961)
        self.assertEqual(OBJECTS.EmfPlusHatchBrushData._cast_as(first).value, None)
        brush.brush_data = None
        self.assertIsNone(brush.brush_data)

    def test_a_value_of_another_type_is_refused_after_asking(self):
        bitmap = OBJECTS.EmfPlusBitmap()
        calls = standin.entries_called(lambda: self.assertRaises(TypeError, setattr, bitmap, "bitmap_data",
                                                                 OBJECTS.EmfPlusPalette()),
                                       wrapper_class("EmfPlusBaseBitmapData"))
        self.assertEqual(calls, ["btp_IsAssignable"])
        with self.assertRaises(TypeError) as caught:
            bitmap.bitmap_data = OBJECTS.EmfPlusPalette()
        self.assertEqual(str(caught.exception), "can't build EmfPlusBaseBitmapData value from '%sEmfPlusPalette'"
                         % FULL)
        # The assignability test raising is that error, not a refusal.
        standin.throw_next(wrapper_class("EmfPlusBaseBitmapData"), "btp_IsAssignable", "System.X", "raised")
        try:
            with self.assertRaisesRegex(RuntimeError, standin.RAISED):
                bitmap.bitmap_data = OBJECTS.EmfPlusPalette()
        finally:
            standin.clear_throws()
        self.assertIsNone(bitmap.bitmap_data)

    def test_path_point_types_of_both_kinds(self):
        path, plain, run = OBJECTS.EmfPlusPath(), OBJECTS.EmfPlusPathPointType(), OBJECTS.EmfPlusPathPointTypeRle()
        plain.type = CONSTS.EmfPlusPathPointTypeEnum.PATH_POINT_TYPE_BEZIER
        run.run_count = 9
        path.path_point_types = [plain, run]
        got = path.path_point_types
        self.assertEqual(len(got), 2)
        items = list(got)
        self.assertEqual([type(item) for item in items], [OBJECTS.EmfPlusBasePointType] * 2)
        self.assertEqual(OBJECTS.EmfPlusPathPointType._cast_as(items[0]).value.type,
                         CONSTS.EmfPlusPathPointTypeEnum.PATH_POINT_TYPE_BEZIER)
        self.assertEqual(OBJECTS.EmfPlusPathPointTypeRle._cast_as(items[1]).value.run_count, 9)
        self.assertIsNone(OBJECTS.EmfPlusPathPointTypeRle._cast_as(items[0]).value)
        # The managed side reads the list through its callbacks: the item's
        # refusal comes back as the managed error it became.
        with self.assertRaisesRegex(RuntimeError, "TypeError: can't build EmfPlusBasePointType value from 'int'"):
            path.path_point_types = [plain, 5]
        self.assertEqual(len(path.path_point_types), 2)

    def test_a_two_level_region_node_tree(self):
        operation = OBJECTS.EmfPlusRegionNodeChildNodes.NodesOperation
        leaves = []
        for kind in ("REGION_NODE_DATA_TYPE_EMPTY", "REGION_NODE_DATA_TYPE_INFINITE"):
            leaf = OBJECTS.EmfPlusRegionNode()
            leaf.type = getattr(CONSTS.EmfPlusRegionNodeDataType, kind)
            leaves.append(leaf)
        children = OBJECTS.EmfPlusRegionNodeChildNodes()
        children.operation, children.left, children.right = operation.XOR, leaves[0], leaves[1]
        root = OBJECTS.EmfPlusRegionNode()
        root.type = CONSTS.EmfPlusRegionNodeDataType.REGION_NODE_DATA_TYPE_XOR
        root.region_node_data = children
        region = OBJECTS.EmfPlusRegion()
        region.region_node = [root]
        top = region.region_node[0]
        self.assertIs(type(top), OBJECTS.EmfPlusRegionNode)
        data = top.region_node_data
        self.assertIs(type(data), OBJECTS.EmfPlusStructureObjectType)
        kept = OBJECTS.EmfPlusRegionNodeChildNodes._cast_as(data).value
        self.assertIs(kept.operation, operation.XOR)
        self.assertEqual([kept.left.type.name, kept.right.type.name],
                         ["REGION_NODE_DATA_TYPE_EMPTY", "REGION_NODE_DATA_TYPE_INFINITE"])

    def test_blend_pattern_an_array_or_one_object(self):
        linear, path = OBJECTS.EmfPlusLinearGradientBrushOptionalData(), OBJECTS.EmfPlusPathGradientBrushOptionalData()
        colours = OBJECTS.EmfPlusBlendColors()
        colours.blend_argb_32_colors = [-1, 0, 2 ** 31 - 1]
        linear.blend_pattern = [colours, OBJECTS.EmfPlusBlendFactors()]
        self.assertEqual([type(item) for item in linear.blend_pattern], [OBJECTS.EmfPlusBlendBase] * 2)
        path.blend_pattern = colours
        self.assertIs(type(path.blend_pattern), OBJECTS.EmfPlusBlendBase)
        self.assertEqual(list(OBJECTS.EmfPlusBlendColors._cast_as(path.blend_pattern).value.blend_argb_32_colors),
                         [-1, 0, 2 ** 31 - 1])

    def test_byte_arrays_kept_as_copies(self):
        data = OBJECTS.EmfPlusBitmapData()
        self.assertIsNone(data.pixel_data)
        source = bytearray(b"abc")
        for value, expected in ((b"", b""), (source, b"abc"), (memoryview(b"xyz"), b"xyz")):
            with self.subTest(value=value):
                data.pixel_data = value
                got = data.pixel_data
                self.assertIs(type(got), bytearray)
                self.assertEqual(got, expected)
        source[0] = ord("z")
        data.pixel_data = source
        source[0] = ord("q")  # the copy was taken during the call
        self.assertEqual(data.pixel_data, b"zbc")
        data.pixel_data.append(1)  # a new copy at every read
        self.assertEqual(data.pixel_data, b"zbc")
        with self.assertRaisesRegex(TypeError, r"^can't build byte\[\] from 'str'$"):
            data.pixel_data = "abc"
        with self.assertRaisesRegex(BufferError, "^can't get internal buffer$"):
            data.pixel_data = memoryview(b"abcdef")[::2]
        self.assertEqual(data.pixel_data, b"zbc")
        data.pixel_data = None
        self.assertIsNone(data.pixel_data)
        effect = OBJECTS.EmfPlusColorLookupTableEffect()
        effect.alpha_lookup_table = bytes(range(256))
        self.assertEqual(effect.alpha_lookup_table, bytes(range(256)))
        self.assertIsNone(effect.red_lookup_table)

    def test_strings_none_and_empty_distinct(self):
        font = OBJECTS.EmfPlusFont()
        for value in (None, "", "Sans \U0001f600", None):
            font.family_name = value
            self.assertEqual(font.family_name, value)
            self.assertIs(type(font.family_name), type(value))

    def test_managed_nulls_without_an_error(self):
        # A string, byte array or object the model never held is a null
        # result with no error pending: None.
        font, bitmap, brush = OBJECTS.EmfPlusFont(), OBJECTS.EmfPlusBitmapData(), OBJECTS.EmfPlusBrush()
        self.assertEqual((font.family_name, bitmap.pixel_data, brush.brush_data), (None, None, None))
        effect = OBJECTS.EmfPlusColorLookupTableEffect()
        self.assertEqual([effect.red_lookup_table, effect.alpha_lookup_table], [None, None])

    def test_builtins_without_the_managed_side(self):
        cls = OBJECTS.EmfPlusFocusScaleData
        for result in (cls._cast_as(None), cls._cast_as(5), cls()._cast_from(object())):
            self.assertEqual((result.status, result.value), (0, None))
        self.assertIs(cls._is_assignable(5), False)
        with self.assertRaises(TypeError) as caught:
            cls._reinterpret_obj(5)
        self.assertEqual(str(caught.exception), "_reinterpret_obj() expects a .Net Object argument, got a int object")


class BindingTest(unittest.TestCase):
    def test_bind_logs_in_catalogue_order_at_first_use_only(self):
        format_types.assert_bound_at_first_use(self, "test_emfplus_objects", ("emf.emfplus.objects",), TYPES,
                                                catalogued, wrapper_class)

    def test_a_failed_base_fails_everything_below_it_only(self):
        below = sorted(name for name in classes() if "EmfPlusStructureObjectType" in base_chain(name))
        self.assertEqual(len(below), 43)
        done = procs.run_python("""
            import zorvik.imaging as imaging
            objects = imaging.fileformats.emf.emfplus.objects
            for name in %r + ["EmfPlusStructureObjectType"]:
                try:
                    getattr(objects, name)._type_of()
                    print("usable", name)
                except TypeError as error:
                    print(str(error), "|", str(error.__cause__))
            brush = objects.EmfPlusBrush()
            brush.type = imaging.fileformats.emf.emfplus.consts.EmfPlusBrushType.BRUSH_TYPE_HATCH_FILL
            print(brush.type.name, type(objects.EmfPlusTintEffect()).__name__)
            try:
                brush.brush_data = objects.EmfPlusSolidBrushData()
            except TypeError as error:
                print(str(error))
            """ % below, ZORVIK_STANDIN_FAIL_BIND=wrapper_class("EmfPlusStructureObjectType") + ":btp_CastAs")
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        lines = done.stdout.decode().splitlines()
        failure = ("While initializing the host for the '%s (Assembly=WrpInterop.Zorvik.Imaging)' type, an error "
                   "occurred - Method 'btp_CastAs' not found (error=-2146233069)"
                   % wrapper_class("EmfPlusStructureObjectType"))
        self.assertEqual(lines[:43], ["%s | %s" % (REFERENCED, failure)] * 43)
        self.assertEqual(lines[43], "%s | None" % failure)
        self.assertEqual(lines[44:], ["BRUSH_TYPE_HATCH_FILL EmfPlusTintEffect", REFERENCED])


if __name__ == "__main__":
    unittest.main()
