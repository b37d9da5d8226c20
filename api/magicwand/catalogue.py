# The managed namespace Zorvik.Imaging.MagicWand: selection by colour from a seed point.
# One dict literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.MagicWand",
    "enumerations": [
        {
            "name": "ColorComparisonMode",
            "code": "32AC3592",
            "base": "IntEnum",
            "underlying": "Int32",
            "converters": "both",
            "member_count": 4,
            "members": [
                ("RGB_DEFAULT", 0),
                ("YUV_DEFAULT", 1),
                ("YUV_LESS_LUMA_SENSITIVE", 2),
                ("CUSTOM", 3),
            ],
        },
        {
            "name": "FloodFillDirectionalMode",
            "code": "27725033",
            "base": "IntEnum",
            "underlying": "Int32",
            "converters": "both",
            "member_count": 2,
            "members": [
                ("FOUR_DIRECTIONAL", 0),
                ("EIGHT_DIRECTIONAL", 1),
            ],
        },
    ],
    "types": [
        {
            # A colour in YUV.
            "name": "ColorYUV",
            "code": "1A6992E8",
            "kind": "structure",
            "converters": "none",
            "builtins": "structure",
            "entry_count": 13,
            "entries": [
                ("ctor_000_ColorYUV", "handle", ("i32", "i32", "i32")),
                ("ctor_001_ColorYUV", "handle", ("variant",)),
                ("ctor_002_ColorYUV", "handle", ()),
                ("get_Y", "f64", ("self",)),
                ("get_U", "f64", ("self",)),
                ("get_V", "f64", ("self",)),
            ],
            "constructors": [
                {"entry": "ctor_000_ColorYUV", "params": [("y", "int32"), ("u", "int32"), ("v", "int32")]},
                {"entry": "ctor_001_ColorYUV", "params": [("color", "Color")]},
                {"entry": "ctor_002_ColorYUV", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "y", "get": "get_Y", "set": None, "value": "double"},
                {"python": "u", "get": "get_U", "set": None, "value": "double"},
                {"python": "v", "get": "get_V", "set": None, "value": "double"},
            ],
            "statics": [
            ],
        },
        {
            "name": "MagicWandSettings",
            "code": "85775462",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "entry_count": 18,
            "entries": [
                ("ctor_000_MagicWandSettings", "handle", ("variant",)),
                ("ctor_001_MagicWandSettings", "handle", ("i32", "i32")),
                ("get_AreaOfInterest", "handle", ("self",)),
                ("set_AreaOfInterest", "void", ("self", "variant")),
                ("get_Point", "handle", ("self",)),
                ("get_Threshold", "i32", ("self",)),
                ("set_Threshold", "void", ("self", "i32")),
                ("get_ContiguousMode", "i32", ("self",)),
                ("set_ContiguousMode", "void", ("self", "i32")),
                ("get_DirectionalMode", "i32", ("self",)),
                ("set_DirectionalMode", "void", ("self", "i32")),
                ("get_ColorCompareMode", "i32", ("self",)),
                ("set_ColorCompareMode", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_MagicWandSettings", "params": [("point", "Point")]},
                {"entry": "ctor_001_MagicWandSettings", "params": [("x", "int32"), ("y", "int32")]},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "area_of_interest", "get": "get_AreaOfInterest", "set": "set_AreaOfInterest", "value": "Rectangle"},
                {"python": "point", "get": "get_Point", "set": None, "value": "Point"},
                {"python": "threshold", "get": "get_Threshold", "set": "set_Threshold", "value": "int32"},
                {"python": "contiguous_mode", "get": "get_ContiguousMode", "set": "set_ContiguousMode", "value": "bool"},
                {"python": "directional_mode", "get": "get_DirectionalMode", "set": "set_DirectionalMode", "value": "FloodFillDirectionalMode"},
                {"python": "color_compare_mode", "get": "get_ColorCompareMode", "set": "set_ColorCompareMode", "value": "ColorComparisonMode"},
            ],
            "statics": [
            ],
        },
        {
            # process takes an Int32 array.
            "name": "MagicWandTool",
            "code": "00EF232A",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "entry_count": 7,
            "entries": [
                ("call_000_Select", "handle", ("handle", "handle")),
                ("call_000_Process", "void", ("self", "variant", "variant", "variant", "variant")),
            ],
            "constructors": [
            ],
            "methods": [
                {"python": "select", "kind": "static", "overloads": [
                    {"entry": "call_000_Select", "params": [("source", "RasterImage"), ("settings", "MagicWandSettings")], "result": "ImageBitMask"},
                ]},
                {"python": "process", "kind": "instance", "overloads": [
                    {"entry": "call_000_Process", "params": [("pixels_rectangle", "Rectangle"), ("pixels", "array:1C150A13"), ("start", "Point"), ("end", "Point")], "result": "none"},
                ]},
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
        {
            "name": "RasterImageExtension",
            "code": "A03B68AD",
            "kind": "static_class",
            "converters": "none",
            "builtins": "static_class",
            "entry_count": 3,
            "entries": [
                ("call_000_SelectMask", "handle", ("handle", "handle")),
                ("call_000_ApplyMask", "void", ("handle", "variant")),
            ],
            "constructors": [
            ],
            "methods": [
                {"python": "select_mask", "kind": "static", "overloads": [
                    {"entry": "call_000_SelectMask", "params": [("source", "RasterImage"), ("settings", "MagicWandSettings")], "result": "ImageBitMask"},
                ]},
                {"python": "apply_mask", "kind": "static", "overloads": [
                    {"entry": "call_000_ApplyMask", "params": [("image", "RasterImage"), ("mask", "IImageMask")], "result": "none"},
                ]},
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
    ],
}
