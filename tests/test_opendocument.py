"""The OpenDocument images and their object tree: what each type binds and
when, the road from an image's records to a brush's colour, the overload
groups, the enumerations, the validity chains through the tree's bases, the
arrays of graphic objects, and the shared builtins and converters these
types run (a managed error after an assignability test, an out-of-range
flag value, a second initialisation)."""
import io
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools"))
import catalogue  # noqa: E402  (tools/ is not a package)
import generic  # noqa: E402

import zorvik.imaging as imaging  # noqa: E402
from support import format_types, procs, standin  # noqa: E402
from support.leaks import setUpModule, tearDownModule  # noqa: E402,F401
from support.objects import inline_handle  # noqa: E402

od = imaging.fileformats.opendocument
enums, objects = od.enums, od.objects
brush, pen, font, graphic = objects.brush, objects.pen, objects.font, objects.graphic
NS = "Zorvik.Imaging.FileFormats.OpenDocument"
NAMESPACES = (NS, NS + ".Enums", NS + ".Objects", NS + ".Objects.Brush", NS + ".Objects.Font",
              NS + ".Objects.Graphic", NS + ".Objects.Pen")
SUBMODULES = ("opendocument", "opendocument.enums", "opendocument.objects", "opendocument.objects.brush",
              "opendocument.objects.font", "opendocument.objects.graphic", "opendocument.objects.pen")
G = "opendocument.objects.graphic."
# (type, host-table entries builtins included, Python type below fileformats).
TYPES = [
    ("OdImage", 11, "opendocument.OdImage"), ("OdgImage", 9, "opendocument.OdgImage"),
    ("OtgImage", 9, "opendocument.OtgImage"), ("OdObject", 9, "opendocument.OdObject"),
    ("OdGraphicStyle", 50, "opendocument.objects.OdGraphicStyle"),
    ("OdMetadata", 42, "opendocument.objects.OdMetadata"),
    ("OdTransformInfo", 17, "opendocument.objects.OdTransformInfo"),
    ("OdBrush", 7, "opendocument.objects.brush.OdBrush"),
    ("OdGradientBrush", 16, "opendocument.objects.brush.OdGradientBrush"),
    ("OdHatchedBrush", 10, "opendocument.objects.brush.OdHatchedBrush"),
    ("OdPatternBrush", 10, "opendocument.objects.brush.OdPatternBrush"),
    ("OdSolidBrush", 10, "opendocument.objects.brush.OdSolidBrush"),
    ("OdPen", 12, "opendocument.objects.pen.OdPen"), ("OdFont", 16, "opendocument.objects.font.OdFont"),
] + [(name, count, G + name) for name, count in [
    ("OdGraphicObject", 8), ("OdStyledObject", 10), ("OdPage", 12), ("OdListItem", 6), ("OdImageObject", 12),
    ("OdContainer", 6), ("OdFrame", 6), ("OdList", 6), ("OdAngleEllipse", 14), ("OdCircle", 6), ("OdArc", 22),
    ("OdEllipticalQundrant", 10), ("OdLine", 10), ("OdRectangle", 8), ("OdPolygon", 8), ("OdPolyLine", 6),
    ("OdConnector", 12), ("OdPath", 16), ("OdMoveTo", 8), ("OdLineTo", 12), ("OdCurveTo", 8),
    ("OdShortCurveTo", 6), ("OdClosePath", 6), ("OdEndPath", 8), ("OdNoFillPath", 6), ("OdNoStrokePath", 6),
    ("OdCustomShape", 12), ("OdEnhancedGeometry", 12), ("OdEquation", 12), ("OdMarker", 12), ("OdMeasure", 14),
    ("OdText", 8), ("OdTextBox", 8), ("OdTextParagraph", 8), ("OdTextSpan", 8), ("OdTextMeasure", 10)]]
# (enumeration, Python type, members in declaration order, converters).
ENUMERATIONS = [
    ("OdGradientStyle", enums.OdGradientStyle,
     [("AXIAL", 0), ("ELLIPSOID", 1), ("LINEAR", 2), ("RADIAL", 3), ("RECTANGLE", 4), ("SQUARE", 5), ("NONE", 6)],
     "both"),
    ("OdMarkerType", enums.OdMarkerType, [("OD_NONE", 0), ("OD_ARROW", 1), ("OD_SQUERE", 2), ("OD_CIRCLE", 3)],
     "none"),
    ("OdMeasureTextKind", enums.OdMeasureTextKind, [("NONE", 0), ("GAP", 1), ("VALUE", 2), ("UNIT", 3)], "both"),
    ("OdObjectKind", enums.OdObjectKind, [("NONE", 0), ("SECTION", 1), ("CUT", 2), ("ARC", 3)], "both"),
    # Iteration leaves out the aliases of 0 and, from 3.11, the unions.
    ("OdTextAlignModeFlags", enums.OdTextAlignModeFlags,
     [("NOUPDATECP", 0), ("LEFT", 0), ("TOP", 0), ("UPDATECP", 0), ("RIGHT", 1), ("CENTER", 2), ("JUSTIFY", 4),
      ("BOTTOM", 8), ("BASELINE", 16), ("RTLREADING", 256), ("HORIZONTAL", 3), ("VERTICAL", 24)], "both"),
    ("OdBrushStyle", brush.OdBrushStyle, [("NONE", 0), ("SOLID", 1), ("HATCHED", 2), ("GRADIENT", 3), ("PATTERN", 4)],
     "to_python"),
    ("OdPenStyle", pen.OdPenStyle, [("NONE", 0), ("SOLID", 1), ("DASH", 2)], "both"),
]
ENUM_BUILTINS = ["_type_of", "_cast_to", "_cast_from", "_reinterpret_obj", "_as_uni_enum", "_cast_as",
                 "_is_assignable", "get_type", "_qelsc2p_asserttp"]
GRAPHIC_ARRAY = "D2A1E00D"
INIT_LOST = "one or more refereced type is not initialized"

_TYPES = format_types.FormatTypes(NAMESPACES, enumerations=True)
catalogued, wrapper_class = _TYPES.catalogued, _TYPES.wrapper_class
python_type, texts_of = format_types.python_type, format_types.texts_of


def container():
    return imaging.StreamContainer(io.BytesIO(b"any bytes"))


def dotted_name(enumeration):
    """The dotted name below fileformats of an enumeration, by the
    submodule that holds it."""
    for dotted in SUBMODULES:
        if getattr(python_type(dotted), enumeration.__name__, None) is enumeration:
            return dotted + "." + enumeration.__name__
    raise LookupError(enumeration)


def below(base):
    """The catalogued classes that derive from `base`, directly or not."""
    types = {name: entry for name, (_, entry) in catalogued().items() if "kind" in entry}

    def derives(name):
        parent = types[name].get("base")
        return parent == base or (parent in types and derives(parent))
    return sorted(name for name in types if derives(name))


class CatalogueTest(unittest.TestCase):
    def test_entry_counts_and_submodules(self):
        rows = TYPES + [(name, 7, dotted_name(enumeration)) for name, enumeration, _, _ in ENUMERATIONS]
        format_types.assert_entry_counts(self, format_types.row_counts(rows), catalogued())
        self.assertEqual({dotted.rpartition(".")[0] for _, _, dotted in rows}, set(SUBMODULES))
        for name, _, dotted in rows:
            with self.subTest(name):
                self.assertIs(getattr(python_type(dotted.rpartition(".")[0]), name), python_type(dotted))
                if "kind" in catalogued()[name][1]:
                    self.assertEqual(python_type(dotted).__module__, "zorvik.imaging.fileformats." +
                                     dotted.rpartition(".")[0])

    def test_the_element_types_join_their_collections(self):
        # The two arrays, the list and their enumerators are built, and the
        # sequence callbacks of the graphic objects stand where the managed
        # side looks for them.
        generic_types = imaging._tiblor._generic
        for name in ("_ArrayWrapper_D2A1E00D", "_IterWrapper_D2A1E00D", "_ArrayWrapper_DC036CD5",
                     "_ListWrapper_DC036CD5", "_IterWrapper_DC036CD5"):
            self.assertTrue(hasattr(generic_types, name), name)
        tables = generic.load(os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                                           "api")).callback_tables()
        self.assertEqual(tables[26].name, "m_pygn_pylist_%s_pytocsfx" % GRAPHIC_ARRAY)
        self.assertEqual(tables[88].name, "m_pygn_pyseq_%s_pytocsfx" % GRAPHIC_ARRAY)


class BindingTest(unittest.TestCase):
    def test_bind_logs_in_catalogue_order_at_first_use_only(self):
        format_types.assert_bound_at_first_use(self, "test_opendocument", SUBMODULES, TYPES, catalogued,
                                                wrapper_class)


class RoadTest(unittest.TestCase):
    def test_from_an_image_to_a_brush_colour(self):
        made = []
        self.assertEqual(standin.entries_called(lambda: made.append(od.OdgImage(container())),
                                                wrapper_class("OdgImage")), ["ctor_001_OdgImage"])
        image = made[0]
        records = image.records
        self.assertEqual(type(records).__name__, "_ArrayWrapper_DC036CD5")
        self.assertEqual({type(item) for item in records}, {od.OdObject})
        page = graphic.OdPage._cast_to(records[0]).value
        self.assertIs(type(page), graphic.OdPage)
        self.assertEqual(type(page.items).__name__, "_ListWrapper_DC036CD5")
        path = graphic.OdPath._cast_to(page.items[0]).value
        self.assertIs(type(path), graphic.OdPath)
        self.assertIs(type(path.parent), od.OdObject)
        fill = path.style.brush
        self.assertIs(type(fill), brush.OdBrush)
        solid = brush.OdSolidBrush._cast_to(fill).value
        self.assertEqual(solid.argb_32_color, 0xFF102030 - 2 ** 32)
        with self.assertRaises(OverflowError) as caught:
            solid.argb_32_color = 2 ** 31
        self.assertEqual(str(caught.exception), "value '2147483648' is out of the INT32 range")
        solid.argb_32_color = -2 ** 31
        self.assertEqual(solid.argb_32_color, -2 ** 31)
        self.assertIs(type(path.style.pen), pen.OdPen)
        self.assertIs(type(path.style.font), font.OdFont)
        self.assertEqual(image.metadata.title, "Canned drawing")
        self.assertIs(type(image.metadata), objects.OdMetadata)
        self.assertEqual([type(p) for p in image.pages], [imaging.Image])
        self.assertIs(type(image.default_page), imaging.Image)
        self.assertIs(image.file_format, imaging.FileFormat.ODG)
        self.assertIs(od.OtgImage(container()).file_format, imaging.FileFormat.OTG)
        with image as entered:
            self.assertIs(entered, image)


class OverloadTest(unittest.TestCase):
    def test_attempts_and_single_signatures(self):
        c, options = container(), imaging.LoadOptions()
        attempts = texts_of(lambda: od.OdgImage(c, load_options=options))
        self.assertEqual(len(attempts), 2)
        self.assertIn("'options'", attempts[0])
        self.assertIs(type(od.OtgImage(c, load_options=options)), od.OtgImage)
        self.assertIs(type(od.OdgImage(c, options=None)), od.OdgImage)
        self.assertEqual(texts_of(lambda: od.OdObject(1))[0], "can't build OdObject value from 'int'")
        self.assertEqual(len(texts_of(lambda: od.OdObject(1))), 2)
        for make, text in [(lambda: graphic.OdLine(), "parent"),
                           (lambda: graphic.OdText(None), "0 arguments (1 given)"),
                           (lambda: graphic.OdFrame(5), "can't build OdObject value from 'int'"),
                           (lambda: brush.OdSolidBrush(1), "0 arguments (1 given)"),
                           (lambda: od.OdImage(), "type has no available constructor"),
                           (lambda: brush.OdBrush(), "type has no available constructor")]:
            with self.subTest(text):
                with self.assertRaises(TypeError) as caught:
                    make()
                self.assertIsInstance(caught.exception.args[0], str)
                self.assertIn(text, str(caught.exception))
        self.assertIs(type(graphic.OdList(graphic.OdPage(None))), graphic.OdList)


class EnumerationTest(unittest.TestCase):
    def test_the_seven(self):
        for name, enumeration, members, converters in ENUMERATIONS:
            with self.subTest(name):
                entry = catalogued()[name][1]
                self.assertEqual([tuple(member) for member in entry["members"]], members)
                self.assertEqual(entry["converters"], converters)
                self.assertEqual([(m, enumeration[m].value) for m, _ in members], members)
                self.assertEqual([b for b in ENUM_BUILTINS if b in vars(enumeration)], ENUM_BUILTINS)
        flags = enums.OdTextAlignModeFlags
        for alias in ("LEFT", "TOP", "UPDATECP"):
            self.assertIs(flags[alias], flags.NOUPDATECP)
        self.assertIs(enums.OdGradientStyle(6), enums.OdGradientStyle.NONE)

    def test_values_cross_as_members_only(self):
        style, gradient = objects.OdGraphicStyle(), brush.OdGradientBrush()
        flags = enums.OdTextAlignModeFlags
        style.text_align = flags.RIGHT | flags.BOTTOM
        self.assertEqual(standin.model_field_bits(inline_handle(style), "TextAlign"), 9)
        self.assertEqual(style.text_align, 9)
        with self.assertRaises(TypeError) as caught:
            style.text_align = 9
        self.assertEqual(str(caught.exception), "can't build OdTextAlignModeFlags value from 'int'")
        standin.set_model_field_bits(inline_handle(style), "TextAlign", 3)
        self.assertIs(style.text_align, flags.HORIZONTAL)
        standin.set_model_field_bits(inline_handle(gradient), "GradientStyle", 7)
        with self.assertRaises(ValueError):
            gradient.gradient_style
        for value, text in [(pen.OdPenStyle.DASH, "OdPenStyle"), (True, "bool"), (None, "NoneType")]:
            with self.assertRaisesRegex(TypeError, "^can't build OdGradientStyle value from '%s'$" % text):
                gradient.gradient_style = value
        gradient.gradient_style = enums.OdGradientStyle.NONE
        self.assertIs(gradient.gradient_style, enums.OdGradientStyle.NONE)
        self.assertIs(brush.OdSolidBrush().brush_style, brush.OdBrushStyle.NONE)

    def test_a_flag_value_beyond_int32_is_refused(self):
        style = objects.OdGraphicStyle()
        with self.assertRaises(OverflowError) as caught:
            style.text_align = enums.OdTextAlignModeFlags(2 ** 32 + 1)
        self.assertEqual(str(caught.exception), "value '4294967297' is out of the INT32 range")
        self.assertIsNone(standin.model_field_bits(inline_handle(style), "TextAlign"))


class BuiltinFaultTest(unittest.TestCase):
    def tearDown(self):
        standin.clear_throws()

    def test_a_managed_error_in_the_assignability_test_is_raised(self):
        source = graphic.OdPage(None)
        for owner, class_name in [(od.OdObject, "OdObject"), (enums.OdGradientStyle, "OdGradientStyle")]:
            with self.subTest(class_name):
                standin.throw_next(wrapper_class(class_name), "btp_IsAssignable", "System.InvalidOperationException",
                                   "refused")
                with self.assertRaisesRegex(RuntimeError, "InvalidOperationException.*refused"):
                    owner._is_assignable(source)
                self.assertIs(owner._is_assignable(source), class_name == "OdObject")

    def test_a_second_initialisation_releases_the_first_handle(self):
        parent = od.OdObject()
        made = od.OdObject(parent)
        self.assertEqual(inline_handle(made.parent) != 0, True)
        self.assertIsNone(od.OdObject(None).parent)
        first = inline_handle(made)
        live = standin.live_handles()
        made.__init__()
        self.assertNotEqual(inline_handle(made), first)
        self.assertFalse(standin.is_live(first))
        self.assertEqual(standin.live_handles(), live)


class ValidityTest(unittest.TestCase):
    def test_a_failing_object_base_fails_every_type_below_it(self):
        names = below("OdObject")
        self.assertEqual(len(names), 37)
        dotted = {name: path for name, _, path in TYPES}
        calls = ["imaging.fileformats.%s._type_of" % dotted[name] for name in names + ["OdGradientBrush"]]
        lines = procs.validity_errors(calls, wrapper_class("OdObject") + ":get_Items")
        for name, line in zip(names, lines):
            with self.subTest(name):
                text, _, cause = line.partition(" | ")
                self.assertEqual(text, INIT_LOST)
                self.assertIn("get_Items", cause)
                self.assertIn("WrpCs_OdObject_538E275A", cause)
        self.assertEqual(lines[-1], "made")

    def test_a_failing_brush_fails_a_pen_brush_only(self):
        done = procs.run_python("""
            import io
            import zorvik.imaging as imaging
            from support import standin
            od = imaging.fileformats.opendocument
            graphic = od.objects.graphic
            image = od.OdgImage(imaging.StreamContainer(io.BytesIO(b"")))
            page = graphic.OdPage._cast_to(image.records[0]).value
            pen = graphic.OdPath._cast_to(page.items[0]).value.style.pen
            live = standin.live_handles()
            try:
                pen.brush
            except TypeError as error:
                print(error.__cause__ is None, "get_BrushStyle" in str(error))
            print(standin.live_handles() == live, pen.width, pen.pen_style.name)
            """, ZORVIK_STANDIN_FAIL_BIND=wrapper_class("OdBrush") + ":get_BrushStyle")
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        self.assertEqual(done.stdout.decode().split(), ["True", "True", "True", "0", "NONE"])


class GraphicArrayTest(unittest.TestCase):
    def test_a_list_of_commands_passes_and_reads_back_as_graphic_objects(self):
        path = graphic.OdPath(None)
        commands = [graphic.OdMoveTo(path), graphic.OdLineTo(path)]
        path.enhanced_path = commands
        array = path.enhanced_path
        self.assertEqual(type(array).__name__, "_ArrayWrapper_" + GRAPHIC_ARRAY)
        self.assertEqual([type(item) for item in array], [graphic.OdGraphicObject] * 2)
        self.assertIs(type(graphic.OdMoveTo._cast_to(array[0]).value), graphic.OdMoveTo)
        with self.assertRaisesRegex(TypeError, "_reinterpret_obj"):
            graphic.OdMoveTo._reinterpret_obj(array[0])
        # An item the element converter refuses fails the managed read of
        # the list, which raises it as its own exception.
        for value, error, text in [([commands[0], 5], RuntimeError, "TypeError: can't build OdGraphicObject value "
                                    "from 'int'"), (5, TypeError, "can't build Array value from 'int'")]:
            with self.assertRaisesRegex(error, text):
                path.enhanced_path = value
        self.assertEqual(len(path.enhanced_path), 2)
        marker = graphic.OdMarker(None)
        marker.path_commands = (graphic.OdClosePath(None),)
        self.assertEqual([type(item) for item in marker.path_commands], [graphic.OdGraphicObject])

    def test_values_at_their_declared_kinds(self):
        style = objects.OdGraphicStyle()
        style.padding_top = 0.1
        self.assertEqual(style.padding_top, 0.10000000149011612)
        with self.assertRaisesRegex(TypeError, "integer argument expected, got 'float'"):
            style.opacity = 0.5
        metadata = objects.OdMetadata(None)
        for name in ("creation_date_time", "editing_cycles", "automatic_reload"):
            with self.assertRaisesRegex(TypeError, "can't build String from 'int'"):
                setattr(metadata, name, 3)
        geometry = graphic.OdEnhancedGeometry(None)
        geometry.view_box = imaging.Rectangle(1, 2, 3, 4)
        self.assertIs(type(geometry.view_box), imaging.Rectangle)
        circle = graphic.OdCircle(None)
        with self.assertRaises(AttributeError) as caught:
            del circle.kind
        self.assertEqual(str(caught.exception), "'zorvik.imaging.fileformats.opendocument.objects.graphic.OdCircle' "
                         "object does not support deletion of 'kind' property")
        circle.kind = enums.OdObjectKind.ARC
        self.assertIs(circle.kind, enums.OdObjectKind.ARC)
        arc = graphic.OdArc(None)
        arc.is_elliptical_qundrant_x = True
        self.assertIs(arc.is_elliptical_qundrant_x, True)
        solid = brush.OdSolidBrush()
        self.assertIsNot(type(solid.clone()), brush.OdSolidBrush)


if __name__ == "__main__":
    unittest.main()
