# The managed namespace Zorvik.Imaging.FileFormats.Bmp.Structures: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.Bmp.Structures",
    "enumerations": [],
    "types": [
        {
            # Classes although their namespace is Structures: reference objects made from the bytes of the
            # managed structure.
            "name": "CieCoordinates",
            "code": "7B02C72F",
            "kind": "class",
            "converters": "to_python",
            "builtins": "class",
            "entry_count": 12,
            "entries": [
                ("ctor_000_CieCoordinates", "handle", ("bytes",)),
                ("get_CieCoordinatesX", "i64", ("self",)),
                ("set_CieCoordinatesX", "void", ("self", "i64")),
                ("get_CieCoordinatesY", "i64", ("self",)),
                ("set_CieCoordinatesY", "void", ("self", "i64")),
                ("get_CieCoordinatesZ", "i64", ("self",)),
                ("set_CieCoordinatesZ", "void", ("self", "i64")),
            ],
            "constructors": [
                {"entry": "ctor_000_CieCoordinates", "params": [("bytes", "bytes")]},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "cie_coordinates_x", "get": "get_CieCoordinatesX", "set": "set_CieCoordinatesX", "value": "int64"},
                {"python": "cie_coordinates_y", "get": "get_CieCoordinatesY", "set": "set_CieCoordinatesY", "value": "int64"},
                {"python": "cie_coordinates_z", "get": "get_CieCoordinatesZ", "set": "set_CieCoordinatesZ", "value": "int64"},
            ],
            "statics": [
            ],
        },
        {
            "name": "CieCoordinatesTriple",
            "code": "35CE8A2E",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "entry_count": 9,
            "entries": [
                ("ctor_000_CieCoordinatesTriple", "handle", ("bytes",)),
                ("get_CieXyzRed", "handle", ("self",)),
                ("get_CieXyzGreen", "handle", ("self",)),
                ("get_CieXyzBlue", "handle", ("self",)),
            ],
            "constructors": [
                {"entry": "ctor_000_CieCoordinatesTriple", "params": [("bytes", "bytes")]},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "cie_xyz_red", "get": "get_CieXyzRed", "set": None, "value": "CieCoordinates"},
                {"python": "cie_xyz_green", "get": "get_CieXyzGreen", "set": None, "value": "CieCoordinates"},
                {"python": "cie_xyz_blue", "get": "get_CieXyzBlue", "set": None, "value": "CieCoordinates"},
            ],
            "statics": [
            ],
        },
    ],
}
