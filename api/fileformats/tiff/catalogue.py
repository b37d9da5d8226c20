# The managed namespace Zorvik.Imaging.FileFormats.Tiff: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.Tiff",
    "enumerations": [],
    "types": [
        {
            # An unsigned fraction of two 32-bit words.  The managed side spells its first word
            # "Nominator", and so do the keyword and the property.  The float32 overloads of
            # approximate_fraction follow the float64 ones, whose converters take the same values:
            # a call never reaches them, and approximate_float_fraction* is the way to those entries.
            "name": "TiffRational",
            "code": "22AD6229",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "entry_count": 21,
            "entries": [
                ("ctor_000_TiffRational", "handle", ()),
                ("ctor_001_TiffRational", "handle", ("u32",)),
                ("ctor_002_TiffRational", "handle", ("u32", "u32")),
                ("call_000_ApproximateFraction", "handle", ("f64", "f64")),
                ("call_001_ApproximateFraction", "handle", ("f64",)),
                ("call_002_ApproximateFraction", "handle", ("f32", "f64")),
                ("call_003_ApproximateFraction", "handle", ("f32",)),
                ("call_000_ApproximateDoubleFractionEps", "handle", ("f64", "f64")),
                ("call_000_ApproximateDoubleFraction", "handle", ("f64",)),
                ("call_000_ApproximateFloatFractionEps", "handle", ("f32", "f64")),
                ("call_000_ApproximateFloatFraction", "handle", ("f32",)),
                ("get_Denominator", "u32", ("self",)),
                ("get_Nominator", "u32", ("self",)),
                ("get_Value", "f32", ("self",)),
                ("get_ValueD", "f64", ("self",)),
                ("getsa_Epsilon", "f64", ()),
            ],
            "constructors": [
                {"entry": "ctor_000_TiffRational", "params": []},
                {"entry": "ctor_001_TiffRational", "params": [("value", "uint32")]},
                {"entry": "ctor_002_TiffRational", "params": [("nominator", "uint32"), ("denominator", "uint32")]},
            ],
            "methods": [
                {"python": "approximate_fraction", "kind": "static", "overloads": [
                    {"entry": "call_000_ApproximateFraction", "params": [("value", "double"), ("epsilon", "double")], "result": "TiffRational"},
                    {"entry": "call_001_ApproximateFraction", "params": [("value", "double")], "result": "TiffRational"},
                    {"entry": "call_002_ApproximateFraction", "params": [("value", "float"), ("epsilon", "double")], "result": "TiffRational"},
                    {"entry": "call_003_ApproximateFraction", "params": [("value", "float")], "result": "TiffRational"},
                ]},
                {"python": "approximate_double_fraction_eps", "kind": "static", "overloads": [
                    {"entry": "call_000_ApproximateDoubleFractionEps", "params": [("value", "double"), ("epsilon", "double")], "result": "TiffRational"},
                ]},
                {"python": "approximate_double_fraction", "kind": "static", "overloads": [
                    {"entry": "call_000_ApproximateDoubleFraction", "params": [("value", "double")], "result": "TiffRational"},
                ]},
                {"python": "approximate_float_fraction_eps", "kind": "static", "overloads": [
                    {"entry": "call_000_ApproximateFloatFractionEps", "params": [("value", "float"), ("epsilon", "double")], "result": "TiffRational"},
                ]},
                {"python": "approximate_float_fraction", "kind": "static", "overloads": [
                    {"entry": "call_000_ApproximateFloatFraction", "params": [("value", "float")], "result": "TiffRational"},
                ]},
            ],
            "properties": [
                {"python": "denominator", "get": "get_Denominator", "set": None, "value": "uint32"},
                {"python": "nominator", "get": "get_Nominator", "set": None, "value": "uint32"},
                {"python": "value", "get": "get_Value", "set": None, "value": "float"},
                {"python": "value_d", "get": "get_ValueD", "set": None, "value": "double"},
            ],
            "statics": [
                {"python": "EPSILON", "entry": "getsa_Epsilon", "value": "double"},
            ],
        },
        {
            # TiffRational's signed twin: the same members over two signed words.
            "name": "TiffSRational",
            "code": "B9AFEB3A",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "entry_count": 21,
            "entries": [
                ("ctor_000_TiffSRational", "handle", ()),
                ("ctor_001_TiffSRational", "handle", ("i32",)),
                ("ctor_002_TiffSRational", "handle", ("i32", "i32")),
                ("call_000_ApproximateFraction", "handle", ("f64", "f64")),
                ("call_001_ApproximateFraction", "handle", ("f64",)),
                ("call_002_ApproximateFraction", "handle", ("f32", "f64")),
                ("call_003_ApproximateFraction", "handle", ("f32",)),
                ("call_000_ApproximateDoubleFractionEps", "handle", ("f64", "f64")),
                ("call_000_ApproximateDoubleFraction", "handle", ("f64",)),
                ("call_000_ApproximateFloatFractionEps", "handle", ("f32", "f64")),
                ("call_000_ApproximateFloatFraction", "handle", ("f32",)),
                ("get_Denominator", "i32", ("self",)),
                ("get_Nominator", "i32", ("self",)),
                ("get_Value", "f32", ("self",)),
                ("get_ValueD", "f64", ("self",)),
                ("getsa_Epsilon", "f64", ()),
            ],
            "constructors": [
                {"entry": "ctor_000_TiffSRational", "params": []},
                {"entry": "ctor_001_TiffSRational", "params": [("value", "int32")]},
                {"entry": "ctor_002_TiffSRational", "params": [("nominator", "int32"), ("denominator", "int32")]},
            ],
            "methods": [
                {"python": "approximate_fraction", "kind": "static", "overloads": [
                    {"entry": "call_000_ApproximateFraction", "params": [("value", "double"), ("epsilon", "double")], "result": "TiffSRational"},
                    {"entry": "call_001_ApproximateFraction", "params": [("value", "double")], "result": "TiffSRational"},
                    {"entry": "call_002_ApproximateFraction", "params": [("value", "float"), ("epsilon", "double")], "result": "TiffSRational"},
                    {"entry": "call_003_ApproximateFraction", "params": [("value", "float")], "result": "TiffSRational"},
                ]},
                {"python": "approximate_double_fraction_eps", "kind": "static", "overloads": [
                    {"entry": "call_000_ApproximateDoubleFractionEps", "params": [("value", "double"), ("epsilon", "double")], "result": "TiffSRational"},
                ]},
                {"python": "approximate_double_fraction", "kind": "static", "overloads": [
                    {"entry": "call_000_ApproximateDoubleFraction", "params": [("value", "double")], "result": "TiffSRational"},
                ]},
                {"python": "approximate_float_fraction_eps", "kind": "static", "overloads": [
                    {"entry": "call_000_ApproximateFloatFractionEps", "params": [("value", "float"), ("epsilon", "double")], "result": "TiffSRational"},
                ]},
                {"python": "approximate_float_fraction", "kind": "static", "overloads": [
                    {"entry": "call_000_ApproximateFloatFraction", "params": [("value", "float")], "result": "TiffSRational"},
                ]},
            ],
            "properties": [
                {"python": "denominator", "get": "get_Denominator", "set": None, "value": "int32"},
                {"python": "nominator", "get": "get_Nominator", "set": None, "value": "int32"},
                {"python": "value", "get": "get_Value", "set": None, "value": "float"},
                {"python": "value_d", "get": "get_ValueD", "set": None, "value": "double"},
            ],
            "statics": [
                {"python": "EPSILON", "entry": "getsa_Epsilon", "value": "double"},
            ],
        },
        {
            # The base of every tag value; tags come from read_tag, deep_clone and the tag factory, never a
            # constructor.  The tag type is a 16-bit enumeration value and is read at that width.
            "name": "TiffDataType",
            "code": "48416637",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "entry_count": 21,
            "entries": [
                ("call_000_ReadTag", "handle", ("handle", "i64")),
                ("call_000_CompareTo", "i32", ("self", "variant")),
                ("call_000_GetAlignedDataSize", "u64", ("self", "u8")),
                ("call_000_GetAdditionalDataSize", "u64", ("self", "u8")),
                ("call_000_DeepClone", "handle", ("self",)),
                ("call_000_WriteTag", "void", ("self", "handle", "i64")),
                ("call_000_WriteAdditionalData", "i64", ("self", "handle")),
                ("get_ElementSize", "u32", ("self",)),
                ("get_DataSize", "u64", ("self",)),
                ("get_Count", "u64", ("self",)),
                ("get_Id", "u32", ("self",)),
                ("get_TagId", "i32", ("self",)),
                ("get_TagType", "u16", ("self",)),
                ("get_Value", "object", ("self",)),
                ("set_Value", "void", ("self", "variant")),
                ("get_IsValid", "i32", ("self",)),
            ],
            "constructors": [
            ],
            "methods": [
                {"python": "read_tag", "kind": "static", "overloads": [
                    {"entry": "call_000_ReadTag", "params": [("data_stream", "TiffStreamReader"), ("position", "int64")], "result": "TiffDataType"},
                ]},
                {"python": "compare_to", "kind": "instance", "overloads": [
                    {"entry": "call_000_CompareTo", "params": [("obj", "object")], "result": "int32"},
                ]},
                {"python": "get_aligned_data_size", "kind": "instance", "overloads": [
                    {"entry": "call_000_GetAlignedDataSize", "params": [("size_of_tag_value", "uint8")], "result": "uint64"},
                ]},
                {"python": "get_additional_data_size", "kind": "instance", "overloads": [
                    {"entry": "call_000_GetAdditionalDataSize", "params": [("size_of_tag_value", "uint8")], "result": "uint64"},
                ]},
                {"python": "deep_clone", "kind": "noargs", "overloads": [
                    {"entry": "call_000_DeepClone", "params": [], "result": "TiffDataType"},
                ]},
                {"python": "write_tag", "kind": "instance", "overloads": [
                    {"entry": "call_000_WriteTag", "params": [("data_stream", "TiffStreamWriter"), ("additional_data_offset", "int64")], "result": "none"},
                ]},
                {"python": "write_additional_data", "kind": "instance", "overloads": [
                    {"entry": "call_000_WriteAdditionalData", "params": [("data_stream", "TiffStreamWriter")], "result": "int64"},
                ]},
            ],
            "properties": [
                {"python": "element_size", "get": "get_ElementSize", "set": None, "value": "uint32"},
                {"python": "data_size", "get": "get_DataSize", "set": None, "value": "uint64"},
                {"python": "count", "get": "get_Count", "set": None, "value": "uint64"},
                {"python": "id", "get": "get_Id", "set": None, "value": "uint32"},
                {"python": "tag_id", "get": "get_TagId", "set": None, "value": "TiffTags"},
                {"python": "tag_type", "get": "get_TagType", "set": None, "value": "TiffDataTypes"},
                {"python": "value", "get": "get_Value", "set": "set_Value", "value": "object"},
                {"python": "is_valid", "get": "get_IsValid", "set": None, "value": "bool"},
            ],
            "statics": [
            ],
        },
        {
            # Python code makes it; TiffOptions.exif_ifd hands it out.  It is never a parameter.
            "name": "TiffExifIfd",
            "code": "519FA51A",
            "kind": "class",
            "converters": "to_python",
            "builtins": "class",
            "entry_count": 10,
            "entries": [
                ("ctor_000_TiffExifIfd", "handle", ()),
                ("ctor_001_TiffExifIfd", "handle", ("u32",)),
                ("get_HasValue", "i32", ("self",)),
                ("get_Offset", "u32", ("self",)),
                ("set_Offset", "void", ("self", "u32")),
            ],
            "constructors": [
                {"entry": "ctor_000_TiffExifIfd", "params": []},
                {"entry": "ctor_001_TiffExifIfd", "params": [("ifd_offset", "uint32")]},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "has_value", "get": "get_HasValue", "set": None, "value": "bool"},
                {"python": "offset", "get": "get_Offset", "set": "set_Offset", "value": "uint32"},
            ],
            "statics": [
            ],
        },
        {
            # Inherited tries the generator derives: resize + RasterCachedImage's settings form, then Image's
            # two-integer form; rotate + RasterImage's rotate(angle); crop + Image's four shifts. Validity
            # sources in order: own table, RasterCachedImage (base), disposable protocol, Image, RasterImage.
            # A None argument is a null stream: the stream overload takes it.
            "name": "TiffFrame",
            "code": "8D5F94DE",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "base": "RasterCachedImage",
            "disposable": True,
            "entry_count": 40,
            "entries": [
                ("ctor_000_TiffFrame", "handle", ("variant",)),
                ("ctor_001_TiffFrame", "handle", ("variant", "handle")),
                ("ctor_002_TiffFrame", "handle", ("string",)),
                ("ctor_003_TiffFrame", "handle", ("string", "handle")),
                ("ctor_004_TiffFrame", "handle", ("handle",)),
                ("ctor_005_TiffFrame", "handle", ("handle", "handle")),
                ("ctor_006_TiffFrame", "handle", ("handle", "i32", "i32")),
                ("call_000_Resize", "void", ("self", "i32", "i32", "i32")),
                ("call_000_Rotate", "void", ("self", "f32", "i32", "variant")),
                ("call_000_Crop", "void", ("self", "variant")),
                ("call_000_CreateFromStream", "handle", ("variant",)),
                ("call_000_CreateFromStreamWithOptions", "handle", ("variant", "handle")),
                ("call_000_CreateFromFileWithOptions", "handle", ("string", "handle")),
                ("call_000_CreateFromImage", "handle", ("handle",)),
                ("call_000_CreateFromImageWithOptions", "handle", ("handle", "handle")),
                ("call_000_RemoveMetadata", "void", ("self",)),
                ("call_000_GetOriginalOptions", "handle", ("self",)),
                ("call_000_AlignResolutions", "void", ("self",)),
                ("call_000_CopyFrame", "handle", ("handle",)),
                ("call_000_CreateFrameFrom", "handle", ("handle", "handle")),
                ("call_000_RotateFlip", "void", ("self", "i32")),
                ("get_BackgroundColor", "handle", ("self",)),
                ("set_BackgroundColor", "void", ("self", "variant")),
                ("get_HasAlpha", "i32", ("self",)),
                ("get_BitsPerPixel", "i32", ("self",)),
                ("get_FrameOptions", "handle", ("self",)),
                ("get_FileFormat", "u64", ("self",)),
                ("get_Height", "i32", ("self",)),
                ("get_Width", "i32", ("self",)),
                ("get_HorizontalResolution", "f64", ("self",)),
                ("set_HorizontalResolution", "void", ("self", "f64")),
                ("get_VerticalResolution", "f64", ("self",)),
                ("set_VerticalResolution", "void", ("self", "f64")),
                ("get_PathResources", "handle", ("self",)),
                ("set_PathResources", "void", ("self", "variant")),
            ],
            "constructors": [
                {"entry": "ctor_000_TiffFrame", "params": [("stream", "stream")]},
                {"entry": "ctor_001_TiffFrame", "params": [("stream", "stream"), ("options", "TiffOptions")]},
                {"entry": "ctor_002_TiffFrame", "params": [("path", "string")]},
                {"entry": "ctor_003_TiffFrame", "params": [("path", "string"), ("options", "TiffOptions")]},
                {"entry": "ctor_004_TiffFrame", "params": [("image", "RasterImage")]},
                {"entry": "ctor_005_TiffFrame", "params": [("image", "RasterImage"), ("options", "TiffOptions")]},
                {"entry": "ctor_006_TiffFrame", "params": [("options", "TiffOptions"), ("width", "int32"), ("height", "int32")]},
            ],
            "methods": [
                {"python": "resize", "kind": "instance", "overloads": [
                    {"entry": "call_000_Resize", "params": [("new_width", "int32"), ("new_height", "int32"), ("resize_type", "ResizeType")], "result": "none"},
                ]},
                {"python": "rotate", "kind": "instance", "overloads": [
                    {"entry": "call_000_Rotate", "params": [("angle", "float"), ("resize_proportionally", "bool"), ("background_color", "Color")], "result": "none"},
                ]},
                {"python": "crop", "kind": "instance", "overloads": [
                    {"entry": "call_000_Crop", "params": [("rectangle", "Rectangle")], "result": "none"},
                ]},
                {"python": "create_from_stream", "kind": "static", "overloads": [
                    {"entry": "call_000_CreateFromStream", "params": [("stream", "stream")], "result": "TiffFrame"},
                ]},
                {"python": "create_from_stream_with_options", "kind": "static", "overloads": [
                    {"entry": "call_000_CreateFromStreamWithOptions", "params": [("stream", "stream"), ("options", "TiffOptions")], "result": "TiffFrame"},
                ]},
                {"python": "create_from_file_with_options", "kind": "static", "overloads": [
                    {"entry": "call_000_CreateFromFileWithOptions", "params": [("path", "string"), ("options", "TiffOptions")], "result": "TiffFrame"},
                ]},
                {"python": "create_from_image", "kind": "static", "overloads": [
                    {"entry": "call_000_CreateFromImage", "params": [("image", "RasterImage")], "result": "TiffFrame"},
                ]},
                {"python": "create_from_image_with_options", "kind": "static", "overloads": [
                    {"entry": "call_000_CreateFromImageWithOptions", "params": [("image", "RasterImage"), ("options", "TiffOptions")], "result": "TiffFrame"},
                ]},
                {"python": "remove_metadata", "kind": "noargs", "overloads": [
                    {"entry": "call_000_RemoveMetadata", "params": [], "result": "none"},
                ]},
                {"python": "get_original_options", "kind": "noargs", "overloads": [
                    {"entry": "call_000_GetOriginalOptions", "params": [], "result": "ImageOptionsBase"},
                ]},
                {"python": "align_resolutions", "kind": "noargs", "overloads": [
                    {"entry": "call_000_AlignResolutions", "params": [], "result": "none"},
                ]},
                {"python": "copy_frame", "kind": "static", "overloads": [
                    {"entry": "call_000_CopyFrame", "params": [("tiff_frame", "TiffFrame")], "result": "TiffFrame"},
                ]},
                {"python": "create_frame_from", "kind": "static", "overloads": [
                    {"entry": "call_000_CreateFrameFrom", "params": [("tiff_frame", "TiffFrame"), ("options", "TiffOptions")], "result": "TiffFrame"},
                ]},
                {"python": "rotate_flip", "kind": "instance", "overloads": [
                    {"entry": "call_000_RotateFlip", "params": [("rotate_flip_type", "RotateFlipType")], "result": "none"},
                ]},
            ],
            "properties": [
                {"python": "background_color", "get": "get_BackgroundColor", "set": "set_BackgroundColor", "value": "Color"},
                {"python": "has_alpha", "get": "get_HasAlpha", "set": None, "value": "bool"},
                {"python": "bits_per_pixel", "get": "get_BitsPerPixel", "set": None, "value": "int32"},
                {"python": "frame_options", "get": "get_FrameOptions", "set": None, "value": "TiffOptions"},
                {"python": "file_format", "get": "get_FileFormat", "set": None, "value": "FileFormat"},
                {"python": "height", "get": "get_Height", "set": None, "value": "int32"},
                {"python": "width", "get": "get_Width", "set": None, "value": "int32"},
                {"python": "horizontal_resolution", "get": "get_HorizontalResolution", "set": "set_HorizontalResolution", "value": "double"},
                {"python": "vertical_resolution", "get": "get_VerticalResolution", "set": "set_VerticalResolution", "value": "double"},
                {"python": "path_resources", "get": "get_PathResources", "set": "set_PathResources", "value": "list:B1F44FA3"},
            ],
            "statics": [
            ],
        },
        {
            # Inherited tries the generator derives: normalize_angle + RasterImage's form without arguments;
            # resize_width_proportionally and resize_height_proportionally + Image's one-argument and settings
            # forms; dither + RasterImage's two-argument form; rotate + RasterImage's rotate(angle);
            # binarize_bradley + RasterCachedMultipageImage's one-argument form; resize + Image's two-integer
            # form. crop and adjust_gamma have both forms of their own, so Image's crop is never tried. Validity
            # sources in order: own table, RasterCachedMultipageImage (base), disposable protocol, RasterImage,
            # Image.
            "name": "TiffImage",
            "code": "8F95AD4C",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "base": "RasterCachedMultipageImage",
            "disposable": True,
            "entry_count": 57,
            "entries": [
                ("ctor_000_TiffImage", "handle", ("handle",)),
                ("ctor_001_TiffImage", "handle", ("variant",)),
                ("call_000_NormalizeAngle", "void", ("self", "i32", "variant")),
                ("call_000_RemoveFrame", "handle", ("self", "i32")),
                ("call_001_RemoveFrame", "void", ("self", "handle")),
                ("call_000_ResizeWidthProportionally", "void", ("self", "i32", "i32")),
                ("call_000_ResizeHeightProportionally", "void", ("self", "i32", "i32")),
                ("call_000_Dither", "void", ("self", "i32", "i32", "variant")),
                ("call_000_Rotate", "void", ("self", "f32", "i32", "variant")),
                ("call_000_Crop", "void", ("self", "variant")),
                ("call_001_Crop", "void", ("self", "i32", "i32", "i32", "i32")),
                ("call_000_BinarizeBradley", "void", ("self", "f64", "i32")),
                ("call_000_AdjustGamma", "void", ("self", "f32")),
                ("call_001_AdjustGamma", "void", ("self", "f32", "f32", "f32")),
                ("call_000_Resize", "void", ("self", "i32", "i32", "i32")),
                ("call_001_Resize", "void", ("self", "i32", "i32", "handle")),
                ("call_000_CreateWithFrame", "handle", ("handle",)),
                ("call_000_CreateWithFrames", "handle", ("variant",)),
                ("call_000_RemoveMetadata", "void", ("self",)),
                ("call_000_GetOriginalOptions", "handle", ("self",)),
                ("call_000_AddPage", "void", ("self", "handle")),
                ("call_000_AlignResolutions", "void", ("self",)),
                ("call_000_SetResolution", "void", ("self", "f64", "f64")),
                ("call_000_AddFrame", "void", ("self", "handle")),
                ("call_000_Add", "void", ("self", "handle")),
                ("call_000_AddFrames", "void", ("self", "variant")),
                ("call_000_InsertFrame", "void", ("self", "i32", "handle")),
                ("call_000_ReplaceFrame", "handle", ("self", "i32", "handle")),
                ("call_000_RemoveFrameByIndex", "handle", ("self", "i32")),
                ("call_000_ResizeProportional", "void", ("self", "i32", "i32", "i32")),
                ("call_000_RotateFlip", "void", ("self", "i32")),
                ("call_000_BinarizeFixed", "void", ("self", "u8")),
                ("call_000_BinarizeOtsu", "void", ("self",)),
                ("call_000_Grayscale", "void", ("self",)),
                ("call_000_AdjustBrightness", "void", ("self", "i32")),
                ("call_000_AdjustContrast", "void", ("self", "f32")),
                ("call_000_Filter", "void", ("self", "variant", "handle")),
                ("get_FileFormat", "u64", ("self",)),
                ("get_PremultiplyComponents", "i32", ("self",)),
                ("set_PremultiplyComponents", "void", ("self", "i32")),
                ("get_ByteOrder", "u16", ("self",)),
                ("set_ByteOrder", "void", ("self", "u16")),
                ("get_HorizontalResolution", "f64", ("self",)),
                ("set_HorizontalResolution", "void", ("self", "f64")),
                ("get_VerticalResolution", "f64", ("self",)),
                ("set_VerticalResolution", "void", ("self", "f64")),
                ("get_ActiveFrame", "handle", ("self",)),
                ("set_ActiveFrame", "void", ("self", "handle")),
                ("get_Frames", "handle", ("self",)),
                ("get_PageCount", "i32", ("self",)),
                ("get_Pages", "handle", ("self",)),
                ("get_HasAlpha", "i32", ("self",)),
            ],
            "constructors": [
                {"entry": "ctor_000_TiffImage", "params": [("frame", "TiffFrame")]},
                {"entry": "ctor_001_TiffImage", "params": [("frames", "array:74EA2F28")]},
            ],
            "methods": [
                {"python": "normalize_angle", "kind": "instance", "overloads": [
                    {"entry": "call_000_NormalizeAngle", "params": [("resize_proportionally", "bool"), ("background_color", "Color")], "result": "none"},
                ]},
                {"python": "remove_frame", "kind": "instance", "overloads": [
                    {"entry": "call_000_RemoveFrame", "params": [("index", "int32")], "result": "TiffFrame"},
                    {"entry": "call_001_RemoveFrame", "params": [("frame", "TiffFrame")], "result": "none"},
                ]},
                {"python": "resize_width_proportionally", "kind": "instance", "overloads": [
                    {"entry": "call_000_ResizeWidthProportionally", "params": [("new_width", "int32"), ("resize_type", "ResizeType")], "result": "none"},
                ]},
                {"python": "resize_height_proportionally", "kind": "instance", "overloads": [
                    {"entry": "call_000_ResizeHeightProportionally", "params": [("new_height", "int32"), ("resize_type", "ResizeType")], "result": "none"},
                ]},
                {"python": "dither", "kind": "instance", "overloads": [
                    {"entry": "call_000_Dither", "params": [("dithering_method", "DitheringMethod"), ("bits_count", "int32"), ("custom_palette", "IColorPalette")], "result": "none"},
                ]},
                {"python": "rotate", "kind": "instance", "overloads": [
                    {"entry": "call_000_Rotate", "params": [("angle", "float"), ("resize_proportionally", "bool"), ("background_color", "Color")], "result": "none"},
                ]},
                {"python": "crop", "kind": "instance", "overloads": [
                    {"entry": "call_000_Crop", "params": [("rectangle", "Rectangle")], "result": "none"},
                    {"entry": "call_001_Crop", "params": [("left_shift", "int32"), ("right_shift", "int32"), ("top_shift", "int32"), ("bottom_shift", "int32")], "result": "none"},
                ]},
                {"python": "binarize_bradley", "kind": "instance", "overloads": [
                    {"entry": "call_000_BinarizeBradley", "params": [("brightness_difference", "double"), ("window_size", "int32")], "result": "none"},
                ]},
                {"python": "adjust_gamma", "kind": "instance", "overloads": [
                    {"entry": "call_000_AdjustGamma", "params": [("gamma", "float")], "result": "none"},
                    {"entry": "call_001_AdjustGamma", "params": [("gamma_red", "float"), ("gamma_green", "float"), ("gamma_blue", "float")], "result": "none"},
                ]},
                {"python": "resize", "kind": "instance", "overloads": [
                    {"entry": "call_000_Resize", "params": [("new_width", "int32"), ("new_height", "int32"), ("resize_type", "ResizeType")], "result": "none"},
                    {"entry": "call_001_Resize", "params": [("new_width", "int32"), ("new_height", "int32"), ("settings", "ImageResizeSettings")], "result": "none"},
                ]},
                {"python": "create_with_frame", "kind": "static", "overloads": [
                    {"entry": "call_000_CreateWithFrame", "params": [("frame", "TiffFrame")], "result": "TiffImage"},
                ]},
                {"python": "create_with_frames", "kind": "static", "overloads": [
                    {"entry": "call_000_CreateWithFrames", "params": [("frames", "array:74EA2F28")], "result": "TiffImage"},
                ]},
                {"python": "remove_metadata", "kind": "noargs", "overloads": [
                    {"entry": "call_000_RemoveMetadata", "params": [], "result": "none"},
                ]},
                {"python": "get_original_options", "kind": "noargs", "overloads": [
                    {"entry": "call_000_GetOriginalOptions", "params": [], "result": "ImageOptionsBase"},
                ]},
                {"python": "add_page", "kind": "instance", "overloads": [
                    {"entry": "call_000_AddPage", "params": [("page", "RasterImage")], "result": "none"},
                ]},
                {"python": "align_resolutions", "kind": "noargs", "overloads": [
                    {"entry": "call_000_AlignResolutions", "params": [], "result": "none"},
                ]},
                {"python": "set_resolution", "kind": "instance", "overloads": [
                    {"entry": "call_000_SetResolution", "params": [("dpi_x", "double"), ("dpi_y", "double")], "result": "none"},
                ]},
                {"python": "add_frame", "kind": "instance", "overloads": [
                    {"entry": "call_000_AddFrame", "params": [("frame", "TiffFrame")], "result": "none"},
                ]},
                {"python": "add", "kind": "instance", "overloads": [
                    {"entry": "call_000_Add", "params": [("image", "TiffImage")], "result": "none"},
                ]},
                {"python": "add_frames", "kind": "instance", "overloads": [
                    {"entry": "call_000_AddFrames", "params": [("frames", "array:74EA2F28")], "result": "none"},
                ]},
                {"python": "insert_frame", "kind": "instance", "overloads": [
                    {"entry": "call_000_InsertFrame", "params": [("index", "int32"), ("frame", "TiffFrame")], "result": "none"},
                ]},
                {"python": "replace_frame", "kind": "instance", "overloads": [
                    {"entry": "call_000_ReplaceFrame", "params": [("index", "int32"), ("new_frame", "TiffFrame")], "result": "TiffFrame"},
                ]},
                {"python": "remove_frame_by_index", "kind": "instance", "overloads": [
                    {"entry": "call_000_RemoveFrameByIndex", "params": [("index", "int32")], "result": "TiffFrame"},
                ]},
                {"python": "resize_proportional", "kind": "instance", "overloads": [
                    {"entry": "call_000_ResizeProportional", "params": [("new_width", "int32"), ("new_height", "int32"), ("resize_type", "ResizeType")], "result": "none"},
                ]},
                {"python": "rotate_flip", "kind": "instance", "overloads": [
                    {"entry": "call_000_RotateFlip", "params": [("rotate_flip_type", "RotateFlipType")], "result": "none"},
                ]},
                {"python": "binarize_fixed", "kind": "instance", "overloads": [
                    {"entry": "call_000_BinarizeFixed", "params": [("threshold", "uint8")], "result": "none"},
                ]},
                {"python": "binarize_otsu", "kind": "noargs", "overloads": [
                    {"entry": "call_000_BinarizeOtsu", "params": [], "result": "none"},
                ]},
                {"python": "grayscale", "kind": "noargs", "overloads": [
                    {"entry": "call_000_Grayscale", "params": [], "result": "none"},
                ]},
                {"python": "adjust_brightness", "kind": "instance", "overloads": [
                    {"entry": "call_000_AdjustBrightness", "params": [("brightness", "int32")], "result": "none"},
                ]},
                {"python": "adjust_contrast", "kind": "instance", "overloads": [
                    {"entry": "call_000_AdjustContrast", "params": [("contrast", "float")], "result": "none"},
                ]},
                {"python": "filter", "kind": "instance", "overloads": [
                    {"entry": "call_000_Filter", "params": [("rectangle", "Rectangle"), ("options", "FilterOptionsBase")], "result": "none"},
                ]},
            ],
            "properties": [
                {"python": "file_format", "get": "get_FileFormat", "set": None, "value": "FileFormat"},
                {"python": "premultiply_components", "get": "get_PremultiplyComponents", "set": "set_PremultiplyComponents", "value": "bool"},
                {"python": "byte_order", "get": "get_ByteOrder", "set": "set_ByteOrder", "value": "TiffByteOrder"},
                {"python": "horizontal_resolution", "get": "get_HorizontalResolution", "set": "set_HorizontalResolution", "value": "double"},
                {"python": "vertical_resolution", "get": "get_VerticalResolution", "set": "set_VerticalResolution", "value": "double"},
                {"python": "active_frame", "get": "get_ActiveFrame", "set": "set_ActiveFrame", "value": "TiffFrame"},
                {"python": "frames", "get": "get_Frames", "set": None, "value": "array:74EA2F28"},
                {"python": "page_count", "get": "get_PageCount", "set": None, "value": "int32"},
                {"python": "pages", "get": "get_Pages", "set": None, "value": "array:98B5B8CE"},
                {"python": "has_alpha", "get": "get_HasAlpha", "set": None, "value": "bool"},
            ],
            "statics": [
            ],
        },
    ],
}
