# The managed namespace Zorvik.Imaging.FileFormats.Gif: the GIF block model
# (the block base class, the two interfaces Python code may implement and
# the registry of block loaders), the frame disposal methods and the GIF
# image.  One dict literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.Gif",
    "enumerations": [
        {
            "name": "DisposalMethod",
            "code": "ADC49E77",
            "base": "IntEnum",
            "underlying": "Int32",
            "converters": "both",
            "member_count": 5,
            "members": [
                ("NONE", 0), ("PRESERVE", 1), ("RESTORE", 2), ("PREVIOUS", 3), ("UNDEFINED", 4),
            ],
        },
    ],
    "types": [
        {
            # Base of the extension blocks; its own objects come only from its
            # casts (blocks other members return arrive as IGifBlock objects).
            # EXTENSION_INTRODUCER is a managed Byte.
            "name": "GifBlock",
            "code": "5C17EE60",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "implements": ["IGifBlock"],
            "entry_count": 9,
            "entries": [
                ("call_000_Save", "void", ("self", "variant")),
                ("get_IsChanged", "i32", ("self",)),
                ("set_IsChanged", "void", ("self", "i32")),
                ("getsa_ExtensionIntroducer", "u8", ()),
            ],
            "constructors": [
            ],
            "methods": [
                {"python": "save", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_Save", "params": [("stream", "stream")], "result": "none"},
                 ],
                },
            ],
            "properties": [
                {"python": "is_changed", "get": "get_IsChanged", "set": "set_IsChanged", "value": "bool"},
            ],
            "statics": [
                {"python": "EXTENSION_INTRODUCER", "entry": "getsa_ExtensionIntroducer", "value": "uint8"},
            ],
        },
        {
            "name": "IGifBlock",
            "code": "25ABDF58",
            "kind": "interface",
            "bases": [],
            "converters": "both",
            "builtins": "interface",
            "entry_count": 7,
            "entries": [
                ("call_000_Save", "void", ("self", "variant")),
            ],
            "methods": [
                {"python": "save", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_Save", "params": [("stream", "stream")], "result": "none"},
                 ],
                },
            ],
            "properties": [
            ],
        },
        {
            "name": "IGifBlockLoaderDescriptor",
            "code": "B7E998CC",
            "kind": "interface",
            "bases": [],
            "converters": "both",
            "builtins": "interface",
            "entry_count": 8,
            "entries": [
                ("call_000_CanLoad", "i32", ("self", "handle")),
                ("call_000_Load", "void", ("self", "handle", "variant", "out_variant")),
            ],
            "methods": [
                {"python": "can_load", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_CanLoad", "params": [("stream_container", "StreamContainer")], "result": "bool"},
                 ],
                },
                {"python": "load", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_Load", "params": [("stream_container", "StreamContainer"), ("container_palette", "IColorPalette")], "result": "IGifBlock"},
                 ],
                },
            ],
            "properties": [
            ],
        },
        {
            # The managed registry of block loaders, tried in the order they
            # were registered.
            "name": "GifBlocksRegistry",
            "code": "6A2776E8",
            "kind": "static_class",
            "converters": "none",
            "builtins": "static_class",
            "entry_count": 7,
            "entries": [
                ("call_000_GetFirstSupportedDescriptorByTypeName", "void", ("string", "out_variant")),
                ("call_000_GetFirstSupportedDescriptor", "void", ("variant", "out_variant")),
                ("call_000_LoadBlockByFirstSupportedDescriptor", "void", ("variant", "variant", "out_variant")),
                ("call_000_RegisterOpener", "void", ("variant",)),
                ("call_000_UnregisterOpener", "void", ("variant",)),
                ("getsa_RegisteredDescriptors", "handle", ()),
            ],
            "constructors": [
            ],
            "methods": [
                {"python": "get_first_supported_descriptor_by_type_name", "kind": "static", "overloads": [
                    {"entry": "call_000_GetFirstSupportedDescriptorByTypeName", "params": [("descriptor_type_name", "string")], "result": "IGifBlockLoaderDescriptor"},
                ]},
                {"python": "get_first_supported_descriptor", "kind": "static", "overloads": [
                    {"entry": "call_000_GetFirstSupportedDescriptor", "params": [("stream", "stream")], "result": "IGifBlockLoaderDescriptor"},
                ]},
                {"python": "load_block_by_first_supported_descriptor", "kind": "static", "overloads": [
                    {"entry": "call_000_LoadBlockByFirstSupportedDescriptor", "params": [("stream", "stream"), ("container_palette", "IColorPalette")], "result": "IGifBlock"},
                ]},
                {"python": "register_opener", "kind": "static", "overloads": [
                    {"entry": "call_000_RegisterOpener", "params": [("opener_descriptor", "IGifBlockLoaderDescriptor")], "result": "none"},
                ]},
                {"python": "unregister_opener", "kind": "static", "overloads": [
                    {"entry": "call_000_UnregisterOpener", "params": [("opener_descriptor", "IGifBlockLoaderDescriptor")], "result": "none"},
                ]},
            ],
            "properties": [
            ],
            "statics": [
                {"python": "registered_descriptors", "entry": "getsa_RegisteredDescriptors", "value": "array:EB73CE8F"},
            ],
        },
        {
            # Inherited tries the generator derives: resize + Image call_000_Resize; dither + RasterImage
            # call_000_Dither; crop + RasterCachedMultipageImage call_001_Crop; binarize_bradley +
            # RasterCachedMultipageImage call_000_BinarizeBradley; rotate + RasterImage call_001_Rotate.
            # Validity sources in order: own table, RasterCachedMultipageImage (base), disposable protocol,
            # Image and RasterImage (owners of the inherited attempts in first-use order).
            "name": "GifImage",
            "code": "4A4646E2",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "RasterCachedMultipageImage",
            "disposable": True,
            "entry_count": 61,
            "entries": [
                ("ctor_000_GifImage", "handle", ("handle", "variant")),
                ("ctor_001_GifImage", "handle", ("handle",)),
                ("ctor_002_GifImage", "handle", ("handle", "variant", "i32", "u8", "u8", "u8", "i32")),
                ("call_000_Resize", "void", ("self", "i32", "i32", "i32")),
                ("call_001_Resize", "void", ("self", "i32", "i32", "handle")),
                ("call_000_Dither", "void", ("self", "i32", "i32", "variant")),
                ("call_000_Crop", "void", ("self", "variant")),
                ("call_000_AdjustGamma", "void", ("self", "f32")),
                ("call_001_AdjustGamma", "void", ("self", "f32", "f32", "f32")),
                ("call_000_BinarizeBradley", "void", ("self", "f64")),
                ("call_000_Rotate", "void", ("self", "f32", "i32", "variant")),
                ("call_000_GetOriginalOptions", "handle", ("self",)),
                ("call_000_AddPage", "void", ("self", "handle")),
                ("call_000_ResizeFullFrame", "void", ("self", "i32", "i32", "i32")),
                ("call_000_RotateFlip", "void", ("self", "i32")),
                ("call_000_Filter", "void", ("self", "variant", "handle")),
                ("call_000_SetFrameTime", "void", ("self", "u16")),
                ("call_000_AdjustBrightness", "void", ("self", "i32")),
                ("call_000_AdjustContrast", "void", ("self", "f32")),
                ("call_000_Grayscale", "void", ("self",)),
                ("call_000_BinarizeFixed", "void", ("self", "u8")),
                ("call_000_BinarizeOtsu", "void", ("self",)),
                ("call_000_OrderBlocks", "void", ("self",)),
                ("call_000_ClearBlocks", "void", ("self",)),
                ("call_000_InsertBlock", "void", ("self", "i32", "variant")),
                ("call_000_AddBlock", "void", ("self", "variant")),
                ("call_000_RemoveBlock", "void", ("self", "variant")),
                ("call_000_ResizeProportional", "void", ("self", "i32", "i32", "i32")),
                ("get_FileFormat", "u64", ("self",)),
                ("get_HasTrailer", "i32", ("self",)),
                ("set_HasTrailer", "void", ("self", "i32")),
                ("get_IsPaletteSorted", "i32", ("self",)),
                ("set_IsPaletteSorted", "void", ("self", "i32")),
                ("get_LoopsCount", "i32", ("self",)),
                ("set_LoopsCount", "void", ("self", "i32")),
                ("get_PaletteColorResolutionBits", "u8", ("self",)),
                ("set_PaletteColorResolutionBits", "void", ("self", "u8")),
                ("get_PageCount", "i32", ("self",)),
                ("get_Pages", "handle", ("self",)),
                ("get_Blocks", "handle", ("self",)),
                ("get_ActiveFrame", "handle", ("self",)),
                ("set_ActiveFrame", "void", ("self", "handle")),
                ("get_BackgroundColor", "handle", ("self",)),
                ("set_BackgroundColor", "void", ("self", "variant")),
                ("get_BackgroundColorIndex", "u8", ("self",)),
                ("set_BackgroundColorIndex", "void", ("self", "u8")),
                ("get_PixelAspectRatio", "u8", ("self",)),
                ("set_PixelAspectRatio", "void", ("self", "u8")),
                ("get_HasTransparentColor", "i32", ("self",)),
                ("set_HasTransparentColor", "void", ("self", "i32")),
                ("get_TransparentColor", "handle", ("self",)),
                ("set_TransparentColor", "void", ("self", "variant")),
                ("get_HasBackgroundColor", "i32", ("self",)),
                ("set_HasBackgroundColor", "void", ("self", "i32")),
                ("get_ImageOpacity", "f32", ("self",)),
                ("get_IsInterlaced", "i32", ("self",)),
            ],
            "constructors": [
                {"entry": "ctor_000_GifImage", "params": [("first_frame", "GifFrameBlock"), ("global_palette", "IColorPalette")]},
                {"entry": "ctor_001_GifImage", "params": [("first_frame", "GifFrameBlock")]},
                {"entry": "ctor_002_GifImage", "params": [("first_frame", "GifFrameBlock"), ("global_palette", "IColorPalette"), ("is_palette_sorted", "bool"), ("palette_color_resolution", "uint8"), ("palette_background_color_index", "uint8"), ("aspect_ratio", "uint8"), ("has_trailer", "bool")]},
            ],
            "methods": [
                {"python": "resize", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_Resize", "params": [("new_width", "int32"), ("new_height", "int32"), ("resize_type", "ResizeType")], "result": "none"},
                    {"entry": "call_001_Resize", "params": [("new_width", "int32"), ("new_height", "int32"), ("settings", "ImageResizeSettings")], "result": "none"},
                 ],
                },
                {"python": "dither", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_Dither", "params": [("dithering_method", "DitheringMethod"), ("bits_count", "int32"), ("custom_palette", "IColorPalette")], "result": "none"},
                 ],
                },
                {"python": "crop", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_Crop", "params": [("rectangle", "Rectangle")], "result": "none"},
                 ],
                },
                {"python": "adjust_gamma", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_AdjustGamma", "params": [("gamma", "float")], "result": "none"},
                    {"entry": "call_001_AdjustGamma", "params": [("gamma_red", "float"), ("gamma_green", "float"), ("gamma_blue", "float")], "result": "none"},
                 ],
                },
                {"python": "binarize_bradley", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_BinarizeBradley", "params": [("brightness_difference", "double")], "result": "none"},
                 ],
                },
                {"python": "rotate", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_Rotate", "params": [("angle", "float"), ("resize_proportionally", "bool"), ("background_color", "Color")], "result": "none"},
                 ],
                },
                {"python": "get_original_options", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_GetOriginalOptions", "params": [], "result": "ImageOptionsBase"},
                 ],
                },
                {"python": "add_page", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_AddPage", "params": [("page", "RasterImage")], "result": "none"},
                 ],
                },
                {"python": "resize_full_frame", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_ResizeFullFrame", "params": [("new_width", "int32"), ("new_height", "int32"), ("resize_type", "ResizeType")], "result": "none"},
                 ],
                },
                {"python": "rotate_flip", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_RotateFlip", "params": [("rotate_flip_type", "RotateFlipType")], "result": "none"},
                 ],
                },
                {"python": "filter", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_Filter", "params": [("rectangle", "Rectangle"), ("options", "FilterOptionsBase")], "result": "none"},
                 ],
                },
                {"python": "set_frame_time", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetFrameTime", "params": [("time", "uint16")], "result": "none"},
                 ],
                },
                {"python": "adjust_brightness", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_AdjustBrightness", "params": [("brightness", "int32")], "result": "none"},
                 ],
                },
                {"python": "adjust_contrast", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_AdjustContrast", "params": [("contrast", "float")], "result": "none"},
                 ],
                },
                {"python": "grayscale", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_Grayscale", "params": [], "result": "none"},
                 ],
                },
                {"python": "binarize_fixed", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_BinarizeFixed", "params": [("threshold", "uint8")], "result": "none"},
                 ],
                },
                {"python": "binarize_otsu", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_BinarizeOtsu", "params": [], "result": "none"},
                 ],
                },
                {"python": "order_blocks", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_OrderBlocks", "params": [], "result": "none"},
                 ],
                },
                {"python": "clear_blocks", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_ClearBlocks", "params": [], "result": "none"},
                 ],
                },
                {"python": "insert_block", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_InsertBlock", "params": [("index", "int32"), ("block", "IGifBlock")], "result": "none"},
                 ],
                },
                {"python": "add_block", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_AddBlock", "params": [("block", "IGifBlock")], "result": "none"},
                 ],
                },
                {"python": "remove_block", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_RemoveBlock", "params": [("block", "IGifBlock")], "result": "none"},
                 ],
                },
                {"python": "resize_proportional", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_ResizeProportional", "params": [("new_width", "int32"), ("new_height", "int32"), ("resize_type", "ResizeType")], "result": "none"},
                 ],
                },
            ],
            "properties": [
                {"python": "file_format", "get": "get_FileFormat", "set": None, "value": "FileFormat"},
                {"python": "has_trailer", "get": "get_HasTrailer", "set": "set_HasTrailer", "value": "bool"},
                {"python": "is_palette_sorted", "get": "get_IsPaletteSorted", "set": "set_IsPaletteSorted", "value": "bool"},
                {"python": "loops_count", "get": "get_LoopsCount", "set": "set_LoopsCount", "value": "int32"},
                {"python": "palette_color_resolution_bits", "get": "get_PaletteColorResolutionBits", "set": "set_PaletteColorResolutionBits", "value": "uint8"},
                {"python": "page_count", "get": "get_PageCount", "set": None, "value": "int32"},
                {"python": "pages", "get": "get_Pages", "set": None, "value": "array:98B5B8CE"},
                {"python": "blocks", "get": "get_Blocks", "set": None, "value": "array:B9AAA04F"},
                {"python": "active_frame", "get": "get_ActiveFrame", "set": "set_ActiveFrame", "value": "GifFrameBlock"},
                {"python": "background_color", "get": "get_BackgroundColor", "set": "set_BackgroundColor", "value": "Color"},
                {"python": "background_color_index", "get": "get_BackgroundColorIndex", "set": "set_BackgroundColorIndex", "value": "uint8"},
                {"python": "pixel_aspect_ratio", "get": "get_PixelAspectRatio", "set": "set_PixelAspectRatio", "value": "uint8"},
                {"python": "has_transparent_color", "get": "get_HasTransparentColor", "set": "set_HasTransparentColor", "value": "bool"},
                {"python": "transparent_color", "get": "get_TransparentColor", "set": "set_TransparentColor", "value": "Color"},
                {"python": "has_background_color", "get": "get_HasBackgroundColor", "set": "set_HasBackgroundColor", "value": "bool"},
                {"python": "image_opacity", "get": "get_ImageOpacity", "set": None, "value": "float"},
                {"python": "is_interlaced", "get": "get_IsInterlaced", "set": None, "value": "bool"},
            ],
            "statics": [
            ],
        },
    ],
}
