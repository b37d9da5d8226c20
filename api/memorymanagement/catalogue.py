# The managed namespace Zorvik.Imaging.MemoryManagement: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.MemoryManagement",
    "enumerations": [],
    "types": [
        {
            "name": "Configuration",
            "code": "75C0EF75",
            "kind": "static_class",
            "converters": "none",
            "builtins": "static_class",
            "entry_count": 3,
            "entries": [("getsa_BufferSizeHint", "i32", ()), ("setsa_BufferSizeHint", "void", ("i32",))],
            "constructors": [],
            "methods": [],
            "properties": [],
            "statics": [
                {
                    "python": "buffer_size_hint",
                    "entry": "getsa_BufferSizeHint",
                    "value": "int32",
                    "set": "setsa_BufferSizeHint",
                },
            ],
        },
    ],
}
