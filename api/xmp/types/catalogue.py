# The managed namespace Zorvik.Imaging.Xmp.Types: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.Xmp.Types",
    "enumerations": [
        {
            # The two kinds of a value, TEXT declared first although its value is the larger.
            "name": "XmpValueType",
            "code": "93B30783",
            "base": "IntEnum",
            "underlying": "Int32",
            "converters": "to_python",
            "member_count": 2,
            "members": [("TEXT", 3), ("ELEMENT", 1)],
        },
    ],
    "types": [
        {
            # Every XMP value; Python classes may implement it (the element of XMP arrays).
            "name": "IXmpType",
            "code": "41249D74",
            "kind": "interface",
            "bases": [],
            "converters": "both",
            "builtins": "interface",
            "entry_count": 7,
            "entries": [
                ("call_000_GetXmpRepresentation", "object", ("self",)),
            ],
            "methods": [
                {"python": "get_xmp_representation", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_GetXmpRepresentation", "params": [], "result": "string"},
                 ],
                },
            ],
            "properties": [
            ],
        },
        {
            # The base of the value types; no constructor, instances come from casts.
            "name": "XmpTypeBase",
            "code": "5520894A",
            "kind": "class",
            "converters": "to_managed",
            "builtins": "class",
            "implements": ["IXmpType"],
            "entry_count": 7,
            "entries": [
                ("call_000_GetXmpRepresentation", "object", ("self",)),
                ("call_000_Clone", "object", ("self",)),
            ],
            "constructors": [
            ],
            "methods": [
                {"python": "get_xmp_representation", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_GetXmpRepresentation", "params": [], "result": "object"},
                 ],
                },
                {"python": "clone", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_Clone", "params": [], "result": "object"},
                 ],
                },
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
        {
            # One property value of a package.
            "name": "XmpValue",
            "code": "0B618E22",
            "kind": "structure",
            "converters": "both",
            "builtins": "structure_cast_from",
            "entry_count": 12,
            "entries": [
                ("ctor_000_XmpValue", "handle", ()),
                ("call_000_Equals", "i32", ("self", "variant")),
                ("get_Value", "object", ("self",)),
                ("get_Type", "i32", ("self",)),
            ],
            "constructors": [
                {"entry": "ctor_000_XmpValue", "params": []},
            ],
            "methods": [
                {"python": "equals", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_Equals", "params": [("other", "XmpValue")], "result": "bool"},
                 ],
                },
            ],
            "properties": [
                {"python": "value", "get": "get_Value", "set": None, "value": "object"},
                {"python": "type", "get": "get_Type", "set": None, "value": "XmpValueType"},
            ],
            "statics": [
            ],
        },
    ],
}
