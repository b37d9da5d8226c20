# Sample classes of the stand-in's own, described as the API catalogue
# describes managed classes (api/README.md), whose generated object model
# tests drive without the module: a record with a copy constructor and a
# property of every form the model stores.
{
    "namespace": "Zorvik.Imaging",
    "enumerations": [],
    "types": [
        {
            "name": "SampleRecord", "code": "5A5A0001", "kind": "class", "converters": "both", "builtins": "class",
            "entry_count": 13,
            "entries": [
                ("ctor_000_SampleRecord", "handle", ()),
                ("ctor_001_SampleRecord", "handle", ("handle",)),
                ("get_Count", "i64", ("self",)),
                ("set_Count", "void", ("self", "i64")),
                ("get_Name", "object", ("self",)),
                ("set_Name", "void", ("self", "string")),
                ("get_Items", "handle", ("self",)),
                ("set_Items", "void", ("self", "variant")),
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
            ],
            "statics": [],
        },
    ],
}
