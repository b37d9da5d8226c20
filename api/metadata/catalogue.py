# The managed namespace Zorvik.Imaging.Metadata: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.Metadata",
    "enumerations": [],
    "types": [
        # No members of its own: a Python implementation is never called back.
        {
            "name": "IImageMetadataFormat",
            "code": "ADF7AF13",
            "kind": "interface",
            "converters": "both",
            "builtins": "interface",
            "entry_count": 6,
            "entries": [],
            "bases": [],
            "methods": [],
            "properties": [],
        },
        {
            "name": "ImageMetadata",
            "code": "7F3ED675",
            "kind": "class",
            "base": None,
            "converters": "to_python",
            "builtins": "class",
            "entry_count": 10,
            "entries": [
                ("call_000_TrySetMetadata", "i32", ("self", "variant")),
                ("get_ExifData", "handle", ("self",)),
                ("set_ExifData", "void", ("self", "handle")),
                ("get_XmpData", "handle", ("self",)),
                ("set_XmpData", "void", ("self", "handle")),
            ],
            "constructors": [],
            "methods": [
                {
                    "python": "try_set_metadata",
                    "kind": "instance",
                    "overloads": [
                        {
                            "entry": "call_000_TrySetMetadata",
                            "params": [("metadata", "IImageMetadataFormat")],
                            "result": "bool",
                        },
                    ],
                },
            ],
            "properties": [
                {"python": "exif_data", "get": "get_ExifData", "set": "set_ExifData", "value": "ExifData"},
                {
                    "python": "xmp_data",
                    "get": "get_XmpData",
                    "set": "set_XmpData",
                    "value": "XmpPacketWrapper",
                },
            ],
            "statics": [],
        },
    ],
}
