# The managed namespace Zorvik.Imaging.FileFormats.OpenDocument.Enums: the OpenDocument enumerations.  One dict literal, read with
# ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.OpenDocument.Enums",
    "enumerations": [
        {
            # NONE is the last member, 6, as the managed enumeration has it.
            "name": "OdGradientStyle",
            "code": "7F0089DD",
            "base": "IntEnum",
            "underlying": "Int32",
            "converters": "both",
            "member_count": 7,
            "members": [
                ("AXIAL", 0), ("ELLIPSOID", 1), ("LINEAR", 2), ("RADIAL", 3), ("RECTANGLE", 4), ("SQUARE", 5),
                ("NONE", 6),
            ],
        },
        {
            # No member takes or returns it.
            "name": "OdMarkerType",
            "code": "E463BA80",
            "base": "IntEnum",
            "underlying": "Int32",
            "converters": "none",
            "member_count": 4,
            "members": [
                ("OD_NONE", 0), ("OD_ARROW", 1), ("OD_SQUERE", 2), ("OD_CIRCLE", 3),
            ],
        },
        {
            "name": "OdMeasureTextKind",
            "code": "F3246507",
            "base": "IntEnum",
            "underlying": "Int32",
            "converters": "both",
            "member_count": 4,
            "members": [
                ("NONE", 0), ("GAP", 1), ("VALUE", 2), ("UNIT", 3),
            ],
        },
        {
            "name": "OdObjectKind",
            "code": "A363B982",
            "base": "IntEnum",
            "underlying": "Int32",
            "converters": "both",
            "member_count": 4,
            "members": [
                ("NONE", 0), ("SECTION", 1), ("CUT", 2), ("ARC", 3),
            ],
        },
        {
            # Four names of 0: LEFT, TOP and UPDATECP are aliases of NOUPDATECP (UPDATECP is
            # 0 here, unlike the WMF flag); HORIZONTAL and VERTICAL are unions, listed last.
            "name": "OdTextAlignModeFlags",
            "code": "2A8A2574",
            "base": "IntFlag",
            "underlying": "Int32",
            "converters": "both",
            "member_count": 12,
            "members": [
                ("NOUPDATECP", 0), ("LEFT", 0), ("TOP", 0), ("UPDATECP", 0), ("RIGHT", 1), ("CENTER", 2),
                ("JUSTIFY", 4), ("BOTTOM", 8), ("BASELINE", 16), ("RTLREADING", 256), ("HORIZONTAL", 3),
                ("VERTICAL", 24),
            ],
        },
    ],
}
