# The managed namespace Zorvik.Imaging.FileFormats.Cdr.Types: the colour, gradient,
# image-fill, text-collection and point values of a CDR document: one dict literal,
# read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.Cdr.Types",
    "enumerations": [],
    "types": [
        {
            "name": "CdrColor",
            "code": "3516EAB4",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "entry_count": 14,
            "entries": [
                ("ctor_000_CdrColor", "handle", ()),
                ("get_ColorModel", "i32", ("self",)),
                ("set_ColorModel", "void", ("self", "i32")),
                ("get_ColorValue", "i32", ("self",)),
                ("set_ColorValue", "void", ("self", "i32")),
                ("get_RgbColorValue", "i32", ("self",)),
                ("set_RgbColorValue", "void", ("self", "i32")),
                ("get_Opacity", "u8", ("self",)),
                ("set_Opacity", "void", ("self", "u8")),
            ],
            "constructors": [
                {"entry": "ctor_000_CdrColor", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "color_model", "get": "get_ColorModel", "set": "set_ColorModel", "value": "CdrColorModel"},
                {"python": "color_value", "get": "get_ColorValue", "set": "set_ColorValue", "value": "int32"},
                {"python": "rgb_color_value", "get": "get_RgbColorValue", "set": "set_RgbColorValue", "value": "int32"},
                {"python": "opacity", "get": "get_Opacity", "set": "set_Opacity", "value": "uint8"},
            ],
            "statics": [
            ],
        },
        {
            # type and mode are plain integers.
            "name": "CdrGradient",
            "code": "2EC0B61B",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "entry_count": 22,
            "entries": [
                ("ctor_000_CdrGradient", "handle", ()),
                ("get_Type", "i32", ("self",)),
                ("set_Type", "void", ("self", "i32")),
                ("get_Mode", "i32", ("self",)),
                ("set_Mode", "void", ("self", "i32")),
                ("get_Angle", "f64", ("self",)),
                ("set_Angle", "void", ("self", "f64")),
                ("get_MidPoint", "f64", ("self",)),
                ("set_MidPoint", "void", ("self", "f64")),
                ("get_EdgeOffset", "i32", ("self",)),
                ("set_EdgeOffset", "void", ("self", "i32")),
                ("get_CenterXOffset", "i32", ("self",)),
                ("set_CenterXOffset", "void", ("self", "i32")),
                ("get_CenterYOffset", "i32", ("self",)),
                ("set_CenterYOffset", "void", ("self", "i32")),
                ("get_Stops", "handle", ("self",)),
                ("set_Stops", "void", ("self", "variant")),
            ],
            "constructors": [
                {"entry": "ctor_000_CdrGradient", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "type", "get": "get_Type", "set": "set_Type", "value": "int32"},
                {"python": "mode", "get": "get_Mode", "set": "set_Mode", "value": "int32"},
                {"python": "angle", "get": "get_Angle", "set": "set_Angle", "value": "double"},
                {"python": "mid_point", "get": "get_MidPoint", "set": "set_MidPoint", "value": "double"},
                {"python": "edge_offset", "get": "get_EdgeOffset", "set": "set_EdgeOffset", "value": "int32"},
                {"python": "center_x_offset", "get": "get_CenterXOffset", "set": "set_CenterXOffset", "value": "int32"},
                {"python": "center_y_offset", "get": "get_CenterYOffset", "set": "set_CenterYOffset", "value": "int32"},
                {"python": "stops", "get": "get_Stops", "set": "set_Stops", "value": "list:EAF0A581"},
            ],
            "statics": [
            ],
        },
        {
            "name": "CdrGradientStop",
            "code": "067CEF44",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "entry_count": 10,
            "entries": [
                ("ctor_000_CdrGradientStop", "handle", ()),
                ("get_Color", "handle", ("self",)),
                ("set_Color", "void", ("self", "handle")),
                ("get_Offset", "f64", ("self",)),
                ("set_Offset", "void", ("self", "f64")),
            ],
            "constructors": [
                {"entry": "ctor_000_CdrGradientStop", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "color", "get": "get_Color", "set": "set_Color", "value": "CdrColor"},
                {"python": "offset", "get": "get_Offset", "set": "set_Offset", "value": "double"},
            ],
            "statics": [
            ],
        },
        {
            "name": "CdrImageFill",
            "code": "088AB342",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "entry_count": 22,
            "entries": [
                ("ctor_000_CdrImageFill", "handle", ("i32", "f64", "f64", "i32", "f64", "f64", "f64", "u8")),
                ("get_Id", "i32", ("self",)),
                ("set_Id", "void", ("self", "i32")),
                ("get_Width", "f64", ("self",)),
                ("set_Width", "void", ("self", "f64")),
                ("get_Height", "f64", ("self",)),
                ("set_Height", "void", ("self", "f64")),
                ("get_IsRelative", "i32", ("self",)),
                ("set_IsRelative", "void", ("self", "i32")),
                ("get_XOffset", "f64", ("self",)),
                ("set_XOffset", "void", ("self", "f64")),
                ("get_YOffset", "f64", ("self",)),
                ("set_YOffset", "void", ("self", "f64")),
                ("get_RcpOffset", "f64", ("self",)),
                ("set_RcpOffset", "void", ("self", "f64")),
                ("get_Flags", "u8", ("self",)),
                ("set_Flags", "void", ("self", "u8")),
            ],
            "constructors": [
                {"entry": "ctor_000_CdrImageFill", "params": [("id", "int32"), ("width", "double"), ("height", "double"), ("is_relative", "bool"), ("x_offset", "double"), ("y_offset", "double"), ("rcp_offset", "double"), ("flags", "uint8")]},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "id", "get": "get_Id", "set": "set_Id", "value": "int32"},
                {"python": "width", "get": "get_Width", "set": "set_Width", "value": "double"},
                {"python": "height", "get": "get_Height", "set": "set_Height", "value": "double"},
                {"python": "is_relative", "get": "get_IsRelative", "set": "set_IsRelative", "value": "bool"},
                {"python": "x_offset", "get": "get_XOffset", "set": "set_XOffset", "value": "double"},
                {"python": "y_offset", "get": "get_YOffset", "set": "set_YOffset", "value": "double"},
                {"python": "rcp_offset", "get": "get_RcpOffset", "set": "set_RcpOffset", "value": "double"},
                {"python": "flags", "get": "get_Flags", "set": "set_Flags", "value": "uint8"},
            ],
            "statics": [
            ],
        },
        {
            # Texts by an integer key; not a Python collection.
            "name": "CdrTextCollection",
            "code": "DB7967E3",
            "kind": "class",
            "converters": "to_python",
            "builtins": "class",
            "entry_count": 8,
            "entries": [
                ("ctor_000_CdrTextCollection", "handle", ()),
                ("call_000_Add", "void", ("self", "i32", "handle")),
                ("call_000_GetText", "handle", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_CdrTextCollection", "params": []},
            ],
            "methods": [
                {"python": "add", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_Add", "params": [("key", "int32"), ("cdr_text", "CdrText")], "result": "none"},
                 ],
                },
                {"python": "get_text", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_GetText", "params": [("key", "int32")], "result": "array:E433BE27"},
                 ],
                },
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
        {
            # from_point_f sets this value from a PointF: an instance method.
            "name": "PointD",
            "code": "55C8E283",
            "kind": "structure",
            "converters": "both",
            "builtins": "structure",
            "entry_count": 15,
            "entries": [
                ("ctor_000_PointD", "handle", ("f64", "f64")),
                ("ctor_001_PointD", "handle", ()),
                ("call_000_ToPointF", "handle", ("self",)),
                ("call_000_FromPointF", "void", ("self", "variant")),
                ("get_X", "f64", ("self",)),
                ("set_X", "void", ("self", "f64")),
                ("get_Y", "f64", ("self",)),
                ("set_Y", "void", ("self", "f64")),
            ],
            "constructors": [
                {"entry": "ctor_000_PointD", "params": [("x", "double"), ("y", "double")]},
                {"entry": "ctor_001_PointD", "params": []},
            ],
            "methods": [
                {"python": "to_point_f", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_ToPointF", "params": [], "result": "PointF"},
                 ],
                },
                {"python": "from_point_f", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_FromPointF", "params": [("point", "PointF")], "result": "none"},
                 ],
                },
            ],
            "properties": [
                {"python": "x", "get": "get_X", "set": "set_X", "value": "double"},
                {"python": "y", "get": "get_Y", "set": "set_Y", "value": "double"},
            ],
            "statics": [
            ],
        },
    ],
}
