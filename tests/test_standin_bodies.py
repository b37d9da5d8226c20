"""The method entries of the stand-in's hand-written classes that answer the
model's default are the ones standin/README.md lists with why (Entries the
model answers): read from the runtime's tables and the catalogue, an entry
without a body the list lacks, or a row that lists none, fails.  The entries
given a body so that they leave that list do what the class's other members
show: a table of cases, each an effect read back through another member (a
mutator through the reader of what it changed, a reader through the mutator
of what it reads, a form through its sibling that works)."""
import io
import unittest

import zorvik.imaging as imaging
from support import model_answered, standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401
from zorvik.imaging import Color, ImageResizeSettings, RasterImage, Rectangle, ResizeType

xmp = imaging.xmp
tiff = imaging.fileformats.tiff
gif = imaging.fileformats.gif
NEAREST = ResizeType.NEAREST_NEIGHBOUR_RESAMPLE


class ListTest(unittest.TestCase):
    def test_every_entry_without_a_body_is_listed_with_why(self):
        bodiless = model_answered.bodiless_entries()
        rows = model_answered.rows()
        self.assertGreater(len(rows), 10)
        listed = {(owner, method) for classes, methods, _ in rows for owner in classes for method in methods}
        unlisted = sorted("%s.%s" % entry for entry in bodiless
                          if (entry[0], model_answered.method_name(entry[1])) not in listed)
        # A row names no class and no method that has no entry without a body.
        names = {(owner, model_answered.method_name(entry)) for owner, entry in bodiless}
        stale = []
        for classes, methods, why in rows:
            self.assertTrue(why, classes)
            stale += ["class %s of %s" % (owner, methods[0]) for owner in classes
                      if not any((owner, method) in names for method in methods)]
            stale += ["method %s of %s" % (method, classes[0]) for method in methods
                      if not any((owner, method) in names for owner in classes)]
        self.assertEqual((unlisted, stale), ([], []))


class GetterListTest(unittest.TestCase):
    def test_every_view_without_a_body_is_listed_with_why(self):
        rows = model_answered.getter_rows()
        self.assertGreater(len(rows), 5)
        listed = {(owner, "get_" + getter) for classes, getters, _ in rows for owner in classes for getter in getters}
        unlisted = sorted("%s.%s" % view for view in model_answered.view_getters() if view not in listed)
        # A row names no getter that has a body.
        bodied = sorted("%s.%s" % view for view in listed if model_answered.getter_has_body(*view))
        self.assertTrue(all(why for _, _, why in rows))
        self.assertEqual((unlisted, bodied), ([], []))


def package_setters():
    """(package class, Python method, parameter type, entry) of every
    hand-written setter overload of the schema packages' own methods."""
    for namespace, entry, wrapper in model_answered.classes():
        if ".Xmp.Schemas." not in namespace + ".":
            continue
        owner = python_class(namespace, entry["name"])
        for method in entry["methods"]:
            for overload in method.get("overloads", []) if method["python"].startswith("set_") else []:
                if standin.is_hand_written(wrapper, overload["entry"]) and len(overload["params"]) == 1:
                    yield owner, method["python"], resolved(overload["params"][0][1]), overload["entry"]


def python_class(namespace, name):
    holder = imaging
    for part in namespace.split(".")[2:]:
        holder = getattr(holder, part.lower())
    return getattr(holder, name)


def resolved(token):
    """A parameter's type: a plain token, or the Python class or enumeration."""
    found = model_answered.index().find(token)
    return token if found is None else python_class(found[0], found[1]["name"])


def catalogued(name):
    """The Python class or enumeration of a catalogued short name."""
    namespace, entry = model_answered.index().find(name)
    return python_class(namespace, entry["name"])


def object_value(kind):
    """A value of a class an object setter takes."""
    makers = {
        "LangAlt": lambda: kind("alternative"),
        "Timecode": lambda: kind(catalogued("TimeFormat").timecode25, "00:01"),
        "AudioChannelType": lambda: kind.stereo,
        "AudioSampleType": lambda: kind.compressed,
        "Time": lambda: kind(catalogued("Rational")(1, 25), 3),
        "Rational": lambda: kind(1, 25),
        "ResourceRef": kind,
    }
    return makers[kind.__name__]()


def colours(*argb):
    return [Color.from_argb(value) for value in argb]


def argb_of(image, y):
    return [image.get_argb_32_pixel(x, y) for x in range(image.width)]


class BodyTest(unittest.TestCase):
    def new_key(self, package, set_value):
        before = set(package.keys)
        set_value()
        added = set(package.keys) - before
        self.assertEqual(len(added), 1)
        return added.pop()

    def test_collections_append_what_add_and_add_item_are_given(self):
        for make in (xmp.XmpCollection, lambda: xmp.XmpArray(xmp.XmpArrayType.ORDERED, [])):
            collection = make()
            collection.add(xmp.types.basic.XmpText("added"))
            collection.add_item("text item")
            self.assertEqual(len(collection), 2)
            self.assertEqual([xmp.types.basic.XmpText._cast_to(item).value.value for item in collection],
                             ["added", "text item"])

    def test_a_package_hands_out_what_it_keeps(self):
        package = xmp.schemas.xmpbaseschema.XmpBasicPackage()
        package.set_xmp_type_value("k:typed", xmp.types.basic.XmpText("typed"))
        package.set_prop_value("k:value", xmp.types.XmpValue())
        package.add_value("xmp:Label", "hi")
        self.assertEqual(package.count, 3)
        self.assertTrue(package.contains_key("k:typed") and package.contains_key("k:value"))
        self.assertEqual(xmp.types.basic.XmpText._cast_to(package.get_prop_value("k:typed")).value.value, "typed")
        self.assertIsInstance(package.get_prop_value("k:value"), xmp.types.XmpValue)
        self.assertEqual(package.get_prop_value("xmp:Label").value, "hi")
        out = [None]
        self.assertTrue(package.try_get_value("xmp:Label", out))
        self.assertEqual(out[0].value, "hi")
        self.assertFalse(package.try_get_value("xmp:none", out))
        self.assertEqual(out, [None])
        self.assertIsNone(package.get_prop_value("xmp:none"))

    def test_every_schema_setter_keeps_its_value_under_a_key(self):
        swept = 0
        for owner, method, kind, entry in package_setters():
            with self.subTest(owner.__name__, entry=entry):
                package = owner()
                if kind == "string":
                    value, text = "text of " + entry, "text of " + entry
                elif kind in ("int32", "uint8"):
                    value, text = 7, "7"
                elif kind == "bool":
                    value, text = True, "True"
                elif isinstance(kind, type) and issubclass(kind, int):
                    value = list(kind)[1]
                    text = str(int(value))
                else:
                    value, text = object_value(kind), None
                key = self.new_key(package, lambda: getattr(package, method)(value))
                kept = package.get_prop_value(key)
                if text is None:
                    self.assertEqual(kind._cast_to(kept).status, 1)
                else:
                    self.assertEqual(kept.value, text)
                swept += 1
        self.assertGreater(swept, 80)

    def test_parts_equal_one_that_renders_alike(self):
        for make, same, other in [(xmp.XmpHeaderPi, ("g",), ("h",)), (xmp.XmpTrailerPi, (True,), (False,)),
                                  (xmp.XmpMeta, ("toolkit",), ("other",))]:
            with self.subTest(make.__name__):
                part = make(*same)
                self.assertTrue(part.equals(part))
                self.assertTrue(part.equals(make(*same)))
                self.assertFalse(part.equals(make(*other)))
                self.assertFalse(part.equals(None))

    def test_a_text_tag_is_handed_out_as_a_tag_value(self):
        for block in (imaging.exif.ExifData(), imaging.exif.JpegExifData()):
            with self.subTest(type(block).__name__):
                self.assertIsNone(block.get_tag_value(imaging.exif.ExifProperties.MAKE))
                block.make = "Cam"
                value = block.get_tag_value(imaging.exif.ExifProperties.MAKE)
                self.assertEqual(tiff.tifftagtypes.TiffASCIIType._cast_to(value).value.text, "Cam")
                self.assertEqual(value.tag_id, imaging.exif.ExifProperties.MAKE)
                block.remove_tag(imaging.exif.ExifProperties.MAKE)
                self.assertIsNone(block.get_tag_value(imaging.exif.ExifProperties.MAKE))

    def test_rows_and_areas_of_pixels(self):
        image = RasterImage.create(3, 2)
        image.write_argb_32_scan_line(1, [1, 2, 3])
        self.assertEqual(argb_of(image, 1), [1, 2, 3])
        image.write_scan_line(0, colours(4, 5, 6))
        self.assertEqual(argb_of(image, 0), [4, 5, 6])
        self.assertEqual(list(image.read_argb_32_scan_line(1)), [1, 2, 3])
        self.assertEqual([colour.to_argb() for colour in image.read_scan_line(0)], [4, 5, 6])
        image.save_pixels(Rectangle(1, 0, 2, 2), colours(7, 8, 9, 10))
        self.assertEqual(list(image.load_argb_32_pixels(Rectangle(0, 0, 3, 2))), [4, 7, 8, 1, 9, 10])
        self.assertEqual([colour.to_argb() for colour in image.load_pixels(Rectangle(0, 1, 2, 1))], [1, 9])
        for outside in (lambda: image.read_argb_32_scan_line(2), lambda: image.read_scan_line(-1),
                        lambda: image.write_argb_32_scan_line(2, [0, 0, 0]),
                        lambda: image.write_scan_line(0, colours(1, 2))):
            with self.subTest(outside=outside):
                self.assertRaises(RuntimeError, outside)
        self.assertEqual(argb_of(image, 0) + argb_of(image, 1), [4, 7, 8, 1, 9, 10])

    def test_the_argb_forms_of_replacing_colours(self):
        def raster():
            made = RasterImage.create(2, 1)
            made.save_argb_32_pixels(Rectangle(0, 0, 2, 1), [0x10, -0x1000000])
            return made

        frame = gif.blocks.GifFrameBlock(2, 1)
        frame.save_argb_32_pixels(Rectangle(0, 0, 2, 1), [0x10, -0x1000000])
        multipage = tiff.TiffImage(tiff.TiffFrame(raster()))
        for image in (raster(), frame, multipage):
            with self.subTest(type(image).__name__):
                if isinstance(image, RasterImage) and type(image) is RasterImage:
                    image.replace_argb(0x12, 2, 0x20)
                else:
                    image.replace_color(0x12, 2, 0x20)
                self.assertEqual(argb_of(image, 0), [0x20, -0x1000000])
                image.replace_non_transparent_colors(0x7F000001)
                self.assertEqual(argb_of(image, 0), [0x20, 0x7F000001])

    def test_resolutions_set_together_read_as_their_properties(self):
        for image in (imaging.fileformats.bmp.BmpImage(2, 2), tiff.TiffImage(tiff.TiffFrame(RasterImage.create(2, 2)))):
            with self.subTest(type(image).__name__):
                image.set_resolution(300, 150)
                self.assertEqual((image.horizontal_resolution, image.vertical_resolution), (300.0, 150.0))

    def test_set_palette_is_the_palette_property(self):
        class Palette(imaging.IColorPalette):
            pass

        images = [imaging.fileformats.bmp.BmpImage(2, 2), gif.GifImage(gif.blocks.GifFrameBlock(2, 2)),
                  imaging.fileformats.svg.SvgImage(2, 2)]
        for image in images:
            for palette in (imaging.ColorPalette([1, 2, 3]), Palette()):
                with self.subTest(type(image).__name__, palette=type(palette).__name__):
                    image.set_palette(palette, True)
                    if isinstance(palette, Palette):
                        self.assertIs(image.palette, palette)
                    else:
                        self.assertEqual(list(image.palette.argb_32_entries), [1, 2, 3])

    def test_set_frame_time_reaches_every_frame(self):
        first, second = gif.blocks.GifFrameBlock(2, 2), gif.blocks.GifFrameBlock(1, 1)
        image = gif.GifImage(first)
        image.add_page(second)
        image.set_frame_time(250)
        self.assertEqual((first.frame_time, second.frame_time), (250, 250))

    def test_remove_metadata_lets_the_exif_block_go(self):
        for image in (RasterImage.create(2, 2), tiff.TiffImage(tiff.TiffFrame(RasterImage.create(2, 2)))):
            with self.subTest(type(image).__name__):
                image.exif_data = imaging.exif.ExifData()
                self.assertIsNotNone(image.exif_data)
                image.remove_metadata()
                self.assertIsNone(image.exif_data)

    def test_resizes_by_type_settings_and_one_side(self):
        cases = [
            # (method, arguments, the size a 4 x 2 image takes)
            ("resize_by_type", (3, 3, NEAREST), (3, 3)),
            ("resize_by_settings", (3, 5, ImageResizeSettings()), (3, 5)),
            ("resize_width_proportionally", (8,), (8, 4)),
            ("resize_width_proportionally", (2, NEAREST), (2, 1)),
            ("resize_width_proportionally", (6, ImageResizeSettings()), (6, 3)),
            ("resize_width_proportionally_settings", (3, ImageResizeSettings()), (3, 2)),
            ("resize_height_proportionally", (4,), (8, 4)),
            ("resize_height_proportionally", (1, NEAREST), (2, 1)),
            ("resize_height_proportionally", (3, ImageResizeSettings()), (6, 3)),
            ("resize_height_proportionally_settings", (5, ImageResizeSettings()), (10, 5)),
        ]
        for method, arguments, size in cases:
            with self.subTest(method, arguments=arguments):
                image = RasterImage.create(4, 2)
                getattr(image, method)(*arguments)
                self.assertEqual((image.width, image.height), size)
        refused = [
            # (method, arguments, the managed exception)
            ("resize_width_proportionally_settings", (3, None), "ArgumentNullException"),
            ("resize_width_proportionally", (0,), "ArgumentException"),
            ("resize_height_proportionally", (-1, NEAREST), "ArgumentException"),
            # The other side past Int32: too large, not a side wrapped round.
            ("resize_width_proportionally", (2 ** 31 - 1,), "OutOfMemoryException"),
            ("resize_height_proportionally", (2 ** 30,), "OutOfMemoryException"),
        ]
        for method, arguments, error in refused:
            with self.subTest(method, arguments=arguments):
                image = RasterImage.create(4, 2)
                with self.assertRaisesRegex(RuntimeError, error):
                    getattr(image, method)(*arguments)
                self.assertEqual((image.width, image.height), (4, 2))
        # A multipage image's own forms, which its format classes answer through.
        for method, size in (("resize_width_proportionally", 8), ("resize_height_proportionally", 4)):
            with self.subTest(method):
                image = tiff.TiffImage(tiff.TiffFrame(RasterImage.create(4, 2)))
                getattr(image, method)(size, NEAREST)
                self.assertEqual((image.width, image.height), (8, 4))

    def test_a_point_of_doubles_as_a_point_of_floats(self):
        point = imaging.fileformats.cdr.types.PointD(1.5, 2.5)
        self.assertEqual((point.to_point_f().x, point.to_point_f().y), (1.5, 2.5))
        point.from_point_f(imaging.PointF(3, 4))
        self.assertEqual((point.x, point.y), (3.0, 4.0))


def loaded_image():
    """An image Image.load_stream reads from a saved one of the stand-in's format."""
    saved = io.BytesIO()
    RasterImage.create(2, 2).save(saved)
    return RasterImage._cast_to(imaging.Image.load_stream(io.BytesIO(saved.getvalue()))).value


def gif_frame():
    return gif.blocks.GifFrameBlock(1, 2, 3, 4)


def webp_frame():
    return imaging.fileformats.webp.WebPFrameBlock(RasterImage.create(2, 2))


def xmp_array():
    return xmp.XmpArray(xmp.XmpArrayType.ORDERED, ["a", None])


def exif_tag(block):
    """The tag value an EXIF block hands out for MAKE, as the base type."""
    return block.get_tag_value(imaging.exif.ExifProperties.MAKE)


def tag(kind, **members):
    made = getattr(tiff.tifftagtypes, kind)(imaging.fileformats.tiff.enums.TiffTags.ARTIST)
    for name, value in members.items():
        setattr(made, name, value)
    return made


def set_members(**members):
    def apply(target):
        for name, value in members.items():
            setattr(target, name, value)
        return target
    return apply


def palette_entries(image):
    return list(image.palette.argb_32_entries)


class ViewTest(unittest.TestCase):
    """Getters whose value another member keeps: each row makes an object,
    sets the value through that member, and reads the getter."""

    # (getter, how the object is made and the value set, what the getter reads)
    CASES = [
        ("GifFrameBlock.frame_left, frame_top", lambda: gif_frame(), lambda f: (f.frame_left, f.frame_top), (1, 2)),
        ("GifFrameBlock.frame_left, frame_top", lambda: set_members(left=5, top=6)(gif_frame()),
         lambda f: (f.frame_left, f.frame_top), (5, 6)),
        ("GifFrameBlock.is_interlaced", lambda: set_members(interlaced=True)(gif_frame()),
         lambda f: f.is_interlaced, True),
        ("WebPFrameBlock.frame_left, frame_top, frame_time",
         lambda: set_members(left=-3, top=6, duration=40)(webp_frame()),
         lambda f: (f.frame_left, f.frame_top, f.frame_time), (-3, 6, 40)),
        ("XmpArray.values", xmp_array, lambda a: list(a.values), ["a", None]),
        ("XmpArray.values", lambda: xmp.XmpArray(xmp.XmpArrayType.ORDERED, []),
         lambda a: (a.add_item("z"), len(a), list(a.values))[1:], (1, ["z"])),
        ("TiffDataType.value", lambda: exif_tag(set_members(make="Cam")(imaging.exif.JpegExifData())),
         lambda t: t.value, "Cam"),
        ("TiffASCIIType.value", lambda: tag("TiffASCIIType", text="me"), lambda t: t.value, "me"),
        ("TiffUndefinedType.value", lambda: tag("TiffUndefinedType", data=b"\x01\x02"),
         lambda t: bytes(t.value), b"\x01\x02"),
        ("TiffShortType.value", lambda: tag("TiffShortType", values=[3, 4]),
         lambda t: t.value is not None, True),
        ("TiffASCIIType.value", lambda: tag("TiffASCIIType", text="me", value="set"), lambda t: t.value, "set"),
        # A loaded image keeps what a format image keeps.
        ("loaded Image.set_resolution", lambda: (lambda i: (i.set_resolution(72.5, 300.0), i)[1])(loaded_image()),
         lambda i: (i.horizontal_resolution, i.vertical_resolution), (72.5, 300.0)),
        ("loaded Image.horizontal_resolution", lambda: set_members(horizontal_resolution=33.0)(loaded_image()),
         lambda i: i.horizontal_resolution, 33.0),
        ("loaded Image.set_palette",
         lambda: (lambda i: (i.set_palette(imaging.ColorPalette([1, 2, 3]), True), i)[1])(loaded_image()),
         palette_entries, [1, 2, 3]),
        ("loaded Image.transparent_color",
         lambda: set_members(has_transparent_color=True,
                             transparent_color=Color.from_argb(0x11223344))(loaded_image()),
         lambda i: (i.has_transparent_color, i.transparent_color.to_argb()), (True, 0x11223344)),
        ("RasterImage.create set_resolution",
         lambda: (lambda i: (i.set_resolution(10.0, 20.0), i)[1])(RasterImage.create(2, 2)),
         lambda i: (i.horizontal_resolution, i.vertical_resolution), (10.0, 20.0)),
    ]

    def test_each_getter_reads_what_the_other_member_keeps(self):
        for getter, make, read, expected in self.CASES:
            with self.subTest(getter, expected=expected):
                made = make()
                self.assertEqual(read(made), expected)

    def test_a_loaded_image_keeps_the_state_a_bmp_image_keeps(self):
        for image in (imaging.fileformats.bmp.BmpImage(2, 2), loaded_image()):
            with self.subTest(type(image).__name__):
                image.set_resolution(72.5, 300.0)
                image.set_palette(imaging.ColorPalette([7]), False)
                image.background_color = Color.from_argb(5)
                self.assertEqual((image.horizontal_resolution, image.vertical_resolution, palette_entries(image),
                                  image.background_color.to_argb()), (72.5, 300.0, [7], 5))

    def test_a_view_of_a_disposed_frame_raises(self):
        for frame in (gif_frame(), webp_frame()):
            with self.subTest(type(frame).__name__):
                with frame:
                    pass
                with self.assertRaisesRegex(RuntimeError, "ObjectDisposedException"):
                    frame.frame_left


# The getters the cases above read, each with a body of its own.
BODIED_GETTERS = {
    "GifFrameBlock": ["get_FrameLeft", "get_FrameTop", "get_IsInterlaced"],
    "WebPFrameBlock": ["get_FrameLeft", "get_FrameTop", "get_FrameTime"],
    "XmpArray": ["get_Values"],
    "TiffDataType": ["get_Value"], "TiffASCIIType": ["get_Value"], "TiffUndefinedType": ["get_Value"],
    "TiffShortType": ["get_Value"],
}


# The entries the cases above read back, each with a body of its own.
BODIED = {
    "XmpCollection": ["call_000_Add", "call_000_AddItem"],
    "XmpPackage": ["call_000_SetXmpTypeValue", "call_000_SetPropValue", "call_000_GetPropValue",
                   "call_000_TryGetValue"],
    "XmpHeaderPi": ["call_000_Equals"], "XmpTrailerPi": ["call_000_Equals"], "XmpMeta": ["call_000_Equals"],
    "ExifData": ["call_000_GetTagValue"],
    "RasterImage": ["call_000_WriteArgb32ScanLine", "call_000_WriteScanLine", "call_000_ReadArgb32ScanLine",
                    "call_000_ReadScanLine", "call_000_SavePixels", "call_000_LoadPixels", "call_000_ReplaceArgb",
                    "call_001_ReplaceNonTransparentColors", "call_000_SetResolution", "call_000_SetPalette",
                    "call_000_RemoveMetadata"],
    "RasterCachedMultipageImage": ["call_000_ReplaceColor", "call_000_ReplaceNonTransparentColors",
                                   "call_000_ResizeWidthProportionally", "call_000_ResizeHeightProportionally"],
    "GifFrameBlock": ["call_000_ReplaceColor", "call_000_ReplaceNonTransparentColors"],
    "GifImage": ["call_000_SetFrameTime"],
    "Image": ["call_000_SetPalette", "call_000_RemoveMetadata", "call_000_ResizeByType", "call_000_ResizeBySettings",
              "call_000_ResizeWidthProportionally", "call_001_ResizeWidthProportionally",
              "call_002_ResizeWidthProportionally", "call_000_ResizeWidthProportionallySettings",
              "call_000_ResizeHeightProportionally", "call_001_ResizeHeightProportionally",
              "call_002_ResizeHeightProportionally", "call_000_ResizeHeightProportionallySettings"],
    "SvgImage": ["call_000_SetPalette"],
    "PointD": ["call_000_ToPointF", "call_000_FromPointF"],
}


class TableTest(unittest.TestCase):
    def test_the_cases_read_back_entries_with_bodies(self):
        wrappers = {entry["name"]: wrapper for _, entry, wrapper in model_answered.classes()}
        self.assertEqual(sorted("%s.%s" % (owner, name) for owner, names in BODIED.items() for name in names
                                if not standin.is_hand_written(wrappers[owner], name)), [])

    def test_the_view_cases_read_getters_with_bodies(self):
        index = model_answered.index()
        unbodied = []
        for owner, names in BODIED_GETTERS.items():
            namespace, entry = index.find(owner)
            wrapper = model_answered.catalogue.wrapper_class_name(namespace, entry["name"], entry["code"])
            unbodied += ["%s.%s" % (owner, name) for name in names if not standin.is_hand_written(wrapper, name)]
        self.assertEqual(unbodied, [])


if __name__ == "__main__":
    unittest.main()
