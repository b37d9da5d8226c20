# The managed namespace Zorvik.Imaging.Xmp.Types.Complex.Thumbnail: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.Xmp.Types.Complex.Thumbnail",
    "enumerations": [
    ],
    "types": [
        {
            "name": "Thumbnail",
            "code": "31F30E31",
            "kind": "class",
            "base": "ComplexTypeBase",
            "converters": "none",
            "builtins": "class",
            "entry_count": 14,
            "entries": [
                ("ctor_000_Thumbnail", "handle", ()),
                ("ctor_001_Thumbnail", "handle", ("i32", "i32")),
                ("call_000_GetXmpRepresentation", "object", ("self",)),
                ("get_Width", "i32", ("self",)),
                ("set_Width", "void", ("self", "i32")),
                ("get_Height", "i32", ("self",)),
                ("set_Height", "void", ("self", "i32")),
                ("get_ImageBase64", "object", ("self",)),
                ("set_ImageBase64", "void", ("self", "string")),
            ],
            "constructors": [
                {"entry": "ctor_000_Thumbnail", "params": []},
                {"entry": "ctor_001_Thumbnail", "params": [("width", "int32"), ("height", "int32")]},
            ],
            "methods": [
                {"python": "get_xmp_representation", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_GetXmpRepresentation", "params": [], "result": "object"},
                 ],
                },
            ],
            "properties": [
                {"python": "width", "get": "get_Width", "set": "set_Width", "value": "int32"},
                {"python": "height", "get": "get_Height", "set": "set_Height", "value": "int32"},
                {"python": "image_base64", "get": "get_ImageBase64", "set": "set_ImageBase64", "value": "object", "set_value": "string"},
            ],
            "statics": [
            ],
        },
    ],
}
