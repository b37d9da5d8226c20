"""EXIF blocks: the tag identifiers, typed tag properties and their refusals,
values no member stands for, tags removed, blocks copied, serialised and
loaded back, and blocks exchanged with an image."""
import functools
import io
import os
import struct
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools"))
import catalogue  # noqa: E402  (tools/ is not a package)

import _core_objects as native
import zorvik.imaging as imaging
import zorvik.lumiret as lumiret
from support import procs, standin
from support.objects import inline_handle
from support.leaks import setUpModule, tearDownModule  # noqa: F401

exif = imaging.exif
enums = imaging.exif.enums
JPEG_EXIF = "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_Exif.WrpCs_JpegExif_D7D0B138"
EXIF = "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_Exif.WrpCs_ExifData_972FB5DA"


def block(wrapper_class=EXIF, view=exif.ExifData):
    """A block of the stand-in's model, made by no constructor, seen as
    `view`."""
    made = native.wrap("sealed", standin.new_model_object(wrapper_class), lumiret.Object)
    return view._reinterpret_obj(made)


class TagIdentifierTest(unittest.TestCase):
    def test_members_keep_their_order_and_none_is_an_alias(self):
        members = list(exif.ExifProperties)
        self.assertEqual(len(members), 132)
        self.assertEqual(len(exif.ExifProperties.__members__), 132)
        names = [member.name for member in members]
        # Not sorted by value: GPS tags after IMAGE_UNIQUE_ID, LENS_SPECIFICATION
        # last although its value is below LENS_SERIAL_NUMBER's.
        self.assertEqual(names[names.index("IMAGE_UNIQUE_ID") + 1], "GPS_VERSION_ID")
        self.assertEqual(names[-2:], ["LENS_SERIAL_NUMBER", "LENS_SPECIFICATION"])
        self.assertEqual((members[-2].value, members[-1].value), (42037, 42034))
        self.assertEqual(members[0], 256)

    def test_a_tag_is_taken_as_a_member_or_as_its_number(self):
        data = block()
        data.remove_tag(exif.ExifProperties.MAKE)
        data.remove_tag(tag_id=271)
        with self.assertRaises(TypeError) as raised:
            block().remove_tag(70000)
        self.assertEqual(raised.exception.args[0], ["can't build ExifProperties value from 'int'",
                                                    "value '70000' is out of the UINT16 range"])
        with self.assertRaises(TypeError):
            block().remove_tag(tag=271)


class PropertyTest(unittest.TestCase):
    def test_values_round_trip(self):
        data = block()
        for name, value in [("make", "maker"), ("make", None), ("is_big_endian", True),
                            ("color_space", enums.ExifColorSpace.UNCALIBRATED),
                            ("orientation", enums.ExifOrientation.LEFT_BOTTOM),
                            ("file_source", enums.ExifFileSource.DIGITAL_STILL_CAMERA),
                            ("flash", enums.ExifFlash(20)), ("pixel_x_dimension", (1 << 32) - 1),
                            ("sharpness", 65535), ("scene_type", 255), ("x_resolution", -5)]:
            with self.subTest(name=name, value=value):
                setattr(data, name, value)
                read = getattr(data, name)
                self.assertEqual(read, value)
                self.assertIs(type(read), type(value))

    def test_bad_values_are_refused_with_the_converters_texts(self):
        data = block()
        for name, value, error, text in [
                ("is_big_endian", 1, TypeError, "can't build bool from 'int'"),
                ("make", 5, TypeError, "can't build String from 'int'"),
                ("color_space", 1, TypeError, "can't build ExifColorSpace value from 'int'"),
                ("orientation", enums.ExifColorSpace.S_RGB, TypeError,
                 "can't build ExifOrientation value from 'ExifColorSpace'"),
                ("scene_type", 256, OverflowError, "value '256' is out of the UINT8 range"),
                ("sharpness", True, TypeError, "integer argument expected, got 'bool'"),
                ("x_resolution", 1 << 31, OverflowError, "value '2147483648' is out of the INT32 range"),
                ("exif_version", "0230", TypeError, "can't build byte[] from 'str'")]:
            with self.subTest(name=name, value=value):
                with self.assertRaises(error) as raised:
                    setattr(data, name, value)
                self.assertEqual(str(raised.exception), text)
        with self.assertRaises(OverflowError):
            data.pixel_x_dimension = -1
        with self.assertRaises(AttributeError) as raised:
            del data.make
        self.assertEqual(str(raised.exception),
                         "'zorvik.imaging.exif.ExifData' object does not support deletion of 'make' property")
        with self.assertRaises(AttributeError):
            data.maker_note_data = None

    def test_a_value_no_member_stands_for_raises_value_error(self):
        data = block()
        for field, name, value in [("Flash", "flash", 65), ("Orientation", "orientation", 9)]:
            with self.subTest(name=name):
                standin.set_model_field_bits(inline_handle(data), field, value)
                with self.assertRaises(ValueError):
                    getattr(data, name)

    def test_tiff_valued_members_are_presented(self):
        # Every member of a rational, a tag value or an array of them, and
        # the constructors taking tag arrays.
        tiff_valued = ("TiffRational", "TiffSRational", "TiffDataType", "array:1B67E715", "array:016A6CD9")
        data = next(data for data in catalogue.load() if data["namespace"] == "Zorvik.Imaging.Exif")
        for entry in data["types"]:
            if entry["name"] not in ("ExifData", "JpegExifData"):
                continue
            cls = getattr(exif, entry["name"])
            members = [prop["python"] for prop in entry["properties"] if prop["value"] in tiff_valued] + [
                method["python"] for method in entry["methods"]
                if any(overload["result"] in tiff_valued for overload in method["overloads"])]
            with self.subTest(entry["name"]):
                self.assertTrue(members)
                self.assertEqual([name for name in members if name not in vars(cls)], [])
        self.assertEqual(len([prop for prop in next(e for e in data["types"] if e["name"] == "ExifData")["properties"]
                              if prop["value"] in tiff_valued + ("array:F02F20AC",)]), 34)
        for cls in (exif.ExifData, exif.JpegExifData):
            with self.subTest(cls.__name__):
                self.assertIs(type(cls()), cls)
                self.assertIs(type(cls([], [], [])), cls)
                self.assertIs(type(cls([])), cls)

    def test_rationals_and_their_arrays_keep_their_values(self):
        tiff = imaging.fileformats.tiff
        data = exif.ExifData()
        data.aperture_value = tiff.TiffRational(28, 10)
        data.brightness_value = tiff.TiffSRational(-3, 2)
        data.gps_latitude = [tiff.TiffRational(48, 1), tiff.TiffRational(51, 1), tiff.TiffRational(2409, 100)]
        self.assertEqual((data.aperture_value.nominator, data.aperture_value.denominator), (28, 10))
        self.assertIs(type(data.brightness_value), tiff.TiffSRational)
        self.assertEqual(data.brightness_value.value_d, -1.5)
        self.assertEqual([value.value_d for value in data.gps_latitude], [48, 51, 24.09])
        self.assertEqual(type(data.gps_latitude).__name__, "_ArrayWrapper_1B67E715")
        # A signed rational is no unsigned one, and the array's items are
        # converted one by one.
        with self.assertRaises(TypeError) as raised:
            data.aperture_value = tiff.TiffSRational(1, 2)
        self.assertEqual(str(raised.exception), "can't build TiffRational value from "
                                                "'zorvik.imaging.fileformats.tiff.TiffSRational'")
        with self.assertRaises(RuntimeError) as raised:
            data.gps_latitude = [tiff.TiffRational(1, 2), 3]
        self.assertIn("can't build TiffRational value from 'int'", str(raised.exception))
        self.assertEqual(len(data.gps_latitude), 3)
        data.common_tags = []
        self.assertEqual(list(data.common_tags), [])


NUMBERS = ("uint8", "uint16", "uint32", "int32")
# A tag no property stands for.
NO_PROPERTY_TAG = 9999


@functools.lru_cache(maxsize=None)
def tag_properties(name, checked_kinds=True):
    """(Python name, value converter) of the block type's settable
    properties that stand for a tag; when `checked_kinds`, the text, number
    and enumeration ones only."""
    data = next(data for data in catalogue.load() if data["namespace"] == "Zorvik.Imaging.Exif")
    entry = next(entry for entry in data["types"] if entry["name"] == name)
    tags = {member for member, _ in next(enumeration for enumeration in data["enumerations"]
                                         if enumeration["name"] == entry["tag_enumeration"])["members"]}
    return tuple((prop["python"], prop.get("set_value", prop["value"])) for prop in entry["properties"]
                 if prop["set"] and prop["python"].upper() in tags and (not checked_kinds or (
                     prop.get("set_value") == "string" or prop["value"] in NUMBERS
                     or hasattr(enums, prop["value"]))))


def distinct_value(converter, n):
    """A value of the converter, different for each n (n below 200)."""
    if converter == "string":
        return "tag %d" % n
    if converter in NUMBERS:
        return n + 1
    members = list(getattr(enums, converter))
    return members[n % len(members)]


def filled_jpeg_block():
    """A JPEG block with a distinct value in every tag property built, and
    those values by property."""
    jpeg = block(JPEG_EXIF, exif.JpegExifData)
    values = {}
    own = tag_properties("JpegExifData", checked_kinds=False)
    # Those the JPEG block declares again (x_resolution) take the base's place.
    inherited = tuple(prop for prop in tag_properties("ExifData") if prop[0] not in {name for name, _ in own})
    for n, (name, converter) in enumerate(inherited + tag_properties("JpegExifData")):
        values[name] = distinct_value(converter, n)
        setattr(jpeg, name, values[name])
    return jpeg, values


def settable_properties():
    """(Python name, value converter) of every settable property of a JPEG
    block: its own, then the base's it does not declare again."""
    data = next(data for data in catalogue.load() if data["namespace"] == "Zorvik.Imaging.Exif")
    entries = {entry["name"]: entry for entry in data["types"]}
    own = [(prop["python"], prop.get("set_value", prop["value"]))
           for prop in entries["JpegExifData"]["properties"] if prop["set"]]
    return own + [(prop["python"], prop.get("set_value", prop["value"])) for prop in entries["ExifData"]["properties"]
                  if prop["set"] and prop["python"] not in {name for name, _ in own}]


# A value for each kind that the serialised form leaves out (values kept as
# objects, byte arrays): read back, they are never set.
UNWRITTEN_VALUES = {
    "bytes": lambda n, image: bytes([n, 1]),
    "TiffRational": lambda n, image: imaging.fileformats.tiff.TiffRational(n + 1, 3),
    "TiffSRational": lambda n, image: imaging.fileformats.tiff.TiffSRational(-n, 3),
    "array:1B67E715": lambda n, image: [imaging.fileformats.tiff.TiffRational(n + 1, 1)],
    "array:4FC011C9": lambda n, image: [n, 1],
    "array:016A6CD9": lambda n, image: [imaging.fileformats.tiff.tifftagtypes.TiffShortType(n)],
    "RasterImage": lambda n, image: image,
}


class TagMapTest(unittest.TestCase):
    def test_every_tag_property_keeps_its_own_value(self):
        # A property mapped to another's tag would read that one's value.
        jpeg, values = filled_jpeg_block()
        self.assertEqual(len(values), 75)  # the text, number and enumeration tag properties of both blocks
        self.assertEqual({name: getattr(jpeg, name) for name in values}, values)

    def test_remove_tag_clears_that_tag_alone(self):
        jpeg, values = filled_jpeg_block()
        cases = [(jpeg.remove_tag, exif.ExifProperties.MAKE, "make"),
                 (jpeg.remove_tag, 315, "artist"),  # ARTIST, a JPEG block's own tag
                 (jpeg.remove_tag_id, exif.ExifProperties.PIXEL_X_DIMENSION.value, "pixel_x_dimension")]
        removed = set()
        for remove, tag, name in cases:
            with self.subTest(name=name):
                remove(tag)
                removed.add(name)
                self.assertEqual(getattr(jpeg, name), None if isinstance(values[name], str) else 0)
                self.assertEqual({n: getattr(jpeg, n) for n in values if n not in removed},
                                 {n: v for n, v in values.items() if n not in removed})
        # A tag no property stands for changes nothing.
        jpeg.remove_tag(NO_PROPERTY_TAG)
        self.assertEqual(jpeg.model, values["model"])

    def test_clone_copies_the_values_and_keeps_the_run_time_class(self):
        jpeg, values = filled_jpeg_block()
        for copy, cls in [(jpeg.clone(), exif.JpegExifData), (exif.ExifData.clone(jpeg), exif.ExifData)]:
            with self.subTest(cls=cls.__name__):
                self.assertIs(type(copy), cls)
                self.assertIs(type(exif.JpegExifData._cast_to(copy).value), exif.JpegExifData)
                self.assertEqual((copy.make, copy.flash), (values["make"], values["flash"]))
        copy = jpeg.clone()
        jpeg.make = "changed"
        self.assertEqual(copy.make, values["make"])
        plain = block()
        plain.make = "plain"
        copied = plain.clone()
        self.assertIs(type(copied), exif.ExifData)
        self.assertFalse(exif.JpegExifData._is_assignable(copied))
        self.assertEqual(copied.make, "plain")


class CopyConstructorTest(unittest.TestCase):
    def test_a_block_made_from_another_keeps_its_values(self):
        jpeg, values = filled_jpeg_block()
        plain = block()
        plain.make, plain.flash = values["make"], values["flash"]
        shared = {"make": values["make"], "flash": values["flash"]}
        # The array forms refuse a block: the form taking an ExifData copies it.
        for cls, source, expected in [(exif.JpegExifData, jpeg, values), (exif.JpegExifData, plain, shared),
                                      (exif.ExifData, plain, shared)]:
            with self.subTest(cls=cls.__name__, source=type(source).__name__):
                copy = cls(exifdata=source)
                self.assertIs(type(copy), cls)
                self.assertEqual({name: getattr(copy, name) for name in expected}, expected)
                source.make = "changed"
                self.assertEqual(copy.make, values["make"])
                source.make = values["make"]


class SerialisedFormTest(unittest.TestCase):
    def test_serialised_block_loads_back_with_every_value(self):
        jpeg, values = filled_jpeg_block()
        jpeg.is_big_endian = True
        data = jpeg.serialize_exif_data()
        self.assertIsInstance(data, bytearray)
        for source in (data, bytes(data), memoryview(data)):
            with self.subTest(source=type(source).__name__):
                loaded = exif.ExifData.load_from_bytes(source)
                self.assertIs(type(loaded), exif.ExifData)
                typed = exif.JpegExifData._cast_to(loaded).value
                self.assertEqual({name: getattr(typed, name) for name in values}, values)
                self.assertIs(typed.is_big_endian, True)
                self.assertEqual(typed.serialize_exif_data(), data)

    def test_every_settable_property_loads_back_unless_its_kind_is_left_out(self):
        # From the catalogue: a number or text property no tag stands for
        # (iso_speed_value) must not be lost either.
        raster = b"ZSRI" + struct.pack("<iiB3x", 1, 1, 32) + struct.pack("<I", 0xFF000000)
        with imaging.Image.load_stream(io.BytesIO(raster)) as image:
            thumbnail = imaging.RasterImage._cast_to(image).value
            jpeg = block(JPEG_EXIF, exif.JpegExifData)
            written, unwritten = {}, []
            for n, (name, converter) in enumerate(settable_properties()):
                if converter in UNWRITTEN_VALUES:
                    setattr(jpeg, name, UNWRITTEN_VALUES[converter](n, thumbnail))
                    unwritten.append(name)
                else:
                    written[name] = True if converter == "bool" else distinct_value(converter, n)
                    setattr(jpeg, name, written[name])
            data = jpeg.serialize_exif_data()
        loaded = exif.JpegExifData._cast_to(exif.ExifData.load_from_bytes(data)).value
        read = {name: getattr(loaded, name) for name in written}
        self.assertEqual(read, written)
        self.assertEqual({name: type(value) for name, value in read.items()},
                         {name: type(value) for name, value in written.items()})
        self.assertEqual([name for name in unwritten if getattr(loaded, name) is not None], [])
        # The byte order is a flag; every other written property one record.
        self.assertEqual(struct.unpack_from("<H", data, 5)[0], len(written) - 1)
        self.assertEqual((len(written), len(unwritten)), (77, 55))

    def test_an_empty_block_round_trips(self):
        data = block(JPEG_EXIF, exif.JpegExifData).serialize_exif_data()
        loaded = exif.JpegExifData._cast_to(exif.ExifData.load_from_bytes(data)).value
        self.assertEqual((loaded.make, loaded.is_big_endian, loaded.serialize_exif_data()), (None, False, data))

    def test_a_loaded_value_no_member_stands_for_raises_value_error(self):
        jpeg = block(JPEG_EXIF, exif.JpegExifData)
        standin.set_model_field_bits(inline_handle(jpeg), "Flash", 65)
        loaded = exif.ExifData.load_from_bytes(jpeg.serialize_exif_data())
        with self.assertRaises(ValueError):
            loaded.flash

    def test_bad_data_is_refused(self):
        header = b"ZEXF" + bytes([0])
        text_tag = struct.pack("<HHB", 1, 271, 1)
        for name, data in [("empty", b""), ("magic", b"ZEXG\0\0\0"), ("no count", header),
                           ("short record", header + struct.pack("<HHB", 1, 271, 0) + b"\0" * 7),
                           ("unknown kind", header + struct.pack("<HHB", 1, 271, 9)),
                           ("tag without a property", header + struct.pack("<HHBQ", 1, NO_PROPERTY_TAG, 0, 0)),
                           # A length past the data must not size the text.
                           ("text past the end", header + text_tag + struct.pack("<I", 0xFFFFFFFF)),
                           ("bytes after the tags", header + struct.pack("<H", 0) + b"\0")]:
            with self.subTest(name=name):
                with self.assertRaises(RuntimeError) as raised:
                    exif.ExifData.load_from_bytes(data)
                self.assertEqual(str(raised.exception),
                                 "Proxy error(System.ArgumentException): The EXIF data is not valid.")
        with self.assertRaises(RuntimeError) as raised:
            exif.ExifData.load_from_bytes(None)
        self.assertIn("System.ArgumentNullException", str(raised.exception))
        with self.assertRaises(TypeError) as raised:
            exif.ExifData.load_from_bytes("ZEXF")
        self.assertEqual(str(raised.exception), "can't build byte[] from 'str'")


class JpegBlockTest(unittest.TestCase):
    def test_the_derived_block_keeps_its_own_members(self):
        jpeg = block(JPEG_EXIF, exif.JpegExifData)
        self.assertIsInstance(jpeg, exif.ExifData)
        jpeg.make, jpeg.artist = "maker", "someone"
        self.assertEqual((jpeg.make, jpeg.artist), ("maker", "someone"))
        # Its x_resolution is a TIFF rational, where the base's is an
        # integer: the base's form does not answer in its place.
        jpeg.x_resolution = imaging.fileformats.tiff.TiffRational(72, 1)
        self.assertEqual(jpeg.x_resolution.value, 72)
        with self.assertRaises(TypeError) as raised:
            jpeg.x_resolution = 72
        self.assertEqual(str(raised.exception), "can't build TiffRational value from 'int'")
        self.assertEqual(exif.ExifData.x_resolution.__get__(jpeg), 0)

    def test_an_image_keeps_the_block_it_is_given(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        path = os.path.join(folder.name, "in.zsri")
        with open(path, "wb") as out:
            out.write(b"ZSRI" + struct.pack("<iiB3x", 1, 1, 32) + struct.pack("<I", 0xFF000000))
        jpeg = block(JPEG_EXIF, exif.JpegExifData)
        jpeg.artist = "someone"
        with imaging.Image.load(path) as image:
            image.exif_data = jpeg
            read = image.exif_data
        self.assertIs(type(read), exif.ExifData)
        cast = exif.JpegExifData._cast_to(read).value
        self.assertIs(type(cast), exif.JpegExifData)
        self.assertEqual(cast.artist, "someone")


class BindingTest(unittest.TestCase):
    def test_bind_logs_in_catalogue_order_at_first_use_only(self):
        entries = {entry["name"]: entry for data in catalogue.load() if data["namespace"] == "Zorvik.Imaging.Exif"
                   for entry in data["types"]}
        with tempfile.TemporaryDirectory() as folder:
            log = os.path.join(folder, "bind.log")
            done = procs.run_python("""
                import os
                import zorvik.imaging as imaging
                from support import standin
                import test_exif

                def bound():
                    records = standin.read_bind_log(os.environ["ZORVIK_STANDIN_BIND_LOG"])
                    return len([r for r in records if r.class_name in (test_exif.EXIF, test_exif.JPEG_EXIF)])

                print(bound())
                for _ in range(2):
                    data, jpeg = test_exif.block(), test_exif.block(test_exif.JPEG_EXIF, imaging.exif.JpegExifData)
                    data.make = jpeg.artist = "maker"
                    print(data.make, jpeg.artist, bound())
                """, ZORVIK_STANDIN_BIND_LOG=log)
            self.assertEqual(done.returncode, 0, done.stderr)
            total = entries["ExifData"]["entry_count"] + entries["JpegExifData"]["entry_count"]
            # Nothing at import; each class once, at its first use.
            self.assertEqual(done.stdout.decode().splitlines(), ["0"] + ["maker maker %d" % total] * 2)
            records = standin.read_bind_log(log)
        for name, class_name, count in [("ExifData", EXIF, 244), ("JpegExifData", JPEG_EXIF, 54)]:
            entry = entries[name]
            with self.subTest(name):
                bound = [r for r in records if r.class_name == class_name]
                expected = [e[0] for e in entry["entries"]] + [e[0] for e in catalogue.BUILTIN_SETS[entry["builtins"]]]
                self.assertEqual([r.method for r in bound], expected)
                self.assertEqual(len(bound), count)
                self.assertEqual({r.status for r in bound}, {0})


if __name__ == "__main__":
    unittest.main()
