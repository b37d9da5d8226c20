# The managed namespace Zorvik.Imaging.Xmp.Types.Complex.Dimensions: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.Xmp.Types.Complex.Dimensions",
    "enumerations": [
    ],
    "types": [
        {
            "name": "Dimensions",
            "code": "DE3B8B01",
            "kind": "class",
            "base": "ComplexTypeBase",
            "converters": "none",
            "builtins": "class",
            "entry_count": 14,
            "entries": [
                ("ctor_000_Dimensions", "handle", ()),
                ("ctor_001_Dimensions", "handle", ("f32", "f32")),
                ("call_000_GetXmpRepresentation", "object", ("self",)),
                ("get_Width", "f32", ("self",)),
                ("set_Width", "void", ("self", "f32")),
                ("get_Height", "f32", ("self",)),
                ("set_Height", "void", ("self", "f32")),
                ("get_Units", "object", ("self",)),
                ("set_Units", "void", ("self", "string")),
            ],
            "constructors": [
                {"entry": "ctor_000_Dimensions", "params": []},
                {"entry": "ctor_001_Dimensions", "params": [("width", "float"), ("height", "float")]},
            ],
            "methods": [
                {"python": "get_xmp_representation", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_GetXmpRepresentation", "params": [], "result": "object"},
                 ],
                },
            ],
            "properties": [
                {"python": "width", "get": "get_Width", "set": "set_Width", "value": "float"},
                {"python": "height", "get": "get_Height", "set": "set_Height", "value": "float"},
                {"python": "units", "get": "get_Units", "set": "set_Units", "value": "object", "set_value": "string"},
            ],
            "statics": [
            ],
        },
    ],
}
