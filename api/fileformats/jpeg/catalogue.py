# The managed namespace Zorvik.Imaging.FileFormats.Jpeg: the five codec
# enumerations, the JFIF segment and JPEG-LS preset parameters (whose
# converters the JPEG export options use too) and the JPEG image.  One dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.Jpeg",
    "enumerations": [
        {
            "name": "JfifDensityUnits",
            "code": "B35474BB",
            "base": "IntEnum",
            "underlying": "Byte",
            "converters": "both",
            "member_count": 3,
            "members": [
                ("NO_UNITS", 0), ("PIXELS_PER_INCH", 1), ("PIXELS_PER_CM", 2),
            ],
        },
        {
            "name": "JpegCompressionColorMode",
            "code": "1D248508",
            "base": "IntEnum",
            "underlying": "Int32",
            "converters": "both",
            "member_count": 6,
            "members": [
                ("GRAYSCALE", 0), ("Y_CB_CR", 1), ("CMYK", 2), ("YCCK", 3), ("RGB", 4), ("AUTO", 5),
            ],
        },
        {
            "name": "JpegCompressionMode",
            "code": "6008BB5D",
            "base": "IntEnum",
            "underlying": "Int32",
            "converters": "both",
            "member_count": 4,
            "members": [
                ("BASELINE", 0), ("PROGRESSIVE", 1), ("LOSSLESS", 2), ("JPEG_LS", 3),
            ],
        },
        {
            "name": "JpegLsInterleaveMode",
            "code": "862B60C7",
            "base": "IntEnum",
            "underlying": "Int32",
            "converters": "both",
            "member_count": 3,
            "members": [
                ("NONE", 0), ("LINE", 1), ("SAMPLE", 2),
            ],
        },
        {
            "name": "SampleRoundingMode",
            "code": "BACD9CBD",
            "base": "IntEnum",
            "underlying": "Int32",
            "converters": "both",
            "member_count": 2,
            "members": [
                ("EXTRAPOLATE", 0), ("TRUNCATE", 1),
            ],
        },
    ],
    "types": [
        {
            # The thumbnail reads back exactly as a RasterImage whatever the
            # managed object's class.  Its state is its own table alone.
            "name": "JFIFData",
            "code": "96B2CDF0",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "entry_count": 16,
            "entries": [
                ("ctor_000_JFIFData", "handle", ()),
                ("get_DensityUnits", "u8", ("self",)),
                ("set_DensityUnits", "void", ("self", "u8")),
                ("get_Thumbnail", "handle", ("self",)),
                ("set_Thumbnail", "void", ("self", "handle")),
                ("get_Version", "i16", ("self",)),
                ("set_Version", "void", ("self", "i16")),
                ("get_XDensity", "i16", ("self",)),
                ("set_XDensity", "void", ("self", "i16")),
                ("get_YDensity", "i16", ("self",)),
                ("set_YDensity", "void", ("self", "i16")),
            ],
            "constructors": [
                {"entry": "ctor_000_JFIFData", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "density_units", "get": "get_DensityUnits", "set": "set_DensityUnits", "value": "JfifDensityUnits"},
                {"python": "thumbnail", "get": "get_Thumbnail", "set": "set_Thumbnail", "value": "RasterImage"},
                {"python": "version", "get": "get_Version", "set": "set_Version", "value": "int16"},
                {"python": "x_density", "get": "get_XDensity", "set": "set_XDensity", "value": "int16"},
                {"python": "y_density", "get": "get_YDensity", "set": "set_YDensity", "value": "int16"},
            ],
            "statics": [
            ],
        },
        {
            "name": "JpegLsPresetCodingParameters",
            "code": "3D99BAFC",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "entry_count": 16,
            "entries": [
                ("ctor_000_JpegLsPresetCodingParameters", "handle", ()),
                ("get_MaximumSampleValue", "i32", ("self",)),
                ("set_MaximumSampleValue", "void", ("self", "i32")),
                ("get_Threshold1", "i32", ("self",)),
                ("set_Threshold1", "void", ("self", "i32")),
                ("get_Threshold2", "i32", ("self",)),
                ("set_Threshold2", "void", ("self", "i32")),
                ("get_Threshold3", "i32", ("self",)),
                ("set_Threshold3", "void", ("self", "i32")),
                ("get_ResetValue", "i32", ("self",)),
                ("set_ResetValue", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_JpegLsPresetCodingParameters", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "maximum_sample_value", "get": "get_MaximumSampleValue", "set": "set_MaximumSampleValue", "value": "int32"},
                {"python": "threshold1", "get": "get_Threshold1", "set": "set_Threshold1", "value": "int32"},
                {"python": "threshold2", "get": "get_Threshold2", "set": "set_Threshold2", "value": "int32"},
                {"python": "threshold3", "get": "get_Threshold3", "set": "set_Threshold3", "value": "int32"},
                {"python": "reset_value", "get": "get_ResetValue", "set": "set_ResetValue", "value": "int32"},
            ],
            "statics": [
            ],
        },
        {
            # Its own members only: get_original_options, remove_metadata and
            # set_resolution take what the bases' take, so each stays a single
            # own overload, and the shadowed properties bind its own entries.
            # Validity sources in order: own table, RasterCachedImage (base),
            # disposable protocol.
            "name": "JpegImage",
            "code": "B23003F4",
            "kind": "class",
            "converters": "to_python",
            "builtins": "class",
            "base": "RasterCachedImage",
            "disposable": True,
            "entry_count": 41,
            "entries": [
                ("ctor_000_JpegImage", "handle", ("string",)),
                ("ctor_001_JpegImage", "handle", ("variant",)),
                ("ctor_002_JpegImage", "handle", ("handle",)),
                ("ctor_003_JpegImage", "handle", ("i32", "i32")),
                ("ctor_004_JpegImage", "handle", ("handle", "i32", "i32")),
                ("call_000_CreateFromStream", "handle", ("variant",)),
                ("call_000_CreateFromImage", "handle", ("handle",)),
                ("call_000_GetOriginalOptions", "handle", ("self",)),
                ("call_000_RemoveMetadata", "void", ("self",)),
                ("call_000_SetResolution", "void", ("self", "f64", "f64")),
                ("get_FileFormat", "u64", ("self",)),
                ("get_JpegOptions", "handle", ("self",)),
                ("get_BitsPerPixel", "i32", ("self",)),
                ("get_Comment", "object", ("self",)),
                ("set_Comment", "void", ("self", "string")),
                ("get_ExifData", "handle", ("self",)),
                ("set_ExifData", "void", ("self", "handle")),
                ("get_Height", "i32", ("self",)),
                ("get_HorizontalResolution", "f64", ("self",)),
                ("set_HorizontalResolution", "void", ("self", "f64")),
                ("get_Jfif", "handle", ("self",)),
                ("set_Jfif", "void", ("self", "handle")),
                ("get_RawDataFormat", "handle", ("self",)),
                ("get_VerticalResolution", "f64", ("self",)),
                ("set_VerticalResolution", "void", ("self", "f64")),
                ("get_Width", "i32", ("self",)),
                ("get_RgbColorProfile", "handle", ("self",)),
                ("set_RgbColorProfile", "void", ("self", "handle")),
                ("get_CmykColorProfile", "handle", ("self",)),
                ("set_CmykColorProfile", "void", ("self", "handle")),
                ("get_DestinationRgbColorProfile", "handle", ("self",)),
                ("set_DestinationRgbColorProfile", "void", ("self", "handle")),
                ("get_DestinationCmykColorProfile", "handle", ("self",)),
                ("set_DestinationCmykColorProfile", "void", ("self", "handle")),
                ("get_IgnoreEmbeddedColorProfile", "i32", ("self",)),
                ("set_IgnoreEmbeddedColorProfile", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_JpegImage", "params": [("path", "string")]},
                {"entry": "ctor_001_JpegImage", "params": [("stream", "stream")]},
                {"entry": "ctor_002_JpegImage", "params": [("raster_image", "RasterImage")]},
                {"entry": "ctor_003_JpegImage", "params": [("width", "int32"), ("height", "int32")]},
                {"entry": "ctor_004_JpegImage", "params": [("jpeg_options", "JpegOptions"), ("width", "int32"), ("height", "int32")]},
            ],
            "methods": [
                {"python": "create_from_stream", "kind": "static", "overloads": [
                    {"entry": "call_000_CreateFromStream", "params": [("stream", "stream")], "result": "JpegImage"},
                ]},
                {"python": "create_from_image", "kind": "static", "overloads": [
                    {"entry": "call_000_CreateFromImage", "params": [("raster_image", "RasterImage")], "result": "JpegImage"},
                ]},
                {"python": "get_original_options", "kind": "noargs", "overloads": [
                    {"entry": "call_000_GetOriginalOptions", "params": [], "result": "ImageOptionsBase"},
                ]},
                {"python": "remove_metadata", "kind": "noargs", "overloads": [
                    {"entry": "call_000_RemoveMetadata", "params": [], "result": "none"},
                ]},
                {"python": "set_resolution", "kind": "instance", "overloads": [
                    {"entry": "call_000_SetResolution", "params": [("dpi_x", "double"), ("dpi_y", "double")], "result": "none"},
                ]},
            ],
            "properties": [
                {"python": "file_format", "get": "get_FileFormat", "set": None, "value": "FileFormat"},
                {"python": "jpeg_options", "get": "get_JpegOptions", "set": None, "value": "JpegOptions"},
                {"python": "bits_per_pixel", "get": "get_BitsPerPixel", "set": None, "value": "int32"},
                {"python": "comment", "get": "get_Comment", "set": "set_Comment", "value": "string"},
                {"python": "exif_data", "get": "get_ExifData", "set": "set_ExifData", "value": "JpegExifData"},
                {"python": "height", "get": "get_Height", "set": None, "value": "int32"},
                {"python": "horizontal_resolution", "get": "get_HorizontalResolution", "set": "set_HorizontalResolution", "value": "double"},
                {"python": "jfif", "get": "get_Jfif", "set": "set_Jfif", "value": "JFIFData"},
                {"python": "raw_data_format", "get": "get_RawDataFormat", "set": None, "value": "PixelDataFormat"},
                {"python": "vertical_resolution", "get": "get_VerticalResolution", "set": "set_VerticalResolution", "value": "double"},
                {"python": "width", "get": "get_Width", "set": None, "value": "int32"},
                {"python": "rgb_color_profile", "get": "get_RgbColorProfile", "set": "set_RgbColorProfile", "value": "StreamSource"},
                {"python": "cmyk_color_profile", "get": "get_CmykColorProfile", "set": "set_CmykColorProfile", "value": "StreamSource"},
                {"python": "destination_rgb_color_profile", "get": "get_DestinationRgbColorProfile", "set": "set_DestinationRgbColorProfile", "value": "StreamSource"},
                {"python": "destination_cmyk_color_profile", "get": "get_DestinationCmykColorProfile", "set": "set_DestinationCmykColorProfile", "value": "StreamSource"},
                {"python": "ignore_embedded_color_profile", "get": "get_IgnoreEmbeddedColorProfile", "set": "set_IgnoreEmbeddedColorProfile", "value": "bool"},
            ],
            "statics": [
            ],
        },
    ],
}
