"""The element descriptions the generator emits per ready generic code: the
kind of each element, the form it crosses in each direction and the
converters it names, against the element-type table the managed side was
built with (pure Python)."""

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
}
# Element types of later subsystems, and nested arrays until the arrays'
# converters are built.
WAITING = ("013B3C03", "49A0DABC", "C642B541", "E27021A2", "4559CA34")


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

    def test_waiting_elements_have_no_description(self):
        for code in WAITING:
            with self.subTest(code=code):
                self.assertNotIn(code, self.elements)

    def test_nested_arrays_wait_for_the_array_converters(self):
        nested = [i.code for i in self.model.generic.instances if i.element.endswith("[]") and i.element != "Byte[]"]
        self.assertEqual(sorted(nested), ["1D8CC1EB", "2A2B9FCC", "E2EB6BB6"])
        for code in nested:
            self.assertEqual(code in self.elements, generate_generic.ARRAY_CONVERTERS_BUILT)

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


if __name__ == "__main__":
    unittest.main()
