# The managed namespace Zorvik.Imaging.Xmp.Types.Complex.ResourceRef: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.Xmp.Types.Complex.ResourceRef",
    "enumerations": [
    ],
    "types": [
        {
            # No XMP representation of its own: the complex base's answers.
            "name": "ResourceRef",
            "code": "DE99B99C",
            "kind": "class",
            "base": "ComplexTypeBase",
            "converters": "to_managed",
            "builtins": "class",
            "entry_count": 14,
            "entries": [
                ("ctor_000_ResourceRef", "handle", ()),
                ("get_AlternatePaths", "handle", ("self",)),
                ("set_AlternatePaths", "void", ("self", "variant")),
                ("get_DocumentUri", "object", ("self",)),
                ("set_DocumentUri", "void", ("self", "string")),
                ("get_FilePathUri", "object", ("self",)),
                ("set_FilePathUri", "void", ("self", "string")),
                ("get_InstanceId", "object", ("self",)),
                ("set_InstanceId", "void", ("self", "string")),
            ],
            "constructors": [
                {"entry": "ctor_000_ResourceRef", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "alternate_paths", "get": "get_AlternatePaths", "set": "set_AlternatePaths", "value": "array:B3A70401"},
                {"python": "document_uri", "get": "get_DocumentUri", "set": "set_DocumentUri", "value": "object", "set_value": "string"},
                {"python": "file_path_uri", "get": "get_FilePathUri", "set": "set_FilePathUri", "value": "object", "set_value": "string"},
                {"python": "instance_id", "get": "get_InstanceId", "set": "set_InstanceId", "value": "object", "set_value": "string"},
            ],
            "statics": [
            ],
        },
    ],
}
