# The managed namespace Zorvik.Imaging.FileFormats.Avif: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.Avif",
    "enumerations": [],
    "types": [
        {
            # Validity sources in order: own table, RasterCachedImage (base), disposable protocol.
            "name": "AvifImage",
            "code": "9A2C3065",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "RasterCachedImage",
            "disposable": True,
            "entry_count": 10,
            "entries": [
                ("ctor_000_AvifImage", "handle", ()),
                ("get_BitsPerPixel", "i32", ("self",)),
                ("get_Width", "i32", ("self",)),
                ("get_Height", "i32", ("self",)),
                ("get_FileFormat", "u64", ("self",)),
            ],
            "constructors": [
                {"entry": "ctor_000_AvifImage", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "bits_per_pixel", "get": "get_BitsPerPixel", "set": None, "value": "int32"},
                {"python": "width", "get": "get_Width", "set": None, "value": "int32"},
                {"python": "height", "get": "get_Height", "set": None, "value": "int32"},
                {"python": "file_format", "get": "get_FileFormat", "set": None, "value": "FileFormat"},
            ],
            "statics": [
            ],
        },
    ],
}
