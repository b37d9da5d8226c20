# The managed namespace Zorvik.Imaging.FileFormats.Cdr.Const: one dict literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.Cdr.Const",
    "enumerations": [
        {
            # Declared out of value order; iteration keeps the declaration order.
            "name": "CdrColorModel",
            "code": "8A666153",
            "base": "IntEnum",
            "underlying": "Int32",
            "converters": "both",
            "member_count": 19,
            "members": [
                ("CMYK_100X01", 1), ("CMYK_100X02", 2), ("CMYK_100X14", 20), ("CMYK_100X15", 21), ("CMYK_255X03", 3), ("CMYK_255X11", 17),
                ("CMY", 4), ("RGB100", 5), ("HSB", 6), ("HLS", 7), ("BW", 8), ("GRAYSCALE", 9),
                ("YIQ255", 11), ("LAB_X12", 18), ("LAB_X0C", 12), ("RGB255", 255), ("PALETTE_X19", 25), ("PALETTE_X1E", 30),
                ("MODEL_0X0E", 14),
            ],
        },
    ],
    "types": [],
}
