# The managed namespace Zorvik.Imaging.Xmp.Schemas.XmpBaseSchema: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.Xmp.Schemas.XmpBaseSchema",
    "enumerations": [
    ],
    "types": [
        {
            # The keywords idenfifier and choise are the managed side's own spelling.
            "name": "XmpBasicPackage",
            "code": "90D5E8FE",
            "kind": "class",
            "base": "XmpPackage",
            "converters": "none",
            "builtins": "class",
            "protocols": ["iterable"],
            "iter_slot": "iterable",
            "entry_count": 24,
            "entries": [
                ("ctor_000_XmpBasicPackage", "handle", ()),
                ("ctor_001_XmpBasicPackage", "handle", ("string", "string")),
                ("call_000_AddValue", "void", ("self", "string", "string")),
                ("call_000_SetCreatedDate", "void", ("self", "i64")),
                ("call_001_SetCreatedDate", "void", ("self", "string")),
                ("call_000_SetMetadataDate", "void", ("self", "i64")),
                ("call_001_SetMetadataDate", "void", ("self", "string")),
                ("call_000_SetModifyDate", "void", ("self", "i64")),
                ("call_001_SetModifyDate", "void", ("self", "string")),
                ("call_000_SetCreatedDateStr", "void", ("self", "string")),
                ("call_000_SetCreatorTool", "void", ("self", "string")),
                ("call_000_SetIdentifier", "void", ("self", "variant")),
                ("call_000_SetLabel", "void", ("self", "string")),
                ("call_000_SetMetadataDateStr", "void", ("self", "string")),
                ("call_000_SetModifyDateStr", "void", ("self", "string")),
                ("call_000_SetRating", "void", ("self", "i32")),
                ("getsa_RatingRejected", "i32", ()),
                ("getsa_RatingMin", "i32", ()),
                ("getsa_RatingMax", "i32", ()),
            ],
            "constructors": [
                {"entry": "ctor_000_XmpBasicPackage", "params": []},
                {"entry": "ctor_001_XmpBasicPackage", "params": [("prefix", "string"), ("namespace_uri", "string")]},
            ],
            "methods": [
                {"python": "add_value", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_AddValue", "params": [("key", "string"), ("value", "string")], "result": "none"},
                 ],
                },
                {"python": "set_created_date", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetCreatedDate", "params": [("created_date", "datetime")], "result": "none"},
                    {"entry": "call_001_SetCreatedDate", "params": [("created_date", "string")], "result": "none"},
                 ],
                },
                {"python": "set_metadata_date", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetMetadataDate", "params": [("metadata_date", "datetime")], "result": "none"},
                    {"entry": "call_001_SetMetadataDate", "params": [("metadata_date", "string")], "result": "none"},
                 ],
                },
                {"python": "set_modify_date", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetModifyDate", "params": [("modified_date", "datetime")], "result": "none"},
                    {"entry": "call_001_SetModifyDate", "params": [("modified_date", "string")], "result": "none"},
                 ],
                },
                {"python": "set_created_date_str", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetCreatedDateStr", "params": [("created_date", "string")], "result": "none"},
                 ],
                },
                {"python": "set_creator_tool", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetCreatorTool", "params": [("creator_tool", "string")], "result": "none"},
                 ],
                },
                {"python": "set_identifier", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetIdentifier", "params": [("idenfifier", "array:B3A70401")], "result": "none"},
                 ],
                },
                {"python": "set_label", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetLabel", "params": [("label", "string")], "result": "none"},
                 ],
                },
                {"python": "set_metadata_date_str", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetMetadataDateStr", "params": [("metadata_date", "string")], "result": "none"},
                 ],
                },
                {"python": "set_modify_date_str", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetModifyDateStr", "params": [("modified_date", "string")], "result": "none"},
                 ],
                },
                {"python": "set_rating", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetRating", "params": [("choise", "int32")], "result": "none"},
                 ],
                },
            ],
            "properties": [
            ],
            "statics": [
                {"python": "RATING_REJECTED", "entry": "getsa_RatingRejected", "value": "int32"},
                {"python": "RATING_MIN", "entry": "getsa_RatingMin", "value": "int32"},
                {"python": "RATING_MAX", "entry": "getsa_RatingMax", "value": "int32"},
            ],
        },
    ],
}
