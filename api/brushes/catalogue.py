# The managed namespace Zorvik.Imaging.Brushes: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.Brushes",
    "enumerations": [],
    "types": [
        {
            "name": "TransformBrush",
            "code": "6F75A87A",
            "kind": "class",
            "base": "Brush",
            "disposable": True,
            "converters": "none",
            "builtins": "class",
            "entry_count": 19,
            "entries": [
                ("call_000_MultiplyTransform", "void", ("self", "handle")),
                ("call_001_MultiplyTransform", "void", ("self", "handle", "i32")),
                ("call_000_TranslateTransform", "void", ("self", "f32", "f32")),
                ("call_001_TranslateTransform", "void", ("self", "f32", "f32", "i32")),
                ("call_000_ScaleTransform", "void", ("self", "f32", "f32")),
                ("call_001_ScaleTransform", "void", ("self", "f32", "f32", "i32")),
                ("call_000_RotateTransform", "void", ("self", "f32")),
                ("call_001_RotateTransform", "void", ("self", "f32", "i32")),
                ("call_000_ResetTransform", "void", ("self",)),
                ("get_WrapMode", "i32", ("self",)),
                ("set_WrapMode", "void", ("self", "i32")),
                ("get_Transform", "handle", ("self",)),
                ("set_Transform", "void", ("self", "handle")),
                ("get_IsTransformChanged", "i32", ("self",)),
            ],
            "constructors": [],
            "methods": [
                {
                    "python": "multiply_transform",
                    "kind": "instance",
                    "overloads": [
                        {
                            "entry": "call_000_MultiplyTransform",
                            "params": [("matrix", "Matrix")],
                            "result": "none",
                        },
                        {
                            "entry": "call_001_MultiplyTransform",
                            "params": [("matrix", "Matrix"), ("order", "MatrixOrder")],
                            "result": "none",
                        },
                    ],
                },
                {
                    "python": "translate_transform",
                    "kind": "instance",
                    "overloads": [
                        {
                            "entry": "call_000_TranslateTransform",
                            "params": [("dx", "float"), ("dy", "float")],
                            "result": "none",
                        },
                        {
                            "entry": "call_001_TranslateTransform",
                            "params": [("dx", "float"), ("dy", "float"), ("order", "MatrixOrder")],
                            "result": "none",
                        },
                    ],
                },
                {
                    "python": "scale_transform",
                    "kind": "instance",
                    "overloads": [
                        {
                            "entry": "call_000_ScaleTransform",
                            "params": [("sx", "float"), ("sy", "float")],
                            "result": "none",
                        },
                        {
                            "entry": "call_001_ScaleTransform",
                            "params": [("sx", "float"), ("sy", "float"), ("order", "MatrixOrder")],
                            "result": "none",
                        },
                    ],
                },
                {
                    "python": "rotate_transform",
                    "kind": "instance",
                    "overloads": [
                        {
                            "entry": "call_000_RotateTransform",
                            "params": [("angle", "float")],
                            "result": "none",
                        },
                        {
                            "entry": "call_001_RotateTransform",
                            "params": [("angle", "float"), ("order", "MatrixOrder")],
                            "result": "none",
                        },
                    ],
                },
                {
                    "python": "reset_transform",
                    "kind": "noargs",
                    "overloads": [
                        {"entry": "call_000_ResetTransform", "params": [], "result": "none"},
                    ],
                },
            ],
            "properties": [
                {"python": "wrap_mode", "get": "get_WrapMode", "set": "set_WrapMode", "value": "WrapMode"},
                {"python": "transform", "get": "get_Transform", "set": "set_Transform", "value": "Matrix"},
                {
                    "python": "is_transform_changed",
                    "get": "get_IsTransformChanged",
                    "set": None,
                    "value": "bool",
                },
            ],
            "statics": [],
        },
        {
            "name": "LinearGradientBrushBase",
            "code": "A50395BF",
            "kind": "class",
            "base": "TransformBrush",
            "disposable": True,
            "converters": "none",
            "builtins": "class",
            "entry_count": 13,
            "entries": [
                ("get_Rectangle", "handle", ("self",)),
                ("set_Rectangle", "void", ("self", "variant")),
                ("get_Angle", "f32", ("self",)),
                ("set_Angle", "void", ("self", "f32")),
                ("get_IsAngleScalable", "i32", ("self",)),
                ("set_IsAngleScalable", "void", ("self", "i32")),
                ("get_GammaCorrection", "i32", ("self",)),
                ("set_GammaCorrection", "void", ("self", "i32")),
            ],
            "constructors": [],
            "methods": [],
            "properties": [
                {
                    "python": "rectangle",
                    "get": "get_Rectangle",
                    "set": "set_Rectangle",
                    "value": "RectangleF",
                },
                {"python": "angle", "get": "get_Angle", "set": "set_Angle", "value": "float"},
                {
                    "python": "is_angle_scalable",
                    "get": "get_IsAngleScalable",
                    "set": "set_IsAngleScalable",
                    "value": "bool",
                },
                {
                    "python": "gamma_correction",
                    "get": "get_GammaCorrection",
                    "set": "set_GammaCorrection",
                    "value": "bool",
                },
            ],
            "statics": [],
        },
        {
            "name": "SolidBrush",
            "code": "BE2F8AFB",
            "kind": "class",
            "base": "Brush",
            "disposable": True,
            "converters": "none",
            "builtins": "class",
            "entry_count": 9,
            "entries": [
                ("ctor_000_SolidBrush", "handle", ()),
                ("ctor_001_SolidBrush", "handle", ("variant",)),
                ("get_Color", "handle", ("self",)),
                ("set_Color", "void", ("self", "variant")),
            ],
            "constructors": [
                {"entry": "ctor_000_SolidBrush", "params": []},
                {"entry": "ctor_001_SolidBrush", "params": [("color", "Color")]},
            ],
            "methods": [],
            "properties": [
                {"python": "color", "get": "get_Color", "set": "set_Color", "value": "Color"},
            ],
            "statics": [],
        },
        {
            "name": "HatchBrush",
            "code": "C5BB326A",
            "kind": "class",
            "base": "Brush",
            "disposable": True,
            "converters": "none",
            "builtins": "class",
            "entry_count": 12,
            "entries": [
                ("ctor_000_HatchBrush", "handle", ()),
                ("get_ForegroundColor", "handle", ("self",)),
                ("set_ForegroundColor", "void", ("self", "variant")),
                ("get_BackgroundColor", "handle", ("self",)),
                ("set_BackgroundColor", "void", ("self", "variant")),
                ("get_HatchStyle", "i32", ("self",)),
                ("set_HatchStyle", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_HatchBrush", "params": []},
            ],
            "methods": [],
            "properties": [
                {
                    "python": "foreground_color",
                    "get": "get_ForegroundColor",
                    "set": "set_ForegroundColor",
                    "value": "Color",
                },
                {
                    "python": "background_color",
                    "get": "get_BackgroundColor",
                    "set": "set_BackgroundColor",
                    "value": "Color",
                },
                {
                    "python": "hatch_style",
                    "get": "get_HatchStyle",
                    "set": "set_HatchStyle",
                    "value": "HatchStyle",
                },
            ],
            "statics": [],
        },
        {
            "name": "PathGradientBrushBase",
            "code": "5D065F91",
            "kind": "class",
            "base": "TransformBrush",
            "disposable": True,
            "converters": "none",
            "builtins": "class",
            "entry_count": 11,
            "entries": [
                ("get_PathPoints", "handle", ("self",)),
                ("get_GraphicsPath", "handle", ("self",)),
                ("get_CenterPoint", "handle", ("self",)),
                ("set_CenterPoint", "void", ("self", "variant")),
                ("get_FocusScales", "handle", ("self",)),
                ("set_FocusScales", "void", ("self", "variant")),
            ],
            "constructors": [],
            "methods": [],
            "properties": [
                {"python": "path_points", "get": "get_PathPoints", "set": None, "value": "array:A55370F3"},
                {"python": "graphics_path", "get": "get_GraphicsPath", "set": None, "value": "GraphicsPath"},
                {
                    "python": "center_point",
                    "get": "get_CenterPoint",
                    "set": "set_CenterPoint",
                    "value": "PointF",
                },
                {
                    "python": "focus_scales",
                    "get": "get_FocusScales",
                    "set": "set_FocusScales",
                    "value": "PointF",
                },
            ],
            "statics": [],
        },
        {
            "name": "PathGradientBrush",
            "code": "58037646",
            "kind": "class",
            "base": "PathGradientBrushBase",
            "disposable": True,
            "converters": "to_python",
            "builtins": "class",
            "entry_count": 27,
            "entries": [
                ("ctor_000_PathGradientBrush", "handle", ("variant",)),
                ("ctor_001_PathGradientBrush", "handle", ("variant", "i32")),
                ("ctor_002_PathGradientBrush", "handle", ("variant",)),
                ("ctor_003_PathGradientBrush", "handle", ("variant", "i32")),
                ("ctor_004_PathGradientBrush", "handle", ("handle",)),
                ("call_000_SetSigmaBellShape", "void", ("self", "f32")),
                ("call_001_SetSigmaBellShape", "void", ("self", "f32", "f32")),
                ("call_000_SetBlendTriangularShape", "void", ("self", "f32")),
                ("call_001_SetBlendTriangularShape", "void", ("self", "f32", "f32")),
                ("call_000_CreateWithPointsF", "handle", ("variant",)),
                ("call_000_CreateWithPointsFWrapMode", "handle", ("variant", "i32")),
                ("call_000_CreateWithPoints", "handle", ("variant",)),
                ("call_000_CreateWithPointsWrapMode", "handle", ("variant", "i32")),
                ("call_000_CreateWithPath", "handle", ("handle",)),
                ("get_InterpolationColors", "handle", ("self",)),
                ("set_InterpolationColors", "void", ("self", "handle")),
                ("get_CenterColor", "handle", ("self",)),
                ("set_CenterColor", "void", ("self", "variant")),
                ("get_SurroundColors", "handle", ("self",)),
                ("set_SurroundColors", "void", ("self", "variant")),
                ("get_Blend", "handle", ("self",)),
                ("set_Blend", "void", ("self", "handle")),
            ],
            "constructors": [
                {"entry": "ctor_000_PathGradientBrush", "params": [("path_points", "array:A55370F3")]},
                {
                    "entry": "ctor_001_PathGradientBrush",
                    "params": [("path_points", "array:A55370F3"), ("wrap_mode", "WrapMode")],
                },
                {"entry": "ctor_002_PathGradientBrush", "params": [("path_points", "array:1345708E")]},
                {
                    "entry": "ctor_003_PathGradientBrush",
                    "params": [("path_points", "array:1345708E"), ("wrap_mode", "WrapMode")],
                },
                {"entry": "ctor_004_PathGradientBrush", "params": [("path", "GraphicsPath")]},
            ],
            "methods": [
                {
                    "python": "set_sigma_bell_shape",
                    "kind": "instance",
                    "overloads": [
                        {
                            "entry": "call_000_SetSigmaBellShape",
                            "params": [("focus", "float")],
                            "result": "none",
                        },
                        {
                            "entry": "call_001_SetSigmaBellShape",
                            "params": [("focus", "float"), ("scale", "float")],
                            "result": "none",
                        },
                    ],
                },
                {
                    "python": "set_blend_triangular_shape",
                    "kind": "instance",
                    "overloads": [
                        {
                            "entry": "call_000_SetBlendTriangularShape",
                            "params": [("focus", "float")],
                            "result": "none",
                        },
                        {
                            "entry": "call_001_SetBlendTriangularShape",
                            "params": [("focus", "float"), ("scale", "float")],
                            "result": "none",
                        },
                    ],
                },
                {
                    "python": "create_with_points_f",
                    "kind": "static",
                    "overloads": [
                        {
                            "entry": "call_000_CreateWithPointsF",
                            "params": [("path_points", "array:A55370F3")],
                            "result": "PathGradientBrush",
                        },
                    ],
                },
                {
                    "python": "create_with_points_f_wrap_mode",
                    "kind": "static",
                    "overloads": [
                        {
                            "entry": "call_000_CreateWithPointsFWrapMode",
                            "params": [("path_points", "array:A55370F3"), ("wrap_mode", "WrapMode")],
                            "result": "PathGradientBrush",
                        },
                    ],
                },
                {
                    "python": "create_with_points",
                    "kind": "static",
                    "overloads": [
                        {
                            "entry": "call_000_CreateWithPoints",
                            "params": [("path_points", "array:1345708E")],
                            "result": "PathGradientBrush",
                        },
                    ],
                },
                {
                    "python": "create_with_points_wrap_mode",
                    "kind": "static",
                    "overloads": [
                        {
                            "entry": "call_000_CreateWithPointsWrapMode",
                            "params": [("path_points", "array:1345708E"), ("wrap_mode", "WrapMode")],
                            "result": "PathGradientBrush",
                        },
                    ],
                },
                {
                    "python": "create_with_path",
                    "kind": "static",
                    "overloads": [
                        {
                            "entry": "call_000_CreateWithPath",
                            "params": [("path", "GraphicsPath")],
                            "result": "PathGradientBrush",
                        },
                    ],
                },
            ],
            "properties": [
                {
                    "python": "interpolation_colors",
                    "get": "get_InterpolationColors",
                    "set": "set_InterpolationColors",
                    "value": "ColorBlend",
                },
                {
                    "python": "center_color",
                    "get": "get_CenterColor",
                    "set": "set_CenterColor",
                    "value": "Color",
                },
                {
                    "python": "surround_colors",
                    "get": "get_SurroundColors",
                    "set": "set_SurroundColors",
                    "value": "array:625B1A7D",
                },
                {"python": "blend", "get": "get_Blend", "set": "set_Blend", "value": "Blend"},
            ],
            "statics": [],
        },
        # create_with_points takes PointF values and create_with_points_f Point values: the managed names are kept.
        {
            "name": "PathMulticolorGradientBrush",
            "code": "9C111133",
            "kind": "class",
            "base": "PathGradientBrushBase",
            "disposable": True,
            "converters": "to_python",
            "builtins": "class",
            "entry_count": 17,
            "entries": [
                ("ctor_000_PathMulticolorGradientBrush", "handle", ("variant",)),
                ("ctor_001_PathMulticolorGradientBrush", "handle", ("variant", "i32")),
                ("ctor_002_PathMulticolorGradientBrush", "handle", ("variant",)),
                ("ctor_003_PathMulticolorGradientBrush", "handle", ("variant", "i32")),
                ("ctor_004_PathMulticolorGradientBrush", "handle", ("handle",)),
                ("call_000_CreateWithPoints", "handle", ("variant",)),
                ("call_000_CreateWithPointsFWrapMode", "handle", ("variant", "i32")),
                ("call_000_CreateWithPointsF", "handle", ("variant",)),
                ("call_000_CreateWithPointsWrapMode", "handle", ("variant", "i32")),
                ("call_000_CreateWithPath", "handle", ("handle",)),
                ("get_InterpolationColors", "handle", ("self",)),
                ("set_InterpolationColors", "void", ("self", "handle")),
            ],
            "constructors": [
                {
                    "entry": "ctor_000_PathMulticolorGradientBrush",
                    "params": [("path_points", "array:A55370F3")],
                },
                {
                    "entry": "ctor_001_PathMulticolorGradientBrush",
                    "params": [("path_points", "array:A55370F3"), ("wrap_mode", "WrapMode")],
                },
                {
                    "entry": "ctor_002_PathMulticolorGradientBrush",
                    "params": [("path_points", "array:1345708E")],
                },
                {
                    "entry": "ctor_003_PathMulticolorGradientBrush",
                    "params": [("path_points", "array:1345708E"), ("wrap_mode", "WrapMode")],
                },
                {"entry": "ctor_004_PathMulticolorGradientBrush", "params": [("path", "GraphicsPath")]},
            ],
            "methods": [
                {
                    "python": "create_with_points",
                    "kind": "static",
                    "overloads": [
                        {
                            "entry": "call_000_CreateWithPoints",
                            "params": [("path_points", "array:A55370F3")],
                            "result": "PathMulticolorGradientBrush",
                        },
                    ],
                },
                {
                    "python": "create_with_points_f_wrap_mode",
                    "kind": "static",
                    "overloads": [
                        {
                            "entry": "call_000_CreateWithPointsFWrapMode",
                            "params": [("path_points", "array:A55370F3"), ("wrap_mode", "WrapMode")],
                            "result": "PathMulticolorGradientBrush",
                        },
                    ],
                },
                {
                    "python": "create_with_points_f",
                    "kind": "static",
                    "overloads": [
                        {
                            "entry": "call_000_CreateWithPointsF",
                            "params": [("path_points", "array:1345708E")],
                            "result": "PathMulticolorGradientBrush",
                        },
                    ],
                },
                {
                    "python": "create_with_points_wrap_mode",
                    "kind": "static",
                    "overloads": [
                        {
                            "entry": "call_000_CreateWithPointsWrapMode",
                            "params": [("path_points", "array:1345708E"), ("wrap_mode", "WrapMode")],
                            "result": "PathMulticolorGradientBrush",
                        },
                    ],
                },
                {
                    "python": "create_with_path",
                    "kind": "static",
                    "overloads": [
                        {
                            "entry": "call_000_CreateWithPath",
                            "params": [("path", "GraphicsPath")],
                            "result": "PathMulticolorGradientBrush",
                        },
                    ],
                },
            ],
            "properties": [
                {
                    "python": "interpolation_colors",
                    "get": "get_InterpolationColors",
                    "set": "set_InterpolationColors",
                    "value": "ColorBlend",
                },
            ],
            "statics": [],
        },
        {
            "name": "TextureBrush",
            "code": "748FE3B0",
            "kind": "class",
            "base": "TransformBrush",
            "disposable": True,
            "converters": "to_python",
            "builtins": "class",
            "entry_count": 23,
            "entries": [
                ("ctor_000_TextureBrush", "handle", ("handle", "variant", "handle")),
                ("ctor_001_TextureBrush", "handle", ("handle", "variant")),
                ("ctor_002_TextureBrush", "handle", ("handle", "variant")),
                ("ctor_003_TextureBrush", "handle", ("handle", "i32", "variant")),
                ("ctor_004_TextureBrush", "handle", ("handle", "i32", "variant")),
                ("ctor_005_TextureBrush", "handle", ("handle", "i32")),
                ("ctor_006_TextureBrush", "handle", ("handle",)),
                ("ctor_007_TextureBrush", "handle", ("handle", "variant", "handle")),
                ("call_000_CreateWithImageWrapMode", "handle", ("handle", "i32")),
                ("call_000_CreateWithImageWrapModeRectF", "handle", ("handle", "i32", "variant")),
                ("call_000_CreateWithImageWrapModeRect", "handle", ("handle", "i32", "variant")),
                ("call_000_CreateWithImageRectF", "handle", ("handle", "variant")),
                ("call_000_CreateWithImageRectFAttribs", "handle", ("handle", "variant", "handle")),
                ("call_000_CreateWithImageRect", "handle", ("handle", "variant")),
                ("call_000_CreateWithImageRectAttribs", "handle", ("handle", "variant", "handle")),
                ("get_Image", "handle", ("self",)),
                ("get_ImageAttributes", "handle", ("self",)),
                ("get_ImageRectangle", "handle", ("self",)),
            ],
            "constructors": [
                {
                    "entry": "ctor_000_TextureBrush",
                    "params": [
                        ("image", "Image"),
                        ("destination_rectangle", "Rectangle"),
                        ("image_attributes", "ImageAttributes"),
                    ],
                },
                {
                    "entry": "ctor_001_TextureBrush",
                    "params": [("image", "Image"), ("destination_rectangle", "Rectangle")],
                },
                {
                    "entry": "ctor_002_TextureBrush",
                    "params": [("image", "Image"), ("destination_rectangle", "RectangleF")],
                },
                {
                    "entry": "ctor_003_TextureBrush",
                    "params": [
                        ("image", "Image"),
                        ("wrap_mode", "WrapMode"),
                        ("destination_rectangle", "Rectangle"),
                    ],
                },
                {
                    "entry": "ctor_004_TextureBrush",
                    "params": [
                        ("image", "Image"),
                        ("wrap_mode", "WrapMode"),
                        ("destination_rectangle", "RectangleF"),
                    ],
                },
                {"entry": "ctor_005_TextureBrush", "params": [("image", "Image"), ("wrap_mode", "WrapMode")]},
                {"entry": "ctor_006_TextureBrush", "params": [("image", "Image")]},
                {
                    "entry": "ctor_007_TextureBrush",
                    "params": [
                        ("image", "Image"),
                        ("destination_rectangle", "RectangleF"),
                        ("image_attributes", "ImageAttributes"),
                    ],
                },
            ],
            "methods": [
                {
                    "python": "create_with_image_wrap_mode",
                    "kind": "static",
                    "overloads": [
                        {
                            "entry": "call_000_CreateWithImageWrapMode",
                            "params": [("image", "Image"), ("wrap_mode", "WrapMode")],
                            "result": "TextureBrush",
                        },
                    ],
                },
                {
                    "python": "create_with_image_wrap_mode_rect_f",
                    "kind": "static",
                    "overloads": [
                        {
                            "entry": "call_000_CreateWithImageWrapModeRectF",
                            "params": [
                                ("image", "Image"),
                                ("wrap_mode", "WrapMode"),
                                ("destination_rectangle", "RectangleF"),
                            ],
                            "result": "TextureBrush",
                        },
                    ],
                },
                {
                    "python": "create_with_image_wrap_mode_rect",
                    "kind": "static",
                    "overloads": [
                        {
                            "entry": "call_000_CreateWithImageWrapModeRect",
                            "params": [
                                ("image", "Image"),
                                ("wrap_mode", "WrapMode"),
                                ("destination_rectangle", "Rectangle"),
                            ],
                            "result": "TextureBrush",
                        },
                    ],
                },
                {
                    "python": "create_with_image_rect_f",
                    "kind": "static",
                    "overloads": [
                        {
                            "entry": "call_000_CreateWithImageRectF",
                            "params": [("image", "Image"), ("destination_rectangle", "RectangleF")],
                            "result": "TextureBrush",
                        },
                    ],
                },
                {
                    "python": "create_with_image_rect_f_attribs",
                    "kind": "static",
                    "overloads": [
                        {
                            "entry": "call_000_CreateWithImageRectFAttribs",
                            "params": [
                                ("image", "Image"),
                                ("destination_rectangle", "RectangleF"),
                                ("image_attributes", "ImageAttributes"),
                            ],
                            "result": "TextureBrush",
                        },
                    ],
                },
                {
                    "python": "create_with_image_rect",
                    "kind": "static",
                    "overloads": [
                        {
                            "entry": "call_000_CreateWithImageRect",
                            "params": [("image", "Image"), ("destination_rectangle", "Rectangle")],
                            "result": "TextureBrush",
                        },
                    ],
                },
                {
                    "python": "create_with_image_rect_attribs",
                    "kind": "static",
                    "overloads": [
                        {
                            "entry": "call_000_CreateWithImageRectAttribs",
                            "params": [
                                ("image", "Image"),
                                ("destination_rectangle", "Rectangle"),
                                ("image_attributes", "ImageAttributes"),
                            ],
                            "result": "TextureBrush",
                        },
                    ],
                },
            ],
            "properties": [
                {"python": "image", "get": "get_Image", "set": None, "value": "Image"},
                {
                    "python": "image_attributes",
                    "get": "get_ImageAttributes",
                    "set": None,
                    "value": "ImageAttributes",
                },
                {
                    "python": "image_rectangle",
                    "get": "get_ImageRectangle",
                    "set": None,
                    "value": "RectangleF",
                },
            ],
            "statics": [],
        },
        {
            "name": "LinearGradientBrush",
            "code": "A0C64433",
            "kind": "class",
            "base": "LinearGradientBrushBase",
            "disposable": True,
            "converters": "to_python",
            "builtins": "class",
            "entry_count": 32,
            "entries": [
                ("ctor_000_LinearGradientBrush", "handle", ("variant", "variant", "variant", "f32", "i32")),
                ("ctor_001_LinearGradientBrush", "handle", ("variant", "variant", "variant", "f32", "i32")),
                ("ctor_002_LinearGradientBrush", "handle", ("variant", "variant", "variant", "f32")),
                ("ctor_003_LinearGradientBrush", "handle", ("variant", "variant", "variant", "f32")),
                ("ctor_004_LinearGradientBrush", "handle", ("variant", "variant", "variant", "variant")),
                ("ctor_005_LinearGradientBrush", "handle", ("variant", "variant", "variant", "variant")),
                ("ctor_006_LinearGradientBrush", "handle", ()),
                ("call_000_SetSigmaBellShape", "void", ("self", "f32")),
                ("call_001_SetSigmaBellShape", "void", ("self", "f32", "f32")),
                ("call_000_SetBlendTriangularShape", "void", ("self", "f32")),
                ("call_001_SetBlendTriangularShape", "void", ("self", "f32", "f32")),
                ("call_000_CreateWithPoints", "handle", ("variant", "variant", "variant", "variant")),
                ("call_000_CreateWithPointsF", "handle", ("variant", "variant", "variant", "variant")),
                ("call_000_CreateWithRectColorsAngle", "handle", ("variant", "variant", "variant", "f32")),
                ("call_000_CreateWithRectFColorsAngle", "handle", ("variant", "variant", "variant", "f32")),
                ("call_000_CreateWithRectColorsAngleScalable", "handle", ("variant", "variant", "variant", "f32", "i32")),
                ("call_000_CreateWithRectFColorsAngleScalable", "handle", ("variant", "variant", "variant", "f32", "i32")),
                ("get_InterpolationColors", "handle", ("self",)),
                ("set_InterpolationColors", "void", ("self", "handle")),
                ("get_LinearColors", "handle", ("self",)),
                ("set_LinearColors", "void", ("self", "variant")),
                ("get_StartColor", "handle", ("self",)),
                ("set_StartColor", "void", ("self", "variant")),
                ("get_EndColor", "handle", ("self",)),
                ("set_EndColor", "void", ("self", "variant")),
                ("get_Blend", "handle", ("self",)),
                ("set_Blend", "void", ("self", "handle")),
            ],
            "constructors": [
                {
                    "entry": "ctor_000_LinearGradientBrush",
                    "params": [
                        ("rect", "RectangleF"),
                        ("color1", "Color"),
                        ("color2", "Color"),
                        ("angle", "float"),
                        ("is_angle_scalable", "bool"),
                    ],
                },
                {
                    "entry": "ctor_001_LinearGradientBrush",
                    "params": [
                        ("rect", "Rectangle"),
                        ("color1", "Color"),
                        ("color2", "Color"),
                        ("angle", "float"),
                        ("is_angle_scalable", "bool"),
                    ],
                },
                {
                    "entry": "ctor_002_LinearGradientBrush",
                    "params": [
                        ("rect", "RectangleF"),
                        ("color1", "Color"),
                        ("color2", "Color"),
                        ("angle", "float"),
                    ],
                },
                {
                    "entry": "ctor_003_LinearGradientBrush",
                    "params": [
                        ("rect", "Rectangle"),
                        ("color1", "Color"),
                        ("color2", "Color"),
                        ("angle", "float"),
                    ],
                },
                {
                    "entry": "ctor_004_LinearGradientBrush",
                    "params": [
                        ("point1", "PointF"),
                        ("point2", "PointF"),
                        ("color1", "Color"),
                        ("color2", "Color"),
                    ],
                },
                {
                    "entry": "ctor_005_LinearGradientBrush",
                    "params": [
                        ("point1", "Point"),
                        ("point2", "Point"),
                        ("color1", "Color"),
                        ("color2", "Color"),
                    ],
                },
                {"entry": "ctor_006_LinearGradientBrush", "params": []},
            ],
            "methods": [
                {
                    "python": "set_sigma_bell_shape",
                    "kind": "instance",
                    "overloads": [
                        {
                            "entry": "call_000_SetSigmaBellShape",
                            "params": [("focus", "float")],
                            "result": "none",
                        },
                        {
                            "entry": "call_001_SetSigmaBellShape",
                            "params": [("focus", "float"), ("scale", "float")],
                            "result": "none",
                        },
                    ],
                },
                {
                    "python": "set_blend_triangular_shape",
                    "kind": "instance",
                    "overloads": [
                        {
                            "entry": "call_000_SetBlendTriangularShape",
                            "params": [("focus", "float")],
                            "result": "none",
                        },
                        {
                            "entry": "call_001_SetBlendTriangularShape",
                            "params": [("focus", "float"), ("scale", "float")],
                            "result": "none",
                        },
                    ],
                },
                {
                    "python": "create_with_points",
                    "kind": "static",
                    "overloads": [
                        {
                            "entry": "call_000_CreateWithPoints",
                            "params": [
                                ("point1", "Point"),
                                ("point2", "Point"),
                                ("color1", "Color"),
                                ("color2", "Color"),
                            ],
                            "result": "LinearGradientBrush",
                        },
                    ],
                },
                {
                    "python": "create_with_points_f",
                    "kind": "static",
                    "overloads": [
                        {
                            "entry": "call_000_CreateWithPointsF",
                            "params": [
                                ("point1", "PointF"),
                                ("point2", "PointF"),
                                ("color1", "Color"),
                                ("color2", "Color"),
                            ],
                            "result": "LinearGradientBrush",
                        },
                    ],
                },
                {
                    "python": "create_with_rect_colors_angle",
                    "kind": "static",
                    "overloads": [
                        {
                            "entry": "call_000_CreateWithRectColorsAngle",
                            "params": [
                                ("rect", "Rectangle"),
                                ("color1", "Color"),
                                ("color2", "Color"),
                                ("angle", "float"),
                            ],
                            "result": "LinearGradientBrush",
                        },
                    ],
                },
                {
                    "python": "create_with_rect_f_colors_angle",
                    "kind": "static",
                    "overloads": [
                        {
                            "entry": "call_000_CreateWithRectFColorsAngle",
                            "params": [
                                ("rect", "RectangleF"),
                                ("color1", "Color"),
                                ("color2", "Color"),
                                ("angle", "float"),
                            ],
                            "result": "LinearGradientBrush",
                        },
                    ],
                },
                {
                    "python": "create_with_rect_colors_angle_scalable",
                    "kind": "static",
                    "overloads": [
                        {
                            "entry": "call_000_CreateWithRectColorsAngleScalable",
                            "params": [
                                ("rect", "Rectangle"),
                                ("color1", "Color"),
                                ("color2", "Color"),
                                ("angle", "float"),
                                ("is_angle_scalable", "bool"),
                            ],
                            "result": "LinearGradientBrush",
                        },
                    ],
                },
                {
                    "python": "create_with_rect_f_colors_angle_scalable",
                    "kind": "static",
                    "overloads": [
                        {
                            "entry": "call_000_CreateWithRectFColorsAngleScalable",
                            "params": [
                                ("rect", "RectangleF"),
                                ("color1", "Color"),
                                ("color2", "Color"),
                                ("angle", "float"),
                                ("is_angle_scalable", "bool"),
                            ],
                            "result": "LinearGradientBrush",
                        },
                    ],
                },
            ],
            "properties": [
                {
                    "python": "interpolation_colors",
                    "get": "get_InterpolationColors",
                    "set": "set_InterpolationColors",
                    "value": "ColorBlend",
                },
                {
                    "python": "linear_colors",
                    "get": "get_LinearColors",
                    "set": "set_LinearColors",
                    "value": "array:625B1A7D",
                },
                {"python": "start_color", "get": "get_StartColor", "set": "set_StartColor", "value": "Color"},
                {"python": "end_color", "get": "get_EndColor", "set": "set_EndColor", "value": "Color"},
                {"python": "blend", "get": "get_Blend", "set": "set_Blend", "value": "Blend"},
            ],
            "statics": [],
        },
        {
            "name": "LinearMulticolorGradientBrush",
            "code": "E48B8C05",
            "kind": "class",
            "base": "LinearGradientBrushBase",
            "disposable": True,
            "converters": "to_python",
            "builtins": "class",
            "entry_count": 20,
            "entries": [
                ("ctor_000_LinearMulticolorGradientBrush", "handle", ()),
                ("ctor_001_LinearMulticolorGradientBrush", "handle", ("variant", "variant")),
                ("ctor_002_LinearMulticolorGradientBrush", "handle", ("variant", "variant")),
                ("ctor_003_LinearMulticolorGradientBrush", "handle", ("variant", "f32")),
                ("ctor_004_LinearMulticolorGradientBrush", "handle", ("variant", "f32")),
                ("ctor_005_LinearMulticolorGradientBrush", "handle", ("variant", "f32", "i32")),
                ("ctor_006_LinearMulticolorGradientBrush", "handle", ("variant", "f32", "i32")),
                ("call_000_CreateWithPoints", "handle", ("variant", "variant")),
                ("call_000_CreateWithPointsF", "handle", ("variant", "variant")),
                ("call_000_CreateWithRect", "handle", ("variant", "f32")),
                ("call_000_CreateWithRectF", "handle", ("variant", "f32")),
                ("call_000_CreateWithRectAngleScalable", "handle", ("variant", "f32", "i32")),
                ("call_000_CreateWithRectFAngleScalable", "handle", ("variant", "f32", "i32")),
                ("get_InterpolationColors", "handle", ("self",)),
                ("set_InterpolationColors", "void", ("self", "handle")),
            ],
            "constructors": [
                {"entry": "ctor_000_LinearMulticolorGradientBrush", "params": []},
                {
                    "entry": "ctor_001_LinearMulticolorGradientBrush",
                    "params": [("point1", "Point"), ("point2", "Point")],
                },
                {
                    "entry": "ctor_002_LinearMulticolorGradientBrush",
                    "params": [("point1", "PointF"), ("point2", "PointF")],
                },
                {
                    "entry": "ctor_003_LinearMulticolorGradientBrush",
                    "params": [("rect", "Rectangle"), ("angle", "float")],
                },
                {
                    "entry": "ctor_004_LinearMulticolorGradientBrush",
                    "params": [("rect", "RectangleF"), ("angle", "float")],
                },
                {
                    "entry": "ctor_005_LinearMulticolorGradientBrush",
                    "params": [("rect", "Rectangle"), ("angle", "float"), ("is_angle_scalable", "bool")],
                },
                {
                    "entry": "ctor_006_LinearMulticolorGradientBrush",
                    "params": [("rect", "RectangleF"), ("angle", "float"), ("is_angle_scalable", "bool")],
                },
            ],
            "methods": [
                {
                    "python": "create_with_points",
                    "kind": "static",
                    "overloads": [
                        {
                            "entry": "call_000_CreateWithPoints",
                            "params": [("point1", "Point"), ("point2", "Point")],
                            "result": "LinearMulticolorGradientBrush",
                        },
                    ],
                },
                {
                    "python": "create_with_points_f",
                    "kind": "static",
                    "overloads": [
                        {
                            "entry": "call_000_CreateWithPointsF",
                            "params": [("point1", "PointF"), ("point2", "PointF")],
                            "result": "LinearMulticolorGradientBrush",
                        },
                    ],
                },
                {
                    "python": "create_with_rect",
                    "kind": "static",
                    "overloads": [
                        {
                            "entry": "call_000_CreateWithRect",
                            "params": [("rect", "Rectangle"), ("angle", "float")],
                            "result": "LinearMulticolorGradientBrush",
                        },
                    ],
                },
                {
                    "python": "create_with_rect_f",
                    "kind": "static",
                    "overloads": [
                        {
                            "entry": "call_000_CreateWithRectF",
                            "params": [("rect", "RectangleF"), ("angle", "float")],
                            "result": "LinearMulticolorGradientBrush",
                        },
                    ],
                },
                {
                    "python": "create_with_rect_angle_scalable",
                    "kind": "static",
                    "overloads": [
                        {
                            "entry": "call_000_CreateWithRectAngleScalable",
                            "params": [
                                ("rect", "Rectangle"),
                                ("angle", "float"),
                                ("is_angle_scalable", "bool"),
                            ],
                            "result": "LinearMulticolorGradientBrush",
                        },
                    ],
                },
                {
                    "python": "create_with_rect_f_angle_scalable",
                    "kind": "static",
                    "overloads": [
                        {
                            "entry": "call_000_CreateWithRectFAngleScalable",
                            "params": [
                                ("rect", "RectangleF"),
                                ("angle", "float"),
                                ("is_angle_scalable", "bool"),
                            ],
                            "result": "LinearMulticolorGradientBrush",
                        },
                    ],
                },
            ],
            "properties": [
                {
                    "python": "interpolation_colors",
                    "get": "get_InterpolationColors",
                    "set": "set_InterpolationColors",
                    "value": "ColorBlend",
                },
            ],
            "statics": [],
        },
    ],
}
