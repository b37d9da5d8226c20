# The managed namespace Zorvik.Imaging.FileFormats.Webp: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.Webp",
    "enumerations": [],
    # Python-implementable interfaces of a later subsystem: their places in the
    # reverse-entry table, entries in table order.
    "pending_interfaces": {
        "IFrame": {"code": "611106FD", "reverse_entries": [
            "pafn_000_get_left", "pafn_000_set_left", "pafn_000_get_top", "pafn_000_set_top",
            "pafn_000_get_duration", "pafn_000_set_duration",
        ]},
    },
}
