# The managed namespace Zorvik.Imaging.FileFormats.Dng: the DNG image, whose
# raw decoder's values are in the decoder namespace.  One dict literal, read
# with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.Dng",
    "enumerations": [],
    "types": [
        {
            # Only the managed side makes DNG images (Python code casts a
            # loaded image to one), and no member takes or returns one by
            # this type: no constructors, no converters.  Its own size and
            # format properties stand in for Image's.
            "name": "DngImage",
            "code": "679E5428",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "RasterCachedImage",
            "disposable": True,
            "entry_count": 11,
            "entries": [
                ("get_BitsPerPixel", "i32", ("self",)),
                ("get_Height", "i32", ("self",)),
                ("get_Width", "i32", ("self",)),
                ("get_FileFormat", "u64", ("self",)),
                ("get_ImgData", "handle", ("self",)),
                ("set_ImgData", "void", ("self", "handle")),
            ],
            "constructors": [
            ],
            "methods": [
            ],
            "properties": [
                {"python": "bits_per_pixel", "get": "get_BitsPerPixel", "set": None, "value": "int32"},
                {"python": "height", "get": "get_Height", "set": None, "value": "int32"},
                {"python": "width", "get": "get_Width", "set": None, "value": "int32"},
                {"python": "file_format", "get": "get_FileFormat", "set": None, "value": "FileFormat"},
                {"python": "img_data", "get": "get_ImgData", "set": "set_ImgData", "value": "RawData"},
            ],
            "statics": [
            ],
        },
    ],
}
