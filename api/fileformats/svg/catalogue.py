# The managed namespace Zorvik.Imaging.FileFormats.Svg: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.Svg",
    "enumerations": [],
    # Python-implementable interfaces of a later subsystem: their places in the
    # reverse-entry table, entries in table order.
    "pending_interfaces": {
        "ISvgResourceKeeperCallback": {"code": "5919C175", "reverse_entries": [
            "mtfn_000_on_image_resource_ready", "mtfn_000_on_font_resource_ready",
            "mtfn_000_on_svg_document_ready",
        ]},
    },
}
