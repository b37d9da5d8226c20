# The managed namespace Zorvik.Imaging.Xmp.Types.Derived: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.Xmp.Types.Derived",
    "enumerations": [
    ],
    "types": [
        {
            "name": "Rational",
            "code": "F734CF20",
            "kind": "class",
            "base": "XmpTypeBase",
            "converters": "both",
            "builtins": "class",
            "entry_count": 11,
            "entries": [
                ("ctor_000_Rational", "handle", ("i32", "i32")),
                ("call_000_GetXmpRepresentation", "object", ("self",)),
                ("get_Numerator", "i32", ("self",)),
                ("get_Denominator", "i32", ("self",)),
                ("set_Denominator", "void", ("self", "i32")),
                ("get_FloatValue", "f32", ("self",)),
            ],
            "constructors": [
                {"entry": "ctor_000_Rational", "params": [("numerator", "int32"), ("denominator", "int32")]},
            ],
            "methods": [
                {"python": "get_xmp_representation", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_GetXmpRepresentation", "params": [], "result": "object"},
                 ],
                },
            ],
            "properties": [
                {"python": "numerator", "get": "get_Numerator", "set": None, "value": "int32"},
                {"python": "denominator", "get": "get_Denominator", "set": "set_Denominator", "value": "int32"},
                {"python": "float_value", "get": "get_FloatValue", "set": None, "value": "float"},
            ],
            "statics": [
            ],
        },
        {
            "name": "RenditionClass",
            "code": "FB765016",
            "kind": "class",
            "base": "XmpTypeBase",
            "converters": "none",
            "builtins": "class",
            "entry_count": 13,
            "entries": [
                ("ctor_000_RenditionClass", "handle", ()),
                ("ctor_001_RenditionClass", "handle", ("string", "string")),
                ("call_000_GetXmpRepresentation", "object", ("self",)),
                ("get_Token", "object", ("self",)),
                ("set_Token", "void", ("self", "string")),
                ("get_Value", "object", ("self",)),
                ("set_Value", "void", ("self", "string")),
                ("getsa_DefinedValues", "handle", ()),
            ],
            "constructors": [
                {"entry": "ctor_000_RenditionClass", "params": []},
                {"entry": "ctor_001_RenditionClass", "params": [("token", "string"), ("value", "string")]},
            ],
            "methods": [
                {"python": "get_xmp_representation", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_GetXmpRepresentation", "params": [], "result": "object"},
                 ],
                },
            ],
            "properties": [
                {"python": "token", "get": "get_Token", "set": "set_Token", "value": "object", "set_value": "string"},
                {"python": "value", "get": "get_Value", "set": "set_Value", "value": "object", "set_value": "string"},
            ],
            "statics": [
                {"python": "defined_values", "entry": "getsa_DefinedValues", "value": "array:B3A70401"},
            ],
        },
        {
            # The text form is tried before the UUID one.
            "name": "XmpGuid",
            "code": "4F3D2592",
            "kind": "class",
            "base": "XmpTypeBase",
            "converters": "none",
            "builtins": "class",
            "entry_count": 12,
            "entries": [
                ("ctor_000_XmpGuid", "handle", ("string",)),
                ("ctor_001_XmpGuid", "handle", ("guid",)),
                ("call_000_GetXmpRepresentation", "object", ("self",)),
                ("get_Prefix", "object", ("self",)),
                ("set_Prefix", "void", ("self", "string")),
                ("get_Value", "object", ("self",)),
                ("set_Value", "void", ("self", "guid")),
            ],
            "constructors": [
                {"entry": "ctor_000_XmpGuid", "params": [("value", "string")]},
                {"entry": "ctor_001_XmpGuid", "params": [("guid", "uuid")]},
            ],
            "methods": [
                {"python": "get_xmp_representation", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_GetXmpRepresentation", "params": [], "result": "object"},
                 ],
                },
            ],
            "properties": [
                {"python": "prefix", "get": "get_Prefix", "set": "set_Prefix", "value": "object", "set_value": "string"},
                {"python": "value", "get": "get_Value", "set": "set_Value", "value": "object", "set_value": "uuid"},
            ],
            "statics": [
            ],
        },
        {
            "name": "XmpAgentName",
            "code": "E6815C22",
            "kind": "class",
            "base": "XmpText",
            "converters": "none",
            "builtins": "class",
            "entry_count": 6,
            "entries": [
                ("ctor_000_XmpAgentName", "handle", ("string",)),
            ],
            "constructors": [
                {"entry": "ctor_000_XmpAgentName", "params": [("value", "string")]},
            ],
            "methods": [
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
        {
            "name": "XmpLocale",
            "code": "581D01B1",
            "kind": "class",
            "base": "XmpText",
            "converters": "none",
            "builtins": "class",
            "entry_count": 6,
            "entries": [
                ("ctor_000_XmpLocale", "handle", ("string",)),
            ],
            "constructors": [
                {"entry": "ctor_000_XmpLocale", "params": [("value", "string")]},
            ],
            "methods": [
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
        {
            "name": "XmpMimeType",
            "code": "8C073864",
            "kind": "class",
            "base": "XmpText",
            "converters": "none",
            "builtins": "class",
            "entry_count": 6,
            "entries": [
                ("ctor_000_XmpMimeType", "handle", ("string",)),
            ],
            "constructors": [
                {"entry": "ctor_000_XmpMimeType", "params": [("value", "string")]},
            ],
            "methods": [
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
    ],
}
