# The managed namespace Zorvik.Imaging.FileFormats.Cdr.Enum: one dict literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.Cdr.Enum",
    "enumerations": [
        {
            # A managed Int16; 3 to 6 are no members.
            "name": "CdrFillType",
            "code": "DFEFF04B",
            "base": "IntEnum",
            "underlying": "Int16",
            "converters": "both",
            "member_count": 8,
            "members": [
                ("NONE", 0), ("SOLID", 1), ("GRADIENT", 2), ("PATTERN", 7), ("PATTERN1", 8), ("BITMAP", 9),
                ("FULL_COLOR", 10), ("TEXTURE", 11),
            ],
        },
    ],
    "types": [],
}
