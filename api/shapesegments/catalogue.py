# The managed namespace Zorvik.Imaging.ShapeSegments: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.ShapeSegments",
    "enumerations": [],
    "types": [
        {
            "name": "LineSegment",
            "code": "48A9B6D4",
            "kind": "class",
            "base": "ShapeSegment",
            "converters": "none",
            "builtins": "class",
            "entry_count": 8,
            "entries": [
                ("ctor_000_LineSegment", "handle", ("variant", "variant")),
                ("get_StartPoint", "handle", ("self",)),
                ("get_EndPoint", "handle", ("self",)),
            ],
            "constructors": [
                {
                    "entry": "ctor_000_LineSegment",
                    "params": [("start_point", "PointF"), ("end_point", "PointF")],
                },
            ],
            "methods": [],
            "properties": [
                {"python": "start_point", "get": "get_StartPoint", "set": None, "value": "PointF"},
                {"python": "end_point", "get": "get_EndPoint", "set": None, "value": "PointF"},
            ],
            "statics": [],
        },
        {
            "name": "BezierSegment",
            "code": "ED93831A",
            "kind": "class",
            "base": "LineSegment",
            "converters": "none",
            "builtins": "class",
            "entry_count": 8,
            "entries": [
                ("ctor_000_BezierSegment", "handle", ("variant", "variant", "variant", "variant")),
                ("get_FirstControlPoint", "handle", ("self",)),
                ("get_SecondControlPoint", "handle", ("self",)),
            ],
            "constructors": [
                {
                    "entry": "ctor_000_BezierSegment",
                    "params": [
                        ("start_point", "PointF"),
                        ("first_control_point", "PointF"),
                        ("second_control_point", "PointF"),
                        ("end_point", "PointF"),
                    ],
                },
            ],
            "methods": [],
            "properties": [
                {
                    "python": "first_control_point",
                    "get": "get_FirstControlPoint",
                    "set": None,
                    "value": "PointF",
                },
                {
                    "python": "second_control_point",
                    "get": "get_SecondControlPoint",
                    "set": None,
                    "value": "PointF",
                },
            ],
            "statics": [],
        },
    ],
}
