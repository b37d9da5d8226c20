# The managed namespace Zorvik.Imaging.FileFormats.Jpeg2000: the codec
# enumeration (whose converters the JPEG 2000 export options use too) and the
# JPEG 2000 image.  One dict literal, read with ast.literal_eval by
# tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.Jpeg2000",
    "enumerations": [
        {
            "name": "Jpeg2000Codec",
            "code": "51E53A14",
            "base": "IntEnum",
            "underlying": "Int32",
            "converters": "both",
            "member_count": 3,
            "members": [
                ("J2K", 0), ("JP2", 1), ("JPT", 2),
            ],
        },
    ],
    "types": [
        {
            # The keyword of the lone raster image (constructor 7 and
            # create_from_image) is image, beside it raster_image: as the
            # managed parameters are named.  No method group continues into a
            # base's.  Validity sources in order: own table, RasterCachedImage
            # (base), disposable protocol.
            "name": "Jpeg2000Image",
            "code": "600E9320",
            "kind": "class",
            "converters": "to_python",
            "builtins": "class",
            "base": "RasterCachedImage",
            "disposable": True,
            "entry_count": 36,
            "entries": [
                ("ctor_000_Jpeg2000Image", "handle", ("string",)),
                ("ctor_001_Jpeg2000Image", "handle", ("string", "i32")),
                ("ctor_002_Jpeg2000Image", "handle", ("variant",)),
                ("ctor_003_Jpeg2000Image", "handle", ("variant", "i32")),
                ("ctor_004_Jpeg2000Image", "handle", ("i32", "i32")),
                ("ctor_005_Jpeg2000Image", "handle", ("i32", "i32", "handle")),
                ("ctor_006_Jpeg2000Image", "handle", ("i32", "i32", "i32")),
                ("ctor_007_Jpeg2000Image", "handle", ("handle",)),
                ("ctor_008_Jpeg2000Image", "handle", ("handle", "i32")),
                ("call_000_CreateFromFileWithBpp", "handle", ("string", "i32")),
                ("call_000_CreateFromStream", "handle", ("variant",)),
                ("call_000_CreateFromStreamWithBpp", "handle", ("variant", "i32")),
                ("call_000_CreateWithWidthHeight", "handle", ("i32", "i32")),
                ("call_000_CreateWithWidthHeightOptions", "handle", ("i32", "i32", "handle")),
                ("call_000_CreateWithWidthHeightBitscount", "handle", ("i32", "i32", "i32")),
                ("call_000_CreateFromImage", "handle", ("handle",)),
                ("call_000_CreateFromImageWithBpp", "handle", ("handle", "i32")),
                ("call_000_GetOriginalOptions", "handle", ("self",)),
                ("get_FileFormat", "u64", ("self",)),
                ("get_RawDataFormat", "handle", ("self",)),
                ("get_RawLineSize", "i32", ("self",)),
                ("get_Width", "i32", ("self",)),
                ("get_Height", "i32", ("self",)),
                ("get_BitsPerPixel", "i32", ("self",)),
                ("get_HorizontalResolution", "f64", ("self",)),
                ("set_HorizontalResolution", "void", ("self", "f64")),
                ("get_VerticalResolution", "f64", ("self",)),
                ("set_VerticalResolution", "void", ("self", "f64")),
                ("get_Comments", "handle", ("self",)),
                ("set_Comments", "void", ("self", "variant")),
                ("get_Codec", "i32", ("self",)),
            ],
            "constructors": [
                {"entry": "ctor_000_Jpeg2000Image", "params": [("path", "string")]},
                {"entry": "ctor_001_Jpeg2000Image", "params": [("path", "string"), ("bits_per_pixel", "int32")]},
                {"entry": "ctor_002_Jpeg2000Image", "params": [("stream", "stream")]},
                {"entry": "ctor_003_Jpeg2000Image", "params": [("stream", "stream"), ("bits_per_pixel", "int32")]},
                {"entry": "ctor_004_Jpeg2000Image", "params": [("width", "int32"), ("height", "int32")]},
                {"entry": "ctor_005_Jpeg2000Image", "params": [("width", "int32"), ("height", "int32"), ("options", "Jpeg2000Options")]},
                {"entry": "ctor_006_Jpeg2000Image", "params": [("width", "int32"), ("height", "int32"), ("bits_count", "int32")]},
                {"entry": "ctor_007_Jpeg2000Image", "params": [("image", "RasterImage")]},
                {"entry": "ctor_008_Jpeg2000Image", "params": [("raster_image", "RasterImage"), ("bits_per_pixel", "int32")]},
            ],
            "methods": [
                {"python": "create_from_file_with_bpp", "kind": "static", "overloads": [
                    {"entry": "call_000_CreateFromFileWithBpp", "params": [("path", "string"), ("bits_per_pixel", "int32")], "result": "Jpeg2000Image"},
                ]},
                {"python": "create_from_stream", "kind": "static", "overloads": [
                    {"entry": "call_000_CreateFromStream", "params": [("stream", "stream")], "result": "Jpeg2000Image"},
                ]},
                {"python": "create_from_stream_with_bpp", "kind": "static", "overloads": [
                    {"entry": "call_000_CreateFromStreamWithBpp", "params": [("stream", "stream"), ("bits_per_pixel", "int32")], "result": "Jpeg2000Image"},
                ]},
                {"python": "create_with_width_height", "kind": "static", "overloads": [
                    {"entry": "call_000_CreateWithWidthHeight", "params": [("width", "int32"), ("height", "int32")], "result": "Jpeg2000Image"},
                ]},
                {"python": "create_with_width_height_options", "kind": "static", "overloads": [
                    {"entry": "call_000_CreateWithWidthHeightOptions", "params": [("width", "int32"), ("height", "int32"), ("options", "Jpeg2000Options")], "result": "Jpeg2000Image"},
                ]},
                {"python": "create_with_width_height_bitscount", "kind": "static", "overloads": [
                    {"entry": "call_000_CreateWithWidthHeightBitscount", "params": [("width", "int32"), ("height", "int32"), ("bits_count", "int32")], "result": "Jpeg2000Image"},
                ]},
                {"python": "create_from_image", "kind": "static", "overloads": [
                    {"entry": "call_000_CreateFromImage", "params": [("image", "RasterImage")], "result": "Jpeg2000Image"},
                ]},
                {"python": "create_from_image_with_bpp", "kind": "static", "overloads": [
                    {"entry": "call_000_CreateFromImageWithBpp", "params": [("raster_image", "RasterImage"), ("bits_per_pixel", "int32")], "result": "Jpeg2000Image"},
                ]},
                {"python": "get_original_options", "kind": "noargs", "overloads": [
                    {"entry": "call_000_GetOriginalOptions", "params": [], "result": "ImageOptionsBase"},
                ]},
            ],
            "properties": [
                {"python": "file_format", "get": "get_FileFormat", "set": None, "value": "FileFormat"},
                {"python": "raw_data_format", "get": "get_RawDataFormat", "set": None, "value": "PixelDataFormat"},
                {"python": "raw_line_size", "get": "get_RawLineSize", "set": None, "value": "int32"},
                {"python": "width", "get": "get_Width", "set": None, "value": "int32"},
                {"python": "height", "get": "get_Height", "set": None, "value": "int32"},
                {"python": "bits_per_pixel", "get": "get_BitsPerPixel", "set": None, "value": "int32"},
                {"python": "horizontal_resolution", "get": "get_HorizontalResolution", "set": "set_HorizontalResolution", "value": "double"},
                {"python": "vertical_resolution", "get": "get_VerticalResolution", "set": "set_VerticalResolution", "value": "double"},
                {"python": "comments", "get": "get_Comments", "set": "set_Comments", "value": "array:B3A70401"},
                {"python": "codec", "get": "get_Codec", "set": None, "value": "Jpeg2000Codec"},
            ],
            "statics": [
            ],
        },
    ],
}
