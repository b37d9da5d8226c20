# The managed namespace Zorvik.Imaging.FileFormats.Tiff.InstanceFactory: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.Tiff.InstanceFactory",
    "enumerations": [],
    "types": [
        {
            # Makes a tag value of a data type's class; the result is exactly a
            # TiffDataType, which the derived type's _cast_as views.
            "name": "TiffTagFactory",
            "code": "7651C956",
            "kind": "static_class",
            "converters": "none",
            "builtins": "static_class",
            "entry_count": 2,
            "entries": [
                ("call_000_CreateInstance", "handle", ("u16", "u16")),
            ],
            "constructors": [
            ],
            "methods": [
                {"python": "create_instance", "kind": "static", "overloads": [
                    {"entry": "call_000_CreateInstance", "params": [("data_type", "uint16"), ("tag_id", "uint16")], "result": "TiffDataType"},
                ]},
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
        {
            # A creator of tag values for a tag id.  No member takes or returns
            # it: no converters.  The managed side reaches a Python creator
            # through its reverse entry, the tag id as an unsigned 16-bit value.
            "name": "ITiffTagCreator",
            "code": "2F210684",
            "kind": "interface",
            "bases": [],
            "converters": "none",
            "builtins": "interface",
            "entry_count": 7,
            "entries": [
                ("call_000_CreateInstance", "handle", ("self", "u16")),
            ],
            "methods": [
                {"python": "create_instance", "kind": "instance", "overloads": [
                    {"entry": "call_000_CreateInstance", "params": [("tag_id", "uint16")], "result": "TiffDataType"},
                ]},
            ],
            "properties": [
            ],
        },
    ],
}
