# The managed namespace Zorvik.Imaging.FileFormats.Tiff.FileManagement: the
# readers and writers of TIFF values in either byte order, and the factory
# that hands them out.  One dict literal, read with ast.literal_eval by
# tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.Tiff.FileManagement",
    "enumerations": [],
    "types": [
        # Reads values at explicit positions. read_bytes(array, ...) fills the
        # buffer it is lent, so it asks for a writable one (bytes is refused).
        # A lone None takes the first constructor: the buffer converter accepts it.
        {
            "name": "TiffStreamReader",
            "code": "81892DD3",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "entry_count": 37,
            "entries": [
                ("ctor_000_TiffStreamReader", "handle", ("bytes",)),
                ("ctor_001_TiffStreamReader", "handle", ("bytes", "i32")),
                ("ctor_002_TiffStreamReader", "handle", ("bytes", "i32", "i32")),
                ("ctor_003_TiffStreamReader", "handle", ("handle",)),
                ("call_000_ReadBytes", "i64", ("self", "bytes", "i32", "i64", "i64")),
                ("call_001_ReadBytes", "object", ("self", "i64", "i64")),
                ("call_000_ReadDouble", "f64", ("self", "i64")),
                ("call_000_ReadDoubleArray", "handle", ("self", "i64", "i64")),
                ("call_000_ReadFloat", "f32", ("self", "i64")),
                ("call_000_ReadFloatArray", "handle", ("self", "i64", "i64")),
                ("call_000_ReadRational", "handle", ("self", "i64")),
                ("call_000_ReadSRational", "handle", ("self", "i64")),
                ("call_000_ReadRationalArray", "handle", ("self", "i64", "i64")),
                ("call_000_ReadSRationalArray", "handle", ("self", "i64", "i64")),
                ("call_000_ReadSByte", "i8", ("self", "i64")),
                ("call_000_ReadSByteArray", "handle", ("self", "i64", "i64")),
                ("call_000_ReadSInt", "i32", ("self", "i64")),
                ("call_000_ReadSIntArray", "handle", ("self", "i64", "i64")),
                ("call_000_ReadSShort", "i16", ("self", "i64")),
                ("call_000_ReadSShortArray", "handle", ("self", "i64", "i64")),
                ("call_000_ReadUInt", "u32", ("self", "i64")),
                ("call_000_ReadUIntArray", "handle", ("self", "i64", "i64")),
                ("call_000_ReadUShort", "u16", ("self", "i64")),
                ("call_000_ReadUShortArray", "handle", ("self", "i64", "i64")),
                ("call_000_ReadLong", "i64", ("self", "i64")),
                ("call_000_ReadLongArray", "handle", ("self", "i64", "i64")),
                ("call_000_ReadULong", "u64", ("self", "i64")),
                ("call_000_ReadULongArray", "handle", ("self", "i64", "i64")),
                ("call_000_ToStreamContainer", "handle", ("self", "i64")),
                ("get_Length", "i64", ("self",)),
                ("get_ThrowExceptions", "i32", ("self",)),
                ("set_ThrowExceptions", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_TiffStreamReader", "params": [("data", "bytes")]},
                {"entry": "ctor_001_TiffStreamReader", "params": [("data", "bytes"), ("start_index", "int32")]},
                {"entry": "ctor_002_TiffStreamReader", "params": [("data", "bytes"), ("start_index", "int32"), ("data_length", "int32")]},
                {"entry": "ctor_003_TiffStreamReader", "params": [("stream_container", "StreamContainer")]},
            ],
            "methods": [
                {"python": "read_bytes", "kind": "instance", "overloads": [
                    {"entry": "call_000_ReadBytes", "params": [("array", "writable_bytes"), ("array_index", "int32"), ("position", "int64"), ("count", "int64")], "result": "int64"},
                    {"entry": "call_001_ReadBytes", "params": [("position", "int64"), ("count", "int64")], "result": "bytes"},
                ]},
                {"python": "read_double", "kind": "instance", "overloads": [
                    {"entry": "call_000_ReadDouble", "params": [("position", "int64")], "result": "double"},
                ]},
                {"python": "read_double_array", "kind": "instance", "overloads": [
                    {"entry": "call_000_ReadDoubleArray", "params": [("position", "int64"), ("count", "int64")], "result": "array:23DE84C0"},
                ]},
                {"python": "read_float", "kind": "instance", "overloads": [
                    {"entry": "call_000_ReadFloat", "params": [("position", "int64")], "result": "float"},
                ]},
                {"python": "read_float_array", "kind": "instance", "overloads": [
                    {"entry": "call_000_ReadFloatArray", "params": [("position", "int64"), ("count", "int64")], "result": "array:A4A4219C"},
                ]},
                {"python": "read_rational", "kind": "instance", "overloads": [
                    {"entry": "call_000_ReadRational", "params": [("position", "int64")], "result": "TiffRational"},
                ]},
                {"python": "read_s_rational", "kind": "instance", "overloads": [
                    {"entry": "call_000_ReadSRational", "params": [("position", "int64")], "result": "TiffSRational"},
                ]},
                {"python": "read_rational_array", "kind": "instance", "overloads": [
                    {"entry": "call_000_ReadRationalArray", "params": [("position", "int64"), ("count", "int64")], "result": "array:1B67E715"},
                ]},
                {"python": "read_s_rational_array", "kind": "instance", "overloads": [
                    {"entry": "call_000_ReadSRationalArray", "params": [("position", "int64"), ("count", "int64")], "result": "array:F02F20AC"},
                ]},
                {"python": "read_s_byte", "kind": "instance", "overloads": [
                    {"entry": "call_000_ReadSByte", "params": [("position", "int64")], "result": "int8"},
                ]},
                {"python": "read_s_byte_array", "kind": "instance", "overloads": [
                    {"entry": "call_000_ReadSByteArray", "params": [("position", "int64"), ("count", "int64")], "result": "array:F74F45EF"},
                ]},
                {"python": "read_s_int", "kind": "instance", "overloads": [
                    {"entry": "call_000_ReadSInt", "params": [("position", "int64")], "result": "int32"},
                ]},
                {"python": "read_s_int_array", "kind": "instance", "overloads": [
                    {"entry": "call_000_ReadSIntArray", "params": [("position", "int64"), ("count", "int64")], "result": "array:1C150A13"},
                ]},
                {"python": "read_s_short", "kind": "instance", "overloads": [
                    {"entry": "call_000_ReadSShort", "params": [("position", "int64")], "result": "int16"},
                ]},
                {"python": "read_s_short_array", "kind": "instance", "overloads": [
                    {"entry": "call_000_ReadSShortArray", "params": [("position", "int64"), ("count", "int64")], "result": "array:FAEE3A42"},
                ]},
                {"python": "read_u_int", "kind": "instance", "overloads": [
                    {"entry": "call_000_ReadUInt", "params": [("position", "int64")], "result": "uint32"},
                ]},
                {"python": "read_u_int_array", "kind": "instance", "overloads": [
                    {"entry": "call_000_ReadUIntArray", "params": [("position", "int64"), ("count", "int64")], "result": "array:A987E49E"},
                ]},
                {"python": "read_u_short", "kind": "instance", "overloads": [
                    {"entry": "call_000_ReadUShort", "params": [("position", "int64")], "result": "uint16"},
                ]},
                {"python": "read_u_short_array", "kind": "instance", "overloads": [
                    {"entry": "call_000_ReadUShortArray", "params": [("position", "int64"), ("count", "int64")], "result": "array:4FC011C9"},
                ]},
                {"python": "read_long", "kind": "instance", "overloads": [
                    {"entry": "call_000_ReadLong", "params": [("position", "int64")], "result": "int64"},
                ]},
                {"python": "read_long_array", "kind": "instance", "overloads": [
                    {"entry": "call_000_ReadLongArray", "params": [("position", "int64"), ("count", "int64")], "result": "array:BF619653"},
                ]},
                {"python": "read_u_long", "kind": "instance", "overloads": [
                    {"entry": "call_000_ReadULong", "params": [("position", "int64")], "result": "uint64"},
                ]},
                {"python": "read_u_long_array", "kind": "instance", "overloads": [
                    {"entry": "call_000_ReadULongArray", "params": [("position", "int64"), ("count", "int64")], "result": "array:AA81E28F"},
                ]},
                {"python": "to_stream_container", "kind": "instance", "overloads": [
                    {"entry": "call_000_ToStreamContainer", "params": [("start_position", "int64")], "result": "StreamContainer"},
                ]},
            ],
            "properties": [
                {"python": "length", "get": "get_Length", "set": None, "value": "int64"},
                {"python": "throw_exceptions", "get": "get_ThrowExceptions", "set": "set_ThrowExceptions", "value": "bool"},
            ],
            "statics": [
            ],
        },
        {
            "name": "TiffBigEndianStreamReader",
            "code": "44049037",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "TiffStreamReader",
            "entry_count": 9,
            "entries": [
                ("ctor_000_TiffBigEndianStreamReader", "handle", ("bytes",)),
                ("ctor_001_TiffBigEndianStreamReader", "handle", ("bytes", "i32")),
                ("ctor_002_TiffBigEndianStreamReader", "handle", ("bytes", "i32", "i32")),
                ("ctor_003_TiffBigEndianStreamReader", "handle", ("handle",)),
            ],
            "constructors": [
                {"entry": "ctor_000_TiffBigEndianStreamReader", "params": [("data", "bytes")]},
                {"entry": "ctor_001_TiffBigEndianStreamReader", "params": [("data", "bytes"), ("start_index", "int32")]},
                {"entry": "ctor_002_TiffBigEndianStreamReader", "params": [("data", "bytes"), ("start_index", "int32"), ("data_length", "int32")]},
                {"entry": "ctor_003_TiffBigEndianStreamReader", "params": [("stream_container", "StreamContainer")]},
            ],
            "methods": [
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
        # write tries the double overload (002) before every integer one, so an
        # int is written as a double and a list as doubles; the width methods
        # write the other widths.
        {
            "name": "TiffStreamWriter",
            "code": "D3308D22",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "entry_count": 58,
            "entries": [
                ("ctor_000_TiffStreamWriter", "handle", ("handle",)),
                ("call_000_Write", "void", ("self", "bytes", "i32", "i32")),
                ("call_001_Write", "void", ("self", "bytes")),
                ("call_002_Write", "void", ("self", "f64")),
                ("call_003_Write", "void", ("self", "variant")),
                ("call_004_Write", "void", ("self", "f32")),
                ("call_005_Write", "void", ("self", "variant")),
                ("call_006_Write", "void", ("self", "handle")),
                ("call_007_Write", "void", ("self", "handle")),
                ("call_008_Write", "void", ("self", "variant")),
                ("call_009_Write", "void", ("self", "variant")),
                ("call_010_Write", "void", ("self", "i8")),
                ("call_011_Write", "void", ("self", "variant")),
                ("call_012_Write", "void", ("self", "variant")),
                ("call_013_Write", "void", ("self", "i16")),
                ("call_014_Write", "void", ("self", "variant")),
                ("call_015_Write", "void", ("self", "i32")),
                ("call_016_Write", "void", ("self", "u8")),
                ("call_017_Write", "void", ("self", "u32")),
                ("call_018_Write", "void", ("self", "variant")),
                ("call_019_Write", "void", ("self", "u16")),
                ("call_020_Write", "void", ("self", "variant")),
                ("call_021_Write", "void", ("self", "i64")),
                ("call_022_Write", "void", ("self", "variant")),
                ("call_023_Write", "void", ("self", "u64")),
                ("call_024_Write", "void", ("self", "variant")),
                ("call_000_WriteBytes", "void", ("self", "bytes")),
                ("call_000_WriteDouble", "void", ("self", "f64")),
                ("call_000_WriteDoubles", "void", ("self", "variant")),
                ("call_000_WriteFloat", "void", ("self", "f32")),
                ("call_000_WriteFloats", "void", ("self", "variant")),
                ("call_000_WriteRational", "void", ("self", "handle")),
                ("call_000_WriteSRational", "void", ("self", "handle")),
                ("call_000_WriteRationals", "void", ("self", "variant")),
                ("call_000_WriteSRationals", "void", ("self", "variant")),
                ("call_000_WriteSByte", "void", ("self", "i8")),
                ("call_000_WriteSBytes", "void", ("self", "variant")),
                ("call_000_WriteInts", "void", ("self", "variant")),
                ("call_000_WriteShort", "void", ("self", "i16")),
                ("call_000_WriteShorts", "void", ("self", "variant")),
                ("call_000_WriteInt", "void", ("self", "i32")),
                ("call_000_WriteByte", "void", ("self", "u8")),
                ("call_000_WriteUint", "void", ("self", "u32")),
                ("call_000_WriteUints", "void", ("self", "variant")),
                ("call_000_WriteUshort", "void", ("self", "u16")),
                ("call_000_WriteUshorts", "void", ("self", "variant")),
                ("call_000_WriteLong", "void", ("self", "i64")),
                ("call_000_WriteLongs", "void", ("self", "variant")),
                ("call_000_WriteUlong", "void", ("self", "u64")),
                ("call_000_WriteUlongs", "void", ("self", "variant")),
                ("get_SyncRoot", "object", ("self",)),
                ("get_Position", "i64", ("self",)),
                ("set_Position", "void", ("self", "i64")),
            ],
            "constructors": [
                {"entry": "ctor_000_TiffStreamWriter", "params": [("writer", "StreamContainer")]},
            ],
            "methods": [
                {"python": "write", "kind": "instance", "overloads": [
                    {"entry": "call_000_Write", "params": [("data", "bytes"), ("offset", "int32"), ("data_length", "int32")], "result": "none"},
                    {"entry": "call_001_Write", "params": [("data", "bytes")], "result": "none"},
                    {"entry": "call_002_Write", "params": [("data", "double")], "result": "none"},
                    {"entry": "call_003_Write", "params": [("data", "array:23DE84C0")], "result": "none"},
                    {"entry": "call_004_Write", "params": [("data", "float")], "result": "none"},
                    {"entry": "call_005_Write", "params": [("data", "array:A4A4219C")], "result": "none"},
                    {"entry": "call_006_Write", "params": [("data", "TiffRational")], "result": "none"},
                    {"entry": "call_007_Write", "params": [("data", "TiffSRational")], "result": "none"},
                    {"entry": "call_008_Write", "params": [("data", "array:1B67E715")], "result": "none"},
                    {"entry": "call_009_Write", "params": [("data", "array:F02F20AC")], "result": "none"},
                    {"entry": "call_010_Write", "params": [("data", "int8")], "result": "none"},
                    {"entry": "call_011_Write", "params": [("data", "array:F74F45EF")], "result": "none"},
                    {"entry": "call_012_Write", "params": [("data", "array:1C150A13")], "result": "none"},
                    {"entry": "call_013_Write", "params": [("data", "int16")], "result": "none"},
                    {"entry": "call_014_Write", "params": [("data", "array:FAEE3A42")], "result": "none"},
                    {"entry": "call_015_Write", "params": [("data", "int32")], "result": "none"},
                    {"entry": "call_016_Write", "params": [("data", "uint8")], "result": "none"},
                    {"entry": "call_017_Write", "params": [("data", "uint32")], "result": "none"},
                    {"entry": "call_018_Write", "params": [("data", "array:A987E49E")], "result": "none"},
                    {"entry": "call_019_Write", "params": [("data", "uint16")], "result": "none"},
                    {"entry": "call_020_Write", "params": [("data", "array:4FC011C9")], "result": "none"},
                    {"entry": "call_021_Write", "params": [("data", "int64")], "result": "none"},
                    {"entry": "call_022_Write", "params": [("data", "array:BF619653")], "result": "none"},
                    {"entry": "call_023_Write", "params": [("data", "uint64")], "result": "none"},
                    {"entry": "call_024_Write", "params": [("data", "array:AA81E28F")], "result": "none"},
                ]},
                {"python": "write_bytes", "kind": "instance", "overloads": [
                    {"entry": "call_000_WriteBytes", "params": [("data", "bytes")], "result": "none"},
                ]},
                {"python": "write_double", "kind": "instance", "overloads": [
                    {"entry": "call_000_WriteDouble", "params": [("data", "double")], "result": "none"},
                ]},
                {"python": "write_doubles", "kind": "instance", "overloads": [
                    {"entry": "call_000_WriteDoubles", "params": [("data", "array:23DE84C0")], "result": "none"},
                ]},
                {"python": "write_float", "kind": "instance", "overloads": [
                    {"entry": "call_000_WriteFloat", "params": [("data", "float")], "result": "none"},
                ]},
                {"python": "write_floats", "kind": "instance", "overloads": [
                    {"entry": "call_000_WriteFloats", "params": [("data", "array:A4A4219C")], "result": "none"},
                ]},
                {"python": "write_rational", "kind": "instance", "overloads": [
                    {"entry": "call_000_WriteRational", "params": [("data", "TiffRational")], "result": "none"},
                ]},
                {"python": "write_s_rational", "kind": "instance", "overloads": [
                    {"entry": "call_000_WriteSRational", "params": [("data", "TiffSRational")], "result": "none"},
                ]},
                {"python": "write_rationals", "kind": "instance", "overloads": [
                    {"entry": "call_000_WriteRationals", "params": [("data", "array:1B67E715")], "result": "none"},
                ]},
                {"python": "write_s_rationals", "kind": "instance", "overloads": [
                    {"entry": "call_000_WriteSRationals", "params": [("data", "array:F02F20AC")], "result": "none"},
                ]},
                {"python": "write_s_byte", "kind": "instance", "overloads": [
                    {"entry": "call_000_WriteSByte", "params": [("data", "int8")], "result": "none"},
                ]},
                {"python": "write_s_bytes", "kind": "instance", "overloads": [
                    {"entry": "call_000_WriteSBytes", "params": [("data", "array:F74F45EF")], "result": "none"},
                ]},
                {"python": "write_ints", "kind": "instance", "overloads": [
                    {"entry": "call_000_WriteInts", "params": [("data", "array:1C150A13")], "result": "none"},
                ]},
                {"python": "write_short", "kind": "instance", "overloads": [
                    {"entry": "call_000_WriteShort", "params": [("data", "int16")], "result": "none"},
                ]},
                {"python": "write_shorts", "kind": "instance", "overloads": [
                    {"entry": "call_000_WriteShorts", "params": [("data", "array:FAEE3A42")], "result": "none"},
                ]},
                {"python": "write_int", "kind": "instance", "overloads": [
                    {"entry": "call_000_WriteInt", "params": [("data", "int32")], "result": "none"},
                ]},
                {"python": "write_byte", "kind": "instance", "overloads": [
                    {"entry": "call_000_WriteByte", "params": [("data", "uint8")], "result": "none"},
                ]},
                {"python": "write_uint", "kind": "instance", "overloads": [
                    {"entry": "call_000_WriteUint", "params": [("data", "uint32")], "result": "none"},
                ]},
                {"python": "write_uints", "kind": "instance", "overloads": [
                    {"entry": "call_000_WriteUints", "params": [("data", "array:A987E49E")], "result": "none"},
                ]},
                {"python": "write_ushort", "kind": "instance", "overloads": [
                    {"entry": "call_000_WriteUshort", "params": [("data", "uint16")], "result": "none"},
                ]},
                {"python": "write_ushorts", "kind": "instance", "overloads": [
                    {"entry": "call_000_WriteUshorts", "params": [("data", "array:4FC011C9")], "result": "none"},
                ]},
                {"python": "write_long", "kind": "instance", "overloads": [
                    {"entry": "call_000_WriteLong", "params": [("data", "int64")], "result": "none"},
                ]},
                {"python": "write_longs", "kind": "instance", "overloads": [
                    {"entry": "call_000_WriteLongs", "params": [("data", "array:BF619653")], "result": "none"},
                ]},
                {"python": "write_ulong", "kind": "instance", "overloads": [
                    {"entry": "call_000_WriteUlong", "params": [("data", "uint64")], "result": "none"},
                ]},
                {"python": "write_ulongs", "kind": "instance", "overloads": [
                    {"entry": "call_000_WriteUlongs", "params": [("data", "array:AA81E28F")], "result": "none"},
                ]},
            ],
            "properties": [
                {"python": "sync_root", "get": "get_SyncRoot", "set": None, "value": "object"},
                {"python": "position", "get": "get_Position", "set": "set_Position", "value": "int64"},
            ],
            "statics": [
            ],
        },
        {
            "name": "TiffBigEndianStreamWriter",
            "code": "E650208C",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "TiffStreamWriter",
            "entry_count": 6,
            "entries": [
                ("ctor_000_TiffBigEndianStreamWriter", "handle", ("handle",)),
            ],
            "constructors": [
                {"entry": "ctor_000_TiffBigEndianStreamWriter", "params": [("writer", "StreamContainer")]},
            ],
            "methods": [
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
        {
            "name": "TiffStreamFactory",
            "code": "F001C5CA",
            "kind": "static_class",
            "converters": "none",
            "builtins": "static_class",
            "entry_count": 4,
            "entries": [
                ("call_000_GetTiffReader", "handle", ("handle", "u16", "i32")),
                ("call_001_GetTiffReader", "handle", ("bytes", "i32", "i32", "u16", "i32")),
                ("call_000_GetTiffWriter", "handle", ("handle", "u16", "i32")),
            ],
            "constructors": [
            ],
            "methods": [
                {"python": "get_tiff_reader", "kind": "static", "overloads": [
                    {"entry": "call_000_GetTiffReader", "params": [("stream", "StreamContainer"), ("byte_order", "TiffByteOrder"), ("is_big_tiff", "bool")], "result": "TiffStreamReader"},
                    {"entry": "call_001_GetTiffReader", "params": [("bytes", "bytes"), ("bytes_offset", "int32"), ("data_length", "int32"), ("byte_order", "TiffByteOrder"), ("is_big_tiff", "bool")], "result": "TiffStreamReader"},
                ]},
                {"python": "get_tiff_writer", "kind": "static", "overloads": [
                    {"entry": "call_000_GetTiffWriter", "params": [("stream", "StreamContainer"), ("byte_order", "TiffByteOrder"), ("is_big_tiff", "bool")], "result": "TiffStreamWriter"},
                ]},
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
    ],
}
