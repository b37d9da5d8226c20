# The managed namespace Zorvik.Imaging.FileFormats.Emf: the root of every metafile object and
# record, the metafile image base and the EMF image with its render mode, and the list of
# records a metafile image holds.
# One dict literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.Emf",
    "enumerations": [
        {
            # A rendering setting of the library, not a constant of the format.
            "name": "EmfRenderMode",
            "code": "9A071D7D",
            "base": "IntEnum",
            "underlying": "Int32",
            "converters": "both",
            "member_count": 4,
            "members": [
                ("AUTO", 0), ("EMF_ONLY", 1), ("EMF_PLUS_ONLY", 2), ("DUAL", 3),
            ],
        },
    ],
    "types": [
        {
            # The validity root of the record subsystems: no parameter or result has this type.
            "name": "MetaObject",
            "code": "15F1F4CE",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "entry_count": 6,
            "entries": [
                ("ctor_000_MetaObject", "handle", ()),
            ],
            "constructors": [
                {"entry": "ctor_000_MetaObject", "params": []},
            ],
            "methods": [],
            "properties": [],
            "statics": [],
        },
        {
            "name": "MetaImage",
            "code": "F7F43F63",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "base": "VectorImage",
            "disposable": True,
            "entry_count": 10,
            "entries": [
                ("call_000_GetUsedFonts", "handle", ("self",)),
                ("call_000_GetMissedFonts", "handle", ("self",)),
                ("call_000_ResizeCanvas", "void", ("self", "variant")),
                ("get_Records", "handle", ("self",)),
                ("set_Records", "void", ("self", "handle")),
            ],
            "constructors": [],
            "methods": [
                {"python": "get_used_fonts", "kind": "noargs", "overloads": [
                    {"entry": "call_000_GetUsedFonts", "params": [], "result": "array:B3A70401"}]},
                {"python": "get_missed_fonts", "kind": "noargs", "overloads": [
                    {"entry": "call_000_GetMissedFonts", "params": [], "result": "array:B3A70401"}]},
                {"python": "resize_canvas", "kind": "instance", "overloads": [
                    {"entry": "call_000_ResizeCanvas", "params": [("new_rectangle", "Rectangle")], "result": "none"}]},
            ],
            "properties": [
                {"python": "records", "get": "get_Records", "set": "set_Records", "value": "MetaObjectList"},
            ],
            "statics": [],
        },
        {
            "name": "EmfImage",
            "code": "EC4F7E3B",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "base": "MetaImage",
            "disposable": True,
            "entry_count": 21,
            "entries": [
                ("ctor_000_EmfImage", "handle", ()),
                ("ctor_001_EmfImage", "handle", ("i32", "i32")),
                ("call_000_CacheData", "void", ("self",)),
                ("call_000_GetUsedFonts", "handle", ("self",)),
                ("call_000_ResizeCanvas", "void", ("self", "variant")),
                ("call_000_GetOriginalOptions", "handle", ("self",)),
                ("call_000_SetPalette", "void", ("self", "variant", "i32")),
                ("get_Header", "handle", ("self",)),
                ("set_Header", "void", ("self", "handle")),
                ("get_IsCached", "i32", ("self",)),
                ("get_Records", "handle", ("self",)),
                ("set_Records", "void", ("self", "handle")),
                ("get_FileFormat", "u64", ("self",)),
                ("get_BitsPerPixel", "i32", ("self",)),
                ("get_WidthF", "f32", ("self",)),
                ("get_HeightF", "f32", ("self",)),
            ],
            "constructors": [
                {"entry": "ctor_000_EmfImage", "params": []},
                {"entry": "ctor_001_EmfImage", "params": [("width", "int32"), ("height", "int32")]},
            ],
            "methods": [
                {"python": "cache_data", "kind": "noargs", "overloads": [
                    {"entry": "call_000_CacheData", "params": [], "result": "none"}]},
                {"python": "get_used_fonts", "kind": "noargs", "overloads": [
                    {"entry": "call_000_GetUsedFonts", "params": [], "result": "array:B3A70401"}]},
                {"python": "resize_canvas", "kind": "instance", "overloads": [
                    {"entry": "call_000_ResizeCanvas", "params": [("new_rectangle", "Rectangle")], "result": "none"}]},
                {"python": "get_original_options", "kind": "noargs", "overloads": [
                    {"entry": "call_000_GetOriginalOptions", "params": [], "result": "ImageOptionsBase"}]},
                {"python": "set_palette", "kind": "instance", "overloads": [
                    {"entry": "call_000_SetPalette", "params": [("palette", "IColorPalette"), ("update_colors", "bool")],
                     "result": "none"}]},
            ],
            "properties": [
                {"python": "header", "get": "get_Header", "set": "set_Header", "value": "EmfMetafileHeader"},
                {"python": "is_cached", "get": "get_IsCached", "set": None, "value": "bool"},
                {"python": "records", "get": "get_Records", "set": "set_Records", "value": "MetaObjectList"},
                {"python": "file_format", "get": "get_FileFormat", "set": None, "value": "FileFormat"},
                {"python": "bits_per_pixel", "get": "get_BitsPerPixel", "set": None, "value": "int32"},
                {"python": "width_f", "get": "get_WidthF", "set": None, "value": "float"},
                {"python": "height_f", "get": "get_HeightF", "set": None, "value": "float"},
            ],
            "statics": [],
        },
        {
            # The records of a metafile image: a list-like class over the protocol types, as its base.
            "name": "MetaObjectList",
            "code": "FF6ED651",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "base": "NonGenericList",
            "protocols": ["ilist", "icol", "iterable"],
            "protocol_methods": ["append", "insert", "extend", "remove", "pop", "clear", "index", "count", "contains",
                                 "sort", "reverse", "copy"],
            "protocol_properties": ["length"],
            "entry_count": 7,
            "entries": [
                ("ctor_000_MetaObjectList", "handle", ("variant",)),
                ("ctor_001_MetaObjectList", "handle", ()),
            ],
            "constructors": [
                {"entry": "ctor_000_MetaObjectList", "params": [("list", "ilist")]},
                {"entry": "ctor_001_MetaObjectList", "params": []},
            ],
            "methods": [],
            "properties": [],
            "statics": [],
            "slot_set": "ilist",
        },
    ],
}
