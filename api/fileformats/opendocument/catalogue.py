# The managed namespace Zorvik.Imaging.FileFormats.OpenDocument: the OpenDocument images and the object
# base of their tree.  One dict literal, read with
# ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.OpenDocument",
    "enumerations": [],
    "types": [
        {
            # No public constructor: an OdImage comes from the casts of a loaded image. It redeclares
            # properties VectorMultipageImage has (metadata an OdMetadata here); records are the
            # document's objects, each an OdObject whatever its managed type.
            "name": "OdImage",
            "code": "C196A5AD",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "VectorMultipageImage",
            "disposable": True,
            "entry_count": 11,
            "entries": [
                ("get_DefaultPage", "handle", ("self",)),
                ("get_IsCached", "i32", ("self",)),
                ("get_BitsPerPixel", "i32", ("self",)),
                ("get_PageCount", "i32", ("self",)),
                ("get_Metadata", "handle", ("self",)),
                ("get_Records", "handle", ("self",)),
            ],
            "constructors": [
            ],
            "methods": [
            ],
            "properties": [
                {"python": "default_page", "get": "get_DefaultPage", "set": None, "value": "Image"},
                {"python": "is_cached", "get": "get_IsCached", "set": None, "value": "bool"},
                {"python": "bits_per_pixel", "get": "get_BitsPerPixel", "set": None, "value": "int32"},
                {"python": "page_count", "get": "get_PageCount", "set": None, "value": "int32"},
                {"python": "metadata", "get": "get_Metadata", "set": None, "value": "OdMetadata"},
                {"python": "records", "get": "get_Records", "set": None, "value": "array:DC036CD5"},
            ],
            "statics": [
            ],
        },
        {
            # Overload 000 names its load options `options`; OtgImage's says `load_options`.
            "name": "OdgImage",
            "code": "4615DBE2",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "OdImage",
            "disposable": True,
            "entry_count": 9,
            "entries": [
                ("ctor_000_OdgImage", "handle", ("handle", "handle")),
                ("ctor_001_OdgImage", "handle", ("handle",)),
                ("get_FileFormat", "u64", ("self",)),
                ("get_Pages", "handle", ("self",)),
            ],
            "constructors": [
                {"entry": "ctor_000_OdgImage", "params": [("stream_container", "StreamContainer"), ("options", "LoadOptions")]},
                {"entry": "ctor_001_OdgImage", "params": [("stream_container", "StreamContainer")]},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "file_format", "get": "get_FileFormat", "set": None, "value": "FileFormat"},
                {"python": "pages", "get": "get_Pages", "set": None, "value": "array:98B5B8CE"},
            ],
            "statics": [
            ],
        },
        {
            "name": "OtgImage",
            "code": "766C361D",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "OdImage",
            "disposable": True,
            "entry_count": 9,
            "entries": [
                ("ctor_000_OtgImage", "handle", ("handle", "handle")),
                ("ctor_001_OtgImage", "handle", ("handle",)),
                ("get_FileFormat", "u64", ("self",)),
                ("get_Pages", "handle", ("self",)),
            ],
            "constructors": [
                {"entry": "ctor_000_OtgImage", "params": [("stream_container", "StreamContainer"), ("load_options", "LoadOptions")]},
                {"entry": "ctor_001_OtgImage", "params": [("stream_container", "StreamContainer")]},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "file_format", "get": "get_FileFormat", "set": None, "value": "FileFormat"},
                {"python": "pages", "get": "get_Pages", "set": None, "value": "array:98B5B8CE"},
            ],
            "statics": [
            ],
        },
        {
            # The root of the object tree; other namespaces' generic arrays and lists call its
            # converters for their items.
            "name": "OdObject",
            "code": "538E275A",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "entry_count": 9,
            "entries": [
                ("ctor_000_OdObject", "handle", ("handle",)),
                ("ctor_001_OdObject", "handle", ()),
                ("get_Parent", "handle", ("self",)),
                ("get_Items", "handle", ("self",)),
            ],
            "constructors": [
                {"entry": "ctor_000_OdObject", "params": [("parent", "OdObject")]},
                {"entry": "ctor_001_OdObject", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "parent", "get": "get_Parent", "set": None, "value": "OdObject"},
                {"python": "items", "get": "get_Items", "set": None, "value": "list:DC036CD5"},
            ],
            "statics": [
            ],
        },
    ],
}
