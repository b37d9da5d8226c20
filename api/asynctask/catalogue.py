# The managed namespace Zorvik.Imaging.AsyncTask: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.AsyncTask",
    "enumerations": [],
    "types": [
        {
            "name": "AsyncTask",
            "code": "6EE73E53",
            "kind": "static_class",
            "converters": "none",
            "builtins": "static_class",
            "entry_count": 1,
            "entries": [],
            "constructors": [],
            "methods": [],
            "properties": [],
            "statics": [],
        },
        # Its two properties have upper-case Python names.
        {
            "name": "AsyncTaskProgress",
            "code": "7BD37117",
            "kind": "class",
            "base": None,
            "converters": "none",
            "builtins": "class",
            "entry_count": 8,
            "entries": [
                ("ctor_000_AsyncTaskProgress", "handle", ("i32", "i64")),
                ("get_Duration", "object", ("self",)),
                ("get_ProgressPercentage", "i32", ("self",)),
            ],
            "constructors": [
                {
                    "entry": "ctor_000_AsyncTaskProgress",
                    "params": [("progress_percentage", "int32"), ("duration", "timespan")],
                },
            ],
            "methods": [],
            "properties": [
                {"python": "DURATION", "get": "get_Duration", "set": None, "value": "object"},
                {
                    "python": "PROGRESS_PERCENTAGE",
                    "get": "get_ProgressPercentage",
                    "set": None,
                    "value": "int32",
                },
            ],
            "statics": [],
        },
        {
            # The task object; Python code cannot implement it.
            "name": "IAsyncTask",
            "code": "7F91F34C",
            "kind": "sealed_interface",
            "converters": "none",
            "builtins": "sealed_interface",
            "disposable": True,
            "entry_count": 13,
            "entries": [
                ("call_000_RunAsync", "void", ("self",)),
                ("call_000_Cancel", "void", ("self",)),
                ("call_000_Abort", "void", ("self",)),
                ("call_000_WaitOnDone", "void", ("self",)),
                ("get_IsBusy", "i32", ("self",)),
                ("get_IsCanceled", "i32", ("self",)),
                ("get_IsFaulted", "i32", ("self",)),
                ("get_Result", "object", ("self",)),
            ],
            "constructors": [],
            "methods": [
                {"python": "run_async", "kind": "noargs", "overloads": [
                    {"entry": "call_000_RunAsync", "params": [], "result": "none"}]},
                {"python": "cancel", "kind": "noargs", "overloads": [
                    {"entry": "call_000_Cancel", "params": [], "result": "none"}]},
                {"python": "abort", "kind": "noargs", "overloads": [
                    {"entry": "call_000_Abort", "params": [], "result": "none"}]},
                {"python": "wait_on_done", "kind": "noargs", "overloads": [
                    {"entry": "call_000_WaitOnDone", "params": [], "result": "none"}]},
            ],
            "properties": [
                {"python": "is_busy", "get": "get_IsBusy", "set": None, "value": "bool"},
                {"python": "is_canceled", "get": "get_IsCanceled", "set": None, "value": "bool"},
                {"python": "is_faulted", "get": "get_IsFaulted", "set": None, "value": "bool"},
                {"python": "result", "get": "get_Result", "set": None, "value": "object"},
            ],
            "statics": [],
        },
        {
            "name": "IAsyncTaskState",
            "code": "D8B986E3",
            "kind": "interface",
            "converters": "both",
            "builtins": "interface",
            "entry_count": 10,
            "entries": [
                ("call_000_IndicateProgress", "void", ("self", "i32")),
                ("call_000_IncrementProgressMaxValue", "void", ("self", "i32")),
                ("get_IsCanceled", "i32", ("self",)),
                ("get_Progress", "i32", ("self",)),
            ],
            "bases": [],
            "methods": [
                {
                    "python": "indicate_progress",
                    "kind": "instance",
                    "overloads": [
                        {
                            "entry": "call_000_IndicateProgress",
                            "params": [("event_type", "EventType")],
                            "result": "none",
                        },
                    ],
                },
                {
                    "python": "increment_progress_max_value",
                    "kind": "instance",
                    "overloads": [
                        {
                            "entry": "call_000_IncrementProgressMaxValue",
                            "params": [("value", "int32")],
                            "result": "none",
                        },
                    ],
                },
            ],
            "properties": [
                {"python": "is_canceled", "get": "get_IsCanceled", "set": None, "value": "bool"},
                {"python": "progress", "get": "get_Progress", "set": None, "value": "EventType"},
            ],
        },
    ],
}
