# The managed namespace Zorvik.Imaging.Xmp.Schemas.XmpRm: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.Xmp.Schemas.XmpRm",
    "enumerations": [
    ],
    "types": [
        {
            "name": "XmpRightsManagementPackage",
            "code": "CA96D42C",
            "kind": "class",
            "base": "XmpPackage",
            "converters": "none",
            "builtins": "class",
            "protocols": ["iterable"],
            "iter_slot": "iterable",
            "entry_count": 12,
            "entries": [
                ("ctor_000_XmpRightsManagementPackage", "handle", ()),
                ("call_000_AddValue", "void", ("self", "string", "string")),
                ("call_000_SetCertificate", "void", ("self", "string")),
                ("call_000_SetMarkedAsRightManagement", "void", ("self", "i32")),
                ("call_000_SetOwners", "void", ("self", "variant")),
                ("call_000_SetUsageTerms", "void", ("self", "handle")),
                ("call_000_SetWebStatement", "void", ("self", "string")),
            ],
            "constructors": [
                {"entry": "ctor_000_XmpRightsManagementPackage", "params": []},
            ],
            "methods": [
                {"python": "add_value", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_AddValue", "params": [("key", "string"), ("value", "string")], "result": "none"},
                 ],
                },
                {"python": "set_certificate", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetCertificate", "params": [("certificate", "string")], "result": "none"},
                 ],
                },
                {"python": "set_marked_as_right_management", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetMarkedAsRightManagement", "params": [("value", "bool")], "result": "none"},
                 ],
                },
                {"python": "set_owners", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetOwners", "params": [("owners", "array:B3A70401")], "result": "none"},
                 ],
                },
                {"python": "set_usage_terms", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetUsageTerms", "params": [("usage_terms", "LangAlt")], "result": "none"},
                 ],
                },
                {"python": "set_web_statement", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetWebStatement", "params": [("web_statement_url", "string")], "result": "none"},
                 ],
                },
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
    ],
}
