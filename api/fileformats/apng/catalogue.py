# The managed namespace Zorvik.Imaging.FileFormats.Apng: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.Apng",
    "enumerations": [],
    "types": [
        {
            # No public constructor: frames come only from ApngImage's methods. Validity sources in order: own
            # table, RasterCachedImage (base), disposable protocol.
            "name": "ApngFrame",
            "code": "1055444C",
            "kind": "class",
            "converters": "to_python",
            "builtins": "class",
            "base": "RasterCachedImage",
            "disposable": True,
            "entry_count": 25,
            "entries": [
                ("call_000_GetFullFrame", "handle", ("self",)),
                ("call_000_CacheData", "void", ("self",)),
                ("get_BitsPerPixel", "i32", ("self",)),
                ("get_Width", "i32", ("self",)),
                ("get_Height", "i32", ("self",)),
                ("get_FrameTime", "i32", ("self",)),
                ("set_FrameTime", "void", ("self", "i32")),
                ("get_FrameTop", "i32", ("self",)),
                ("get_FrameLeft", "i32", ("self",)),
                ("get_DisposalMethod", "i32", ("self",)),
                ("get_HasTransparentColor", "i32", ("self",)),
                ("set_HasTransparentColor", "void", ("self", "i32")),
                ("get_HasAlpha", "i32", ("self",)),
                ("get_TransparentColor", "handle", ("self",)),
                ("set_TransparentColor", "void", ("self", "variant")),
                ("get_HasBackgroundColor", "i32", ("self",)),
                ("set_HasBackgroundColor", "void", ("self", "i32")),
                ("get_BackgroundColor", "handle", ("self",)),
                ("set_BackgroundColor", "void", ("self", "variant")),
                ("get_UseAlphaBlending", "i32", ("self",)),
            ],
            "constructors": [
            ],
            "methods": [
                {"python": "get_full_frame", "kind": "noargs", "overloads": [
                    {"entry": "call_000_GetFullFrame", "params": [], "result": "RasterImage"},
                ]},
                {"python": "cache_data", "kind": "noargs", "overloads": [
                    {"entry": "call_000_CacheData", "params": [], "result": "none"},
                ]},
            ],
            "properties": [
                {"python": "bits_per_pixel", "get": "get_BitsPerPixel", "set": None, "value": "int32"},
                {"python": "width", "get": "get_Width", "set": None, "value": "int32"},
                {"python": "height", "get": "get_Height", "set": None, "value": "int32"},
                {"python": "frame_time", "get": "get_FrameTime", "set": "set_FrameTime", "value": "int32"},
                {"python": "frame_top", "get": "get_FrameTop", "set": None, "value": "int32"},
                {"python": "frame_left", "get": "get_FrameLeft", "set": None, "value": "int32"},
                {"python": "disposal_method", "get": "get_DisposalMethod", "set": None, "value": "AnimationDisposalMethods"},
                {"python": "has_transparent_color", "get": "get_HasTransparentColor", "set": "set_HasTransparentColor", "value": "bool"},
                {"python": "has_alpha", "get": "get_HasAlpha", "set": None, "value": "bool"},
                {"python": "transparent_color", "get": "get_TransparentColor", "set": "set_TransparentColor", "value": "Color"},
                {"python": "has_background_color", "get": "get_HasBackgroundColor", "set": "set_HasBackgroundColor", "value": "bool"},
                {"python": "background_color", "get": "get_BackgroundColor", "set": "set_BackgroundColor", "value": "Color"},
                {"python": "use_alpha_blending", "get": "get_UseAlphaBlending", "set": None, "value": "bool"},
            ],
            "statics": [
            ],
        },
        {
            # Inherited tries the generator derives: rotate + RasterImage's rotate(angle); resize + Image
            # call_000_Resize; resize_width_proportionally and resize_height_proportionally + Image's overloads
            # of one argument and of a settings object; dither + RasterImage call_000_Dither; binarize_bradley +
            # RasterCachedMultipageImage call_001_BinarizeBradley. add_frame's first overload takes no argument
            # (it parses only a call without any). Validity sources in order: own table,
            # RasterCachedMultipageImage (base), disposable protocol, RasterImage, Image (owners of the inherited
            # attempts in first-use order).
            "name": "ApngImage",
            "code": "42D221A9",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "RasterCachedMultipageImage",
            "disposable": True,
            "entry_count": 47,
            "entries": [
                ("ctor_000_ApngImage", "handle", ("handle", "i32", "i32")),
                ("call_000_AddFrame", "handle", ("self",)),
                ("call_001_AddFrame", "void", ("self", "handle")),
                ("call_002_AddFrame", "void", ("self", "handle", "u32")),
                ("call_000_InsertFrame", "handle", ("self", "i32")),
                ("call_001_InsertFrame", "void", ("self", "i32", "handle")),
                ("call_002_InsertFrame", "void", ("self", "i32", "handle", "u32")),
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
                ("call_000_GetOriginalOptions", "handle", ("self",)),
                ("call_000_GetDefaultOptions", "handle", ("self", "variant")),
                ("call_000_GetModifyDate", "object", ("self", "i32")),
                ("call_000_AddPage", "void", ("self", "handle")),
                ("call_000_PopFrameAt", "handle", ("self", "i32")),
                ("call_000_RemoveFrameAt", "void", ("self", "i32")),
                ("call_000_RemoveAllFrames", "void", ("self",)),
                ("call_000_SetDefaultImage", "void", ("self", "handle")),
                ("call_000_ResetDefaultImage", "void", ("self",)),
                ("call_000_RotateFlip", "void", ("self", "i32")),
                ("call_000_BinarizeFixed", "void", ("self", "u8")),
                ("call_000_BinarizeOtsu", "void", ("self",)),
                ("call_000_Grayscale", "void", ("self",)),
                ("call_000_AdjustBrightness", "void", ("self", "i32")),
                ("call_000_AdjustContrast", "void", ("self", "f32")),
                ("call_000_Filter", "void", ("self", "variant", "handle")),
                ("get_FileFormat", "u64", ("self",)),
                ("get_PageCount", "i32", ("self",)),
                ("get_Pages", "handle", ("self",)),
                ("get_NumPlays", "i32", ("self",)),
                ("set_NumPlays", "void", ("self", "i32")),
                ("get_DefaultFrameTime", "u32", ("self",)),
                ("set_DefaultFrameTime", "void", ("self", "u32")),
                ("get_Interlaced", "i32", ("self",)),
            ],
            "constructors": [
                {"entry": "ctor_000_ApngImage", "params": [("options", "ApngOptions"), ("width", "int32"), ("height", "int32")]},
            ],
            "methods": [
                {"python": "add_frame", "kind": "instance", "overloads": [
                    {"entry": "call_000_AddFrame", "params": [], "result": "ApngFrame"},
                    {"entry": "call_001_AddFrame", "params": [("frame_image", "RasterImage")], "result": "none"},
                    {"entry": "call_002_AddFrame", "params": [("frame_image", "RasterImage"), ("frame_time", "uint32")], "result": "none"},
                ]},
                {"python": "insert_frame", "kind": "instance", "overloads": [
                    {"entry": "call_000_InsertFrame", "params": [("index", "int32")], "result": "ApngFrame"},
                    {"entry": "call_001_InsertFrame", "params": [("index", "int32"), ("frame_image", "RasterImage")], "result": "none"},
                    {"entry": "call_002_InsertFrame", "params": [("index", "int32"), ("frame_image", "RasterImage"), ("frame_time", "uint32")], "result": "none"},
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
                {"python": "get_original_options", "kind": "noargs", "overloads": [
                    {"entry": "call_000_GetOriginalOptions", "params": [], "result": "ImageOptionsBase"},
                ]},
                {"python": "get_default_options", "kind": "instance", "overloads": [
                    {"entry": "call_000_GetDefaultOptions", "params": [("args", "array:AB001DF4")], "result": "ImageOptionsBase"},
                ]},
                {"python": "get_modify_date", "kind": "instance", "overloads": [
                    {"entry": "call_000_GetModifyDate", "params": [("use_default", "bool")], "result": "object"},
                ]},
                {"python": "add_page", "kind": "instance", "overloads": [
                    {"entry": "call_000_AddPage", "params": [("page", "RasterImage")], "result": "none"},
                ]},
                {"python": "pop_frame_at", "kind": "instance", "overloads": [
                    {"entry": "call_000_PopFrameAt", "params": [("index", "int32")], "result": "ApngFrame"},
                ]},
                {"python": "remove_frame_at", "kind": "instance", "overloads": [
                    {"entry": "call_000_RemoveFrameAt", "params": [("index", "int32")], "result": "none"},
                ]},
                {"python": "remove_all_frames", "kind": "noargs", "overloads": [
                    {"entry": "call_000_RemoveAllFrames", "params": [], "result": "none"},
                ]},
                {"python": "set_default_image", "kind": "instance", "overloads": [
                    {"entry": "call_000_SetDefaultImage", "params": [("image", "RasterImage")], "result": "none"},
                ]},
                {"python": "reset_default_image", "kind": "noargs", "overloads": [
                    {"entry": "call_000_ResetDefaultImage", "params": [], "result": "none"},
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
                {"python": "page_count", "get": "get_PageCount", "set": None, "value": "int32"},
                {"python": "pages", "get": "get_Pages", "set": None, "value": "array:98B5B8CE"},
                {"python": "num_plays", "get": "get_NumPlays", "set": "set_NumPlays", "value": "int32"},
                {"python": "default_frame_time", "get": "get_DefaultFrameTime", "set": "set_DefaultFrameTime", "value": "uint32"},
                {"python": "interlaced", "get": "get_Interlaced", "set": None, "value": "bool"},
            ],
            "statics": [
            ],
        },
    ],
}
