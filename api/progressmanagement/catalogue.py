# The managed namespace Zorvik.Imaging.ProgressManagement: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.ProgressManagement",
    "enumerations": [
        {
            "name": "EventType",
            "code": "C905CF12",
            "base": "IntEnum",
            "underlying": "Int32",
            "converters": "both",
            "member_count": 6,
            "members": [
                ("RELATIVE_PROGRESS", 0),
                ("STAGE_CHANGE", 1),
                ("INITIALIZATION", 2),
                ("PRE_PROCESSING", 3),
                ("PROCESSING", 4),
                ("FINALIZATION", 5),
            ],
        },
    ],
    "types": [
        {
            "name": "ProgressEventHandlerInfo",
            "code": "B2B28AFA",
            "kind": "class",
            "base": None,
            "converters": "none",
            "builtins": "class",
            "entry_count": 9,
            "entries": [
                ("get_Description", "object", ("self",)),
                ("get_EventType", "i32", ("self",)),
                ("get_MaxValue", "i32", ("self",)),
                ("get_Value", "i32", ("self",)),
            ],
            "constructors": [],
            "methods": [],
            "properties": [
                {"python": "description", "get": "get_Description", "set": None, "value": "string"},
                {"python": "event_type", "get": "get_EventType", "set": None, "value": "EventType"},
                {"python": "max_value", "get": "get_MaxValue", "set": None, "value": "int32"},
                {"python": "value", "get": "get_Value", "set": None, "value": "int32"},
            ],
            "statics": [],
        },
    ],
}
