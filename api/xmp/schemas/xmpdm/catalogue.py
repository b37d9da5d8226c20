# The managed namespace Zorvik.Imaging.Xmp.Schemas.XmpDm: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.Xmp.Schemas.XmpDm",
    "enumerations": [
        {
            "name": "ProjectType",
            "code": "705DF969",
            "base": "IntEnum",
            "underlying": "Int32",
            "converters": "both",
            "member_count": 4,
            "members": [("MOVIE", 0), ("STILL", 1), ("AUDIO", 2), ("CUSTOM", 3)],
        },
    ],
    "types": [
        {
            # Named instances: each read is a new object over the managed getter's value.
            "name": "AudioChannelType",
            "code": "A84148C9",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "entry_count": 11,
            "entries": [
                ("getsa_Mono", "handle", ()),
                ("getsa_Stereo", "handle", ()),
                ("getsa_Audio51", "handle", ()),
                ("getsa_Audio71", "handle", ()),
                ("getsa_Audio16Channel", "handle", ()),
                ("getsa_OtherChannel", "handle", ()),
            ],
            "constructors": [
            ],
            "methods": [
            ],
            "properties": [
            ],
            "statics": [
                {"python": "mono", "entry": "getsa_Mono", "value": "AudioChannelType"},
                {"python": "stereo", "entry": "getsa_Stereo", "value": "AudioChannelType"},
                {"python": "audio51", "entry": "getsa_Audio51", "value": "AudioChannelType"},
                {"python": "audio71", "entry": "getsa_Audio71", "value": "AudioChannelType"},
                {"python": "audio_16_channel", "entry": "getsa_Audio16Channel", "value": "AudioChannelType"},
                {"python": "other_channel", "entry": "getsa_OtherChannel", "value": "AudioChannelType"},
            ],
        },
        {
            "name": "AudioSampleType",
            "code": "956AE711",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "entry_count": 12,
            "entries": [
                ("getsa_Sample8Int", "handle", ()),
                ("getsa_Sample16Int", "handle", ()),
                ("getsa_Sample24Int", "handle", ()),
                ("getsa_Sample32Int", "handle", ()),
                ("getsa_Sample32Float", "handle", ()),
                ("getsa_Compressed", "handle", ()),
                ("getsa_Packed", "handle", ()),
            ],
            "constructors": [
            ],
            "methods": [
            ],
            "properties": [
            ],
            "statics": [
                {"python": "sample_8_int", "entry": "getsa_Sample8Int", "value": "AudioSampleType"},
                {"python": "sample_16_int", "entry": "getsa_Sample16Int", "value": "AudioSampleType"},
                {"python": "sample_24_int", "entry": "getsa_Sample24Int", "value": "AudioSampleType"},
                {"python": "sample_32_int", "entry": "getsa_Sample32Int", "value": "AudioSampleType"},
                {"python": "sample_32_float", "entry": "getsa_Sample32Float", "value": "AudioSampleType"},
                {"python": "compressed", "entry": "getsa_Compressed", "value": "AudioSampleType"},
                {"python": "packed", "entry": "getsa_Packed", "value": "AudioSampleType"},
            ],
        },
        {
            "name": "TimeFormat",
            "code": "B3AAF405",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "entry_count": 16,
            "entries": [
                ("call_000_Equals", "i32", ("self", "handle")),
                ("getsa_Timecode24", "handle", ()),
                ("getsa_Timecode25", "handle", ()),
                ("getsa_DropTimecode2997", "handle", ()),
                ("getsa_NonDropTimecode2997", "handle", ()),
                ("getsa_Timecode30", "handle", ()),
                ("getsa_Timecode50", "handle", ()),
                ("getsa_DropTimecode5994", "handle", ()),
                ("getsa_NonDropTimecode5994", "handle", ()),
                ("getsa_Timecode60", "handle", ()),
                ("getsa_Timecode23976", "handle", ()),
            ],
            "constructors": [
            ],
            "methods": [
                {"python": "equals", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_Equals", "params": [("other", "TimeFormat")], "result": "bool"},
                 ],
                },
            ],
            "properties": [
            ],
            "statics": [
                {"python": "timecode24", "entry": "getsa_Timecode24", "value": "TimeFormat"},
                {"python": "timecode25", "entry": "getsa_Timecode25", "value": "TimeFormat"},
                {"python": "drop_timecode2997", "entry": "getsa_DropTimecode2997", "value": "TimeFormat"},
                {"python": "non_drop_timecode2997", "entry": "getsa_NonDropTimecode2997", "value": "TimeFormat"},
                {"python": "timecode30", "entry": "getsa_Timecode30", "value": "TimeFormat"},
                {"python": "timecode50", "entry": "getsa_Timecode50", "value": "TimeFormat"},
                {"python": "drop_timecode5994", "entry": "getsa_DropTimecode5994", "value": "TimeFormat"},
                {"python": "non_drop_timecode5994", "entry": "getsa_NonDropTimecode5994", "value": "TimeFormat"},
                {"python": "timecode60", "entry": "getsa_Timecode60", "value": "TimeFormat"},
                {"python": "timecode23976", "entry": "getsa_Timecode23976", "value": "TimeFormat"},
            ],
        },
        {
            "name": "ProjectLink",
            "code": "08283854",
            "kind": "class",
            "base": "XmpTypeBase",
            "converters": "none",
            "builtins": "class",
            "entry_count": 11,
            "entries": [
                ("ctor_000_ProjectLink", "handle", ()),
                ("call_000_GetXmpRepresentation", "object", ("self",)),
                ("get_Path", "object", ("self",)),
                ("set_Path", "void", ("self", "string")),
                ("get_Type", "i32", ("self",)),
                ("set_Type", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_ProjectLink", "params": []},
            ],
            "methods": [
                {"python": "get_xmp_representation", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_GetXmpRepresentation", "params": [], "result": "object"},
                 ],
                },
            ],
            "properties": [
                {"python": "path", "get": "get_Path", "set": "set_Path", "value": "object", "set_value": "string"},
                {"python": "type", "get": "get_Type", "set": "set_Type", "value": "ProjectType"},
            ],
            "statics": [
            ],
        },
        {
            "name": "Time",
            "code": "A09252C9",
            "kind": "class",
            "base": "XmpTypeBase",
            "converters": "to_managed",
            "builtins": "class",
            "entry_count": 11,
            "entries": [
                ("ctor_000_Time", "handle", ("handle", "i32")),
                ("call_000_GetXmpRepresentation", "object", ("self",)),
                ("get_Scale", "handle", ("self",)),
                ("set_Scale", "void", ("self", "handle")),
                ("get_Value", "i32", ("self",)),
                ("set_Value", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_Time", "params": [("scale", "Rational"), ("value", "int32")]},
            ],
            "methods": [
                {"python": "get_xmp_representation", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_GetXmpRepresentation", "params": [], "result": "object"},
                 ],
                },
            ],
            "properties": [
                {"python": "scale", "get": "get_Scale", "set": "set_Scale", "value": "Rational"},
                {"python": "value", "get": "get_Value", "set": "set_Value", "value": "int32"},
            ],
            "statics": [
            ],
        },
        {
            "name": "Timecode",
            "code": "BD7FFB46",
            "kind": "class",
            "base": "XmpTypeBase",
            "converters": "to_managed",
            "builtins": "class",
            "entry_count": 12,
            "entries": [
                ("ctor_000_Timecode", "handle", ("handle", "string")),
                ("call_000_GetXmpRepresentation", "object", ("self",)),
                ("call_000_Equals", "i32", ("self", "handle")),
                ("get_Format", "handle", ("self",)),
                ("set_Format", "void", ("self", "handle")),
                ("get_TimeValue", "object", ("self",)),
                ("set_TimeValue", "void", ("self", "string")),
            ],
            "constructors": [
                {"entry": "ctor_000_Timecode", "params": [("format", "TimeFormat"), ("time_value", "string")]},
            ],
            "methods": [
                {"python": "get_xmp_representation", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_GetXmpRepresentation", "params": [], "result": "object"},
                 ],
                },
                {"python": "equals", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_Equals", "params": [("other", "Timecode")], "result": "bool"},
                 ],
                },
            ],
            "properties": [
                {"python": "format", "get": "get_Format", "set": "set_Format", "value": "TimeFormat"},
                {"python": "time_value", "get": "get_TimeValue", "set": "set_TimeValue", "value": "object", "set_value": "string"},
            ],
            "statics": [
            ],
        },
        {
            # set_alblum is the managed side's own spelling.
            "name": "XmpDynamicMediaPackage",
            "code": "6B6B966F",
            "kind": "class",
            "base": "XmpPackage",
            "converters": "none",
            "builtins": "class",
            "protocols": ["iterable"],
            "iter_slot": "iterable",
            "entry_count": 32,
            "entries": [
                ("ctor_000_XmpDynamicMediaPackage", "handle", ()),
                ("call_000_AddValue", "void", ("self", "string", "string")),
                ("call_000_SetAbsPeakAudioFilePath", "void", ("self", "string")),
                ("call_000_SetAlblum", "void", ("self", "string")),
                ("call_000_SetAltTapeName", "void", ("self", "string")),
                ("call_000_SetAltTimeCode", "void", ("self", "handle")),
                ("call_000_SetArtist", "void", ("self", "string")),
                ("call_000_SetAudioChannelType", "void", ("self", "handle")),
                ("call_000_SetAudioSampleRate", "void", ("self", "i32")),
                ("call_000_SetAudioSampleType", "void", ("self", "handle")),
                ("call_000_SetCameraAngle", "void", ("self", "string")),
                ("call_000_SetCameraLabel", "void", ("self", "string")),
                ("call_000_SetCameraMove", "void", ("self", "string")),
                ("call_000_SetClient", "void", ("self", "string")),
                ("call_000_SetComment", "void", ("self", "string")),
                ("call_000_SetComposer", "void", ("self", "string")),
                ("call_000_SetDirector", "void", ("self", "string")),
                ("call_000_SetDirectorPhotography", "void", ("self", "string")),
                ("call_000_SetDuration", "void", ("self", "handle")),
                ("call_000_SetEngineer", "void", ("self", "string")),
                ("call_000_SetFileDataRate", "void", ("self", "handle")),
                ("call_000_SetGenre", "void", ("self", "string")),
                ("call_000_SetGood", "void", ("self", "i32")),
                ("call_000_SetInstrument", "void", ("self", "string")),
                ("call_000_SetIntroTime", "void", ("self", "handle")),
                ("call_000_SetKey", "void", ("self", "string")),
                ("call_000_SetLogComment", "void", ("self", "string")),
            ],
            "constructors": [
                {"entry": "ctor_000_XmpDynamicMediaPackage", "params": []},
            ],
            "methods": [
                {"python": "add_value", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_AddValue", "params": [("key", "string"), ("value", "string")], "result": "none"},
                 ],
                },
                {"python": "set_abs_peak_audio_file_path", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetAbsPeakAudioFilePath", "params": [("uri", "string")], "result": "none"},
                 ],
                },
                {"python": "set_alblum", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetAlblum", "params": [("album", "string")], "result": "none"},
                 ],
                },
                {"python": "set_alt_tape_name", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetAltTapeName", "params": [("alt_tape_name", "string")], "result": "none"},
                 ],
                },
                {"python": "set_alt_time_code", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetAltTimeCode", "params": [("timecode", "Timecode")], "result": "none"},
                 ],
                },
                {"python": "set_artist", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetArtist", "params": [("artist", "string")], "result": "none"},
                 ],
                },
                {"python": "set_audio_channel_type", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetAudioChannelType", "params": [("audio_channel_type", "AudioChannelType")], "result": "none"},
                 ],
                },
                {"python": "set_audio_sample_rate", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetAudioSampleRate", "params": [("rate", "int32")], "result": "none"},
                 ],
                },
                {"python": "set_audio_sample_type", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetAudioSampleType", "params": [("audio_sample_type", "AudioSampleType")], "result": "none"},
                 ],
                },
                {"python": "set_camera_angle", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetCameraAngle", "params": [("camera_angle", "string")], "result": "none"},
                 ],
                },
                {"python": "set_camera_label", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetCameraLabel", "params": [("camera_label", "string")], "result": "none"},
                 ],
                },
                {"python": "set_camera_move", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetCameraMove", "params": [("camera_move", "string")], "result": "none"},
                 ],
                },
                {"python": "set_client", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetClient", "params": [("client", "string")], "result": "none"},
                 ],
                },
                {"python": "set_comment", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetComment", "params": [("comment", "string")], "result": "none"},
                 ],
                },
                {"python": "set_composer", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetComposer", "params": [("composer", "string")], "result": "none"},
                 ],
                },
                {"python": "set_director", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetDirector", "params": [("director", "string")], "result": "none"},
                 ],
                },
                {"python": "set_director_photography", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetDirectorPhotography", "params": [("director_photography", "string")], "result": "none"},
                 ],
                },
                {"python": "set_duration", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetDuration", "params": [("duration", "Time")], "result": "none"},
                 ],
                },
                {"python": "set_engineer", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetEngineer", "params": [("engineer", "string")], "result": "none"},
                 ],
                },
                {"python": "set_file_data_rate", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetFileDataRate", "params": [("rate", "Rational")], "result": "none"},
                 ],
                },
                {"python": "set_genre", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetGenre", "params": [("genre", "string")], "result": "none"},
                 ],
                },
                {"python": "set_good", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetGood", "params": [("good", "bool")], "result": "none"},
                 ],
                },
                {"python": "set_instrument", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetInstrument", "params": [("instrument", "string")], "result": "none"},
                 ],
                },
                {"python": "set_intro_time", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetIntroTime", "params": [("intro_time", "Time")], "result": "none"},
                 ],
                },
                {"python": "set_key", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetKey", "params": [("key", "string")], "result": "none"},
                 ],
                },
                {"python": "set_log_comment", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetLogComment", "params": [("comment", "string")], "result": "none"},
                 ],
                },
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
    ],
}
