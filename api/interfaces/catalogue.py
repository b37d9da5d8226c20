# The managed namespace Zorvik.Imaging.Interfaces: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.Interfaces",
    "enumerations": [],
    # Python-implementable interfaces of a later subsystem: their places in the
    # reverse-entry table, entries in table order.
    "pending_interfaces": {
        "IObjectWithSizeF": {"code": "48AB0898", "reverse_entries": [
            "pafn_000_get_size_f", "pafn_000_get_width_f", "pafn_000_get_height_f",
        ]},
    },
}
