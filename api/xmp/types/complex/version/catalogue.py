# The managed namespace Zorvik.Imaging.Xmp.Types.Complex.Version: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.Xmp.Types.Complex.Version",
    "enumerations": [
    ],
    "types": [
        {
            "name": "Version",
            "code": "9FF82B8E",
            "kind": "class",
            "base": "ComplexTypeBase",
            "converters": "none",
            "builtins": "class",
            "entry_count": 17,
            "entries": [
                ("ctor_000_Version", "handle", ()),
                ("call_000_GetXmpRepresentation", "object", ("self",)),
                ("get_Comments", "object", ("self",)),
                ("set_Comments", "void", ("self", "string")),
                ("get_VersionEvent", "handle", ("self",)),
                ("set_VersionEvent", "void", ("self", "handle")),
                ("get_Modifier", "object", ("self",)),
                ("set_Modifier", "void", ("self", "string")),
                ("get_ModifiedDate", "object", ("self",)),
                ("set_ModifiedDate", "void", ("self", "i64")),
                ("get_VersionText", "object", ("self",)),
                ("set_VersionText", "void", ("self", "string")),
            ],
            "constructors": [
                {"entry": "ctor_000_Version", "params": []},
            ],
            "methods": [
                {"python": "get_xmp_representation", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_GetXmpRepresentation", "params": [], "result": "object"},
                 ],
                },
            ],
            "properties": [
                {"python": "comments", "get": "get_Comments", "set": "set_Comments", "value": "object", "set_value": "string"},
                {"python": "version_event", "get": "get_VersionEvent", "set": "set_VersionEvent", "value": "ResourceEvent"},
                {"python": "modifier", "get": "get_Modifier", "set": "set_Modifier", "value": "object", "set_value": "string"},
                {"python": "modified_date", "get": "get_ModifiedDate", "set": "set_ModifiedDate", "value": "object", "set_value": "datetime"},
                {"python": "version_text", "get": "get_VersionText", "set": "set_VersionText", "value": "object", "set_value": "string"},
            ],
            "statics": [
            ],
        },
    ],
}
