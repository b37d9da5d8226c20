# The managed namespace Zorvik.Imaging.FileFormats.Psd: the four option
# enumerations of the PSD export options, in registration order.  One dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.Psd",
    "enumerations": [
        {
            # No version 0.
            "name": "PsdVersion",
            "code": "887338D8",
            "base": "IntEnum",
            "underlying": "Byte",
            "converters": "both",
            "member_count": 2,
            "members": [
                ("PSD", 1), ("PSB", 2),
            ],
        },
        {
            "name": "CompressionMethod",
            "code": "E44C4F8E",
            "base": "IntEnum",
            "underlying": "Int16",
            "converters": "both",
            "member_count": 4,
            "members": [
                ("RAW", 0), ("RLE", 1), ("ZIP_WITHOUT_PREDICTION", 2), ("ZIP_WITH_PREDICTION", 3),
            ],
        },
        {
            # 5 and 6 name no colour mode.
            "name": "ColorModes",
            "code": "D86C00BB",
            "base": "IntEnum",
            "underlying": "Int16",
            "converters": "both",
            "member_count": 8,
            "members": [
                ("BITMAP", 0), ("GRAYSCALE", 1), ("INDEXED", 2), ("RGB", 3), ("CMYK", 4), ("MULTICHANNEL", 7),
                ("DUOTONE", 8), ("LAB", 9),
            ],
        },
        {
            "name": "VectorDataCompositionMode",
            "code": "E788EBFE",
            "base": "IntEnum",
            "underlying": "Int32",
            "converters": "both",
            "member_count": 2,
            "members": [
                ("SINGLE_SMART_OBJECT", 0), ("SEPARATE_LAYERS", 1),
            ],
        },
    ],
    "types": [],
}
