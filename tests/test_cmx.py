"""CMX types: what each binds and when, the document tree walked down from an
image to a rectangle shape record, Python elements and containers the
managed side keeps and changes, the enumeration and number widths of the
styles and shape records, and the static member and constructor groups."""
import gc
import os
import struct
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools"))
import catalogue  # noqa: E402,F401  (tools/ is not a package)
import generate  # noqa: E402

import _generic_interfaces as native  # noqa: E402
import zorvik.imaging as imaging  # noqa: E402
from support import format_types, procs, standin  # noqa: E402
from support.leaks import setUpModule, tearDownModule  # noqa: E402,F401

cmx = imaging.fileformats.cmx
om = cmx.objectmodel
enums, specs, styles = om.enums, om.specs, om.styles
NAMESPACES = ("Zorvik.Imaging.FileFormats.Cmx", "Zorvik.Imaging.FileFormats.Cmx.ObjectModel",
              "Zorvik.Imaging.FileFormats.Cmx.ObjectModel.Enums", "Zorvik.Imaging.FileFormats.Cmx.ObjectModel.Specs",
              "Zorvik.Imaging.FileFormats.Cmx.ObjectModel.Styles")
E = 7  # every enumeration's table
# (type, host-table entries, Python type) in catalogue order.
TYPES = [
    ("CmxImage", 18, "cmx.CmxImage"), ("CmxImagePage", 18, "cmx.CmxImagePage"), ("ICmxImage", 7, "cmx.ICmxImage"),
    ("CmxContainer", 6, "cmx.objectmodel.CmxContainer"), ("CmxDocument", 7, "cmx.objectmodel.CmxDocument"),
    ("CmxGroup", 8, "cmx.objectmodel.CmxGroup"), ("CmxLayer", 15, "cmx.objectmodel.CmxLayer"),
    ("CmxObject", 12, "cmx.objectmodel.CmxObject"), ("CmxPage", 17, "cmx.objectmodel.CmxPage"),
    ("CmxProcedure", 8, "cmx.objectmodel.CmxProcedure"), ("ICmxDocElement", 6, "cmx.objectmodel.ICmxDocElement"),
    ("ICmxContainer", 7, "cmx.objectmodel.ICmxContainer"),
] + [(name, E, "cmx.objectmodel.enums." + name) for name in (
    "CapsTypes", "CmxCommandCodes", "ColorModels", "FillTypes", "GradientTypes", "JoinTypes", "LineTypes",
    "ParagraphHorizontalAlignment", "PathJumpTypes", "TileOffsetTypes", "Units")] + [
    ("CmxPathSpec", 10, "cmx.objectmodel.specs.CmxPathSpec"), ("CmxArrowSpec", 8, "cmx.objectmodel.specs.CmxArrowSpec"),
    ("CmxEllipseSpec", 24, "cmx.objectmodel.specs.CmxEllipseSpec"),
    ("CmxImageSpec", 18, "cmx.objectmodel.specs.CmxImageSpec"),
    ("CmxPathPointSpec", 16, "cmx.objectmodel.specs.CmxPathPointSpec"),
    ("CmxRasterImage", 30, "cmx.objectmodel.specs.CmxRasterImage"),
    ("CmxRectangleSpec", 18, "cmx.objectmodel.specs.CmxRectangleSpec"),
    ("CmxTextBlockSpec", 16, "cmx.objectmodel.specs.CmxTextBlockSpec"),
    ("ICmxObjectSpec", 6, "cmx.objectmodel.specs.ICmxObjectSpec"),
    ("CmxColor", 10, "cmx.objectmodel.styles.CmxColor"), ("CmxFillStyle", 18, "cmx.objectmodel.styles.CmxFillStyle"),
    ("CmxGradient", 30, "cmx.objectmodel.styles.CmxGradient"),
    ("CmxImageFill", 26, "cmx.objectmodel.styles.CmxImageFill"),
    ("CmxOutline", 26, "cmx.objectmodel.styles.CmxOutline"),
    ("CmxParagraphStyle", 16, "cmx.objectmodel.styles.CmxParagraphStyle"),
]
# The reverse-table positions of the image interface and the container's elements.
CMX_PAGE, SIZE_F, WIDTH_F, HEIGHT_F, ELEMENTS = 83, 84, 85, 86, 87
# The ICmxDocElement callback tables: list, sequence.
ELEMENT_LIST, ELEMENT_SEQ = 7, 70

_TYPES = format_types.FormatTypes(NAMESPACES, enumerations=True)
catalogued, wrapper_class = _TYPES.catalogued, _TYPES.wrapper_class
python_type = format_types.python_type
LAYER = wrapper_class("CmxLayer")
OUTLINE = wrapper_class("CmxOutline")
IMAGE_SPEC = wrapper_class("CmxImageSpec")


def new_image():
    return cmx.CmxImage(None, None)


def first_layer(image):
    return image.document.pages[0].layers[0]


class Element(om.ICmxDocElement):
    pass


class Container(om.ICmxContainer):
    def __init__(self, elements):
        self.given = elements

    @property
    def elements(self):
        return self.given


class Shape(specs.ICmxObjectSpec):
    pass


class CatalogueTest(unittest.TestCase):
    def test_entry_counts(self):
        format_types.assert_entry_counts(self, format_types.row_counts(TYPES), catalogued())

    def test_bind_logs_in_catalogue_order_at_first_use(self):
        format_types.assert_bound_at_first_use(self, "test_cmx", ("cmx", "cmx.objectmodel"), TYPES, catalogued,
                                                wrapper_class, first_imports="import _generic_interfaces")

    def test_five_submodules(self):
        for dotted in ("cmx", "cmx.objectmodel", "cmx.objectmodel.enums", "cmx.objectmodel.specs",
                       "cmx.objectmodel.styles"):
            with self.subTest(dotted):
                names = {name for name, _, python in TYPES if python.rpartition(".")[0] == dotted}
                module = python_type(dotted)
                self.assertLessEqual(names, set(dir(module)))

    def test_reverse_signatures_of_the_image_and_container_interfaces(self):
        model = generate.Model(catalogue.load())
        table = model.reverse_table()
        rows = {position: table[position] for position in (CMX_PAGE, SIZE_F, WIDTH_F, HEIGHT_F, ELEMENTS)}
        self.assertEqual([row.name for row in rows.values()],
                         ["rwpPy_pafn_2D5AEADC_ICmxImage_000_get_%s" % name
                          for name in ("cmx_page", "size_f", "width_f", "height_f")]
                         + ["rwpPy_pafn_45F83997_ICmxContainer_000_get_elements"])
        self.assertEqual([row.result for row in rows.values()],
                         [("wrpPy_conv_py_to_clr_A01A7E90_CmxPage", "void *"),
                          ("wrpPy_conv_py_to_clr_D655386A_SizeF", "VariantArg"),
                          ("fn_conv_py_float_to_clr_float", "float"), ("fn_conv_py_float_to_clr_float", "float"),
                          ("wrpPygn_conv_py_to_clr_ilist_E27021A2", "VariantArg")])
        # The image interface's size members read what IObjectWithSizeF's read.
        self.assertEqual([row.python for row in rows.values()][1:4], [table[p].python for p in (111, 112, 113)])
        self.assertEqual([row.result for row in rows.values()][1:4], [table[p].result for p in (111, 112, 113)])

    def test_kept_as_stated(self):
        self.assertEqual([member.name for member in enums.CmxCommandCodes][15:17], ["DRAW_IMAGE", "DRAW_CHARS"])
        self.assertIn("RESTORE_LAST_GLOBAL_TRANSFO", enums.CmxCommandCodes.__members__)
        self.assertEqual(enums.LineTypes.NONE, 1)
        self.assertFalse(issubclass(om.CmxLayer, om.ICmxDocElement))
        self.assertTrue(issubclass(om.ICmxContainer, om.ICmxDocElement))


class DocumentTreeTest(unittest.TestCase):
    def test_elements_are_exactly_the_element_interface_and_cast_to_their_classes(self):
        image = new_image()
        items = list(first_layer(image).elements)
        self.assertEqual([type(item) for item in items], [om.ICmxDocElement] * 2)
        self.assertEqual([om.CmxGroup._is_assignable(item) for item in items], [True, False])
        cast = om.CmxObject._cast_to(items[1])
        self.assertEqual(cast.status, 1)
        shape = specs.CmxRectangleSpec._cast_to(cast.value.object_spec)
        self.assertIs(type(shape.value), specs.CmxRectangleSpec)
        self.assertIs(type(cast.value.object_spec), specs.ICmxObjectSpec)
        self.assertEqual(str(image.cmx_page), str(image.document.pages[0]))

    def test_a_python_element_stored_comes_back_itself_after_collection(self):
        elements = first_layer(new_image()).elements
        element = Element()
        ident = id(element)
        elements.append(element)
        del element
        gc.collect()
        back = elements[2]
        self.assertIs(type(back), Element)
        self.assertEqual(id(back), ident)

    def test_a_python_shape_record_set_is_kept_by_the_managed_side(self):
        target = om.CmxObject()
        shape = Shape()
        ident = id(shape)
        target.object_spec = shape
        del shape
        gc.collect()
        self.assertEqual(id(target.object_spec), ident)

    def test_master_desktop_layer_name_is_asked_at_every_read(self):
        calls = standin.entries_called(lambda: [om.CmxLayer.MASTER_DESKTOP_LAYER_NAME, om.CmxLayer().MASTER_DESKTOP_LAYER_NAME],
                                       LAYER)
        self.assertEqual(calls.count("getsa_MasterDesktopLayerName"), 2)
        self.assertEqual(om.CmxLayer.MASTER_DESKTOP_LAYER_NAME, "Desktop")

    def test_constructor_groups(self):
        image = new_image()
        with self.assertRaises(TypeError) as caught:
            cmx.CmxImagePage(container=image)
        texts = caught.exception.args[0]
        self.assertEqual(len(texts), 2)
        self.assertTrue(all(isinstance(text, str) for text in texts))
        self.assertIs(type(cmx.CmxImagePage(image.cmx_page)), cmx.CmxImagePage)
        with self.assertRaisesRegex(TypeError, "type has no available constructor"):
            om.CmxContainer()

    def test_an_assignability_the_managed_side_fails_raises_its_error(self):
        item = first_layer(new_image()).elements[0]
        standin.throw_next(wrapper_class("CmxGroup"), "btp_IsAssignable", "System.X", "raised")
        with self.assertRaisesRegex(RuntimeError, standin.RAISED):
            om.CmxGroup._is_assignable(item)

    def test_a_bound_container_whose_table_failed_reads_nothing(self):
        # A Python class given a handle of its own reaches the getter without
        # the guard: the table's failure answers, whichever entry failed.
        done = procs.run_python("""
            import zorvik.imaging as imaging
            om = imaging.fileformats.cmx.objectmodel
            group = om.ICmxDocElement._cast_to(om.CmxGroup()).value

            class Bound(om.ICmxContainer):
                _qelsc2p_handle = group._qelsc2p_handle

            try:
                om.ICmxContainer.elements.__get__(Bound())
            except TypeError as error:
                print("TypeError", "btp_GetTpExtraBind" in str(error))
            """, ZORVIK_STANDIN_FAIL_BIND="%s:btp_GetTpExtraBind" % wrapper_class("ICmxContainer"))
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        self.assertEqual(done.stdout.decode().split(), ["TypeError", "True"])

    def test_arrow_spec_chained_when_its_base_table_fails(self):
        done = procs.run_python("""
            import zorvik.imaging as imaging
            from support import standin
            specs = imaging.fileformats.cmx.objectmodel.specs
            try:
                specs.CmxArrowSpec()
            except TypeError as error:
                print(error.args[0])
                print(error.__cause__.args[0])
            """, ZORVIK_STANDIN_FAIL_BIND="%s:get_Points" % wrapper_class("CmxPathSpec"))
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        lines = done.stdout.decode().splitlines()
        self.assertEqual(lines[0], "one or more refereced type is not initialized")
        self.assertIn("get_Points", lines[1])


class ListResultTest(unittest.TestCase):
    def test_a_python_object_held_comes_back_itself_and_null_is_none(self):
        for code in ("16899D9A", "3E18B79F", "E27021A2"):
            with self.subTest(code):
                held = [Element()]
                self.assertIs(native.to_python("ilist_" + code, 2, held), held)
                self.assertIsNone(native.to_python("ilist_" + code, 0, None))


class ContainerCallbacksTest(unittest.TestCase):
    def tearDown(self):
        standin.clear_py_values()

    def test_reverse_elements_gives_a_python_list_as_itself(self):
        items = [Element()]
        answer, raw, _ = standin.reverse_call(ELEMENTS, Container(items))
        self.assertEqual(answer, 1)
        kind, value = struct.unpack("<IxxxxQ", raw[:16])
        self.assertEqual((kind, value), (2, id(items)))
        answer, _, text = standin.reverse_call(ELEMENTS, Container(5))
        self.assertEqual(answer, 0)
        self.assertIn("can't build IList value from 'int'", text)

    def test_the_managed_side_changes_a_python_list(self):
        first, second, absent = Element(), Element(), Element()
        items = [first]
        cases = [
            ("add", second, 0, 0, [first, second]),
            ("insert", absent, 100, 0, [first, second, absent]),
            ("remove", absent, 0, 1, [first, second]),
            ("insert", absent, -1, 0, [first, absent, second]),
            ("remove", absent, 0, 1, [first, second]),
            ("remove", absent, 0, 0, [first, second]),
            ("index_of", absent, 0, -1, [first, second]),
            ("index_of", second, 0, 1, [first, second]),
            ("contains", first, 0, 1, [first, second]),
        ]
        for slot, element, index, expected, after in cases:
            with self.subTest(slot=slot, index=index):
                held, before = items.count(element), sys.getrefcount(element)
                self.assertEqual(standin.py_element_callback(ELEMENT_LIST, "pylist", slot, items, element, index),
                                 (expected, None))
                self.assertEqual(items, after)
                # The element is released on every path: only the list's own
                # references remain.
                self.assertEqual(sys.getrefcount(element) - before, after.count(element) - held)
        answer, error = standin.py_element_callback(ELEMENT_LIST, "pylist", "set_item", items, absent, len(items))
        self.assertEqual(answer, -2)
        self.assertIsInstance(error, IndexError)
        self.assertEqual(items, [first, second])
        self.assertEqual(standin.py_element_callback(ELEMENT_SEQ, "pyseq", "contains", (), first), (0, None))
        self.assertEqual(standin.py_element_callback(ELEMENT_SEQ, "pyseq", "index_of", (first, second), second),
                         (1, None))


class ValueWidthsTest(unittest.TestCase):
    def test_line_types_cross_as_a_byte(self):
        outline = styles.CmxOutline()
        calls = standin.entries_called(lambda: setattr(outline, "line_type",
                                                       enums.LineTypes.SOLID | enums.LineTypes.BEHIND_FILL), OUTLINE)
        self.assertEqual(calls, ["set_LineType"])
        self.assertEqual(outline.line_type, enums.LineTypes.SOLID | enums.LineTypes.BEHIND_FILL)
        self.assertEqual(int(outline.line_type), 18)
        with self.assertRaisesRegex(OverflowError, r"^value '256' is out of the UINT8 range$"):
            outline.line_type = enums.LineTypes(256)
        self.assertEqual(int(outline.line_type), 18)

    def test_refusals(self):
        outline, image_spec = styles.CmxOutline(), specs.CmxImageSpec()
        cases = [
            (outline, "caps_type", 1, TypeError, r"^can't build CapsTypes value from 'int'$"),
            (outline, "caps_type", enums.JoinTypes.ROUND_CORNERS, TypeError,
             r"^can't build CapsTypes value from 'JoinTypes'$"),
            (image_spec, "image_type", 65536, OverflowError, r"^value '65536' is out of the UINT16 range$"),
            (image_spec, "is_cmx_3_image", 1, TypeError, r"^can't build bool from 'int'$"),
        ]
        for target, name, value, error, text in cases:
            with self.subTest(name=name, value=value):
                with self.assertRaisesRegex(error, text):
                    setattr(target, name, value)
        image_spec.image_type = 65535
        self.assertEqual(image_spec.image_type, 65535)

    def test_narrow_results_read_at_their_width(self):
        # The stand-in answers a narrow result with the register's upper bits
        # set; only the result's own width may count.
        outline, image_spec = styles.CmxOutline(), specs.CmxImageSpec()
        outline.line_type = enums.LineTypes.DASHED
        image_spec.image_type = 7
        self.assertEqual(int(outline.line_type), 4)
        self.assertEqual(image_spec.image_type, 7)


if __name__ == "__main__":
    unittest.main()
