# The managed namespace Zorvik.Imaging.Xmp.Schemas.Photoshop: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.Xmp.Schemas.Photoshop",
    "enumerations": [
        {
            # The colour mode of a Photoshop document; not the colorants' ColorMode.
            "name": "ColorMode",
            "code": "6BFBC0BE",
            "base": "IntEnum",
            "underlying": "Byte",
            "converters": "to_managed",
            "member_count": 8,
            "members": [("BITMAP", 0), ("GRAY_SCALE", 1), ("INDEXED_COLOR", 2), ("RGB", 3), ("CMYK", 4), ("MULTI_CHANNEL", 7), ("DUOTONE", 8), ("LAB_COLOR", 9)],
        },
    ],
    "types": [
        {
            "name": "Layer",
            "code": "9696B774",
            "kind": "class",
            "base": "XmpTypeBase",
            "converters": "to_managed",
            "builtins": "class",
            "entry_count": 13,
            "entries": [
                ("ctor_000_Layer", "handle", ("string", "string")),
                ("ctor_001_Layer", "handle", ()),
                ("call_000_GetXmpRepresentation", "object", ("self",)),
                ("call_000_Equals", "i32", ("self", "handle")),
                ("get_Name", "object", ("self",)),
                ("set_Name", "void", ("self", "string")),
                ("get_Text", "object", ("self",)),
                ("set_Text", "void", ("self", "string")),
            ],
            "constructors": [
                {"entry": "ctor_000_Layer", "params": [("layer_name", "string"), ("layer_text", "string")]},
                {"entry": "ctor_001_Layer", "params": []},
            ],
            "methods": [
                {"python": "get_xmp_representation", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_GetXmpRepresentation", "params": [], "result": "object"},
                 ],
                },
                {"python": "equals", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_Equals", "params": [("other", "Layer")], "result": "bool"},
                 ],
                },
            ],
            "properties": [
                {"python": "name", "get": "get_Name", "set": "set_Name", "value": "object", "set_value": "string"},
                {"python": "text", "get": "get_Text", "set": "set_Text", "value": "object", "set_value": "string"},
            ],
            "statics": [
            ],
        },
        {
            "name": "PhotoshopPackage",
            "code": "EFEA33D1",
            "kind": "class",
            "base": "XmpPackage",
            "converters": "none",
            "builtins": "class",
            "protocols": ["iterable"],
            "iter_slot": "iterable",
            "entry_count": 27,
            "entries": [
                ("ctor_000_PhotoshopPackage", "handle", ()),
                ("call_000_AddValue", "void", ("self", "string", "string")),
                ("call_000_SetAuthorsPosition", "void", ("self", "string")),
                ("call_000_SetCaptionWriter", "void", ("self", "string")),
                ("call_000_SetCategory", "void", ("self", "string")),
                ("call_000_SetCity", "void", ("self", "string")),
                ("call_000_SetColorMode", "void", ("self", "u8")),
                ("call_000_SetCountry", "void", ("self", "string")),
                ("call_000_SetCredit", "void", ("self", "string")),
                ("call_000_SetCreatedDate", "void", ("self", "i64")),
                ("call_000_SetDocumentAncestors", "void", ("self", "variant")),
                ("call_000_SetHeadline", "void", ("self", "string")),
                ("call_000_SetHistory", "void", ("self", "string")),
                ("call_000_SetIccProfile", "void", ("self", "string")),
                ("call_000_SetInstructions", "void", ("self", "string")),
                ("call_000_SetSource", "void", ("self", "string")),
                ("call_000_SetState", "void", ("self", "string")),
                ("call_000_SetSupplementalCategories", "void", ("self", "variant")),
                ("call_000_SetTransmissionReference", "void", ("self", "string")),
                ("call_000_SetUrgency", "void", ("self", "i32")),
                ("getsa_UrgencyMax", "i32", ()),
                ("getsa_UrgencyMin", "i32", ()),
            ],
            "constructors": [
                {"entry": "ctor_000_PhotoshopPackage", "params": []},
            ],
            "methods": [
                {"python": "add_value", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_AddValue", "params": [("key", "string"), ("value", "string")], "result": "none"},
                 ],
                },
                {"python": "set_authors_position", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetAuthorsPosition", "params": [("authors_position", "string")], "result": "none"},
                 ],
                },
                {"python": "set_caption_writer", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetCaptionWriter", "params": [("caption_writer", "string")], "result": "none"},
                 ],
                },
                {"python": "set_category", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetCategory", "params": [("category", "string")], "result": "none"},
                 ],
                },
                {"python": "set_city", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetCity", "params": [("city", "string")], "result": "none"},
                 ],
                },
                {"python": "set_color_mode", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetColorMode", "params": [("color_mode", "Zorvik.Imaging.Xmp.Schemas.Photoshop.ColorMode")], "result": "none"},
                 ],
                },
                {"python": "set_country", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetCountry", "params": [("country", "string")], "result": "none"},
                 ],
                },
                {"python": "set_credit", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetCredit", "params": [("credit", "string")], "result": "none"},
                 ],
                },
                {"python": "set_created_date", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetCreatedDate", "params": [("created_date", "datetime")], "result": "none"},
                 ],
                },
                {"python": "set_document_ancestors", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetDocumentAncestors", "params": [("ancestors", "array:B3A70401")], "result": "none"},
                 ],
                },
                {"python": "set_headline", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetHeadline", "params": [("headline", "string")], "result": "none"},
                 ],
                },
                {"python": "set_history", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetHistory", "params": [("history", "string")], "result": "none"},
                 ],
                },
                {"python": "set_icc_profile", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetIccProfile", "params": [("icc_profile", "string")], "result": "none"},
                 ],
                },
                {"python": "set_instructions", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetInstructions", "params": [("instructions", "string")], "result": "none"},
                 ],
                },
                {"python": "set_source", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetSource", "params": [("source", "string")], "result": "none"},
                 ],
                },
                {"python": "set_state", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetState", "params": [("state", "string")], "result": "none"},
                 ],
                },
                {"python": "set_supplemental_categories", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetSupplementalCategories", "params": [("supplemental_categories", "array:B3A70401")], "result": "none"},
                 ],
                },
                {"python": "set_transmission_reference", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetTransmissionReference", "params": [("transmission_reference", "string")], "result": "none"},
                 ],
                },
                {"python": "set_urgency", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetUrgency", "params": [("urgency", "int32")], "result": "none"},
                 ],
                },
            ],
            "properties": [
            ],
            "statics": [
                {"python": "URGENCY_MAX", "entry": "getsa_UrgencyMax", "value": "int32"},
                {"python": "URGENCY_MIN", "entry": "getsa_UrgencyMin", "value": "int32"},
            ],
        },
    ],
}
