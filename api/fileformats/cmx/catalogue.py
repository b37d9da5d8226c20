# The managed namespace Zorvik.Imaging.FileFormats.Cmx: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.Cmx",
    "enumerations": [],
    # Python-implementable interfaces of a later subsystem: their places in the
    # reverse-entry table, entries in table order.
    "pending_interfaces": {
        "ICmxImage": {"code": "2D5AEADC", "reverse_entries": [
            "pafn_000_get_cmx_page", "pafn_000_get_size_f", "pafn_000_get_width_f", "pafn_000_get_height_f",
        ]},
    },
}
