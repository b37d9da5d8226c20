"""The element descriptions the generator emits per ready generic code: the
kind of each element, the form it crosses in each direction and the
converters it names, against the element-type table the managed side was
built with; and an element handed to a native entry in that form."""

import os
import sys
import unittest

REPO_ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(REPO_ROOT, "tools"))

import catalogue  # noqa: E402  (tools/ is not a package)
import generate  # noqa: E402
import generate_generic  # noqa: E402

# code: (kind, delivered, passed, converter to Python, converter to managed)
EXPECTED = {
    "1345708E": ("Structure", "Handle", "Variant", "wrpPy_conv_clr_to_py_49E9716C_Point",
                 "wrpPy_conv_py_to_clr_49E9716C_Point"),
    "98B5B8CE": ("Class", "Handle", "Handle", "wrpPy_conv_clr_to_py_F2A51E93_Image", "wrpPy_conv_py_to_clr_F2A51E93_Image"),
    "04175F41": ("Interface", "Variant", "Variant", "wrpPy_conv_clr_to_py_63E88C98_IMaskingLayer",
                 "wrpPy_conv_py_to_clr_63E88C98_IMaskingLayer"),
    "78C1ECB3": ("Nullable", "NullableHandle", "NullableHandle", "wrpPy_conv_clr_to_py_49E9716C_Point",
                 "wrpPy_conv_py_to_clr_49E9716C_Point"),
    "1C150A13": ("Number", "Int32", "Int32", None, "fn_conv_py_long_to_clr_int32"),
    "F74F45EF": ("Number", "Int8", "Int8", None, "fn_conv_py_long_to_clr_int8"),
    "AA81E28F": ("Number", "UInt64", "UInt64", None, "fn_conv_py_ulong_to_clr_uint64"),
    "A4A4219C": ("Number", "Single", "Single", None, "fn_conv_py_float_to_clr_float"),
    "B3A70401": ("String", "String", "String", None, "fn_conv_py_string_to_clr_string"),
    "728689B6": ("Bytes", "Bytes", "Bytes", None, "fn_conv_py_bytes_to_clr_bytes"),
    "AB001DF4": ("Object", "Variant", "Variant", None, "fn_conv_py_variant_to_clr_variant"),
    # A class converted only towards the managed side.
    "B3E2D7F2": ("Class", "Handle", "Handle", None, "wrpPy_conv_py_to_clr_E13FB1F9_IntRange"),
    # Enumerations at their 32-bit width, through their own converters.
    "49A0DABC": ("Enumeration", "Int32", "Int32", "wrpPy_conv_clr_to_py_5647FF2D_TiffSampleFormats",
                 "wrpPy_conv_py_to_clr_5647FF2D_TiffSampleFormats"),
    "BED0CDEB": ("Enumeration", "Int32", "Int32", "wrpPy_conv_clr_to_py_A102929E_TiffTags",
                 "wrpPy_conv_py_to_clr_A102929E_TiffTags"),
    # An 8-bit flag enumeration, checked at its own width; a class of a format's records.
    "C642B541": ("Enumeration", "UInt8", "UInt8", "wrpPy_conv_clr_to_py_8C33E114_EmfPointEnum",
                 "wrpPy_conv_py_to_clr_8C33E114_EmfPointEnum"),
    # The path point types, whose base has no wrapped base of its own.
    "7803D605": ("Class", "Handle", "Handle", "wrpPy_conv_clr_to_py_6042DB1B_EmfPlusBasePointType",
                 "wrpPy_conv_py_to_clr_6042DB1B_EmfPlusBasePointType"),
    # The EMF+ records: the base, whatever the managed record.
    "147D39B3": ("Class", "Handle", "Handle", "wrpPy_conv_clr_to_py_A493416B_EmfPlusRecord",
                 "wrpPy_conv_py_to_clr_A493416B_EmfPlusRecord"),
    "4AACEDD0": ("Class", "Handle", "Handle", "wrpPy_conv_clr_to_py_27B932AF_EmfSpoolFontDefinitionRecordType",
                 "wrpPy_conv_py_to_clr_27B932AF_EmfSpoolFontDefinitionRecordType"),
}
# The nested arrays: each element an array, through its inner code's converters.
NESTED = {"1D8CC1EB": "1345708E", "2A2B9FCC": "A4A4219C", "E2EB6BB6": "1C150A13"}


class ElementDescriptionTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.model = generate.Model(catalogue.load())
        cls.elements = {element.instance.code: element for element in generate_generic.elements(cls.model)}

    def test_forms_and_converters_by_kind(self):
        for code, expected in EXPECTED.items():
            with self.subTest(code=code):
                element = self.elements[code]
                self.assertEqual((element.kind, element.delivered, element.passed, element.to_python,
                                  element.to_managed), expected)

    def test_nested_arrays_convert_through_their_inner_arrays(self):
        nested = [i.code for i in self.model.generic.instances if i.element.endswith("[]") and i.element != "Byte[]"]
        self.assertEqual(sorted(nested), sorted(NESTED))
        for code, inner in NESTED.items():
            with self.subTest(code=code):
                element = self.elements[code]
                self.assertEqual((element.kind, element.delivered, element.passed, element.to_python,
                                  element.to_managed),
                                 ("NestedArray", "Handle", "Variant", "wrpPygn_conv_clr_to_py_array_" + inner,
                                  "wrpPygn_conv_py_to_clr_array_" + inner))

    def test_every_runtime_element_is_described(self):
        runtime = [i for i in self.model.generic.instances if i.element in generate_generic.RUNTIME_ELEMENTS]
        self.assertEqual(len(runtime), len(generate_generic.RUNTIME_ELEMENTS))
        for instance in runtime:
            self.assertIn(instance.code, self.elements)

    def test_emitted_initialiser_names_the_element(self):
        source = generate_generic.elements_source(self.model)
        self.assertIn('const zorvik::GenericElement wrpPygn_elem_1345708E = {"1345708E", '
                      'zorvik::ElementKind::Structure, zorvik::ElementNative::Handle, '
                      'zorvik::ElementNative::Variant, ', source)
        header = generate_generic.elements_header(self.model)
        self.assertEqual(header.count("extern const zorvik::GenericElement"), len(self.elements))


class PassedElementTest(unittest.TestCase):
    """An element as an entry receives it: the last argument, in its form."""

    @classmethod
    def setUpClass(cls):
        import _generic_elements
        import zorvik.imaging
        cls.native = _generic_elements
        cls.types = zorvik.imaging

    def passed(self, code, obj):
        lead, given = self.native.pass_element(code, obj)
        self.assertEqual(lead, 7)  # the leading arguments arrive unchanged
        return given

    def test_numbers_at_their_width(self):
        for code, value in (("1C150A13", -2147483648), ("AA81E28F", 2 ** 64 - 1), ("F74F45EF", -128),
                            ("A4A4219C", 0.5)):
            with self.subTest(code=code):
                self.assertEqual(self.passed(code, value), value)
        with self.assertRaises(OverflowError):
            self.native.pass_element("F74F45EF", 128)
        with self.assertRaises(TypeError):
            self.native.pass_element("1C150A13", "1")

    def test_texts_and_bytes_as_views(self):
        self.assertEqual(self.passed("B3A70401", "h\u00e9llo"), (5, 1))
        self.assertEqual(self.passed("B3A70401", None), (-1, 0))
        self.assertEqual(self.passed("728689B6", b"abc"), (1, 3))
        self.assertEqual(self.passed("728689B6", None), (0, 0))

    def test_structures_pass_a_variant_and_classes_a_handle(self):
        point = self.types.Point(1, 2)
        kind, handle = self.passed("1345708E", point)
        self.assertEqual(kind, 1)
        self.assertTrue(handle)
        self.assertEqual(self.passed("98B5B8CE", None), 0)  # None is a null reference
        with self.assertRaises(TypeError):
            self.native.pass_element("1345708E", 5)

    def test_an_interface_implemented_in_python_passes_itself(self):
        class Exporter(self.types.IImageExporterDescriptor):
            pass
        exporter = Exporter()
        kind, address = self.passed("0134E954", exporter)
        self.assertEqual((kind, address), (2, id(exporter)))

    def test_nullable_structures(self):
        self.assertEqual(self.passed("78C1ECB3", None), (0,))
        has_value, kind, handle = self.passed("78C1ECB3", self.types.Point(3, 4))
        self.assertEqual((has_value, kind), (1, 1))
        self.assertTrue(handle)

    def test_objects_as_variants(self):
        kind, _ = self.passed("AB001DF4", 5)
        self.assertNotIn(kind, (0, 1))


if __name__ == "__main__":
    unittest.main()
