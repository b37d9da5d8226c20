# The managed namespace Zorvik.Imaging.FileFormats.Emf.Graphics: the recorder graphics base with
# its drawing, clipping and transformation members, and the EMF recorder that gives the recorded
# metafile back as an EMF image.
# One dict literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.Emf.Graphics",
    "enumerations": [],
    "types": [
        {
            "name": "MetafileRecorderGraphics2D",
            "code": "375D7A9A",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "entry_count": 56,
            "entries": [
                ("call_000_DrawImage", "void", ("self", "handle", "variant")),
                ("call_001_DrawImage", "void", ("self", "handle", "variant", "variant", "i32")),
                ("call_002_DrawImage", "void", ("self", "bytes", "variant", "i32")),
                ("call_003_DrawImage", "void", ("self", "variant", "variant", "i32")),
                ("call_000_DrawLine", "void", ("self", "handle", "i32", "i32", "i32", "i32")),
                ("call_001_DrawLine", "void", ("self", "handle", "variant", "variant")),
                ("call_000_FillPolygon", "void", ("self", "handle", "variant")),
                ("call_001_FillPolygon", "void", ("self", "handle", "variant", "i32")),
                ("call_000_DrawRectangle", "void", ("self", "handle", "i32", "i32", "i32", "i32")),
                ("call_001_DrawRectangle", "void", ("self", "handle", "variant")),
                ("call_000_DrawString", "void", ("self", "string", "handle", "variant", "i32", "i32")),
                ("call_001_DrawString", "void", ("self", "string", "handle", "variant", "i32", "i32", "f32")),
                ("call_000_ExcludeClip", "void", ("self", "variant")),
                ("call_001_ExcludeClip", "void", ("self", "handle")),
                ("call_000_IntersectClip", "void", ("self", "variant")),
                ("call_001_IntersectClip", "void", ("self", "handle")),
                ("call_000_MultiplyTransform", "void", ("self", "handle")),
                ("call_001_MultiplyTransform", "void", ("self", "handle", "i32")),
                ("call_000_TranslateTransform", "void", ("self", "f32", "f32")),
                ("call_001_TranslateTransform", "void", ("self", "f32", "f32", "i32")),
                ("call_000_RotateTransform", "void", ("self", "f32")),
                ("call_001_RotateTransform", "void", ("self", "f32", "variant", "i32")),
                ("call_000_ScaleTransform", "void", ("self", "f32", "f32")),
                ("call_001_ScaleTransform", "void", ("self", "f32", "f32", "i32")),
                ("call_000_Clear", "void", ("self",)),
                ("call_000_DrawArc", "void", ("self", "handle", "variant", "f32", "f32")),
                ("call_000_DrawCubicBezier", "void", ("self", "handle", "variant", "variant", "variant", "variant")),
                ("call_000_DrawPolyCubicBezier", "void", ("self", "handle", "variant")),
                ("call_000_DrawEllipse", "void", ("self", "handle", "variant")),
                ("call_000_FillEllipse", "void", ("self", "handle", "variant")),
                ("call_000_DrawImageFromBytes", "void", ("self", "bytes", "variant", "i32")),
                ("call_000_DrawImageFromStream", "void", ("self", "variant", "variant", "i32")),
                ("call_000_DrawPolyline", "void", ("self", "handle", "variant")),
                ("call_000_DrawPath", "void", ("self", "handle", "handle")),
                ("call_000_FillPath", "void", ("self", "handle", "handle", "handle")),
                ("call_000_DrawPie", "void", ("self", "handle", "variant", "f32", "f32")),
                ("call_000_FillPie", "void", ("self", "handle", "variant", "f32", "f32")),
                ("call_000_DrawPolygon", "void", ("self", "handle", "variant")),
                ("call_000_FillRectangle", "void", ("self", "handle", "variant")),
                ("call_000_ExcludeClipRect", "void", ("self", "variant")),
                ("call_000_ExcludeClipRgn", "void", ("self", "handle")),
                ("call_000_IntersectClipRectF", "void", ("self", "variant")),
                ("call_000_IntersectClipRgn", "void", ("self", "handle")),
                ("call_000_ResetClip", "void", ("self",)),
                ("call_000_GetTransform", "handle", ("self",)),
                ("call_000_SetTransform", "void", ("self", "handle")),
                ("get_Clip", "handle", ("self",)),
                ("set_Clip", "void", ("self", "handle")),
                ("get_ClipBounds", "handle", ("self",)),
                ("get_BackgroundColor", "handle", ("self",)),
                ("set_BackgroundColor", "void", ("self", "variant")),
            ],
            "constructors": [],
            "methods": [
                {"python": "draw_image", "kind": "instance", "overloads": [
                    {"entry": "call_000_DrawImage", "params": [("image", "RasterImage"), ("location", "Point")], "result": "none"},
                    {"entry": "call_001_DrawImage", "params": [("image", "RasterImage"), ("dest_rect", "Rectangle"), ("src_rect", "Rectangle"), ("src_unit", "GraphicsUnit")], "result": "none"},
                    {"entry": "call_002_DrawImage", "params": [("image_bytes", "bytes"), ("dest_rect", "Rectangle"), ("src_unit", "GraphicsUnit")], "result": "none"},
                    {"entry": "call_003_DrawImage", "params": [("stream", "stream"), ("dest_rect", "Rectangle"), ("src_unit", "GraphicsUnit")], "result": "none"},
                ]},
                {"python": "draw_line", "kind": "instance", "overloads": [
                    {"entry": "call_000_DrawLine", "params": [("pen", "Pen"), ("x1", "int32"), ("y1", "int32"), ("x2", "int32"), ("y2", "int32")], "result": "none"},
                    {"entry": "call_001_DrawLine", "params": [("pen", "Pen"), ("pt1", "Point"), ("pt2", "Point")], "result": "none"},
                ]},
                {"python": "fill_polygon", "kind": "instance", "overloads": [
                    {"entry": "call_000_FillPolygon", "params": [("brush", "Brush"), ("points", "array:1345708E")], "result": "none"},
                    {"entry": "call_001_FillPolygon", "params": [("brush", "Brush"), ("points", "array:1345708E"), ("fill_mode", "FillMode")], "result": "none"},
                ]},
                {"python": "draw_rectangle", "kind": "instance", "overloads": [
                    {"entry": "call_000_DrawRectangle", "params": [("pen", "Pen"), ("x", "int32"), ("y", "int32"), ("width", "int32"), ("height", "int32")], "result": "none"},
                    {"entry": "call_001_DrawRectangle", "params": [("pen", "Pen"), ("rectangle", "Rectangle")], "result": "none"},
                ]},
                {"python": "draw_string", "kind": "instance", "overloads": [
                    {"entry": "call_000_DrawString", "params": [("string", "string"), ("font", "Zorvik.Imaging.Font"), ("color", "Color"), ("x", "int32"), ("y", "int32")], "result": "none"},
                    {"entry": "call_001_DrawString", "params": [("string", "string"), ("font", "Zorvik.Imaging.Font"), ("color", "Color"), ("x", "int32"), ("y", "int32"), ("angle", "float")], "result": "none"},
                ]},
                {"python": "exclude_clip", "kind": "instance", "overloads": [
                    {"entry": "call_000_ExcludeClip", "params": [("rect", "Rectangle")], "result": "none"},
                    {"entry": "call_001_ExcludeClip", "params": [("region", "Region")], "result": "none"},
                ]},
                {"python": "intersect_clip", "kind": "instance", "overloads": [
                    {"entry": "call_000_IntersectClip", "params": [("rect", "RectangleF")], "result": "none"},
                    {"entry": "call_001_IntersectClip", "params": [("region", "Region")], "result": "none"},
                ]},
                {"python": "multiply_transform", "kind": "instance", "overloads": [
                    {"entry": "call_000_MultiplyTransform", "params": [("matrix", "Matrix")], "result": "none"},
                    {"entry": "call_001_MultiplyTransform", "params": [("matrix", "Matrix"), ("order", "MatrixOrder")], "result": "none"},
                ]},
                {"python": "translate_transform", "kind": "instance", "overloads": [
                    {"entry": "call_000_TranslateTransform", "params": [("x", "float"), ("y", "float")], "result": "none"},
                    {"entry": "call_001_TranslateTransform", "params": [("x", "float"), ("y", "float"), ("order", "MatrixOrder")], "result": "none"},
                ]},
                {"python": "rotate_transform", "kind": "instance", "overloads": [
                    {"entry": "call_000_RotateTransform", "params": [("angle", "float")], "result": "none"},
                    {"entry": "call_001_RotateTransform", "params": [("angle", "float"), ("center", "PointF"), ("order", "MatrixOrder")], "result": "none"},
                ]},
                {"python": "scale_transform", "kind": "instance", "overloads": [
                    {"entry": "call_000_ScaleTransform", "params": [("sx", "float"), ("sy", "float")], "result": "none"},
                    {"entry": "call_001_ScaleTransform", "params": [("sx", "float"), ("sy", "float"), ("order", "MatrixOrder")], "result": "none"},
                ]},
                {"python": "clear", "kind": "noargs", "overloads": [
                    {"entry": "call_000_Clear", "params": [], "result": "none"},
                ]},
                {"python": "draw_arc", "kind": "instance", "overloads": [
                    {"entry": "call_000_DrawArc", "params": [("pen", "Pen"), ("rect", "Rectangle"), ("start_angle", "float"), ("arc_angle", "float")], "result": "none"},
                ]},
                {"python": "draw_cubic_bezier", "kind": "instance", "overloads": [
                    {"entry": "call_000_DrawCubicBezier", "params": [("pen", "Pen"), ("pt1", "Point"), ("pt2", "Point"), ("pt3", "Point"), ("pt4", "Point")], "result": "none"},
                ]},
                {"python": "draw_poly_cubic_bezier", "kind": "instance", "overloads": [
                    {"entry": "call_000_DrawPolyCubicBezier", "params": [("pen", "Pen"), ("points", "array:1345708E")], "result": "none"},
                ]},
                {"python": "draw_ellipse", "kind": "instance", "overloads": [
                    {"entry": "call_000_DrawEllipse", "params": [("pen", "Pen"), ("rect", "Rectangle")], "result": "none"},
                ]},
                {"python": "fill_ellipse", "kind": "instance", "overloads": [
                    {"entry": "call_000_FillEllipse", "params": [("brush", "Brush"), ("rect", "Rectangle")], "result": "none"},
                ]},
                {"python": "draw_image_from_bytes", "kind": "instance", "overloads": [
                    {"entry": "call_000_DrawImageFromBytes", "params": [("image_bytes", "bytes"), ("dest_rect", "Rectangle"), ("src_unit", "GraphicsUnit")], "result": "none"},
                ]},
                {"python": "draw_image_from_stream", "kind": "instance", "overloads": [
                    {"entry": "call_000_DrawImageFromStream", "params": [("stream", "stream"), ("dest_rect", "Rectangle"), ("src_unit", "GraphicsUnit")], "result": "none"},
                ]},
                {"python": "draw_polyline", "kind": "instance", "overloads": [
                    {"entry": "call_000_DrawPolyline", "params": [("pen", "Pen"), ("points", "array:1345708E")], "result": "none"},
                ]},
                {"python": "draw_path", "kind": "instance", "overloads": [
                    {"entry": "call_000_DrawPath", "params": [("pen", "Pen"), ("path", "GraphicsPath")], "result": "none"},
                ]},
                {"python": "fill_path", "kind": "instance", "overloads": [
                    {"entry": "call_000_FillPath", "params": [("pen", "Pen"), ("brush", "Brush"), ("path", "GraphicsPath")], "result": "none"},
                ]},
                {"python": "draw_pie", "kind": "instance", "overloads": [
                    {"entry": "call_000_DrawPie", "params": [("pen", "Pen"), ("rect", "Rectangle"), ("start_angle", "float"), ("sweep_angle", "float")], "result": "none"},
                ]},
                {"python": "fill_pie", "kind": "instance", "overloads": [
                    {"entry": "call_000_FillPie", "params": [("brush", "Brush"), ("rect", "Rectangle"), ("start_angle", "float"), ("sweep_angle", "float")], "result": "none"},
                ]},
                {"python": "draw_polygon", "kind": "instance", "overloads": [
                    {"entry": "call_000_DrawPolygon", "params": [("pen", "Pen"), ("points", "array:1345708E")], "result": "none"},
                ]},
                {"python": "fill_rectangle", "kind": "instance", "overloads": [
                    {"entry": "call_000_FillRectangle", "params": [("brush", "Brush"), ("rectangle", "Rectangle")], "result": "none"},
                ]},
                {"python": "exclude_clip_rect", "kind": "instance", "overloads": [
                    {"entry": "call_000_ExcludeClipRect", "params": [("rect", "Rectangle")], "result": "none"},
                ]},
                {"python": "exclude_clip_rgn", "kind": "instance", "overloads": [
                    {"entry": "call_000_ExcludeClipRgn", "params": [("region", "Region")], "result": "none"},
                ]},
                {"python": "intersect_clip_rect_f", "kind": "instance", "overloads": [
                    {"entry": "call_000_IntersectClipRectF", "params": [("rect", "RectangleF")], "result": "none"},
                ]},
                {"python": "intersect_clip_rgn", "kind": "instance", "overloads": [
                    {"entry": "call_000_IntersectClipRgn", "params": [("region", "Region")], "result": "none"},
                ]},
                {"python": "reset_clip", "kind": "noargs", "overloads": [
                    {"entry": "call_000_ResetClip", "params": [], "result": "none"},
                ]},
                {"python": "get_transform", "kind": "noargs", "overloads": [
                    {"entry": "call_000_GetTransform", "params": [], "result": "Matrix"},
                ]},
                {"python": "set_transform", "kind": "instance", "overloads": [
                    {"entry": "call_000_SetTransform", "params": [("transform", "Matrix")], "result": "none"},
                ]},
            ],
            "properties": [
                {"python": "clip", "get": "get_Clip", "set": "set_Clip", "value": "Region"},
                {"python": "clip_bounds", "get": "get_ClipBounds", "set": None, "value": "RectangleF"},
                {"python": "background_color", "get": "get_BackgroundColor", "set": "set_BackgroundColor", "value": "Color"},
            ],
            "statics": [],
        },
        {
            "name": "EmfRecorderGraphics2D",
            "code": "229E55E3",
            "kind": "class",
            "converters": "to_python",
            "builtins": "class",
            "base": "MetafileRecorderGraphics2D",
            "entry_count": 10,
            "entries": [
                ("ctor_000_EmfRecorderGraphics2D", "handle", ("variant", "variant", "variant")),
                ("call_000_EndRecording", "handle", ("self",)),
                ("call_000_FromEmfImage", "handle", ("handle",)),
                ("get_BackgroundMode", "i32", ("self",)),
                ("set_BackgroundMode", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_EmfRecorderGraphics2D",
                 "params": [("frame", "Rectangle"), ("device_size", "Size"), ("device_size_mm", "Size")]},
            ],
            "methods": [
                {"python": "end_recording", "kind": "noargs", "overloads": [
                    {"entry": "call_000_EndRecording", "params": [], "result": "EmfImage"}]},
                {"python": "from_emf_image", "kind": "static", "overloads": [
                    {"entry": "call_000_FromEmfImage", "params": [("emf_image", "EmfImage")], "result": "EmfRecorderGraphics2D"}]},
            ],
            "properties": [
                {"python": "background_mode", "get": "get_BackgroundMode", "set": "set_BackgroundMode",
                 "value": "EmfBackgroundMode"},
            ],
            "statics": [],
        },
    ],
}
