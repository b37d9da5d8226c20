# The managed namespace Zorvik.Imaging.FileFormats.Eps: the EPS image, its
# load and export options and its preview formats.  One dict literal, read
# with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.Eps",
    "enumerations": [
        {
            # Declared out of value order: iteration follows the declaration.
            "name": "EpsPreviewFormat",
            "code": "D236CFCE",
            "base": "IntEnum",
            "underlying": "UInt64",
            "converters": "both",
            "member_count": 4,
            "members": [
                ("DEFAULT", 0), ("TIFF", 32), ("WMF", 32768), ("PHOTOSHOP_THUMBNAIL", 8),
            ],
        },
    ],
    "types": [
        {
            # No member returns or takes one: an EpsImage comes from its casts
            # of a loaded image. Its methods have no twin on an ancestor, so
            # the validity sources are the own table, VectorImage (base) and
            # the disposable protocol.
            "name": "EpsImage",
            "code": "9CD9B9AD",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "VectorImage",
            "disposable": True,
            "entry_count": 24,
            "entries": [
                ("call_000_CacheData", "void", ("self",)),
                ("call_000_GetPreviewImages", "void", ("self", "out_variant")),
                ("call_000_GetPreviewImage", "handle", ("self", "u64")),
                ("call_000_SetPalette", "void", ("self", "variant", "i32")),
                ("get_PreviewImageCount", "i32", ("self",)),
                ("get_PreviewImages", "handle", ("self",)),
                ("get_FileFormat", "u64", ("self",)),
                ("get_EpsType", "i16", ("self",)),
                ("get_HasRasterPreview", "i32", ("self",)),
                ("get_BitsPerPixel", "i32", ("self",)),
                ("get_WidthF", "f32", ("self",)),
                ("get_HeightF", "f32", ("self",)),
                ("get_IsCached", "i32", ("self",)),
                ("get_PostScriptVersion", "object", ("self",)),
                ("get_Title", "object", ("self",)),
                ("get_Creator", "object", ("self",)),
                ("get_CreationDate", "object", ("self",)),
                ("get_BoundingBox", "handle", ("self",)),
                ("get_BoundingBoxPx", "handle", ("self",)),
            ],
            "constructors": [
            ],
            "methods": [
                {"python": "cache_data", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_CacheData", "params": [], "result": "none"},
                 ],
                },
                {"python": "get_preview_images", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_GetPreviewImages", "params": [], "result": "iterable:98B5B8CE"},
                 ],
                },
                {"python": "get_preview_image", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_GetPreviewImage", "params": [("format", "EpsPreviewFormat")], "result": "Image"},
                 ],
                },
                {"python": "set_palette", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetPalette", "params": [("palette", "IColorPalette"), ("update_colors", "bool")], "result": "none"},
                 ],
                },
            ],
            "properties": [
                {"python": "preview_image_count", "get": "get_PreviewImageCount", "set": None, "value": "int32"},
                {"python": "preview_images", "get": "get_PreviewImages", "set": None, "value": "array:98B5B8CE"},
                {"python": "file_format", "get": "get_FileFormat", "set": None, "value": "FileFormat"},
                {"python": "eps_type", "get": "get_EpsType", "set": None, "value": "EpsType"},
                {"python": "has_raster_preview", "get": "get_HasRasterPreview", "set": None, "value": "bool"},
                {"python": "bits_per_pixel", "get": "get_BitsPerPixel", "set": None, "value": "int32"},
                {"python": "width_f", "get": "get_WidthF", "set": None, "value": "float"},
                {"python": "height_f", "get": "get_HeightF", "set": None, "value": "float"},
                {"python": "is_cached", "get": "get_IsCached", "set": None, "value": "bool"},
                {"python": "post_script_version", "get": "get_PostScriptVersion", "set": None, "value": "string"},
                {"python": "title", "get": "get_Title", "set": None, "value": "string"},
                {"python": "creator", "get": "get_Creator", "set": None, "value": "string"},
                # Text or a date, as the managed property's builder makes it.
                {"python": "creation_date", "get": "get_CreationDate", "set": None, "value": "object"},
                {"python": "bounding_box", "get": "get_BoundingBox", "set": None, "value": "RectangleF"},
                {"python": "bounding_box_px", "get": "get_BoundingBoxPx", "set": None, "value": "Rectangle"},
            ],
            "statics": [
            ],
        },
        {
            "name": "EpsLoadOptions",
            "code": "65605977",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "LoadOptions",
            "entry_count": 6,
            "entries": [
                ("ctor_000_EpsLoadOptions", "handle", ()),
            ],
            "constructors": [
                {"entry": "ctor_000_EpsLoadOptions", "params": []},
            ],
            "methods": [
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
        {
            "name": "EpsOptions",
            "code": "7B339207",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "ImageOptionsBase",
            "disposable": True,
            "entry_count": 8,
            "entries": [
                ("ctor_000_EpsOptions", "handle", ()),
                ("get_SubType", "i16", ("self",)),
                ("set_SubType", "void", ("self", "i16")),
            ],
            "constructors": [
                {"entry": "ctor_000_EpsOptions", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "sub_type", "get": "get_SubType", "set": "set_SubType", "value": "EpsType"},
            ],
            "statics": [
            ],
        },
    ],
}
