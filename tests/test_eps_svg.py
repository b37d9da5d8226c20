"""EPS, SVG and PDF types: what each binds and when, the overload groups that
continue into a base's, the SVG graphics, the resource-keeper callbacks in
both directions (a by-reference Boolean a one-item list) and the export
options that take these types."""
import ctypes
import functools
import os
import struct
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools"))
import catalogue  # noqa: E402  (tools/ is not a package)
import generate  # noqa: E402

import _core_objects as native  # noqa: E402
import zorvik.imaging as imaging  # noqa: E402
import zorvik.lumiret as lumiret  # noqa: E402
from support import format_types, procs, standin  # noqa: E402
from support.leaks import setUpModule, tearDownModule  # noqa: E402,F401
from support.objects import new_reference  # noqa: E402
from support.outcomes import texts_of  # noqa: E402

ff = imaging.fileformats
eps, svg, pdf = ff.eps, ff.svg, ff.pdf
IMAGE = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Image_F2A51E93"
VECTOR = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_VectorIm_1BF5151F"
NAMESPACES = ("Zorvik.Imaging.FileFormats.Eps", "Zorvik.Imaging.FileFormats.Eps.Consts",
              "Zorvik.Imaging.FileFormats.Svg", "Zorvik.Imaging.FileFormats.Svg.Graphics",
              "Zorvik.Imaging.FileFormats.Pdf")
# (type, host-table entries builtins included, Python type) in catalogue order.
TYPES = [
    ("EpsImage", 24, "eps.EpsImage"),
    ("EpsLoadOptions", 6, "eps.EpsLoadOptions"),
    ("EpsOptions", 8, "eps.EpsOptions"),
    ("PdfCoreOptions", 18, "pdf.PdfCoreOptions"),
    ("PdfDocumentInfo", 14, "pdf.PdfDocumentInfo"),
    ("SvgImage", 19, "svg.SvgImage"),
    ("ZorvikSvgNode", 8, "svg.ZorvikSvgNode"),
    ("ISvgResourceKeeperCallback", 9, "svg.ISvgResourceKeeperCallback"),
    ("SvgResourceKeeperCallback", 9, "svg.SvgResourceKeeperCallback"),
    ("FontStoringArgs", 16, "svg.FontStoringArgs"),
    ("SvgGraphics2D", 22, "svg.graphics.SvgGraphics2D"),
]
# (enumeration, underlying type, members in declaration order, Python type).
ENUMERATIONS = [
    ("EpsPreviewFormat", "UInt64", [("DEFAULT", 0), ("TIFF", 32), ("WMF", 32768), ("PHOTOSHOP_THUMBNAIL", 8)],
     "eps.EpsPreviewFormat"),
    ("EpsType", "Int16", [("BINARY", 0), ("INTERCHANGE", 1)], "eps.consts.EpsType"),
    ("SvgColorMode", "Int32", [("GRAYSCALE", 0), ("Y_CB_CR", 1), ("CMYK", 2), ("YCCK", 3), ("RGB", 4)],
     "svg.SvgColorMode"),
    ("SvgImageType", "Int32", [("JPEG", 0), ("PNG", 1), ("BMP", 2), ("GIF", 3), ("TIFF", 4), ("UNKNOWN", 5)],
     "svg.SvgImageType"),
    ("FontStoreType", "Int32", [("NONE", 0), ("STREAM", 1), ("EMBEDDED", 2)], "svg.FontStoreType"),
]
# The reverse-table positions of the callback interface.
ON_IMAGE, ON_FONT, ON_DOCUMENT = 101, 102, 103


@functools.lru_cache(maxsize=None)
def catalogued(key="types"):
    """{name: (namespace, entry)} of the types (or enumerations) above."""
    return {entry["name"]: (data["namespace"], entry) for data in format_types.loaded()
            if data["namespace"] in NAMESPACES for entry in data[key]}


def python_type(dotted):
    found = ff
    for part in dotted.split("."):
        found = getattr(found, part)
    return found


def wrapper_class(name):
    namespace, entry = catalogued()[name]
    return catalogue.wrapper_class_name(namespace, name, entry["code"])


def eps_image():
    """An EpsImage over a managed object of its class (it has no constructor)."""
    handle = standin.new_model_object(wrapper_class("EpsImage"))
    return eps.EpsImage._reinterpret_obj(native.wrap("sealed", handle, lumiret.Object))


def string_view(result):
    """(length, bytes per character) of a string view the entry filled."""
    return struct.unpack("<ii", result[:8])


class CatalogueTest(unittest.TestCase):
    def test_entry_counts(self):
        format_types.assert_entry_counts(self, format_types.row_counts(TYPES), catalogued())

    def test_enumerations_in_declared_order_at_their_width(self):
        enumerations = catalogued("enumerations")
        self.assertEqual(sorted(enumerations), sorted(name for name, _, _, _ in ENUMERATIONS))
        for name, underlying, members, dotted in ENUMERATIONS:
            with self.subTest(name):
                self.assertEqual(enumerations[name][1]["underlying"], underlying)
                enumeration = python_type(dotted)
                self.assertEqual([(member.name, member.value) for member in enumeration], members)
                self.assertEqual(enumeration.__name__, name)
        self.assertIs(eps.EpsPreviewFormat(8), eps.EpsPreviewFormat.PHOTOSHOP_THUMBNAIL)
        self.assertIs(svg.SvgImageType(5), svg.SvgImageType.UNKNOWN)

    def test_validity_sources_in_order(self):
        # After the own table: the base, the disposable protocol, then the
        # owners of the inherited attempts in their first use.
        model = generate.Model(format_types.loaded())
        disposable = "wrpPye_bltp_idisposable_is_not_valid"
        vector = "wrpPy_bltp_1BF5151F_VectorImage_is_not_valid"
        for name, reports in [
                ("EpsImage", [vector, disposable]),
                ("EpsLoadOptions", ["wrpPy_bltp_DB1688B5_LoadOptions_is_not_valid"]),
                ("EpsOptions", ["wrpPy_bltp_AFD737E5_ImageOptionsBase_is_not_valid", disposable]),
                ("SvgImage", [vector, disposable, "wrpPy_bltp_F2A51E93_Image_is_not_valid"]),
                ("ZorvikSvgNode", []), ("SvgResourceKeeperCallback", []), ("FontStoringArgs", []),
                ("SvgGraphics2D", []), ("PdfCoreOptions", []), ("PdfDocumentInfo", [])]:
            namespace, entry = model.types[name]
            with self.subTest(name):
                writer = generate.TypeWriter(model, namespace, entry)
                writer.write()
                self.assertEqual(writer.state_reports(), reports)


class BindingTest(unittest.TestCase):
    def test_bind_logs_in_catalogue_order_at_first_use_only(self):
        with tempfile.TemporaryDirectory() as folder:
            log = os.path.join(folder, "bind.log")
            done = procs.run_python("""
                import os
                import zorvik.imaging as imaging
                from support import standin
                import test_eps_svg as t

                classes = {t.wrapper_class(name) for name, _, _ in t.TYPES}

                def bound():
                    records = standin.read_bind_log(os.environ["ZORVIK_STANDIN_BIND_LOG"])
                    return len([r for r in records if r.class_name in classes])

                ff = imaging.fileformats
                print(bound(), len(dir(ff.eps.consts)) > 0, len(dir(ff.svg.graphics)) > 0, len(dir(ff.pdf)) > 0,
                      bound())
                for _ in range(2):
                    for _, _, dotted in t.TYPES:
                        t.python_type(dotted)._type_of()
                    print(bound())
                """, ZORVIK_STANDIN_BIND_LOG=log)
            self.assertEqual(done.returncode, 0, done.stderr)
            total = sum(count for _, count, _ in TYPES)
            # Nothing at import nor when the namespaces register; each class
            # once, at its first use.
            self.assertEqual(done.stdout.decode().split(),
                             ["0", "True", "True", "True", "0", str(total), str(total)])
            records = standin.read_bind_log(log)
        types = catalogued()
        for name, count, _ in TYPES:
            entry = types[name][1]
            with self.subTest(name):
                bound = [r for r in records if r.class_name == wrapper_class(name)]
                expected = [e[0] for e in entry["entries"]] + [e[0] for e in catalogue.BUILTIN_SETS[entry["builtins"]]]
                self.assertEqual([r.method for r in bound], expected)
                self.assertEqual({r.status for r in bound}, {0})


class SvgImageTest(unittest.TestCase):
    def test_groups_give_a_text_per_attempt_in_try_order(self):
        image = svg.SvgImage(640, 480)
        self.assertEqual(texts_of(lambda: image.resize(10, 20, 3)),
                         ["can't build ResizeType value from 'int'",
                          "can't build ImageResizeSettings value from 'int'",
                          "function takes at most 2 arguments (3 given)"])
        crop = texts_of(lambda: image.crop(None))
        self.assertEqual(len(crop), 2)
        self.assertEqual(crop[0], "can't build Rectangle value from 'NoneType'")
        self.assertEqual(len(texts_of(lambda: svg.SvgImage())), 4)

    def test_inherited_attempts_reach_the_bases(self):
        # The Image entries answer for the SVG image too (the model's answer).
        image = svg.SvgImage(640, 480)
        for call, owner, entry in [
                (lambda: image.resize(10, 20), IMAGE, "call_000_Resize"),
                (lambda: image.resize(10, 20, imaging.ImageResizeSettings()), VECTOR, "call_001_Resize"),
                (lambda: image.resize(10, 20, imaging.ResizeType.NEAREST_NEIGHBOUR_RESAMPLE),
                 wrapper_class("SvgImage"), "call_000_Resize"),
                (lambda: image.crop(1, 2, 3, 4), IMAGE, "call_001_Crop")]:
            with self.subTest(owner=owner, entry=entry):
                self.assertEqual(standin.entries_called(call, owner), [entry])

    def test_constructors_by_argument(self):
        options = imaging.imageoptions.SvgOptions()
        for args, keywords, entry in [((None,), {}, "ctor_000_SvgImage"),
                                      ((640, 480), {}, "ctor_002_SvgImage"),
                                      ((), {"width": 640, "height": 480}, "ctor_002_SvgImage"),
                                      ((options, 640, 480), {}, "ctor_003_SvgImage")]:
            with self.subTest(args=args, keywords=keywords):
                called = standin.entries_called(lambda: svg.SvgImage(*args, **keywords), wrapper_class("SvgImage"))
                self.assertEqual(called, [entry])

    def test_svg_objects_are_nodes_of_their_array(self):
        with svg.SvgImage(640, 480) as image:
            nodes = image.get_svg_objects()
            self.assertEqual(type(nodes).__name__, "_ArrayWrapper_BAB6C6E4")
            self.assertEqual([type(node) for node in nodes], [svg.ZorvikSvgNode])
            self.assertEqual(nodes[0].svg_name, "svg")
            nodes[0] = svg.ZorvikSvgNode()
            with self.assertRaisesRegex(TypeError, "can't build ZorvikSvgNode value from 'int'"):
                nodes[0] = 1


class SvgGraphicsTest(unittest.TestCase):
    def setUp(self):
        self.graphics = svg.graphics.SvgGraphics2D(100, 50, 96)
        self.owner = wrapper_class("SvgGraphics2D")

    def test_overload_groups(self):
        self.assertEqual(len(texts_of(lambda: svg.graphics.SvgGraphics2D(100))), 2)
        raster = imaging.RasterImage.create(4, 3)
        self.assertEqual(len(texts_of(lambda: self.graphics.draw_image(raster, None))), 3)
        point, size, rect = imaging.Point(1, 2), imaging.Size(3, 4), imaging.Rectangle(0, 0, 2, 2)
        for call, entry in [(lambda: self.graphics.draw_image(raster, origin=point), "call_000_DrawImage"),
                            (lambda: self.graphics.draw_image(raster, point, size), "call_001_DrawImage"),
                            (lambda: self.graphics.draw_image(rect, rect, raster), "call_002_DrawImage"),
                            (lambda: self.graphics.draw_image(None, point), "call_000_DrawImage")]:
            with self.subTest(entry):
                self.assertEqual(standin.entries_called(call, self.owner), [entry])
        for args, entry in [((100, 50, 96), "ctor_000_SvgGraphics2D"),
                            ((svg.SvgImage(4, 3),), "ctor_001_SvgGraphics2D")]:
            with self.subTest(entry):
                self.assertEqual(standin.entries_called(lambda: svg.graphics.SvgGraphics2D(*args), self.owner),
                                 [entry])

    def test_argument_refusals(self):
        pen = imaging.Pen(imaging.Color.black)
        rect = imaging.Rectangle(0, 0, 2, 2)
        with self.assertRaisesRegex(OverflowError, "value '2147483648' is out of the INT32 range"):
            self.graphics.draw_line(pen, 0, 0, 2 ** 31, 0)
        with self.assertRaisesRegex(TypeError, "numeric argument expected, got 'bool'"):
            self.graphics.draw_arc(pen, rect, True, 90)
        self.graphics.draw_arc(pen, rect, 0, 90)

    def test_end_recording_gives_an_svg_image(self):
        self.assertIs(type(self.graphics.end_recording()), svg.SvgImage)
        with self.assertRaises(TypeError):
            self.graphics.end_recording(1)


class EpsTest(unittest.TestCase):
    def test_the_image_has_no_constructor_and_takes_members_only(self):
        with self.assertRaisesRegex(TypeError, "type has no available constructor"):
            eps.EpsImage()
        image = eps_image()
        self.assertIs(type(image), eps.EpsImage)
        with self.assertRaisesRegex(TypeError, "can't build EpsPreviewFormat value from 'int'"):
            image.get_preview_image(32)
        self.assertIsNone(image.get_preview_image(eps.EpsPreviewFormat.TIFF))
        with self.assertRaises(AttributeError):
            image.title = "x"

    def test_sub_type_is_an_eps_type(self):
        options = eps.EpsOptions()
        with self.assertRaisesRegex(TypeError, "can't build EpsType value from 'int'"):
            options.sub_type = 1
        options.sub_type = eps.consts.EpsType.INTERCHANGE
        self.assertIs(options.sub_type, eps.consts.EpsType.INTERCHANGE)
        with self.assertRaisesRegex(AttributeError, "'zorvik.imaging.fileformats.eps.EpsOptions' object does not "
                                                    "support deletion of 'sub_type' property"):
            del options.sub_type
        with self.assertRaises(TypeError):
            eps.EpsLoadOptions(1)
        self.assertIsInstance(eps.EpsLoadOptions(), imaging.LoadOptions)


class PdfTest(unittest.TestCase):
    def test_properties_keep_their_values_and_refuse_others(self):
        info, core = pdf.PdfDocumentInfo(), pdf.PdfCoreOptions()
        info.title = "t"
        with self.assertRaisesRegex(TypeError, "can't build String from 'bytes'"):
            info.title = b"x"
        self.assertEqual(info.title, "t")
        info.title = None
        self.assertIsNone(info.title)
        with self.assertRaisesRegex(TypeError, "integer argument expected, got 'bool'"):
            core.jpeg_quality = True
        with self.assertRaisesRegex(OverflowError, "out of the INT32 range"):
            core.jpeg_quality = 2 ** 31
        with self.assertRaisesRegex(TypeError, "can't build PdfComplianceVersion value from 'int'"):
            core.pdf_compliance = 0
        member = list(imaging.PdfComplianceVersion)[-1]
        core.pdf_compliance = member
        self.assertIs(core.pdf_compliance, member)
        with self.assertRaisesRegex(AttributeError, "does not support deletion of 'jpeg_quality' property"):
            del core.jpeg_quality


class ExportOptionsTest(unittest.TestCase):
    def test_the_export_options_take_the_format_types(self):
        options = imaging.imageoptions
        rasterization = options.EpsRasterizationOptions()
        rasterization.preview_to_export = eps.EpsPreviewFormat.WMF
        self.assertIs(rasterization.preview_to_export, eps.EpsPreviewFormat.WMF)
        svg_options = options.SvgOptions()
        svg_options.color_type = svg.SvgColorMode.CMYK
        self.assertIs(svg_options.color_type, svg.SvgColorMode.CMYK)
        pdf_options = options.PdfOptions()
        info, core = pdf.PdfDocumentInfo(), pdf.PdfCoreOptions()
        info.author = "a"
        pdf_options.pdf_document_info, pdf_options.pdf_core_options = info, core
        self.assertEqual(pdf_options.pdf_document_info.author, "a")
        self.assertIs(type(pdf_options.pdf_core_options), pdf.PdfCoreOptions)

    def test_a_python_callback_kept_by_the_options_outlives_the_callers_reference(self):
        # Lent for the call: the options keep a reference of their own (a
        # fresh interpreter, as a borrowed one would be read after it died).
        done = procs.run_python("""
            import gc, sys
            import zorvik.imaging as imaging
            svg = imaging.fileformats.svg

            class Keeper(svg.ISvgResourceKeeperCallback):
                pass

            options = imaging.imageoptions.SvgOptions()
            keeper = Keeper()
            options.callback = keeper
            before = sys.getrefcount(keeper)
            del keeper
            gc.collect()
            kept = options.callback
            print(type(kept).__name__, sys.getrefcount(kept) == before)
            del kept
            options.callback = None
            print(options.callback)
            """)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        self.assertEqual(done.stdout.decode().split(), ["Keeper", "True", "None"])

    def test_a_managed_keeper_comes_back_as_the_interface(self):
        options = imaging.imageoptions.SvgOptions()
        options.callback = svg.SvgResourceKeeperCallback()
        self.assertIs(type(options.callback), svg.ISvgResourceKeeperCallback)
        with self.assertRaisesRegex(TypeError, "can't build ISvgResourceKeeperCallback value from 'int'"):
            options.callback = 1


class ForwardCallbackTest(unittest.TestCase):
    def test_the_flag_takes_the_managed_output(self):
        keeper = svg.SvgResourceKeeperCallback()
        for data, flag, expected in [(b"abc", [False], [True]), (None, [True], [False]),
                                     (b"", [True, "kept"], [False, "kept"])]:
            with self.subTest(data=data, flag=list(flag)):
                self.assertEqual(keeper.on_image_resource_ready(data, svg.SvgImageType.PNG, "a.png", flag), "a.png")
                self.assertEqual(flag, expected)
        # A bound interface reaches its own table, whose entry leaves the
        # output at the 0 it was given.
        options = imaging.imageoptions.SvgOptions()
        options.callback = keeper
        flag = [True]
        options.callback.on_image_resource_ready(b"abc", svg.SvgImageType.PNG, "a.png", flag)
        self.assertEqual(flag, [False])

    def test_the_flag_must_be_a_list_holding_a_bool(self):
        keeper = svg.SvgResourceKeeperCallback()
        for flag, text in [((True,), "argument should be list contains default value, not 'tuple'"),
                           ([], "argument should be list contains default value, not 'list'"),
                           ([1], "can't build bool from 'int'")]:
            with self.subTest(flag=flag):
                with self.assertRaisesRegex(TypeError, text):
                    keeper.on_image_resource_ready(b"x", svg.SvgImageType.PNG, "a.png", flag)
        with self.assertRaisesRegex(TypeError, "can't build SvgImageType value from 'int'"):
            keeper.on_image_resource_ready(b"x", 1, "a.png", [True])

    def test_a_managed_error_leaves_the_flag_as_it_was(self):
        keeper = svg.SvgResourceKeeperCallback()
        flag = [False]
        standin.throw_next(wrapper_class("SvgResourceKeeperCallback"), "call_000_OnImageResourceReady",
                           "System.InvalidOperationException", "refused")
        try:
            with self.assertRaisesRegex(RuntimeError, "refused"):
                keeper.on_image_resource_ready(b"abc", svg.SvgImageType.PNG, "a.png", flag)
        finally:
            standin.clear_throws()
        self.assertEqual(flag, [False])

    def test_unbound_and_unimplemented_members(self):
        with self.assertRaisesRegex(TypeError, "Can't directly instantiate the "
                                               "'zorvik.imaging.fileformats.svg.ISvgResourceKeeperCallback' abstract "
                                               "class. 'zorvik.imaging.fileformats.svg.ISvgResourceKeeperCallback' "
                                               "must be subclassed."):
            svg.ISvgResourceKeeperCallback()
        unbound = svg.ISvgResourceKeeperCallback.__new__(svg.ISvgResourceKeeperCallback)
        with self.assertRaisesRegex(NotImplementedError, "^the method cannot be invoked on an object that is not "
                                                         "bound to clr object$"):
            unbound.on_svg_document_ready(b"", "x")
        # The slots of the interface type itself say "the clr object".
        for slot in (repr, hash, lambda obj: obj == obj):
            with self.subTest(slot=slot):
                with self.assertRaisesRegex(NotImplementedError, "not bound to the clr object"):
                    slot(unbound)

        class Partial(svg.ISvgResourceKeeperCallback):
            pass

        with self.assertRaisesRegex(NotImplementedError,
                                    "'on_font_resource_ready' abstract method should be implemented in subclasses"):
            Partial().on_font_resource_ready(None)


class ReverseCallbackTest(unittest.TestCase):
    """The managed side calling a Python keeper through positions 101-103."""

    def keeper(self, **members):
        return type("Keeper", (svg.ISvgResourceKeeperCallback,), members)()

    def image_ready(self, impl, data=None, image_type=1, name=None, value=True):
        """(answer, changed, new value, result view, failure text) of one call."""
        changed, new_value = ctypes.c_int32(-1), ctypes.c_int32(-1)
        words = [new_reference(data) if data is not None else 0, image_type,
                 new_reference(name) if name is not None else 0, int(value),
                 ctypes.addressof(changed), ctypes.addressof(new_value)]
        answer, result, text = standin.reverse_call(ON_IMAGE, impl, *words)
        return answer, changed.value, new_value.value, string_view(result), text

    def test_the_signatures_of_the_positions(self):
        for position, params, result, words, slots in [
                (ON_IMAGE, ["PyObject*", "int32_t", "PyObject*", "int32_t", "int32_t*", "int32_t*"], "PyStringArg",
                 6, 6),
                (ON_FONT, ["void*"], "", 1, 2),
                (ON_DOCUMENT, ["PyObject*", "PyObject*"], "PyStringArg", 2, 3)]:
            with self.subTest(position):
                signature = standin.reverse_signature(position)
                self.assertEqual((signature.params, signature.result, signature.words, signature.slots),
                                 (params, result, words, slots))

    def test_item_0_read_back_by_identity(self):
        def storing(item):
            def method(self, data, image_type, name, flag):
                if item is not Ellipsis:
                    flag[0] = item
                return "n"
            return method

        cases = [
            # (what the method stores, value passed, (answer, changed, new value) or failure text)
            (Ellipsis, True, (1, 0, -1)),
            (True, True, (1, 0, -1)),  # the same bool again is no change
            (False, True, (1, 1, 0)),
            (True, False, (1, 1, 1)),
            (1, True, "can't build bool from 'int'"),
        ]
        for item, value, expected in cases:
            with self.subTest(item=item, value=value):
                answer, changed, new_value, _, text = self.image_ready(self.keeper(on_image_resource_ready=storing(item)),
                                                                       value=value)
                if isinstance(expected, str):
                    self.assertEqual(answer, 0)
                    self.assertIn(expected, text)
                else:
                    self.assertEqual((answer, changed, new_value), expected)

    def test_an_emptied_list_fails(self):
        impl = self.keeper(on_image_resource_ready=lambda self, data, image_type, name, flag: flag.clear())
        answer, changed, _, _, text = self.image_ready(impl)
        self.assertEqual((answer, changed), (0, -1))
        self.assertIn("IndexError: list index out of range", text)

    def test_arguments(self):
        seen = []
        impl = self.keeper(on_image_resource_ready=lambda self, *args: seen.append(args),
                           on_svg_document_ready=lambda self, *args: seen.append(args))
        data, name = bytearray(b"img"), "a.png"
        self.assertEqual(self.image_ready(impl, data, 2, name, False)[0], 1)
        html = bytearray(b"<svg/>")
        self.assertEqual(standin.reverse_call(ON_DOCUMENT, impl, new_reference(html), 0)[0], 1)
        (given, member, given_name, flag), (page, no_name) = seen
        self.assertIs(given, data)
        self.assertIs(member, svg.SvgImageType.BMP)
        self.assertIs(given_name, name)
        self.assertEqual(flag, [False])
        self.assertIs(page, html)
        self.assertIsNone(no_name)

    def test_null_objects_without_an_error_are_none(self):
        # At 101 and 103 (a fresh interpreter: a null argument would reach
        # the Python call itself).
        done = procs.run_python("""
            import test_eps_svg as t
            seen = []
            test = t.ReverseCallbackTest()
            impl = test.keeper(on_image_resource_ready=lambda self, *args: seen.append(args[:3]),
                               on_svg_document_ready=lambda self, *args: seen.append(args))
            print(test.image_ready(impl)[0], t.standin.reverse_call(t.ON_DOCUMENT, impl, 0, 0)[0])
            print(seen)
            """)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        self.assertEqual(done.stdout.decode().splitlines(),
                         ["1 1", "[(None, <SvgImageType.PNG: 1>, None), (None, None)]"])

    def test_an_image_type_that_is_no_member_fails(self):
        name = "a.png"
        before = sys.getrefcount(name)
        answer, _, _, _, text = self.image_ready(self.keeper(on_image_resource_ready=lambda *args: None),
                                                 image_type=9, name=name)
        self.assertEqual(answer, 0)
        self.assertIn("ValueError", text)
        self.assertEqual(sys.getrefcount(name), before)  # the name it never reached is released

    def test_results_are_string_views(self):
        for returned, expected in [(None, (-1,)), ("ok", (2,)), (b"ok", "can't build String from 'bytes'")]:
            impl = self.keeper(on_image_resource_ready=lambda self, *args: returned,
                               on_svg_document_ready=lambda self, *args: returned)
            with self.subTest(returned=returned):
                image = self.image_ready(impl)
                document = standin.reverse_call(ON_DOCUMENT, impl, 0, 0)
                if isinstance(expected, str):
                    self.assertEqual((image[0], document[0]), (0, 0))
                    self.assertIn(expected, image[4])
                    self.assertIn(expected, document[2])
                else:
                    self.assertEqual((image[0], document[0]), (1, 1))
                    self.assertEqual(image[3][0], expected[0])
                    self.assertEqual(string_view(document[1])[0], expected[0])

    def test_the_font_callback_gets_the_args_and_its_result_is_ignored(self):
        seen = []
        impl = self.keeper(on_font_resource_ready=lambda self, args: seen.append(args) or 5)
        live = standin.live_handles()
        args = standin.new_model_object(wrapper_class("FontStoringArgs"))
        self.assertEqual(standin.reverse_call(ON_FONT, impl, args)[0], 1)
        self.assertEqual(standin.reverse_call(ON_FONT, impl, 0)[0], 1)
        self.assertIs(type(seen[0]), svg.FontStoringArgs)
        self.assertIsNone(seen[1])
        del seen[:]
        self.assertEqual(standin.live_handles(), live)

    def test_a_keeper_that_overrides_one_member_fails_the_others(self):
        impl = self.keeper(on_svg_document_ready=lambda self, html, name: None)
        self.assertIn("'on_image_resource_ready' abstract method should be implemented in subclasses",
                      self.image_ready(impl)[4])
        self.assertIn("'on_font_resource_ready' abstract method should be implemented in subclasses",
                      standin.reverse_call(ON_FONT, impl, 0)[2])
        self.assertEqual(standin.reverse_call(ON_DOCUMENT, impl, 0, 0)[0], 1)


class FontStoringArgsTest(unittest.TestCase):
    def test_property_refusals(self):
        args = svg.FontStoringArgs()
        with self.assertRaisesRegex(TypeError, "can't build FontStoreType value from 'int'"):
            args.font_store_type = 1
        with self.assertRaisesRegex(TypeError, "can't build bool from 'int'"):
            args.dispose_stream = 1
        with self.assertRaisesRegex(AttributeError, "'zorvik.imaging.fileformats.svg.FontStoringArgs' object does "
                                                    "not support deletion of 'font_file_uri' property"):
            del args.font_file_uri
        args.font_store_type = svg.FontStoreType.EMBEDDED
        self.assertIs(args.font_store_type, svg.FontStoreType.EMBEDDED)


if __name__ == "__main__":
    unittest.main()
