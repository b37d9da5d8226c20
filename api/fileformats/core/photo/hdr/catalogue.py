# The managed namespace Zorvik.Imaging.FileFormats.Core.Photo.Hdr: merging a
# series of exposures.  One dict literal, read with ast.literal_eval by
# tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.Core.Photo.Hdr",
    "enumerations": [],
    "types": [
        {
            "name": "HdrProcessor",
            "code": "E58304F9",
            "kind": "static_class",
            "converters": "none",
            "builtins": "static_class",
            "entry_count": 2,
            "entries": [
                ("call_000_Process", "handle", ("variant", "handle")),
            ],
            "constructors": [
            ],
            "methods": [
                {"python": "process", "kind": "static", "overloads": [
                    {"entry": "call_000_Process", "params": [("images", "array:FB027BCC"), ("options", "HdrImageOptions")], "result": "array:1C150A13"},
                ]},
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
        {
            # Only passed in, never returned: no converter to Python.
            "name": "HdrImageOptions",
            "code": "2C070116",
            "kind": "class",
            "converters": "to_managed",
            "builtins": "class",
            "entry_count": 12,
            "entries": [
                ("ctor_000_HdrImageOptions", "handle", ()),
                ("get_SmoothFactor", "i32", ("self",)),
                ("set_SmoothFactor", "void", ("self", "i32")),
                ("get_SampleCount", "i32", ("self",)),
                ("set_SampleCount", "void", ("self", "i32")),
                ("get_AlignImages", "i32", ("self",)),
                ("set_AlignImages", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_HdrImageOptions", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "smooth_factor", "get": "get_SmoothFactor", "set": "set_SmoothFactor", "value": "int32"},
                {"python": "sample_count", "get": "get_SampleCount", "set": "set_SampleCount", "value": "int32"},
                {"python": "align_images", "get": "get_AlignImages", "set": "set_AlignImages", "value": "bool"},
            ],
            "statics": [
            ],
        },
    ],
}
