# The managed namespace Zorvik.Imaging.FileFormats.Core.VectorPaths: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.Core.VectorPaths",
    "enumerations": [],
    # Python-implementable interfaces of a later subsystem: their places in the
    # reverse-entry table, entries in table order.
    "pending_interfaces": {
        "IVectorPathData": {"code": "78182CE0", "reverse_entries": [
            "pafn_000_get_paths", "pafn_000_set_paths", "pafn_000_get_version", "pafn_000_set_version",
            "pafn_000_get_is_disabled", "pafn_000_set_is_disabled", "pafn_000_get_is_not_linked",
            "pafn_000_set_is_not_linked", "pafn_000_get_is_inverted", "pafn_000_set_is_inverted",
        ]},
    },
}
