# The managed namespace Zorvik.Imaging.FileFormats.Cmx.ObjectModel.Enums: the caps, joins, line types,
# colour models, fills, gradients, alignment, tiles and path jumps of CMX
# objects, with the command codes and units no member takes.
# One dict literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.Cmx.ObjectModel.Enums",
    "enumerations": [
        {
            "name": "CapsTypes",
            "code": "B7B475D5",
            "base": "IntEnum",
            "underlying": "Int32",
            "converters": "both",
            "member_count": 3,
            "members": [
                ("SQUARE", 0), ("ROUND", 1), ("EXTENDED_SQUARE", 2),
            ],
        },
        {
            "name": "CmxCommandCodes",
            "code": "EAB1D6C3",
            "base": "IntEnum",
            "underlying": "Int16",
            "converters": "none",
            "member_count": 40,
            "members": [
                ("ADD_CLIPPING_REGION", 88), ("ADD_GLOBAL_TRANSFORM", 94), ("BEGIN_EMBEDDED", 22),
                ("BEGIN_GROUP", 13), ("BEGIN_LAYER", 11), ("BEGIN_PAGE", 9), ("BEGIN_PARAGRAPH", 99),
                ("BEGIN_PROCEDURE", 17), ("BEGIN_TEXT_GROUP", 72), ("BEGIN_TEXT_OBJECT", 70),
                ("BEGIN_TEXT_STREAM", 20), ("CHAR_INFO", 101), ("CHARACTERS", 102), ("CLEAR_CLIPPING", 90),
                ("COMMENT", 2), ("DRAW_IMAGE", 69), ("DRAW_CHARS", 65), ("ELLIPSE", 66), ("END_EMBEDDED", 23),
                ("END_GROUP", 14), ("END_LAYER", 12), ("END_PAGE", 10), ("END_PARAGRAPH", 100),
                ("END_SECTION", 18), ("END_TEXT_GROUP", 73), ("END_TEXT_OBJECT", 71), ("END_TEXT_STREAM", 21),
                ("JUMP_ABSOLUTE", 111), ("POLY_CURVE", 67), ("POP_MAPPING_MODE", 92), ("POP_TINT", 104),
                ("PUSH_MAPPING_MODE", 91), ("PUSH_TINT", 103), ("RECTANGLE", 68),
                ("REMOVE_LAST_CLIPPING_REGION", 89), ("RESTORE_LAST_GLOBAL_TRANSFO", 95), ("SET_CHAR_STYLE", 85),
                ("SET_GLOBAL_TRANSFO", 93), ("SIMPLE_WIDE_TEXT", 86), ("TEXT_FRAME", 98),
            ],
        },
        {
            "name": "ColorModels",
            "code": "8C014DEB",
            "base": "IntEnum",
            "underlying": "Int32",
            "converters": "both",
            "member_count": 14,
            "members": [
                ("INVALID", 0), ("PANTONE", 1), ("CMYK", 2), ("CMYK255", 3), ("CMY", 4), ("RGB", 5), ("HSB", 6),
                ("HLS", 7), ("BW", 8), ("GRAY", 9), ("YIQ255", 10), ("LAB", 11), ("BGR", 12), ("LAB255", 13),
            ],
        },
        {
            "name": "FillTypes",
            "code": "616C7874",
            "base": "IntEnum",
            "underlying": "Int32",
            "converters": "both",
            "member_count": 9,
            "members": [
                ("UNKNOWN", 0), ("NO_FILL", 1), ("UNIFORM", 2), ("FOUNTAIN", 3), ("POSTSCRIPT", 4),
                ("TWO_COLOR_PATTERN", 5), ("IMPORTED_BITMAP", 6), ("FULL_COLOR_PATTERN", 7), ("TEXTURE", 8),
            ],
        },
        {
            "name": "GradientTypes",
            "code": "60BA59BE",
            "base": "IntEnum",
            "underlying": "Int32",
            "converters": "both",
            "member_count": 4,
            "members": [
                ("LINEAR", 0), ("ELLIPTICAL", 1), ("CONICAL", 2), ("RECTANGULAR", 3),
            ],
        },
        {
            "name": "JoinTypes",
            "code": "B472390F",
            "base": "IntEnum",
            "underlying": "Int32",
            "converters": "both",
            "member_count": 3,
            "members": [
                ("MITERED_CORNERS", 0), ("ROUND_CORNERS", 1), ("BEVELED_CORNERS", 2),
            ],
        },
        {
            "name": "LineTypes",
            "code": "903B6561",
            "base": "IntFlag",
            "underlying": "Byte",
            "converters": "both",
            "member_count": 5,
            "members": [
                ("NONE", 1), ("SOLID", 2), ("DASHED", 4), ("BEHIND_FILL", 16), ("SCALE_PEN", 32),
            ],
        },
        {
            "name": "ParagraphHorizontalAlignment",
            "code": "4A5ABACF",
            "base": "IntEnum",
            "underlying": "Int32",
            "converters": "both",
            "member_count": 6,
            "members": [
                ("NO_ALIGN", 0), ("LEFT", 1), ("CENTER", 2), ("RIGHT", 3), ("FULL_JUSTIFY", 4),
                ("FORCE_JUSTIFY", 5),
            ],
        },
        {
            "name": "PathJumpTypes",
            "code": "29DD0020",
            "base": "IntEnum",
            "underlying": "Int32",
            "converters": "both",
            "member_count": 4,
            "members": [
                ("MOVE_TO", 0), ("LINE_TO", 1), ("BEZIER_TO", 2), ("BEZIER_SUPPORT", 3),
            ],
        },
        {
            "name": "TileOffsetTypes",
            "code": "C75B0190",
            "base": "IntEnum",
            "underlying": "Int32",
            "converters": "both",
            "member_count": 2,
            "members": [
                ("ROW_OFFSET", 0), ("COLUMN_OFFSET", 1),
            ],
        },
        {
            "name": "Units",
            "code": "9052C22A",
            "base": "IntEnum",
            "underlying": "Int32",
            "converters": "none",
            "member_count": 2,
            "members": [
                ("INCHES", 0), ("METERS", 1),
            ],
        },
    ],
}
