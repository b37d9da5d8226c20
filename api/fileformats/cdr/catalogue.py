# The managed namespace Zorvik.Imaging.FileFormats.Cdr: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.Cdr",
    "enumerations": [],
    # Python-implementable interfaces of a later subsystem: their places in the
    # reverse-entry table, entries in table order.
    "pending_interfaces": {
        "ICdrImage": {"code": "26F903BB", "reverse_entries": ["pafn_000_get_cdr_document"]},
    },
}
