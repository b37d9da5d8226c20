# The managed namespace Zorvik.Imaging.Xmp.Types.Complex.ResourceEvent: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.Xmp.Types.Complex.ResourceEvent",
    "enumerations": [
    ],
    "types": [
        {
            # The agent name is spelt without the t of software, as the managed side binds it.
            "name": "ResourceEvent",
            "code": "33BB5CBB",
            "kind": "class",
            "base": "ComplexTypeBase",
            "converters": "both",
            "builtins": "class",
            "entry_count": 19,
            "entries": [
                ("ctor_000_ResourceEvent", "handle", ()),
                ("call_000_GetXmpRepresentation", "object", ("self",)),
                ("get_Action", "object", ("self",)),
                ("set_Action", "void", ("self", "string")),
                ("get_Changed", "object", ("self",)),
                ("set_Changed", "void", ("self", "string")),
                ("get_InstanceId", "object", ("self",)),
                ("set_InstanceId", "void", ("self", "guid")),
                ("get_Parameters", "object", ("self",)),
                ("set_Parameters", "void", ("self", "string")),
                ("get_SofwareAgentName", "object", ("self",)),
                ("set_SofwareAgentName", "void", ("self", "string")),
                ("get_ActionDate", "object", ("self",)),
                ("set_ActionDate", "void", ("self", "i64")),
            ],
            "constructors": [
                {"entry": "ctor_000_ResourceEvent", "params": []},
            ],
            "methods": [
                {"python": "get_xmp_representation", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_GetXmpRepresentation", "params": [], "result": "object"},
                 ],
                },
            ],
            "properties": [
                {"python": "action", "get": "get_Action", "set": "set_Action", "value": "object", "set_value": "string"},
                {"python": "changed", "get": "get_Changed", "set": "set_Changed", "value": "object", "set_value": "string"},
                {"python": "instance_id", "get": "get_InstanceId", "set": "set_InstanceId", "value": "object", "set_value": "uuid"},
                {"python": "parameters", "get": "get_Parameters", "set": "set_Parameters", "value": "object", "set_value": "string"},
                {"python": "sofware_agent_name", "get": "get_SofwareAgentName", "set": "set_SofwareAgentName", "value": "object", "set_value": "string"},
                {"python": "action_date", "get": "get_ActionDate", "set": "set_ActionDate", "value": "object", "set_value": "datetime"},
            ],
            "statics": [
            ],
        },
    ],
}
