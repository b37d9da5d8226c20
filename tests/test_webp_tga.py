"""WebP and TGA images: what each type binds and when, the overload groups
that continue into a base's, Python frames a WebP image reads and keeps,
the nullable date and time of a TGA image, its Char and its UInt16 fields
at their width."""
import datetime
import gc
import struct
import unittest
import weakref

import zorvik.imaging as imaging
from support import format_types, standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401

webp = imaging.fileformats.webp
tga = imaging.fileformats.tga
IMAGE = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Image_F2A51E93"
NAMESPACES = ("Zorvik.Imaging.FileFormats.Webp", "Zorvik.Imaging.FileFormats.Tga")
# Host-table entries of each type, builtins included.
ENTRY_COUNTS = {"IFrame": 12, "WebPFrameBlock": 25, "WebPImage": 47, "TgaImage": 63}
# IFrame's places in the reverse-entry table.
GET_LEFT, SET_LEFT, GET_TOP, SET_TOP, GET_DURATION, SET_DURATION = range(105, 111)


def catalogued():
    return format_types.catalogued(NAMESPACES)


def recorded(name):
    """A property of Frame that records each read and write."""

    def get(self):
        self.read.append(name)
        return self.values[name]

    def set(self, value):
        self.values[name] = value

    return property(get, set)


class Frame(webp.IFrame):
    """A Python frame that records which of its values were read."""

    def __init__(self, left=1, top=2, duration=3):
        self.values, self.read = {"left": left, "top": top, "duration": duration}, []

    left, top, duration = recorded("left"), recorded("top"), recorded("duration")


class FrameWithoutDuration(webp.IFrame):
    left, top = 1, 2


class CatalogueTest(format_types.FormatTypesChecks, unittest.TestCase):
    NAMESPACES, ENTRY_COUNTS = NAMESPACES, ENTRY_COUNTS
    FIRST_USE = """
        import test_webp_tga
        webp = imaging.fileformats.webp
        image = webp.WebPImage(format_types.sample_image_file())
        image.add_block(test_webp_tga.Frame())
        image.add_block(webp.WebPFrameBlock(1, 2))
        webp.IFrame._type_of()
        imaging.fileformats.tga.TgaImage(format_types.sample_image_file())
        """


class DispatchTest(unittest.TestCase):
    texts = format_types.attempt_texts

    def test_groups_give_a_text_per_attempt(self):
        image, picture = webp.WebPImage(format_types.sample_image_file()), tga.TgaImage(format_types.sample_image_file())
        cases = [
            (webp.WebPImage, (), 8), (image.rotate, (), 2), (image.resize, (1,), 3),
            (image.resize_width_proportionally, (), 3), (image.resize_height_proportionally, (), 3),
            (image.dither, (), 2), (image.binarize_bradley, (), 2), (image.crop, (), 2), (image.adjust_gamma, (), 2),
            (webp.WebPFrameBlock, (), 2),
            (tga.TgaImage, (5,), 3), (picture.resize, (10,), 3), (picture.rotate, ("a",), 2),
            (picture.clone, (5,), 2), (picture.crop, (), 2),
        ]
        for call, args, count in cases:
            with self.subTest(call=call, args=args):
                texts = self.texts(lambda: call(*args))
                self.assertIsInstance(texts, list)
                self.assertEqual(len(texts), count)

    def test_proportional_resize_reaches_its_own_entry_or_the_images(self):
        image = webp.WebPImage(format_types.sample_image_file())
        own = format_types.wrapper_class(*catalogued()["WebPImage"])
        settings = imaging.ImageResizeSettings()
        resize = image.resize_width_proportionally
        for call, owner, entry in [
                (lambda: resize(100), IMAGE, "call_000_ResizeWidthProportionally"),
                (lambda: resize(100, settings), IMAGE, "call_002_ResizeWidthProportionally"),
                (lambda: resize(100, imaging.ResizeType.NEAREST_NEIGHBOUR_RESAMPLE), own,
                 "call_000_ResizeWidthProportionally")]:
            with self.subTest(entry=entry, owner=owner):
                self.assertEqual(standin.entries_called(call, owner), [entry])
        self.assertEqual(standin.entries_called(lambda: resize(100, settings), own), [])

    def test_tga_clone_and_equals(self):
        picture = tga.TgaImage(format_types.sample_image_file())
        own = format_types.wrapper_class(*catalogued()["TgaImage"])
        self.assertEqual(standin.entries_called(picture.clone, own), ["call_000_Clone"])
        self.assertEqual(standin.entries_called(lambda: picture.clone(tga.TgaImage(format_types.sample_image_file())), own),
                         ["ctor_000_TgaImage", "call_001_Clone"])
        self.assertIsNone(picture.clone(None))
        self.assertIsInstance(picture.equals(picture), bool)
        self.assertIsInstance(picture.equals(None), bool)


class FramesTest(unittest.TestCase):
    def test_a_python_frame_is_read_and_kept_until_removed(self):
        image = webp.WebPImage(format_types.sample_image_file())
        for add in (image.add_block, lambda frame: image.insert_block(0, frame)):
            with self.subTest(add=add):
                frame = Frame()
                kept = weakref.ref(frame)
                add(frame)
                self.assertEqual(frame.read, ["left", "top", "duration"])
                del frame
                gc.collect()
                self.assertIsNotNone(kept())
                image.remove_block(kept())
                gc.collect()
                self.assertIsNone(kept())

    def test_clear_blocks_lets_python_frames_go(self):
        image = webp.WebPImage(format_types.sample_image_file())
        frame = Frame()
        kept = weakref.ref(frame)
        image.add_block(frame)
        del frame
        image.clear_blocks()
        gc.collect()
        self.assertIsNone(kept())

    def test_a_frame_that_cannot_be_read_is_not_added(self):
        image = webp.WebPImage(format_types.sample_image_file())
        for make, text in [(lambda: Frame(duration=40000), "OverflowError: value '40000' is out of the INT16 range"),
                           (FrameWithoutDuration,
                            "NotImplementedError: 'duration' abstract property should be implemented in subclasses")]:
            frame = make()
            for add in (image.add_block, lambda frame: image.insert_block(0, frame)):
                with self.subTest(text=text, add=add):
                    with self.assertRaises(RuntimeError) as caught:
                        add(frame)
                    self.assertIn("Zorvik.Tiblor.Interop.PythonException", str(caught.exception))
                    self.assertIn(text, str(caught.exception))
            kept = weakref.ref(frame)
            del frame, caught  # its chained error's traceback holds the frame
            gc.collect()
            self.assertIsNone(kept())

    def test_managed_frames_and_other_objects(self):
        image = webp.WebPImage(format_types.sample_image_file())
        block = webp.WebPFrameBlock(10, 20)
        image.add_block(block)
        image.insert_block(0, block)
        image.remove_block(block)
        self.assertTrue(webp.IFrame._is_assignable(block))
        with self.assertRaises(TypeError) as caught:
            image.add_block(tga.TgaImage(format_types.sample_image_file()))
        self.assertEqual(str(caught.exception), "can't build IFrame value from 'zorvik.imaging.fileformats.tga.TgaImage'")
        with self.assertRaises(RuntimeError) as caught:
            image.insert_block(5, Frame())
        self.assertIn("System.ArgumentOutOfRangeException", str(caught.exception))

    def test_frame_block_values_at_16_bits(self):
        block = webp.WebPFrameBlock(10, 20)
        for name in ("left", "top", "duration"):
            with self.subTest(name):
                setattr(block, name, -32768)
                self.assertEqual(getattr(block, name), -32768)
                with self.assertRaises(OverflowError) as caught:
                    setattr(block, name, 32768)
                self.assertEqual(str(caught.exception), "value '32768' is out of the INT16 range")

    def test_reverse_entries_read_and_assign(self):
        frame = Frame(left=-7, top=300, duration=40)
        for position, value in ((GET_LEFT, -7), (GET_TOP, 300), (GET_DURATION, 40)):
            with self.subTest(position=position):
                answer, data, text = standin.reverse_call(position, frame)
                self.assertEqual((answer, text), (1, None))
                self.assertEqual(struct.unpack("<h", data[:2])[0], value)
        for position, name in ((SET_LEFT, "left"), (SET_TOP, "top"), (SET_DURATION, "duration")):
            with self.subTest(position=position):
                answer, _, text = standin.reverse_call(position, frame, -12345 & 0xFFFFFFFF)
                self.assertEqual((answer, text), (1, None))
                self.assertEqual(frame.values[name], -12345)
        answer, _, text = standin.reverse_call(GET_DURATION, FrameWithoutDuration())
        self.assertEqual(answer, 0)
        self.assertIn("NotImplementedError: 'duration' abstract property should be implemented in subclasses", text)


class TgaTest(unittest.TestCase):
    def test_nullable_date_and_time_round_trip(self):
        picture = tga.TgaImage(format_types.sample_image_file())
        stamp, span = datetime.datetime(2021, 3, 4, 5, 6, 7, 890123), datetime.timedelta(days=-2, microseconds=9)
        self.assertIsNone(picture.date_time_stamp)
        self.assertIsNone(picture.job_time)
        picture.date_time_stamp, picture.job_time = stamp, span
        self.assertEqual((picture.date_time_stamp, picture.job_time), (stamp, span))
        picture.date_time_stamp, picture.job_time = None, None
        self.assertEqual((picture.date_time_stamp, picture.job_time), (None, None))
        picture.date_time_stamp = datetime.datetime.min
        self.assertEqual(picture.date_time_stamp, datetime.datetime.min)

    def test_setters_refuse_with_their_texts(self):
        picture = tga.TgaImage(format_types.sample_image_file())
        picture.job_time = datetime.timedelta(seconds=1)
        for name, value, error, text in [
                ("job_time", 5, TypeError, "can't build TimeSpan from 'int'"),
                ("date_time_stamp", 5, TypeError, "can't build DateTime from 'int'"),
                ("software_version_letter", "ab", TypeError, "string must contain one UTF-16 code unit"),
                ("software_version_letter", "\U0001F600", TypeError, "string must contain one UTF-16 code unit"),
                ("software_version_letter", 5, TypeError, "can't build Char from 'int'"),
                ("x_origin", 65536, OverflowError, "value '65536' is out of the UINT16 range"),
                ("has_background_color", 1, TypeError, "can't build bool from 'int'")]:
            with self.subTest(name=name, value=value):
                with self.assertRaises(error) as caught:
                    setattr(picture, name, value)
                self.assertEqual(str(caught.exception), text)
        self.assertEqual(picture.job_time, datetime.timedelta(seconds=1))
        for name in ("job_time", "date_time_stamp", "software_version_letter", "x_origin"):
            with self.subTest(deleted=name):
                with self.assertRaises(AttributeError) as caught:
                    delattr(picture, name)
                self.assertEqual(str(caught.exception), "'zorvik.imaging.fileformats.tga.TgaImage' object does not "
                                 "support deletion of '%s' property" % name)

    def test_software_version_letter_is_one_code_unit(self):
        picture = tga.TgaImage(format_types.sample_image_file())
        for letter in ("b", "\u00e9", "\uffff"):
            with self.subTest(letter=letter):
                picture.software_version_letter = letter
                self.assertEqual(picture.software_version_letter, letter)

    def test_uint16_fields_read_at_16_bits(self):
        # The stand-in answers them in a register whose upper bits are set
        # (0xA5A5xxxx): only a 16-bit read gives these values.
        picture = tga.TgaImage(format_types.sample_image_file())
        for name in ("x_origin", "y_origin", "software_version_number"):
            for value in (65535, 1):
                with self.subTest(name=name, value=value):
                    setattr(picture, name, value)
                    self.assertEqual(getattr(picture, name), value)
        for name in ("gamma_value_numerator", "gamma_value_denominator", "pixel_aspect_ratio_numerator",
                     "pixel_aspect_ratio_denominator"):
            with self.subTest(name=name):
                self.assertEqual(getattr(picture, name), 0)


if __name__ == "__main__":
    unittest.main()
