# The managed namespace Zorvik.Imaging.FileFormats.Emf.Dtyp.CommonDataStructures: a GUID in its
# packet representation, as four fields.
# One dict literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.Emf.Dtyp.CommonDataStructures",
    "enumerations": [],
    "types": [
        {
            # The last field's eight bytes read as one signed 64-bit number.
            "name": "GuidPacketRepresentation",
            "code": "FB0A4571",
            "kind": "structure",
            "converters": "both",
            "builtins": "structure",
            "entry_count": 17,
            "entries": [
                ("ctor_000_GuidPacketRepresentation", "handle", ("i32", "i16", "i16", "i64")),
                ("ctor_001_GuidPacketRepresentation", "handle", ()),
                ("get_Data1", "i32", ("self",)),
                ("set_Data1", "void", ("self", "i32")),
                ("get_Data2", "i16", ("self",)),
                ("set_Data2", "void", ("self", "i16")),
                ("get_Data3", "i16", ("self",)),
                ("set_Data3", "void", ("self", "i16")),
                ("get_Data4", "i64", ("self",)),
                ("set_Data4", "void", ("self", "i64")),
            ],
            "constructors": [
                {"entry": "ctor_000_GuidPacketRepresentation",
                 "params": [("data1", "int32"), ("data2", "int16"), ("data3", "int16"), ("data4", "int64")]},
                {"entry": "ctor_001_GuidPacketRepresentation", "params": []},
            ],
            "methods": [],
            "properties": [
                {"python": "data1", "get": "get_Data1", "set": "set_Data1", "value": "int32"},
                {"python": "data2", "get": "get_Data2", "set": "set_Data2", "value": "int16"},
                {"python": "data3", "get": "get_Data3", "set": "set_Data3", "value": "int16"},
                {"python": "data4", "get": "get_Data4", "set": "set_Data4", "value": "int64"},
            ],
            "statics": [],
        },
    ],
}
