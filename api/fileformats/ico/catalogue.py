# The managed namespace Zorvik.Imaging.FileFormats.Ico: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.Ico",
    "enumerations": [],
    "types": [
        {
            # Its own file_format, page_count, pages and has_alpha shadow the inherited properties; add_page is
            # a group of its own three overloads (no ancestor has one). Validity sources in order: own table,
            # RasterCachedMultipageImage (base), disposable protocol.
            "name": "IcoImage",
            "code": "373503ED",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "RasterCachedMultipageImage",
            "disposable": True,
            "entry_count": 16,
            "entries": [
                ("ctor_000_IcoImage", "handle", ("i32", "i32", "handle")),
                ("ctor_001_IcoImage", "handle", ("handle", "handle")),
                ("call_000_AddPage", "void", ("self", "handle")),
                ("call_001_AddPage", "void", ("self", "handle")),
                ("call_002_AddPage", "void", ("self", "handle", "handle")),
                ("call_000_AddRasterPage", "void", ("self", "handle")),
                ("call_000_RemovePage", "void", ("self", "i32")),
                ("get_FileFormat", "u64", ("self",)),
                ("get_PageCount", "i32", ("self",)),
                ("get_Pages", "handle", ("self",)),
                ("get_HasAlpha", "i32", ("self",)),
            ],
            "constructors": [
                {"entry": "ctor_000_IcoImage", "params": [("width", "int32"), ("height", "int32"), ("options", "IcoOptions")]},
                {"entry": "ctor_001_IcoImage", "params": [("image", "Image"), ("ico_options", "IcoOptions")]},
            ],
            "methods": [
                {"python": "add_page", "kind": "instance", "overloads": [
                    {"entry": "call_000_AddPage", "params": [("page", "RasterImage")], "result": "none"},
                    {"entry": "call_001_AddPage", "params": [("page", "Image")], "result": "none"},
                    {"entry": "call_002_AddPage", "params": [("page", "Image"), ("ico_options", "IcoOptions")], "result": "none"},
                ]},
                {"python": "add_raster_page", "kind": "instance", "overloads": [
                    {"entry": "call_000_AddRasterPage", "params": [("page", "RasterImage")], "result": "none"},
                ]},
                {"python": "remove_page", "kind": "instance", "overloads": [
                    {"entry": "call_000_RemovePage", "params": [("index", "int32")], "result": "none"},
                ]},
            ],
            "properties": [
                {"python": "file_format", "get": "get_FileFormat", "set": None, "value": "FileFormat"},
                {"python": "page_count", "get": "get_PageCount", "set": None, "value": "int32"},
                {"python": "pages", "get": "get_Pages", "set": None, "value": "array:98B5B8CE"},
                {"python": "has_alpha", "get": "get_HasAlpha", "set": None, "value": "bool"},
            ],
            "statics": [
            ],
        },
    ],
}
