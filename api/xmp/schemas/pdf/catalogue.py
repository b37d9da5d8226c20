# The managed namespace Zorvik.Imaging.Xmp.Schemas.Pdf: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.Xmp.Schemas.Pdf",
    "enumerations": [
    ],
    "types": [
        {
            "name": "PdfPackage",
            "code": "E5FDE516",
            "kind": "class",
            "base": "XmpPackage",
            "converters": "none",
            "builtins": "class",
            "protocols": ["iterable"],
            "iter_slot": "iterable",
            "entry_count": 11,
            "entries": [
                ("ctor_000_PdfPackage", "handle", ()),
                ("call_000_AddValue", "void", ("self", "string", "string")),
                ("call_000_SetKeywords", "void", ("self", "string")),
                ("call_000_SetPdfVersion", "void", ("self", "string")),
                ("call_000_SetProducer", "void", ("self", "string")),
                ("call_000_SetTrapped", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_PdfPackage", "params": []},
            ],
            "methods": [
                {"python": "add_value", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_AddValue", "params": [("key", "string"), ("value", "string")], "result": "none"},
                 ],
                },
                {"python": "set_keywords", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetKeywords", "params": [("keywords", "string")], "result": "none"},
                 ],
                },
                {"python": "set_pdf_version", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetPdfVersion", "params": [("version", "string")], "result": "none"},
                 ],
                },
                {"python": "set_producer", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetProducer", "params": [("producer", "string")], "result": "none"},
                 ],
                },
                {"python": "set_trapped", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetTrapped", "params": [("is_trapped", "bool")], "result": "none"},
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
