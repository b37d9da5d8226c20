# The managed namespace Zorvik.Imaging.FileFormats.OpenDocument.Objects.Brush: the brushes and their style.  One dict literal, read with
# ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.OpenDocument.Objects.Brush",
    "enumerations": [
        {
            # Only read-only properties return it.
            "name": "OdBrushStyle",
            "code": "27CBDEEB",
            "base": "IntEnum",
            "underlying": "Int32",
            "converters": "to_python",
            "member_count": 5,
            "members": [
                ("NONE", 0), ("SOLID", 1), ("HATCHED", 2), ("GRADIENT", 3), ("PATTERN", 4),
            ],
        },
    ],
    "types": [
        {
            # No public constructor; every brush read from a style or a pen is an OdBrush, and
            # clone hands back what the managed side built, unconverted.
            "name": "OdBrush",
            "code": "4851A087",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "entry_count": 7,
            "entries": [
                ("call_000_Clone", "object", ("self",)),
                ("get_BrushStyle", "i32", ("self",)),
            ],
            "constructors": [
            ],
            "methods": [
                {"python": "clone", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_Clone", "params": [], "result": "object"},
                 ],
                },
            ],
            "properties": [
                {"python": "brush_style", "get": "get_BrushStyle", "set": None, "value": "OdBrushStyle"},
            ],
            "statics": [
            ],
        },
        {
            "name": "OdGradientBrush",
            "code": "E68E4294",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "OdBrush",
            "entry_count": 16,
            "entries": [
                ("ctor_000_OdGradientBrush", "handle", ()),
                ("call_000_Clone", "object", ("self",)),
                ("get_GradientStyle", "i32", ("self",)),
                ("set_GradientStyle", "void", ("self", "i32")),
                ("get_StartColor", "i32", ("self",)),
                ("set_StartColor", "void", ("self", "i32")),
                ("get_EndColor", "i32", ("self",)),
                ("set_EndColor", "void", ("self", "i32")),
                ("get_Angle", "f32", ("self",)),
                ("set_Angle", "void", ("self", "f32")),
                ("get_BrushStyle", "i32", ("self",)),
            ],
            "constructors": [
                {"entry": "ctor_000_OdGradientBrush", "params": []},
            ],
            "methods": [
                {"python": "clone", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_Clone", "params": [], "result": "object"},
                 ],
                },
            ],
            "properties": [
                {"python": "gradient_style", "get": "get_GradientStyle", "set": "set_GradientStyle", "value": "OdGradientStyle"},
                {"python": "start_color", "get": "get_StartColor", "set": "set_StartColor", "value": "int32"},
                {"python": "end_color", "get": "get_EndColor", "set": "set_EndColor", "value": "int32"},
                {"python": "angle", "get": "get_Angle", "set": "set_Angle", "value": "float"},
                {"python": "brush_style", "get": "get_BrushStyle", "set": None, "value": "OdBrushStyle"},
            ],
            "statics": [
            ],
        },
        {
            "name": "OdHatchedBrush",
            "code": "F788779C",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "OdBrush",
            "entry_count": 10,
            "entries": [
                ("ctor_000_OdHatchedBrush", "handle", ()),
                ("call_000_Clone", "object", ("self",)),
                ("get_BrushStyle", "i32", ("self",)),
                ("get_Argb32Color", "i32", ("self",)),
                ("set_Argb32Color", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_OdHatchedBrush", "params": []},
            ],
            "methods": [
                {"python": "clone", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_Clone", "params": [], "result": "object"},
                 ],
                },
            ],
            "properties": [
                {"python": "brush_style", "get": "get_BrushStyle", "set": None, "value": "OdBrushStyle"},
                {"python": "argb_32_color", "get": "get_Argb32Color", "set": "set_Argb32Color", "value": "int32"},
            ],
            "statics": [
            ],
        },
        {
            "name": "OdPatternBrush",
            "code": "683E3060",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "OdBrush",
            "entry_count": 10,
            "entries": [
                ("ctor_000_OdPatternBrush", "handle", ()),
                ("call_000_Clone", "object", ("self",)),
                ("get_Pattern", "object", ("self",)),
                ("set_Pattern", "void", ("self", "bytes")),
                ("get_BrushStyle", "i32", ("self",)),
            ],
            "constructors": [
                {"entry": "ctor_000_OdPatternBrush", "params": []},
            ],
            "methods": [
                {"python": "clone", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_Clone", "params": [], "result": "object"},
                 ],
                },
            ],
            "properties": [
                {"python": "pattern", "get": "get_Pattern", "set": "set_Pattern", "value": "bytes"},
                {"python": "brush_style", "get": "get_BrushStyle", "set": None, "value": "OdBrushStyle"},
            ],
            "statics": [
            ],
        },
        {
            "name": "OdSolidBrush",
            "code": "35D7C7AC",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "OdBrush",
            "entry_count": 10,
            "entries": [
                ("ctor_000_OdSolidBrush", "handle", ()),
                ("call_000_Clone", "object", ("self",)),
                ("get_BrushStyle", "i32", ("self",)),
                ("get_Argb32Color", "i32", ("self",)),
                ("set_Argb32Color", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_OdSolidBrush", "params": []},
            ],
            "methods": [
                {"python": "clone", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_Clone", "params": [], "result": "object"},
                 ],
                },
            ],
            "properties": [
                {"python": "brush_style", "get": "get_BrushStyle", "set": None, "value": "OdBrushStyle"},
                {"python": "argb_32_color", "get": "get_Argb32Color", "set": "set_Argb32Color", "value": "int32"},
            ],
            "statics": [
            ],
        },
    ],
}
