# The managed namespace Zorvik.Imaging.FileFormats.Cdr: the CDR image, its page and
# the interface of an object exposing a CDR document: one dict literal,
# read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.Cdr",
    "enumerations": [],
    "types": [
        {
            # A CDR drawing opened from a stream.  The image members its own managed class
            # declares again run on its own table; its pages are plain Image wrappers.
            "name": "CdrImage",
            "code": "5F83D86A",
            "kind": "class",
            "converters": "to_python",
            "builtins": "class",
            "base": "VectorMultipageImage",
            "disposable": True,
            "implements": ["ICdrImage"],
            "entry_count": 17,
            "entries": [
                ("ctor_000_CdrImage", "handle", ("variant", "handle")),
                ("call_000_CacheData", "void", ("self",)),
                ("call_000_SetPalette", "void", ("self", "variant", "i32")),
                ("get_DefaultPage", "handle", ("self",)),
                ("get_IsCached", "i32", ("self",)),
                ("get_BitsPerPixel", "i32", ("self",)),
                ("get_PageCount", "i32", ("self",)),
                ("get_Pages", "handle", ("self",)),
                ("get_CdrDocument", "handle", ("self",)),
                ("get_FileFormat", "u64", ("self",)),
                ("get_Width", "i32", ("self",)),
                ("get_Height", "i32", ("self",)),
            ],
            "constructors": [
                {"entry": "ctor_000_CdrImage", "params": [("stream", "stream"), ("load_options", "LoadOptions")]},
            ],
            "methods": [
                {"python": "cache_data", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_CacheData", "params": [], "result": "none"},
                 ],
                },
                {"python": "set_palette", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetPalette", "params": [("palette", "IColorPalette"), ("update_colors", "bool")], "result": "none"},
                 ],
                },
            ],
            "properties": [
                {"python": "default_page", "get": "get_DefaultPage", "set": None, "value": "Image"},
                {"python": "is_cached", "get": "get_IsCached", "set": None, "value": "bool"},
                {"python": "bits_per_pixel", "get": "get_BitsPerPixel", "set": None, "value": "int32"},
                {"python": "page_count", "get": "get_PageCount", "set": None, "value": "int32"},
                {"python": "pages", "get": "get_Pages", "set": None, "value": "array:98B5B8CE"},
                {"python": "cdr_document", "get": "get_CdrDocument", "set": None, "value": "CdrDocument"},
                {"python": "file_format", "get": "get_FileFormat", "set": None, "value": "FileFormat"},
                {"python": "width", "get": "get_Width", "set": None, "value": "int32"},
                {"python": "height", "get": "get_Height", "set": None, "value": "int32"},
            ],
            "statics": [
            ],
        },
        {
            # Reached only by casting a page of a CdrImage.
            "name": "CdrImagePage",
            "code": "3CE0A46F",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "VectorImage",
            "disposable": True,
            "implements": ["ICdrImage"],
            "entry_count": 14,
            "entries": [
                ("call_000_GetDefaultOptions", "handle", ("self", "variant")),
                ("call_000_CacheData", "void", ("self",)),
                ("call_000_SetPalette", "void", ("self", "variant", "i32")),
                ("get_ParentImage", "handle", ("self",)),
                ("get_PageNumber", "i32", ("self",)),
                ("get_IsCached", "i32", ("self",)),
                ("get_BitsPerPixel", "i32", ("self",)),
                ("get_FileFormat", "u64", ("self",)),
                ("get_CdrDocument", "handle", ("self",)),
            ],
            "constructors": [
            ],
            "methods": [
                {"python": "get_default_options", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_GetDefaultOptions", "params": [("args", "array:AB001DF4")], "result": "ImageOptionsBase"},
                 ],
                },
                {"python": "cache_data", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_CacheData", "params": [], "result": "none"},
                 ],
                },
                {"python": "set_palette", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetPalette", "params": [("palette", "IColorPalette"), ("update_colors", "bool")], "result": "none"},
                 ],
                },
            ],
            "properties": [
                {"python": "parent_image", "get": "get_ParentImage", "set": None, "value": "CdrImage"},
                {"python": "page_number", "get": "get_PageNumber", "set": None, "value": "int32"},
                {"python": "is_cached", "get": "get_IsCached", "set": None, "value": "bool"},
                {"python": "bits_per_pixel", "get": "get_BitsPerPixel", "set": None, "value": "int32"},
                {"python": "file_format", "get": "get_FileFormat", "set": None, "value": "FileFormat"},
                {"python": "cdr_document", "get": "get_CdrDocument", "set": None, "value": "CdrDocument"},
            ],
            "statics": [
            ],
        },
        {
            # No member takes or returns it: no converters.
            "name": "ICdrImage",
            "code": "26F903BB",
            "kind": "interface",
            "bases": [],
            "converters": "none",
            "builtins": "interface",
            "entry_count": 7,
            "entries": [
                ("get_CdrDocument", "handle", ("self",)),
            ],
            "methods": [
            ],
            "properties": [
                {"python": "cdr_document", "get": "get_CdrDocument", "set": None, "value": "CdrDocument"},
            ],
        },
    ],
}
