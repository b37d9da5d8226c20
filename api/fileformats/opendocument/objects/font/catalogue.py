# The managed namespace Zorvik.Imaging.FileFormats.OpenDocument.Objects.Font: the font of a graphic style.  One dict literal, read with
# ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.OpenDocument.Objects.Font",
    "enumerations": [],
    "types": [
        {
            "name": "OdFont",
            "code": "F5B21C92",
            "kind": "class",
            "converters": "to_python",
            "builtins": "class",
            "entry_count": 16,
            "entries": [
                ("ctor_000_OdFont", "handle", ()),
                ("get_Facename", "object", ("self",)),
                ("set_Facename", "void", ("self", "string")),
                ("get_Height", "i32", ("self",)),
                ("set_Height", "void", ("self", "i32")),
                ("get_Bold", "i32", ("self",)),
                ("set_Bold", "void", ("self", "i32")),
                ("get_Italic", "i32", ("self",)),
                ("set_Italic", "void", ("self", "i32")),
                ("get_Strikeout", "i32", ("self",)),
                ("set_Strikeout", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_OdFont", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "facename", "get": "get_Facename", "set": "set_Facename", "value": "string"},
                {"python": "height", "get": "get_Height", "set": "set_Height", "value": "int32"},
                {"python": "bold", "get": "get_Bold", "set": "set_Bold", "value": "bool"},
                {"python": "italic", "get": "get_Italic", "set": "set_Italic", "value": "bool"},
                {"python": "strikeout", "get": "get_Strikeout", "set": "set_Strikeout", "value": "bool"},
            ],
            "statics": [
            ],
        },
    ],
}
