# The managed namespace Zorvik.Imaging.FileFormats.Cdr.Objects: the object tree of a
# CDR document (containers, dictionary items, graphic objects): one dict literal,
# read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.Cdr.Objects",
    "enumerations": [],
    "types": [
        {
            # The base of every object of the tree.
            "name": "CdrObject",
            "code": "FDBFCBE0",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "base": "DisposableObject",
            "disposable": True,
            "entry_count": 9,
            "entries": [
                ("get_Parent", "handle", ("self",)),
                ("set_Parent", "void", ("self", "handle")),
                ("get_Document", "handle", ("self",)),
                ("set_Document", "void", ("self", "handle")),
            ],
            "constructors": [
            ],
            "methods": [
            ],
            "properties": [
                {"python": "parent", "get": "get_Parent", "set": "set_Parent", "value": "CdrObjectContainer"},
                {"python": "document", "get": "get_Document", "set": "set_Document", "value": "CdrDocument"},
            ],
            "statics": [
            ],
        },
        {
            # Its children come back as plain CdrObject wrappers, parent and last_child as
            # plain containers, whatever the managed class.
            "name": "CdrObjectContainer",
            "code": "C26DEA39",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "base": "CdrObject",
            "disposable": True,
            "entry_count": 14,
            "entries": [
                ("call_000_AddChildObject", "void", ("self", "handle")),
                ("call_000_InsertObject", "void", ("self", "handle")),
                ("get_Childs", "handle", ("self",)),
                ("get_LoadToLastChild", "i32", ("self",)),
                ("set_LoadToLastChild", "void", ("self", "i32")),
                ("get_LastChild", "handle", ("self",)),
                ("set_LastChild", "void", ("self", "handle")),
                ("get_Hidden", "i32", ("self",)),
                ("set_Hidden", "void", ("self", "i32")),
            ],
            "constructors": [
            ],
            "methods": [
                {"python": "add_child_object", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_AddChildObject", "params": [("cdr_object", "CdrObject")], "result": "none"},
                 ],
                },
                {"python": "insert_object", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_InsertObject", "params": [("cdr_object", "CdrObject")], "result": "none"},
                 ],
                },
            ],
            "properties": [
                {"python": "childs", "get": "get_Childs", "set": None, "value": "list:7C415AE9"},
                {"python": "load_to_last_child", "get": "get_LoadToLastChild", "set": "set_LoadToLastChild", "value": "bool"},
                {"python": "last_child", "get": "get_LastChild", "set": "set_LastChild", "value": "CdrObjectContainer"},
                {"python": "hidden", "get": "get_Hidden", "set": "set_Hidden", "value": "bool"},
            ],
            "statics": [
            ],
        },
        {
            "name": "CdrListObjects",
            "code": "D4B6AC1D",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "CdrObjectContainer",
            "disposable": True,
            "entry_count": 20,
            "entries": [
                ("ctor_000_CdrListObjects", "handle", ()),
                ("get_PageWidth", "f64", ("self",)),
                ("set_PageWidth", "void", ("self", "f64")),
                ("get_PageHeight", "f64", ("self",)),
                ("set_PageHeight", "void", ("self", "f64")),
                ("get_FillId", "i32", ("self",)),
                ("set_FillId", "void", ("self", "i32")),
                ("get_OpacityFillId", "i32", ("self",)),
                ("set_OpacityFillId", "void", ("self", "i32")),
                ("get_OutLineId", "i32", ("self",)),
                ("set_OutLineId", "void", ("self", "i32")),
                ("get_StyleId", "i32", ("self",)),
                ("set_StyleId", "void", ("self", "i32")),
                ("get_Opacity", "f64", ("self",)),
                ("set_Opacity", "void", ("self", "f64")),
            ],
            "constructors": [
                {"entry": "ctor_000_CdrListObjects", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "page_width", "get": "get_PageWidth", "set": "set_PageWidth", "value": "double"},
                {"python": "page_height", "get": "get_PageHeight", "set": "set_PageHeight", "value": "double"},
                {"python": "fill_id", "get": "get_FillId", "set": "set_FillId", "value": "int32"},
                {"python": "opacity_fill_id", "get": "get_OpacityFillId", "set": "set_OpacityFillId", "value": "int32"},
                {"python": "out_line_id", "get": "get_OutLineId", "set": "set_OutLineId", "value": "int32"},
                {"python": "style_id", "get": "get_StyleId", "set": "set_StyleId", "value": "int32"},
                {"python": "opacity", "get": "get_Opacity", "set": "set_Opacity", "value": "double"},
            ],
            "statics": [
            ],
        },
        {
            "name": "CdrStyd",
            "code": "FA9B04FB",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "CdrObjectContainer",
            "disposable": True,
            "entry_count": 6,
            "entries": [
                ("ctor_000_CdrStyd", "handle", ()),
            ],
            "constructors": [
                {"entry": "ctor_000_CdrStyd", "params": []},
            ],
            "methods": [
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
        {
            "name": "CdrUdta",
            "code": "AC89419E",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "CdrObjectContainer",
            "disposable": True,
            "entry_count": 6,
            "entries": [
                ("ctor_000_CdrUdta", "handle", ()),
            ],
            "constructors": [
                {"entry": "ctor_000_CdrUdta", "params": []},
            ],
            "methods": [
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
        {
            "name": "CdrUserPalette",
            "code": "D4D86CA5",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "CdrObjectContainer",
            "disposable": True,
            "entry_count": 6,
            "entries": [
                ("ctor_000_CdrUserPalette", "handle", ()),
            ],
            "constructors": [
                {"entry": "ctor_000_CdrUserPalette", "params": []},
            ],
            "methods": [
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
        {
            "name": "CdrVersion",
            "code": "3231ED8B",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "CdrObjectContainer",
            "disposable": True,
            "entry_count": 8,
            "entries": [
                ("ctor_000_CdrVersion", "handle", ()),
                ("get_Version", "i32", ("self",)),
                ("set_Version", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_CdrVersion", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "version", "get": "get_Version", "set": "set_Version", "value": "int32"},
            ],
            "statics": [
            ],
        },
        {
            "name": "CdrDocument",
            "code": "871ADB18",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "base": "CdrObjectContainer",
            "disposable": True,
            "entry_count": 12,
            "entries": [
                ("get_Texts", "handle", ("self",)),
                ("get_ClipIds", "handle", ("self",)),
                ("set_ClipIds", "void", ("self", "variant")),
                ("get_LastTextIndex", "i32", ("self",)),
                ("set_LastTextIndex", "void", ("self", "i32")),
                ("get_Version", "i32", ("self",)),
                ("set_Version", "void", ("self", "i32")),
            ],
            "constructors": [
            ],
            "methods": [
            ],
            "properties": [
                {"python": "texts", "get": "get_Texts", "set": None, "value": "CdrTextCollection"},
                {"python": "clip_ids", "get": "get_ClipIds", "set": "set_ClipIds", "value": "list:FAEE3A42"},
                {"python": "last_text_index", "get": "get_LastTextIndex", "set": "set_LastTextIndex", "value": "int32"},
                {"python": "version", "get": "get_Version", "set": "set_Version", "value": "int32"},
            ],
            "statics": [
            ],
        },
        {
            "name": "CdrPage",
            "code": "F3E3B156",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "CdrObjectContainer",
            "disposable": True,
            "entry_count": 8,
            "entries": [
                ("ctor_000_CdrPage", "handle", ()),
                ("get_Id", "i32", ("self",)),
                ("set_Id", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_CdrPage", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "id", "get": "get_Id", "set": "set_Id", "value": "int32"},
            ],
            "statics": [
            ],
        },
        {
            "name": "CdrBbox",
            "code": "574DA714",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "CdrObjectContainer",
            "disposable": True,
            "entry_count": 18,
            "entries": [
                ("ctor_000_CdrBbox", "handle", ()),
                ("get_X0", "f64", ("self",)),
                ("set_X0", "void", ("self", "f64")),
                ("get_Y0", "f64", ("self",)),
                ("set_Y0", "void", ("self", "f64")),
                ("get_X1", "f64", ("self",)),
                ("set_X1", "void", ("self", "f64")),
                ("get_Y1", "f64", ("self",)),
                ("set_Y1", "void", ("self", "f64")),
                ("get_X", "f64", ("self",)),
                ("get_Y", "f64", ("self",)),
                ("get_Width", "f64", ("self",)),
                ("get_Height", "f64", ("self",)),
            ],
            "constructors": [
                {"entry": "ctor_000_CdrBbox", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "x0", "get": "get_X0", "set": "set_X0", "value": "double"},
                {"python": "y0", "get": "get_Y0", "set": "set_Y0", "value": "double"},
                {"python": "x1", "get": "get_X1", "set": "set_X1", "value": "double"},
                {"python": "y1", "get": "get_Y1", "set": "set_Y1", "value": "double"},
                {"python": "x", "get": "get_X", "set": None, "value": "double"},
                {"python": "y", "get": "get_Y", "set": None, "value": "double"},
                {"python": "width", "get": "get_Width", "set": None, "value": "double"},
                {"python": "height", "get": "get_Height", "set": None, "value": "double"},
            ],
            "statics": [
            ],
        },
        {
            "name": "CdrDisp",
            "code": "E6D191E2",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "CdrObjectContainer",
            "disposable": True,
            "entry_count": 6,
            "entries": [
                ("ctor_000_CdrDisp", "handle", ()),
            ],
            "constructors": [
                {"entry": "ctor_000_CdrDisp", "params": []},
            ],
            "methods": [
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
        {
            "name": "CdrIcc",
            "code": "B94E0A44",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "CdrObjectContainer",
            "disposable": True,
            "entry_count": 6,
            "entries": [
                ("ctor_000_CdrIcc", "handle", ()),
            ],
            "constructors": [
                {"entry": "ctor_000_CdrIcc", "params": []},
            ],
            "methods": [
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
        {
            "name": "CdrFillTransform",
            "code": "23A758A3",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "CdrObjectContainer",
            "disposable": True,
            "entry_count": 8,
            "entries": [
                ("ctor_000_CdrFillTransform", "handle", ()),
                ("get_Transform", "handle", ("self",)),
                ("set_Transform", "void", ("self", "handle")),
            ],
            "constructors": [
                {"entry": "ctor_000_CdrFillTransform", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "transform", "get": "get_Transform", "set": "set_Transform", "value": "Matrix"},
            ],
            "statics": [
            ],
        },
        {
            "name": "CdrPolygonTransform",
            "code": "D898EEEF",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "CdrObjectContainer",
            "disposable": True,
            "entry_count": 16,
            "entries": [
                ("ctor_000_CdrPolygonTransform", "handle", ()),
                ("get_XRadius", "f64", ("self",)),
                ("set_XRadius", "void", ("self", "f64")),
                ("get_YRadius", "f64", ("self",)),
                ("set_YRadius", "void", ("self", "f64")),
                ("get_Position", "handle", ("self",)),
                ("set_Position", "void", ("self", "variant")),
                ("get_NumAngles", "i32", ("self",)),
                ("set_NumAngles", "void", ("self", "i32")),
                ("get_NextPoint", "i32", ("self",)),
                ("set_NextPoint", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_CdrPolygonTransform", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "x_radius", "get": "get_XRadius", "set": "set_XRadius", "value": "double"},
                {"python": "y_radius", "get": "get_YRadius", "set": "set_YRadius", "value": "double"},
                {"python": "position", "get": "get_Position", "set": "set_Position", "value": "PointD"},
                {"python": "num_angles", "get": "get_NumAngles", "set": "set_NumAngles", "value": "int32"},
                {"python": "next_point", "get": "get_NextPoint", "set": "set_NextPoint", "value": "int32"},
            ],
            "statics": [
            ],
        },
        {
            "name": "CdrFlgs",
            "code": "46AC3C1E",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "CdrObject",
            "disposable": True,
            "entry_count": 8,
            "entries": [
                ("ctor_000_CdrFlgs", "handle", ()),
                ("get_Value", "i32", ("self",)),
                ("set_Value", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_CdrFlgs", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "value", "get": "get_Value", "set": "set_Value", "value": "int32"},
            ],
            "statics": [
            ],
        },
        {
            "name": "CdrMcfg",
            "code": "8FC21CFE",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "CdrObject",
            "disposable": True,
            "entry_count": 10,
            "entries": [
                ("ctor_000_CdrMcfg", "handle", ()),
                ("get_Width", "f64", ("self",)),
                ("set_Width", "void", ("self", "f64")),
                ("get_Height", "f64", ("self",)),
                ("set_Height", "void", ("self", "f64")),
            ],
            "constructors": [
                {"entry": "ctor_000_CdrMcfg", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "width", "get": "get_Width", "set": "set_Width", "value": "double"},
                {"python": "height", "get": "get_Height", "set": "set_Height", "value": "double"},
            ],
            "statics": [
            ],
        },
        {
            "name": "CdrTransforms",
            "code": "573A94FA",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "CdrObject",
            "disposable": True,
            "entry_count": 8,
            "entries": [
                ("ctor_000_CdrTransforms", "handle", ()),
                ("get_Transforms", "handle", ("self",)),
                ("set_Transforms", "void", ("self", "variant")),
            ],
            "constructors": [
                {"entry": "ctor_000_CdrTransforms", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "transforms", "get": "get_Transforms", "set": "set_Transforms", "value": "list:54BE9857"},
            ],
            "statics": [
            ],
        },
        {
            "name": "CdrDictionaryItem",
            "code": "F56E23DB",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "CdrObject",
            "disposable": True,
            "entry_count": 8,
            "entries": [
                ("ctor_000_CdrDictionaryItem", "handle", ()),
                ("get_Id", "i32", ("self",)),
                ("set_Id", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_CdrDictionaryItem", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "id", "get": "get_Id", "set": "set_Id", "value": "int32"},
            ],
            "statics": [
            ],
        },
        {
            "name": "CdrGraphicObject",
            "code": "9309A0A9",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "CdrObject",
            "disposable": True,
            "entry_count": 13,
            "entries": [
                ("get_Width", "f64", ("self",)),
                ("set_Width", "void", ("self", "f64")),
                ("get_Height", "f64", ("self",)),
                ("set_Height", "void", ("self", "f64")),
                ("get_BoundsInPixels", "handle", ("self",)),
                ("set_BoundsInPixels", "void", ("self", "variant")),
                ("get_ClipId", "i16", ("self",)),
                ("set_ClipId", "void", ("self", "i16")),
            ],
            "constructors": [
            ],
            "methods": [
            ],
            "properties": [
                {"python": "width", "get": "get_Width", "set": "set_Width", "value": "double"},
                {"python": "height", "get": "get_Height", "set": "set_Height", "value": "double"},
                {"python": "bounds_in_pixels", "get": "get_BoundsInPixels", "set": "set_BoundsInPixels", "value": "RectangleF"},
                {"python": "clip_id", "get": "get_ClipId", "set": "set_ClipId", "value": "int16"},
            ],
            "statics": [
            ],
        },
        {
            "name": "CdrArrow",
            "code": "793F5C05",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "CdrDictionaryItem",
            "disposable": True,
            "entry_count": 10,
            "entries": [
                ("ctor_000_CdrArrow", "handle", ()),
                ("get_Points", "handle", ("self",)),
                ("set_Points", "void", ("self", "variant")),
                ("get_PointTypes", "object", ("self",)),
                ("set_PointTypes", "void", ("self", "bytes")),
            ],
            "constructors": [
                {"entry": "ctor_000_CdrArrow", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "points", "get": "get_Points", "set": "set_Points", "value": "array:C189B195"},
                {"python": "point_types", "get": "get_PointTypes", "set": "set_PointTypes", "value": "bytes"},
            ],
            "statics": [
            ],
        },
        {
            "name": "CdrFont",
            "code": "5B5AC389",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "CdrDictionaryItem",
            "disposable": True,
            "entry_count": 10,
            "entries": [
                ("ctor_000_CdrFont", "handle", ()),
                ("get_FontName", "object", ("self",)),
                ("set_FontName", "void", ("self", "string")),
                ("get_Encoding", "i16", ("self",)),
                ("set_Encoding", "void", ("self", "i16")),
            ],
            "constructors": [
                {"entry": "ctor_000_CdrFont", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "font_name", "get": "get_FontName", "set": "set_FontName", "value": "string"},
                {"python": "encoding", "get": "get_Encoding", "set": "set_Encoding", "value": "int16"},
            ],
            "statics": [
            ],
        },
        {
            "name": "CdrPattern",
            "code": "30EA772A",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "CdrDictionaryItem",
            "disposable": True,
            "entry_count": 10,
            "entries": [
                ("ctor_000_CdrPattern", "handle", ()),
                ("get_Width", "i32", ("self",)),
                ("set_Width", "void", ("self", "i32")),
                ("get_Height", "i32", ("self",)),
                ("set_Height", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_CdrPattern", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "width", "get": "get_Width", "set": "set_Width", "value": "int32"},
                {"python": "height", "get": "get_Height", "set": "set_Height", "value": "int32"},
            ],
            "statics": [
            ],
        },
        {
            "name": "CdrSpnd",
            "code": "39B2DE81",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "CdrDictionaryItem",
            "disposable": True,
            "entry_count": 8,
            "entries": [
                ("ctor_000_CdrSpnd", "handle", ()),
                ("get_Value", "i32", ("self",)),
                ("set_Value", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_CdrSpnd", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "value", "get": "get_Value", "set": "set_Value", "value": "int32"},
            ],
            "statics": [
            ],
        },
        {
            "name": "CdrStyle",
            "code": "2FD62678",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "base": "CdrDictionaryItem",
            "disposable": True,
            "entry_count": 29,
            "entries": [
                ("ctor_000_CdrStyle", "handle", ()),
                ("call_000_Copy", "handle", ("self",)),
                ("get_FontName", "object", ("self",)),
                ("set_FontName", "void", ("self", "string")),
                ("get_Charset", "i16", ("self",)),
                ("set_Charset", "void", ("self", "i16")),
                ("get_FontSize", "f64", ("self",)),
                ("set_FontSize", "void", ("self", "f64")),
                ("get_FontWeight", "i32", ("self",)),
                ("set_FontWeight", "void", ("self", "i32")),
                ("get_Fill", "handle", ("self",)),
                ("set_Fill", "void", ("self", "handle")),
                ("get_OutLine", "handle", ("self",)),
                ("set_OutLine", "void", ("self", "handle")),
                ("get_Align", "i32", ("self",)),
                ("set_Align", "void", ("self", "i32")),
                ("get_RightIndent", "f64", ("self",)),
                ("set_RightIndent", "void", ("self", "f64")),
                ("get_FirstIndent", "f64", ("self",)),
                ("set_FirstIndent", "void", ("self", "f64")),
                ("get_LeftIndent", "f64", ("self",)),
                ("set_LeftIndent", "void", ("self", "f64")),
                ("get_ParentId", "i32", ("self",)),
                ("set_ParentId", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_CdrStyle", "params": []},
            ],
            "methods": [
                {"python": "copy", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_Copy", "params": [], "result": "CdrStyle"},
                 ],
                },
            ],
            "properties": [
                {"python": "font_name", "get": "get_FontName", "set": "set_FontName", "value": "string"},
                {"python": "charset", "get": "get_Charset", "set": "set_Charset", "value": "int16"},
                {"python": "font_size", "get": "get_FontSize", "set": "set_FontSize", "value": "double"},
                {"python": "font_weight", "get": "get_FontWeight", "set": "set_FontWeight", "value": "int32"},
                {"python": "fill", "get": "get_Fill", "set": "set_Fill", "value": "CdrFill"},
                {"python": "out_line", "get": "get_OutLine", "set": "set_OutLine", "value": "CdrOutline"},
                {"python": "align", "get": "get_Align", "set": "set_Align", "value": "int32"},
                {"python": "right_indent", "get": "get_RightIndent", "set": "set_RightIndent", "value": "double"},
                {"python": "first_indent", "get": "get_FirstIndent", "set": "set_FirstIndent", "value": "double"},
                {"python": "left_indent", "get": "get_LeftIndent", "set": "set_LeftIndent", "value": "double"},
                {"python": "parent_id", "get": "get_ParentId", "set": "set_ParentId", "value": "int32"},
            ],
            "statics": [
            ],
        },
        {
            "name": "CdrText",
            "code": "55D6C4BC",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "base": "CdrDictionaryItem",
            "disposable": True,
            "entry_count": 14,
            "entries": [
                ("ctor_000_CdrText", "handle", ()),
                ("get_Text", "object", ("self",)),
                ("set_Text", "void", ("self", "string")),
                ("get_CharDescriptors", "object", ("self",)),
                ("set_CharDescriptors", "void", ("self", "bytes")),
                ("get_Styles", "handle", ("self",)),
                ("set_Styles", "void", ("self", "variant")),
                ("get_StyleId", "i32", ("self",)),
                ("set_StyleId", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_CdrText", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "text", "get": "get_Text", "set": "set_Text", "value": "string"},
                {"python": "char_descriptors", "get": "get_CharDescriptors", "set": "set_CharDescriptors", "value": "bytes"},
                {"python": "styles", "get": "get_Styles", "set": "set_Styles", "value": "array:1ECCFEB7"},
                {"python": "style_id", "get": "get_StyleId", "set": "set_StyleId", "value": "int32"},
            ],
            "statics": [
            ],
        },
        {
            "name": "CdrVectorPattern",
            "code": "896E57B9",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "CdrDictionaryItem",
            "disposable": True,
            "entry_count": 8,
            "entries": [
                ("ctor_000_CdrVectorPattern", "handle", ()),
                ("get_Data", "object", ("self",)),
                ("set_Data", "void", ("self", "bytes")),
            ],
            "constructors": [
                {"entry": "ctor_000_CdrVectorPattern", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "data", "get": "get_Data", "set": "set_Data", "value": "bytes"},
            ],
            "statics": [
            ],
        },
        {
            "name": "CdrFill",
            "code": "E79AFA92",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "base": "CdrDictionaryItem",
            "disposable": True,
            "entry_count": 16,
            "entries": [
                ("ctor_000_CdrFill", "handle", ()),
                ("get_FillType", "i16", ("self",)),
                ("set_FillType", "void", ("self", "i16")),
                ("get_Color1", "handle", ("self",)),
                ("set_Color1", "void", ("self", "handle")),
                ("get_Color2", "handle", ("self",)),
                ("set_Color2", "void", ("self", "handle")),
                ("get_Gradient", "handle", ("self",)),
                ("set_Gradient", "void", ("self", "handle")),
                ("get_ImageFill", "handle", ("self",)),
                ("set_ImageFill", "void", ("self", "handle")),
            ],
            "constructors": [
                {"entry": "ctor_000_CdrFill", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "fill_type", "get": "get_FillType", "set": "set_FillType", "value": "CdrFillType"},
                {"python": "color1", "get": "get_Color1", "set": "set_Color1", "value": "CdrColor"},
                {"python": "color2", "get": "get_Color2", "set": "set_Color2", "value": "CdrColor"},
                {"python": "gradient", "get": "get_Gradient", "set": "set_Gradient", "value": "CdrGradient"},
                {"python": "image_fill", "get": "get_ImageFill", "set": "set_ImageFill", "value": "CdrImageFill"},
            ],
            "statics": [
            ],
        },
        {
            # The *_type values are plain 16-bit integers.
            "name": "CdrOutline",
            "code": "58A5AD51",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "base": "CdrDictionaryItem",
            "disposable": True,
            "entry_count": 26,
            "entries": [
                ("ctor_000_CdrOutline", "handle", ()),
                ("get_LineType", "i16", ("self",)),
                ("set_LineType", "void", ("self", "i16")),
                ("get_CapsType", "i16", ("self",)),
                ("set_CapsType", "void", ("self", "i16")),
                ("get_JoinType", "i16", ("self",)),
                ("set_JoinType", "void", ("self", "i16")),
                ("get_LineWidth", "f64", ("self",)),
                ("set_LineWidth", "void", ("self", "f64")),
                ("get_Stretch", "f64", ("self",)),
                ("set_Stretch", "void", ("self", "f64")),
                ("get_Aangle", "f64", ("self",)),
                ("set_Aangle", "void", ("self", "f64")),
                ("get_Color", "handle", ("self",)),
                ("set_Color", "void", ("self", "handle")),
                ("get_DashArray", "handle", ("self",)),
                ("set_DashArray", "void", ("self", "variant")),
                ("get_StartMarkerId", "i32", ("self",)),
                ("set_StartMarkerId", "void", ("self", "i32")),
                ("get_EndMarkerId", "i32", ("self",)),
                ("set_EndMarkerId", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_CdrOutline", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "line_type", "get": "get_LineType", "set": "set_LineType", "value": "int16"},
                {"python": "caps_type", "get": "get_CapsType", "set": "set_CapsType", "value": "int16"},
                {"python": "join_type", "get": "get_JoinType", "set": "set_JoinType", "value": "int16"},
                {"python": "line_width", "get": "get_LineWidth", "set": "set_LineWidth", "value": "double"},
                {"python": "stretch", "get": "get_Stretch", "set": "set_Stretch", "value": "double"},
                {"python": "aangle", "get": "get_Aangle", "set": "set_Aangle", "value": "double"},
                {"python": "color", "get": "get_Color", "set": "set_Color", "value": "CdrColor"},
                {"python": "dash_array", "get": "get_DashArray", "set": "set_DashArray", "value": "list:1C150A13"},
                {"python": "start_marker_id", "get": "get_StartMarkerId", "set": "set_StartMarkerId", "value": "int32"},
                {"python": "end_marker_id", "get": "get_EndMarkerId", "set": "set_EndMarkerId", "value": "int32"},
            ],
            "statics": [
            ],
        },
        {
            # color_model is a plain integer, not a CdrColorModel.
            "name": "CdrBmp",
            "code": "EFA3A099",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "CdrDictionaryItem",
            "disposable": True,
            "entry_count": 18,
            "entries": [
                ("ctor_000_CdrBmp", "handle", ()),
                ("get_ColorModel", "i32", ("self",)),
                ("set_ColorModel", "void", ("self", "i32")),
                ("get_Width", "i32", ("self",)),
                ("set_Width", "void", ("self", "i32")),
                ("get_Height", "i32", ("self",)),
                ("set_Height", "void", ("self", "i32")),
                ("get_Bpp", "i32", ("self",)),
                ("set_Bpp", "void", ("self", "i32")),
                ("get_BytesPerLine", "i32", ("self",)),
                ("set_BytesPerLine", "void", ("self", "i32")),
                ("get_Palette", "handle", ("self",)),
                ("set_Palette", "void", ("self", "variant")),
            ],
            "constructors": [
                {"entry": "ctor_000_CdrBmp", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "color_model", "get": "get_ColorModel", "set": "set_ColorModel", "value": "int32"},
                {"python": "width", "get": "get_Width", "set": "set_Width", "value": "int32"},
                {"python": "height", "get": "get_Height", "set": "set_Height", "value": "int32"},
                {"python": "bpp", "get": "get_Bpp", "set": "set_Bpp", "value": "int32"},
                {"python": "bytes_per_line", "get": "get_BytesPerLine", "set": "set_BytesPerLine", "value": "int32"},
                {"python": "palette", "get": "get_Palette", "set": "set_Palette", "value": "array:1C150A13"},
            ],
            "statics": [
            ],
        },
        {
            "name": "CdrArtisticText",
            "code": "B6E48B60",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "CdrGraphicObject",
            "disposable": True,
            "entry_count": 10,
            "entries": [
                ("ctor_000_CdrArtisticText", "handle", ()),
                ("get_Origin", "handle", ("self",)),
                ("set_Origin", "void", ("self", "variant")),
                ("get_TextIndex", "i32", ("self",)),
                ("set_TextIndex", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_CdrArtisticText", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "origin", "get": "get_Origin", "set": "set_Origin", "value": "PointD"},
                {"python": "text_index", "get": "get_TextIndex", "set": "set_TextIndex", "value": "int32"},
            ],
            "statics": [
            ],
        },
        {
            "name": "CdrCurve",
            "code": "D70BB70C",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "CdrGraphicObject",
            "disposable": True,
            "entry_count": 10,
            "entries": [
                ("ctor_000_CdrCurve", "handle", ()),
                ("get_Points", "handle", ("self",)),
                ("set_Points", "void", ("self", "variant")),
                ("get_PointTypes", "object", ("self",)),
                ("set_PointTypes", "void", ("self", "bytes")),
            ],
            "constructors": [
                {"entry": "ctor_000_CdrCurve", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "points", "get": "get_Points", "set": "set_Points", "value": "array:C189B195"},
                {"python": "point_types", "get": "get_PointTypes", "set": "set_PointTypes", "value": "bytes"},
            ],
            "statics": [
            ],
        },
        {
            "name": "CdrPathObject",
            "code": "F8B2EC54",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "CdrGraphicObject",
            "disposable": True,
            "entry_count": 10,
            "entries": [
                ("ctor_000_CdrPathObject", "handle", ()),
                ("get_Points", "handle", ("self",)),
                ("set_Points", "void", ("self", "variant")),
                ("get_PointTypes", "object", ("self",)),
                ("set_PointTypes", "void", ("self", "bytes")),
            ],
            "constructors": [
                {"entry": "ctor_000_CdrPathObject", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "points", "get": "get_Points", "set": "set_Points", "value": "array:C189B195"},
                {"python": "point_types", "get": "get_PointTypes", "set": "set_PointTypes", "value": "bytes"},
            ],
            "statics": [
            ],
        },
        {
            "name": "CdrPolygon",
            "code": "4445342E",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "CdrGraphicObject",
            "disposable": True,
            "entry_count": 10,
            "entries": [
                ("ctor_000_CdrPolygon", "handle", ()),
                ("get_Points", "handle", ("self",)),
                ("set_Points", "void", ("self", "variant")),
                ("get_PointTypes", "object", ("self",)),
                ("set_PointTypes", "void", ("self", "bytes")),
            ],
            "constructors": [
                {"entry": "ctor_000_CdrPolygon", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "points", "get": "get_Points", "set": "set_Points", "value": "array:C189B195"},
                {"python": "point_types", "get": "get_PointTypes", "set": "set_PointTypes", "value": "bytes"},
            ],
            "statics": [
            ],
        },
        {
            "name": "CdrPpdt",
            "code": "807879BC",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "CdrGraphicObject",
            "disposable": True,
            "entry_count": 10,
            "entries": [
                ("ctor_000_CdrPpdt", "handle", ()),
                ("get_Points", "handle", ("self",)),
                ("set_Points", "void", ("self", "variant")),
                ("get_KnotVecor", "handle", ("self",)),
                ("set_KnotVecor", "void", ("self", "variant")),
            ],
            "constructors": [
                {"entry": "ctor_000_CdrPpdt", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "points", "get": "get_Points", "set": "set_Points", "value": "array:C189B195"},
                {"python": "knot_vecor", "get": "get_KnotVecor", "set": "set_KnotVecor", "value": "array:1C150A13"},
            ],
            "statics": [
            ],
        },
        {
            "name": "CdrEllipse",
            "code": "9A27FB2F",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "CdrGraphicObject",
            "disposable": True,
            "entry_count": 12,
            "entries": [
                ("ctor_000_CdrEllipse", "handle", ()),
                ("get_Angle1", "f64", ("self",)),
                ("set_Angle1", "void", ("self", "f64")),
                ("get_Angle2", "f64", ("self",)),
                ("set_Angle2", "void", ("self", "f64")),
                ("get_Pie", "i32", ("self",)),
                ("set_Pie", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_CdrEllipse", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "angle1", "get": "get_Angle1", "set": "set_Angle1", "value": "double"},
                {"python": "angle2", "get": "get_Angle2", "set": "set_Angle2", "value": "double"},
                {"python": "pie", "get": "get_Pie", "set": "set_Pie", "value": "bool"},
            ],
            "statics": [
            ],
        },
        {
            "name": "CdrParagraph",
            "code": "9E094898",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "CdrGraphicObject",
            "disposable": True,
            "entry_count": 8,
            "entries": [
                ("ctor_000_CdrParagraph", "handle", ()),
                ("get_TextIndex", "i32", ("self",)),
                ("set_TextIndex", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_CdrParagraph", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "text_index", "get": "get_TextIndex", "set": "set_TextIndex", "value": "int32"},
            ],
            "statics": [
            ],
        },
        {
            "name": "CdrRectangle",
            "code": "B180A052",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "base": "CdrGraphicObject",
            "disposable": True,
            "entry_count": 20,
            "entries": [
                ("ctor_000_CdrRectangle", "handle", ()),
                ("get_R3", "f64", ("self",)),
                ("set_R3", "void", ("self", "f64")),
                ("get_R2", "f64", ("self",)),
                ("set_R2", "void", ("self", "f64")),
                ("get_R1", "f64", ("self",)),
                ("set_R1", "void", ("self", "f64")),
                ("get_R0", "f64", ("self",)),
                ("set_R0", "void", ("self", "f64")),
                ("get_CornerType", "i32", ("self",)),
                ("set_CornerType", "void", ("self", "i32")),
                ("get_ScaleX", "f64", ("self",)),
                ("set_ScaleX", "void", ("self", "f64")),
                ("get_ScaleY", "f64", ("self",)),
                ("set_ScaleY", "void", ("self", "f64")),
            ],
            "constructors": [
                {"entry": "ctor_000_CdrRectangle", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "r3", "get": "get_R3", "set": "set_R3", "value": "double"},
                {"python": "r2", "get": "get_R2", "set": "set_R2", "value": "double"},
                {"python": "r1", "get": "get_R1", "set": "set_R1", "value": "double"},
                {"python": "r0", "get": "get_R0", "set": "set_R0", "value": "double"},
                {"python": "corner_type", "get": "get_CornerType", "set": "set_CornerType", "value": "int32"},
                {"python": "scale_x", "get": "get_ScaleX", "set": "set_ScaleX", "value": "double"},
                {"python": "scale_y", "get": "get_ScaleY", "set": "set_ScaleY", "value": "double"},
            ],
            "statics": [
            ],
        },
    ],
}
