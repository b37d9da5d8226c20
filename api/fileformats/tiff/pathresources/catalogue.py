# The managed namespace Zorvik.Imaging.FileFormats.Tiff.PathResources: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.Tiff.PathResources",
    "enumerations": [],
    "types": [
        {
            # Made empty and filled through its properties; TiffFrame.path_resources holds a list of them.
            "name": "PathResource",
            "code": "32030D53",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "entry_count": 12,
            "entries": [
                ("ctor_000_PathResource", "handle", ()),
                ("get_BlockId", "i16", ("self",)),
                ("set_BlockId", "void", ("self", "i16")),
                ("get_Name", "object", ("self",)),
                ("set_Name", "void", ("self", "string")),
                ("get_Records", "handle", ("self",)),
                ("set_Records", "void", ("self", "variant")),
            ],
            "constructors": [
                {"entry": "ctor_000_PathResource", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "block_id", "get": "get_BlockId", "set": "set_BlockId", "value": "int16"},
                {"python": "name", "get": "get_Name", "set": "set_Name", "value": "string"},
                {"python": "records", "get": "get_Records", "set": "set_Records", "value": "list:42A43F05"},
            ],
            "statics": [
            ],
        },
        {
            "name": "PathResourceConverter",
            "code": "729D4423",
            "kind": "static_class",
            "converters": "none",
            "builtins": "static_class",
            "entry_count": 3,
            "entries": [
                ("call_000_ToGraphicsPath", "handle", ("variant", "variant")),
                ("call_000_FromGraphicsPath", "handle", ("handle", "variant")),
            ],
            "constructors": [
            ],
            "methods": [
                {"python": "to_graphics_path", "kind": "static", "overloads": [
                    {"entry": "call_000_ToGraphicsPath", "params": [("path_resources", "array:B1F44FA3"), ("image_size", "Size")], "result": "GraphicsPath"},
                ]},
                {"python": "from_graphics_path", "kind": "static", "overloads": [
                    {"entry": "call_000_FromGraphicsPath", "params": [("graphics_path", "GraphicsPath"), ("image_size", "Size")], "result": "array:B1F44FA3"},
                ]},
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
    ],
}
