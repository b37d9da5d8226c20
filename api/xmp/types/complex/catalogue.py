# The managed namespace Zorvik.Imaging.Xmp.Types.Complex: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.Xmp.Types.Complex",
    "enumerations": [
    ],
    "types": [
        {
            # The base of the complex values: prefix and namespace of their structure.
            "name": "ComplexTypeBase",
            "code": "3030BA7F",
            "kind": "class",
            "base": "XmpTypeBase",
            "converters": "none",
            "builtins": "class",
            "entry_count": 9,
            "entries": [
                ("ctor_000_ComplexTypeBase", "handle", ("string", "string")),
                ("call_000_GetXmpRepresentation", "object", ("self",)),
                ("get_Prefix", "object", ("self",)),
                ("get_NamespaceUri", "object", ("self",)),
            ],
            "constructors": [
                {"entry": "ctor_000_ComplexTypeBase", "params": [("prefix", "string"), ("namespace_uri", "string")]},
            ],
            "methods": [
                {"python": "get_xmp_representation", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_GetXmpRepresentation", "params": [], "result": "object"},
                 ],
                },
            ],
            "properties": [
                {"python": "prefix", "get": "get_Prefix", "set": None, "value": "object"},
                {"python": "namespace_uri", "get": "get_NamespaceUri", "set": None, "value": "object"},
            ],
            "statics": [
            ],
        },
    ],
}
