# The managed namespace Zorvik.Imaging.FileFormats.Core.VectorPaths: the
# records of a vector path (their common base, the five record kinds and the
# factory that makes a record from its raw bytes), the two enumerations and
# the path data interface Python code may implement.  One dict literal, read
# with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.Core.VectorPaths",
    "enumerations": [
        {
            # Only ever handed out (a record's kind): no converter from Python.
            "name": "VectorPathType",
            "code": "89E4180D",
            "base": "IntEnum",
            "underlying": "Int16",
            "converters": "to_python",
            "member_count": 9,
            "members": [
                ("CLOSED_SUBPATH_LENGTH_RECORD", 0), ("CLOSED_SUBPATH_BEZIER_KNOT_LINKED", 1),
                ("CLOSED_SUBPATH_BEZIER_KNOT_UNLINKED", 2), ("OPEN_SUBPATH_LENGTH_RECORD", 3),
                ("OPEN_SUBPATH_BEZIER_KNOT_LINKED", 4), ("OPEN_SUBPATH_BEZIER_KNOT_UNLINKED", 5),
                ("PATH_FILL_RULE_RECORD", 6), ("CLIPBOARD_RECORD", 7), ("INITIAL_FILL_RULE_RECORD", 8),
            ],
        },
        {
            "name": "PathOperations",
            "code": "965A1426",
            "base": "IntEnum",
            "underlying": "Int32",
            "converters": "both",
            "member_count": 4,
            "members": [
                ("EXCLUDE_OVERLAPPING_SHAPES", 0), ("COMBINE_SHAPES", 1), ("SUBTRACT_FRONT_SHAPE", 2),
                ("INTERSECT_SHAPE_AREAS", 3),
            ],
        },
    ],
    "types": [
        {
            # The records' base: its objects come from the factory and from the
            # generic collections of records, whatever kind the record is.
            "name": "VectorPathRecord",
            "code": "DCE11A72",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "entry_count": 6,
            "entries": [
                ("get_Type", "i16", ("self",)),
            ],
            "constructors": [
            ],
            "methods": [
            ],
            "properties": [
                {"python": "type", "get": "get_Type", "set": None, "value": "VectorPathType"},
            ],
            "statics": [
            ],
        },
        {
            "name": "BezierKnotRecord",
            "code": "A5A1EA83",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "VectorPathRecord",
            "entry_count": 18,
            "entries": [
                ("ctor_000_BezierKnotRecord", "handle", ()),
                ("ctor_001_BezierKnotRecord", "handle", ("bytes",)),
                ("get_PathPoints", "handle", ("self",)),
                ("set_PathPoints", "void", ("self", "variant")),
                ("get_Points", "handle", ("self",)),
                ("set_Points", "void", ("self", "variant")),
                ("get_IsClosed", "i32", ("self",)),
                ("set_IsClosed", "void", ("self", "i32")),
                ("get_IsLinked", "i32", ("self",)),
                ("set_IsLinked", "void", ("self", "i32")),
                ("get_IsOpen", "i32", ("self",)),
                ("set_IsOpen", "void", ("self", "i32")),
                ("get_Type", "i16", ("self",)),
            ],
            "constructors": [
                {"entry": "ctor_000_BezierKnotRecord", "params": []},
                {"entry": "ctor_001_BezierKnotRecord", "params": [("data", "bytes")]},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "path_points", "get": "get_PathPoints", "set": "set_PathPoints", "value": "array:A55370F3"},
                {"python": "points", "get": "get_Points", "set": "set_Points", "value": "array:1345708E"},
                {"python": "is_closed", "get": "get_IsClosed", "set": "set_IsClosed", "value": "bool"},
                {"python": "is_linked", "get": "get_IsLinked", "set": "set_IsLinked", "value": "bool"},
                {"python": "is_open", "get": "get_IsOpen", "set": "set_IsOpen", "value": "bool"},
                {"python": "type", "get": "get_Type", "set": None, "value": "VectorPathType"},
            ],
            "statics": [
            ],
        },
        {
            "name": "ClipboardRecord",
            "code": "440BB2CE",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "VectorPathRecord",
            "entry_count": 12,
            "entries": [
                ("ctor_000_ClipboardRecord", "handle", ()),
                ("ctor_001_ClipboardRecord", "handle", ("bytes",)),
                ("get_BoundingRect", "handle", ("self",)),
                ("set_BoundingRect", "void", ("self", "variant")),
                ("get_Resolution", "f32", ("self",)),
                ("set_Resolution", "void", ("self", "f32")),
                ("get_Type", "i16", ("self",)),
            ],
            "constructors": [
                {"entry": "ctor_000_ClipboardRecord", "params": []},
                {"entry": "ctor_001_ClipboardRecord", "params": [("data", "bytes")]},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "bounding_rect", "get": "get_BoundingRect", "set": "set_BoundingRect", "value": "RectangleF"},
                {"python": "resolution", "get": "get_Resolution", "set": "set_Resolution", "value": "float"},
                {"python": "type", "get": "get_Type", "set": None, "value": "VectorPathType"},
            ],
            "statics": [
            ],
        },
        {
            "name": "InitialFillRuleRecord",
            "code": "DF8C1CCF",
            "kind": "class",
            "converters": "to_python",
            "builtins": "class",
            "base": "VectorPathRecord",
            "entry_count": 13,
            "entries": [
                ("ctor_000_InitialFillRuleRecord", "handle", ()),
                ("ctor_001_InitialFillRuleRecord", "handle", ("i32",)),
                ("ctor_002_InitialFillRuleRecord", "handle", ("bytes",)),
                ("call_000_CreateFilledWithPixels", "handle", ("i32",)),
                ("call_000_CreateFromBytes", "handle", ("bytes",)),
                ("get_IsFillStartsWithAllPixels", "i32", ("self",)),
                ("set_IsFillStartsWithAllPixels", "void", ("self", "i32")),
                ("get_Type", "i16", ("self",)),
            ],
            "constructors": [
                {"entry": "ctor_000_InitialFillRuleRecord", "params": []},
                {"entry": "ctor_001_InitialFillRuleRecord", "params": [("is_fill_starts_with_all_pixels", "bool")]},
                {"entry": "ctor_002_InitialFillRuleRecord", "params": [("data", "bytes")]},
            ],
            "methods": [
                {"python": "create_filled_with_pixels", "kind": "static",
                 "overloads": [
                    {"entry": "call_000_CreateFilledWithPixels", "params": [("is_fill_starts_with_all_pixels", "bool")], "result": "InitialFillRuleRecord"},
                 ],
                },
                {"python": "create_from_bytes", "kind": "static",
                 "overloads": [
                    {"entry": "call_000_CreateFromBytes", "params": [("data", "bytes")], "result": "InitialFillRuleRecord"},
                 ],
                },
            ],
            "properties": [
                {"python": "is_fill_starts_with_all_pixels", "get": "get_IsFillStartsWithAllPixels", "set": "set_IsFillStartsWithAllPixels", "value": "bool"},
                {"python": "type", "get": "get_Type", "set": None, "value": "VectorPathType"},
            ],
            "statics": [
            ],
        },
        {
            # The bytes overload comes first: LengthRecord() reaches the
            # constructor without parameters only after it failed to parse.
            "name": "LengthRecord",
            "code": "84775842",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "VectorPathRecord",
            "entry_count": 20,
            "entries": [
                ("ctor_000_LengthRecord", "handle", ("bytes",)),
                ("ctor_001_LengthRecord", "handle", ()),
                ("get_IsClosed", "i32", ("self",)),
                ("set_IsClosed", "void", ("self", "i32")),
                ("get_IsOpen", "i32", ("self",)),
                ("set_IsOpen", "void", ("self", "i32")),
                ("get_RecordCount", "u16", ("self",)),
                ("set_RecordCount", "void", ("self", "u16")),
                ("get_Type", "i16", ("self",)),
                ("get_BezierKnotRecordsCount", "i32", ("self",)),
                ("set_BezierKnotRecordsCount", "void", ("self", "i32")),
                ("get_PathOperations", "i32", ("self",)),
                ("set_PathOperations", "void", ("self", "i32")),
                ("get_ShapeIndex", "u16", ("self",)),
                ("set_ShapeIndex", "void", ("self", "u16")),
            ],
            "constructors": [
                {"entry": "ctor_000_LengthRecord", "params": [("data", "bytes")]},
                {"entry": "ctor_001_LengthRecord", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "is_closed", "get": "get_IsClosed", "set": "set_IsClosed", "value": "bool"},
                {"python": "is_open", "get": "get_IsOpen", "set": "set_IsOpen", "value": "bool"},
                {"python": "record_count", "get": "get_RecordCount", "set": "set_RecordCount", "value": "uint16"},
                {"python": "type", "get": "get_Type", "set": None, "value": "VectorPathType"},
                {"python": "bezier_knot_records_count", "get": "get_BezierKnotRecordsCount", "set": "set_BezierKnotRecordsCount", "value": "int32"},
                {"python": "path_operations", "get": "get_PathOperations", "set": "set_PathOperations", "value": "PathOperations"},
                {"python": "shape_index", "get": "get_ShapeIndex", "set": "set_ShapeIndex", "value": "uint16"},
            ],
            "statics": [
            ],
        },
        {
            "name": "PathFillRuleRecord",
            "code": "7490C262",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "VectorPathRecord",
            "entry_count": 8,
            "entries": [
                ("ctor_000_PathFillRuleRecord", "handle", ()),
                ("ctor_001_PathFillRuleRecord", "handle", ("bytes",)),
                ("get_Type", "i16", ("self",)),
            ],
            "constructors": [
                {"entry": "ctor_000_PathFillRuleRecord", "params": []},
                {"entry": "ctor_001_PathFillRuleRecord", "params": [("data", "bytes")]},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "type", "get": "get_Type", "set": None, "value": "VectorPathType"},
            ],
            "statics": [
            ],
        },
        {
            # Its record is always a VectorPathRecord object, whatever its
            # kind: `type` tells the kind, the kind's class views it by a cast.
            "name": "VectorPathRecordFactory",
            "code": "B05D516B",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "entry_count": 7,
            "entries": [
                ("ctor_000_VectorPathRecordFactory", "handle", ()),
                ("call_000_ProducePathRecord", "handle", ("self", "bytes")),
            ],
            "constructors": [
                {"entry": "ctor_000_VectorPathRecordFactory", "params": []},
            ],
            "methods": [
                {"python": "produce_path_record", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_ProducePathRecord", "params": [("data", "bytes")], "result": "VectorPathRecord"},
                 ],
                },
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
        {
            # No member takes or returns it by name: no converters.
            "name": "IVectorPathData",
            "code": "78182CE0",
            "kind": "interface",
            "bases": [],
            "converters": "none",
            "builtins": "interface",
            "entry_count": 16,
            "entries": [
                ("get_Paths", "handle", ("self",)),
                ("set_Paths", "void", ("self", "variant")),
                ("get_Version", "i32", ("self",)),
                ("set_Version", "void", ("self", "i32")),
                ("get_IsDisabled", "i32", ("self",)),
                ("set_IsDisabled", "void", ("self", "i32")),
                ("get_IsNotLinked", "i32", ("self",)),
                ("set_IsNotLinked", "void", ("self", "i32")),
                ("get_IsInverted", "i32", ("self",)),
                ("set_IsInverted", "void", ("self", "i32")),
            ],
            "methods": [
            ],
            "properties": [
                {"python": "paths", "get": "get_Paths", "set": "set_Paths", "value": "array:42A43F05"},
                {"python": "version", "get": "get_Version", "set": "set_Version", "value": "int32"},
                {"python": "is_disabled", "get": "get_IsDisabled", "set": "set_IsDisabled", "value": "bool"},
                {"python": "is_not_linked", "get": "get_IsNotLinked", "set": "set_IsNotLinked", "value": "bool"},
                {"python": "is_inverted", "get": "get_IsInverted", "set": "set_IsInverted", "value": "bool"},
            ],
        },
    ],
}
