# The managed namespace Zorvik.Imaging.MagicWand.ImageMasks: masks over a raster image and
# their algebra.  One dict literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.MagicWand.ImageMasks",
    "enumerations": [
        {
            "name": "FeatheringMode",
            "code": "9FD3EF4F",
            "base": "IntEnum",
            "underlying": "Int32",
            "converters": "both",
            "member_count": 3,
            "members": [
                ("NONE", 0),
                ("MATHEMATICALLY_CORRECT", 1),
                ("ADJUSTED", 2),
            ],
        },
    ],
    "types": [
        {
            # The base of the two-valued masks; its algebra answers bit masks and crop and inflate
            # plain masks whatever the run-time class (the cast builtins give the typed view).
            "name": "ImageMask",
            "code": "A6357EED",
            "kind": "class",
            "converters": "both",
            "builtins": "class_cast_from",
            "implements": ["IImageMask"],
            "entry_count": 36,
            "entries": [
                ("call_000_Crop", "handle", ("self", "variant")),
                ("call_001_Crop", "handle", ("self", "i32", "i32")),
                ("call_002_Crop", "handle", ("self", "variant")),
                ("call_000_Union", "handle", ("self", "handle")),
                ("call_001_Union", "handle", ("self", "handle")),
                ("call_002_Union", "handle", ("self", "handle", "handle")),
                ("call_000_Subtract", "handle", ("self", "handle")),
                ("call_001_Subtract", "handle", ("self", "handle")),
                ("call_002_Subtract", "handle", ("self", "handle", "handle")),
                ("call_000_Intersect", "handle", ("self", "handle")),
                ("call_001_Intersect", "handle", ("self", "handle")),
                ("call_002_Intersect", "handle", ("self", "handle", "handle")),
                ("call_000_ExclusiveDisjunction", "handle", ("self", "handle")),
                ("call_001_ExclusiveDisjunction", "handle", ("self", "handle")),
                ("call_002_ExclusiveDisjunction", "handle", ("self", "handle", "handle")),
                ("call_000_Get", "i32", ("self", "i32", "i32")),
                ("call_000_Inflate", "handle", ("self", "i32")),
                ("call_000_IsOpaque", "i32", ("self", "i32", "i32")),
                ("call_000_IsTransparent", "i32", ("self", "i32", "i32")),
                ("call_000_GetByteOpacity", "u8", ("self", "i32", "i32")),
                ("call_000_Clone", "object", ("self",)),
                ("call_000_GetFeathered", "handle", ("self", "handle")),
                ("call_000_Apply", "void", ("self",)),
                ("call_000_ApplyTo", "void", ("self", "handle")),
                ("call_000_Invert", "handle", ("self",)),
                ("get_Source", "handle", ("self",)),
                ("get_Width", "i32", ("self",)),
                ("get_Height", "i32", ("self",)),
                ("get_Bounds", "handle", ("self",)),
                ("get_SelectionBounds", "handle", ("self",)),
            ],
            "constructors": [
            ],
            "methods": [
                {"python": "crop", "kind": "instance", "overloads": [
                    {"entry": "call_000_Crop", "params": [("size", "Size")], "result": "ImageMask"},
                    {"entry": "call_001_Crop", "params": [("width", "int32"), ("height", "int32")], "result": "ImageMask"},
                    {"entry": "call_002_Crop", "params": [("rectangle", "Rectangle")], "result": "ImageMask"},
                ]},
                {"python": "union", "kind": "instance", "overloads": [
                    {"entry": "call_000_Union", "params": [("mask", "ImageMask")], "result": "ImageBitMask"},
                    {"entry": "call_001_Union", "params": [("settings", "MagicWandSettings")], "result": "ImageBitMask"},
                    {"entry": "call_002_Union", "params": [("image", "RasterImage"), ("settings", "MagicWandSettings")], "result": "ImageBitMask"},
                ]},
                {"python": "subtract", "kind": "instance", "overloads": [
                    {"entry": "call_000_Subtract", "params": [("mask", "ImageMask")], "result": "ImageBitMask"},
                    {"entry": "call_001_Subtract", "params": [("settings", "MagicWandSettings")], "result": "ImageBitMask"},
                    {"entry": "call_002_Subtract", "params": [("image", "RasterImage"), ("settings", "MagicWandSettings")], "result": "ImageBitMask"},
                ]},
                {"python": "intersect", "kind": "instance", "overloads": [
                    {"entry": "call_000_Intersect", "params": [("mask", "ImageMask")], "result": "ImageBitMask"},
                    {"entry": "call_001_Intersect", "params": [("settings", "MagicWandSettings")], "result": "ImageBitMask"},
                    {"entry": "call_002_Intersect", "params": [("image", "RasterImage"), ("settings", "MagicWandSettings")], "result": "ImageBitMask"},
                ]},
                {"python": "exclusive_disjunction", "kind": "instance", "overloads": [
                    {"entry": "call_000_ExclusiveDisjunction", "params": [("mask", "ImageMask")], "result": "ImageBitMask"},
                    {"entry": "call_001_ExclusiveDisjunction", "params": [("settings", "MagicWandSettings")], "result": "ImageBitMask"},
                    {"entry": "call_002_ExclusiveDisjunction", "params": [("image", "RasterImage"), ("settings", "MagicWandSettings")], "result": "ImageBitMask"},
                ]},
                {"python": "get", "kind": "instance", "overloads": [
                    {"entry": "call_000_Get", "params": [("x", "int32"), ("y", "int32")], "result": "bool"},
                ]},
                {"python": "inflate", "kind": "instance", "overloads": [
                    {"entry": "call_000_Inflate", "params": [("size", "int32")], "result": "ImageMask"},
                ]},
                {"python": "is_opaque", "kind": "instance", "overloads": [
                    {"entry": "call_000_IsOpaque", "params": [("x", "int32"), ("y", "int32")], "result": "bool"},
                ]},
                {"python": "is_transparent", "kind": "instance", "overloads": [
                    {"entry": "call_000_IsTransparent", "params": [("x", "int32"), ("y", "int32")], "result": "bool"},
                ]},
                {"python": "get_byte_opacity", "kind": "instance", "overloads": [
                    {"entry": "call_000_GetByteOpacity", "params": [("x", "int32"), ("y", "int32")], "result": "uint8"},
                ]},
                {"python": "clone", "kind": "noargs", "overloads": [
                    {"entry": "call_000_Clone", "params": [], "result": "object"},
                ]},
                {"python": "get_feathered", "kind": "instance", "overloads": [
                    {"entry": "call_000_GetFeathered", "params": [("settings", "FeatheringSettings")], "result": "ImageGrayscaleMask"},
                ]},
                {"python": "apply", "kind": "noargs", "overloads": [
                    {"entry": "call_000_Apply", "params": [], "result": "none"},
                ]},
                {"python": "apply_to", "kind": "instance", "overloads": [
                    {"entry": "call_000_ApplyTo", "params": [("image", "RasterImage")], "result": "none"},
                ]},
                {"python": "invert", "kind": "noargs", "overloads": [
                    {"entry": "call_000_Invert", "params": [], "result": "ImageBitMask"},
                ]},
            ],
            "properties": [
                {"python": "source", "get": "get_Source", "set": None, "value": "RasterImage"},
                {"python": "width", "get": "get_Width", "set": None, "value": "int32"},
                {"python": "height", "get": "get_Height", "set": None, "value": "int32"},
                {"python": "bounds", "get": "get_Bounds", "set": None, "value": "Rectangle"},
                {"python": "selection_bounds", "get": "get_SelectionBounds", "set": None, "value": "Rectangle"},
            ],
            "statics": [
            ],
        },
        {
            # A mask Python code may implement; the managed side reads it through its reverse entries.
            "name": "IImageMask",
            "code": "3717FD8A",
            "kind": "interface",
            "bases": [],
            "converters": "both",
            "builtins": "interface",
            "entry_count": 15,
            "entries": [
                ("call_000_IsOpaque", "i32", ("self", "i32", "i32")),
                ("call_000_IsTransparent", "i32", ("self", "i32", "i32")),
                ("call_000_GetByteOpacity", "u8", ("self", "i32", "i32")),
                ("call_000_Clone", "object", ("self",)),
                ("get_Source", "handle", ("self",)),
                ("get_Width", "i32", ("self",)),
                ("get_Height", "i32", ("self",)),
                ("get_Bounds", "handle", ("self",)),
                ("get_SelectionBounds", "handle", ("self",)),
            ],
            "methods": [
                {"python": "is_opaque", "kind": "instance", "overloads": [
                    {"entry": "call_000_IsOpaque", "params": [("x", "int32"), ("y", "int32")], "result": "bool"},
                ]},
                {"python": "is_transparent", "kind": "instance", "overloads": [
                    {"entry": "call_000_IsTransparent", "params": [("x", "int32"), ("y", "int32")], "result": "bool"},
                ]},
                {"python": "get_byte_opacity", "kind": "instance", "overloads": [
                    {"entry": "call_000_GetByteOpacity", "params": [("x", "int32"), ("y", "int32")], "result": "uint8"},
                ]},
                {"python": "clone", "kind": "noargs", "overloads": [
                    {"entry": "call_000_Clone", "params": [], "result": "object"},
                ]},
            ],
            "properties": [
                {"python": "source", "get": "get_Source", "set": None, "value": "RasterImage"},
                {"python": "width", "get": "get_Width", "set": None, "value": "int32"},
                {"python": "height", "get": "get_Height", "set": None, "value": "int32"},
                {"python": "bounds", "get": "get_Bounds", "set": None, "value": "Rectangle"},
                {"python": "selection_bounds", "get": "get_SelectionBounds", "set": None, "value": "Rectangle"},
            ],
        },
        {
            # The two-valued mask: its own crop (rectangle) comes before the base attempts.
            "name": "ImageBitMask",
            "code": "990B3B39",
            "kind": "class",
            "base": "ImageMask",
            "converters": "both",
            "builtins": "class",
            "entry_count": 12,
            "entries": [
                ("ctor_000_ImageBitMask", "handle", ("i32", "i32")),
                ("ctor_001_ImageBitMask", "handle", ("handle",)),
                ("call_000_Crop", "handle", ("self", "variant")),
                ("call_000_Inflate", "handle", ("self", "i32")),
                ("call_000_Clone", "object", ("self",)),
                ("call_000_SetMaskPixel", "void", ("self", "i32", "i32", "i32")),
                ("get_SelectionBounds", "handle", ("self",)),
            ],
            "constructors": [
                {"entry": "ctor_000_ImageBitMask", "params": [("width", "int32"), ("height", "int32")]},
                {"entry": "ctor_001_ImageBitMask", "params": [("image", "RasterImage")]},
            ],
            "methods": [
                {"python": "crop", "kind": "instance", "overloads": [
                    {"entry": "call_000_Crop", "params": [("rectangle", "Rectangle")], "result": "ImageMask"},
                ]},
                {"python": "inflate", "kind": "instance", "overloads": [
                    {"entry": "call_000_Inflate", "params": [("size", "int32")], "result": "ImageMask"},
                ]},
                {"python": "clone", "kind": "noargs", "overloads": [
                    {"entry": "call_000_Clone", "params": [], "result": "object"},
                ]},
                {"python": "set_mask_pixel", "kind": "instance", "overloads": [
                    {"entry": "call_000_SetMaskPixel", "params": [("x", "int32"), ("y", "int32"), ("value", "bool")], "result": "none"},
                ]},
            ],
            "properties": [
                {"python": "selection_bounds", "get": "get_SelectionBounds", "set": None, "value": "Rectangle"},
            ],
            "statics": [
            ],
        },
        {
            "name": "CircleMask",
            "code": "BB008BDB",
            "kind": "class",
            "base": "ImageMask",
            "converters": "both",
            "builtins": "class",
            "entry_count": 11,
            "entries": [
                ("ctor_000_CircleMask", "handle", ("i32", "i32", "i32")),
                ("ctor_001_CircleMask", "handle", ("variant", "i32")),
                ("call_000_Crop", "handle", ("self", "variant")),
                ("call_000_Inflate", "handle", ("self", "i32")),
                ("call_000_Clone", "object", ("self",)),
                ("get_SelectionBounds", "handle", ("self",)),
            ],
            "constructors": [
                {"entry": "ctor_000_CircleMask", "params": [("x", "int32"), ("y", "int32"), ("radius", "int32")]},
                {"entry": "ctor_001_CircleMask", "params": [("center", "Point"), ("radius", "int32")]},
            ],
            "methods": [
                {"python": "crop", "kind": "instance", "overloads": [
                    {"entry": "call_000_Crop", "params": [("rectangle", "Rectangle")], "result": "ImageMask"},
                ]},
                {"python": "inflate", "kind": "instance", "overloads": [
                    {"entry": "call_000_Inflate", "params": [("size", "int32")], "result": "ImageMask"},
                ]},
                {"python": "clone", "kind": "noargs", "overloads": [
                    {"entry": "call_000_Clone", "params": [], "result": "object"},
                ]},
            ],
            "properties": [
                {"python": "selection_bounds", "get": "get_SelectionBounds", "set": None, "value": "Rectangle"},
            ],
            "statics": [
            ],
        },
        {
            "name": "RectangleMask",
            "code": "B863193B",
            "kind": "class",
            "base": "ImageMask",
            "converters": "both",
            "builtins": "class",
            "entry_count": 11,
            "entries": [
                ("ctor_000_RectangleMask", "handle", ("i32", "i32", "i32", "i32")),
                ("ctor_001_RectangleMask", "handle", ("variant",)),
                ("call_000_Crop", "handle", ("self", "variant")),
                ("call_000_Inflate", "handle", ("self", "i32")),
                ("call_000_Clone", "object", ("self",)),
                ("get_SelectionBounds", "handle", ("self",)),
            ],
            "constructors": [
                {"entry": "ctor_000_RectangleMask", "params": [("x", "int32"), ("y", "int32"), ("width", "int32"), ("height", "int32")]},
                {"entry": "ctor_001_RectangleMask", "params": [("selected_area", "Rectangle")]},
            ],
            "methods": [
                {"python": "crop", "kind": "instance", "overloads": [
                    {"entry": "call_000_Crop", "params": [("rectangle", "Rectangle")], "result": "ImageMask"},
                ]},
                {"python": "inflate", "kind": "instance", "overloads": [
                    {"entry": "call_000_Inflate", "params": [("size", "int32")], "result": "ImageMask"},
                ]},
                {"python": "clone", "kind": "noargs", "overloads": [
                    {"entry": "call_000_Clone", "params": [], "result": "object"},
                ]},
            ],
            "properties": [
                {"python": "selection_bounds", "get": "get_SelectionBounds", "set": None, "value": "Rectangle"},
            ],
            "statics": [
            ],
        },
        {
            "name": "EmptyImageMask",
            "code": "E32754D3",
            "kind": "class",
            "base": "ImageMask",
            "converters": "both",
            "builtins": "class",
            "entry_count": 10,
            "entries": [
                ("ctor_000_EmptyImageMask", "handle", ("i32", "i32")),
                ("call_000_Crop", "handle", ("self", "variant")),
                ("call_000_Inflate", "handle", ("self", "i32")),
                ("call_000_Clone", "object", ("self",)),
                ("get_SelectionBounds", "handle", ("self",)),
            ],
            "constructors": [
                {"entry": "ctor_000_EmptyImageMask", "params": [("width", "int32"), ("height", "int32")]},
            ],
            "methods": [
                {"python": "crop", "kind": "instance", "overloads": [
                    {"entry": "call_000_Crop", "params": [("rectangle", "Rectangle")], "result": "ImageMask"},
                ]},
                {"python": "inflate", "kind": "instance", "overloads": [
                    {"entry": "call_000_Inflate", "params": [("size", "int32")], "result": "ImageMask"},
                ]},
                {"python": "clone", "kind": "noargs", "overloads": [
                    {"entry": "call_000_Clone", "params": [], "result": "object"},
                ]},
            ],
            "properties": [
                {"python": "selection_bounds", "get": "get_SelectionBounds", "set": None, "value": "Rectangle"},
            ],
            "statics": [
            ],
        },
        {
            "name": "FeatheringSettings",
            "code": "99F2B0B0",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "entry_count": 10,
            "entries": [
                ("ctor_000_FeatheringSettings", "handle", ()),
                ("get_Size", "i32", ("self",)),
                ("set_Size", "void", ("self", "i32")),
                ("get_Mode", "i32", ("self",)),
                ("set_Mode", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_FeatheringSettings", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "size", "get": "get_Size", "set": "set_Size", "value": "int32"},
                {"python": "mode", "get": "get_Mode", "set": "set_Mode", "value": "FeatheringMode"},
            ],
            "statics": [
            ],
        },
        {
            # The byte-valued mask: get and get_byte_opacity answer a byte, the algebra takes grayscale masks only.
            "name": "ImageGrayscaleMask",
            "code": "DBE1D4A5",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "implements": ["IImageMask"],
            "entry_count": 28,
            "entries": [
                ("ctor_000_ImageGrayscaleMask", "handle", ("i32", "i32")),
                ("ctor_001_ImageGrayscaleMask", "handle", ("handle",)),
                ("call_000_Crop", "handle", ("self", "variant")),
                ("call_001_Crop", "handle", ("self", "i32", "i32")),
                ("call_002_Crop", "handle", ("self", "variant")),
                ("call_000_Get", "u8", ("self", "i32", "i32")),
                ("call_000_Set", "void", ("self", "i32", "i32", "u8")),
                ("call_000_IsOpaque", "i32", ("self", "i32", "i32")),
                ("call_000_IsTransparent", "i32", ("self", "i32", "i32")),
                ("call_000_GetByteOpacity", "u8", ("self", "i32", "i32")),
                ("call_000_Clone", "object", ("self",)),
                ("call_000_Apply", "void", ("self",)),
                ("call_000_ApplyTo", "void", ("self", "handle")),
                ("call_000_Invert", "handle", ("self",)),
                ("call_000_Union", "handle", ("self", "handle")),
                ("call_000_Subtract", "handle", ("self", "handle")),
                ("call_000_Intersect", "handle", ("self", "handle")),
                ("call_000_ExclusiveDisjunction", "handle", ("self", "handle")),
                ("get_Source", "handle", ("self",)),
                ("get_Width", "i32", ("self",)),
                ("get_Height", "i32", ("self",)),
                ("get_Bounds", "handle", ("self",)),
                ("get_SelectionBounds", "handle", ("self",)),
            ],
            "constructors": [
                {"entry": "ctor_000_ImageGrayscaleMask", "params": [("width", "int32"), ("height", "int32")]},
                {"entry": "ctor_001_ImageGrayscaleMask", "params": [("image", "RasterImage")]},
            ],
            "methods": [
                {"python": "crop", "kind": "instance", "overloads": [
                    {"entry": "call_000_Crop", "params": [("size", "Size")], "result": "ImageGrayscaleMask"},
                    {"entry": "call_001_Crop", "params": [("width", "int32"), ("height", "int32")], "result": "ImageGrayscaleMask"},
                    {"entry": "call_002_Crop", "params": [("rectangle", "Rectangle")], "result": "ImageGrayscaleMask"},
                ]},
                {"python": "get", "kind": "instance", "overloads": [
                    {"entry": "call_000_Get", "params": [("x", "int32"), ("y", "int32")], "result": "uint8"},
                ]},
                {"python": "set", "kind": "instance", "overloads": [
                    {"entry": "call_000_Set", "params": [("x", "int32"), ("y", "int32"), ("value", "uint8")], "result": "none"},
                ]},
                {"python": "is_opaque", "kind": "instance", "overloads": [
                    {"entry": "call_000_IsOpaque", "params": [("x", "int32"), ("y", "int32")], "result": "bool"},
                ]},
                {"python": "is_transparent", "kind": "instance", "overloads": [
                    {"entry": "call_000_IsTransparent", "params": [("x", "int32"), ("y", "int32")], "result": "bool"},
                ]},
                {"python": "get_byte_opacity", "kind": "instance", "overloads": [
                    {"entry": "call_000_GetByteOpacity", "params": [("x", "int32"), ("y", "int32")], "result": "uint8"},
                ]},
                {"python": "clone", "kind": "noargs", "overloads": [
                    {"entry": "call_000_Clone", "params": [], "result": "object"},
                ]},
                {"python": "apply", "kind": "noargs", "overloads": [
                    {"entry": "call_000_Apply", "params": [], "result": "none"},
                ]},
                {"python": "apply_to", "kind": "instance", "overloads": [
                    {"entry": "call_000_ApplyTo", "params": [("image", "RasterImage")], "result": "none"},
                ]},
                {"python": "invert", "kind": "noargs", "overloads": [
                    {"entry": "call_000_Invert", "params": [], "result": "ImageGrayscaleMask"},
                ]},
                {"python": "union", "kind": "instance", "overloads": [
                    {"entry": "call_000_Union", "params": [("mask", "ImageGrayscaleMask")], "result": "ImageGrayscaleMask"},
                ]},
                {"python": "subtract", "kind": "instance", "overloads": [
                    {"entry": "call_000_Subtract", "params": [("mask", "ImageGrayscaleMask")], "result": "ImageGrayscaleMask"},
                ]},
                {"python": "intersect", "kind": "instance", "overloads": [
                    {"entry": "call_000_Intersect", "params": [("mask", "ImageGrayscaleMask")], "result": "ImageGrayscaleMask"},
                ]},
                {"python": "exclusive_disjunction", "kind": "instance", "overloads": [
                    {"entry": "call_000_ExclusiveDisjunction", "params": [("mask", "ImageGrayscaleMask")], "result": "ImageGrayscaleMask"},
                ]},
            ],
            "properties": [
                {"python": "source", "get": "get_Source", "set": None, "value": "RasterImage"},
                {"python": "width", "get": "get_Width", "set": None, "value": "int32"},
                {"python": "height", "get": "get_Height", "set": None, "value": "int32"},
                {"python": "bounds", "get": "get_Bounds", "set": None, "value": "Rectangle"},
                {"python": "selection_bounds", "get": "get_SelectionBounds", "set": None, "value": "Rectangle"},
            ],
            "statics": [
            ],
        },
    ],
}
