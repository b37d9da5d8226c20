# The managed namespace Zorvik.Imaging.Xmp.Schemas.DublinCore: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.Xmp.Schemas.DublinCore",
    "enumerations": [
    ],
    "types": [
        {
            "name": "DublinCorePackage",
            "code": "6CEB8A91",
            "kind": "class",
            "base": "XmpPackage",
            "converters": "none",
            "builtins": "class",
            "protocols": ["iterable"],
            "iter_slot": "iterable",
            "entry_count": 24,
            "entries": [
                ("ctor_000_DublinCorePackage", "handle", ()),
                ("call_000_AddValue", "void", ("self", "string", "string")),
                ("call_000_SetTitle", "void", ("self", "string")),
                ("call_001_SetTitle", "void", ("self", "handle")),
                ("call_000_SetDescription", "void", ("self", "string")),
                ("call_001_SetDescription", "void", ("self", "handle")),
                ("call_000_SetSubject", "void", ("self", "string")),
                ("call_001_SetSubject", "void", ("self", "variant")),
                ("call_000_SetAuthor", "void", ("self", "string")),
                ("call_001_SetAuthor", "void", ("self", "variant")),
                ("call_000_SetPublisher", "void", ("self", "string")),
                ("call_001_SetPublisher", "void", ("self", "variant")),
                ("call_000_SetTitleStr", "void", ("self", "string")),
                ("call_000_SetTitleLangAlt", "void", ("self", "handle")),
                ("call_000_SetDescriptionStr", "void", ("self", "string")),
                ("call_000_SetDescriptionLangAlt", "void", ("self", "handle")),
                ("call_000_SetSubjectArray", "void", ("self", "variant")),
                ("call_000_SetAuthorArray", "void", ("self", "variant")),
                ("call_000_SetPublisherArray", "void", ("self", "variant")),
            ],
            "constructors": [
                {"entry": "ctor_000_DublinCorePackage", "params": []},
            ],
            "methods": [
                {"python": "add_value", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_AddValue", "params": [("key", "string"), ("value", "string")], "result": "none"},
                 ],
                },
                {"python": "set_title", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetTitle", "params": [("title", "string")], "result": "none"},
                    {"entry": "call_001_SetTitle", "params": [("title", "LangAlt")], "result": "none"},
                 ],
                },
                {"python": "set_description", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetDescription", "params": [("desc", "string")], "result": "none"},
                    {"entry": "call_001_SetDescription", "params": [("desc", "LangAlt")], "result": "none"},
                 ],
                },
                {"python": "set_subject", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetSubject", "params": [("subject", "string")], "result": "none"},
                    {"entry": "call_001_SetSubject", "params": [("subject", "array:B3A70401")], "result": "none"},
                 ],
                },
                {"python": "set_author", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetAuthor", "params": [("author", "string")], "result": "none"},
                    {"entry": "call_001_SetAuthor", "params": [("author", "array:B3A70401")], "result": "none"},
                 ],
                },
                {"python": "set_publisher", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetPublisher", "params": [("publisher", "string")], "result": "none"},
                    {"entry": "call_001_SetPublisher", "params": [("publisher", "array:B3A70401")], "result": "none"},
                 ],
                },
                {"python": "set_title_str", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetTitleStr", "params": [("title", "string")], "result": "none"},
                 ],
                },
                {"python": "set_title_lang_alt", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetTitleLangAlt", "params": [("title", "LangAlt")], "result": "none"},
                 ],
                },
                {"python": "set_description_str", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetDescriptionStr", "params": [("desc", "string")], "result": "none"},
                 ],
                },
                {"python": "set_description_lang_alt", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetDescriptionLangAlt", "params": [("desc", "LangAlt")], "result": "none"},
                 ],
                },
                {"python": "set_subject_array", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetSubjectArray", "params": [("subject", "array:B3A70401")], "result": "none"},
                 ],
                },
                {"python": "set_author_array", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetAuthorArray", "params": [("author", "array:B3A70401")], "result": "none"},
                 ],
                },
                {"python": "set_publisher_array", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetPublisherArray", "params": [("publisher", "array:B3A70401")], "result": "none"},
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
