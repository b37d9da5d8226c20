"""TIFF tag value types and the tag factory: what each binds and when, the
constructor orders (the Long8 types' reversed), values of every element kind,
the lent buffers copied, tag types and sizes by class, clones and factory
results of exactly the base, and the managed side's calls of a Python tag
creator."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools"))

import _core_objects as native  # noqa: E402
import zorvik.imaging as imaging  # noqa: E402
from support import format_types, procs, standin  # noqa: E402
from support.leaks import setUpModule, tearDownModule  # noqa: E402,F401
from support.objects import inline_handle  # noqa: E402

tiff = imaging.fileformats.tiff
tt = tiff.tifftagtypes
factory = tiff.instancefactory
TiffTags, TiffDataTypes = tiff.enums.TiffTags, tiff.enums.TiffDataTypes
NAMESPACES = ("Zorvik.Imaging.FileFormats.Tiff.TiffTagTypes", "Zorvik.Imaging.FileFormats.Tiff.InstanceFactory")
# (type, host-table entries builtins included, Python type) in catalogue order.
TYPES = [
    ("TiffCommonArrayType", 7, "tiff.tifftagtypes.TiffCommonArrayType"),
    ("TiffByteType", 17, "tiff.tifftagtypes.TiffByteType"),
    ("TiffSByteType", 17, "tiff.tifftagtypes.TiffSByteType"),
    ("TiffShortType", 17, "tiff.tifftagtypes.TiffShortType"),
    ("TiffSShortType", 17, "tiff.tifftagtypes.TiffSShortType"),
    ("TiffLongType", 17, "tiff.tifftagtypes.TiffLongType"),
    ("TiffSLongType", 17, "tiff.tifftagtypes.TiffSLongType"),
    ("TiffLong8Type", 17, "tiff.tifftagtypes.TiffLong8Type"),
    ("TiffIfd8Type", 10, "tiff.tifftagtypes.TiffIfd8Type"),
    ("TiffSLong8Type", 17, "tiff.tifftagtypes.TiffSLong8Type"),
    ("TiffIfdType", 17, "tiff.tifftagtypes.TiffIfdType"),
    ("TiffFloatType", 17, "tiff.tifftagtypes.TiffFloatType"),
    ("TiffDoubleType", 17, "tiff.tifftagtypes.TiffDoubleType"),
    ("TiffRationalType", 17, "tiff.tifftagtypes.TiffRationalType"),
    ("TiffSRationalType", 17, "tiff.tifftagtypes.TiffSRationalType"),
    ("TiffASCIIType", 16, "tiff.tifftagtypes.TiffASCIIType"),
    ("TiffUndefinedType", 16, "tiff.tifftagtypes.TiffUndefinedType"),
    ("TiffUnknownType", 14, "tiff.tifftagtypes.TiffUnknownType"),
    ("TiffTagFactory", 2, "tiff.instancefactory.TiffTagFactory"),
    ("ITiffTagCreator", 7, "tiff.instancefactory.ITiffTagCreator"),
]
_TYPES = format_types.FormatTypes(NAMESPACES)
_BASE_TYPES = format_types.FormatTypes(("Zorvik.Imaging.FileFormats.Tiff",))  # made once: it caches
catalogued, wrapper_class = _TYPES.catalogued, _TYPES.wrapper_class
python_type, texts_of = format_types.python_type, format_types.texts_of
# (type, field type, element size, generic code of `values`; None: bytes).
ARRAY_TYPES = [
    (tt.TiffByteType, TiffDataTypes.BYTE, 1, None),
    (tt.TiffSByteType, TiffDataTypes.SBYTE, 1, "F74F45EF"),
    (tt.TiffShortType, TiffDataTypes.SHORT, 2, "4FC011C9"),
    (tt.TiffSShortType, TiffDataTypes.SSHORT, 2, "FAEE3A42"),
    (tt.TiffLongType, TiffDataTypes.LONG, 4, "A987E49E"),
    (tt.TiffSLongType, TiffDataTypes.SLONG, 4, "1C150A13"),
    (tt.TiffLong8Type, TiffDataTypes.LONG8, 8, "AA81E28F"),
    (tt.TiffIfd8Type, TiffDataTypes.IFD8, 8, "AA81E28F"),
    (tt.TiffSLong8Type, TiffDataTypes.S_LONG8, 8, "BF619653"),
    (tt.TiffIfdType, TiffDataTypes.IFD, 4, "A987E49E"),
    (tt.TiffFloatType, TiffDataTypes.FLOAT, 4, "A4A4219C"),
    (tt.TiffDoubleType, TiffDataTypes.DOUBLE, 8, "23DE84C0"),
    (tt.TiffRationalType, TiffDataTypes.RATIONAL, 8, "1B67E715"),
    (tt.TiffSRationalType, TiffDataTypes.SRATIONAL, 8, "F02F20AC"),
]
# Tag id first: their own constructor and creator orders are reversed.
TAG_ID_FIRST = (tt.TiffLong8Type, tt.TiffSLong8Type, tt.TiffIfd8Type)
TAGGED_TYPES = [cls for cls, _, _, _ in ARRAY_TYPES] + [tt.TiffASCIIType, tt.TiffUndefinedType]
# The reverse-table position of the creator's entry.
CREATE_INSTANCE = 104


def entries_called(action, cls):
    return standin.entries_called(action, wrapper_class(cls.__name__))


class CatalogueTest(unittest.TestCase):
    def test_entry_counts(self):
        format_types.assert_entry_counts(self, format_types.row_counts(TYPES), catalogued())

    def test_bound_at_first_use_in_catalogue_order(self):
        format_types.assert_bound_at_first_use(
            self, "test_tiff_tags", ("tiff.tifftagtypes", "tiff.instancefactory"), TYPES, catalogued, wrapper_class,
            first_imports="import _core_objects")

    def test_the_base_registers_first_when_the_tag_types_are_reached_first(self):
        done = procs.run_python("""
            import zorvik.imaging as imaging
            tags = imaging.fileformats.tiff.tifftagtypes
            print(tags.TiffIfd8Type.__mro__[3] is imaging.fileformats.tiff.TiffDataType)
            """)
        self.assertEqual(done.stdout.decode().split(), ["True"], done.stderr.decode())

    def test_class_tree_and_own_member_orders(self):
        self.assertEqual(tt.TiffIfd8Type.__mro__, (tt.TiffIfd8Type, tt.TiffLong8Type, tt.TiffCommonArrayType,
                                                   tiff.TiffDataType, object))
        self.assertIs(tt.TiffIfdType.__base__, tt.TiffCommonArrayType)
        for cls in (tt.TiffASCIIType, tt.TiffUndefinedType, tt.TiffUnknownType):
            self.assertIs(cls.__base__, tiff.TiffDataType)
        orders = [
            (tt.TiffByteType, ["values", "values_container", "element_size", "tag_type", "value"]),
            (tt.TiffShortType, ["values", "element_size", "values_container", "tag_type", "value"]),
            (tt.TiffLong8Type, ["values", "values_container", "tag_type", "value", "element_size"]),
            (tt.TiffFloatType, ["values", "element_size", "values_container", "tag_type", "value"]),
            (tt.TiffDoubleType, ["values", "values_container", "tag_type", "element_size", "value"]),
            (tt.TiffRationalType, ["values", "values_container", "element_size", "tag_type", "value"]),
        ]
        for cls, properties in orders:
            with self.subTest(cls.__name__):
                own = [name for name in vars(cls) if name in properties]
                self.assertEqual(own, properties)
        methods = [name for name in vars(tt.TiffLong8Type) if name.startswith("create_")]
        self.assertEqual(methods, ["create_with_tag_id", "create_with_tag"])
        self.assertEqual([name for name in vars(tt.TiffByteType) if name.startswith("create_")],
                         ["create_with_tag", "create_with_tag_id"])


class ConstructorTest(unittest.TestCase):
    def test_overload_orders(self):
        for cls in TAGGED_TYPES:
            name = cls.__name__
            by_tag, by_id = ("ctor_001_", "ctor_000_") if cls in TAG_ID_FIRST else ("ctor_000_", "ctor_001_")
            # The tag-id attempt, when first, takes a TiffTags member too: it is an int.
            cases = [(lambda: cls(270), by_id), (lambda: cls(tag_id=270), by_id),
                     (lambda: cls(TiffTags.MAKE), by_id if cls in TAG_ID_FIRST else by_tag)]
            for call, entry in cases:
                with self.subTest(cls=name, entry=entry):
                    self.assertEqual(entries_called(call, cls), [entry + name])

    def test_refused_ids_list_every_attempt_in_order(self):
        tags, uint16 = "can't build TiffTags value from 'int'", "value '70000' is out of the UINT16 range"
        for cls in TAGGED_TYPES:
            with self.subTest(cls.__name__):
                expected = [uint16, tags] if cls in TAG_ID_FIRST else [tags, uint16]
                self.assertEqual(texts_of(lambda: cls(70000)), expected)
        with self.assertRaises(TypeError) as raised:
            tt.TiffCommonArrayType()
        self.assertEqual(str(raised.exception), "type has no available constructor")

    def test_creators(self):
        for cls in TAGGED_TYPES:
            with self.subTest(cls.__name__):
                made, tagged = cls.create_with_tag_id(271), cls.create_with_tag(TiffTags.MAKE)
                self.assertEqual((type(made), made.tag_id), (cls, TiffTags.MAKE))
                self.assertEqual((type(tagged), tagged.tag_id), (cls, TiffTags.MAKE))
                self.assertEqual((cls(TiffTags.ARTIST).tag_id, cls(tag_id=270).tag_id), (TiffTags.ARTIST, TiffTags.IMAGE_DESCRIPTION))
        self.assertEqual(entries_called(lambda: tt.TiffShortType.create_with_tag_id(65535), tt.TiffShortType),
                         ["call_000_CreateWithTagID"])
        for call, error, text in [
                (lambda: tt.TiffShortType.create_with_tag_id(65536), OverflowError,
                 "value '65536' is out of the UINT16 range"),
                (lambda: tt.TiffShortType.create_with_tag_id(True), TypeError, "integer argument expected, got 'bool'"),
                (lambda: tt.TiffFloatType.create_with_tag(305), TypeError, "can't build TiffTags value from 'int'")]:
            with self.subTest(text), self.assertRaises(error) as raised:
                call()
            self.assertEqual(str(raised.exception), text)

    def test_unknown_type_takes_a_plain_field_type_number(self):
        reader = tiff.filemanagement.TiffStreamReader(b"\0" * 8)
        self.assertEqual(entries_called(lambda: tt.TiffUnknownType(reader, 3, 65535, 2 ** 64 - 1, 0),
                                        tt.TiffUnknownType), ["ctor_000_TiffUnknownType"])
        unknown = tt.TiffUnknownType(stream=None, tag_type=1, tag_id=2, count=3, offset_or_value=4)
        for call, error, text in [
                (lambda: tt.TiffUnknownType(None, TiffDataTypes.BYTE, 1, 1), TypeError, None),
                (lambda: tt.TiffUnknownType(None, 65536, 1, 1, 1), OverflowError,
                 "value '65536' is out of the UINT16 range"),
                (lambda: tt.TiffUnknownType(None, 1, 1, -1, 1), OverflowError, None),
                (lambda: unknown.get_additional_data_size(256), OverflowError,
                 "value '256' is out of the UINT8 range")]:
            with self.subTest(text), self.assertRaises(error) as raised:
                call()
            if text is not None:
                self.assertEqual(str(raised.exception), text)
        self.assertIsNone(unknown.stream)


class ValuesTest(unittest.TestCase):
    def test_bytes_in_a_bytearray_out(self):
        tag = tt.TiffByteType(TiffTags.MAKE)
        for value in (b"ab", bytearray(b"cd"), memoryview(b"xyz")[1:]):
            with self.subTest(value=value):
                tag.values = value
                self.assertEqual(tag.values, bytes(value))
                self.assertIs(type(tag.values), bytearray)
        tag.values = None  # no bytes: the stand-in keeps none
        self.assertEqual((tag.values, tag.count), (None, 0))
        with self.assertRaises(TypeError) as raised:
            tag.values = [1, 2]
        self.assertEqual(str(raised.exception), "can't build byte[] from 'list'")

    def test_lent_buffers_are_copied_during_the_call(self):
        # The buffer is the caller's again once the call is over: changing or
        # growing it changes nothing the tag holds.
        for cls, name in ((tt.TiffByteType, "values"), (tt.TiffUndefinedType, "data")):
            with self.subTest(cls.__name__):
                tag, lent = cls(1), bytearray(b"abc")
                setattr(tag, name, lent)
                lent[:] = b"XY" * 4096
                self.assertEqual(getattr(tag, name), b"abc")
                self.assertEqual(tag.count, 3)
                self.assertIsNot(getattr(tag, name), getattr(tag, name))

    def test_arrays_of_every_element_kind(self):
        samples = {"F74F45EF": [-1, 2], "4FC011C9": [65535, 0], "FAEE3A42": [-2, 3], "A987E49E": [2 ** 32 - 1],
                   "1C150A13": [-5, 7], "AA81E28F": [2 ** 64 - 1], "BF619653": [-2 ** 63], "A4A4219C": [0.5, -2.0],
                   "23DE84C0": [0.25], "1B67E715": [tiff.TiffRational(1, 2), None],
                   "F02F20AC": [tiff.TiffSRational(-1, 2)]}
        for cls, data_type, size, code in ARRAY_TYPES:
            with self.subTest(cls.__name__):
                tag = cls(1)
                self.assertIs(tag.tag_type, data_type)
                self.assertEqual((tag.element_size, tag.count), (size, 0))
                if code is None:
                    self.assertIsNone(tag.values_container)
                    continue
                self.assertIsNone(tag.values)
                self.assertIsNone(tag.values_container)
                values = samples[code]
                for given in (values, tuple(values)):
                    tag.values = given
                    read = tag.values
                    self.assertEqual(type(read).__name__, "_ArrayWrapper_" + code)
                    self.assertEqual(len(read), len(values))
                    self.assertEqual(tag.count, len(values))
                tag.values = read  # a managed array goes as its own handle
                self.assertEqual(inline_handle(tag.values) != 0, True)
                self.assertEqual(type(tag.values_container).__name__, "_ArrayWrapper")
                self.assertEqual(type(tag.values_container).__module__, "zorvik.imaging._tiblor._interop")
                tag.values = None
                self.assertIsNone(tag.values)
                with self.assertRaises(TypeError) as raised:
                    tag.values = 5
                self.assertEqual(str(raised.exception), "can't build Array value from 'int'")

    def test_the_values_container_indexes_slices_and_iterates_as_a_list(self):
        # A typed array is a System.Array: the untyped protocol array reads it
        # (README's example is TiffShortType's).
        for cls, values in [(tt.TiffShortType, [65535, 0, 7]), (tt.TiffSLongType, [-5, 7]),
                            (tt.TiffLong8Type, [2 ** 64 - 1, 1]), (tt.TiffDoubleType, [0.25, -2.0, 3.5])]:
            with self.subTest(cls.__name__):
                tag = cls(TiffTags.BITS_PER_SAMPLE)
                tag.values = values
                container = tag.values_container
                self.assertEqual(len(container), len(values))
                self.assertEqual((container[0], container[-1]), (values[0], values[-1]))
                self.assertEqual(container[:], values)
                self.assertEqual(container[::2], values[::2])
                self.assertEqual(list(container), values)
                self.assertEqual([value for value in container], values)
                self.assertIn(values[1], container)
                self.assertEqual((container.count(values[1]), container.index(values[1])), (1, 1))
                with self.assertRaises(IndexError):
                    container[len(values)]
        tag = tt.TiffRationalType(TiffTags.XRESOLUTION)
        tag.values = [tiff.TiffRational(1, 2), None]
        first, second = tag.values_container
        rational = tiff.TiffRational._cast_to(first).value
        self.assertEqual((rational.nominator, rational.denominator), (1, 2))
        self.assertIsNone(second)

    def test_rational_items_read_during_the_call(self):
        tag = tt.TiffRationalType(TiffTags.XRESOLUTION)
        tag.values = [tiff.TiffRational(1, 2), None]
        first, second = tag.values
        self.assertEqual((first.nominator, first.denominator), (1, 2))
        self.assertIsNone(second)
        with self.assertRaises(RuntimeError) as raised:
            tag.values = [1.5]
        self.assertIn("can't build TiffRational value from 'float'", str(raised.exception))
        self.assertEqual(tag.count, 2)  # a failed assignment leaves the values

    def test_text_and_value(self):
        text = tt.TiffASCIIType(TiffTags.ARTIST)
        for value, count in (("", 1), ("h\u00e9llo\u4e16", 7), (None, 0)):
            text.text = value
            self.assertEqual((text.text, text.count), (value, count))
        with self.assertRaises(TypeError) as raised:
            text.text = b"x"
        self.assertEqual(str(raised.exception), "can't build String from 'bytes'")
        for cls, name in ((tt.TiffIfdType, "value"), (tt.TiffByteType, "values"), (tt.TiffASCIIType, "text"),
                          (tt.TiffUndefinedType, "data")):
            with self.subTest(cls.__name__), self.assertRaises(AttributeError) as raised:
                delattr(cls(1), name)
            self.assertEqual(str(raised.exception), "'zorvik.imaging.fileformats.tiff.tifftagtypes.%s' object does not "
                                                    "support deletion of '%s' property" % (cls.__name__, name))
        for name in ("values_container", "element_size", "tag_type", "count"):
            with self.subTest(name), self.assertRaises(AttributeError):
                setattr(tt.TiffShortType(1), name, None)

    def test_write_additional_data_takes_a_writer_or_none(self):
        tag = tt.TiffIfd8Type(1)
        self.assertEqual(entries_called(lambda: tag.write_additional_data(None), tt.TiffLong8Type),
                         ["call_000_WriteAdditionalData"])
        with self.assertRaises(TypeError) as raised:
            tag.write_additional_data(5)
        self.assertEqual(str(raised.exception), "can't build TiffStreamWriter value from 'int'")


class BaseViewTest(unittest.TestCase):
    def test_a_clone_is_exactly_the_base_and_the_derived_type_views_it(self):
        text = tt.TiffASCIIType(TiffTags.ARTIST)
        text.text = "me"
        clone = text.deep_clone()
        self.assertIs(type(clone), tiff.TiffDataType)
        self.assertIs(clone.tag_type, TiffDataTypes.ASCII)
        viewed = tt.TiffASCIIType._cast_as(clone)
        self.assertEqual(viewed.status, 1)
        self.assertIs(type(viewed.value), tt.TiffASCIIType)
        self.assertEqual(viewed.value.text, "me")
        self.assertIsNone(tt.TiffShortType._cast_as(clone).value)

    def test_the_factory_makes_the_class_of_a_data_type(self):
        made = factory.TiffTagFactory.create_instance(3, 256)
        self.assertIs(type(made), tiff.TiffDataType)
        self.assertEqual((made.tag_id, made.tag_type, made.element_size), (256, TiffDataTypes.SHORT, 2))
        self.assertIs(type(tt.TiffShortType._cast_as(made).value), tt.TiffShortType)
        self.assertIs(type(factory.TiffTagFactory.create_instance(data_type=18, tag_id=1)), tiff.TiffDataType)
        self.assertIsNone(factory.TiffTagFactory.create_instance(0, 1))
        for call, error, text in [
                (lambda: factory.TiffTagFactory.create_instance(70000, 1), OverflowError,
                 "value '70000' is out of the UINT16 range"),
                (lambda: factory.TiffTagFactory.create_instance(True, 1), TypeError,
                 "integer argument expected, got 'bool'"),
                (lambda: factory.TiffTagFactory(), TypeError, "type has no available constructor")]:
            with self.subTest(text), self.assertRaises(error) as raised:
                call()
            self.assertEqual(str(raised.exception), text)

    def test_a_failed_base_binding_chains_every_tag_type(self):
        base = _BASE_TYPES.wrapper_class("TiffDataType")
        names = ["imaging.fileformats.tiff.tifftagtypes.%s._type_of" % name for name, _, _ in TYPES[:-2]]
        lines = procs.validity_errors(names + ["imaging.fileformats.tiff.instancefactory.TiffTagFactory._type_of"],
                                      base + ":call_000_ReadTag")
        message = procs.binding_failure(base, "call_000_ReadTag")
        self.assertEqual(lines, ["one or more refereced type is not initialized | " + message] * len(names) + ["made"])


class CreatorTest(unittest.TestCase):
    """The managed side calling a Python tag creator through its reverse entry."""

    def creator(self, result):
        seen = []

        class Creator(factory.ITiffTagCreator):
            def create_instance(self, tag_id):
                seen.append(tag_id)
                if isinstance(result, BaseException):
                    raise result
                return result(tag_id) if callable(result) else result
        return Creator(), seen

    def test_the_managed_side_keeps_a_handle_of_its_own(self):
        position = CREATE_INSTANCE
        self.assertEqual(standin.reverse_signature(position)[:3],
                         ("rwpPy_mtfn_2F210684_ITiffTagCreator_000_create_instance", ["uint16_t"], "void*"))
        impl, seen = self.creator(tt.TiffLongType)
        live = standin.live_handles()
        answer, handle, _ = standin.reverse_call_handle(position, impl, 256)
        self.assertEqual((answer, seen), (1, [256]))
        # The tag the creator made went with the slot record; the handle the
        # managed side took still reaches it.
        self.assertEqual(standin.object_type_name(handle), "Zorvik.Imaging.FileFormats.Tiff.TiffTagTypes.TiffLongType")
        tag = native.wrap("sealed", handle, tt.TiffLongType)
        self.assertIs(tag.tag_type, TiffDataTypes.LONG)
        del tag
        self.assertEqual(standin.live_handles(), live)

    def test_results_and_failures(self):
        position = CREATE_INSTANCE
        cases = [(None, (1, None, None)), (5, (0, None, "can't build TiffDataType value from 'int'")),
                 (ValueError("no tag"), (0, None, "ValueError: no tag"))]
        for result, (answer, handle, text) in cases:
            with self.subTest(result=result):
                impl, _ = self.creator(result)
                got = standin.reverse_call_handle(position, impl, 1)
                self.assertEqual(got[:2], (answer, handle))
                if text is not None:
                    self.assertIn(text, got[2])
        impl, seen = self.creator(None)
        self.assertEqual(standin.reverse_call(position, impl, 65535)[0], 1)
        self.assertEqual(seen, [65535])

    def test_unbound_and_abstract(self):
        with self.assertRaises(TypeError) as raised:
            factory.ITiffTagCreator()
        name = "zorvik.imaging.fileformats.tiff.instancefactory.ITiffTagCreator"
        self.assertEqual(str(raised.exception), "Can't directly instantiate the '%s' abstract class. '%s' must be "
                                                "subclassed." % (name, name))

        class Lacking(factory.ITiffTagCreator):
            pass
        for call in (lambda: Lacking().create_instance(1), lambda: Lacking().create_instance()):
            with self.assertRaises(NotImplementedError) as raised:
                call()
            self.assertEqual(str(raised.exception), "'create_instance' abstract method should be implemented in "
                                                    "subclasses")
        answer, _, text = standin.reverse_call(CREATE_INSTANCE, Lacking(), 1)
        self.assertEqual(answer, 0)
        self.assertIn("'create_instance' abstract method", text)
        lacking = Lacking()
        lacking.__dict__ = {"x": 1}
        self.assertEqual(lacking.x, 1)


if __name__ == "__main__":
    unittest.main()
