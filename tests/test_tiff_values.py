"""The TIFF rationals and the tag value base: what each binds and when, the
constructor and approximation overloads, values at their width, the static
EPSILON read at each access, the tag value's members, the arrays of all
three, and the TIFF export options that take them with the TIFF
enumerations."""
import math
import os
import struct
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools"))
import catalogue  # noqa: E402  (tools/ is not a package)

import _core_objects as native  # noqa: E402
import zorvik.imaging as imaging  # noqa: E402
import zorvik.lumiret as lumiret  # noqa: E402
from support import format_types, standin  # noqa: E402
from support.leaks import setUpModule, tearDownModule  # noqa: E402,F401
from support.objects import inline_handle  # noqa: E402

tiff = imaging.fileformats.tiff
enums = tiff.enums
options = imaging.imageoptions
NAMESPACES = ("Zorvik.Imaging.FileFormats.Tiff",)
# (type, host-table entries builtins included, Python type) in catalogue order.
TYPES = [
    ("TiffRational", 21, "tiff.TiffRational"),
    ("TiffSRational", 21, "tiff.TiffSRational"),
    ("TiffDataType", 21, "tiff.TiffDataType"),
    ("TiffExifIfd", 10, "tiff.TiffExifIfd"),
    ("TiffFrame", 40, "tiff.TiffFrame"),
    ("TiffImage", 57, "tiff.TiffImage"),
]
RATIONALS = (tiff.TiffRational, tiff.TiffSRational)

_TYPES = format_types.FormatTypes(NAMESPACES)
catalogued, wrapper_class = _TYPES.catalogued, _TYPES.wrapper_class
python_type, texts_of = format_types.python_type, format_types.texts_of


def f32(value):
    return struct.unpack("f", struct.pack("f", value))[0]


def entries_called(action, cls):
    return standin.entries_called(action, wrapper_class(cls.__name__))


def tag_value(**fields):
    """A tag value of the stand-in's model (the type has no constructor),
    its fields set as raw bits."""
    handle = standin.new_model_object(wrapper_class("TiffDataType"))
    for field, bits in fields.items():
        standin.set_model_field_bits(handle, field, bits)
    return tiff.TiffDataType._reinterpret_obj(native.wrap("sealed", handle, lumiret.Object))


class CatalogueTest(unittest.TestCase):
    def test_entry_counts(self):
        format_types.assert_entry_counts(self, format_types.row_counts(TYPES), catalogued())

    def test_bound_at_first_use_in_catalogue_order(self):
        format_types.assert_bound_at_first_use(self, "test_tiff_values", ("tiff", "tiff.enums"), TYPES,
                                                catalogued, wrapper_class, first_imports="import _core_objects")

    def test_the_stream_members_are_presented(self):
        # read_tag, write_tag and write_additional_data take the stream
        # reader and writer of the file-management namespace.
        for name in ("read_tag", "write_tag", "write_additional_data", "compare_to", "deep_clone", "tag_id",
                     "tag_type", "value"):
            with self.subTest(name):
                self.assertIn(name, vars(tiff.TiffDataType))


class RationalTest(unittest.TestCase):
    def test_constructor_overloads_in_order(self):
        for cls in RATIONALS:
            name = cls.__name__
            for call, entry in [(lambda: cls(), "ctor_000_"), (lambda: cls(5), "ctor_001_"),
                                (lambda: cls(1, 2), "ctor_002_"),
                                (lambda: cls(nominator=1, denominator=2), "ctor_002_"),
                                (lambda: cls(value=7), "ctor_001_")]:
                with self.subTest(cls=name, entry=entry):
                    self.assertEqual(entries_called(call, cls), [entry + name])
        made = tiff.TiffRational(nominator=3, denominator=4)
        self.assertEqual((made.nominator, made.denominator), (3, 4))
        self.assertEqual(tiff.TiffSRational(-1).nominator, -1)

    def test_refused_arguments_give_every_attempts_text(self):
        for call, texts in [
                (lambda: tiff.TiffRational(-1), ["function takes at most 0 arguments (1 given)",
                                                 "can't convert negative value to unsigned int",
                                                 "can't convert negative value to unsigned int"]),
                (lambda: tiff.TiffRational(1, 2 ** 32), ["function takes at most 0 arguments (2 given)",
                                                         "function takes at most 1 argument (2 given)",
                                                         "value '4294967296' is out of the UINT32 range"]),
                (lambda: tiff.TiffSRational(1, 2 ** 31), ["function takes at most 0 arguments (2 given)",
                                                          "function takes at most 1 argument (2 given)",
                                                          "value '2147483648' is out of the INT32 range"]),
                (lambda: tiff.TiffRational(True), ["function takes at most 0 arguments (1 given)",
                                                   "integer argument expected, got 'bool'",
                                                   "integer argument expected, got 'bool'"])]:
            self.assertEqual(texts_of(call), texts)

    def test_words_at_their_width(self):
        self.assertEqual((tiff.TiffRational(2 ** 32 - 1, 2 ** 31).nominator,
                          tiff.TiffRational(2 ** 32 - 1, 2 ** 31).denominator), (2 ** 32 - 1, 2 ** 31))
        self.assertEqual((tiff.TiffSRational(-2 ** 31, -1).nominator, tiff.TiffSRational(-2 ** 31, -1).denominator),
                         (-2 ** 31, -1))

    def test_value_is_the_float32_quotient_and_value_d_the_double(self):
        for cls in RATIONALS:
            with self.subTest(cls.__name__):
                third = cls(1, 3)
                self.assertIsInstance(third.value, float)
                self.assertEqual(third.value, f32(1 / 3))
                self.assertNotEqual(third.value, 1 / 3)
                self.assertEqual(third.value_d, 1 / 3)
                self.assertEqual(cls(7).value, 7.0)
        self.assertEqual(tiff.TiffSRational(-3, 4).value_d, -0.75)
        for name in ("value", "value_d", "nominator", "denominator"):
            with self.subTest(name), self.assertRaises(AttributeError):
                setattr(tiff.TiffRational(1, 2), name, 1)

    def test_the_float32_value_of_any_two_words_is_within_range_or_what_ieee_division_gives(self):
        # A quotient of two 32-bit words is at most 2 ** 32 in size.
        for cls, nominator, denominator, value in [
                (tiff.TiffRational, 2 ** 32 - 1, 1, 2.0 ** 32),
                (tiff.TiffRational, 1, 2 ** 32 - 1, f32(1 / (2 ** 32 - 1))),
                (tiff.TiffSRational, -2 ** 31, 1, -2.0 ** 31), (tiff.TiffSRational, -2 ** 31, -1, 2.0 ** 31),
                (tiff.TiffRational, 1, 0, math.inf), (tiff.TiffSRational, -1, 0, -math.inf)]:
            with self.subTest(cls=cls.__name__, nominator=nominator, denominator=denominator):
                self.assertEqual(cls(nominator, denominator).value, value)
        self.assertTrue(math.isnan(tiff.TiffRational(0, 0).value))

    def test_epsilon_is_read_at_every_access_and_not_set(self):
        for cls in RATIONALS:
            with self.subTest(cls.__name__):
                self.assertEqual(cls.EPSILON, cls(1, 3).EPSILON)
                self.assertIsInstance(cls.EPSILON, float)
                self.assertEqual(type(vars(cls)["EPSILON"]).__name__, "_FieldDescrType")
                self.assertEqual(entries_called(lambda: (cls.EPSILON, cls.EPSILON), cls),
                                 ["getsa_Epsilon", "getsa_Epsilon"])
                self.assertFalse(hasattr(cls, "set_EPSILON") or hasattr(cls, "set_epsilon"))
                with self.assertRaises((AttributeError, TypeError)):
                    cls.EPSILON = 1.0
                with self.assertRaises(AttributeError):
                    cls(1, 2).EPSILON = 1.0

    def test_approximate_fraction_reaches_the_float64_entries(self):
        for cls in RATIONALS:
            name = cls.__name__
            with self.subTest(name):
                half = []
                self.assertEqual(entries_called(lambda: half.append(cls.approximate_fraction(0.5)), cls),
                                 ["call_001_ApproximateFraction"])
                self.assertIs(type(half[0]), cls)
                self.assertEqual((half[0].nominator, half[0].denominator), (1, 2))
                self.assertEqual(entries_called(lambda: cls.approximate_fraction(0.5, 0.1), cls),
                                 ["call_000_ApproximateFraction"])
                self.assertEqual(entries_called(lambda: cls.approximate_fraction(value=1, epsilon=0.1), cls),
                                 ["call_000_ApproximateFraction"])
                # The float32 entries are reached by their own methods.
                for method, args, entry in [("approximate_float_fraction", (0.25,), "call_000_ApproximateFloatFraction"),
                                            ("approximate_float_fraction_eps", (0.25, 0.1),
                                             "call_000_ApproximateFloatFractionEps"),
                                            ("approximate_double_fraction", (0.25,), "call_000_ApproximateDoubleFraction"),
                                            ("approximate_double_fraction_eps", (0.25, 0.1),
                                             "call_000_ApproximateDoubleFractionEps")]:
                    found = []
                    self.assertEqual(entries_called(lambda: found.append(getattr(cls, method)(*args)), cls), [entry])
                    self.assertEqual((found[0].nominator, found[0].denominator), (1, 4))
                self.assertEqual(len(texts_of(cls.approximate_fraction)), 4)
                self.assertEqual(texts_of(lambda: cls.approximate_fraction(True)),
                                 ["numeric argument expected, got 'bool'"] * 4)

    def test_continued_fractions_within_epsilon(self):
        pi = 3.141592653589793
        for epsilon, fraction in [(0.01, (22, 7)), (0.001, (333, 106)), (1e-6, (355, 113))]:
            with self.subTest(epsilon=epsilon):
                found = tiff.TiffRational.approximate_fraction(pi, epsilon)
                self.assertEqual((found.nominator, found.denominator), fraction)
                self.assertLessEqual(abs(found.value_d - pi), epsilon)
        default = tiff.TiffRational.approximate_fraction(pi)
        self.assertLessEqual(abs(default.value_d - pi), tiff.TiffRational.EPSILON)
        negative = tiff.TiffSRational.approximate_fraction(-0.75)
        self.assertEqual((negative.nominator, negative.denominator), (-3, 4))
        # A value no fraction of unsigned words reaches.
        for value in (-1.0, 2.0 ** 33, float("nan")):
            with self.subTest(value=value), self.assertRaises(RuntimeError) as raised:
                tiff.TiffRational.approximate_fraction(value)
            self.assertIn("System.OverflowException", str(raised.exception))

    def test_converters_take_their_own_type(self):
        data = imaging.exif.ExifData()
        with self.assertRaises(TypeError) as raised:
            data.brightness_value = tiff.TiffRational(1, 2)
        self.assertEqual(str(raised.exception),
                         "can't build TiffSRational value from 'zorvik.imaging.fileformats.tiff.TiffRational'")
        data.brightness_value = None
        self.assertIsNone(data.brightness_value)


class TagValueTest(unittest.TestCase):
    def test_no_constructor(self):
        with self.assertRaises(TypeError) as raised:
            tiff.TiffDataType()
        self.assertEqual(str(raised.exception), "type has no available constructor")

    def test_tag_type_reads_16_bits(self):
        # The stand-in answers the tag type in a register whose upper bits
        # are set: read wider, it is no member.
        for bits, member in [(3, enums.TiffDataTypes.SHORT), (18, enums.TiffDataTypes.IFD8)]:
            with self.subTest(member=member.name):
                self.assertIs(tag_value(TagType=bits).tag_type, member)
        with self.assertRaises(ValueError):
            tag_value(TagType=14).tag_type

    def test_tag_id_is_a_tag_or_value_error(self):
        self.assertIs(tag_value(TagId=256).tag_id, enums.TiffTags.IMAGE_WIDTH)
        self.assertIs(tag_value(TagId=513).tag_id, enums.TiffTags.JPEG_INERCHANGE_FORMAT)
        with self.assertRaises(ValueError):
            tag_value(TagId=1).tag_id

    def test_members_at_their_width(self):
        tag = tag_value(Id=2 ** 32 - 1, Count=2 ** 64 - 1, ElementSize=2 ** 31, IsValid=1)
        self.assertEqual((tag.id, tag.count, tag.element_size, tag.is_valid), (2 ** 32 - 1, 2 ** 64 - 1, 2 ** 31, True))
        with self.assertRaises(OverflowError) as raised:
            tag.get_aligned_data_size(256)
        self.assertEqual(str(raised.exception), "value '256' is out of the UINT8 range")
        self.assertEqual(tag.get_additional_data_size(size_of_tag_value=4), 0)
        with self.assertRaises(TypeError) as raised:
            tag.compare_to({1})
        self.assertEqual(str(raised.exception), "unknown variant type")
        self.assertIs(type(tag.deep_clone()), tiff.TiffDataType)  # a clone of the same class, exactly the base

    def test_value_is_set_and_not_deleted(self):
        tag = tag_value()
        tag.value = None
        self.assertIsNone(tag.value)
        with self.assertRaises(AttributeError) as raised:
            del tag.value
        self.assertEqual(str(raised.exception), "'zorvik.imaging.fileformats.tiff.TiffDataType' object does not "
                                                "support deletion of 'value' property")
        with self.assertRaises(AttributeError):
            tag.id = 1


class ArrayTest(unittest.TestCase):
    def test_the_arrays_join_with_their_elements(self):
        generic = imaging._tiblor._generic
        for code, value in [("1B67E715", tiff.TiffRational(1, 2)), ("F02F20AC", tiff.TiffSRational(-1, 2)),
                            ("016A6CD9", tag_value())]:
            with self.subTest(code):
                cls = getattr(generic, "_ArrayWrapper_" + code)
                array = cls._reinterpret_obj(native.wrap("sealed", standin.new_generic_array(code, 2), lumiret.Object))
                array[0] = value
                self.assertEqual([type(item) for item in array], [type(value), type(None)])
                self.assertEqual(inline_handle(array[0]) != 0, True)
                with self.assertRaises(TypeError):
                    array[1] = 1

    def test_options_take_lists_of_rationals_and_tags(self):
        tiff_options = options.TiffOptions(enums.TiffExpectedFormat.DEFAULT)
        tiff_options.y_cb_cr_coefficients = [tiff.TiffRational(299, 1000), tiff.TiffRational(587, 1000)]
        self.assertEqual([value.value_d for value in tiff_options.y_cb_cr_coefficients], [0.299, 0.587])
        # The options keep their tags by id: a None item passes and names no tag.
        tiff_options.tags = [tag_value(Id=256), None]
        self.assertEqual([tag.id for tag in tiff_options.tags], [256])
        with self.assertRaises(RuntimeError) as raised:
            tiff_options.tags = [tiff.TiffRational(1, 2)]
        self.assertIn("can't build TiffDataType value from 'zorvik.imaging.fileformats.tiff.TiffRational'",
                      str(raised.exception))
        self.assertEqual(options.TiffOptions.get_valid_tags_count([]), 0)
        for cls in (options.TiffOptions, options.BigTiffOptions):
            with self.subTest(cls.__name__):
                self.assertIs(type(cls([tag_value()])), cls)
                self.assertIs(type(cls(enums.TiffExpectedFormat.DEFAULT)), cls)
                self.assertIs(type(cls(tiff_options)), cls)


class OptionsJoinTest(unittest.TestCase):
    def test_enumeration_properties_round_trip(self):
        data = next(data for data in catalogue.load() if data["namespace"] == "Zorvik.Imaging.ImageOptions")
        entry = next(entry for entry in data["types"] if entry["name"] == "TiffOptions")
        properties = [(prop["python"], getattr(enums, prop["value"])) for prop in entry["properties"]
                      if prop["set"] and hasattr(enums, prop["value"])]
        self.assertEqual([name for name, _ in properties], [
            "file_standard", "byte_order", "compression", "alpha_storage", "fill_order", "orientation", "photometric",
            "planar_configuration", "resolution_unit", "sub_file_type", "threshholding", "fax_t4_options",
            "predictor"])
        made = options.TiffOptions(enums.TiffExpectedFormat.DEFAULT, enums.TiffByteOrder.BIG_ENDIAN)
        for name, enumeration in properties:
            members = list(enumeration)
            with self.subTest(name):
                for member in (members[-1], members[0]):
                    setattr(made, name, member)
                    self.assertIs(getattr(made, name), member)
                with self.assertRaises(TypeError) as raised:
                    setattr(made, name, int(members[0]))
                self.assertEqual(str(raised.exception), "can't build %s value from 'int'" % enumeration.__name__)
        made.fax_t4_options = enums.Group3Options.ENCODING_2D | enums.Group3Options.FILL_BITS
        self.assertEqual(made.fax_t4_options, 5)

    def test_arrays_of_enumerations_take_members_only(self):
        made = options.TiffOptions(enums.TiffExpectedFormat.DEFAULT)
        made.sample_format = [enums.TiffSampleFormats.UINT]
        self.assertEqual(list(made.sample_format), [enums.TiffSampleFormats.UINT])
        with self.assertRaises(RuntimeError) as raised:
            made.sample_format = [1]
        self.assertIn("can't build TiffSampleFormats value from 'int'", str(raised.exception))
        self.assertEqual(list(made.sample_format), [enums.TiffSampleFormats.UINT])
        self.assertIs(made.remove_tags([enums.TiffTags.IMAGE_WIDTH]), False)
        with self.assertRaises(RuntimeError) as raised:
            made.remove_tags([256])
        self.assertIn("can't build TiffTags value from 'int'", str(raised.exception))

    def test_rationals_and_tags_by_tag(self):
        made = options.TiffOptions(enums.TiffExpectedFormat.DEFAULT)
        made.xresolution = tiff.TiffRational(300, 1)
        self.assertEqual(made.xresolution.value, 300)
        self.assertIs(made.is_tag_present(enums.TiffTags.IMAGE_WIDTH), False)
        self.assertIs(made.remove_tag(enums.TiffTags.IMAGE_WIDTH), False)
        self.assertIsNone(made.get_tag_by_type(enums.TiffTags.IMAGE_WIDTH))
        made.add_tag(tag_value())
        made.add_tags([tag_value()])
        with self.assertRaises(TypeError) as raised:
            made.is_tag_present(256)
        self.assertEqual(str(raised.exception), "can't build TiffTags value from 'int'")
        for cls in (options.TiffOptions, options.BigTiffOptions):
            with self.subTest(cls.__name__):
                for made in (cls.create_with_format(enums.TiffExpectedFormat.TIFF_CCIT_RLE), cls.create_with_tags([])):
                    self.assertEqual((type(made), made.tag_count), (cls, 0))

    def test_a_copy_holds_its_sources_fields_and_tags_in_a_set_of_its_own(self):
        tags, width = enums.TiffTags, tiff.tifftagtypes.TiffShortType(256)
        for source_class in (options.TiffOptions, options.BigTiffOptions):
            source = source_class(enums.TiffExpectedFormat.DEFAULT)
            source.byte_order = enums.TiffByteOrder.BIG_ENDIAN
            source.add_tag(width)
            for cls in (options.TiffOptions, options.BigTiffOptions):
                with self.subTest(source=source_class.__name__, copy=cls.__name__):
                    copy = cls(source)
                    self.assertEqual((type(copy), copy.byte_order, copy.tag_count), (cls, source.byte_order, 1))
                    # The same tag object, as the model's copy keeps the objects its fields hold.
                    self.assertTrue(copy.get_tag_by_type(tags.IMAGE_WIDTH) == width)
                    self.assertEqual([tag.tag_id for tag in copy.tags], [256])
                    copy.add_tag(tiff.tifftagtypes.TiffShortType(257))
                    self.assertIs(copy.remove_tag(tags.IMAGE_WIDTH), True)
                    self.assertEqual(([tag.tag_id for tag in copy.tags], source.tag_count), ([257], 1))
                    source.add_tag(tiff.tifftagtypes.TiffShortType(258))
                    self.assertEqual((copy.tag_count, source.tag_count), (1, 2))
                    source.remove_tag(tags.BITS_PER_SAMPLE)


if __name__ == "__main__":
    unittest.main()
