# The managed namespace Zorvik.Imaging.FileFormats.Png: the two codec
# enumerations (whose converters the PNG export options use too) and the PNG
# image.  One dict literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.Png",
    "enumerations": [
        {
            # 1 and 5 name no colour type.
            "name": "PngColorType",
            "code": "E1ECAA3A",
            "base": "IntEnum",
            "underlying": "Int32",
            "converters": "both",
            "member_count": 5,
            "members": [
                ("GRAYSCALE", 0), ("TRUECOLOR", 2), ("INDEXED_COLOR", 3), ("GRAYSCALE_WITH_ALPHA", 4),
                ("TRUECOLOR_WITH_ALPHA", 6),
            ],
        },
        {
            "name": "PngFilterType",
            "code": "8C17A934",
            "base": "IntEnum",
            "underlying": "Int32",
            "converters": "both",
            "member_count": 6,
            "members": [
                ("NONE", 0), ("SUB", 1), ("UP", 2), ("AVG", 3), ("PAETH", 4), ("ADAPTIVE", 5),
            ],
        },
    ],
    "types": [
        {
            # Each method has one signature: the inherited get_modify_date,
            # get_default_options and get_original_options take the same
            # parameters, so no group continues into a base's.  Validity
            # sources in order: own table, RasterCachedImage (base), disposable
            # protocol.
            "name": "PngImage",
            "code": "333D727D",
            "kind": "class",
            "converters": "to_python",
            "builtins": "class",
            "base": "RasterCachedImage",
            "disposable": True,
            "entry_count": 43,
            "entries": [
                ("ctor_000_PngImage", "handle", ("i32", "i32")),
                ("ctor_001_PngImage", "handle", ("string",)),
                ("ctor_002_PngImage", "handle", ("handle",)),
                ("ctor_003_PngImage", "handle", ("string", "i32")),
                ("ctor_004_PngImage", "handle", ("handle", "i32")),
                ("ctor_005_PngImage", "handle", ("variant",)),
                ("ctor_006_PngImage", "handle", ("i32", "i32", "i32")),
                ("ctor_007_PngImage", "handle", ("handle", "i32", "i32")),
                ("call_000_CreateWithWidthHeight", "handle", ("i32", "i32")),
                ("call_000_CreateFromImage", "handle", ("handle",)),
                ("call_000_CreateFromFileWithColorType", "handle", ("string", "i32")),
                ("call_000_CreateFromImageWithColorType", "handle", ("handle", "i32")),
                ("call_000_CreateFromStream", "handle", ("variant",)),
                ("call_000_CreateWithWidthHeightColorType", "handle", ("i32", "i32", "i32")),
                ("call_000_CreateWithWidthHeightOptions", "handle", ("handle", "i32", "i32")),
                ("call_000_GetModifyDate", "object", ("self", "i32")),
                ("call_000_GetDefaultOptions", "handle", ("self", "variant")),
                ("call_000_GetOriginalOptions", "handle", ("self",)),
                ("get_BitsPerPixel", "i32", ("self",)),
                ("get_Height", "i32", ("self",)),
                ("get_HorizontalResolution", "f64", ("self",)),
                ("set_HorizontalResolution", "void", ("self", "f64")),
                ("get_RawDataFormat", "handle", ("self",)),
                ("get_VerticalResolution", "f64", ("self",)),
                ("set_VerticalResolution", "void", ("self", "f64")),
                ("get_Width", "i32", ("self",)),
                ("get_HasTransparentColor", "i32", ("self",)),
                ("set_HasTransparentColor", "void", ("self", "i32")),
                ("get_HasAlpha", "i32", ("self",)),
                ("get_TransparentColor", "handle", ("self",)),
                ("set_TransparentColor", "void", ("self", "variant")),
                ("get_HasBackgroundColor", "i32", ("self",)),
                ("set_HasBackgroundColor", "void", ("self", "i32")),
                ("get_BackgroundColor", "handle", ("self",)),
                ("set_BackgroundColor", "void", ("self", "variant")),
                ("get_Interlaced", "i32", ("self",)),
                ("get_IsInterlaced", "i32", ("self",)),
                ("get_FileFormat", "u64", ("self",)),
            ],
            "constructors": [
                {"entry": "ctor_000_PngImage", "params": [("width", "int32"), ("height", "int32")]},
                {"entry": "ctor_001_PngImage", "params": [("path", "string")]},
                {"entry": "ctor_002_PngImage", "params": [("raster_image", "RasterImage")]},
                {"entry": "ctor_003_PngImage", "params": [("path", "string"), ("color_type", "PngColorType")]},
                {"entry": "ctor_004_PngImage", "params": [("raster_image", "RasterImage"), ("color_type", "PngColorType")]},
                {"entry": "ctor_005_PngImage", "params": [("stream", "stream")]},
                {"entry": "ctor_006_PngImage", "params": [("width", "int32"), ("height", "int32"), ("color_type", "PngColorType")]},
                {"entry": "ctor_007_PngImage", "params": [("png_options", "PngOptions"), ("width", "int32"), ("height", "int32")]},
            ],
            "methods": [
                {"python": "create_with_width_height", "kind": "static", "overloads": [
                    {"entry": "call_000_CreateWithWidthHeight", "params": [("width", "int32"), ("height", "int32")], "result": "PngImage"},
                ]},
                {"python": "create_from_image", "kind": "static", "overloads": [
                    {"entry": "call_000_CreateFromImage", "params": [("raster_image", "RasterImage")], "result": "PngImage"},
                ]},
                {"python": "create_from_file_with_color_type", "kind": "static", "overloads": [
                    {"entry": "call_000_CreateFromFileWithColorType", "params": [("path", "string"), ("color_type", "PngColorType")], "result": "PngImage"},
                ]},
                {"python": "create_from_image_with_color_type", "kind": "static", "overloads": [
                    {"entry": "call_000_CreateFromImageWithColorType", "params": [("raster_image", "RasterImage"), ("color_type", "PngColorType")], "result": "PngImage"},
                ]},
                {"python": "create_from_stream", "kind": "static", "overloads": [
                    {"entry": "call_000_CreateFromStream", "params": [("stream", "stream")], "result": "PngImage"},
                ]},
                {"python": "create_with_width_height_color_type", "kind": "static", "overloads": [
                    {"entry": "call_000_CreateWithWidthHeightColorType", "params": [("width", "int32"), ("height", "int32"), ("color_type", "PngColorType")], "result": "PngImage"},
                ]},
                {"python": "create_with_width_height_options", "kind": "static", "overloads": [
                    {"entry": "call_000_CreateWithWidthHeightOptions", "params": [("png_options", "PngOptions"), ("width", "int32"), ("height", "int32")], "result": "PngImage"},
                ]},
                {"python": "get_modify_date", "kind": "instance", "overloads": [
                    {"entry": "call_000_GetModifyDate", "params": [("use_default", "bool")], "result": "object"},
                ]},
                {"python": "get_default_options", "kind": "instance", "overloads": [
                    {"entry": "call_000_GetDefaultOptions", "params": [("args", "array:AB001DF4")], "result": "ImageOptionsBase"},
                ]},
                {"python": "get_original_options", "kind": "noargs", "overloads": [
                    {"entry": "call_000_GetOriginalOptions", "params": [], "result": "ImageOptionsBase"},
                ]},
            ],
            "properties": [
                {"python": "bits_per_pixel", "get": "get_BitsPerPixel", "set": None, "value": "int32"},
                {"python": "height", "get": "get_Height", "set": None, "value": "int32"},
                {"python": "horizontal_resolution", "get": "get_HorizontalResolution", "set": "set_HorizontalResolution", "value": "double"},
                {"python": "raw_data_format", "get": "get_RawDataFormat", "set": None, "value": "PixelDataFormat"},
                {"python": "vertical_resolution", "get": "get_VerticalResolution", "set": "set_VerticalResolution", "value": "double"},
                {"python": "width", "get": "get_Width", "set": None, "value": "int32"},
                {"python": "has_transparent_color", "get": "get_HasTransparentColor", "set": "set_HasTransparentColor", "value": "bool"},
                {"python": "has_alpha", "get": "get_HasAlpha", "set": None, "value": "bool"},
                {"python": "transparent_color", "get": "get_TransparentColor", "set": "set_TransparentColor", "value": "Color"},
                {"python": "has_background_color", "get": "get_HasBackgroundColor", "set": "set_HasBackgroundColor", "value": "bool"},
                {"python": "background_color", "get": "get_BackgroundColor", "set": "set_BackgroundColor", "value": "Color"},
                {"python": "interlaced", "get": "get_Interlaced", "set": None, "value": "bool"},
                {"python": "is_interlaced", "get": "get_IsInterlaced", "set": None, "value": "bool"},
                {"python": "file_format", "get": "get_FileFormat", "set": None, "value": "FileFormat"},
            ],
            "statics": [
            ],
        },
    ],
}
