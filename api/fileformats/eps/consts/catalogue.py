# The managed namespace Zorvik.Imaging.FileFormats.Eps.Consts: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.Eps.Consts",
    "enumerations": [
        {
            # A managed Int16: values cross narrowed to 16 bits.
            "name": "EpsType",
            "code": "6339B5D4",
            "base": "IntEnum",
            "underlying": "Int16",
            "converters": "both",
            "member_count": 2,
            "members": [
                ("BINARY", 0), ("INTERCHANGE", 1),
            ],
        },
    ],
    "types": [],
}
