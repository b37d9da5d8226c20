# The managed namespace Zorvik.Imaging.KelBuilder.Dib: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.KelBuilder.Dib",
    "enumerations": [
        {
            "name": "DibBitCount",
            "code": "C6660673",
            "base": "IntEnum",
            "underlying": "Int16",
            "converters": "both",
            "member_count": 7,
            "members": [
                ("BITCOUNT0", 0),
                ("BITCOUNT1", 1),
                ("BITCOUNT2", 4),
                ("BITCOUNT3", 8),
                ("BITCOUNT4", 16),
                ("BITCOUNT5", 24),
                ("BITCOUNT6", 32),
            ],
        },
    ],
    "types": [
    ],
}
