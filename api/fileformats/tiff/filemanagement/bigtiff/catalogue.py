# The managed namespace Zorvik.Imaging.FileFormats.Tiff.FileManagement.BigTiff:
# the BigTIFF readers and writers.  Every read and write member is their
# base's.  One dict literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.Tiff.FileManagement.BigTiff",
    "enumerations": [],
    "types": [
        # The stream-container constructor is the second here.
        {
            "name": "BigTiffReader",
            "code": "A14FA7E8",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "TiffStreamReader",
            "entry_count": 9,
            "entries": [
                ("ctor_000_BigTiffReader", "handle", ("bytes",)),
                ("ctor_001_BigTiffReader", "handle", ("handle",)),
                ("ctor_002_BigTiffReader", "handle", ("bytes", "i32")),
                ("ctor_003_BigTiffReader", "handle", ("bytes", "i32", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_BigTiffReader", "params": [("data", "bytes")]},
                {"entry": "ctor_001_BigTiffReader", "params": [("stream_container", "StreamContainer")]},
                {"entry": "ctor_002_BigTiffReader", "params": [("data", "bytes"), ("start_index", "int32")]},
                {"entry": "ctor_003_BigTiffReader", "params": [("data", "bytes"), ("start_index", "int32"), ("data_length", "int32")]},
            ],
            "methods": [
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
        # The stream-container constructor is the second here.
        {
            "name": "BigTiffReaderBE",
            "code": "8E346F3D",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "TiffBigEndianStreamReader",
            "entry_count": 9,
            "entries": [
                ("ctor_000_BigTiffReaderBE", "handle", ("bytes",)),
                ("ctor_001_BigTiffReaderBE", "handle", ("handle",)),
                ("ctor_002_BigTiffReaderBE", "handle", ("bytes", "i32")),
                ("ctor_003_BigTiffReaderBE", "handle", ("bytes", "i32", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_BigTiffReaderBE", "params": [("data", "bytes")]},
                {"entry": "ctor_001_BigTiffReaderBE", "params": [("stream_container", "StreamContainer")]},
                {"entry": "ctor_002_BigTiffReaderBE", "params": [("data", "bytes"), ("start_index", "int32")]},
                {"entry": "ctor_003_BigTiffReaderBE", "params": [("data", "bytes"), ("start_index", "int32"), ("data_length", "int32")]},
            ],
            "methods": [
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
        {
            "name": "BigTiffWriter",
            "code": "F3F60638",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "TiffStreamWriter",
            "entry_count": 6,
            "entries": [
                ("ctor_000_BigTiffWriter", "handle", ("handle",)),
            ],
            "constructors": [
                {"entry": "ctor_000_BigTiffWriter", "params": [("writer", "StreamContainer")]},
            ],
            "methods": [
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
        {
            "name": "BigTiffWriterBE",
            "code": "3CFA3D18",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "TiffBigEndianStreamWriter",
            "entry_count": 6,
            "entries": [
                ("ctor_000_BigTiffWriterBE", "handle", ("handle",)),
            ],
            "constructors": [
                {"entry": "ctor_000_BigTiffWriterBE", "params": [("writer", "StreamContainer")]},
            ],
            "methods": [
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
    ],
}
