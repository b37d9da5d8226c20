# The managed namespace Zorvik.Imaging.Sources: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.Sources",
    "enumerations": [],
    "types": [
        {
            "name": "FileSource",
            "code": "DE8700F4",
            "kind": "class",
            "base": "Source",
            "converters": "none",
            "builtins": "class",
            "entry_count": 6,
            "entries": [("get_IsTemporal", "i32", ("self",))],
            "constructors": [],
            "methods": [],
            "properties": [
                {"python": "is_temporal", "get": "get_IsTemporal", "set": None, "value": "bool"},
            ],
            "statics": [],
        },
        {
            "name": "FileCreateSource",
            "code": "9A078666",
            "kind": "class",
            "base": "FileSource",
            "converters": "none",
            "builtins": "class",
            "entry_count": 10,
            "entries": [
                ("ctor_000_FileCreateSource", "handle", ("string",)),
                ("ctor_001_FileCreateSource", "handle", ("string", "i32")),
                ("call_000_GetStreamContainer", "handle", ("self",)),
                ("get_FilePath", "object", ("self",)),
                ("get_IsTemporal", "i32", ("self",)),
            ],
            "constructors": [
                {"entry": "ctor_000_FileCreateSource", "params": [("file_path", "string")]},
                {
                    "entry": "ctor_001_FileCreateSource",
                    "params": [("file_path", "string"), ("is_temporal", "bool")],
                },
            ],
            "methods": [
                {
                    "python": "get_stream_container",
                    "kind": "noargs",
                    "overloads": [
                        {"entry": "call_000_GetStreamContainer", "params": [], "result": "StreamContainer"},
                    ],
                },
            ],
            "properties": [
                {"python": "file_path", "get": "get_FilePath", "set": None, "value": "string"},
                {"python": "is_temporal", "get": "get_IsTemporal", "set": None, "value": "bool"},
            ],
            "statics": [],
        },
        {
            "name": "FileOpenSource",
            "code": "BA6F5678",
            "kind": "class",
            "base": "FileSource",
            "converters": "none",
            "builtins": "class",
            "entry_count": 9,
            "entries": [
                ("ctor_000_FileOpenSource", "handle", ("string",)),
                ("call_000_GetStreamContainer", "handle", ("self",)),
                ("get_FilePath", "object", ("self",)),
                ("get_IsTemporal", "i32", ("self",)),
            ],
            "constructors": [
                {"entry": "ctor_000_FileOpenSource", "params": [("file_path", "string")]},
            ],
            "methods": [
                {
                    "python": "get_stream_container",
                    "kind": "noargs",
                    "overloads": [
                        {"entry": "call_000_GetStreamContainer", "params": [], "result": "StreamContainer"},
                    ],
                },
            ],
            "properties": [
                {"python": "file_path", "get": "get_FilePath", "set": None, "value": "string"},
                {"python": "is_temporal", "get": "get_IsTemporal", "set": None, "value": "bool"},
            ],
            "statics": [],
        },
        {
            "name": "StreamSource",
            "code": "54F16736",
            "kind": "class",
            "base": "Source",
            "converters": "both",
            "builtins": "class",
            "entry_count": 11,
            "entries": [
                ("ctor_000_StreamSource", "handle", ()),
                ("ctor_001_StreamSource", "handle", ("variant",)),
                ("ctor_002_StreamSource", "handle", ("variant", "i32")),
                ("call_000_GetStreamContainer", "handle", ("self",)),
                ("get_Stream", "void", ("self", "out_variant")),
                ("get_DisposeStream", "i32", ("self",)),
            ],
            "constructors": [
                {"entry": "ctor_000_StreamSource", "params": []},
                {"entry": "ctor_001_StreamSource", "params": [("stream", "stream")]},
                {
                    "entry": "ctor_002_StreamSource",
                    "params": [("stream", "stream"), ("dispose_stream", "bool")],
                },
            ],
            "methods": [
                {
                    "python": "get_stream_container",
                    "kind": "noargs",
                    "overloads": [
                        {"entry": "call_000_GetStreamContainer", "params": [], "result": "StreamContainer"},
                    ],
                },
            ],
            "properties": [
                {"python": "stream", "get": "get_Stream", "set": None, "value": "stream"},
                {"python": "dispose_stream", "get": "get_DisposeStream", "set": None, "value": "bool"},
            ],
            "statics": [],
        },
    ],
}
