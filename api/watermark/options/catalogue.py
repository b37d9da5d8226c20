# The managed namespace Zorvik.Imaging.Watermark.Options: the region and method of a removal.
# One dict literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.Watermark.Options",
    "enumerations": [
    ],
    "types": [
        {
            # The point mask is a generic enumerable of points.
            "name": "WatermarkOptions",
            "code": "B5259616",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "entry_count": 9,
            "entries": [
                ("get_Mask", "i32", ("self", "out_variant")),
                ("set_Mask", "void", ("self", "variant")),
                ("get_GraphicsPathMask", "handle", ("self",)),
                ("set_GraphicsPathMask", "void", ("self", "handle")),
            ],
            "constructors": [
            ],
            "methods": [
            ],
            "properties": [
                {"python": "mask", "get": "get_Mask", "set": "set_Mask", "value": "iterable:1345708E"},
                {"python": "graphics_path_mask", "get": "get_GraphicsPathMask", "set": "set_GraphicsPathMask", "value": "GraphicsPath"},
            ],
            "statics": [
            ],
        },
        {
            # Made from an array of points or from a graphics path.
            "name": "ContentAwareFillWatermarkOptions",
            "code": "4BC513D4",
            "kind": "class",
            "base": "WatermarkOptions",
            "converters": "both",
            "builtins": "class",
            "entry_count": 13,
            "entries": [
                ("ctor_000_ContentAwareFillWatermarkOptions", "handle", ("variant",)),
                ("ctor_001_ContentAwareFillWatermarkOptions", "handle", ("handle",)),
                ("get_PatchSize", "u8", ("self",)),
                ("set_PatchSize", "void", ("self", "u8")),
                ("get_MaxPaintingAttempts", "i32", ("self",)),
                ("set_MaxPaintingAttempts", "void", ("self", "i32")),
                ("get_InterestArea", "handle", ("self",)),
                ("set_InterestArea", "void", ("self", "variant")),
            ],
            "constructors": [
                {"entry": "ctor_000_ContentAwareFillWatermarkOptions", "params": [("mask", "array:1345708E")]},
                {"entry": "ctor_001_ContentAwareFillWatermarkOptions", "params": [("mask", "GraphicsPath")]},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "patch_size", "get": "get_PatchSize", "set": "set_PatchSize", "value": "uint8"},
                {"python": "max_painting_attempts", "get": "get_MaxPaintingAttempts", "set": "set_MaxPaintingAttempts", "value": "int32"},
                {"python": "interest_area", "get": "get_InterestArea", "set": "set_InterestArea", "value": "Rectangle"},
            ],
            "statics": [
            ],
        },
        {
            "name": "TeleaWatermarkOptions",
            "code": "1C05BB98",
            "kind": "class",
            "base": "WatermarkOptions",
            "converters": "both",
            "builtins": "class",
            "entry_count": 9,
            "entries": [
                ("ctor_000_TeleaWatermarkOptions", "handle", ("variant",)),
                ("ctor_001_TeleaWatermarkOptions", "handle", ("handle",)),
                ("get_HalfPatchSize", "i32", ("self",)),
                ("set_HalfPatchSize", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_TeleaWatermarkOptions", "params": [("mask", "array:1345708E")]},
                {"entry": "ctor_001_TeleaWatermarkOptions", "params": [("mask", "GraphicsPath")]},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "half_patch_size", "get": "get_HalfPatchSize", "set": "set_HalfPatchSize", "value": "int32"},
            ],
            "statics": [
            ],
        },
    ],
}
