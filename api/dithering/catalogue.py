# The managed namespace Zorvik.Imaging.Dithering: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.Dithering",
    "enumerations": [],
    "types": [
        # A class, not an enumeration.
        {
            "name": "DitheringMode",
            "code": "10AC822F",
            "kind": "class",
            "base": None,
            "converters": "none",
            "builtins": "class",
            "entry_count": 12,
            "entries": [
                ("ctor_000_DitheringMode", "handle", ()),
                ("get_Method", "i32", ("self",)),
                ("set_Method", "void", ("self", "i32")),
                ("get_Bits", "i32", ("self",)),
                ("set_Bits", "void", ("self", "i32")),
                ("get_CustomPalette", "void", ("self", "out_variant")),
                ("set_CustomPalette", "void", ("self", "variant")),
            ],
            "constructors": [
                {"entry": "ctor_000_DitheringMode", "params": []},
            ],
            "methods": [],
            "properties": [
                {"python": "method", "get": "get_Method", "set": "set_Method", "value": "DitheringMethod"},
                {"python": "bits", "get": "get_Bits", "set": "set_Bits", "value": "int32"},
                {
                    "python": "custom_palette",
                    "get": "get_CustomPalette",
                    "set": "set_CustomPalette",
                    "value": "IColorPalette",
                },
            ],
            "statics": [],
        },
    ],
}
