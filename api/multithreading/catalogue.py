# The managed namespace Zorvik.Imaging.Multithreading: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.Multithreading",
    "enumerations": [],
    "types": [
        {
            "name": "IInterruptMonitor",
            "code": "B719FECD",
            "kind": "interface",
            "converters": "both",
            "builtins": "interface",
            "entry_count": 8,
            "entries": [("call_000_Interrupt", "void", ("self",)), ("get_IsInterrupted", "i32", ("self",))],
            "bases": [],
            "methods": [
                {
                    "python": "interrupt",
                    "kind": "noargs",
                    "overloads": [
                        {"entry": "call_000_Interrupt", "params": [], "result": "none"},
                    ],
                },
            ],
            "properties": [
                {"python": "is_interrupted", "get": "get_IsInterrupted", "set": None, "value": "bool"},
            ],
        },
        # Not a Python subtype of IInterruptMonitor, though the managed class implements it.
        {
            "name": "InterruptMonitor",
            "code": "CE659B3D",
            "kind": "class",
            "base": None,
            "converters": "both",
            "builtins": "class",
            "implements": ["IInterruptMonitor"],
            "entry_count": 10,
            "entries": [
                ("ctor_000_InterruptMonitor", "handle", ()),
                ("call_000_Interrupt", "void", ("self",)),
                ("get_IsInterrupted", "i32", ("self",)),
                ("getsa_ThreadLocalInstance", "void", ("out_variant",)),
                ("setsa_ThreadLocalInstance", "void", ("variant",)),
            ],
            "constructors": [
                {"entry": "ctor_000_InterruptMonitor", "params": []},
            ],
            "methods": [
                {
                    "python": "interrupt",
                    "kind": "noargs",
                    "overloads": [
                        {"entry": "call_000_Interrupt", "params": [], "result": "none"},
                    ],
                },
            ],
            "properties": [
                {"python": "is_interrupted", "get": "get_IsInterrupted", "set": None, "value": "bool"},
            ],
            "statics": [
                {
                    "python": "thread_local_instance",
                    "entry": "getsa_ThreadLocalInstance",
                    "value": "IInterruptMonitor",
                    "set": "setsa_ThreadLocalInstance",
                },
            ],
        },
    ],
}
