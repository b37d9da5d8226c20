# The managed namespace Zorvik.Imaging.Exif: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.Exif",
    "enumerations": [],
    # Python-implementable interfaces of a later subsystem: their places in the
    # reverse-entry table, entries in table order.
    "pending_interfaces": {
        "IHasExifData": {"code": "0C85B788", "reverse_entries": [
            "pafn_000_get_exif_data", "pafn_000_set_exif_data",
        ]},
        "IHasJpegExifData": {"code": "0C62112B", "reverse_entries": [
            "pafn_000_get_exif_data", "pafn_000_set_exif_data",
        ]},
    },
}
