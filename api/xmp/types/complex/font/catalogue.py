# The managed namespace Zorvik.Imaging.Xmp.Types.Complex.Font: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.Xmp.Types.Complex.Font",
    "enumerations": [
    ],
    "types": [
        {
            # A font of a document; not the drawing Font.
            "name": "Font",
            "code": "8ED31EB61",
            "kind": "class",
            "base": "ComplexTypeBase",
            "converters": "none",
            "builtins": "class",
            "entry_count": 24,
            "entries": [
                ("ctor_000_Font", "handle", ()),
                ("ctor_001_Font", "handle", ("string",)),
                ("call_000_GetXmpRepresentation", "object", ("self",)),
                ("get_ChildFontFiles", "handle", ("self",)),
                ("set_ChildFontFiles", "void", ("self", "variant")),
                ("get_IsComposite", "i32", ("self",)),
                ("set_IsComposite", "void", ("self", "i32")),
                ("get_FontFace", "object", ("self",)),
                ("set_FontFace", "void", ("self", "string")),
                ("get_FontFamily", "object", ("self",)),
                ("set_FontFamily", "void", ("self", "string")),
                ("get_FontFileName", "object", ("self",)),
                ("set_FontFileName", "void", ("self", "string")),
                ("get_FontName", "object", ("self",)),
                ("set_FontName", "void", ("self", "string")),
                ("get_FontType", "object", ("self",)),
                ("set_FontType", "void", ("self", "string")),
                ("get_Version", "object", ("self",)),
                ("set_Version", "void", ("self", "string")),
            ],
            "constructors": [
                {"entry": "ctor_000_Font", "params": []},
                {"entry": "ctor_001_Font", "params": [("font_family", "string")]},
            ],
            "methods": [
                {"python": "get_xmp_representation", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_GetXmpRepresentation", "params": [], "result": "object"},
                 ],
                },
            ],
            "properties": [
                {"python": "child_font_files", "get": "get_ChildFontFiles", "set": "set_ChildFontFiles", "value": "array:B3A70401"},
                {"python": "is_composite", "get": "get_IsComposite", "set": "set_IsComposite", "value": "bool"},
                {"python": "font_face", "get": "get_FontFace", "set": "set_FontFace", "value": "object", "set_value": "string"},
                {"python": "font_family", "get": "get_FontFamily", "set": "set_FontFamily", "value": "object", "set_value": "string"},
                {"python": "font_file_name", "get": "get_FontFileName", "set": "set_FontFileName", "value": "object", "set_value": "string"},
                {"python": "font_name", "get": "get_FontName", "set": "set_FontName", "value": "object", "set_value": "string"},
                {"python": "font_type", "get": "get_FontType", "set": "set_FontType", "value": "object", "set_value": "string"},
                {"python": "version", "get": "get_Version", "set": "set_Version", "value": "object", "set_value": "string"},
            ],
            "statics": [
            ],
        },
    ],
}
