"""What the members of the stand-in's hand-written classes answer is what
their objects keep: sweeps over the catalogue's members of every class with
hand-written entries, each a relation read from the catalogue between
members of one object: a constructor's argument and the property of its
keyword, a count and the collection beside it, a part added or removed and
the collection holding it, the array form of a mutator and its single form,
a copy and its source, and a member whose value follows from an image's
size and pixels and what it follows from.  The objects are made from sample
values of each converter; every relation that does not hold is a row of the
sweep's failures."""
import collections
import enum
import io
import os
import struct
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools"))

import generic  # noqa: E402  (tools/ is not a package)

import _core_objects  # noqa: E402
import zorvik.imaging as imaging  # noqa: E402
from support import format_types, standin  # noqa: E402
from support import leaks  # noqa: E402
from support.leaks import tearDownModule  # noqa: E402,F401
from test_standin_constructors import box, hand_written_classes  # noqa: E402
from zorvik import lumiret  # noqa: E402
from zorvik.imaging import Point, PointF, Rectangle, RectangleF  # noqa: E402

API = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "api")
COLLECTION_FORMS = ("array", "list", "ilist")
# The managed element types of the generic codes whose samples are plain values.
ELEMENT_CONVERTERS = {"Int32": "int32", "Int16": "int16", "UInt16": "uint16", "UInt32": "uint32", "Int64": "int64",
                      "UInt64": "uint64", "Byte": "uint8", "SByte": "int8", "Single": "float", "Double": "double",
                      "String": "string", "Boolean": "bool"}
NUMBERS = {"int8": 3, "uint8": 3, "int16": 3, "uint16": 3, "int32": 3, "uint32": 3, "int64": 3, "uint64": 3,
           "float": 2.5, "double": 2.5}

# What a constructor argument stands for that is not the property of its
# keyword, with the reason.
KEPT_OTHERWISE = {
    ("RectangleMask", "width"): "the mask reaches the rectangle's far edge",
    ("RectangleMask", "height"): "the mask reaches the rectangle's far edge",
    ("BmpImage", "bits_per_pixel"): "a format image keeps the stand-in's layout",
    ("GifFrameBlock", "bits_per_pixel"): "a format image keeps the stand-in's layout",
    ("ColorPalette", "is_compact_palette"): "the stand-in makes no compact palette",
}


class Catalogue:
    """The catalogue's structures, classes and enumerations by short and
    qualified name, and the Python class of each."""

    def __init__(self):
        self.types, self.enumerations = {}, {}
        for data in format_types.loaded():
            for what, entries in ((self.types, data.get("types", [])), (self.enumerations, data["enumerations"])):
                for entry in entries:
                    what.setdefault(entry["name"], (data["namespace"], entry))
                    what[data["namespace"] + "." + entry["name"]] = (data["namespace"], entry)
        self.generic = generic.load(API)
        self.hand_written = [(wrapper, self.types_of(entry)) for wrapper, entry in hand_written_classes()]

    def types_of(self, entry):
        """(namespace, entry) of a catalogue entry."""
        return next(found for found in self.types.values() if found[1]["code"] == entry["code"])

    @staticmethod
    def python(namespace, name):
        holder = imaging
        for part in namespace.split(".")[2:]:
            holder = getattr(holder, part.lower())
        return getattr(holder, name)

    def chain(self, entry):
        """The entry and its bases, nearest first."""
        chain = [entry]
        while chain[-1].get("base"):
            chain.append(self.types[chain[-1]["base"]][1])
        return chain

    def members(self, entry, key):
        """{Python name: member} of the type's and its bases' `key` list (its
        properties or methods), the nearest first."""
        found = {}
        for owner in self.chain(entry):
            for member in owner[key]:
                found.setdefault(member["python"], member)
        return found

    def properties(self, entry):
        return self.members(entry, "properties")

    def methods(self, entry):
        return self.members(entry, "methods")

    def entry_of(self, value):
        """The catalogue entry of a managed object's Python class, None for none."""
        found = self.types.get(type(value).__name__)
        return found[1] if found else None


def instance_overloads(method):
    return method.get("instance_overloads", [] if method["kind"].startswith("static") else method["overloads"])


def is_collection(converter):
    return converter.split(":")[0] in COLLECTION_FORMS


def describe(value, depth=1):
    """A comparable form of what a member answers: numbers, texts and
    enumeration values as they are, colours as their ARGB value, collections
    as lists, a managed object as its type with what its properties answer
    (`depth` levels down)."""
    if isinstance(value, enum.Enum):
        return int(value.value)
    if value is None or isinstance(value, (bool, int, float, str)):
        return value
    if isinstance(value, (bytes, bytearray)):
        return bytes(value)
    if isinstance(value, io.IOBase):
        return ("stream", id(value))
    if isinstance(value, imaging.Color):
        return ("Color", value.to_argb())
    if hasattr(value, "__len__") and hasattr(value, "__getitem__"):
        return [describe(item, depth) for item in value]
    if isinstance(value, (Point, PointF, Rectangle, RectangleF, imaging.Size, imaging.SizeF)):
        return (type(value).__name__, str(value))
    entry = CATALOGUE.entry_of(value)
    if entry is None or depth == 0 or entry["kind"] not in ("class", "structure"):
        return type(value).__name__
    return (type(value).__name__, snapshot(value, entry, depth - 1))


def answer(obj, name, depth=1):
    """What the member answers, described; a failure to read it by its type."""
    try:
        return describe(getattr(obj, name), depth)
    except Exception as error:  # noqa: BLE001  (an answer like any other)
        return type(error).__name__


def same(answered, given):
    """Whether a member answers what it was given: the same managed object
    (whatever class the module wraps it in), items alike, or a value alike."""
    if is_managed_object(answered) and is_managed_object(given):
        return answered == given
    if isinstance(given, list) and isinstance(describe(answered, 0), list):
        return len(answered) == len(given) and all(same(a, g) for a, g in zip(answered, given))
    return describe(answered) == describe(given)


def is_managed_object(value):
    entry = CATALOGUE.entry_of(value)
    return entry is not None and entry["kind"] not in ("structure", "enumeration")


def snapshot(obj, entry, depth=1):
    """What every property of the object answers."""
    return {name: answer(obj, name, depth) for name in sorted(CATALOGUE.properties(entry))}


class Samples:
    """Sample values of each converter, a different one for each `n`."""

    def __init__(self, folder):
        self.path = os.path.join(folder, "sample.zsri")
        self.data = format_types.raster_file(2, 2, [0xFF000000 + i for i in range(4)])
        with open(self.path, "wb") as out:
            out.write(self.data)
        self.making = set()  # the types whose forms are being tried
        colours = [imaging.Color.red, imaging.Color.blue, imaging.Color.lime]
        ff, options = imaging.fileformats, imaging.imageoptions
        self.makers = {
            "Point": lambda n: Point(1 + n, 2 + n), "PointF": lambda n: PointF(1.5 + n, 2.5 + n),
            "Size": lambda n: imaging.Size(3 + n, 4 + n), "SizeF": lambda n: imaging.SizeF(3.5 + n, 4.5 + n),
            "Rectangle": lambda n: Rectangle(1 + n, 2, 3, 2 + n), "RectangleF": lambda n: RectangleF(1.5 + n, 2, 3, 2),
            "Color": lambda n: colours[n],
            "RasterImage": lambda n: imaging.RasterImage.create(2 + n, 2),
            "Image": lambda n: imaging.RasterImage.create(2 + n, 2),
            "Brush": lambda n: imaging.brushes.SolidBrush(colours[n]),
            "Pen": lambda n: imaging.Pen(colours[n]),
            "Shape": lambda n: box(n, n, 1, 1),
            "Figure": self.figure,
            "GraphicsPath": self.path_of,
            "StreamContainer": lambda n: imaging.StreamContainer(io.BytesIO(self.data)),
            "TiffFrame": lambda n: ff.tiff.TiffFrame(imaging.RasterImage.create(2 + n, 2)),
            "TiffDataType": lambda n: ff.tiff.tifftagtypes.TiffShortType(
                [ff.tiff.enums.TiffTags.IMAGE_WIDTH, ff.tiff.enums.TiffTags.IMAGE_LENGTH,
                 ff.tiff.enums.TiffTags.BITS_PER_SAMPLE, ff.tiff.enums.TiffTags.COMPRESSION][n % 4]),
            "GifFrameBlock": lambda n: ff.gif.blocks.GifFrameBlock(2 + n, 2),
            "IColorPalette": lambda n: imaging.ColorPalette([colours[n].to_argb(), colours[n + 1].to_argb()]),
            "ApngOptions": lambda n: options.ApngOptions(), "DicomOptions": lambda n: options.DicomOptions(),
            "IcoOptions": lambda n: options.IcoOptions(), "SvgOptions": lambda n: options.SvgOptions(),
            "WebPOptions": lambda n: options.WebPOptions(), "LoadOptions": lambda n: imaging.LoadOptions(),
            "OdObject": lambda n: catalogued("OdObject")(None),
            "Graphics": lambda n: imaging.Graphics(imaging.RasterImage.create(8, 8)),
            "TiffRational": lambda n: ff.tiff.TiffRational(1 + n, 2),
            "TiffSRational": lambda n: ff.tiff.TiffSRational(-1 - n, 2),
        }

    @staticmethod
    def figure(n):
        figure = imaging.Figure()
        figure.add_shape(box(n, n, 1 + n, 1))
        return figure

    def path_of(self, n):
        path = imaging.GraphicsPath()
        path.add_figure(self.figure(n))
        return path

    def value(self, keyword, converter, n=0, prop=None):
        """A sample of the converter (a number for a property of an
        enumeration: a member's value); LookupError for none."""
        name = converter.split(".")[-1] if converter.startswith("Zorvik.") else converter
        if converter in NUMBERS and prop is not None and prop["value"] in CATALOGUE.enumerations:
            return int(self.value(keyword, prop["value"], n))
        if converter in NUMBERS:
            return NUMBERS[converter] + n
        if converter == "bool":
            return True
        if converter == "string":
            return self.path if "path" in keyword or "file" in keyword else "text %d" % n
        if converter == "bytes":
            return bytes([1, 2, 3 + n])
        if converter == "stream":
            return io.BytesIO(self.data)
        if converter in CATALOGUE.enumerations:
            namespace, entry = CATALOGUE.enumerations[converter]
            members = [member for member in CATALOGUE.python(namespace, entry["name"]) if member.value != 0]
            return members[n % len(members)]
        form, _, code = converter.partition(":")
        if form in COLLECTION_FORMS:
            if CATALOGUE.generic.instance(code) is None:
                raise LookupError(converter)
            element = CATALOGUE.generic.instance(code).element
            element = ELEMENT_CONVERTERS.get(element, element.split(".")[-1])
            return [self.value(keyword, element, n), self.value(keyword, element, n + 1)]
        if name in self.makers:
            return self.makers[name](n)
        if converter in CATALOGUE.types and converter not in self.making:
            # An object of the type from the first of its forms samples make.
            self.making.add(converter)
            try:
                for _, make, params in constructor_forms(*CATALOGUE.types[converter]):
                    try:
                        return make(*[self.value(k, c, n) for k, c in params])
                    except (LookupError, RuntimeError, TypeError, ValueError):
                        continue
            finally:
                self.making.discard(converter)
        raise LookupError(converter)


def catalogued(name):
    """The Python class of a catalogued type."""
    namespace, entry = CATALOGUE.types[name]
    return Catalogue.python(namespace, entry["name"])


def constructor_forms(namespace, entry):
    """(name, callable, params) of the constructors and the static factories
    answering the type."""
    cls = Catalogue.python(namespace, entry["name"])
    forms = [(attempt["entry"], cls, attempt["params"]) for attempt in entry["constructors"]]
    for method in entry["methods"]:
        statics = method.get("static_overloads", method["overloads"] if method["kind"].startswith("static") else [])
        if method["python"].startswith("create"):
            forms += [(overload["entry"], getattr(cls, method["python"]), overload["params"])
                      for overload in statics if overload["result"] == entry["name"]]
    return forms


# Objects of hand-written classes that other members make.
MADE_ELSEWHERE = {
    "MaskingResult": [("ImageMasking.decompose",
                       lambda: imaging.masking.ImageMasking(imaging.RasterImage.create(3, 2)).decompose(None))],
    "PixelDataFormat": [("rgba_32_bpp", lambda: imaging.PixelDataFormat.rgba_32_bpp),
                        ("grayscale", lambda: imaging.PixelDataFormat.grayscale)],
}


def adds(method):
    return method["python"].startswith("add_") and method["kind"] in ("instance", "mixed")


def count_pairs(entry):
    """(count, collection) of the properties of a type: a count named for
    what it counts and every collection naming that, or a plain count or
    length and the one collection of the type."""
    properties = CATALOGUE.properties(entry)
    collections = [name for name, prop in properties.items() if is_collection(prop["value"])]
    pairs = []
    for name, prop in properties.items():
        if prop["value"] not in NUMBERS:
            continue
        if name.endswith("_count"):
            counted = name[:-len("_count")].rstrip("s")
            pairs += [(name, collection) for collection in collections if counted in collection]
        elif name in ("count", "length") and len(collections) == 1:
            pairs.append((name, collections[0]))
    return pairs


def part_mutators(entry):
    """(method, collections) of the instance methods adding or removing
    parts, with the collections of the type named for their parts."""
    properties = CATALOGUE.properties(entry)
    collections = [name for name, prop in properties.items() if is_collection(prop["value"])]
    found = []
    for name, method in CATALOGUE.methods(entry).items():
        verb, _, part = name.partition("_")
        if verb not in ("add", "remove") or method["kind"] not in ("instance", "mixed"):
            continue
        if verb == "remove" and "add_" + part not in CATALOGUE.methods(entry):
            continue
        named = [collection for collection in collections if part.rstrip("s") in collection]
        if named:
            found.append((name, named))
    return found


def array_forms(entry):
    """(array overload with its method's Python name, single method, the
    position of the array, the items the single form takes of it) of the
    instance methods whose name makes one word of another's plural (the
    rest of the name may follow it: `draw_lines_f`), for every overload
    whose parameters are the single form's with its items in an array."""
    methods = CATALOGUE.methods(entry)
    found = []
    for name, method in methods.items():
        words = name.split("_")
        for at, word in enumerate(words):
            singles = ["_".join(words[:at] + [word[:-cut]] + rest) for cut in (1, 2) if word.endswith("s")
                       for rest in (words[at + 1:], [])]
            single = next((s for s in singles if s != name and s in methods), None)
            if single is None or method["kind"] not in ("instance", "mixed"):
                continue
            for overload in instance_overloads(method):
                params = [converter for _, converter in overload["params"]]
                arrays = [i for i, c in enumerate(params) if c.startswith("array:")]
                if len(arrays) != 1:
                    continue
                each = arrays[0]
                element = CATALOGUE.generic.instance(params[each][len("array:"):]).element.split(".")[-1]
                element = ELEMENT_CONVERTERS.get(element, element)
                for pieces in (1, 2):
                    wanted = params[:each] + [element] * pieces + params[each + 1:]
                    if any([c for _, c in o["params"]] == wanted for o in instance_overloads(methods[single])):
                        found.append((dict(overload, python=name), single, each, pieces))
            break
    return found


def filled(code, values):
    """A new managed array of the generic code holding the values (the
    values as a list for an array Python code cannot hold)."""
    wrapper = getattr(imaging._tiblor._generic, "_ArrayWrapper_" + code, None)
    if wrapper is None:
        return list(values)
    array = _core_objects.wrap("sealed", standin.new_generic_array(code, len(values)), wrapper)
    for index, value in enumerate(values):
        array[index] = value
    return array


def takes(method, plural, each):
    """Whether a method has an overload taking one item of the array the
    array overload takes at `each`."""
    element = CATALOGUE.generic.instance(plural["params"][each][1][len("array:"):]).element.split(".")[-1]
    return method is not None and any([c for _, c in o["params"]] == [element] for o in instance_overloads(method))


def observed(obj, entry):
    """What an object's members answer; for a graphics, the pixels of its image."""
    if isinstance(obj, imaging.Graphics):
        out = io.BytesIO()
        obj.image.save(out)
        pixels = struct.unpack_from("<64I", out.getvalue(), 16)  # the 8 x 8 image of the sample
        return [index for index, pixel in enumerate(pixels) if pixel]
    return snapshot(obj, entry)


CATALOGUE = None


def setUpModule():
    global CATALOGUE
    if CATALOGUE is None:
        CATALOGUE = Catalogue()
    leaks.setUpModule()


def opacity(image):
    """The mean of a raster image's alphas, over 255: 1.0 for a layout
    without alpha, and for an image without pixels."""
    if image.bits_per_pixel != 32 or image.width * image.height == 0:
        return 1.0
    alphas = [pixel >> 24 & 0xFF for pixel in image.load_argb_32_pixels(image.bounds)]
    return struct.unpack("<f", struct.pack("<f", sum(alphas) / (255.0 * len(alphas))))[0]  # as a float32


def raw_data_settings(image):
    """The pixel format and line size of an image's raw data settings."""
    settings = image.raw_data_settings
    return settings and (describe(settings.pixel_data_format), settings.line_size)


# Members whose value follows from an image's size, pixels and bits per
# pixel: (name, what it answers, described, and what that is).
FROM_PIXELS = [
    ("raw_line_size", None, lambda image: image.width * image.bits_per_pixel // 8),
    ("raw_data_settings", raw_data_settings,
     lambda image: (describe(image.raw_data_format), image.width * image.bits_per_pixel // 8)),
    ("has_alpha", None, lambda image: image.bits_per_pixel == 32),
    ("image_opacity", None, opacity),
    ("width_f", None, lambda image: float(image.width)),
    ("height_f", None, lambda image: float(image.height)),
    ("size_f", None, lambda image: image.size and describe(imaging.SizeF(image.size.width, image.size.height))),
]


class SweepTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.samples = Samples(cls.folder.name)

    @classmethod
    def tearDownClass(cls):
        cls.samples = None
        cls.folder.cleanup()

    def made(self, namespace, entry):
        """(form, object, arguments) of every constructor form that can be
        made from samples."""
        for name, make, params in constructor_forms(namespace, entry):
            properties = CATALOGUE.properties(entry)
            try:
                arguments = {keyword: self.samples.value(keyword, converter, prop=properties.get(keyword))
                             for keyword, converter in params}
                # An array as a managed array of its code, so that the call reaches that form.
                yield name, make(*[filled(c[len("array:"):], arguments[k]) if c.startswith("array:") else arguments[k]
                                   for k, c in params]), arguments
            except (LookupError, RuntimeError, TypeError, ValueError):
                continue
        for name, make in MADE_ELSEWHERE.get(entry["name"], []):
            yield name, make(), {}

    def test_a_constructor_argument_is_what_the_property_of_its_keyword_answers(self):
        checked, failures = 0, []
        for _, (namespace, entry) in CATALOGUE.hand_written:
            properties = CATALOGUE.properties(entry)
            for form, made, arguments in self.made(namespace, entry):
                for keyword, argument in arguments.items():
                    if keyword not in properties or (entry["name"], keyword) in KEPT_OTHERWISE:
                        continue
                    checked += 1
                    try:
                        answered = getattr(made, keyword)
                    except ValueError as error:  # a value no member of its enumeration has
                        answered = error
                    if not same(answered, argument):
                        failures.append("%s %s: %s %r, given %r" % (entry["name"], form, keyword,
                                                                  describe(answered, 0), describe(argument, 0)))
        self.assertGreater(checked, 150)
        self.assertEqual(failures, [])

    def test_a_count_is_the_number_of_entries_beside_it(self):
        checked, failures = 0, []
        for _, (namespace, entry) in CATALOGUE.hand_written:
            pairs = count_pairs(entry)
            if not pairs:
                continue
            for form, made, _ in self.made(namespace, entry):
                for step, obj in self.changed(entry, form, made):
                    for count, collection in pairs:
                        checked += 1
                        entries, number = answer(obj, collection, 0), answer(obj, count, 0)
                        # A collection never set holds nothing.
                        if (entries is None and number != 0) or (entries is not None and (
                                not isinstance(entries, list) or len(entries) != number)):
                            failures.append("%s %s%s: %s %r, %s %r" % (entry["name"], form, step, count, number,
                                                                       collection, entries))
        self.assertGreater(checked, 50)
        self.assertEqual(failures, [])

    def test_a_part_added_or_removed_is_in_the_collections_holding_parts(self):
        checked, failures = 0, []
        for _, (namespace, entry) in CATALOGUE.hand_written:
            for name, collections in part_mutators(entry):
                for form, made, _ in self.made(namespace, entry):
                    for overload in instance_overloads(CATALOGUE.methods(entry)[name]):
                        try:
                            arguments = [self.samples.value(k, c, 2) for k, c in overload["params"]]
                        except LookupError:
                            continue
                        parts = sum(len(a) if isinstance(a, list) else 1 for a in arguments if a is not None)
                        if name.startswith("remove_"):
                            adding = "add_" + name[len("remove_"):]
                            try:
                                getattr(made, adding)(*arguments)
                            except (RuntimeError, TypeError, ValueError):
                                continue
                        before = {c: answer(made, c, 0) for c in collections}
                        try:
                            getattr(made, name)(*arguments)
                        except (RuntimeError, TypeError, ValueError) as error:
                            failures.append("%s %s: %s raised %s" % (entry["name"], form, name, error))
                            continue
                        for collection in collections:
                            checked += 1
                            after = answer(made, collection, 0)
                            grown = len(after or []) - len(before[collection] or [])
                            if grown != (-parts if name.startswith("remove_") else parts):
                                failures.append("%s %s: %s %r changes %s from %r to %r" % (
                                    entry["name"], form, name, [describe(a, 0) for a in arguments], collection,
                                    before[collection], after))
                        break
        self.assertGreater(checked, 20)
        self.assertEqual(failures, [])

    def test_an_array_form_does_what_its_single_form_does(self):
        checked, failures = 0, []
        for _, (namespace, entry) in CATALOGUE.hand_written:
            for plural, single, each, pieces in array_forms(entry):
                arguments = [self.samples.value(k, c, 0) for k, c in plural["params"]]
                items = arguments[each]
                if pieces == 2:
                    items.append(self.samples.value("", plural["params"][each][1], 2)[0])
                # A managed array of the overload's code, so that the call reaches that overload.
                arguments[each] = filled(plural["params"][each][1][len("array:"):], items)
                by_array, by_items = self.subject(namespace, entry), self.subject(namespace, entry)
                adding = "add_" + single.partition("_")[2]
                if single.startswith("remove_") and takes(CATALOGUE.methods(entry).get(adding), plural, each):
                    # What is removed is there first, each item put there by the add form.
                    for subject, item in ((subject, item) for subject in (by_array, by_items) for item in items):
                        getattr(subject, adding)(item)
                getattr(by_array, plural["python"])(*arguments)
                for start in range(0, len(items) - pieces + 1):
                    getattr(by_items, single)(*(arguments[:each] + items[start:start + pieces] + arguments[each + 1:]))
                checked += 1
                got, expected = observed(by_array, entry), observed(by_items, entry)
                if got != expected:
                    failures.append("%s.%s%s: %r, one by one %r" % (
                        entry["name"], plural["python"], tuple(describe(a, 0) for a in arguments), got, expected))
        self.assertGreater(checked, 10)
        self.assertEqual(failures, [])

    def test_a_copy_holds_what_its_source_holds(self):
        checked, failures = 0, []
        for _, (namespace, entry) in CATALOGUE.hand_written:
            copies = [name for name, method in CATALOGUE.methods(entry).items()
                      if name in ("clone", "deep_clone") and method["kind"] == "noargs"]
            for name in copies:
                for form, made, _ in self.made(namespace, entry):
                    for step, obj in self.changed(entry, form, made):
                        checked += 1
                        copy = getattr(obj, name)()
                        if isinstance(copy, lumiret.Object):  # handed out as the managed side's object
                            copy = type(obj)._reinterpret_obj(copy)
                        elif copy is not None and not isinstance(copy, type(obj)):  # as a base
                            copy = type(obj)._cast_to(copy).value
                        got, expected = snapshot(copy, entry), snapshot(obj, entry)
                        if got != expected:
                            failures.append("%s %s%s: %s %r, the source %r" % (entry["name"], form, step, name, got,
                                                                               expected))
        self.assertGreater(checked, 10)
        self.assertEqual(failures, [])

    def test_what_follows_from_an_image_s_size_and_pixels(self):
        checked, failures = collections.Counter(), []
        for _, (namespace, entry) in CATALOGUE.hand_written:
            properties = CATALOGUE.properties(entry)
            relations = [row for row in FROM_PIXELS if row[0] in properties]
            if not relations:
                continue
            for form, made, _ in self.made(namespace, entry):
                if not isinstance(made, imaging.Image):
                    continue
                for name, read, expected in relations:
                    checked[name] += 1
                    got, wanted = read(made) if read else answer(made, name), expected(made)
                    if got != wanted:
                        failures.append("%s %s: %s %r, expected %r" % (entry["name"], form, name, got, wanted))
        self.assertEqual(set(checked), {row[0] for row in FROM_PIXELS})
        self.assertEqual(failures, [])

    def subject(self, namespace, entry):
        """A new object of the type, from its sample or its first form."""
        try:
            return self.samples.value("", entry["name"])
        except LookupError:
            return next(self.made(namespace, entry))[1]

    def changed(self, entry, form, made):
        """(step, object): the object made, then after each mutator adding
        a part in turn (with a sample part)."""
        yield "", made
        for name, method in CATALOGUE.methods(entry).items():
            if adds(method):
                for overload in instance_overloads(method):
                    try:
                        arguments = [self.samples.value(k, c) for k, c in overload["params"]]
                        getattr(made, name)(*arguments)
                    except (LookupError, RuntimeError, TypeError, ValueError):
                        continue
                    yield ", then %s" % name, made
                    break


def error_text(exception_type, message):
    return "Proxy error(%s): %s" % (exception_type, message)


def figure_of(*boxes):
    figure = imaging.Figure()
    for corners in boxes:
        figure.add_shape(box(*corners))
    return figure


def union(*rects):
    """The bounds of boxes (x, y, width, height), as RectangleF's text."""
    left, top = min(r[0] for r in rects), min(r[1] for r in rects)
    right, bottom = max(r[0] + r[2] for r in rects), max(r[1] + r[3] for r in rects)
    return str(RectangleF(left, top, right - left, bottom - top))


class MembersTest(unittest.TestCase):
    """Relations between members that the names do not give: two forms
    answering alike, what a holder's parts make of its bounds, what a canned
    document holds."""

    def test_the_argb_and_colour_forms_of_a_palette_answer_alike(self):
        helper = imaging.ColorPaletteHelper
        for name, palette in [("ARGB values", imaging.ColorPalette([0xFF102030 - (1 << 32), 0x7F405060])),
                              ("colours", imaging.ColorPalette.create_with_colors([imaging.Color.red,
                                                                                   imaging.Color.blue])),
                              ("4-bit", helper.create_4_bit()), ("grayscale", helper.create_grayscale(2))]:
            palette = imaging.ColorPalette._cast_to(palette).value
            with self.subTest(name):
                count = palette.entries_count
                self.assertEqual(list(palette.argb_32_entries), [palette.get_argb_32_color(i) for i in range(count)])
                self.assertEqual([c.to_argb() for c in palette.entries],
                                 [palette.get_color(i).to_argb() for i in range(count)])
                for argb in (0, -1, 0x7F405060, 0xFF0000FF - (1 << 32), 0x12345678):
                    self.assertEqual(palette.get_nearest_argb_index(argb),
                                     palette.get_nearest_color_index(imaging.Color.from_argb(argb)))
                # Each read hands out an array of its own.
                entries = palette.argb_32_entries
                entries[0] = 5
                self.assertEqual(palette.argb_32_entries[0], palette.get_argb_32_color(0))

    def test_a_holder_s_bounds_are_its_parts_bounds(self):
        a, b = (0, 0, 2, 1), (3, 1, 1, 4)
        first, second = figure_of(a), figure_of(b)
        for name, make, boxes in [
                ("a path of figures", lambda: imaging.GraphicsPath([first, second]), [a, b]),
                ("with a fill mode", lambda: imaging.GraphicsPath((first,), imaging.FillMode.WINDING), [a]),
                ("figures added", lambda: added(imaging.GraphicsPath(), "add_figures", [first, second]), [a, b]),
                ("figures removed", lambda: added(imaging.GraphicsPath([first, second, first]), "remove_figures",
                                                  [first]), [b, a]),
                ("a path added", lambda: added(imaging.GraphicsPath([first]), "add_path",
                                               imaging.GraphicsPath([second])), [a, b]),
                ("a path added, connected", lambda: added(imaging.GraphicsPath([first]), "add_path",
                                                          imaging.GraphicsPath([second]), True), [a, b]),
                ("itself added", lambda: added(imaging.GraphicsPath([first]), "add_path", None), [a, a]),
                ("a copy", lambda: imaging.GraphicsPath([first, second]).deep_clone(), [a, b])]:
            with self.subTest(name):
                path = make()
                self.assertEqual([str(f.bounds) for f in path.figures], [union(corners) for corners in boxes])
                self.assertEqual(str(path.bounds), union(*boxes))
        figure = figure_of(a)
        figure.add_shapes([box(*b), box(*a)])
        figure.remove_shapes([figure.shapes[2]])
        self.assertEqual(([str(s.bounds) for s in figure.shapes], str(figure.bounds)),
                         ([union(a), union(b)], union(a, b)))

    def test_parts_it_cannot_take_are_refused_and_change_nothing(self):
        figure = figure_of((0, 0, 1, 1))
        null = error_text("System.ArgumentNullException", "Value cannot be null. (Parameter '%s')")
        for name, call, expected in [
                ("no array", lambda path: path.add_figures(None), null % "figures"),
                ("a null figure", lambda path: path.add_figures([figure, None]), null % "figures"),
                ("a null figure removed", lambda path: path.remove_figures([None]), null % "figures"),
                ("a path of a null figure", lambda path: imaging.GraphicsPath([None]), null % "figures"),
                ("no path added", lambda path: path.add_path(None), null % "addingPath"),
                ("a shape for a figure", lambda path: path.add_figures([box(0, 0, 1, 1)]),
                 error_text("Zorvik.Tiblor.Interop.PythonException",
                            "TypeError: can't build Figure value from 'zorvik.imaging.Shape'\n"))]:
            with self.subTest(name):
                path = imaging.GraphicsPath([figure])
                with self.assertRaises(RuntimeError) as raised:
                    call(path)
                self.assertEqual(str(raised.exception), expected)
                self.assertEqual(len(path.figures), 1)

    def test_a_sequence_read_while_a_part_is_added_keeps_both(self):
        path, figure, other = imaging.GraphicsPath(), figure_of((0, 0, 1, 1)), figure_of((2, 2, 1, 1))

        class Adding:
            def __len__(self):
                return 1

            def __getitem__(self, index):
                if index:
                    raise IndexError(index)
                path.add_figure(other)  # Python code run while the array is read
                return figure
        path.add_figures(Adding())
        self.assertEqual([str(f.bounds) for f in path.figures], [union((2, 2, 1, 1)), union((0, 0, 1, 1))])

    def test_the_model_s_constructors_keep_the_arguments_of_their_properties(self):
        ff = imaging.fileformats
        blocks, tiff = ff.gif.blocks, ff.tiff
        width = tiff.tifftagtypes.TiffShortType(tiff.enums.TiffTags.IMAGE_WIDTH)
        webp_options = imaging.imageoptions.WebPOptions()
        for name, make, expected in [
                ("a text", lambda: blocks.GifCommentBlock("a comment"), {"comment": "a comment"}),
                ("a text and byte arrays", lambda: blocks.GifApplicationExtensionBlock("NETSCAPE", b"2.0", b"\x01"),
                 {"application_identifier": "NETSCAPE", "application_authentication_code": b"2.0",
                  "application_data": b"\x01"}),
                ("numbers of three widths", lambda: blocks.GifGraphicsControlBlock(3, 500, 7),
                 {"flags": 3, "delay_time": 500, "transparent_color_index": 7}),
                ("an enumeration value", lambda: imaging.GraphicsPath(imaging.FillMode.WINDING),
                 {"fill_mode": imaging.FillMode.WINDING}),
                ("arrays read from Python lists", lambda: imaging.exif.ExifData([width], [], [width, width]),
                 {"common_tags": [width], "exif_tags": [], "gps_tags": [width, width]}),
                ("a class value of a read-only property", lambda: ff.webp.WebPImage(2, 2, webp_options),
                 {"options": webp_options})]:
            with self.subTest(name):
                made = make()
                self.assertEqual({keyword: same(getattr(made, keyword), value) for keyword, value in expected.items()},
                                 dict.fromkeys(expected, True))

        class Failing:
            def __len__(self):
                return 1

            def __getitem__(self, index):
                raise ValueError("no tag %d" % index)
        handles = standin.live_handles()
        with self.assertRaises(RuntimeError) as raised:
            imaging.exif.ExifData([width], Failing(), [])
        self.assertIn("ValueError: no tag 0", str(raised.exception))
        self.assertEqual(standin.live_handles(), handles)

    def test_a_cmx_image_s_pages(self):
        data = format_types.raster_file(1, 1, [0])
        image = imaging.fileformats.cmx.CmxImage(imaging.StreamContainer(io.BytesIO(data)), None)
        self.assertEqual((image.page_count, len(image.pages), len(image.document.pages)), (1, 1, 1))
        self.assertTrue(image.default_page == image.pages[0])

    def test_a_stream_container_answers_its_stream(self):
        handle = standin.new_memory_stream(b"held")
        managed = _core_objects.wrap("sealed", handle, lumiret.Object)
        for name, stream in [("a file object", io.BytesIO(b"held")), ("a managed stream", managed)]:
            with self.subTest(name):
                container = imaging.StreamContainer(stream)
                self.assertTrue(container.stream is stream or container.stream == stream)
                self.assertEqual(bytes(container.to_bytes()), b"held")

    def test_a_copy_of_options_is_of_their_class_with_their_tags(self):
        tiff, options = imaging.fileformats.tiff, imaging.imageoptions
        width = tiff.tifftagtypes.TiffShortType(tiff.enums.TiffTags.IMAGE_WIDTH)
        for cls in (options.TiffOptions, options.BigTiffOptions):
            with self.subTest(cls.__name__):
                source = cls([width])
                source.byte_order = tiff.enums.TiffByteOrder.BIG_ENDIAN
                copy = cls._cast_to(source.clone()).value
                self.assertEqual(format_types.run_time_type(copy), format_types.run_time_type(source))
                self.assertEqual((copy.tag_count, copy.byte_order), (1, tiff.enums.TiffByteOrder.BIG_ENDIAN))
                copy.remove_tag(tiff.enums.TiffTags.IMAGE_WIDTH)
                self.assertEqual((copy.tag_count, source.tag_count), (0, 1))


def added(holder, method, *arguments):
    """The holder after method(*arguments), None standing for the holder itself."""
    getattr(holder, method)(*[holder if a is None else a for a in arguments])
    return holder


if __name__ == "__main__":
    unittest.main()
