# The managed namespace Zorvik.Imaging.MagicWand.ImageMasks: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.MagicWand.ImageMasks",
    "enumerations": [],
    # Python-implementable interfaces of a later subsystem: their places in the
    # reverse-entry table, entries in table order.
    "pending_interfaces": {
        "IImageMask": {"code": "3717FD8A", "reverse_entries": [
            "mtfn_000_is_opaque", "mtfn_000_is_transparent", "mtfn_000_get_byte_opacity", "mtfn_000_clone",
            "pafn_000_get_source", "pafn_000_get_width", "pafn_000_get_height", "pafn_000_get_bounds",
            "pafn_000_get_selection_bounds",
        ]},
    },
}
