# The managed namespace Zorvik.Imaging.FileFormats.Gif: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.Gif",
    "enumerations": [],
    # Python-implementable interfaces of a later subsystem: their places in the
    # reverse-entry table, entries in table order.
    "pending_interfaces": {
        "IGifBlock": {"code": "25ABDF58", "reverse_entries": ["mtfn_000_save"]},
        "IGifBlockLoaderDescriptor": {"code": "B7E998CC", "reverse_entries": [
            "mtfn_000_can_load", "mtfn_000_load",
        ]},
    },
}
