# The managed namespace Zorvik.Imaging.FileFormats.Tiff: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.Tiff",
    "enumerations": [],
    "types": [
        {
            # An unsigned fraction of two 32-bit words.  The managed side spells its first word
            # "Nominator", and so do the keyword and the property.  The float32 overloads of
            # approximate_fraction follow the float64 ones, whose converters take the same values:
            # a call never reaches them, and approximate_float_fraction* is the way to those entries.
            "name": "TiffRational",
            "code": "22AD6229",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "entry_count": 21,
            "entries": [
                ("ctor_000_TiffRational", "handle", ()),
                ("ctor_001_TiffRational", "handle", ("u32",)),
                ("ctor_002_TiffRational", "handle", ("u32", "u32")),
                ("call_000_ApproximateFraction", "handle", ("f64", "f64")),
                ("call_001_ApproximateFraction", "handle", ("f64",)),
                ("call_002_ApproximateFraction", "handle", ("f32", "f64")),
                ("call_003_ApproximateFraction", "handle", ("f32",)),
                ("call_000_ApproximateDoubleFractionEps", "handle", ("f64", "f64")),
                ("call_000_ApproximateDoubleFraction", "handle", ("f64",)),
                ("call_000_ApproximateFloatFractionEps", "handle", ("f32", "f64")),
                ("call_000_ApproximateFloatFraction", "handle", ("f32",)),
                ("get_Denominator", "u32", ("self",)),
                ("get_Nominator", "u32", ("self",)),
                ("get_Value", "f32", ("self",)),
                ("get_ValueD", "f64", ("self",)),
                ("getsa_Epsilon", "f64", ()),
            ],
            "constructors": [
                {"entry": "ctor_000_TiffRational", "params": []},
                {"entry": "ctor_001_TiffRational", "params": [("value", "uint32")]},
                {"entry": "ctor_002_TiffRational", "params": [("nominator", "uint32"), ("denominator", "uint32")]},
            ],
            "methods": [
                {"python": "approximate_fraction", "kind": "static", "overloads": [
                    {"entry": "call_000_ApproximateFraction", "params": [("value", "double"), ("epsilon", "double")], "result": "TiffRational"},
                    {"entry": "call_001_ApproximateFraction", "params": [("value", "double")], "result": "TiffRational"},
                    {"entry": "call_002_ApproximateFraction", "params": [("value", "float"), ("epsilon", "double")], "result": "TiffRational"},
                    {"entry": "call_003_ApproximateFraction", "params": [("value", "float")], "result": "TiffRational"},
                ]},
                {"python": "approximate_double_fraction_eps", "kind": "static", "overloads": [
                    {"entry": "call_000_ApproximateDoubleFractionEps", "params": [("value", "double"), ("epsilon", "double")], "result": "TiffRational"},
                ]},
                {"python": "approximate_double_fraction", "kind": "static", "overloads": [
                    {"entry": "call_000_ApproximateDoubleFraction", "params": [("value", "double")], "result": "TiffRational"},
                ]},
                {"python": "approximate_float_fraction_eps", "kind": "static", "overloads": [
                    {"entry": "call_000_ApproximateFloatFractionEps", "params": [("value", "float"), ("epsilon", "double")], "result": "TiffRational"},
                ]},
                {"python": "approximate_float_fraction", "kind": "static", "overloads": [
                    {"entry": "call_000_ApproximateFloatFraction", "params": [("value", "float")], "result": "TiffRational"},
                ]},
            ],
            "properties": [
                {"python": "denominator", "get": "get_Denominator", "set": None, "value": "uint32"},
                {"python": "nominator", "get": "get_Nominator", "set": None, "value": "uint32"},
                {"python": "value", "get": "get_Value", "set": None, "value": "float"},
                {"python": "value_d", "get": "get_ValueD", "set": None, "value": "double"},
            ],
            "statics": [
                {"python": "EPSILON", "entry": "getsa_Epsilon", "value": "double"},
            ],
        },
        {
            # TiffRational's signed twin: the same members over two signed words.
            "name": "TiffSRational",
            "code": "B9AFEB3A",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "entry_count": 21,
            "entries": [
                ("ctor_000_TiffSRational", "handle", ()),
                ("ctor_001_TiffSRational", "handle", ("i32",)),
                ("ctor_002_TiffSRational", "handle", ("i32", "i32")),
                ("call_000_ApproximateFraction", "handle", ("f64", "f64")),
                ("call_001_ApproximateFraction", "handle", ("f64",)),
                ("call_002_ApproximateFraction", "handle", ("f32", "f64")),
                ("call_003_ApproximateFraction", "handle", ("f32",)),
                ("call_000_ApproximateDoubleFractionEps", "handle", ("f64", "f64")),
                ("call_000_ApproximateDoubleFraction", "handle", ("f64",)),
                ("call_000_ApproximateFloatFractionEps", "handle", ("f32", "f64")),
                ("call_000_ApproximateFloatFraction", "handle", ("f32",)),
                ("get_Denominator", "i32", ("self",)),
                ("get_Nominator", "i32", ("self",)),
                ("get_Value", "f32", ("self",)),
                ("get_ValueD", "f64", ("self",)),
                ("getsa_Epsilon", "f64", ()),
            ],
            "constructors": [
                {"entry": "ctor_000_TiffSRational", "params": []},
                {"entry": "ctor_001_TiffSRational", "params": [("value", "int32")]},
                {"entry": "ctor_002_TiffSRational", "params": [("nominator", "int32"), ("denominator", "int32")]},
            ],
            "methods": [
                {"python": "approximate_fraction", "kind": "static", "overloads": [
                    {"entry": "call_000_ApproximateFraction", "params": [("value", "double"), ("epsilon", "double")], "result": "TiffSRational"},
                    {"entry": "call_001_ApproximateFraction", "params": [("value", "double")], "result": "TiffSRational"},
                    {"entry": "call_002_ApproximateFraction", "params": [("value", "float"), ("epsilon", "double")], "result": "TiffSRational"},
                    {"entry": "call_003_ApproximateFraction", "params": [("value", "float")], "result": "TiffSRational"},
                ]},
                {"python": "approximate_double_fraction_eps", "kind": "static", "overloads": [
                    {"entry": "call_000_ApproximateDoubleFractionEps", "params": [("value", "double"), ("epsilon", "double")], "result": "TiffSRational"},
                ]},
                {"python": "approximate_double_fraction", "kind": "static", "overloads": [
                    {"entry": "call_000_ApproximateDoubleFraction", "params": [("value", "double")], "result": "TiffSRational"},
                ]},
                {"python": "approximate_float_fraction_eps", "kind": "static", "overloads": [
                    {"entry": "call_000_ApproximateFloatFractionEps", "params": [("value", "float"), ("epsilon", "double")], "result": "TiffSRational"},
                ]},
                {"python": "approximate_float_fraction", "kind": "static", "overloads": [
                    {"entry": "call_000_ApproximateFloatFraction", "params": [("value", "float")], "result": "TiffSRational"},
                ]},
            ],
            "properties": [
                {"python": "denominator", "get": "get_Denominator", "set": None, "value": "int32"},
                {"python": "nominator", "get": "get_Nominator", "set": None, "value": "int32"},
                {"python": "value", "get": "get_Value", "set": None, "value": "float"},
                {"python": "value_d", "get": "get_ValueD", "set": None, "value": "double"},
            ],
            "statics": [
                {"python": "EPSILON", "entry": "getsa_Epsilon", "value": "double"},
            ],
        },
        {
            # The base of every tag value; tags come from read_tag, deep_clone and the tag factory, never a
            # constructor.  The tag type is a 16-bit enumeration value and is read at that width.
            "name": "TiffDataType",
            "code": "48416637",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "entry_count": 21,
            "entries": [
                ("call_000_ReadTag", "handle", ("handle", "i64")),
                ("call_000_CompareTo", "i32", ("self", "variant")),
                ("call_000_GetAlignedDataSize", "u64", ("self", "u8")),
                ("call_000_GetAdditionalDataSize", "u64", ("self", "u8")),
                ("call_000_DeepClone", "handle", ("self",)),
                ("call_000_WriteTag", "void", ("self", "handle", "i64")),
                ("call_000_WriteAdditionalData", "i64", ("self", "handle")),
                ("get_ElementSize", "u32", ("self",)),
                ("get_DataSize", "u64", ("self",)),
                ("get_Count", "u64", ("self",)),
                ("get_Id", "u32", ("self",)),
                ("get_TagId", "i32", ("self",)),
                ("get_TagType", "u16", ("self",)),
                ("get_Value", "object", ("self",)),
                ("set_Value", "void", ("self", "variant")),
                ("get_IsValid", "i32", ("self",)),
            ],
            "constructors": [
            ],
            "methods": [
                {"python": "read_tag", "kind": "static", "overloads": [
                    {"entry": "call_000_ReadTag", "params": [("data_stream", "TiffStreamReader"), ("position", "int64")], "result": "TiffDataType"},
                ]},
                {"python": "compare_to", "kind": "instance", "overloads": [
                    {"entry": "call_000_CompareTo", "params": [("obj", "object")], "result": "int32"},
                ]},
                {"python": "get_aligned_data_size", "kind": "instance", "overloads": [
                    {"entry": "call_000_GetAlignedDataSize", "params": [("size_of_tag_value", "uint8")], "result": "uint64"},
                ]},
                {"python": "get_additional_data_size", "kind": "instance", "overloads": [
                    {"entry": "call_000_GetAdditionalDataSize", "params": [("size_of_tag_value", "uint8")], "result": "uint64"},
                ]},
                {"python": "deep_clone", "kind": "noargs", "overloads": [
                    {"entry": "call_000_DeepClone", "params": [], "result": "TiffDataType"},
                ]},
                {"python": "write_tag", "kind": "instance", "overloads": [
                    {"entry": "call_000_WriteTag", "params": [("data_stream", "TiffStreamWriter"), ("additional_data_offset", "int64")], "result": "none"},
                ]},
                {"python": "write_additional_data", "kind": "instance", "overloads": [
                    {"entry": "call_000_WriteAdditionalData", "params": [("data_stream", "TiffStreamWriter")], "result": "int64"},
                ]},
            ],
            "properties": [
                {"python": "element_size", "get": "get_ElementSize", "set": None, "value": "uint32"},
                {"python": "data_size", "get": "get_DataSize", "set": None, "value": "uint64"},
                {"python": "count", "get": "get_Count", "set": None, "value": "uint64"},
                {"python": "id", "get": "get_Id", "set": None, "value": "uint32"},
                {"python": "tag_id", "get": "get_TagId", "set": None, "value": "TiffTags"},
                {"python": "tag_type", "get": "get_TagType", "set": None, "value": "TiffDataTypes"},
                {"python": "value", "get": "get_Value", "set": "set_Value", "value": "object"},
                {"python": "is_valid", "get": "get_IsValid", "set": None, "value": "bool"},
            ],
            "statics": [
            ],
        },
    ],
}
