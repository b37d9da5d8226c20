"""The XMP packets, packages and value types through the stand-in's packet
model: a packet serialised to bytes and rebuilt (any text in any of its
places, line breaks and markup included, read back as it was), the two ColorMode
enumerations and Font types kept apart, Python values the managed side
keeps, and the Photoshop colour mode refusing a value it cannot read."""
import gc
import struct
import unittest
import weakref
from xml.parsers import expat

import _core_objects as native
import zorvik.imaging as imaging
from support import standin
from support.leaks import setUpModule, tearDownModule  # noqa: F401

xmp = imaging.xmp
colorant = xmp.types.complex.colorant
photoshop = xmp.schemas.photoshop
DublinCorePackage = xmp.schemas.dublincore.DublinCorePackage
PHOTOSHOP_CLASS = "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_Xmp.WrpNs_Schemas.WrpNs_Photoshop.WrpCs_Photosho_EFEA33D1"
PACKET_CLASS = "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_Xmp.WrpCs_XmpPacke_5352BCBE"
PACKAGE_CLASS = "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_Xmp.WrpCs_XmpPacka_3A5D7F72"
DUBLIN_CORE_CLASS = "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_Xmp.WrpNs_Schemas.WrpNs_DublinCore.WrpCs_DublinCo_6CEB8A91"


class XmlValue(xmp.IXmlValue):
    def get_xml_value(self):
        return "<rdf:li>kept</rdf:li>"


class Representation(xmp.types.IXmpType):
    def get_xmp_representation(self):
        return "represented"


def dublin_core_packet():
    packet = xmp.XmpPacketWrapper(xmp.XmpHeaderPi("guid-1"), xmp.XmpTrailerPi(False), xmp.XmpMeta("toolkit 1"))
    package = DublinCorePackage()
    package.set_title("A <title> & more")
    package.add_value("dc:format", "image/x-test")
    packet.add_package(package)
    return packet


# Texts that the packet must write so that it reads them back, and so that an
# XML reader takes them as they are: line breaks, a carriage return (an XML
# reader takes a raw one as a line feed), a tab (an XML reader takes a raw
# one in an attribute as a space), markup (a ">" in a raw key ends the name),
# non-ASCII text.
TEXTS = ["two\nlines", "two\r\nlines\r\n", "carriage\rreturn", "tab\tstop",
         "<b a='1'>bold</b> & \"quoted\" &amp;", "\u00e9 \u4e2d \U0001F600\n"]
# The places of a packet a text goes into, each with the packet's other
# texts plain: the header's GUID, the meta element's toolkit, a package's
# prefix, namespace, key and value.
PLACES = ("guid", "toolkit", "prefix", "namespace", "key", "value")
PLAIN = dict(guid="g", toolkit="t", prefix="ns", namespace="urn:example", key="k", value="v")


def packet_of(texts):
    packet = xmp.XmpPacketWrapper(xmp.XmpHeaderPi(texts["guid"]), xmp.XmpTrailerPi(True),
                                  xmp.XmpMeta(texts["toolkit"]))
    package = xmp.schemas.xmpbaseschema.XmpBasicPackage(texts["prefix"], texts["namespace"])
    package.add_value(texts["key"], texts["value"])
    packet.add_package(package)
    return packet


def xml_read(text):
    """The attributes of each element and its text, as an XML reader takes
    them (no namespaces: the packet's prefixes are its own)."""
    attributes, contents, open_elements = {}, {}, []
    parser = expat.ParserCreate()

    def start(name, attrs):
        attributes[name], contents[name] = attrs, ""
        open_elements.append(name)

    def data(chars):
        contents[open_elements[-1]] += chars
    parser.StartElementHandler, parser.CharacterDataHandler = start, data
    parser.EndElementHandler = lambda name: open_elements.pop()
    parser.Parse(text, True)
    return attributes, contents


class PacketRoundTripTest(unittest.TestCase):
    def test_every_text_reads_back_from_the_bytes(self):
        for text in TEXTS:
            for place in PLACES:
                with self.subTest(text=text, place=place):
                    packet = packet_of(dict(PLAIN, **{place: text}))
                    rebuilt = xmp.XmpPacketWrapper(bytes(packet.bytes))
                    package = rebuilt.packages[0]
                    (key,) = package.keys
                    read = dict(guid=rebuilt.header_pi.guid, toolkit=rebuilt.meta.adobe_xmp_toolkit,
                                prefix=package.prefix, namespace=package.namespace_uri, key=key)
                    if place == "value":  # the rebuilt packet's own text, its key plain
                        read["value"] = xml_read(rebuilt.get_xml_value())[1][PLAIN["key"]]
                    self.assertEqual(read[place], text)
                    self.assertEqual((package.count, package.contains_key(text if place == "key" else PLAIN["key"])),
                                     (1, True))
                    self.assertEqual(rebuilt.bytes, packet.bytes)  # the value too
                    if place in ("toolkit", "namespace", "value"):
                        # The packet is XML where its names are: a reader of
                        # it takes the text as it is.
                        attributes, contents = xml_read(packet.get_xml_value())
                        self.assertEqual({"toolkit": attributes["x:xmpmeta"]["x:xmptk"],
                                          "namespace": attributes["rdf:Description"]["xmlns:ns"],
                                          "value": contents["k"]}[place], text)

    def test_a_python_value_with_line_breaks_reads_back_as_its_text(self):
        class Lines(xmp.IXmlValue):
            def get_xml_value(self):
                return "<rdf:Seq>\r\n<rdf:li>a</rdf:li>\n</rdf:Seq>"
        packet = packet_of(PLAIN)
        packet.packages[0].set_value("ns:lines", Lines())
        rebuilt = xmp.XmpPacketWrapper(bytes(packet.bytes))
        expected = packet_of(PLAIN)
        expected.packages[0].add_value("ns:lines", Lines().get_xml_value())
        self.assertEqual(rebuilt.get_xml_value(), expected.get_xml_value())

    def test_bytes_rebuild_the_packet(self):
        packet = dublin_core_packet()
        data = packet.bytes
        self.assertIsInstance(data, bytearray)
        self.assertEqual(bytes(data).decode("utf-8"), packet.get_xml_value())
        rebuilt = xmp.XmpPacketWrapper(bytes(data))
        self.assertEqual(rebuilt.packages_count, 1)
        self.assertEqual([(p.namespace_uri, p.count) for p in rebuilt.packages], [(xmp.Namespaces.DUBLIN_CORE, 2)])
        self.assertEqual(rebuilt.header_pi.guid, "guid-1")
        self.assertEqual(rebuilt.meta.adobe_xmp_toolkit, "toolkit 1")
        self.assertFalse(rebuilt.trailer_pi.is_writable)
        self.assertEqual(rebuilt.get_xml_value(), packet.get_xml_value())
        package = rebuilt.get_package(xmp.Namespaces.DUBLIN_CORE)
        self.assertIs(type(package), xmp.XmpPackage)  # a result is exactly its declared type
        self.assertEqual((package.count, package.prefix), (2, "dc"))
        self.assertTrue(package.contains_key("dc:title"))
        typed = DublinCorePackage._cast_to(package)
        self.assertEqual(typed.status, 1)
        self.assertIs(type(typed.value), DublinCorePackage)
        self.assertIn("<dc:title>A &lt;title&gt; &amp; more</dc:title>", rebuilt.get_xml_value())

    def test_packet_keeps_its_packages_in_order(self):
        packet = xmp.XmpPacketWrapper()
        first, second = DublinCorePackage(), xmp.schemas.pdf.PdfPackage()
        for package in (first, second):
            packet.add_package(package)
        self.assertEqual(packet.packages_count, 2)
        self.assertEqual(list(packet.packages), [first, second])
        self.assertTrue(packet.contains_package(xmp.Namespaces.PDF))
        text = packet.get_xml_value()
        self.assertLess(text.index(xmp.Namespaces.DUBLIN_CORE), text.index(xmp.Namespaces.PDF))
        packet.remove_package(first)
        self.assertEqual(packet.packages_count, 1)
        self.assertIsNone(packet.get_package(xmp.Namespaces.DUBLIN_CORE))
        self.assertEqual(list(packet.packages), [second])
        packet.clear_packages()
        self.assertEqual(packet.packages_count, 0)
        self.assertEqual(len(packet.packages), 0)

    def test_unknown_text_is_refused(self):
        with self.assertRaises(RuntimeError) as raised:
            xmp.XmpPacketWrapper(b"<not xmp>\n")
        self.assertIn("System.FormatException", str(raised.exception))

    def test_the_image_bases_present_xmp_data(self):
        self.assertIn("xmp_data", vars(imaging.Image))
        self.assertIn("xmp_data", vars(imaging.ImageOptionsBase))


class KeptPythonValuesTest(unittest.TestCase):
    def test_values_outlive_their_last_python_reference(self):
        # The managed side takes its own reference: the values still render
        # through their reverse entries after Python dropped them.
        package = DublinCorePackage()
        xml_value, representation = XmlValue(), Representation()
        watched = weakref.ref(xml_value)
        package.set_value("dc:rights", xml_value)
        package.set_value("dc:source", representation)
        del xml_value, representation
        gc.collect()
        self.assertIsNotNone(watched())
        packet = xmp.XmpPacketWrapper()
        packet.add_package(package)
        text = packet.get_xml_value()
        self.assertIn("<dc:rights><rdf:li>kept</rdf:li></dc:rights>", text)
        self.assertIn("<dc:source>represented</dc:source>", text)
        # Replacing the value drops the reference.
        package.add_value("dc:rights", "plain")
        gc.collect()
        self.assertIsNone(watched())

    def test_releasing_the_package_drops_its_values(self):
        package = DublinCorePackage()
        value = XmlValue()
        watched = weakref.ref(value)
        package.set_value("dc:rights", value)
        del value, package
        gc.collect()
        self.assertIsNone(watched())


class HostileValuesTest(unittest.TestCase):
    def test_a_value_clearing_its_package_while_rendered(self):
        package = DublinCorePackage()

        class Clearing(xmp.IXmlValue):
            def get_xml_value(self):
                package.clear()
                return "<cleared/>"
        package.set_value("dc:a", Clearing())
        package.add_value("dc:b", "kept while rendering")
        packet = xmp.XmpPacketWrapper()
        packet.add_package(package)
        text = packet.get_xml_value()
        self.assertIn("<dc:a><cleared/></dc:a>", text)
        self.assertIn("<dc:b>kept while rendering</dc:b>", text)
        self.assertEqual(package.count, 0)

    def test_failing_and_wrong_python_values(self):
        class Failing(xmp.IXmlValue):
            def get_xml_value(self):
                raise ValueError("no text")

        class Number(xmp.types.IXmpType):
            def get_xmp_representation(self):
                return 5
        for value, text in ((Failing(), "no text"), (Number(), "can't build String from 'int'"),
                            (type("Empty", (xmp.IXmlValue,), {})(), "'get_xml_value' abstract method")):
            with self.subTest(type(value).__name__):
                package = DublinCorePackage()
                package.set_value("dc:a", value)
                packet = xmp.XmpPacketWrapper()
                packet.add_package(package)
                with self.assertRaises(RuntimeError) as raised:
                    packet.get_xml_value()
                self.assertIn(text, str(raised.exception))

    def test_a_package_over_another_object_is_refused(self):
        foreign = native.wrap("sealed", standin.new_object("Zorvik.Standin.Thing", "not a package"), xmp.XmpPackage)
        packet = xmp.XmpPacketWrapper()
        with self.assertRaises(RuntimeError) as raised:
            packet.add_package(foreign)
        self.assertIn("System.InvalidCastException", str(raised.exception))
        self.assertEqual(packet.packages_count, 0)


class DistinctTypesTest(unittest.TestCase):
    def test_two_color_modes_and_two_fonts(self):
        cases = [(colorant, photoshop, "ColorMode"), (xmp.types.complex.font, imaging, "Font")]
        for one_module, other_module, name in cases:
            with self.subTest(name):
                one, other = getattr(one_module, name), getattr(other_module, name)
                self.assertIsNot(one, other)
                self.assertFalse(issubclass(one, other) or issubclass(other, one))
        self.assertEqual(xmp.types.complex.font.Font.__module__, "zorvik.imaging.xmp.types.complex.font")
        self.assertEqual(list(colorant.ColorMode), [colorant.ColorMode.CMYK, colorant.ColorMode.RGB,
                                                    colorant.ColorMode.LAB])
        self.assertEqual(photoshop.ColorMode.LAB_COLOR, 9)

    def test_one_color_mode_is_refused_where_the_other_is_expected(self):
        package = photoshop.PhotoshopPackage()
        with self.assertRaises(TypeError) as raised:
            package.set_color_mode(colorant.ColorMode.RGB)
        self.assertEqual(str(raised.exception), "can't build ColorMode value from 'ColorMode'")
        package.set_color_mode(photoshop.ColorMode.RGB)

    def test_one_font_is_refused_where_the_other_is_expected(self):
        with self.assertRaises(TypeError):
            imaging.Font(xmp.types.complex.font.Font(), imaging.FontStyle.BOLD)

    def test_value_type_declares_text_first(self):
        self.assertEqual([(m.name, m.value) for m in xmp.types.XmpValueType], [("TEXT", 3), ("ELEMENT", 1)])


class PhotoshopColorModeTest(unittest.TestCase):
    def test_an_unreadable_value_fails_instead_of_passing_zero(self):
        # A member of the type whose integer cannot be read as a byte.
        package = photoshop.PhotoshopPackage()
        for value in (int.__new__(photoshop.ColorMode, -1), int.__new__(photoshop.ColorMode, 256)):
            with self.subTest(int(value)):
                called = standin.entries_called(lambda: self.assertRaises(OverflowError, package.set_color_mode,
                                                                          value), PHOTOSHOP_CLASS)
                self.assertEqual(called, [])


class OverloadRoutingTest(unittest.TestCase):
    def test_packet_constructors(self):
        cases = [
            ((), "ctor_001_XmpPacketWrapper"),
            ((None,), "ctor_002_XmpPacketWrapper"),  # no header and no empty list: the bytes form
            ((None, None, None), "ctor_000_XmpPacketWrapper"),
            ((b"",), "ctor_002_XmpPacketWrapper"),
        ]
        for arguments, entry in cases:
            with self.subTest(arguments=arguments):
                self.assertEqual(standin.entries_called(lambda: xmp.XmpPacketWrapper(*arguments), PACKET_CLASS),
                                 [entry])
        with self.assertRaises(TypeError) as raised:
            xmp.XmpPacketWrapper(xmp.XmpHeaderPi())
        # One text per overload, in the order tried.
        self.assertEqual(raised.exception.args[0], [
            "function missing required argument 'trailer' (pos 2)", "function takes at most 0 arguments (1 given)",
            "can't build byte[] from 'zorvik.imaging.xmp.XmpHeaderPi'"])

    def test_add_value_takes_the_schemas_own_entry_then_the_packages(self):
        package = DublinCorePackage()
        self.assertEqual(standin.entries_called(lambda: package.add_value("k", "v"), DUBLIN_CORE_CLASS),
                         ["call_000_AddValue"])
        self.assertEqual(standin.entries_called(lambda: package.add_value("k", package), PACKAGE_CLASS),
                         ["call_001_AddValue"])
        with self.assertRaises(TypeError) as raised:
            package.add_value(5, "v")
        self.assertEqual(raised.exception.args[0], ["can't build String from 'int'", "can't build String from 'int'"])
        dicom = xmp.schemas.dicom.DicomPackage()  # no add_value of its own: the package's
        self.assertEqual(standin.entries_called(lambda: dicom.add_value("k", "v"), PACKAGE_CLASS),
                         ["call_000_AddValue"])

    def test_equals_tries_its_own_overload_then_the_element_bases(self):
        meta = xmp.XmpMeta()
        with self.assertRaises(TypeError) as raised:
            meta.equals(5)
        self.assertEqual(raised.exception.args[0], ["can't build XmpMeta value from 'int'",
                                                    "can't build XmpElementBase value from 'int'"])

    def test_set_value_takes_an_xml_value_first(self):
        package = DublinCorePackage()
        self.assertEqual(standin.entries_called(lambda: package.set_value("k", XmlValue()), PACKAGE_CLASS),
                         ["call_000_SetValue"])
        self.assertEqual(standin.entries_called(lambda: package.set_value("k", Representation()), PACKAGE_CLASS),
                         ["call_001_SetValue"])
        with self.assertRaises(TypeError) as raised:
            package.set_value("k", 5)
        self.assertEqual(raised.exception.args[0], ["can't build IXmlValue value from 'int'",
                                                    "can't build IXmpType value from 'int'"])


POSITIONS = {standin.reverse_signature(position).name: position for position in range(132)}


class MetadataContainerTest(unittest.TestCase):
    """The reverse entries through which the managed side reaches a Python
    metadata container and XMP data holder."""

    def call(self, name, impl, *words):
        return standin.reverse_call(POSITIONS["rwpPy_" + name], impl, *words)

    def container(self, **members):
        return type("Container", (imaging.IMetadataContainer,), members)()

    def test_try_set_metadata(self):
        seen = []
        impl = self.container(try_set_metadata=lambda self, metadata: seen.append(metadata) or True)
        answer, data, text = self.call("mtfn_EE7C83D5_IMetadataContainer_000_try_set_metadata", impl, 0, 0)
        self.assertEqual((answer, struct.unpack("<i", data[:4])[0]), (1, 1), text)
        self.assertEqual(seen, [None])
        refusing = self.container(try_set_metadata=lambda self, metadata: 1)
        answer, _, text = self.call("mtfn_EE7C83D5_IMetadataContainer_000_try_set_metadata", refusing, 0, 0)
        self.assertEqual(answer, 0)
        self.assertIn("can't build bool from 'int'", text)

    def test_exif_and_xmp_data_properties(self):
        packet = xmp.XmpPacketWrapper()
        cases = [
            # (entry, value read, expected: a handle stored or the error text)
            ("pafn_EE7C83D5_IMetadataContainer_000_get_exif_data", None, 0),
            ("pafn_EE7C83D5_IMetadataContainer_000_get_exif_data", 5, "can't build ExifData value from 'int'"),
            ("pafn_EE7C83D5_IMetadataContainer_000_get_xmp_data", None, 0),
            ("pafn_EE7C83D5_IMetadataContainer_000_get_xmp_data", packet, None),
            ("pafn_EE7C83D5_IMetadataContainer_000_get_xmp_data", 5, "can't build XmpPacketWrapper value from 'int'"),
            ("pafn_EB392988_IHasXmpData_000_get_xmp_data", 5, "can't build XmpPacketWrapper value from 'int'"),
        ]
        for name, value, expected in cases:
            with self.subTest(name=name, value=value):
                members = {"exif_data": property(lambda self: value), "xmp_data": property(lambda self: value)}
                base = imaging.IMetadataContainer if "Container" in name else xmp.IHasXmpData
                impl = type("Holder", (base,), members)()
                answer, data, text = self.call(name, impl)
                if isinstance(expected, str):
                    self.assertEqual(answer, 0)
                    self.assertIn(expected, text)
                    continue
                self.assertEqual(answer, 1, text)
                handle = struct.unpack("<Q", data[:8])[0]
                self.assertEqual(handle == 0, expected == 0)
                if handle:  # handed out to the managed side: a wrapper takes it back
                    self.assertEqual(native.wrap("sealed", handle, xmp.XmpPacketWrapper), packet)
        standin.release_recently_kept()

    def test_setters_assign_the_wrapped_value(self):
        for name in ("pafn_EE7C83D5_IMetadataContainer_000_set_exif_data",
                     "pafn_EE7C83D5_IMetadataContainer_000_set_xmp_data",
                     "pafn_EB392988_IHasXmpData_000_set_xmp_data"):
            with self.subTest(name):
                seen = []
                setter = property(lambda self: None, lambda self, value: seen.append(value))
                base = imaging.IMetadataContainer if "Container" in name else xmp.IHasXmpData
                impl = type("Holder", (base,), {"exif_data": setter, "xmp_data": setter})()
                answer, _, text = self.call(name, impl, 0)
                self.assertEqual(answer, 1, text)
                self.assertEqual(seen, [None])
        handle = standin.new_model_object(PACKET_CLASS)
        seen = []
        impl = type("Holder", (xmp.IHasXmpData,), {"xmp_data": property(None, lambda self, v: seen.append(v))})()
        answer, _, text = self.call("pafn_EB392988_IHasXmpData_000_set_xmp_data", impl, handle)
        self.assertEqual(answer, 1, text)
        self.assertIs(type(seen[0]), xmp.XmpPacketWrapper)


class MisspeltNamesTest(unittest.TestCase):
    def test_the_managed_spellings_are_kept(self):
        basic = xmp.schemas.xmpbaseschema.XmpBasicPackage()
        basic.set_rating(choise=1)
        self.assertRaises(TypeError, lambda: basic.set_rating(choice=1))
        self.assertIsNone(basic.set_identifier(idenfifier=["a", "b"]))
        self.assertRaises(TypeError, lambda: basic.set_identifier(identifier=["a"]))
        self.assertTrue(hasattr(xmp.schemas.xmpdm.XmpDynamicMediaPackage, "set_alblum"))
        self.assertTrue(hasattr(xmp.types.complex.resourceevent.ResourceEvent, "sofware_agent_name"))
        self.assertTrue(hasattr(xmp.schemas.xmprm.XmpRightsManagementPackage, "set_marked_as_right_management"))
        self.assertTrue(hasattr(xmp.types.basic.XmpDate, "ISO_8601_FORMAT"))
        self.assertTrue(hasattr(xmp.schemas.xmpdm.AudioChannelType, "audio51"))

    def test_try_get_value_fills_its_list_when_it_answers_false(self):
        package = DublinCorePackage()
        out = ["before"]
        self.assertFalse(package.try_get_value("dc:none", out))
        self.assertEqual(out, [None])


if __name__ == "__main__":
    unittest.main()
