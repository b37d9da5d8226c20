# The managed namespace Zorvik.Imaging.Masking.Result: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.Masking.Result",
    "enumerations": [],
    # Python-implementable interfaces of a later subsystem: their places in the
    # reverse-entry table, entries in table order.
    "pending_interfaces": {
        "IMaskingLayer": {"code": "63E88C98", "reverse_entries": [
            "mtfn_000_get_image", "mtfn_000_get_mask", "pafn_000_get_object_number",
        ]},
    },
}
