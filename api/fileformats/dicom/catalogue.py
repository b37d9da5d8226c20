# The managed namespace Zorvik.Imaging.FileFormats.Dicom: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.Dicom",
    "enumerations": [
        {
            # Shares its short name with the XMP colorant enumeration, which carries the ninth digit.
            "name": "ColorType",
            "code": "10FC511C",
            "base": "IntEnum",
            "underlying": "Int32",
            "converters": "both",
            "member_count": 3,
            "members": [("GRAYSCALE_8_BIT", 0), ("GRAYSCALE_16_BIT", 1), ("RGB_24_BIT", 2)],
        },
        {
            "name": "CompressionType",
            "code": "1BBABA3E",
            "base": "IntEnum",
            "underlying": "Int32",
            "converters": "both",
            "member_count": 4,
            "members": [("NONE", 0), ("JPEG", 1), ("JPEG2000", 2), ("RLE", 3)],
        },
    ],
    "types": [
        {
            "name": "Compression",
            "code": "6382F72C",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "entry_count": 12,
            "entries": [
                ("ctor_000_Compression", "handle", ()),
                ("get_Type", "i32", ("self",)),
                ("set_Type", "void", ("self", "i32")),
                ("get_Jpeg", "handle", ("self",)),
                ("set_Jpeg", "void", ("self", "handle")),
                ("get_Jpeg2000", "handle", ("self",)),
                ("set_Jpeg2000", "void", ("self", "handle")),
            ],
            "constructors": [
                {"entry": "ctor_000_Compression", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "type", "get": "get_Type", "set": "set_Type", "value": "CompressionType"},
                {"python": "jpeg", "get": "get_Jpeg", "set": "set_Jpeg", "value": "JpegOptions"},
                {"python": "jpeg2000", "get": "get_Jpeg2000", "set": "set_Jpeg2000", "value": "Jpeg2000Options"},
            ],
            "statics": [
            ],
        },
        {
            # No public constructor: the information comes from DicomImage.file_info. dicom_info and the static
            # readonly_tags_list are list interfaces of strings handed out in a record.
            "name": "DicomImageInfo",
            "code": "B063A0A4",
            "kind": "class",
            "converters": "to_python",
            "builtins": "class",
            "entry_count": 33,
            "entries": [
                ("call_000_AddTag", "void", ("self", "string", "variant")),
                ("call_000_TryAddTag", "i32", ("self", "string", "variant")),
                ("call_000_RemoveTagAt", "void", ("self", "i32")),
                ("call_000_TryRemoveTagAt", "i32", ("self", "i32")),
                ("call_000_UpdateTagAt", "void", ("self", "i32", "variant")),
                ("call_000_TryUpdateTagAt", "i32", ("self", "i32", "variant")),
                ("get_DicomHeaderInfoByBytes", "object", ("self",)),
                ("get_PlanarConfiguration", "i32", ("self",)),
                ("get_SignedImage", "i32", ("self",)),
                ("get_DicomInfo", "void", ("self", "out_variant")),
                ("get_SamplesPerPixel", "i32", ("self",)),
                ("get_BitsAllocated", "i32", ("self",)),
                ("get_BitsStored", "i32", ("self",)),
                ("get_PhotoInterpretation", "object", ("self",)),
                ("get_Width", "i32", ("self",)),
                ("get_Height", "i32", ("self",)),
                ("get_WindowCentre", "f64", ("self",)),
                ("get_WindowWidth", "f64", ("self",)),
                ("get_PixelRepresentation", "i32", ("self",)),
                ("get_RescaleIntercept", "f64", ("self",)),
                ("get_RescaleSlope", "f64", ("self",)),
                ("get_NumberOfFrames", "i32", ("self",)),
                ("get_IsLittleEndian", "i32", ("self",)),
                ("get_Reds", "object", ("self",)),
                ("get_Greens", "object", ("self",)),
                ("get_Blues", "object", ("self",)),
                ("get_Offset", "i32", ("self",)),
                ("getsa_ReadonlyTagsList", "void", ("out_variant",)),
            ],
            "constructors": [
            ],
            "methods": [
                {"python": "add_tag", "kind": "instance", "overloads": [
                    {"entry": "call_000_AddTag", "params": [("tag_description", "string"), ("value", "object")], "result": "none"},
                ]},
                {"python": "try_add_tag", "kind": "instance", "overloads": [
                    {"entry": "call_000_TryAddTag", "params": [("tag_description", "string"), ("value", "object")], "result": "bool"},
                ]},
                {"python": "remove_tag_at", "kind": "instance", "overloads": [
                    {"entry": "call_000_RemoveTagAt", "params": [("index", "int32")], "result": "none"},
                ]},
                {"python": "try_remove_tag_at", "kind": "instance", "overloads": [
                    {"entry": "call_000_TryRemoveTagAt", "params": [("index", "int32")], "result": "bool"},
                ]},
                {"python": "update_tag_at", "kind": "instance", "overloads": [
                    {"entry": "call_000_UpdateTagAt", "params": [("index", "int32"), ("new_value", "object")], "result": "none"},
                ]},
                {"python": "try_update_tag_at", "kind": "instance", "overloads": [
                    {"entry": "call_000_TryUpdateTagAt", "params": [("index", "int32"), ("new_value", "object")], "result": "bool"},
                ]},
            ],
            "properties": [
                {"python": "dicom_header_info_by_bytes", "get": "get_DicomHeaderInfoByBytes", "set": None, "value": "object"},
                {"python": "planar_configuration", "get": "get_PlanarConfiguration", "set": None, "value": "int32"},
                {"python": "signed_image", "get": "get_SignedImage", "set": None, "value": "bool"},
                {"python": "dicom_info", "get": "get_DicomInfo", "set": None, "value": "ilist:B3A70401"},
                {"python": "samples_per_pixel", "get": "get_SamplesPerPixel", "set": None, "value": "int32"},
                {"python": "bits_allocated", "get": "get_BitsAllocated", "set": None, "value": "int32"},
                {"python": "bits_stored", "get": "get_BitsStored", "set": None, "value": "int32"},
                {"python": "photo_interpretation", "get": "get_PhotoInterpretation", "set": None, "value": "object"},
                {"python": "width", "get": "get_Width", "set": None, "value": "int32"},
                {"python": "height", "get": "get_Height", "set": None, "value": "int32"},
                {"python": "window_centre", "get": "get_WindowCentre", "set": None, "value": "double"},
                {"python": "window_width", "get": "get_WindowWidth", "set": None, "value": "double"},
                {"python": "pixel_representation", "get": "get_PixelRepresentation", "set": None, "value": "int32"},
                {"python": "rescale_intercept", "get": "get_RescaleIntercept", "set": None, "value": "double"},
                {"python": "rescale_slope", "get": "get_RescaleSlope", "set": None, "value": "double"},
                {"python": "number_of_frames", "get": "get_NumberOfFrames", "set": None, "value": "int32"},
                {"python": "is_little_endian", "get": "get_IsLittleEndian", "set": None, "value": "bool"},
                {"python": "reds", "get": "get_Reds", "set": None, "value": "object"},
                {"python": "greens", "get": "get_Greens", "set": None, "value": "object"},
                {"python": "blues", "get": "get_Blues", "set": None, "value": "object"},
                {"python": "offset", "get": "get_Offset", "set": None, "value": "int32"},
            ],
            "statics": [
                {"python": "readonly_tags_list", "entry": "getsa_ReadonlyTagsList", "value": "ilist:B3A70401"},
            ],
        },
        {
            # Validity sources in order: own table, RasterCachedImage (base), disposable protocol.
            "name": "DicomPage",
            "code": "A243F2B8",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "base": "RasterCachedImage",
            "disposable": True,
            "entry_count": 12,
            "entries": [
                ("ctor_000_DicomPage", "handle", ("handle", "i32")),
                ("ctor_001_DicomPage", "handle", ("handle", "i32", "handle")),
                ("get_Index", "i32", ("self",)),
                ("get_Width", "i32", ("self",)),
                ("get_Height", "i32", ("self",)),
                ("get_BitsPerPixel", "i32", ("self",)),
                ("get_FileFormat", "u64", ("self",)),
            ],
            "constructors": [
                {"entry": "ctor_000_DicomPage", "params": [("image", "DicomImage"), ("index", "int32")]},
                {"entry": "ctor_001_DicomPage", "params": [("image", "DicomImage"), ("index", "int32"), ("load_options", "LoadOptions")]},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "index", "get": "get_Index", "set": None, "value": "int32"},
                {"python": "width", "get": "get_Width", "set": None, "value": "int32"},
                {"python": "height", "get": "get_Height", "set": None, "value": "int32"},
                {"python": "bits_per_pixel", "get": "get_BitsPerPixel", "set": None, "value": "int32"},
                {"python": "file_format", "get": "get_FileFormat", "set": None, "value": "FileFormat"},
            ],
            "statics": [
            ],
        },
        {
            # Inherited tries the generator derives: rotate + RasterImage's rotate(angle); resize + Image
            # call_000_Resize; resize_width_proportionally and resize_height_proportionally + Image's overloads
            # of one argument and of a settings object; dither + RasterImage call_000_Dither; binarize_bradley +
            # RasterCachedMultipageImage call_001_BinarizeBradley; save + Image's five, then DataStreamSupporter's
            # stream and over_write forms. add_page's second overload takes no argument. Validity sources in
            # order: own table, RasterCachedMultipageImage (base), disposable protocol, RasterImage, Image,
            # DataStreamSupporter (owners of the inherited attempts in first-use order).
            "name": "DicomImage",
            "code": "76CF5413",
            "kind": "class",
            "converters": "to_managed",
            "builtins": "class",
            "base": "RasterCachedMultipageImage",
            "disposable": True,
            "entry_count": 44,
            "entries": [
                ("ctor_000_DicomImage", "handle", ("handle", "i32", "i32")),
                ("ctor_001_DicomImage", "handle", ("variant", "handle")),
                ("ctor_002_DicomImage", "handle", ("variant",)),
                ("call_000_AddPage", "void", ("self", "handle")),
                ("call_001_AddPage", "handle", ("self",)),
                ("call_000_Rotate", "void", ("self", "f32", "i32", "variant")),
                ("call_000_Resize", "void", ("self", "i32", "i32", "i32")),
                ("call_001_Resize", "void", ("self", "i32", "i32", "handle")),
                ("call_000_ResizeWidthProportionally", "void", ("self", "i32", "i32")),
                ("call_000_ResizeHeightProportionally", "void", ("self", "i32", "i32")),
                ("call_000_Dither", "void", ("self", "i32", "i32", "variant")),
                ("call_000_Crop", "void", ("self", "variant")),
                ("call_001_Crop", "void", ("self", "i32", "i32", "i32", "i32")),
                ("call_000_BinarizeBradley", "void", ("self", "f64", "i32")),
                ("call_000_AdjustGamma", "void", ("self", "f32")),
                ("call_001_AdjustGamma", "void", ("self", "f32", "f32", "f32")),
                ("call_000_Save", "void", ("self", "variant", "handle", "variant")),
                ("call_000_SaveAll", "void", ("self", "string", "handle")),
                ("call_000_SetResolution", "void", ("self", "f64", "f64")),
                ("call_000_ResizeProportional", "void", ("self", "i32", "i32", "i32")),
                ("call_000_InsertPage", "handle", ("self", "i32")),
                ("call_000_RemovePage", "void", ("self", "i32")),
                ("call_000_RotateFlip", "void", ("self", "i32")),
                ("call_000_BinarizeFixed", "void", ("self", "u8")),
                ("call_000_BinarizeOtsu", "void", ("self",)),
                ("call_000_Grayscale", "void", ("self",)),
                ("call_000_AdjustBrightness", "void", ("self", "i32")),
                ("call_000_AdjustContrast", "void", ("self", "f32")),
                ("call_000_Filter", "void", ("self", "variant", "handle")),
                ("call_000_CacheData", "void", ("self",)),
                ("get_PageCount", "i32", ("self",)),
                ("get_Pages", "handle", ("self",)),
                ("get_FileInfo", "handle", ("self",)),
                ("get_DicomPages", "handle", ("self",)),
                ("get_ActivePage", "handle", ("self",)),
                ("set_ActivePage", "void", ("self", "handle")),
                ("get_ActivePageIndex", "i32", ("self",)),
                ("get_FileFormat", "u64", ("self",)),
                ("get_HasAlpha", "i32", ("self",)),
            ],
            "constructors": [
                {"entry": "ctor_000_DicomImage", "params": [("dicom_options", "DicomOptions"), ("width", "int32"), ("height", "int32")]},
                {"entry": "ctor_001_DicomImage", "params": [("stream", "stream"), ("load_options", "LoadOptions")]},
                {"entry": "ctor_002_DicomImage", "params": [("stream", "stream")]},
            ],
            "methods": [
                {"python": "add_page", "kind": "instance", "overloads": [
                    {"entry": "call_000_AddPage", "params": [("page", "RasterImage")], "result": "none"},
                    {"entry": "call_001_AddPage", "params": [], "result": "DicomPage"},
                ]},
                {"python": "rotate", "kind": "instance", "overloads": [
                    {"entry": "call_000_Rotate", "params": [("angle", "float"), ("resize_proportionally", "bool"), ("background_color", "Color")], "result": "none"},
                ]},
                {"python": "resize", "kind": "instance", "overloads": [
                    {"entry": "call_000_Resize", "params": [("new_width", "int32"), ("new_height", "int32"), ("resize_type", "ResizeType")], "result": "none"},
                    {"entry": "call_001_Resize", "params": [("new_width", "int32"), ("new_height", "int32"), ("settings", "ImageResizeSettings")], "result": "none"},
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
                {"python": "save", "kind": "instance", "overloads": [
                    {"entry": "call_000_Save", "params": [("stream", "stream"), ("options_base", "ImageOptionsBase"), ("bounds_rectangle", "Rectangle")], "result": "none"},
                ]},
                {"python": "save_all", "kind": "instance", "overloads": [
                    {"entry": "call_000_SaveAll", "params": [("file_path", "string"), ("options", "ImageOptionsBase")], "result": "none"},
                ]},
                {"python": "set_resolution", "kind": "instance", "overloads": [
                    {"entry": "call_000_SetResolution", "params": [("dpi_x", "double"), ("dpi_y", "double")], "result": "none"},
                ]},
                {"python": "resize_proportional", "kind": "instance", "overloads": [
                    {"entry": "call_000_ResizeProportional", "params": [("new_width", "int32"), ("new_height", "int32"), ("resize_type", "ResizeType")], "result": "none"},
                ]},
                {"python": "insert_page", "kind": "instance", "overloads": [
                    {"entry": "call_000_InsertPage", "params": [("page_index", "int32")], "result": "DicomPage"},
                ]},
                {"python": "remove_page", "kind": "instance", "overloads": [
                    {"entry": "call_000_RemovePage", "params": [("page_index", "int32")], "result": "none"},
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
                {"python": "cache_data", "kind": "noargs", "overloads": [
                    {"entry": "call_000_CacheData", "params": [], "result": "none"},
                ]},
            ],
            "properties": [
                {"python": "page_count", "get": "get_PageCount", "set": None, "value": "int32"},
                {"python": "pages", "get": "get_Pages", "set": None, "value": "array:98B5B8CE"},
                {"python": "file_info", "get": "get_FileInfo", "set": None, "value": "DicomImageInfo"},
                {"python": "dicom_pages", "get": "get_DicomPages", "set": None, "value": "array:1295C34A"},
                {"python": "active_page", "get": "get_ActivePage", "set": "set_ActivePage", "value": "DicomPage"},
                {"python": "active_page_index", "get": "get_ActivePageIndex", "set": None, "value": "int32"},
                {"python": "file_format", "get": "get_FileFormat", "set": None, "value": "FileFormat"},
                {"python": "has_alpha", "get": "get_HasAlpha", "set": None, "value": "bool"},
            ],
            "statics": [
            ],
        },
    ],
}
