# The managed namespace Zorvik.Imaging.Extensions: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.Extensions",
    "enumerations": [],
    "types": [
        {
            "name": "StreamExtensions",
            "code": "136A5DB8",
            "kind": "static_class",
            "converters": "none",
            "builtins": "static_class",
            "entry_count": 7,
            "entries": [
                ("call_000_CreateMemoryStream", "void", ("out_variant",)),
                ("call_000_CreateMemoryStreamWithSize", "void", ("i32", "out_variant")),
                ("call_000_CreateMemoryStreamFromBytes", "void", ("bytes", "out_variant")),
                ("call_000_CreateFileStream", "void", ("string", "i32", "out_variant")),
                ("call_000_ReadUtf8String", "object", ("variant", "i32")),
                ("call_000_ReadAndReturnByteArray", "object", ("variant", "i32")),
            ],
            "constructors": [],
            "methods": [
                {
                    "python": "create_memory_stream",
                    "kind": "static_noargs",
                    "overloads": [
                        {"entry": "call_000_CreateMemoryStream", "params": [], "result": "stream"},
                    ],
                },
                {
                    "python": "create_memory_stream_with_size",
                    "kind": "static",
                    "overloads": [
                        {
                            "entry": "call_000_CreateMemoryStreamWithSize",
                            "params": [("capacity", "int32")],
                            "result": "stream",
                        },
                    ],
                },
                {
                    "python": "create_memory_stream_from_bytes",
                    "kind": "static",
                    "overloads": [
                        {
                            "entry": "call_000_CreateMemoryStreamFromBytes",
                            "params": [("array", "bytes")],
                            "result": "stream",
                        },
                    ],
                },
                {
                    "python": "create_file_stream",
                    "kind": "static",
                    "overloads": [
                        {
                            "entry": "call_000_CreateFileStream",
                            "params": [("path", "string"), ("file_mode", "file_mode")],
                            "result": "stream",
                        },
                    ],
                },
                {
                    "python": "read_utf_8_string",
                    "kind": "static",
                    "overloads": [
                        {
                            "entry": "call_000_ReadUtf8String",
                            "params": [("stream", "stream"), ("length", "int32")],
                            "result": "string",
                        },
                    ],
                },
                {
                    "python": "read_and_return_byte_array",
                    "kind": "static",
                    "overloads": [
                        {
                            "entry": "call_000_ReadAndReturnByteArray",
                            "params": [("stream", "stream"), ("length", "int32")],
                            "result": "object",
                        },
                    ],
                },
            ],
            "properties": [],
            "statics": [],
        },
    ],
}
