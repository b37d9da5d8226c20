# The managed namespace Zorvik.Imaging.FileFormats.Dng.Decoder: what a DNG
# image's raw decoder read, made by the managed side only (no constructors).
# One dict literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.Dng.Decoder",
    "enumerations": [],
    "types": [
        {
            "name": "RawData",
            "code": "1195B6CA",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "entry_count": 9,
            "entries": [
                ("get_ImageDataParameters", "handle", ("self",)),
                ("set_ImageDataParameters", "void", ("self", "handle")),
                ("get_ImageOtherParameters", "handle", ("self",)),
                ("set_ImageOtherParameters", "void", ("self", "handle")),
            ],
            "constructors": [
            ],
            "methods": [
            ],
            "properties": [
                {"python": "image_data_parameters", "get": "get_ImageDataParameters", "set": "set_ImageDataParameters", "value": "ImageParameters"},
                {"python": "image_other_parameters", "get": "get_ImageOtherParameters", "set": "set_ImageOtherParameters", "value": "ImageOtherParameters"},
            ],
            "statics": [
            ],
        },
        {
            # Camera, software and raw-layout values.  is_foveon is the
            # decoder's UInt32 flag word, not a Boolean.
            "name": "ImageParameters",
            "code": "809E5543",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "entry_count": 16,
            "entries": [
                ("get_DngVersion", "u32", ("self",)),
                ("get_Description", "object", ("self",)),
                ("get_Model", "object", ("self",)),
                ("get_CameraManufacturer", "object", ("self",)),
                ("get_IsFoveon", "u32", ("self",)),
                ("get_Software", "object", ("self",)),
                ("get_RawCount", "u32", ("self",)),
                ("get_Filters", "u32", ("self",)),
                ("get_ColorsCount", "i32", ("self",)),
                ("get_XmpData", "object", ("self",)),
                ("get_TranslationCfaDng", "handle", ("self",)),
            ],
            "constructors": [
            ],
            "methods": [
            ],
            "properties": [
                {"python": "dng_version", "get": "get_DngVersion", "set": None, "value": "uint32"},
                {"python": "description", "get": "get_Description", "set": None, "value": "string"},
                {"python": "model", "get": "get_Model", "set": None, "value": "string"},
                {"python": "camera_manufacturer", "get": "get_CameraManufacturer", "set": None, "value": "string"},
                {"python": "is_foveon", "get": "get_IsFoveon", "set": None, "value": "uint32"},
                {"python": "software", "get": "get_Software", "set": None, "value": "string"},
                {"python": "raw_count", "get": "get_RawCount", "set": None, "value": "uint32"},
                {"python": "filters", "get": "get_Filters", "set": None, "value": "uint32"},
                {"python": "colors_count", "get": "get_ColorsCount", "set": None, "value": "int32"},
                {"python": "xmp_data", "get": "get_XmpData", "set": None, "value": "string"},
                {"python": "translation_cfa_dng", "get": "get_TranslationCfaDng", "set": None, "value": "array:B3A70401"},
            ],
            "statics": [
            ],
        },
        {
            # Description, artist, time stamp, exposure and GPS values.
            # timestamp is the decoder's plain Int64, not a DateTime.
            "name": "ImageOtherParameters",
            "code": "7CA30A8C",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "entry_count": 14,
            "entries": [
                ("get_Description", "object", ("self",)),
                ("get_Artist", "object", ("self",)),
                ("get_Timestamp", "i64", ("self",)),
                ("get_ShotOrder", "u32", ("self",)),
                ("get_Aperture", "f32", ("self",)),
                ("get_ShutterSpeed", "f32", ("self",)),
                ("get_GpsData", "handle", ("self",)),
                ("get_FocalLength", "f32", ("self",)),
                ("get_IsoSpeed", "f32", ("self",)),
            ],
            "constructors": [
            ],
            "methods": [
            ],
            "properties": [
                {"python": "description", "get": "get_Description", "set": None, "value": "string"},
                {"python": "artist", "get": "get_Artist", "set": None, "value": "string"},
                {"python": "timestamp", "get": "get_Timestamp", "set": None, "value": "int64"},
                {"python": "shot_order", "get": "get_ShotOrder", "set": None, "value": "uint32"},
                {"python": "aperture", "get": "get_Aperture", "set": None, "value": "float"},
                {"python": "shutter_speed", "get": "get_ShutterSpeed", "set": None, "value": "float"},
                {"python": "gps_data", "get": "get_GpsData", "set": None, "value": "array:A987E49E"},
                {"python": "focal_length", "get": "get_FocalLength", "set": None, "value": "float"},
                {"python": "iso_speed", "get": "get_IsoSpeed", "set": None, "value": "float"},
            ],
            "statics": [
            ],
        },
    ],
}
