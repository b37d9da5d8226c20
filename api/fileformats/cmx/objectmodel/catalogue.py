# The managed namespace Zorvik.Imaging.FileFormats.Cmx.ObjectModel: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.Cmx.ObjectModel",
    "enumerations": [],
    # Python-implementable interfaces of a later subsystem: their places in the
    # reverse-entry table, entries in table order.
    "pending_interfaces": {
        "ICmxContainer": {"code": "45F83997", "reverse_entries": ["pafn_000_get_elements"]},
    },
}
