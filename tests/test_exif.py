"""EXIF blocks: the tag identifiers, typed tag properties and their refusals,
values no member stands for, and blocks exchanged with an image."""
import os
import struct
import tempfile
import unittest

import _core_objects as native
import zorvik.imaging as imaging
import zorvik.lumiret as lumiret
from support import standin
from support.objects import inline_handle
from support.leaks import setUpModule, tearDownModule  # noqa: F401

exif = imaging.exif
enums = imaging.exif.enums
JPEG_EXIF = "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_Exif.WrpCs_JpegExif_D7D0B138"
EXIF = "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_Exif.WrpCs_ExifData_972FB5DA"


def block(wrapper_class=EXIF, view=exif.ExifData):
    """A block of the stand-in's model (the constructors wait for the TIFF
    types), seen as `view`."""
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

    def test_tiff_valued_members_wait(self):
        with self.assertRaises(TypeError) as raised:
            exif.ExifData()
        self.assertEqual(str(raised.exception), "zorvik.imaging.exif.ExifData has no constructor available in this build")
        for name in ("aperture_value", "gps_latitude", "common_tags", "get_tag_value"):
            with self.subTest(name=name):
                self.assertFalse(hasattr(block(), name))


class JpegBlockTest(unittest.TestCase):
    def test_the_derived_block_keeps_its_own_members(self):
        jpeg = block(JPEG_EXIF, exif.JpegExifData)
        self.assertIsInstance(jpeg, exif.ExifData)
        jpeg.make, jpeg.artist = "maker", "someone"
        self.assertEqual((jpeg.make, jpeg.artist), ("maker", "someone"))
        # Its x_resolution is a TIFF rational: it waits, and the base's
        # integer form does not answer in its place.
        with self.assertRaises(AttributeError):
            jpeg.x_resolution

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


if __name__ == "__main__":
    unittest.main()
