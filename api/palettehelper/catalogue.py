# The managed namespace Zorvik.Imaging.PaletteHelper: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.PaletteHelper",
    "enumerations": [],
    "types": [
        {
            "name": "AdjustPalette",
            "code": "6570D327",
            "kind": "class",
            "base": None,
            "converters": "none",
            "builtins": "class",
            "entry_count": 7,
            "entries": [
                ("ctor_000_AdjustPalette", "handle", ()),
                ("call_000_GetCloseImagePalette", "void", ("handle", "i32", "i32", "i32", "out_variant")),
            ],
            "constructors": [
                {"entry": "ctor_000_AdjustPalette", "params": []},
            ],
            "methods": [
                {
                    "python": "get_close_image_palette",
                    "kind": "static",
                    "overloads": [
                        {
                            "entry": "call_000_GetCloseImagePalette",
                            "params": [
                                ("image", "RasterImage"),
                                ("entries_count", "int32"),
                                ("color_quantization_method", "ColorQuantizationMethod"),
                                ("color_compare_method", "ColorCompareMethod"),
                            ],
                            "result": "IColorPalette",
                        },
                    ],
                },
            ],
            "properties": [],
            "statics": [],
        },
    ],
}
