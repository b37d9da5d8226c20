# The managed namespace Zorvik.Imaging.FileFormats.Svg.Graphics: the
# graphics that record drawing into an SVG image.  One dict literal, read
# with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.Svg.Graphics",
    "enumerations": [],
    "types": [
        {
            "name": "SvgGraphics2D",
            "code": "BC4F6E95",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "entry_count": 22,
            "entries": [
                ("ctor_000_SvgGraphics2D", "handle", ("i32", "i32", "i32")),
                ("ctor_001_SvgGraphics2D", "handle", ("handle",)),
                ("call_000_DrawImage", "void", ("self", "handle", "variant")),
                ("call_001_DrawImage", "void", ("self", "handle", "variant", "variant")),
                ("call_002_DrawImage", "void", ("self", "variant", "variant", "handle")),
                ("call_000_DrawImagePointSize", "void", ("self", "handle", "variant", "variant")),
                ("call_000_DrawImageSrcDstRects", "void", ("self", "variant", "variant", "handle")),
                ("call_000_DrawArc", "void", ("self", "handle", "variant", "f32", "f32")),
                ("call_000_FillArc", "void", ("self", "handle", "handle", "variant", "f32", "f32")),
                ("call_000_DrawCubicBezier", "void", ("self", "handle", "variant", "variant", "variant", "variant")),
                ("call_000_DrawString", "void", ("self", "handle", "string", "variant", "variant")),
                ("call_000_DrawLine", "void", ("self", "handle", "i32", "i32", "i32", "i32")),
                ("call_000_DrawPath", "void", ("self", "handle", "handle")),
                ("call_000_FillPath", "void", ("self", "handle", "handle", "handle")),
                ("call_000_DrawRectangle", "void", ("self", "handle", "i32", "i32", "i32", "i32")),
                ("call_000_FillRectangle", "void", ("self", "handle", "handle", "i32", "i32", "i32", "i32")),
                ("call_000_EndRecording", "handle", ("self",)),
            ],
            "constructors": [
                {"entry": "ctor_000_SvgGraphics2D", "params": [("width", "int32"), ("height", "int32"), ("dpi", "int32")]},
                {"entry": "ctor_001_SvgGraphics2D", "params": [("image", "SvgImage")]},
            ],
            "methods": [
                {"python": "draw_image", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_DrawImage", "params": [("image", "RasterImage"), ("origin", "Point")], "result": "none"},
                    {"entry": "call_001_DrawImage", "params": [("image", "RasterImage"), ("origin", "Point"), ("size", "Size")], "result": "none"},
                    {"entry": "call_002_DrawImage", "params": [("src_rect", "Rectangle"), ("dest_rect", "Rectangle"), ("image", "RasterImage")], "result": "none"},
                 ],
                },
                {"python": "draw_image_point_size", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_DrawImagePointSize", "params": [("image", "RasterImage"), ("origin", "Point"), ("size", "Size")], "result": "none"},
                 ],
                },
                {"python": "draw_image_src_dst_rects", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_DrawImageSrcDstRects", "params": [("src_rect", "Rectangle"), ("dest_rect", "Rectangle"), ("image", "RasterImage")], "result": "none"},
                 ],
                },
                {"python": "draw_arc", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_DrawArc", "params": [("pen", "Pen"), ("rect", "Rectangle"), ("start_angle", "float"), ("arc_angle", "float")], "result": "none"},
                 ],
                },
                {"python": "fill_arc", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_FillArc", "params": [("pen", "Pen"), ("brush", "Brush"), ("rect", "Rectangle"), ("start_angle", "float"), ("arc_angle", "float")], "result": "none"},
                 ],
                },
                {"python": "draw_cubic_bezier", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_DrawCubicBezier", "params": [("pen", "Pen"), ("pt1", "PointF"), ("pt2", "PointF"), ("pt3", "PointF"), ("pt4", "PointF")], "result": "none"},
                 ],
                },
                {"python": "draw_string", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_DrawString", "params": [("font", "Zorvik.Imaging.Font"), ("text", "string"), ("origin", "Point"), ("text_color", "Color")], "result": "none"},
                 ],
                },
                {"python": "draw_line", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_DrawLine", "params": [("pen", "Pen"), ("x1", "int32"), ("y1", "int32"), ("x2", "int32"), ("y2", "int32")], "result": "none"},
                 ],
                },
                {"python": "draw_path", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_DrawPath", "params": [("pen", "Pen"), ("path", "GraphicsPath")], "result": "none"},
                 ],
                },
                {"python": "fill_path", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_FillPath", "params": [("pen", "Pen"), ("brush", "Brush"), ("path", "GraphicsPath")], "result": "none"},
                 ],
                },
                {"python": "draw_rectangle", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_DrawRectangle", "params": [("pen", "Pen"), ("x", "int32"), ("y", "int32"), ("width", "int32"), ("height", "int32")], "result": "none"},
                 ],
                },
                {"python": "fill_rectangle", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_FillRectangle", "params": [("pen", "Pen"), ("brush", "Brush"), ("x", "int32"), ("y", "int32"), ("width", "int32"), ("height", "int32")], "result": "none"},
                 ],
                },
                {"python": "end_recording", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_EndRecording", "params": [], "result": "SvgImage"},
                 ],
                },
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
    ],
}
