# The managed namespace Zorvik.Imaging.Masking.Options: how an image is split into objects.
# One dict literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.Masking.Options",
    "enumerations": [
        {
            "name": "DetectedObjectType",
            "code": "86823BC2",
            "base": "IntEnum",
            "underlying": "Int32",
            "converters": "both",
            "member_count": 2,
            "members": [
                ("HUMAN", 0),
                ("OTHER", 1),
            ],
        },
        {
            "name": "SegmentationMethod",
            "code": "3C8119D1",
            "base": "IntEnum",
            "underlying": "Int32",
            "converters": "both",
            "member_count": 5,
            "members": [
                ("MANUAL", 0),
                ("K_MEANS", 1),
                ("FUZZY_C_MEANS", 2),
                ("WATERSHED", 3),
                ("GRAPH_CUT", 4),
            ],
        },
    ],
    "types": [
        {
            # The managed side keeps the args object it is given, a Python implementation included.
            "name": "MaskingOptions",
            "code": "89E29309",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "entry_count": 19,
            "entries": [
                ("ctor_000_MaskingOptions", "handle", ()),
                ("get_Method", "i32", ("self",)),
                ("set_Method", "void", ("self", "i32")),
                ("get_Args", "i32", ("self", "out_variant")),
                ("set_Args", "void", ("self", "variant")),
                ("get_ExportOptions", "handle", ("self",)),
                ("set_ExportOptions", "void", ("self", "handle")),
                ("get_MaskingArea", "handle", ("self",)),
                ("set_MaskingArea", "void", ("self", "variant")),
                ("get_Decompose", "i32", ("self",)),
                ("set_Decompose", "void", ("self", "i32")),
                ("get_BackgroundReplacementColor", "handle", ("self",)),
                ("set_BackgroundReplacementColor", "void", ("self", "variant")),
                ("getsa_BackgroundObjectNumber", "i32", ()),
            ],
            "constructors": [
                {"entry": "ctor_000_MaskingOptions", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "method", "get": "get_Method", "set": "set_Method", "value": "SegmentationMethod"},
                {"python": "args", "get": "get_Args", "set": "set_Args", "value": "IMaskingArgs"},
                {"python": "export_options", "get": "get_ExportOptions", "set": "set_ExportOptions", "value": "ImageOptionsBase"},
                {"python": "masking_area", "get": "get_MaskingArea", "set": "set_MaskingArea", "value": "Rectangle"},
                {"python": "decompose", "get": "get_Decompose", "set": "set_Decompose", "value": "bool"},
                {"python": "background_replacement_color", "get": "get_BackgroundReplacementColor", "set": "set_BackgroundReplacementColor", "value": "Color"},
            ],
            "statics": [
                {"python": "BACKGROUND_OBJECT_NUMBER", "entry": "getsa_BackgroundObjectNumber", "value": "int32"},
            ],
        },
        {
            "name": "GraphCutMaskingOptions",
            "code": "5F113601",
            "kind": "class",
            "base": "MaskingOptions",
            "converters": "both",
            "builtins": "class",
            "entry_count": 8,
            "entries": [
                ("ctor_000_GraphCutMaskingOptions", "handle", ()),
                ("get_FeatheringRadius", "i32", ("self",)),
                ("set_FeatheringRadius", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_GraphCutMaskingOptions", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "feathering_radius", "get": "get_FeatheringRadius", "set": "set_FeatheringRadius", "value": "int32"},
            ],
            "statics": [
            ],
        },
        {
            # The stroke, rectangle and assumed-object members wait for the generic arrays and lists.
            "name": "AutoMaskingGraphCutOptions",
            "code": "90966BEC",
            "kind": "class",
            "base": "GraphCutMaskingOptions",
            "converters": "both",
            "builtins": "class",
            "entry_count": 13,
            "entries": [
                ("ctor_000_AutoMaskingGraphCutOptions", "handle", ()),
                ("get_DefaultForegroundStrokes", "handle", ("self",)),
                ("get_DefaultBackgroundStrokes", "handle", ("self",)),
                ("get_DefaultObjectsRectangles", "handle", ("self",)),
                ("get_AssumedObjects", "handle", ("self",)),
                ("set_AssumedObjects", "void", ("self", "variant")),
                ("get_CalculateDefaultStrokes", "i32", ("self",)),
                ("set_CalculateDefaultStrokes", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_AutoMaskingGraphCutOptions", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "default_foreground_strokes", "get": "get_DefaultForegroundStrokes", "set": None, "value": "array:1345708E"},
                {"python": "default_background_strokes", "get": "get_DefaultBackgroundStrokes", "set": None, "value": "array:1345708E"},
                {"python": "default_objects_rectangles", "get": "get_DefaultObjectsRectangles", "set": None, "value": "array:062F9082"},
                {"python": "assumed_objects", "get": "get_AssumedObjects", "set": "set_AssumedObjects", "value": "list:36D2EF95"},
                {"python": "calculate_default_strokes", "get": "get_CalculateDefaultStrokes", "set": "set_CalculateDefaultStrokes", "value": "bool"},
            ],
            "statics": [
            ],
        },
        {
            "name": "AssumedObjectData",
            "code": "D0533FD7",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "entry_count": 12,
            "entries": [
                ("ctor_000_AssumedObjectData", "handle", ()),
                ("ctor_001_AssumedObjectData", "handle", ("i32", "variant")),
                ("ctor_002_AssumedObjectData", "handle", ("string", "variant")),
                ("get_Type", "i32", ("self",)),
                ("set_Type", "void", ("self", "i32")),
                ("get_Bounds", "handle", ("self",)),
                ("set_Bounds", "void", ("self", "variant")),
            ],
            "constructors": [
                {"entry": "ctor_000_AssumedObjectData", "params": []},
                {"entry": "ctor_001_AssumedObjectData", "params": [("type", "DetectedObjectType"), ("bounds", "Rectangle")]},
                {"entry": "ctor_002_AssumedObjectData", "params": [("type", "string"), ("bounds", "Rectangle")]},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "type", "get": "get_Type", "set": "set_Type", "value": "DetectedObjectType"},
                {"python": "bounds", "get": "get_Bounds", "set": "set_Bounds", "value": "Rectangle"},
            ],
            "statics": [
            ],
        },
        {
            # A marker: Python code may stand for masking arguments.
            "name": "IMaskingArgs",
            "code": "A7AD69B4",
            "kind": "interface",
            "bases": [],
            "converters": "both",
            "builtins": "interface",
            "entry_count": 6,
            "entries": [
            ],
            "methods": [
            ],
            "properties": [
            ],
        },
        {
            "name": "AutoMaskingArgs",
            "code": "11F01351",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "implements": ["IMaskingArgs"],
            "entry_count": 18,
            "entries": [
                ("ctor_000_AutoMaskingArgs", "handle", ()),
                ("get_NumberOfObjects", "i32", ("self",)),
                ("set_NumberOfObjects", "void", ("self", "i32")),
                ("get_ObjectsRectangles", "handle", ("self",)),
                ("set_ObjectsRectangles", "void", ("self", "variant")),
                ("get_ObjectsPoints", "handle", ("self",)),
                ("set_ObjectsPoints", "void", ("self", "variant")),
                ("get_OrphanedPoints", "handle", ("self",)),
                ("set_OrphanedPoints", "void", ("self", "variant")),
                ("get_Precision", "f64", ("self",)),
                ("set_Precision", "void", ("self", "f64")),
                ("get_MaxIterationNumber", "i32", ("self",)),
                ("set_MaxIterationNumber", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_AutoMaskingArgs", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "number_of_objects", "get": "get_NumberOfObjects", "set": "set_NumberOfObjects", "value": "int32"},
                {"python": "objects_rectangles", "get": "get_ObjectsRectangles", "set": "set_ObjectsRectangles", "value": "array:062F9082"},
                {"python": "objects_points", "get": "get_ObjectsPoints", "set": "set_ObjectsPoints", "value": "array:1D8CC1EB"},
                {"python": "orphaned_points", "get": "get_OrphanedPoints", "set": "set_OrphanedPoints", "value": "array:1345708E"},
                {"python": "precision", "get": "get_Precision", "set": "set_Precision", "value": "double"},
                {"python": "max_iteration_number", "get": "get_MaxIterationNumber", "set": "set_MaxIterationNumber", "value": "int32"},
            ],
            "statics": [
            ],
        },
        {
            "name": "ManualMaskingArgs",
            "code": "0C000E54",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "implements": ["IMaskingArgs"],
            "entry_count": 8,
            "entries": [
                ("ctor_000_ManualMaskingArgs", "handle", ()),
                ("get_Mask", "handle", ("self",)),
                ("set_Mask", "void", ("self", "handle")),
            ],
            "constructors": [
                {"entry": "ctor_000_ManualMaskingArgs", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "mask", "get": "get_Mask", "set": "set_Mask", "value": "GraphicsPath"},
            ],
            "statics": [
            ],
        },
    ],
}
