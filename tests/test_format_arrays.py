"""The arrays of file-format elements: the code the generator emits for
them and the arrays at run time, over their catalogued elements (TiffFrame[],
IGifBlock[], TiffSampleFormats[], EmfPointEnum[])."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import _core_objects
from support import procs, standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401
from support.objects import inline_handle
from test_catalogue_forms import GENERATOR, _compile
from test_generic_arrays import ARRAY, ListTable, array_type, filled, new_array
import zorvik.imaging as imaging

CLASS_ARRAY = "74EA2F28"      # FileFormats.Tiff.TiffFrame[], with a converter from Python
INTERFACE_ARRAY = "B9AAA04F"  # FileFormats.Gif.IGifBlock[], output only
BYTE_ENUM_ARRAY = "C642B541"  # FileFormats.Emf.Emf.Consts.EmfPointEnum[], 8 bits
WORD_ENUM_ARRAY = "49A0DABC"  # FileFormats.Tiff.Enums.TiffSampleFormats[], 32 bits signed

ARRAY_ENTRIES = ["SqLength", "SqContains", "SqGetItem", "SqGetItemNoCheck", "SqSetItem", "SqSetItemNoChek",
                 "MpSetItems", "Reverse", "Sort", "IndexBy", "CountOf", "btp_TypeOf", "btp_CastTo",
                 "btp_ReInterpretObj", "btp_CastAs", "btp_IsAssignable"]
API = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "api")


class GeneratedTest(unittest.TestCase):
    """What the generator emits for the arrays once their elements are catalogued."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp()
        cls.out = os.path.join(cls.folder, "module")
        done = subprocess.run([sys.executable, GENERATOR, "module", cls.out], env=dict(os.environ, ZORVIK_API_DIR=API),
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        if done.returncode != 0:
            raise AssertionError(done.stderr.decode())
        cls.files = {}
        for name in ("generic_arrays.cpp", "generic_elements.cpp", "type_sequence.cpp"):
            with open(os.path.join(cls.out, name), encoding="utf-8") as handle:
                cls.files[name] = handle.read()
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
                (CLASS_ARRAY, "Class", "Handle", "wrpPy_conv_py_to_clr_8D5F94DE_TiffFrame"),
                (INTERFACE_ARRAY, "Interface", "Variant", "wrpPy_conv_py_to_clr_25ABDF58_IGifBlock"),
                (BYTE_ENUM_ARRAY, "Enumeration", "UInt8", "wrpPy_conv_py_to_clr_8C33E114_EmfPointEnum"),
                (WORD_ENUM_ARRAY, "Enumeration", "Int32", "wrpPy_conv_py_to_clr_5647FF2D_TiffSampleFormats")):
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


def assert_registered(test, arrays):
    """Each (code, element) array type stands in _tiblor._generic and names
    its element."""
    for code, element in arrays:
        with test.subTest(code):
            cls = array_type(code)
            test.assertEqual(cls.__module__, "zorvik.imaging._tiblor._generic")
            test.assertTrue(issubclass(cls, imaging._tiblor._interop._ArrayWrapper))
            test.assertEqual(repr(new_array(code, 1)), "Zorvik.Imaging.%s[]" % element)


def frame(text):
    """A managed TiffFrame, wrapped."""
    handle = standin.new_object("Zorvik.Imaging.FileFormats.Tiff.TiffFrame", text)
    return _core_objects.wrap("sealed", handle, imaging.fileformats.tiff.TiffFrame)


class ElementCase(unittest.TestCase):
    def refused(self, array, value, error, text):
        """Storing `value` as the last element fails and leaves the array as it was."""
        before = list(array)
        with self.assertRaises(error) as caught:
            array[len(array) - 1] = value
        self.assertEqual(str(caught.exception), text)
        self.assertEqual(list(array), before)


class CataloguedElementTest(ElementCase):
    """The class, interface and enumeration arrays over their catalogued
    elements."""

    def test_the_arrays_are_registered(self):
        assert_registered(self, ((CLASS_ARRAY, "FileFormats.Tiff.TiffFrame"),
                                 (INTERFACE_ARRAY, "FileFormats.Gif.IGifBlock"),
                                 (WORD_ENUM_ARRAY, "FileFormats.Tiff.Enums.TiffSampleFormats"),
                                 (BYTE_ENUM_ARRAY, "FileFormats.Emf.Emf.Consts.EmfPointEnum")))

    def test_class_elements_by_identity(self):
        first = frame("first")
        frames = filled(CLASS_ARRAY, [first, None])
        self.assertEqual((str(frames[0]), type(frames[0])), ("first", imaging.fileformats.tiff.TiffFrame))
        self.assertIsNot(frames[0], frames[0])
        self.assertTrue(frames[0] == first)
        self.assertIsNone(frames[1])
        self.refused(frames, 3, TypeError, "can't build TiffFrame value from 'int'")
        self.refused(frames, imaging.RasterImage.create(1, 1), TypeError,
                     "can't build TiffFrame value from 'zorvik.imaging.RasterImage'")

    def test_a_plain_enumeration_element_reads_only_as_a_member(self):
        formats = imaging.fileformats.tiff.enums.TiffSampleFormats
        samples = new_array(WORD_ENUM_ARRAY, 2)
        with self.assertRaisesRegex(ValueError, "^0 is not a valid TiffSampleFormats$"):
            samples[0]
        samples[0], samples[1] = formats.UINT, formats.COMPLEX_IEEE_FP
        self.assertEqual(list(samples), [formats.UINT, formats.COMPLEX_IEEE_FP])
        self.assertIs(samples[0], formats.UINT)
        with self.assertRaisesRegex(TypeError, "^can't build TiffSampleFormats value from 'int'$"):
            samples.contains(1)
        # A member of another enumeration of the same value is no sample format either.
        for value, name in ((2 ** 40, "int"), (1, "int"), (imaging.fileformats.tiff.enums.TiffPredictor.NONE,
                                                            "TiffPredictor")):
            with self.subTest(value=value):
                self.refused(samples, value, TypeError, "can't build TiffSampleFormats value from '%s'" % name)

    def test_a_flag_element_is_checked_at_its_width_not_cut_down(self):
        kinds = imaging.fileformats.emf.emf.consts.EmfPointEnum
        combined = kinds.CLOSEFIGURE | kinds.MOVETO
        points = filled(BYTE_ENUM_ARRAY, [combined, kinds.MOVETO])
        self.assertEqual(list(points), [combined, kinds.MOVETO])
        self.assertIs(type(points[0]), kinds)
        self.assertIs(points[1], kinds.LINETO | kinds.BEZIERTO)
        for value in (kinds(256), kinds(511)):
            with self.subTest(value=int(value)):
                self.refused(points, value, OverflowError, "value '%d' is out of the UINT8 range" % value)
                with self.assertRaises(OverflowError):
                    value in points
        self.refused(points, 1, TypeError, "can't build EmfPointEnum value from 'int'")

    def test_python_implementations_of_an_interface_element_come_back_themselves(self):
        class Block(imaging.fileformats.gif.IGifBlock):
            pass

        block = Block()
        blocks = filled(INTERFACE_ARRAY, [None, block])
        self.assertIs(blocks[1], block)
        self.assertIsNone(blocks[0])
        self.assertEqual(blocks.index(block), 1)
        self.assertEqual(repr(new_array(INTERFACE_ARRAY, 1)), "Zorvik.Imaging.FileFormats.Gif.IGifBlock[]")


class ArrayTest(unittest.TestCase):
    def test_the_converter_from_python_through_a_call(self):
        # TiffImage.add_frames takes the array, a Python list or tuple of
        # frames, or None (which the managed side refuses).
        image = imaging.fileformats.tiff.TiffImage(frame("first"))
        frames, join = filled(CLASS_ARRAY, [frame("a")]), image.add_frames
        owner = "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_FileFormats.WrpNs_Tiff.WrpCs_TiffImag_8F95AD4C"

        def calls():
            join(frames), join([frame("b")]), join((frame("c"),))
            with self.assertRaisesRegex(RuntimeError, "ArgumentNullException"):
                join(None)
        self.assertEqual(standin.entries_called(calls, owner), ["call_000_AddFrames"] * 4)
        self.assertEqual([str(item) for item in image.frames], ["first", "a", "b", "c"])
        refused = [(3, "int"), (new_array(INTERFACE_ARRAY, 1), "zorvik.imaging._tiblor._generic._ArrayWrapper_"
                                                               + INTERFACE_ARRAY)]
        for value, name in refused:
            with self.subTest(name):
                def call():
                    with self.assertRaisesRegex(TypeError, "^can't build Array value from '%s'$" % name):
                        join(value)
                self.assertEqual(standin.entries_called(call, owner), [])

    def test_repetition_by_zero_reads_nothing(self):
        frames = filled(CLASS_ARRAY, [frame("a"), frame("b")])
        handle = inline_handle(frames)
        for count, length, reads in ((0, 0, 0), (-1, 0, 0), (1, 2, 2)):
            with self.subTest(count):
                standin.clear_protocol_calls(handle)
                self.assertEqual(len(frames * count), length)
                self.assertEqual(len([call for call in standin.protocol_calls(handle)
                                      if call.startswith("SqGetItemNoCheck")]), reads)

    def test_sources_that_are_the_array_or_change_it_while_read(self):
        first, second = frame("a"), frame("b")
        frames = filled(CLASS_ARRAY, [first, second])
        frames[::-1] = frames
        self.assertEqual([str(item) for item in frames], ["b", "a"])

        class Changing:
            """A sequence that empties the array while it is read."""
            def __len__(self):
                return 2

            def __getitem__(self, index):
                if index >= 2:
                    raise IndexError(index)
                frames[1 - index] = None
                return (first, second)[index]

        for bulk in (False, True):
            with self.subTest(bulk=bulk):
                standin.set_bulk(inline_handle(frames), bulk)
                frames[0:2] = Changing()
                self.assertEqual([str(item) for item in frames], ["a", "b"])

    def test_iteration_through_the_enumerator_of_the_code(self):
        frames = filled(CLASS_ARRAY, [frame("a"), None])
        iterator = iter(frames)
        self.assertIs(type(iterator), getattr(imaging._tiblor._generic, "_IterWrapper_" + CLASS_ARRAY))
        self.assertEqual([None if item is None else str(item) for item in iterator], ["a", None])

    def test_an_element_delivered_with_an_error_pending_is_released(self):
        frames = filled(CLASS_ARRAY, [frame("a")])
        live = standin.live_handles()
        standin.misreport(inline_handle(frames), "SqGetItem", 0, raise_error=True)
        with self.assertRaisesRegex(RuntimeError, "misreported status"):
            frames[0]
        self.assertEqual(standin.live_handles(), live)

    def test_a_table_binds_in_order_on_first_use(self):
        with tempfile.TemporaryDirectory() as folder:
            log = os.path.join(folder, "binds")
            done = procs.run_python("""
                import zorvik.imaging as imaging
                imaging._tiblor._generic._ArrayWrapper_%s._type_of()
                """ % CLASS_ARRAY, "", ZORVIK_STANDIN_BIND_LOG=log)
            self.assertEqual(done.returncode, 0, done.stderr.decode())
            records = [r for r in standin.read_bind_log(log) if r.class_name.startswith(ARRAY)]
        self.assertEqual([(r.class_name, r.method, r.status) for r in records],
                         [(ARRAY + CLASS_ARRAY, entry, 0) for entry in ARRAY_ENTRIES])


class ListTableTest(ListTable, unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        kinds = imaging.fileformats.emf.emf.consts.EmfPointEnum
        cls.KINDS = [(BYTE_ENUM_ARRAY, [kinds.MOVETO, kinds.CLOSEFIGURE, kinds(3), kinds.CLOSEFIGURE, kinds(7)])]


class WordEnumerationListTableTest(ListTable, unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        formats = imaging.fileformats.tiff.enums.TiffSampleFormats
        cls.KINDS = [(WORD_ENUM_ARRAY, [formats.VOID, formats.UINT, formats.IEEE_FP, formats.UINT, formats.COMPLEX_INT])]


if __name__ == "__main__":
    unittest.main()
