"""The CDR image, its document's object tree and the CDR values: what each
type binds and when, walking a document through `childs`, `parent` and
`document`, the refusals that reach no entry, the validity chains of the
bases, the collections the members take, and the image interface both ways."""
import io
import sys
import unittest

import _core_objects as native
import zorvik.imaging as imaging
from support import format_types, procs, standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401
from support.objects import inline_handle, new_reference

ff = imaging.fileformats
cdr, objects, types = ff.cdr, ff.cdr.objects, ff.cdr.types
NAMESPACES = tuple("Zorvik.Imaging.FileFormats.Cdr" + suffix
                   for suffix in ("", ".Enum", ".Const", ".Types", ".Objects"))
# (type, host-table entries builtins included, Python type below fileformats).
TYPES = [("CdrImage", 17, "cdr.CdrImage"), ("CdrImagePage", 14, "cdr.CdrImagePage"),
         ("ICdrImage", 7, "cdr.ICdrImage"), ("CdrFillType", 7, "cdr.enum.CdrFillType"),
         ("CdrColorModel", 7, "cdr.const.CdrColorModel")]
TYPES += [(name, count, "cdr.types." + name) for name, count in [
    ("CdrColor", 14), ("CdrGradient", 22), ("CdrGradientStop", 10), ("CdrImageFill", 22),
    ("CdrTextCollection", 8), ("PointD", 15)]]
TYPES += [(name, count, "cdr.objects." + name) for name, count in [
    ("CdrObject", 9), ("CdrObjectContainer", 14), ("CdrListObjects", 20), ("CdrStyd", 6), ("CdrUdta", 6),
    ("CdrUserPalette", 6), ("CdrVersion", 8), ("CdrDocument", 12), ("CdrPage", 8), ("CdrBbox", 18),
    ("CdrDisp", 6), ("CdrIcc", 6), ("CdrFillTransform", 8), ("CdrPolygonTransform", 16), ("CdrFlgs", 8),
    ("CdrMcfg", 10), ("CdrTransforms", 8), ("CdrDictionaryItem", 8), ("CdrGraphicObject", 13),
    ("CdrArrow", 10), ("CdrFont", 10), ("CdrPattern", 10), ("CdrSpnd", 8), ("CdrStyle", 29), ("CdrText", 14),
    ("CdrVectorPattern", 8), ("CdrFill", 16), ("CdrOutline", 26), ("CdrBmp", 18), ("CdrArtisticText", 10),
    ("CdrCurve", 10), ("CdrPathObject", 10), ("CdrPolygon", 10), ("CdrPpdt", 10), ("CdrEllipse", 12),
    ("CdrParagraph", 8), ("CdrRectangle", 20)]]
# The reverse-table position of ICdrImage.cdr_document.
GET_CDR_DOCUMENT = 82

_TYPES = format_types.FormatTypes(NAMESPACES, enumerations=True)
catalogued, wrapper_class = _TYPES.catalogued, _TYPES.wrapper_class
python_type, texts_of = format_types.python_type, format_types.texts_of


def new_image():
    return cdr.CdrImage(io.BytesIO(b"any bytes"), None)


def cast(cls, item):
    """The object of a successful `_cast_as`."""
    result = cls._cast_as(item)
    assert result.status != 0, result
    return result.value


class CatalogueTest(unittest.TestCase):
    def test_entry_counts(self):
        format_types.assert_entry_counts(self, format_types.row_counts(TYPES), catalogued())

    def test_each_type_in_its_submodule(self):
        for name, _, dotted in TYPES:
            with self.subTest(name):
                found = python_type(dotted)
                module = "zorvik.imaging.fileformats." + dotted.rpartition(".")[0]
                if isinstance(found, type) and issubclass(found, int):
                    self.assertEqual((found.__name__, found.__module__), (name, module))
                else:
                    self.assertEqual(found.__module__ + "." + found.__name__, module + "." + name)

    def test_three_types_share_a_wrapper_class_prefix(self):
        for name in ("CdrImage", "CdrImagePage", "CdrImageFill"):
            with self.subTest(name):
                code = catalogued()[name][1]["code"]
                self.assertTrue(wrapper_class(name).endswith(".WrpCs_CdrImage_" + code))

    def test_enumerations_in_declared_order(self):
        self.assertEqual([(m.name, m.value) for m in ff.cdr.enum.CdrFillType],
                         [("NONE", 0), ("SOLID", 1), ("GRADIENT", 2), ("PATTERN", 7), ("PATTERN1", 8),
                          ("BITMAP", 9), ("FULL_COLOR", 10), ("TEXTURE", 11)])
        models = list(ff.cdr.const.CdrColorModel)
        self.assertEqual([m.value for m in models[:3]], [1, 2, 20])
        self.assertEqual((len(models), models[-1].name, ff.cdr.const.CdrColorModel.RGB255.value), (19, "MODEL_0X0E", 255))
        with self.assertRaises(ValueError):
            ff.cdr.enum.CdrFillType(3)

    def test_the_interface_s_reverse_entry(self):
        signature = standin.reverse_signature(GET_CDR_DOCUMENT)
        self.assertEqual(signature.name, "rwpPy_pafn_26F903BB_ICdrImage_000_get_cdr_document")
        self.assertIsNotNone(signature.params)


class BindingTest(unittest.TestCase):
    def test_bind_logs_in_catalogue_order_at_first_use_only(self):
        format_types.assert_bound_at_first_use(
            self, "test_cdr", ("cdr", "cdr.enum", "cdr.const", "cdr.types", "cdr.objects"), TYPES, catalogued,
            wrapper_class, first_imports="import _core_objects")
        entries = {name: format_types.bound_entries(catalogued()[name][1]) for name in ("CdrStyle", "PointD")}
        self.assertEqual(entries["PointD"][-1], "btp_GetTpExtraTie")
        self.assertEqual((len(entries["CdrStyle"]), entries["CdrStyle"][:2]), (29, ["ctor_000_CdrStyle", "call_000_Copy"]))


class DocumentTreeTest(unittest.TestCase):
    def test_walking_a_document(self):
        image = new_image()
        document = image.cdr_document
        self.assertIs(type(document), objects.CdrDocument)
        item = document.childs[0]
        self.assertIs(type(item), objects.CdrObject)
        page = cast(objects.CdrPage, item)
        self.assertIs(type(page), objects.CdrPage)
        self.assertEqual(page.id, 1)
        self.assertIs(type(page.parent), objects.CdrObjectContainer)
        self.assertIs(type(page.document), objects.CdrDocument)
        self.assertEqual(page.document, document)
        shapes = list(page.childs)
        self.assertEqual([type(shape) for shape in shapes], [objects.CdrObject] * 2)
        self.assertTrue(objects.CdrRectangle._is_assignable(shapes[0]))
        self.assertFalse(objects.CdrCurve._is_assignable(shapes[0]))
        curve = cast(objects.CdrCurve, shapes[1])
        points = curve.points
        self.assertEqual(type(points).__name__, "_ArrayWrapper_C189B195")
        self.assertEqual([(p.x, p.y) for p in points], [(1.5, 2.5), (3.0, 4.0)])
        self.assertIs(type(points[0]), types.PointD)
        with self.assertRaises(TypeError) as caught:
            objects.CdrCurve._reinterpret_obj(shapes[1])
        self.assertEqual(str(caught.exception), "_reinterpret_obj() expects a .Net Object argument, got a "
                                                "zorvik.imaging.fileformats.cdr.objects.CdrObject object")

    def test_image_pages_texts_and_disposal(self):
        image = new_image()
        first, second = image.cdr_document, image.cdr_document
        self.assertIsNot(first, second)
        self.assertEqual(first, second)
        pages = image.pages
        self.assertEqual([type(p) for p in pages], [imaging.Image])
        self.assertIs(type(image.default_page), imaging.Image)
        page = cast(cdr.CdrImagePage, pages[0])
        self.assertIs(type(page.parent_image), cdr.CdrImage)
        self.assertEqual(page.cdr_document, image.cdr_document)
        texts = image.cdr_document.texts
        found = texts.get_text(1)
        self.assertEqual(type(found).__name__, "_ArrayWrapper_E433BE27")
        self.assertEqual([(type(t), t.text) for t in found], [(objects.CdrText, "CDR")])
        self.assertIsNone(texts.get_text(2))
        with self.assertRaises(TypeError):
            len(texts)
        with image as bound:
            self.assertIs(bound, image)
        self.assertTrue(image.disposed)

    def test_containers_adopt_what_they_are_given(self):
        document = new_image().cdr_document
        page = cast(objects.CdrPage, document.childs[0])
        ellipse, flags = objects.CdrEllipse(), objects.CdrFlgs()
        page.add_child_object(ellipse)
        page.insert_object(flags)
        children = page.childs
        self.assertEqual(len(children), 4)
        self.assertTrue(objects.CdrFlgs._is_assignable(children[0]))
        self.assertTrue(objects.CdrEllipse._is_assignable(children[3]))
        self.assertEqual(ellipse.parent, page)
        self.assertEqual((ellipse.document, flags.document), (document, document))
        orphan = objects.CdrListObjects()
        self.assertEqual((len(orphan.childs), orphan.parent, orphan.document), (0, None, None))
        with self.assertRaisesRegex(TypeError, r"^can't build CdrObject value from 'int'$"):
            page.add_child_object(1)
        with self.assertRaises(AttributeError):
            page.childs = []


class RefusalTest(unittest.TestCase):
    def test_values_refused_before_any_entry(self):
        PointD = types.PointD
        cases = [
            # (what is set up, what is refused, the owner of the entries that must not run, error, text)
            (objects.CdrFill, lambda o: setattr(o, "fill_type", 2), "CdrFill", TypeError,
             "can't build CdrFillType value from 'int'"),
            (types.CdrColor, lambda o: setattr(o, "color_model", 255), "CdrColor", TypeError,
             "can't build CdrColorModel value from 'int'"),
            (lambda: types.CdrImageFill(1, 2.0, 3.0, True, 0, 0, 0, 255), lambda o: setattr(o, "is_relative", 1),
             "CdrImageFill", TypeError, "can't build bool from 'int'"),
            (lambda: types.CdrImageFill(1, 2.0, 3.0, True, 0, 0, 0, 255), lambda o: setattr(o, "flags", 256),
             "CdrImageFill", OverflowError, "value '256' is out of the UINT8 range"),
            (objects.CdrEllipse, lambda o: setattr(o, "clip_id", 32768), "CdrGraphicObject", OverflowError,
             "value '32768' is out of the INT16 range"),
            (objects.CdrPolygonTransform, lambda o: setattr(o, "position", None), "CdrPolygonTransform", TypeError,
             "can't build PointD value from 'NoneType'"),
            (objects.CdrEllipse, lambda o: setattr(o, "pie", 1), "CdrEllipse", TypeError,
             "can't build bool from 'int'"),
            (objects.CdrVersion, lambda o: setattr(o, "version", True), "CdrVersion", TypeError,
             "integer argument expected, got 'bool'"),
            (lambda: None, lambda o: PointD(1.5), "PointD", TypeError, None),
        ]
        for make, refused, owner, error, text in cases:
            with self.subTest(owner=owner, text=text):
                target = make()
                caught = []

                def attempt():
                    try:
                        refused(target)
                    except Exception as failure:
                        caught.append(failure)
                self.assertEqual(standin.entries_called(attempt, wrapper_class(owner)), [])
                self.assertIs(type(caught[0]), error)
                if text is not None:
                    self.assertEqual(str(caught[0]), text)
        self.assertEqual(texts_of(lambda: PointD(1.5)),
                         ["function missing required argument 'y' (pos 2)",
                          "function takes at most 0 arguments (1 given)"])

    def test_the_image_fill_constructor_passes_its_values(self):
        fill = types.CdrImageFill(1, 2.0, 3.0, True, 0, 0, 0, 255)
        values = [fill.id, fill.width, fill.height, fill.is_relative, fill.x_offset, fill.y_offset, fill.rcp_offset,
                  fill.flags]
        self.assertEqual(values, [1, 2.0, 3.0, True, 0.0, 0.0, 0.0, 255])
        self.assertEqual([type(v) for v in values[4:]], [float, float, float, int])
        point = types.PointD(1.5, 2)
        self.assertEqual((point.x, point.y), (1.5, 2.0))
        self.assertEqual((types.PointD().x, types.PointD(x=3, y=4).y), (0.0, 4.0))

    def test_kept_as_stated(self):
        gradient, bmp, outline = types.CdrGradient(), objects.CdrBmp(), objects.CdrOutline()
        for obj, name, value in [(gradient, "type", 7), (gradient, "mode", -3), (bmp, "color_model", 1000),
                                 (outline, "line_type", -2), (outline, "caps_type", 3), (outline, "join_type", 4)]:
            with self.subTest(name):
                setattr(obj, name, value)
                self.assertEqual(getattr(obj, name), value)
                self.assertIs(type(getattr(obj, name)), int)
        outline.aangle = 1
        self.assertEqual(outline.aangle, 1.0)
        ppdt = objects.CdrPpdt()
        ppdt.knot_vecor = [1, 2]
        self.assertEqual(list(ppdt.knot_vecor), [1, 2])
        style = objects.CdrStyle()
        style.out_line = objects.CdrOutline()
        self.assertIs(type(style.out_line), objects.CdrOutline)
        point = types.PointD()
        self.assertIsNone(point.from_point_f(imaging.PointF(1.5, 2.5)))
        with self.assertRaises(TypeError):
            types.PointD.from_point_f(imaging.PointF(1.5, 2.5))


class ChainTest(unittest.TestCase):
    def test_a_failing_container_table_chains_its_derived_types(self):
        container = wrapper_class("CdrObjectContainer")
        lines = procs.validity_errors(["imaging.fileformats.cdr.objects.CdrVersion",
                                       "imaging.fileformats.cdr.objects.CdrVersion._type_of",
                                       "imaging.fileformats.cdr.objects.CdrTransforms"],
                                      container + ":get_Childs")
        message = procs.binding_failure(container, "get_Childs")
        chained = "one or more refereced type is not initialized | " + message
        self.assertEqual(lines, [chained, chained, "made"])

    def test_a_failing_graphic_object_table_chains_the_shapes_only(self):
        graphic = wrapper_class("CdrGraphicObject")
        lines = procs.validity_errors(["imaging.fileformats.cdr.objects.CdrEllipse",
                                       "imaging.fileformats.cdr.objects.CdrGraphicObject"], graphic + ":get_Width")
        message = procs.binding_failure(graphic, "get_Width")
        self.assertEqual(lines, ["one or more refereced type is not initialized | " + message, message + " | -"])


class CollectionsTest(unittest.TestCase):
    def test_clip_ids_by_the_kind_of_value(self):
        document, other = new_image().cdr_document, new_image().cdr_document
        self.assertIsNone(document.clip_ids)

        class Items:
            """A sized sequence that says when it is read item by item."""
            reads = []

            def __len__(self):
                return 2

            def __getitem__(self, index):
                if index >= 2:
                    raise IndexError(index)
                Items.reads.append(index)
                return index + 5

        document.clip_ids = [1, -2]  # kind 2
        self.assertEqual(list(document.clip_ids), [1, -2])
        document.clip_ids = (3, 4)  # kind 3
        self.assertEqual(list(document.clip_ids), [3, 4])
        document.clip_ids = Items()  # kind 3, read item by item
        self.assertEqual((list(document.clip_ids), Items.reads), ([5, 6], [0, 1]))
        other.clip_ids = [7]
        document.clip_ids = other.clip_ids  # kind 0: that very list
        other.clip_ids.append(8)
        self.assertEqual(list(document.clip_ids), [7, 8])
        self.assertEqual(type(document.clip_ids).__name__, "_ListWrapper_FAEE3A42")
        with self.assertRaisesRegex(TypeError, r"^can't build List value from 'generator'$"):
            document.clip_ids = (i for i in range(2))
        document.clip_ids = None
        self.assertIsNone(document.clip_ids)

    def test_stops_round_trip(self):
        gradient = types.CdrGradient()
        first, second = types.CdrGradientStop(), types.CdrGradientStop()
        first.offset = 0.25
        gradient.stops = [first, second]
        stops = gradient.stops
        self.assertEqual(type(stops).__name__, "_ListWrapper_EAF0A581")
        self.assertEqual([type(s) for s in stops], [types.CdrGradientStop] * 2)
        self.assertEqual((stops[0], stops[0].offset), (first, 0.25))
        stops.append(types.CdrGradientStop())
        self.assertEqual(len(gradient.stops), 3)
        with self.assertRaisesRegex(TypeError, r"^can't build List value from 'int'$"):
            gradient.stops = 5

    def test_styles_from_a_python_list(self):
        text, style = objects.CdrText(), objects.CdrStyle()
        text.styles = [style, None]
        styles = text.styles
        self.assertEqual(type(styles).__name__, "_ArrayWrapper_1ECCFEB7")
        self.assertEqual((styles[0], styles[1]), (style, None))
        self.assertIs(type(styles[0]), objects.CdrStyle)
        # The managed side reads the list through the CdrStyle list callbacks.
        answer, error, _, _ = standin.py_generic_callback(4, "pylist", "handle", [style])
        self.assertEqual((answer, error), (0, None))
        answer, error, _, _ = standin.py_generic_callback(4, "pylist", "handle", [objects.CdrText()])
        self.assertEqual(str(error), "can't build CdrStyle value from 'zorvik.imaging.fileformats.cdr.objects.CdrText'")
        with self.assertRaisesRegex(TypeError, r"^can't build Array value from 'int'$"):
            text.styles = 3


class ImageInterfaceTest(unittest.TestCase):
    def test_reverse_entry_results(self):
        class Holder(cdr.ICdrImage):
            def __init__(self, value):
                self.value = value

            @property
            def cdr_document(self):
                return self.value

        answer, data, _ = standin.reverse_call(GET_CDR_DOCUMENT, Holder(None))
        self.assertEqual((answer, int.from_bytes(data[:8], "little")), (1, 0))
        answer, _, text = standin.reverse_call(GET_CDR_DOCUMENT, Holder(0))
        self.assertEqual(answer, 0)
        self.assertIn("TypeError: can't build CdrDocument value from 'int'", text)

    def test_unbound_and_abstract(self):
        with self.assertRaises(TypeError) as caught:
            cdr.ICdrImage()
        self.assertEqual(str(caught.exception), "Can't directly instantiate the 'zorvik.imaging.fileformats.cdr."
                                                "ICdrImage' abstract class. 'zorvik.imaging.fileformats.cdr.ICdrImage'"
                                                " must be subclassed.")

        class Lacking(cdr.ICdrImage):
            pass
        for call, text in [(lambda: Lacking().cdr_document, "'cdr_document' abstract property should be implemented "
                                                            "in subclasses"),
                           (lambda: Lacking().get_type(), "get_type method should be implemented in subclasses")]:
            with self.subTest(text):
                with self.assertRaises(NotImplementedError) as caught:
                    call()
                self.assertEqual(str(caught.exception), text)
        answer, _, text = standin.reverse_call(GET_CDR_DOCUMENT, Lacking())
        self.assertEqual(answer, 0)
        self.assertIn("NotImplementedError: 'cdr_document' abstract property", text)
        self.assertIs(cdr.ICdrImage._qelsc2p_asserttp(), True)
        self.assertIs(Lacking._qelsc2p_asserttp(), False)

    def test_the_image_and_its_pages_are_image_interfaces(self):
        image = new_image()
        bound = cast(cdr.ICdrImage, image)
        self.assertIs(type(bound), cdr.ICdrImage)
        self.assertTrue(cdr.ICdrImage._is_assignable(image.pages[0]))

    def test_a_failed_table_refuses_a_bound_subclass(self):
        # A Python implementation holding another object's safe target
        # handle reads through the interface's table: a table that failed to
        # bind raises its binding text rather than call a missing entry.
        interface = wrapper_class("ICdrImage")
        done = procs.run_python("""
            import io
            import _core_objects as native
            import zorvik.imaging as imaging
            from support.objects import new_reference
            cdr = imaging.fileformats.cdr

            class Impl(cdr.ICdrImage):
                pass
            impl = Impl()
            impl._qelsc2p_handle = native.new_safe_handle(new_reference(cdr.CdrImage(io.BytesIO(b""), None)))
            for _ in range(2):
                try:
                    impl.cdr_document
                except TypeError as error:
                    print(error)
            """, ZORVIK_STANDIN_FAIL_BIND=interface + ":get_CdrDocument")
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        self.assertEqual(done.stdout.decode().splitlines(), [procs.binding_failure(interface, "get_CdrDocument")] * 2)


class CallPathTest(unittest.TestCase):
    def test_a_second_init_releases_the_first_handle(self):
        point = types.PointD(1.5, 2.5)
        first = inline_handle(point)
        before = standin.live_handles()
        for _ in range(5):
            types.PointD.__init__(point, 3, 4)
        self.assertEqual(standin.live_handles(), before)
        self.assertFalse(standin.is_live(first))
        self.assertEqual((point.x, point.y), (3.0, 4.0))

    def test_an_attempt_failing_without_a_value_still_lists_the_attempts(self):
        # A converter may leave an exception without a value (PyErr_SetNone
        # before 3.12): its attempt counts with the text of None.
        done = procs.run_python("""
            import ctypes
            import zorvik.imaging as imaging

            class Meta(type):
                @property
                def __class__(cls):
                    ctypes.pythonapi.PyErr_SetNone(ctypes.py_object(TypeError))
                    raise TypeError  # only reached where the above raised nothing
            Sneaky = Meta("Sneaky", (int,), {})
            try:
                imaging.fileformats.cdr.types.PointD(Sneaky(1), 2)
            except TypeError as error:
                print(repr(error.args[0]))
            """)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        first = "None" if sys.version_info < (3, 12) else ""  # from 3.12 every exception has its value
        self.assertEqual(done.stdout.decode().strip(), repr([first, "function takes at most 0 arguments (2 given)"]))


if __name__ == "__main__":
    unittest.main()
