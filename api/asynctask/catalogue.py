# The managed namespace Zorvik.Imaging.AsyncTask: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.AsyncTask",
    "enumerations": [],
    # Python-implementable interfaces of a later subsystem: their places in the
    # reverse-entry table, entries in table order.
    "pending_interfaces": {
        "IAsyncTaskState": {"code": "D8B986E3", "reverse_entries": [
            "mtfn_000_indicate_progress", "mtfn_000_increment_progress_max_value", "pafn_000_get_is_canceled",
            "pafn_000_get_progress",
        ]},
    },
}
