# The managed namespace Zorvik.Imaging.FileFormats.Tiff.InstanceFactory: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.Tiff.InstanceFactory",
    "enumerations": [],
    # Python-implementable interfaces of a later subsystem: their places in the
    # reverse-entry table, entries in table order.
    "pending_interfaces": {
        "ITiffTagCreator": {"code": "2F210684", "reverse_entries": ["mtfn_000_create_instance"]},
    },
}
