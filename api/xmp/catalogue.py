# The managed namespace Zorvik.Imaging.Xmp: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.Xmp",
    "enumerations": [],
    # Python-implementable interfaces of a later subsystem: their places in the
    # reverse-entry table, entries in table order.
    "pending_interfaces": {
        "IHasXmpData": {"code": "EB392988", "reverse_entries": [
            "pafn_000_get_xmp_data", "pafn_000_set_xmp_data",
        ]},
        "IXmlValue": {"code": "0E967259", "reverse_entries": ["mtfn_000_get_xml_value"]},
    },
}
