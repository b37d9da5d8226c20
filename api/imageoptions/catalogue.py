# The managed namespace Zorvik.Imaging.ImageOptions: the export, rasterisation
# and multipage options; one dict literal, read with ast.literal_eval by
# tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.ImageOptions",
    "enumerations": [
        {"name": "MultiPageMode", "code": "A4BAF633", "base": "IntEnum", "underlying": "Int32", "converters": "both",
         "member_count": 5, "members": [
            ("PAGES", 0), ("TITLES", 1), ("RANGE", 2), ("TIME_INTERVAL", 3), ("ALL_PAGES", 4),
        ]},
        {"name": "PdfImageCompressionOptions", "code": "EE02DF22", "base": "IntEnum", "underlying": "Int32", "converters": "both",
         "member_count": 9, "members": [
            ("AUTO", 0), ("NONE", 1), ("RLE", 2), ("FLATE", 3), ("LZW_BASELINE_PREDICTOR", 4),
            ("LZW_OPTIMIZED_PREDICTOR", 5), ("JPEG", 6), ("CCITT3", 7), ("CCITT4", 8),
        ]},
        {"name": "PngCompressionLevel", "code": "E4CE54F4", "base": "IntEnum", "underlying": "Int32", "converters": "both",
         "member_count": 11, "members": [
            ("ZIP_LEVEL0", 0), ("ZIP_LEVEL1", 1), ("ZIP_LEVEL2", 2), ("ZIP_LEVEL3", 3), ("ZIP_LEVEL4", 4),
            ("ZIP_LEVEL5", 5), ("ZIP_LEVEL6", 6), ("ZIP_LEVEL7", 7), ("ZIP_LEVEL8", 8), ("ZIP_LEVEL9", 9),
            ("DEFLATE_RECOMENDED", 10),
        ]},
        {"name": "PositioningTypes", "code": "E7342A60", "base": "IntEnum", "underlying": "Int32", "converters": "both",
         "member_count": 3, "members": [
            ("DEFINED_BY_DOCUMENT", 0), ("DEFINED_BY_OPTIONS", 1), ("RELATIVE", 2),
        ]},
        {"name": "RenderErrorCode", "code": "5245E003", "base": "IntEnum", "underlying": "Int32", "converters": "both",
         "member_count": 5, "members": [
            ("MISSING_HEADER", 0), ("MISSING_LAYOUTS", 1), ("MISSING_BLOCKS", 2),
            ("MISSING_DIMENSION_STYLES", 3), ("MISSING_STYLES", 4),
        ]},
        {"name": "TiffOptionsError", "code": "385E1168", "base": "IntEnum", "underlying": "Int32", "converters": "none",
         "member_count": 9, "members": [
            ("NO_ERROR", 0), ("NO_COLOR_MAP", 1), ("COLOR_MAP_LENGTH_INVALID", 2),
            ("COMPRESSION_SPP_MISMATCH", 3), ("PHOTOMETRIC_COMPRESSION_MISMATCH", 4),
            ("PHOTOMETRIC_SPP_MISMATCH", 5), ("NOT_SUPPORTED_ALPHA_STORAGE", 6),
            ("PHOTOMETRIC_BITS_PER_SAMPLE_MISMATCH", 7), ("BASELINE_6_OPTIONS_MISMATCH", 8),
        ]},
        {"name": "TypeOfEntities", "code": "919F1ED5", "base": "IntEnum", "underlying": "Int32", "converters": "none",
         "member_count": 2, "members": [
            ("ENTITIES_2D", 0), ("ENTITIES_3D", 1),
        ]},
    ],
    "types": [
        {
            "name": "RenderResult",
            "code": "1EEAA3BA",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "entry_count": 10,
            "entries": [
                ("ctor_000_RenderResult", "handle", ()),
                ("get_Message", "object", ("self",)),
                ("set_Message", "void", ("self", "string")),
                ("get_RenderCode", "i32", ("self",)),
                ("set_RenderCode", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_RenderResult", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "message", "get": "get_Message", "set": "set_Message", "value": "string"},
                {"python": "render_code", "get": "get_RenderCode", "set": "set_RenderCode", "value": "RenderErrorCode"},
            ],
            "statics": [
            ],
        },
        {
            "name": "DicomOptions",
            "code": "F1FEEBAF",
            "kind": "class",
            "converters": "to_managed",
            "builtins": "class",
            "base": "ImageOptionsBase",
            "disposable": True,
            "entry_count": 10,
            "entries": [
                ("ctor_000_DicomOptions", "handle", ()),
                ("get_Compression", "handle", ("self",)),
                ("set_Compression", "void", ("self", "handle")),
                ("get_ColorType", "i32", ("self",)),
                ("set_ColorType", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_DicomOptions", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "compression", "get": "get_Compression", "set": "set_Compression", "value": "Compression"},
                {"python": "color_type", "get": "get_ColorType", "set": "set_ColorType", "value": "ColorType"},
            ],
            "statics": [
            ],
        },
        {
            "name": "VectorRasterizationOptions",
            "code": "D197B089",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "entry_count": 30,
            "entries": [
                ("ctor_000_VectorRasterizationOptions", "handle", ()),
                ("call_000_Clone", "object", ("self",)),
                ("call_000_CopyTo", "void", ("self", "handle")),
                ("get_BorderX", "f32", ("self",)),
                ("set_BorderX", "void", ("self", "f32")),
                ("get_BorderY", "f32", ("self",)),
                ("set_BorderY", "void", ("self", "f32")),
                ("get_CenterDrawing", "i32", ("self",)),
                ("set_CenterDrawing", "void", ("self", "i32")),
                ("get_PageHeight", "f32", ("self",)),
                ("set_PageHeight", "void", ("self", "f32")),
                ("get_PageSize", "handle", ("self",)),
                ("set_PageSize", "void", ("self", "variant")),
                ("get_PageWidth", "f32", ("self",)),
                ("set_PageWidth", "void", ("self", "f32")),
                ("get_BackgroundColor", "handle", ("self",)),
                ("set_BackgroundColor", "void", ("self", "variant")),
                ("get_DrawColor", "handle", ("self",)),
                ("set_DrawColor", "void", ("self", "variant")),
                ("get_SmoothingMode", "i32", ("self",)),
                ("set_SmoothingMode", "void", ("self", "i32")),
                ("get_TextRenderingHint", "i32", ("self",)),
                ("set_TextRenderingHint", "void", ("self", "i32")),
                ("get_Positioning", "i32", ("self",)),
                ("set_Positioning", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_VectorRasterizationOptions", "params": []},
            ],
            "methods": [
                {"python": "clone", "kind": "noargs", "overloads": [
                    {"entry": "call_000_Clone", "params": [], "result": "object"},
                ]},
                {"python": "copy_to", "kind": "instance", "overloads": [
                    {"entry": "call_000_CopyTo", "params": [("vector_rasterization_options", "VectorRasterizationOptions")], "result": "none"},
                ]},
            ],
            "properties": [
                {"python": "border_x", "get": "get_BorderX", "set": "set_BorderX", "value": "float"},
                {"python": "border_y", "get": "get_BorderY", "set": "set_BorderY", "value": "float"},
                {"python": "center_drawing", "get": "get_CenterDrawing", "set": "set_CenterDrawing", "value": "bool"},
                {"python": "page_height", "get": "get_PageHeight", "set": "set_PageHeight", "value": "float"},
                {"python": "page_size", "get": "get_PageSize", "set": "set_PageSize", "value": "SizeF"},
                {"python": "page_width", "get": "get_PageWidth", "set": "set_PageWidth", "value": "float"},
                {"python": "background_color", "get": "get_BackgroundColor", "set": "set_BackgroundColor", "value": "Color"},
                {"python": "draw_color", "get": "get_DrawColor", "set": "set_DrawColor", "value": "Color"},
                {"python": "smoothing_mode", "get": "get_SmoothingMode", "set": "set_SmoothingMode", "value": "SmoothingMode"},
                {"python": "text_rendering_hint", "get": "get_TextRenderingHint", "set": "set_TextRenderingHint", "value": "TextRenderingHint"},
                {"python": "positioning", "get": "get_Positioning", "set": "set_Positioning", "value": "PositioningTypes"},
            ],
            "statics": [
            ],
        },
        {
            "name": "CdrRasterizationOptions",
            "code": "3550CB22",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "base": "VectorRasterizationOptions",
            "entry_count": 10,
            "entries": [
                ("ctor_000_CdrRasterizationOptions", "handle", ()),
                ("get_ScaleX", "f32", ("self",)),
                ("set_ScaleX", "void", ("self", "f32")),
                ("get_ScaleY", "f32", ("self",)),
                ("set_ScaleY", "void", ("self", "f32")),
            ],
            "constructors": [
                {"entry": "ctor_000_CdrRasterizationOptions", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "scale_x", "get": "get_ScaleX", "set": "set_ScaleX", "value": "float"},
                {"python": "scale_y", "get": "get_ScaleY", "set": "set_ScaleY", "value": "float"},
            ],
            "statics": [
            ],
        },
        {
            "name": "CmxRasterizationOptions",
            "code": "B6BA5C1A",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "base": "VectorRasterizationOptions",
            "entry_count": 8,
            "entries": [
                ("ctor_000_CmxRasterizationOptions", "handle", ()),
                ("get_ResolutionSettings", "handle", ("self",)),
                ("set_ResolutionSettings", "void", ("self", "handle")),
            ],
            "constructors": [
                {"entry": "ctor_000_CmxRasterizationOptions", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "resolution_settings", "get": "get_ResolutionSettings", "set": "set_ResolutionSettings", "value": "ResolutionSetting"},
            ],
            "statics": [
            ],
        },
        {
            "name": "EpsRasterizationOptions",
            "code": "7E025149",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "base": "VectorRasterizationOptions",
            "entry_count": 8,
            "entries": [
                ("ctor_000_EpsRasterizationOptions", "handle", ()),
                ("get_PreviewToExport", "u64", ("self",)),
                ("set_PreviewToExport", "void", ("self", "u64")),
            ],
            "constructors": [
                {"entry": "ctor_000_EpsRasterizationOptions", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "preview_to_export", "get": "get_PreviewToExport", "set": "set_PreviewToExport", "value": "EpsPreviewFormat"},
            ],
            "statics": [
            ],
        },
        {
            "name": "OdRasterizationOptions",
            "code": "7B78F885",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "base": "VectorRasterizationOptions",
            "entry_count": 6,
            "entries": [
                ("ctor_000_OdRasterizationOptions", "handle", ()),
            ],
            "constructors": [
                {"entry": "ctor_000_OdRasterizationOptions", "params": []},
            ],
            "methods": [
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
        {
            "name": "OdgRasterizationOptions",
            "code": "6451BCCD",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "base": "OdRasterizationOptions",
            "entry_count": 6,
            "entries": [
                ("ctor_000_OdgRasterizationOptions", "handle", ()),
            ],
            "constructors": [
                {"entry": "ctor_000_OdgRasterizationOptions", "params": []},
            ],
            "methods": [
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
        {
            "name": "OtgRasterizationOptions",
            "code": "344D161C",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "base": "OdRasterizationOptions",
            "entry_count": 6,
            "entries": [
                ("ctor_000_OtgRasterizationOptions", "handle", ()),
            ],
            "constructors": [
                {"entry": "ctor_000_OtgRasterizationOptions", "params": []},
            ],
            "methods": [
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
        {
            "name": "SvgRasterizationOptions",
            "code": "8A9D42D4",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "base": "VectorRasterizationOptions",
            "entry_count": 11,
            "entries": [
                ("ctor_000_SvgRasterizationOptions", "handle", ()),
                ("call_000_CopyTo", "void", ("self", "handle")),
                ("get_ScaleX", "f32", ("self",)),
                ("set_ScaleX", "void", ("self", "f32")),
                ("get_ScaleY", "f32", ("self",)),
                ("set_ScaleY", "void", ("self", "f32")),
            ],
            "constructors": [
                {"entry": "ctor_000_SvgRasterizationOptions", "params": []},
            ],
            "methods": [
                {"python": "copy_to", "kind": "instance", "overloads": [
                    {"entry": "call_000_CopyTo", "params": [("vector_rasterization_options", "VectorRasterizationOptions")], "result": "none"},
                ]},
            ],
            "properties": [
                {"python": "scale_x", "get": "get_ScaleX", "set": "set_ScaleX", "value": "float"},
                {"python": "scale_y", "get": "get_ScaleY", "set": "set_ScaleY", "value": "float"},
            ],
            "statics": [
            ],
        },
        {
            "name": "MultiPageOptions",
            "code": "8771F77A",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "entry_count": 43,
            "entries": [
                ("ctor_000_MultiPageOptions", "handle", ()),
                ("ctor_001_MultiPageOptions", "handle", ("variant",)),
                ("ctor_002_MultiPageOptions", "handle", ("variant", "variant")),
                ("ctor_003_MultiPageOptions", "handle", ("variant",)),
                ("ctor_004_MultiPageOptions", "handle", ("variant", "variant")),
                ("ctor_005_MultiPageOptions", "handle", ("variant",)),
                ("ctor_006_MultiPageOptions", "handle", ("variant", "variant")),
                ("ctor_007_MultiPageOptions", "handle", ("handle",)),
                ("ctor_008_MultiPageOptions", "handle", ("handle", "variant")),
                ("ctor_009_MultiPageOptions", "handle", ("i32",)),
                ("ctor_010_MultiPageOptions", "handle", ("i32", "variant")),
                ("call_000_CreateWithPageNumbers", "handle", ("variant",)),
                ("call_000_CreateWithPageNumbersRect", "handle", ("variant", "variant")),
                ("call_000_CreateWithPageTitles", "handle", ("variant",)),
                ("call_000_CreateWithPageTitlesRect", "handle", ("variant", "variant")),
                ("call_000_CreateWithIntRanges", "handle", ("variant",)),
                ("call_000_CreateWithIntRangesRect", "handle", ("variant", "variant")),
                ("call_000_CreateWithIntRange", "handle", ("handle",)),
                ("call_000_CreateWithIntRangeRect", "handle", ("handle", "variant")),
                ("call_000_CreateWithPageNumber", "handle", ("i32",)),
                ("call_000_CreateWithPageNumberRect", "handle", ("i32", "variant")),
                ("call_000_InitPages", "void", ("self", "variant")),
                ("get_Pages", "handle", ("self",)),
                ("set_Pages", "void", ("self", "variant")),
                ("get_PageTitles", "handle", ("self",)),
                ("set_PageTitles", "void", ("self", "variant")),
                ("get_TimeInterval", "handle", ("self",)),
                ("set_TimeInterval", "void", ("self", "handle")),
                ("get_PageRasterizationOptions", "handle", ("self",)),
                ("set_PageRasterizationOptions", "void", ("self", "variant")),
                ("get_ExportArea", "handle", ("self",)),
                ("set_ExportArea", "void", ("self", "variant")),
                ("get_Mode", "i32", ("self",)),
                ("set_Mode", "void", ("self", "i32")),
                ("get_OutputLayersNames", "handle", ("self",)),
                ("set_OutputLayersNames", "void", ("self", "variant")),
                ("get_MergeLayers", "i32", ("self",)),
                ("set_MergeLayers", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_MultiPageOptions", "params": []},
                {"entry": "ctor_001_MultiPageOptions", "params": [("pages", "array:1C150A13")]},
                {"entry": "ctor_002_MultiPageOptions", "params": [("pages", "array:1C150A13"), ("export_area", "Rectangle")]},
                {"entry": "ctor_003_MultiPageOptions", "params": [("page_titles", "array:B3A70401")]},
                {"entry": "ctor_004_MultiPageOptions", "params": [("page_titles", "array:B3A70401"), ("export_area", "Rectangle")]},
                {"entry": "ctor_005_MultiPageOptions", "params": [("ranges", "array:B3E2D7F2")]},
                {"entry": "ctor_006_MultiPageOptions", "params": [("ranges", "array:B3E2D7F2"), ("export_area", "Rectangle")]},
                {"entry": "ctor_007_MultiPageOptions", "params": [("range", "IntRange")]},
                {"entry": "ctor_008_MultiPageOptions", "params": [("range", "IntRange"), ("export_area", "Rectangle")]},
                {"entry": "ctor_009_MultiPageOptions", "params": [("page", "int32")]},
                {"entry": "ctor_010_MultiPageOptions", "params": [("page", "int32"), ("export_area", "Rectangle")]},
            ],
            "methods": [
                {"python": "create_with_page_numbers", "kind": "static", "overloads": [
                    {"entry": "call_000_CreateWithPageNumbers", "params": [("pages", "array:1C150A13")], "result": "MultiPageOptions"},
                ]},
                {"python": "create_with_page_numbers_rect", "kind": "static", "overloads": [
                    {"entry": "call_000_CreateWithPageNumbersRect", "params": [("pages", "array:1C150A13"), ("export_area", "Rectangle")], "result": "MultiPageOptions"},
                ]},
                {"python": "create_with_page_titles", "kind": "static", "overloads": [
                    {"entry": "call_000_CreateWithPageTitles", "params": [("page_titles", "array:B3A70401")], "result": "MultiPageOptions"},
                ]},
                {"python": "create_with_page_titles_rect", "kind": "static", "overloads": [
                    {"entry": "call_000_CreateWithPageTitlesRect", "params": [("page_titles", "array:B3A70401"), ("export_area", "Rectangle")], "result": "MultiPageOptions"},
                ]},
                {"python": "create_with_int_ranges", "kind": "static", "overloads": [
                    {"entry": "call_000_CreateWithIntRanges", "params": [("ranges", "array:B3E2D7F2")], "result": "MultiPageOptions"},
                ]},
                {"python": "create_with_int_ranges_rect", "kind": "static", "overloads": [
                    {"entry": "call_000_CreateWithIntRangesRect", "params": [("ranges", "array:B3E2D7F2"), ("export_area", "Rectangle")], "result": "MultiPageOptions"},
                ]},
                {"python": "create_with_int_range", "kind": "static", "overloads": [
                    {"entry": "call_000_CreateWithIntRange", "params": [("range", "IntRange")], "result": "MultiPageOptions"},
                ]},
                {"python": "create_with_int_range_rect", "kind": "static", "overloads": [
                    {"entry": "call_000_CreateWithIntRangeRect", "params": [("range", "IntRange"), ("export_area", "Rectangle")], "result": "MultiPageOptions"},
                ]},
                {"python": "create_with_page_number", "kind": "static", "overloads": [
                    {"entry": "call_000_CreateWithPageNumber", "params": [("page", "int32")], "result": "MultiPageOptions"},
                ]},
                {"python": "create_with_page_number_rect", "kind": "static", "overloads": [
                    {"entry": "call_000_CreateWithPageNumberRect", "params": [("page", "int32"), ("export_area", "Rectangle")], "result": "MultiPageOptions"},
                ]},
                {"python": "init_pages", "kind": "instance", "overloads": [
                    {"entry": "call_000_InitPages", "params": [("ranges", "array:B3E2D7F2")], "result": "none"},
                ]},
            ],
            "properties": [
                {"python": "pages", "get": "get_Pages", "set": "set_Pages", "value": "array:1C150A13"},
                {"python": "page_titles", "get": "get_PageTitles", "set": "set_PageTitles", "value": "array:B3A70401"},
                {"python": "time_interval", "get": "get_TimeInterval", "set": "set_TimeInterval", "value": "TimeInterval"},
                {"python": "page_rasterization_options", "get": "get_PageRasterizationOptions", "set": "set_PageRasterizationOptions", "value": "array:EAF7F1FF"},
                {"python": "export_area", "get": "get_ExportArea", "set": "set_ExportArea", "value": "Rectangle"},
                {"python": "mode", "get": "get_Mode", "set": "set_Mode", "value": "MultiPageMode"},
                {"python": "output_layers_names", "get": "get_OutputLayersNames", "set": "set_OutputLayersNames", "value": "array:B3A70401"},
                {"python": "merge_layers", "get": "get_MergeLayers", "set": "set_MergeLayers", "value": "bool"},
            ],
            "statics": [
            ],
        },
        {
            "name": "DjvuMultiPageOptions",
            "code": "7260E1D6",
            "kind": "class",
            "converters": "to_python",
            "builtins": "class",
            "base": "MultiPageOptions",
            "entry_count": 22,
            "entries": [
                ("ctor_000_DjvuMultiPageOptions", "handle", ()),
                ("ctor_001_DjvuMultiPageOptions", "handle", ("variant",)),
                ("ctor_002_DjvuMultiPageOptions", "handle", ("variant", "variant")),
                ("ctor_003_DjvuMultiPageOptions", "handle", ("handle",)),
                ("ctor_004_DjvuMultiPageOptions", "handle", ("handle", "variant")),
                ("ctor_005_DjvuMultiPageOptions", "handle", ("variant",)),
                ("ctor_006_DjvuMultiPageOptions", "handle", ("variant", "variant")),
                ("ctor_007_DjvuMultiPageOptions", "handle", ("i32",)),
                ("ctor_008_DjvuMultiPageOptions", "handle", ("i32", "variant")),
                ("call_000_CreateWithPageNumbers", "handle", ("variant",)),
                ("call_000_CreateWithPageNumbersRect", "handle", ("variant", "variant")),
                ("call_000_CreateWithIntRange", "handle", ("handle",)),
                ("call_000_CreateWithIntRangeRect", "handle", ("handle", "variant")),
                ("call_000_CreateWithIntRanges", "handle", ("variant",)),
                ("call_000_CreateWithIntRangesRect", "handle", ("variant", "variant")),
                ("call_000_CreateWithPageNumber", "handle", ("i32",)),
                ("call_000_CreateWithPageNumberRect", "handle", ("i32", "variant")),
            ],
            "constructors": [
                {"entry": "ctor_000_DjvuMultiPageOptions", "params": []},
                {"entry": "ctor_001_DjvuMultiPageOptions", "params": [("pages", "array:1C150A13")]},
                {"entry": "ctor_002_DjvuMultiPageOptions", "params": [("pages", "array:1C150A13"), ("export_area", "Rectangle")]},
                {"entry": "ctor_003_DjvuMultiPageOptions", "params": [("range", "IntRange")]},
                {"entry": "ctor_004_DjvuMultiPageOptions", "params": [("range", "IntRange"), ("export_area", "Rectangle")]},
                {"entry": "ctor_005_DjvuMultiPageOptions", "params": [("ranges", "array:B3E2D7F2")]},
                {"entry": "ctor_006_DjvuMultiPageOptions", "params": [("ranges", "array:B3E2D7F2"), ("export_area", "Rectangle")]},
                {"entry": "ctor_007_DjvuMultiPageOptions", "params": [("page", "int32")]},
                {"entry": "ctor_008_DjvuMultiPageOptions", "params": [("page", "int32"), ("export_area", "Rectangle")]},
            ],
            "methods": [
                {"python": "create_with_page_numbers", "kind": "static", "overloads": [
                    {"entry": "call_000_CreateWithPageNumbers", "params": [("pages", "array:1C150A13")], "result": "DjvuMultiPageOptions"},
                ]},
                {"python": "create_with_page_numbers_rect", "kind": "static", "overloads": [
                    {"entry": "call_000_CreateWithPageNumbersRect", "params": [("pages", "array:1C150A13"), ("export_area", "Rectangle")], "result": "DjvuMultiPageOptions"},
                ]},
                {"python": "create_with_int_range", "kind": "static", "overloads": [
                    {"entry": "call_000_CreateWithIntRange", "params": [("range", "IntRange")], "result": "DjvuMultiPageOptions"},
                ]},
                {"python": "create_with_int_range_rect", "kind": "static", "overloads": [
                    {"entry": "call_000_CreateWithIntRangeRect", "params": [("range", "IntRange"), ("export_area", "Rectangle")], "result": "DjvuMultiPageOptions"},
                ]},
                {"python": "create_with_int_ranges", "kind": "static", "overloads": [
                    {"entry": "call_000_CreateWithIntRanges", "params": [("ranges", "array:B3E2D7F2")], "result": "DjvuMultiPageOptions"},
                ]},
                {"python": "create_with_int_ranges_rect", "kind": "static", "overloads": [
                    {"entry": "call_000_CreateWithIntRangesRect", "params": [("ranges", "array:B3E2D7F2"), ("export_area", "Rectangle")], "result": "DjvuMultiPageOptions"},
                ]},
                {"python": "create_with_page_number", "kind": "static", "overloads": [
                    {"entry": "call_000_CreateWithPageNumber", "params": [("page", "int32")], "result": "DjvuMultiPageOptions"},
                ]},
                {"python": "create_with_page_number_rect", "kind": "static", "overloads": [
                    {"entry": "call_000_CreateWithPageNumberRect", "params": [("page", "int32"), ("export_area", "Rectangle")], "result": "DjvuMultiPageOptions"},
                ]},
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
        {
            "name": "MultipageCreateOptions",
            "code": "83D47599",
            "kind": "class",
            "converters": "to_managed",
            "builtins": "class",
            "entry_count": 8,
            "entries": [
                ("ctor_000_MultipageCreateOptions", "handle", ()),
                ("get_PageCount", "i32", ("self",)),
                ("set_PageCount", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_MultipageCreateOptions", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "page_count", "get": "get_PageCount", "set": "set_PageCount", "value": "int32"},
            ],
            "statics": [
            ],
        },
        {
            "name": "TimeInterval",
            "code": "F7196B0C",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "entry_count": 10,
            "entries": [
                ("ctor_000_TimeInterval", "handle", ("u32", "u32")),
                ("get_From", "u32", ("self",)),
                ("set_From", "void", ("self", "u32")),
                ("get_To", "u32", ("self",)),
                ("set_To", "void", ("self", "u32")),
            ],
            "constructors": [
                {"entry": "ctor_000_TimeInterval", "params": [("from_address", "uint32"), ("to", "uint32")]},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "from_address", "get": "get_From", "set": "set_From", "value": "uint32"},
                {"python": "to", "get": "get_To", "set": "set_To", "value": "uint32"},
            ],
            "statics": [
            ],
        },
        {
            "name": "BmpOptions",
            "code": "3A0E7A3F",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "base": "ImageOptionsBase",
            "disposable": True,
            "entry_count": 11,
            "entries": [
                ("ctor_000_BmpOptions", "handle", ()),
                ("ctor_001_BmpOptions", "handle", ("handle",)),
                ("get_BitsPerPixel", "i32", ("self",)),
                ("set_BitsPerPixel", "void", ("self", "i32")),
                ("get_Compression", "u32", ("self",)),
                ("set_Compression", "void", ("self", "u32")),
            ],
            "constructors": [
                {"entry": "ctor_000_BmpOptions", "params": []},
                {"entry": "ctor_001_BmpOptions", "params": [("bmp_options", "BmpOptions")]},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "bits_per_pixel", "get": "get_BitsPerPixel", "set": "set_BitsPerPixel", "value": "int32"},
                {"python": "compression", "get": "get_Compression", "set": "set_Compression", "value": "BitmapCompression"},
            ],
            "statics": [
            ],
        },
        {
            "name": "IcoOptions",
            "code": "507BFD1A",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "base": "ImageOptionsBase",
            "disposable": True,
            "entry_count": 11,
            "entries": [
                ("ctor_000_IcoOptions", "handle", ()),
                ("ctor_001_IcoOptions", "handle", ("u64", "i32")),
                ("get_Format", "u64", ("self",)),
                ("set_Format", "void", ("self", "u64")),
                ("get_BitsPerPixel", "i32", ("self",)),
                ("set_BitsPerPixel", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_IcoOptions", "params": []},
                {"entry": "ctor_001_IcoOptions", "params": [("format", "FileFormat"), ("bits_per_pixel", "int32")]},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "format", "get": "get_Format", "set": "set_Format", "value": "FileFormat"},
                {"python": "bits_per_pixel", "get": "get_BitsPerPixel", "set": "set_BitsPerPixel", "value": "int32"},
            ],
            "statics": [
            ],
        },
        {
            "name": "TgaOptions",
            "code": "E7FC103A",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "base": "ImageOptionsBase",
            "disposable": True,
            "entry_count": 7,
            "entries": [
                ("ctor_000_TgaOptions", "handle", ()),
                ("ctor_001_TgaOptions", "handle", ("handle",)),
            ],
            "constructors": [
                {"entry": "ctor_000_TgaOptions", "params": []},
                {"entry": "ctor_001_TgaOptions", "params": [("tga_options", "TgaOptions")]},
            ],
            "methods": [
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
    ],
    # Types of later subsystems that members here use; those members join
    # the module when the type is catalogued.
    "pending": {
        "BitmapCompression": "enumeration",
        "ColorType": "enumeration",
        "Compression": "class",
        "EpsPreviewFormat": "enumeration",
    },
}
