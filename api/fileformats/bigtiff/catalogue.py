# The managed namespace Zorvik.Imaging.FileFormats.BigTiff: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.BigTiff",
    "enumerations": [],
    "types": [
        {
            # Declares only what differs from TiffImage; every other member runs on TiffImage's table with this
            # object's handle. No converter from Python: a BigTiffImage passes wherever a TiffImage is taken.
            # Validity sources in order: own table, TiffImage (base), disposable protocol.
            "name": "BigTiffImage",
            "code": "C38F53DF",
            "kind": "class",
            "converters": "to_python",
            "builtins": "class",
            "base": "TiffImage",
            "disposable": True,
            "entry_count": 11,
            "entries": [
                ("ctor_000_BigTiffImage", "handle", ("handle",)),
                ("ctor_001_BigTiffImage", "handle", ("variant",)),
                ("call_000_CreateWithFrame", "handle", ("handle",)),
                ("call_000_CreateWithFrames", "handle", ("variant",)),
                ("call_000_AddPage", "void", ("self", "handle")),
                ("get_FileFormat", "u64", ("self",)),
            ],
            "constructors": [
                {"entry": "ctor_000_BigTiffImage", "params": [("frame", "TiffFrame")]},
                {"entry": "ctor_001_BigTiffImage", "params": [("frames", "array:74EA2F28")]},
            ],
            "methods": [
                {"python": "create_with_frame", "kind": "static", "overloads": [
                    {"entry": "call_000_CreateWithFrame", "params": [("frame", "TiffFrame")], "result": "BigTiffImage"},
                ]},
                {"python": "create_with_frames", "kind": "static", "overloads": [
                    {"entry": "call_000_CreateWithFrames", "params": [("frames", "array:74EA2F28")], "result": "BigTiffImage"},
                ]},
                {"python": "add_page", "kind": "instance", "overloads": [
                    {"entry": "call_000_AddPage", "params": [("page", "RasterImage")], "result": "none"},
                ]},
            ],
            "properties": [
                {"python": "file_format", "get": "get_FileFormat", "set": None, "value": "FileFormat"},
            ],
            "statics": [
            ],
        },
    ],
}
