# The managed namespace Zorvik.Imaging.FileFormats.Djvu: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.Djvu",
    "enumerations": [],
    "types": [
        {
            # No public constructor: rasters come from a page's layers and thumbnail. Validity sources in order:
            # own table, RasterCachedImage (base), disposable protocol.
            "name": "DjvuRaster",
            "code": "AB79F4CB",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "base": "RasterCachedImage",
            "disposable": True,
            "entry_count": 9,
            "entries": [
                ("get_Width", "i32", ("self",)),
                ("get_Height", "i32", ("self",)),
                ("get_BitsPerPixel", "i32", ("self",)),
                ("get_Length", "i32", ("self",)),
            ],
            "constructors": [
            ],
            "methods": [
            ],
            "properties": [
                {"python": "width", "get": "get_Width", "set": None, "value": "int32"},
                {"python": "height", "get": "get_Height", "set": None, "value": "int32"},
                {"python": "bits_per_pixel", "get": "get_BitsPerPixel", "set": None, "value": "int32"},
                {"python": "length", "get": "get_Length", "set": None, "value": "int32"},
            ],
            "statics": [
            ],
        },
        {
            # No public constructor: pages come from a DjvuImage. Validity sources in order: own table,
            # RasterCachedImage (base), disposable protocol.
            "name": "DjvuPage",
            "code": "E36DE67C",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "base": "RasterCachedImage",
            "disposable": True,
            "entry_count": 19,
            "entries": [
                ("call_000_GetTextForLocation", "object", ("self", "variant")),
                ("call_000_GetForegroundImage", "handle", ("self", "i32")),
                ("call_000_GetTextImage", "handle", ("self", "i32")),
                ("call_000_GetBackgroundImage", "handle", ("self",)),
                ("call_000_ExtractThumbnailImage", "handle", ("self",)),
                ("get_BitsPerPixel", "i32", ("self",)),
                ("get_ParentImage", "handle", ("self",)),
                ("get_Width", "i32", ("self",)),
                ("get_Height", "i32", ("self",)),
                ("get_Image", "handle", ("self",)),
                ("get_ThumbnailImage", "handle", ("self",)),
                ("set_ThumbnailImage", "void", ("self", "handle")),
                ("get_PageNumber", "i32", ("self",)),
                ("get_IsColor", "i32", ("self",)),
            ],
            "constructors": [
            ],
            "methods": [
                {"python": "get_text_for_location", "kind": "instance", "overloads": [
                    {"entry": "call_000_GetTextForLocation", "params": [("rect", "Rectangle")], "result": "string"},
                ]},
                {"python": "get_foreground_image", "kind": "instance", "overloads": [
                    {"entry": "call_000_GetForegroundImage", "params": [("subsample", "int32")], "result": "DjvuRaster"},
                ]},
                {"python": "get_text_image", "kind": "instance", "overloads": [
                    {"entry": "call_000_GetTextImage", "params": [("subsample", "int32")], "result": "DjvuRaster"},
                ]},
                {"python": "get_background_image", "kind": "noargs", "overloads": [
                    {"entry": "call_000_GetBackgroundImage", "params": [], "result": "DjvuRaster"},
                ]},
                {"python": "extract_thumbnail_image", "kind": "noargs", "overloads": [
                    {"entry": "call_000_ExtractThumbnailImage", "params": [], "result": "DjvuRaster"},
                ]},
            ],
            "properties": [
                {"python": "bits_per_pixel", "get": "get_BitsPerPixel", "set": None, "value": "int32"},
                {"python": "parent_image", "get": "get_ParentImage", "set": None, "value": "DjvuImage"},
                {"python": "width", "get": "get_Width", "set": None, "value": "int32"},
                {"python": "height", "get": "get_Height", "set": None, "value": "int32"},
                {"python": "image", "get": "get_Image", "set": None, "value": "DjvuRaster"},
                {"python": "thumbnail_image", "get": "get_ThumbnailImage", "set": "set_ThumbnailImage", "value": "DjvuRaster"},
                {"python": "page_number", "get": "get_PageNumber", "set": None, "value": "int32"},
                {"python": "is_color", "get": "get_IsColor", "set": None, "value": "bool"},
            ],
            "statics": [
            ],
        },
        {
            # load_document is static (callable on an instance too). Inherited tries the generator derives:
            # rotate + RasterImage's rotate(angle); resize + Image call_000_Resize; resize_width_proportionally
            # and resize_height_proportionally + Image's overloads of one argument and of a settings object;
            # dither + RasterImage call_000_Dither; binarize_bradley + RasterCachedMultipageImage
            # call_001_BinarizeBradley. Validity sources in order: own table, RasterCachedMultipageImage (base),
            # disposable protocol, RasterImage, Image (owners of the inherited attempts in first-use order).
            "name": "DjvuImage",
            "code": "EF0B8C05",
            "kind": "class",
            "converters": "to_python",
            "builtins": "class",
            "base": "RasterCachedMultipageImage",
            "disposable": True,
            "entry_count": 40,
            "entries": [
                ("ctor_000_DjvuImage", "handle", ("variant",)),
                ("ctor_001_DjvuImage", "handle", ("variant", "handle")),
                ("call_000_LoadDocument", "handle", ("variant",)),
                ("call_001_LoadDocument", "handle", ("variant", "handle")),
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
                ("call_000_RotateFlip", "void", ("self", "i32")),
                ("call_000_BinarizeFixed", "void", ("self", "u8")),
                ("call_000_BinarizeOtsu", "void", ("self",)),
                ("call_000_Grayscale", "void", ("self",)),
                ("call_000_AdjustBrightness", "void", ("self", "i32")),
                ("call_000_AdjustContrast", "void", ("self", "f32")),
                ("call_000_Filter", "void", ("self", "variant", "handle")),
                ("call_000_CacheData", "void", ("self",)),
                ("get_Identifier", "i32", ("self",)),
                ("get_PageCount", "i32", ("self",)),
                ("get_Pages", "handle", ("self",)),
                ("get_DjvuPages", "handle", ("self",)),
                ("get_ActivePage", "handle", ("self",)),
                ("set_ActivePage", "void", ("self", "handle")),
                ("get_FirstPage", "handle", ("self",)),
                ("get_LastPage", "handle", ("self",)),
                ("get_NextPage", "handle", ("self",)),
                ("get_PreviousPage", "handle", ("self",)),
                ("get_FileFormat", "u64", ("self",)),
                ("get_HasAlpha", "i32", ("self",)),
            ],
            "constructors": [
                {"entry": "ctor_000_DjvuImage", "params": [("stream", "stream")]},
                {"entry": "ctor_001_DjvuImage", "params": [("stream", "stream"), ("load_options", "LoadOptions")]},
            ],
            "methods": [
                {"python": "load_document", "kind": "static", "overloads": [
                    {"entry": "call_000_LoadDocument", "params": [("stream", "stream")], "result": "DjvuImage"},
                    {"entry": "call_001_LoadDocument", "params": [("stream", "stream"), ("load_options", "LoadOptions")], "result": "DjvuImage"},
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
                {"python": "identifier", "get": "get_Identifier", "set": None, "value": "int32"},
                {"python": "page_count", "get": "get_PageCount", "set": None, "value": "int32"},
                {"python": "pages", "get": "get_Pages", "set": None, "value": "array:98B5B8CE"},
                {"python": "djvu_pages", "get": "get_DjvuPages", "set": None, "value": "array:9A9FBCFC"},
                {"python": "active_page", "get": "get_ActivePage", "set": "set_ActivePage", "value": "DjvuPage"},
                {"python": "first_page", "get": "get_FirstPage", "set": None, "value": "DjvuPage"},
                {"python": "last_page", "get": "get_LastPage", "set": None, "value": "DjvuPage"},
                {"python": "next_page", "get": "get_NextPage", "set": None, "value": "DjvuPage"},
                {"python": "previous_page", "get": "get_PreviousPage", "set": None, "value": "DjvuPage"},
                {"python": "file_format", "get": "get_FileFormat", "set": None, "value": "FileFormat"},
                {"python": "has_alpha", "get": "get_HasAlpha", "set": None, "value": "bool"},
            ],
            "statics": [
            ],
        },
    ],
}
