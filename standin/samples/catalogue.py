# Sample classes of the stand-in's own, described as the API catalogue
# describes managed classes (api/README.md), whose generated object model
# tests drive without the module: a record with a copy constructor and a
# property of every form the model stores.
{
    "namespace": "Zorvik.Imaging",
    "enumerations": [],
    "types": [
        {
            "name": "SampleSpan", "code": "5A5A0002", "kind": "structure", "converters": "both",
            "builtins": "structure", "entry_count": 12,
            "entries": [
                ("ctor_000_SampleSpan", "handle", ()),
                ("get_Length", "i32", ("self",)),
                ("set_Length", "void", ("self", "i32")),
                ("get_Scale", "f32", ("self",)),
                ("set_Scale", "void", ("self", "f32")),
            ],
            "constructors": [{"entry": "ctor_000_SampleSpan", "params": []}],
            "methods": [],
            "properties": [
                {"python": "length", "get": "get_Length", "set": "set_Length", "value": "int32"},
                {"python": "scale", "get": "get_Scale", "set": "set_Scale", "value": "float"},
            ],
            "statics": [],
        },
        {
            "name": "SampleRecord", "code": "5A5A0001", "kind": "class", "converters": "both", "builtins": "class",
            "entry_count": 17,
            "entries": [
                ("ctor_000_SampleRecord", "handle", ()),
                ("ctor_001_SampleRecord", "handle", ("handle",)),
                ("get_Count", "i64", ("self",)),
                ("set_Count", "void", ("self", "i64")),
                ("get_Name", "object", ("self",)),
                ("set_Name", "void", ("self", "string")),
                ("get_Items", "handle", ("self",)),
                ("set_Items", "void", ("self", "variant")),
                ("get_Span", "handle", ("self",)),
                ("set_Span", "void", ("self", "variant")),
                ("get_Other", "handle", ("self",)),
                ("set_Other", "void", ("self", "handle")),
            ],
            "constructors": [
                {"entry": "ctor_000_SampleRecord", "params": []},
                {"entry": "ctor_001_SampleRecord", "params": [("source", "SampleRecord")]},
            ],
            "methods": [],
            "properties": [
                {"python": "count", "get": "get_Count", "set": "set_Count", "value": "int64"},
                {"python": "name", "get": "get_Name", "set": "set_Name", "value": "string"},
                {"python": "items", "get": "get_Items", "set": "set_Items", "value": "array:1C150A13"},
                {"python": "span", "get": "get_Span", "set": "set_Span", "value": "SampleSpan"},
                {"python": "other", "get": "get_Other", "set": "set_Other", "value": "SampleRecord"},
            ],
            "statics": [],
        },
    ],
}
