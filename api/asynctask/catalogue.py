# The managed namespace Zorvik.Imaging.AsyncTask: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.AsyncTask",
    "enumerations": [],
    "types": [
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
    ],
    # Python-implementable interfaces of a later subsystem: their places in the
    # reverse-entry table, entries in table order.
    "pending_interfaces": {
        "IAsyncTaskState": {"code": "D8B986E3", "reverse_entries": [
            "mtfn_000_indicate_progress", "mtfn_000_increment_progress_max_value", "pafn_000_get_is_canceled",
            "pafn_000_get_progress",
        ]},
    },
}
