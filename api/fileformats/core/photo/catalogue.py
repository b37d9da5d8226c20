# The managed namespace Zorvik.Imaging.FileFormats.Core.Photo: alignment of
# a series of frames to one of them.  One dict literal, read with
# ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.Core.Photo",
    "enumerations": [],
    "types": [
        {
            # One offset per image, None where the managed side found none
            # (the standard image's own).
            "name": "FrameAligner",
            "code": "9A8426CF",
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
                    {"entry": "call_000_Process", "params": [("images", "array:FB027BCC"), ("options", "FrameAlignerOptions")], "result": "list:78C1ECB3"},
                ]},
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
        {
            # Only passed in, never returned: no converter to Python.
            "name": "FrameAlignerOptions",
            "code": "B22F70CF",
            "kind": "class",
            "converters": "to_managed",
            "builtins": "class",
            "entry_count": 14,
            "entries": [
                ("ctor_000_FrameAlignerOptions", "handle", ()),
                ("get_StandardImageIndex", "i32", ("self",)),
                ("set_StandardImageIndex", "void", ("self", "i32")),
                ("get_Threshold", "f32", ("self",)),
                ("set_Threshold", "void", ("self", "f32")),
                ("get_MaxOffset", "i32", ("self",)),
                ("set_MaxOffset", "void", ("self", "i32")),
                ("get_ModifyImages", "i32", ("self",)),
                ("set_ModifyImages", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_FrameAlignerOptions", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "standard_image_index", "get": "get_StandardImageIndex", "set": "set_StandardImageIndex", "value": "int32"},
                {"python": "threshold", "get": "get_Threshold", "set": "set_Threshold", "value": "float"},
                {"python": "max_offset", "get": "get_MaxOffset", "set": "set_MaxOffset", "value": "int32"},
                {"python": "modify_images", "get": "get_ModifyImages", "set": "set_ModifyImages", "value": "bool"},
            ],
            "statics": [
            ],
        },
    ],
}
