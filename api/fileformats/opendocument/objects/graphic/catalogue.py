# The managed namespace Zorvik.Imaging.FileFormats.OpenDocument.Objects.Graphic: the tree of graphic objects: their
# bases, containers, shapes, paths and path commands, custom shapes, markers,
# measures and text objects.  One dict literal, read with
# ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.OpenDocument.Objects.Graphic",
    "enumerations": [],
    "types": [
        {
            # The element of the path-command arrays, whose generic code calls its converters.
            "name": "OdGraphicObject",
            "code": "DDA1DF23",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "base": "OdObject",
            "entry_count": 8,
            "entries": [
                ("ctor_000_OdGraphicObject", "handle", ("handle",)),
                ("get_AbsoluteCoordinates", "i32", ("self",)),
                ("set_AbsoluteCoordinates", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_OdGraphicObject", "params": [("parent", "OdObject")]},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "absolute_coordinates", "get": "get_AbsoluteCoordinates", "set": "set_AbsoluteCoordinates", "value": "bool"},
            ],
            "statics": [
            ],
        },
        {
            "name": "OdStyledObject",
            "code": "001042BB",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "OdGraphicObject",
            "entry_count": 10,
            "entries": [
                ("ctor_000_OdStyledObject", "handle", ("handle",)),
                ("get_Style", "handle", ("self",)),
                ("set_Style", "void", ("self", "handle")),
                ("get_Rectangle", "handle", ("self",)),
                ("set_Rectangle", "void", ("self", "variant")),
            ],
            "constructors": [
                {"entry": "ctor_000_OdStyledObject", "params": [("parent", "OdObject")]},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "style", "get": "get_Style", "set": "set_Style", "value": "OdGraphicStyle"},
                {"python": "rectangle", "get": "get_Rectangle", "set": "set_Rectangle", "value": "RectangleF"},
            ],
            "statics": [
            ],
        },
        {
            "name": "OdPage",
            "code": "ED919428",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "OdGraphicObject",
            "entry_count": 12,
            "entries": [
                ("ctor_000_OdPage", "handle", ("handle",)),
                ("get_Name", "object", ("self",)),
                ("set_Name", "void", ("self", "string")),
                ("get_MasterPageName", "object", ("self",)),
                ("set_MasterPageName", "void", ("self", "string")),
                ("get_StyleName", "object", ("self",)),
                ("set_StyleName", "void", ("self", "string")),
            ],
            "constructors": [
                {"entry": "ctor_000_OdPage", "params": [("parent", "OdObject")]},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "name", "get": "get_Name", "set": "set_Name", "value": "string"},
                {"python": "master_page_name", "get": "get_MasterPageName", "set": "set_MasterPageName", "value": "string"},
                {"python": "style_name", "get": "get_StyleName", "set": "set_StyleName", "value": "string"},
            ],
            "statics": [
            ],
        },
        {
            "name": "OdListItem",
            "code": "D97267BF",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "OdGraphicObject",
            "entry_count": 6,
            "entries": [
                ("ctor_000_OdListItem", "handle", ("handle",)),
            ],
            "constructors": [
                {"entry": "ctor_000_OdListItem", "params": [("parent", "OdObject")]},
            ],
            "methods": [
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
        {
            "name": "OdImageObject",
            "code": "ECC32A6B",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "OdGraphicObject",
            "entry_count": 12,
            "entries": [
                ("ctor_000_OdImageObject", "handle", ("handle",)),
                ("get_Rectangle", "handle", ("self",)),
                ("set_Rectangle", "void", ("self", "variant")),
                ("get_ImageLink", "object", ("self",)),
                ("set_ImageLink", "void", ("self", "string")),
                ("get_Bitmap", "object", ("self",)),
                ("set_Bitmap", "void", ("self", "bytes")),
            ],
            "constructors": [
                {"entry": "ctor_000_OdImageObject", "params": [("parent", "OdObject")]},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "rectangle", "get": "get_Rectangle", "set": "set_Rectangle", "value": "RectangleF"},
                {"python": "image_link", "get": "get_ImageLink", "set": "set_ImageLink", "value": "string"},
                {"python": "bitmap", "get": "get_Bitmap", "set": "set_Bitmap", "value": "bytes"},
            ],
            "statics": [
            ],
        },
        {
            "name": "OdContainer",
            "code": "39CCF643",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "OdStyledObject",
            "entry_count": 6,
            "entries": [
                ("ctor_000_OdContainer", "handle", ("handle",)),
            ],
            "constructors": [
                {"entry": "ctor_000_OdContainer", "params": [("parent", "OdObject")]},
            ],
            "methods": [
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
        {
            "name": "OdFrame",
            "code": "F36FC1EE",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "OdStyledObject",
            "entry_count": 6,
            "entries": [
                ("ctor_000_OdFrame", "handle", ("handle",)),
            ],
            "constructors": [
                {"entry": "ctor_000_OdFrame", "params": [("parent", "OdObject")]},
            ],
            "methods": [
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
        {
            "name": "OdList",
            "code": "744B21D7",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "OdStyledObject",
            "entry_count": 6,
            "entries": [
                ("ctor_000_OdList", "handle", ("handle",)),
            ],
            "constructors": [
                {"entry": "ctor_000_OdList", "params": [("parent", "OdObject")]},
            ],
            "methods": [
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
        {
            "name": "OdAngleEllipse",
            "code": "450C5075",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "OdStyledObject",
            "entry_count": 14,
            "entries": [
                ("ctor_000_OdAngleEllipse", "handle", ("handle",)),
                ("get_StartAngle", "f32", ("self",)),
                ("set_StartAngle", "void", ("self", "f32")),
                ("get_EndAngle", "f32", ("self",)),
                ("set_EndAngle", "void", ("self", "f32")),
                ("get_Closed", "i32", ("self",)),
                ("set_Closed", "void", ("self", "i32")),
                ("get_Kind", "i32", ("self",)),
                ("set_Kind", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_OdAngleEllipse", "params": [("parent", "OdObject")]},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "start_angle", "get": "get_StartAngle", "set": "set_StartAngle", "value": "float"},
                {"python": "end_angle", "get": "get_EndAngle", "set": "set_EndAngle", "value": "float"},
                {"python": "closed", "get": "get_Closed", "set": "set_Closed", "value": "bool"},
                {"python": "kind", "get": "get_Kind", "set": "set_Kind", "value": "OdObjectKind"},
            ],
            "statics": [
            ],
        },
        {
            "name": "OdCircle",
            "code": "F44556C8",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "OdAngleEllipse",
            "entry_count": 6,
            "entries": [
                ("ctor_000_OdCircle", "handle", ("handle",)),
            ],
            "constructors": [
                {"entry": "ctor_000_OdCircle", "params": [("parent", "OdObject")]},
            ],
            "methods": [
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
        {
            # is_elliptical_qundrant_x/_y spelled as the managed properties are.
            "name": "OdArc",
            "code": "4E86F7BC",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "OdGraphicObject",
            "entry_count": 22,
            "entries": [
                ("ctor_000_OdArc", "handle", ("handle",)),
                ("get_IsArcTo", "i32", ("self",)),
                ("set_IsArcTo", "void", ("self", "i32")),
                ("get_IsEllipticalQundrantX", "i32", ("self",)),
                ("set_IsEllipticalQundrantX", "void", ("self", "i32")),
                ("get_IsEllipticalQundrantY", "i32", ("self",)),
                ("set_IsEllipticalQundrantY", "void", ("self", "i32")),
                ("get_ClockWise", "i32", ("self",)),
                ("set_ClockWise", "void", ("self", "i32")),
                ("get_Point1", "handle", ("self",)),
                ("set_Point1", "void", ("self", "variant")),
                ("get_Point2", "handle", ("self",)),
                ("set_Point2", "void", ("self", "variant")),
                ("get_Point3", "handle", ("self",)),
                ("set_Point3", "void", ("self", "variant")),
                ("get_Point4", "handle", ("self",)),
                ("set_Point4", "void", ("self", "variant")),
            ],
            "constructors": [
                {"entry": "ctor_000_OdArc", "params": [("parent", "OdObject")]},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "is_arc_to", "get": "get_IsArcTo", "set": "set_IsArcTo", "value": "bool"},
                {"python": "is_elliptical_qundrant_x", "get": "get_IsEllipticalQundrantX", "set": "set_IsEllipticalQundrantX", "value": "bool"},
                {"python": "is_elliptical_qundrant_y", "get": "get_IsEllipticalQundrantY", "set": "set_IsEllipticalQundrantY", "value": "bool"},
                {"python": "clock_wise", "get": "get_ClockWise", "set": "set_ClockWise", "value": "bool"},
                {"python": "point1", "get": "get_Point1", "set": "set_Point1", "value": "PointF"},
                {"python": "point2", "get": "get_Point2", "set": "set_Point2", "value": "PointF"},
                {"python": "point3", "get": "get_Point3", "set": "set_Point3", "value": "PointF"},
                {"python": "point4", "get": "get_Point4", "set": "set_Point4", "value": "PointF"},
            ],
            "statics": [
            ],
        },
        {
            # Spelled as the managed type is.
            "name": "OdEllipticalQundrant",
            "code": "F6B50976",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "OdGraphicObject",
            "entry_count": 10,
            "entries": [
                ("ctor_000_OdEllipticalQundrant", "handle", ("handle",)),
                ("get_Point", "handle", ("self",)),
                ("set_Point", "void", ("self", "variant")),
                ("get_AxisX", "i32", ("self",)),
                ("set_AxisX", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_OdEllipticalQundrant", "params": [("parent", "OdObject")]},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "point", "get": "get_Point", "set": "set_Point", "value": "PointF"},
                {"python": "axis_x", "get": "get_AxisX", "set": "set_AxisX", "value": "bool"},
            ],
            "statics": [
            ],
        },
        {
            "name": "OdLine",
            "code": "601685B6",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "OdStyledObject",
            "entry_count": 10,
            "entries": [
                ("ctor_000_OdLine", "handle", ("handle",)),
                ("get_Point1", "handle", ("self",)),
                ("set_Point1", "void", ("self", "variant")),
                ("get_Point2", "handle", ("self",)),
                ("set_Point2", "void", ("self", "variant")),
            ],
            "constructors": [
                {"entry": "ctor_000_OdLine", "params": [("parent", "OdObject")]},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "point1", "get": "get_Point1", "set": "set_Point1", "value": "PointF"},
                {"python": "point2", "get": "get_Point2", "set": "set_Point2", "value": "PointF"},
            ],
            "statics": [
            ],
        },
        {
            "name": "OdRectangle",
            "code": "FFB36D8E",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "OdStyledObject",
            "entry_count": 8,
            "entries": [
                ("ctor_000_OdRectangle", "handle", ("handle",)),
                ("get_CornerRadius", "f32", ("self",)),
                ("set_CornerRadius", "void", ("self", "f32")),
            ],
            "constructors": [
                {"entry": "ctor_000_OdRectangle", "params": [("parent", "OdObject")]},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "corner_radius", "get": "get_CornerRadius", "set": "set_CornerRadius", "value": "float"},
            ],
            "statics": [
            ],
        },
        {
            "name": "OdPolygon",
            "code": "5AFA5532",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "OdStyledObject",
            "entry_count": 8,
            "entries": [
                ("ctor_000_OdPolygon", "handle", ("handle",)),
                ("get_Points", "handle", ("self",)),
                ("set_Points", "void", ("self", "variant")),
            ],
            "constructors": [
                {"entry": "ctor_000_OdPolygon", "params": [("parent", "OdObject")]},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "points", "get": "get_Points", "set": "set_Points", "value": "array:A55370F3"},
            ],
            "statics": [
            ],
        },
        {
            "name": "OdPolyLine",
            "code": "3AA3D136",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "OdPolygon",
            "entry_count": 6,
            "entries": [
                ("ctor_000_OdPolyLine", "handle", ("handle",)),
            ],
            "constructors": [
                {"entry": "ctor_000_OdPolyLine", "params": [("parent", "OdObject")]},
            ],
            "methods": [
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
        {
            "name": "OdConnector",
            "code": "9DDD656F",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "OdStyledObject",
            "entry_count": 12,
            "entries": [
                ("ctor_000_OdConnector", "handle", ("handle",)),
                ("get_PathCommands", "handle", ("self",)),
                ("set_PathCommands", "void", ("self", "variant")),
                ("get_Point1", "handle", ("self",)),
                ("set_Point1", "void", ("self", "variant")),
                ("get_Point2", "handle", ("self",)),
                ("set_Point2", "void", ("self", "variant")),
            ],
            "constructors": [
                {"entry": "ctor_000_OdConnector", "params": [("parent", "OdObject")]},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "path_commands", "get": "get_PathCommands", "set": "set_PathCommands", "value": "array:D2A1E00D"},
                {"python": "point1", "get": "get_Point1", "set": "set_Point1", "value": "PointF"},
                {"python": "point2", "get": "get_Point2", "set": "set_Point2", "value": "PointF"},
            ],
            "statics": [
            ],
        },
        {
            "name": "OdPath",
            "code": "5BD47F2C",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "OdStyledObject",
            "entry_count": 16,
            "entries": [
                ("ctor_000_OdPath", "handle", ("handle",)),
                ("get_StyleName", "object", ("self",)),
                ("set_StyleName", "void", ("self", "string")),
                ("get_TextStyleName", "object", ("self",)),
                ("set_TextStyleName", "void", ("self", "string")),
                ("get_Layer", "object", ("self",)),
                ("set_Layer", "void", ("self", "string")),
                ("get_Data", "object", ("self",)),
                ("set_Data", "void", ("self", "string")),
                ("get_EnhancedPath", "handle", ("self",)),
                ("set_EnhancedPath", "void", ("self", "variant")),
            ],
            "constructors": [
                {"entry": "ctor_000_OdPath", "params": [("parent", "OdObject")]},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "style_name", "get": "get_StyleName", "set": "set_StyleName", "value": "string"},
                {"python": "text_style_name", "get": "get_TextStyleName", "set": "set_TextStyleName", "value": "string"},
                {"python": "layer", "get": "get_Layer", "set": "set_Layer", "value": "string"},
                {"python": "data", "get": "get_Data", "set": "set_Data", "value": "string"},
                {"python": "enhanced_path", "get": "get_EnhancedPath", "set": "set_EnhancedPath", "value": "array:D2A1E00D"},
            ],
            "statics": [
            ],
        },
        {
            "name": "OdMoveTo",
            "code": "FC3F0A47",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "OdGraphicObject",
            "entry_count": 8,
            "entries": [
                ("ctor_000_OdMoveTo", "handle", ("handle",)),
                ("get_Coordinates", "handle", ("self",)),
                ("set_Coordinates", "void", ("self", "variant")),
            ],
            "constructors": [
                {"entry": "ctor_000_OdMoveTo", "params": [("parent", "OdObject")]},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "coordinates", "get": "get_Coordinates", "set": "set_Coordinates", "value": "PointF"},
            ],
            "statics": [
            ],
        },
        {
            "name": "OdLineTo",
            "code": "3351FF39",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "OdGraphicObject",
            "entry_count": 12,
            "entries": [
                ("ctor_000_OdLineTo", "handle", ("handle",)),
                ("get_Coordinates", "handle", ("self",)),
                ("set_Coordinates", "void", ("self", "variant")),
                ("get_Vertical", "i32", ("self",)),
                ("set_Vertical", "void", ("self", "i32")),
                ("get_Horizontal", "i32", ("self",)),
                ("set_Horizontal", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_OdLineTo", "params": [("parent", "OdObject")]},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "coordinates", "get": "get_Coordinates", "set": "set_Coordinates", "value": "PointF"},
                {"python": "vertical", "get": "get_Vertical", "set": "set_Vertical", "value": "bool"},
                {"python": "horizontal", "get": "get_Horizontal", "set": "set_Horizontal", "value": "bool"},
            ],
            "statics": [
            ],
        },
        {
            "name": "OdCurveTo",
            "code": "4A3C3C64",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "OdGraphicObject",
            "entry_count": 8,
            "entries": [
                ("ctor_000_OdCurveTo", "handle", ("handle",)),
                ("get_Points", "handle", ("self",)),
                ("set_Points", "void", ("self", "variant")),
            ],
            "constructors": [
                {"entry": "ctor_000_OdCurveTo", "params": [("parent", "OdObject")]},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "points", "get": "get_Points", "set": "set_Points", "value": "array:A55370F3"},
            ],
            "statics": [
            ],
        },
        {
            "name": "OdShortCurveTo",
            "code": "38EEDA9B",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "OdCurveTo",
            "entry_count": 6,
            "entries": [
                ("ctor_000_OdShortCurveTo", "handle", ("handle",)),
            ],
            "constructors": [
                {"entry": "ctor_000_OdShortCurveTo", "params": [("parent", "OdObject")]},
            ],
            "methods": [
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
        {
            "name": "OdClosePath",
            "code": "3515C7C7",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "OdGraphicObject",
            "entry_count": 6,
            "entries": [
                ("ctor_000_OdClosePath", "handle", ("handle",)),
            ],
            "constructors": [
                {"entry": "ctor_000_OdClosePath", "params": [("parent", "OdObject")]},
            ],
            "methods": [
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
        {
            "name": "OdEndPath",
            "code": "CC1A7823",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "OdGraphicObject",
            "entry_count": 8,
            "entries": [
                ("ctor_000_OdEndPath", "handle", ("handle",)),
                ("get_Fill", "i32", ("self",)),
                ("set_Fill", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_OdEndPath", "params": [("parent", "OdObject")]},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "fill", "get": "get_Fill", "set": "set_Fill", "value": "bool"},
            ],
            "statics": [
            ],
        },
        {
            "name": "OdNoFillPath",
            "code": "E59FDBDC",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "OdGraphicObject",
            "entry_count": 6,
            "entries": [
                ("ctor_000_OdNoFillPath", "handle", ("handle",)),
            ],
            "constructors": [
                {"entry": "ctor_000_OdNoFillPath", "params": [("parent", "OdObject")]},
            ],
            "methods": [
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
        {
            "name": "OdNoStrokePath",
            "code": "C6C7884B",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "OdGraphicObject",
            "entry_count": 6,
            "entries": [
                ("ctor_000_OdNoStrokePath", "handle", ("handle",)),
            ],
            "constructors": [
                {"entry": "ctor_000_OdNoStrokePath", "params": [("parent", "OdObject")]},
            ],
            "methods": [
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
        {
            "name": "OdCustomShape",
            "code": "32970C56",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "OdStyledObject",
            "entry_count": 12,
            "entries": [
                ("ctor_000_OdCustomShape", "handle", ("handle",)),
                ("get_StyleName", "object", ("self",)),
                ("set_StyleName", "void", ("self", "string")),
                ("get_TextStyleName", "object", ("self",)),
                ("set_TextStyleName", "void", ("self", "string")),
                ("get_Layer", "object", ("self",)),
                ("set_Layer", "void", ("self", "string")),
            ],
            "constructors": [
                {"entry": "ctor_000_OdCustomShape", "params": [("parent", "OdObject")]},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "style_name", "get": "get_StyleName", "set": "set_StyleName", "value": "string"},
                {"python": "text_style_name", "get": "get_TextStyleName", "set": "set_TextStyleName", "value": "string"},
                {"python": "layer", "get": "get_Layer", "set": "set_Layer", "value": "string"},
            ],
            "statics": [
            ],
        },
        {
            # view_box is an integer Rectangle.
            "name": "OdEnhancedGeometry",
            "code": "C24DCC22",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "OdGraphicObject",
            "entry_count": 12,
            "entries": [
                ("ctor_000_OdEnhancedGeometry", "handle", ("handle",)),
                ("get_EnhancedPath", "handle", ("self",)),
                ("set_EnhancedPath", "void", ("self", "variant")),
                ("get_ViewBox", "handle", ("self",)),
                ("set_ViewBox", "void", ("self", "variant")),
                ("get_Type", "object", ("self",)),
                ("set_Type", "void", ("self", "string")),
            ],
            "constructors": [
                {"entry": "ctor_000_OdEnhancedGeometry", "params": [("parent", "OdObject")]},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "enhanced_path", "get": "get_EnhancedPath", "set": "set_EnhancedPath", "value": "array:D2A1E00D"},
                {"python": "view_box", "get": "get_ViewBox", "set": "set_ViewBox", "value": "Rectangle"},
                {"python": "type", "get": "get_Type", "set": "set_Type", "value": "string"},
            ],
            "statics": [
            ],
        },
        {
            "name": "OdEquation",
            "code": "5A925777",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "OdGraphicObject",
            "entry_count": 12,
            "entries": [
                ("ctor_000_OdEquation", "handle", ("handle",)),
                ("get_Name", "object", ("self",)),
                ("set_Name", "void", ("self", "string")),
                ("get_Formula", "object", ("self",)),
                ("set_Formula", "void", ("self", "string")),
                ("get_Value", "f32", ("self",)),
                ("set_Value", "void", ("self", "f32")),
            ],
            "constructors": [
                {"entry": "ctor_000_OdEquation", "params": [("parent", "OdObject")]},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "name", "get": "get_Name", "set": "set_Name", "value": "string"},
                {"python": "formula", "get": "get_Formula", "set": "set_Formula", "value": "string"},
                {"python": "value", "get": "get_Value", "set": "set_Value", "value": "float"},
            ],
            "statics": [
            ],
        },
        {
            "name": "OdMarker",
            "code": "CC7B9BDE",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "base": "OdGraphicObject",
            "entry_count": 12,
            "entries": [
                ("ctor_000_OdMarker", "handle", ("handle",)),
                ("get_Rectangle", "handle", ("self",)),
                ("set_Rectangle", "void", ("self", "variant")),
                ("get_PathCommands", "handle", ("self",)),
                ("set_PathCommands", "void", ("self", "variant")),
                ("get_Name", "object", ("self",)),
                ("set_Name", "void", ("self", "string")),
            ],
            "constructors": [
                {"entry": "ctor_000_OdMarker", "params": [("parent", "OdObject")]},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "rectangle", "get": "get_Rectangle", "set": "set_Rectangle", "value": "RectangleF"},
                {"python": "path_commands", "get": "get_PathCommands", "set": "set_PathCommands", "value": "array:D2A1E00D"},
                {"python": "name", "get": "get_Name", "set": "set_Name", "value": "string"},
            ],
            "statics": [
            ],
        },
        {
            "name": "OdMeasure",
            "code": "A67EE35B",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "OdStyledObject",
            "entry_count": 14,
            "entries": [
                ("ctor_000_OdMeasure", "handle", ("handle",)),
                ("get_Point1", "handle", ("self",)),
                ("set_Point1", "void", ("self", "variant")),
                ("get_Point2", "handle", ("self",)),
                ("set_Point2", "void", ("self", "variant")),
                ("get_Point3", "handle", ("self",)),
                ("set_Point3", "void", ("self", "variant")),
                ("get_Point4", "handle", ("self",)),
                ("set_Point4", "void", ("self", "variant")),
            ],
            "constructors": [
                {"entry": "ctor_000_OdMeasure", "params": [("parent", "OdObject")]},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "point1", "get": "get_Point1", "set": "set_Point1", "value": "PointF"},
                {"python": "point2", "get": "get_Point2", "set": "set_Point2", "value": "PointF"},
                {"python": "point3", "get": "get_Point3", "set": "set_Point3", "value": "PointF"},
                {"python": "point4", "get": "get_Point4", "set": "set_Point4", "value": "PointF"},
            ],
            "statics": [
            ],
        },
        {
            # Derives from OdObject itself and takes no parent.
            "name": "OdText",
            "code": "1BEF31DA",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "OdObject",
            "entry_count": 8,
            "entries": [
                ("ctor_000_OdText", "handle", ()),
                ("get_Text", "object", ("self",)),
                ("set_Text", "void", ("self", "string")),
            ],
            "constructors": [
                {"entry": "ctor_000_OdText", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "text", "get": "get_Text", "set": "set_Text", "value": "string"},
            ],
            "statics": [
            ],
        },
        {
            "name": "OdTextBox",
            "code": "56F49650",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "OdGraphicObject",
            "entry_count": 8,
            "entries": [
                ("ctor_000_OdTextBox", "handle", ("handle",)),
                ("get_Rectangle", "handle", ("self",)),
                ("set_Rectangle", "void", ("self", "variant")),
            ],
            "constructors": [
                {"entry": "ctor_000_OdTextBox", "params": [("parent", "OdObject")]},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "rectangle", "get": "get_Rectangle", "set": "set_Rectangle", "value": "RectangleF"},
            ],
            "statics": [
            ],
        },
        {
            "name": "OdTextParagraph",
            "code": "ADC4766C",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "OdStyledObject",
            "entry_count": 8,
            "entries": [
                ("ctor_000_OdTextParagraph", "handle", ("handle",)),
                ("get_Text", "object", ("self",)),
                ("set_Text", "void", ("self", "string")),
            ],
            "constructors": [
                {"entry": "ctor_000_OdTextParagraph", "params": [("parent", "OdObject")]},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "text", "get": "get_Text", "set": "set_Text", "value": "string"},
            ],
            "statics": [
            ],
        },
        {
            "name": "OdTextSpan",
            "code": "87C7E48A",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "OdStyledObject",
            "entry_count": 8,
            "entries": [
                ("ctor_000_OdTextSpan", "handle", ("handle",)),
                ("get_Text", "object", ("self",)),
                ("set_Text", "void", ("self", "string")),
            ],
            "constructors": [
                {"entry": "ctor_000_OdTextSpan", "params": [("parent", "OdObject")]},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "text", "get": "get_Text", "set": "set_Text", "value": "string"},
            ],
            "statics": [
            ],
        },
        {
            "name": "OdTextMeasure",
            "code": "0B73C23A",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "OdStyledObject",
            "entry_count": 10,
            "entries": [
                ("ctor_000_OdTextMeasure", "handle", ("handle",)),
                ("get_Text", "object", ("self",)),
                ("set_Text", "void", ("self", "string")),
                ("get_Kind", "i32", ("self",)),
                ("set_Kind", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_OdTextMeasure", "params": [("parent", "OdObject")]},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "text", "get": "get_Text", "set": "set_Text", "value": "string"},
                {"python": "kind", "get": "get_Kind", "set": "set_Kind", "value": "OdMeasureTextKind"},
            ],
            "statics": [
            ],
        },
    ],
}
