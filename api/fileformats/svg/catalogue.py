# The managed namespace Zorvik.Imaging.FileFormats.Svg: the SVG image and
# its nodes, the colour modes and image kinds of the exporter, and the
# resource-keeper callbacks through which the exporter hands out an SVG
# document's images, fonts and text.  One dict literal, read with
# ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.Svg",
    "enumerations": [
        {
            "name": "SvgColorMode",
            "code": "710DD1EF",
            "base": "IntEnum",
            "underlying": "Int32",
            "converters": "both",
            "member_count": 5,
            "members": [
                ("GRAYSCALE", 0), ("Y_CB_CR", 1), ("CMYK", 2), ("YCCK", 3), ("RGB", 4),
            ],
        },
        {
            "name": "SvgImageType",
            "code": "C00523DA",
            "base": "IntEnum",
            "underlying": "Int32",
            "converters": "both",
            "member_count": 6,
            "members": [
                ("JPEG", 0), ("PNG", 1), ("BMP", 2), ("GIF", 3), ("TIFF", 4), ("UNKNOWN", 5),
            ],
        },
        {
            "name": "FontStoreType",
            "code": "21264B52",
            "base": "IntEnum",
            "underlying": "Int32",
            "converters": "both",
            "member_count": 3,
            "members": [
                ("NONE", 0), ("STREAM", 1), ("EMBEDDED", 2),
            ],
        },
    ],
    "types": [
        {
            # Inherited tries the generator derives: resize + VectorImage call_001_Resize + Image
            # call_000_Resize; crop + Image call_001_Crop (VectorImage's crop is the own one's twin).
            # Validity sources in order: own table, VectorImage (base), disposable protocol, Image.
            "name": "SvgImage",
            "code": "28FC7E3F",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "base": "VectorImage",
            "disposable": True,
            "entry_count": 19,
            "entries": [
                ("ctor_000_SvgImage", "handle", ("string",)),
                ("ctor_001_SvgImage", "handle", ("variant",)),
                ("ctor_002_SvgImage", "handle", ("i32", "i32")),
                ("ctor_003_SvgImage", "handle", ("handle", "i32", "i32")),
                ("call_000_Resize", "void", ("self", "i32", "i32", "i32")),
                ("call_000_Crop", "void", ("self", "variant")),
                ("call_000_CreateFromStream", "handle", ("variant",)),
                ("call_000_CacheData", "void", ("self",)),
                ("call_000_Rotate", "void", ("self", "f32")),
                ("call_000_SetPalette", "void", ("self", "variant", "i32")),
                ("call_000_GetSvgObjects", "handle", ("self",)),
                ("get_IsCached", "i32", ("self",)),
                ("get_BitsPerPixel", "i32", ("self",)),
                ("get_FileFormat", "u64", ("self",)),
            ],
            "constructors": [
                {"entry": "ctor_000_SvgImage", "params": [("path", "string")]},
                {"entry": "ctor_001_SvgImage", "params": [("stream", "stream")]},
                {"entry": "ctor_002_SvgImage", "params": [("width", "int32"), ("height", "int32")]},
                {"entry": "ctor_003_SvgImage", "params": [("svg_options", "SvgOptions"), ("width", "int32"), ("height", "int32")]},
            ],
            "methods": [
                {"python": "resize", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_Resize", "params": [("new_width", "int32"), ("new_height", "int32"), ("resize_type", "ResizeType")], "result": "none"},
                 ],
                },
                {"python": "crop", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_Crop", "params": [("rectangle", "Rectangle")], "result": "none"},
                 ],
                },
                {"python": "create_from_stream", "kind": "static",
                 "overloads": [
                    {"entry": "call_000_CreateFromStream", "params": [("stream", "stream")], "result": "SvgImage"},
                 ],
                },
                {"python": "cache_data", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_CacheData", "params": [], "result": "none"},
                 ],
                },
                {"python": "rotate", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_Rotate", "params": [("angle", "float")], "result": "none"},
                 ],
                },
                {"python": "set_palette", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetPalette", "params": [("palette", "IColorPalette"), ("update_colors", "bool")], "result": "none"},
                 ],
                },
                {"python": "get_svg_objects", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_GetSvgObjects", "params": [], "result": "array:BAB6C6E4"},
                 ],
                },
            ],
            "properties": [
                {"python": "is_cached", "get": "get_IsCached", "set": None, "value": "bool"},
                {"python": "bits_per_pixel", "get": "get_BitsPerPixel", "set": None, "value": "int32"},
                {"python": "file_format", "get": "get_FileFormat", "set": None, "value": "FileFormat"},
            ],
            "statics": [
            ],
        },
        {
            "name": "ZorvikSvgNode",
            "code": "149FBCA3",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "entry_count": 8,
            "entries": [
                ("ctor_000_ZorvikSvgNode", "handle", ()),
                ("call_000_GetPropertyValue", "object", ("self", "string")),
                ("get_SvgName", "object", ("self",)),
            ],
            "constructors": [
                {"entry": "ctor_000_ZorvikSvgNode", "params": []},
            ],
            "methods": [
                {"python": "get_property_value", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_GetPropertyValue", "params": [("name", "string")], "result": "string"},
                 ],
                },
            ],
            "properties": [
                {"python": "svg_name", "get": "get_SvgName", "set": None, "value": "string"},
            ],
            "statics": [
            ],
        },
        {
            # The exporter's callback. use_embedded_image is a by-reference
            # Boolean: a one-item list whose item the call may replace.
            "name": "ISvgResourceKeeperCallback",
            "code": "5919C175",
            "kind": "interface",
            "bases": [],
            "converters": "both",
            "builtins": "interface",
            "entry_count": 9,
            "entries": [
                ("call_000_OnImageResourceReady", "object", ("self", "bytes", "i32", "string", "i32", "out_i32")),
                ("call_000_OnFontResourceReady", "void", ("self", "handle")),
                ("call_000_OnSvgDocumentReady", "object", ("self", "bytes", "string")),
            ],
            "methods": [
                {"python": "on_image_resource_ready", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_OnImageResourceReady", "params": [("image_data", "bytes"), ("image_type", "SvgImageType"), ("suggested_file_name", "string"), ("use_embedded_image", "ref:bool")], "result": "string"},
                 ],
                },
                {"python": "on_font_resource_ready", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_OnFontResourceReady", "params": [("args", "FontStoringArgs")], "result": "none"},
                 ],
                },
                {"python": "on_svg_document_ready", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_OnSvgDocumentReady", "params": [("html_data", "bytes"), ("suggested_file_name", "string")], "result": "string"},
                 ],
                },
            ],
            "properties": [
            ],
        },
        {
            # The managed implementation; not a subclass of the interface
            # type, but accepted where one is expected.
            "name": "SvgResourceKeeperCallback",
            "code": "B85D4759",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "implements": ["ISvgResourceKeeperCallback"],
            "entry_count": 9,
            "entries": [
                ("ctor_000_SvgResourceKeeperCallback", "handle", ()),
                ("call_000_OnImageResourceReady", "object", ("self", "bytes", "i32", "string", "i32", "out_i32")),
                ("call_000_OnFontResourceReady", "void", ("self", "handle")),
                ("call_000_OnSvgDocumentReady", "object", ("self", "bytes", "string")),
            ],
            "constructors": [
                {"entry": "ctor_000_SvgResourceKeeperCallback", "params": []},
            ],
            "methods": [
                {"python": "on_image_resource_ready", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_OnImageResourceReady", "params": [("image_data", "bytes"), ("image_type", "SvgImageType"), ("suggested_file_name", "string"), ("use_embedded_image", "ref:bool")], "result": "string"},
                 ],
                },
                {"python": "on_font_resource_ready", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_OnFontResourceReady", "params": [("args", "FontStoringArgs")], "result": "none"},
                 ],
                },
                {"python": "on_svg_document_ready", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_OnSvgDocumentReady", "params": [("html_data", "bytes"), ("suggested_file_name", "string")], "result": "string"},
                 ],
                },
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
        {
            "name": "FontStoringArgs",
            "code": "DB9EA57D",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "entry_count": 16,
            "entries": [
                ("ctor_000_FontStoringArgs", "handle", ()),
                ("get_SourceFontFileName", "object", ("self",)),
                ("get_SourceFontStream", "void", ("self", "out_variant")),
                ("get_DestFontStream", "void", ("self", "out_variant")),
                ("set_DestFontStream", "void", ("self", "variant")),
                ("get_FontFileUri", "object", ("self",)),
                ("set_FontFileUri", "void", ("self", "string")),
                ("get_DisposeStream", "i32", ("self",)),
                ("set_DisposeStream", "void", ("self", "i32")),
                ("get_FontStoreType", "i32", ("self",)),
                ("set_FontStoreType", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_FontStoringArgs", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "source_font_file_name", "get": "get_SourceFontFileName", "set": None, "value": "string"},
                {"python": "source_font_stream", "get": "get_SourceFontStream", "set": None, "value": "stream"},
                {"python": "dest_font_stream", "get": "get_DestFontStream", "set": "set_DestFontStream", "value": "stream"},
                {"python": "font_file_uri", "get": "get_FontFileUri", "set": "set_FontFileUri", "value": "string"},
                {"python": "dispose_stream", "get": "get_DisposeStream", "set": "set_DisposeStream", "value": "bool"},
                {"python": "font_store_type", "get": "get_FontStoreType", "set": "set_FontStoreType", "value": "FontStoreType"},
            ],
            "statics": [
            ],
        },
    ],
}
