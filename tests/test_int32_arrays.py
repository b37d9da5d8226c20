"""Int32 arrays the image model's own entries answer (pixels, ranges, channel
bits) read through the module's Int32[] type like any array of it, and taken
back by the entries that take an Int32[]."""
import unittest

import zorvik.imaging as imaging
from support.leaks import setUpModule, tearDownModule  # noqa: F401
from zorvik.imaging import Rectangle

Int32Array = imaging._tiblor._generic._ArrayWrapper_1C150A13
PIXELS = [0x11223344, -1, 0, 0x7FFFFFFF]


def loaded_pixels():
    with imaging.RasterImage.create(4, 4) as image:
        image.save_argb_32_pixels(Rectangle(1, 2, 2, 2), PIXELS)
        return image.load_argb_32_pixels(Rectangle(1, 2, 2, 2))


# (entry, a new array it answers, the values in it)
ANSWERS = [
    ("RasterImage.load_argb_32_pixels", loaded_pixels, PIXELS),
    ("IntRange.range", lambda: imaging.IntRange(5, 4, -3).range, [5, 2, -1, -4]),
    ("IntRange.get_array_one_item_from_index",
     lambda: imaging.IntRange(5, 4, -3).get_array_one_item_from_index(2), [-1]),
    ("PixelDataFormat.channel_bits", lambda: imaging.PixelDataFormat.rgba_32_bpp.channel_bits, [8, 8, 8, 8]),
]

READS = ["len(x)", "list(x)", "[v for v in x]", "x[0]", "x[-1]", "x[1:]", "x[::-1]", "x[-1] in x", "x.index(x[-1])",
         "x.count(x[0])"]


def saved_pixels(array):
    with imaging.RasterImage.create(4, 1) as image:
        area = Rectangle(0, 0, len(array), 1)
        image.save_argb_32_pixels(area, array)
        return list(image.load_argb_32_pixels(area))


def created_pixels(array):
    with imaging.RasterImage.create(len(array), 1, array) as image:
        return list(image.load_argb_32_pixels(image.bounds))


def range_set(array):
    int_range = imaging.IntRange(0, 0)
    int_range.range = array
    return list(int_range.range)


def palette_entries(array):
    palette = imaging.ColorPalette(array)
    return [palette.get_argb_32_color(i) for i in range(palette.entries_count)]


# (entry taking an Int32[], the values it keeps of the array given)
TAKERS = [
    ("RasterImage.save_argb_32_pixels", saved_pixels),
    ("RasterImage.create(width, height, pixels)", created_pixels),
    ("IntRange(range)", lambda array: list(imaging.IntRange(array).range)),
    ("IntRange.range setter", range_set),
    ("ColorPalette(values)", palette_entries),
]


class AnsweredArrayTest(unittest.TestCase):
    def test_reads_match_a_list(self):
        for entry, answer, values in ANSWERS:
            array = answer()
            self.assertIs(type(array), Int32Array, entry)
            for expression in READS:
                with self.subTest(entry=entry, expression=expression):
                    self.assertEqual(eval(expression, {"x": array}), eval(expression, {"x": values}))

    def test_writes_reach_the_array(self):
        for entry, answer, values in ANSWERS:
            with self.subTest(entry):
                array = answer()
                array[-1] = -7
                self.assertEqual(list(array), values[:-1] + [-7])

    def test_a_range_keeps_the_array_it_answers(self):
        int_range = imaging.IntRange(1, 3)
        int_range.range[0] = 9
        self.assertEqual(list(int_range.range), [9, 2, 3])

    def test_entries_taking_an_int32_array_take_answered_ones(self):
        for entry, answer, values in ANSWERS:
            for taker, kept in TAKERS:
                with self.subTest(entry=entry, taker=taker):
                    self.assertEqual(kept(answer()), values)

    def test_entries_taking_an_int32_array_still_take_lists_and_sequences(self):
        for taker, kept in TAKERS:
            for given in ([3, -4], (3, -4)):
                with self.subTest(taker=taker, given=type(given).__name__):
                    self.assertEqual(kept(given), [3, -4])


if __name__ == "__main__":
    unittest.main()
