# The managed namespace Zorvik.Imaging.Interfaces: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.Interfaces",
    "enumerations": [],
    "types": [
        {
            "name": "IObjectWithSizeF",
            "code": "48AB0898",
            "kind": "interface",
            "converters": "both",
            "builtins": "interface",
            "entry_count": 9,
            "entries": [
                ("get_SizeF", "handle", ("self",)),
                ("get_WidthF", "f32", ("self",)),
                ("get_HeightF", "f32", ("self",)),
            ],
            "bases": [],
            "methods": [],
            "properties": [
                {"python": "size_f", "get": "get_SizeF", "set": None, "value": "SizeF"},
                {"python": "width_f", "get": "get_WidthF", "set": None, "value": "float"},
                {"python": "height_f", "get": "get_HeightF", "set": None, "value": "float"},
            ],
        },
    ],
}
