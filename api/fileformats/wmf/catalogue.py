# The managed namespace Zorvik.Imaging.FileFormats.Wmf: the Windows metafile image and the
# setting that chooses how a WMF is rendered.
# One dict literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.Wmf",
    "enumerations": [
        {
            # A rendering setting of the library, not a constant of the format; its AUTO is 3.
            "name": "WmfRenderMode",
            "code": "F84232FD",
            "base": "IntEnum",
            "underlying": "Int32",
            "converters": "both",
            "member_count": 4,
            "members": [
                ("WMF_RECORDS_ONLY", 0), ("EMBEDDED_EMF_ONLY", 1), ("BOTH", 2), ("AUTO", 3),
            ],
        },
    ],
    "types": [
        {
            "name": "WmfImage",
            "code": "3E90F25C",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "base": "MetaImage",
            "disposable": True,
            "entry_count": 22,
            "entries": [
                ("ctor_000_WmfImage", "handle", ()),
                ("ctor_001_WmfImage", "handle", ("i32", "i32")),
                ("call_000_CacheData", "void", ("self",)),
                ("call_000_SetPalette", "void", ("self", "variant", "i32")),
                ("call_000_GetUsedFonts", "handle", ("self",)),
                ("call_000_ResizeCanvas", "void", ("self", "variant")),
                ("call_000_AddRecord", "i32", ("self", "handle")),
                ("call_000_GetPostScript", "object", ("self",)),
                ("call_000_GetOriginalOptions", "handle", ("self",)),
                ("get_IsCached", "i32", ("self",)),
                ("get_BitsPerPixel", "i32", ("self",)),
                ("get_WidthF", "f32", ("self",)),
                ("get_HeightF", "f32", ("self",)),
                ("get_Inch", "i32", ("self",)),
                ("set_Inch", "void", ("self", "i32")),
                ("get_FileFormat", "u64", ("self",)),
                ("get_FrameBounds", "handle", ("self",)),
            ],
            "constructors": [
                {"entry": "ctor_000_WmfImage", "params": []},
                {"entry": "ctor_001_WmfImage", "params": [("width", "int32"), ("height", "int32")]},
            ],
            "methods": [
                {"python": "cache_data", "kind": "noargs", "overloads": [
                    {"entry": "call_000_CacheData", "params": [], "result": "none"}]},
                {"python": "set_palette", "kind": "instance", "overloads": [
                    {"entry": "call_000_SetPalette", "params": [("palette", "IColorPalette"), ("update_colors", "bool")],
                     "result": "none"}]},
                {"python": "get_used_fonts", "kind": "noargs", "overloads": [
                    {"entry": "call_000_GetUsedFonts", "params": [], "result": "array:B3A70401"}]},
                {"python": "resize_canvas", "kind": "instance", "overloads": [
                    {"entry": "call_000_ResizeCanvas", "params": [("new_rectangle", "Rectangle")], "result": "none"}]},
                {"python": "add_record", "kind": "instance", "overloads": [
                    {"entry": "call_000_AddRecord", "params": [("record", "WmfObject")], "result": "int32"}]},
                # The managed side builds the text as a Python str.
                {"python": "get_post_script", "kind": "noargs", "overloads": [
                    {"entry": "call_000_GetPostScript", "params": [], "result": "object"}]},
                {"python": "get_original_options", "kind": "noargs", "overloads": [
                    {"entry": "call_000_GetOriginalOptions", "params": [], "result": "ImageOptionsBase"}]},
            ],
            "properties": [
                {"python": "is_cached", "get": "get_IsCached", "set": None, "value": "bool"},
                {"python": "bits_per_pixel", "get": "get_BitsPerPixel", "set": None, "value": "int32"},
                {"python": "width_f", "get": "get_WidthF", "set": None, "value": "float"},
                {"python": "height_f", "get": "get_HeightF", "set": None, "value": "float"},
                {"python": "inch", "get": "get_Inch", "set": "set_Inch", "value": "int32"},
                {"python": "file_format", "get": "get_FileFormat", "set": None, "value": "FileFormat"},
                {"python": "frame_bounds", "get": "get_FrameBounds", "set": None, "value": "Rectangle"},
            ],
            "statics": [],
        },
    ],
}
