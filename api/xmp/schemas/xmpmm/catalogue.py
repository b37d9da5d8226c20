# The managed namespace Zorvik.Imaging.Xmp.Schemas.XmpMm: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.Xmp.Schemas.XmpMm",
    "enumerations": [
    ],
    "types": [
        {
            "name": "XmpMediaManagementPackage",
            "code": "65CB366F",
            "kind": "class",
            "base": "XmpPackage",
            "converters": "none",
            "builtins": "class",
            "protocols": ["iterable"],
            "iter_slot": "iterable",
            "entry_count": 17,
            "entries": [
                ("ctor_000_XmpMediaManagementPackage", "handle", ()),
                ("call_000_AddValue", "void", ("self", "string", "string")),
                ("call_000_SetDocumentId", "void", ("self", "guid")),
                ("call_001_SetDocumentId", "void", ("self", "string")),
                ("call_000_SetInstanceId", "void", ("self", "guid")),
                ("call_001_SetInstanceId", "void", ("self", "string")),
                ("call_000_SetOriginalDocumentId", "void", ("self", "guid")),
                ("call_001_SetOriginalDocumentId", "void", ("self", "string")),
                ("call_000_SetDerivedFrom", "void", ("self", "handle")),
                ("call_000_SetDocumentIdAsGuid", "void", ("self", "guid")),
                ("call_000_SetInstanceIdAsGuid", "void", ("self", "guid")),
                ("call_000_SetOriginalDocumentIdAsGuid", "void", ("self", "guid")),
            ],
            "constructors": [
                {"entry": "ctor_000_XmpMediaManagementPackage", "params": []},
            ],
            "methods": [
                {"python": "add_value", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_AddValue", "params": [("key", "string"), ("value", "string")], "result": "none"},
                 ],
                },
                {"python": "set_document_id", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetDocumentId", "params": [("guid", "uuid")], "result": "none"},
                    {"entry": "call_001_SetDocumentId", "params": [("guid", "string")], "result": "none"},
                 ],
                },
                {"python": "set_instance_id", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetInstanceId", "params": [("guid", "uuid")], "result": "none"},
                    {"entry": "call_001_SetInstanceId", "params": [("guid", "string")], "result": "none"},
                 ],
                },
                {"python": "set_original_document_id", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetOriginalDocumentId", "params": [("guid", "uuid")], "result": "none"},
                    {"entry": "call_001_SetOriginalDocumentId", "params": [("guid", "string")], "result": "none"},
                 ],
                },
                {"python": "set_derived_from", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetDerivedFrom", "params": [("resource_ref", "ResourceRef")], "result": "none"},
                 ],
                },
                {"python": "set_document_id_as_guid", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetDocumentIdAsGuid", "params": [("guid", "uuid")], "result": "none"},
                 ],
                },
                {"python": "set_instance_id_as_guid", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetInstanceIdAsGuid", "params": [("guid", "uuid")], "result": "none"},
                 ],
                },
                {"python": "set_original_document_id_as_guid", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetOriginalDocumentIdAsGuid", "params": [("guid", "uuid")], "result": "none"},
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
