# The managed namespace Zorvik.Imaging.FileFormats.OpenDocument.Objects.Pen: the pen of a graphic style and its
# style.  One dict literal, read with
# ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.OpenDocument.Objects.Pen",
    "enumerations": [
        {
            "name": "OdPenStyle",
            "code": "F2A7C7AA",
            "base": "IntEnum",
            "underlying": "Int32",
            "converters": "both",
            "member_count": 3,
            "members": [
                ("NONE", 0), ("SOLID", 1), ("DASH", 2),
            ],
        },
    ],
    "types": [
        {
            # Its state does not take OdBrush's: a failed OdBrush shows at a brush read only.
            "name": "OdPen",
            "code": "7501B6FE",
            "kind": "class",
            "converters": "to_python",
            "builtins": "class",
            "entry_count": 12,
            "entries": [
                ("ctor_000_OdPen", "handle", ()),
                ("get_PenStyle", "i32", ("self",)),
                ("set_PenStyle", "void", ("self", "i32")),
                ("get_Brush", "handle", ("self",)),
                ("set_Brush", "void", ("self", "handle")),
                ("get_Width", "i32", ("self",)),
                ("set_Width", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_OdPen", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "pen_style", "get": "get_PenStyle", "set": "set_PenStyle", "value": "OdPenStyle"},
                {"python": "brush", "get": "get_Brush", "set": "set_Brush", "value": "OdBrush"},
                {"python": "width", "get": "get_Width", "set": "set_Width", "value": "int32"},
            ],
            "statics": [
            ],
        },
    ],
}
