# The managed namespace Zorvik.Imaging.Xmp.Types.Basic: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.Xmp.Types.Basic",
    "enumerations": [
    ],
    "types": [
        {
            # The bool overload is tried first, then the empty one, then the text.
            "name": "XmpBoolean",
            "code": "FC38A4F1",
            "kind": "class",
            "base": "XmpTypeBase",
            "converters": "none",
            "builtins": "class",
            "entry_count": 11,
            "entries": [
                ("ctor_000_XmpBoolean", "handle", ("i32",)),
                ("ctor_001_XmpBoolean", "handle", ()),
                ("ctor_002_XmpBoolean", "handle", ("string",)),
                ("call_000_GetXmpRepresentation", "object", ("self",)),
                ("get_Value", "i32", ("self",)),
                ("set_Value", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_XmpBoolean", "params": [("value", "bool")]},
                {"entry": "ctor_001_XmpBoolean", "params": []},
                {"entry": "ctor_002_XmpBoolean", "params": [("value", "string")]},
            ],
            "methods": [
                {"python": "get_xmp_representation", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_GetXmpRepresentation", "params": [], "result": "object"},
                 ],
                },
            ],
            "properties": [
                {"python": "value", "get": "get_Value", "set": "set_Value", "value": "bool"},
            ],
            "statics": [
            ],
        },
        {
            "name": "XmpDate",
            "code": "DC72F229",
            "kind": "class",
            "base": "XmpTypeBase",
            "converters": "none",
            "builtins": "class",
            "entry_count": 12,
            "entries": [
                ("ctor_000_XmpDate", "handle", ("i64",)),
                ("ctor_001_XmpDate", "handle", ("string",)),
                ("call_000_GetXmpRepresentation", "object", ("self",)),
                ("get_Value", "object", ("self",)),
                ("set_Value", "void", ("self", "i64")),
                ("get_Format", "object", ("self",)),
                ("getsa_Iso8601Format", "object", ()),
            ],
            "constructors": [
                {"entry": "ctor_000_XmpDate", "params": [("date_time", "datetime")]},
                {"entry": "ctor_001_XmpDate", "params": [("date_string", "string")]},
            ],
            "methods": [
                {"python": "get_xmp_representation", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_GetXmpRepresentation", "params": [], "result": "object"},
                 ],
                },
            ],
            "properties": [
                {"python": "value", "get": "get_Value", "set": "set_Value", "value": "object", "set_value": "datetime"},
                {"python": "format", "get": "get_Format", "set": None, "value": "object"},
            ],
            "statics": [
                {"python": "ISO_8601_FORMAT", "entry": "getsa_Iso8601Format", "value": "object"},
            ],
        },
        {
            # The int64 overload takes every int before the int32 one is tried; both are bound.
            "name": "XmpInteger",
            "code": "EEB24AC1",
            "kind": "class",
            "base": "XmpTypeBase",
            "converters": "none",
            "builtins": "class",
            "entry_count": 11,
            "entries": [
                ("ctor_000_XmpInteger", "handle", ("i64",)),
                ("ctor_001_XmpInteger", "handle", ("i32",)),
                ("ctor_002_XmpInteger", "handle", ("string",)),
                ("call_000_GetXmpRepresentation", "object", ("self",)),
                ("get_Value", "i64", ("self",)),
                ("set_Value", "void", ("self", "i64")),
            ],
            "constructors": [
                {"entry": "ctor_000_XmpInteger", "params": [("value", "int64")]},
                {"entry": "ctor_001_XmpInteger", "params": [("value", "int32")]},
                {"entry": "ctor_002_XmpInteger", "params": [("value", "string")]},
            ],
            "methods": [
                {"python": "get_xmp_representation", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_GetXmpRepresentation", "params": [], "result": "object"},
                 ],
                },
            ],
            "properties": [
                {"python": "value", "get": "get_Value", "set": "set_Value", "value": "int64"},
            ],
            "statics": [
            ],
        },
        {
            "name": "XmpReal",
            "code": "7A26A77D",
            "kind": "class",
            "base": "XmpTypeBase",
            "converters": "none",
            "builtins": "class",
            "entry_count": 10,
            "entries": [
                ("ctor_000_XmpReal", "handle", ("f32",)),
                ("ctor_001_XmpReal", "handle", ("string",)),
                ("call_000_GetXmpRepresentation", "object", ("self",)),
                ("get_Value", "f32", ("self",)),
                ("set_Value", "void", ("self", "f32")),
            ],
            "constructors": [
                {"entry": "ctor_000_XmpReal", "params": [("value", "float")]},
                {"entry": "ctor_001_XmpReal", "params": [("value", "string")]},
            ],
            "methods": [
                {"python": "get_xmp_representation", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_GetXmpRepresentation", "params": [], "result": "object"},
                 ],
                },
            ],
            "properties": [
                {"python": "value", "get": "get_Value", "set": "set_Value", "value": "float"},
            ],
            "statics": [
            ],
        },
        {
            "name": "XmpText",
            "code": "ED0F0AFB",
            "kind": "class",
            "base": "XmpTypeBase",
            "converters": "none",
            "builtins": "class",
            "entry_count": 9,
            "entries": [
                ("ctor_000_XmpText", "handle", ("string",)),
                ("call_000_GetXmpRepresentation", "object", ("self",)),
                ("get_Value", "object", ("self",)),
                ("set_Value", "void", ("self", "string")),
            ],
            "constructors": [
                {"entry": "ctor_000_XmpText", "params": [("value", "string")]},
            ],
            "methods": [
                {"python": "get_xmp_representation", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_GetXmpRepresentation", "params": [], "result": "object"},
                 ],
                },
            ],
            "properties": [
                {"python": "value", "get": "get_Value", "set": "set_Value", "value": "object", "set_value": "string"},
            ],
            "statics": [
            ],
        },
    ],
}
