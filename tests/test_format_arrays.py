"""The format-array template, shown with test-only element types: a test
catalogue that catalogues a class element, an interface element and two
enumeration elements of arrays whose own element types are not built yet,
so that the generator emits those arrays as it will once they are."""
import os
import re
import shutil
import tempfile
import unittest

from test_catalogue_forms import FormsCatalogue, _compile

CLASS_ARRAY = "74EA2F28"      # FileFormats.Tiff.TiffFrame[], with a converter from Python
INTERFACE_ARRAY = "B9AAA04F"  # FileFormats.Gif.IGifBlock[], output only
BYTE_ENUM_ARRAY = "C642B541"  # FileFormats.Emf.Emf.Consts.EmfPointEnum[], 8 bits
WORD_ENUM_ARRAY = "49A0DABC"  # FileFormats.Tiff.Enums.TiffSampleFormats[], 32 bits

ARRAY_ENTRIES = ["SqLength", "SqContains", "SqGetItem", "SqGetItemNoCheck", "SqSetItem", "SqSetItemNoChek",
                 "MpSetItems", "Reverse", "Sort", "IndexBy", "CountOf", "btp_TypeOf", "btp_CastTo",
                 "btp_ReInterpretObj", "btp_CastAs", "btp_IsAssignable"]


def _plain(name, code, kind):
    entry = {"name": name, "code": code, "kind": kind, "converters": "both", "builtins": kind, "entries": [],
             "methods": [], "properties": []}
    if kind == "class":
        return dict(entry, entry_count=5, constructors=[], statics=[])
    # An interface Python code implements: its one method holds its place in
    # the reverse-entry table.
    return dict(entry, entry_count=7, bases=[], entries=[("call_000_Save", "void", ("self",))],
                methods=[{"python": "save", "kind": "noargs",
                          "overloads": [{"entry": "call_000_Save", "params": [], "result": "none"}]}])


def _enumeration(name, code, underlying):
    return {"name": name, "code": code, "base": "IntEnum", "underlying": underlying, "converters": "both",
            "member_count": 2, "members": [("NONE", 0), ("LAST", 1)]}


class FormatArrayTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp()
        forms = FormsCatalogue(cls.folder)
        forms.write(os.path.join("fileformats", "tiff"), {
            "namespace": "Zorvik.Imaging.FileFormats.Tiff", "enumerations": [],
            "types": [_plain("TiffFrame", "7E5800A1", "class")]})
        # The Gif namespace catalogues its block interface in place of its pending one.
        gif = {"namespace": "Zorvik.Imaging.FileFormats.Gif", "enumerations": [],
               "pending_interfaces": {"IGifBlockLoaderDescriptor": {
                   "code": "B7E998CC", "reverse_entries": ["mtfn_000_can_load", "mtfn_000_load"]}},
               "types": [_plain("IGifBlock", "25ABDF58", "interface")]}
        forms.write(os.path.join("fileformats", "gif"), gif)
        forms.write(os.path.join("fileformats", "emf", "emf", "consts"), {
            "namespace": "Zorvik.Imaging.FileFormats.Emf.Emf.Consts", "types": [],
            "enumerations": [_enumeration("EmfPointEnum", "7E5800A2", "Byte")]})
        forms.write(os.path.join("fileformats", "tiff", "enums"), {
            "namespace": "Zorvik.Imaging.FileFormats.Tiff.Enums", "types": [],
            "enumerations": [_enumeration("TiffSampleFormats", "7E5800A3", "UInt32")]})
        cls.out = os.path.join(cls.folder, "module")
        cls.files = forms.generate("module", cls.out)
        cls.arrays = cls.files["generic_arrays.cpp"]

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder)

    def instance(self, code):
        """The generated lines of one array instance."""
        found = re.search(r"// [^\n]*\[\]\n(?:(?!// [^\n]*\[\]\n).)*?kEntries_%s.*?(?=\n// |\Z)" % code,
                          self.arrays, re.S)
        self.assertIsNotNone(found, code)
        return found.group(0)

    def test_host_tables_of_the_format_arrays(self):
        for code in (CLASS_ARRAY, INTERFACE_ARRAY):
            with self.subTest(code):
                lines = self.instance(code)
                self.assertIn("const char *const kEntries_%s[] = {%s};"
                              % (code, ", ".join('"%s"' % name for name in ARRAY_ENTRIES)), lines)
                self.assertIn('{"Zorvik.Tiblor.Generic.SiApiArray_%s", kEntries_%s, 16}' % (code, code), lines)

    def test_converters_both_ways_where_the_catalogue_gives_them(self):
        both = self.instance(CLASS_ARRAY)
        self.assertIn("PyObject *wrpPygn_conv_clr_to_py_array_%s(void *handle)" % CLASS_ARRAY, both)
        self.assertIn("int wrpPygn_conv_py_to_clr_array_%s(PyObject *obj, void *out) { return fn_array_to_managed("
                      "kInfo_%s, 15, obj, out); }" % (CLASS_ARRAY, CLASS_ARRAY), both)
        output_only = self.instance(INTERFACE_ARRAY)
        self.assertIn("wrpPygn_conv_clr_to_py_array_%s" % INTERFACE_ARRAY, output_only)
        self.assertNotIn("wrpPygn_conv_py_to_clr_array_%s" % INTERFACE_ARRAY, output_only)
        self.assertIn('"_ArrayWrapper_%s", &wrpPygn_tyds_%s_ArrayWrapper' % (INTERFACE_ARRAY, INTERFACE_ARRAY),
                      self.files["type_sequence.cpp"])

    def test_elements_cross_in_the_form_of_their_kind(self):
        # An enumeration element is written through the enumeration's own
        # converter at its underlying width, which refuses a wider value with
        # OverflowError rather than keep its low bits.
        elements = self.files["generic_elements.cpp"]
        for code, kind, native, to_managed in (
                (CLASS_ARRAY, "Class", "Handle", "wrpPy_conv_py_to_clr_7E5800A1_TiffFrame"),
                (INTERFACE_ARRAY, "Interface", "Variant", "wrpPy_conv_py_to_clr_25ABDF58_IGifBlock"),
                (BYTE_ENUM_ARRAY, "Enumeration", "UInt8", "wrpPy_conv_py_to_clr_7E5800A2_EmfPointEnum"),
                (WORD_ENUM_ARRAY, "Enumeration", "UInt32", "wrpPy_conv_py_to_clr_7E5800A3_TiffSampleFormats")):
            with self.subTest(code):
                self.assertRegex(elements, r"wrpPygn_elem_%s = \{\"%s\", zorvik::ElementKind::%s, "
                                 r"zorvik::ElementNative::%s, zorvik::ElementNative::%s, [^}]*%s"
                                 % (code, code, kind, native, native, to_managed))

    def test_repetition_by_zero_reads_nothing_of_a_format_array(self):
        for code, reads in ((CLASS_ARRAY, "false"), (INTERFACE_ARRAY, "false"), (WORD_ENUM_ARRAY, "true")):
            with self.subTest(code):
                self.assertIn("const ArrayDescription kArray_%s = {kInfo_%s, wrpPygn_elem_%s, %s};"
                              % (code, code, code, reads), self.instance(code))

    def test_generated_arrays_compile(self):
        for source in ("generic_arrays.cpp", "generic_elements.cpp"):
            with self.subTest(source):
                status, errors = _compile(self.out, source)
                self.assertEqual(status, 0, errors)


if __name__ == "__main__":
    unittest.main()
