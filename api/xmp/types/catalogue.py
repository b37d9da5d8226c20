# The managed namespace Zorvik.Imaging.Xmp.Types: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.Xmp.Types",
    "enumerations": [],
    # Python-implementable interfaces of a later subsystem: their places in the
    # reverse-entry table, entries in table order.
    "pending_interfaces": {
        "IXmpType": {"code": "41249D74", "reverse_entries": ["mtfn_000_get_xmp_representation"]},
    },
}
