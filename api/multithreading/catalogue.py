# The managed namespace Zorvik.Imaging.Multithreading: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.Multithreading",
    "enumerations": [],
    # Python-implementable interfaces of a later subsystem: their places in the
    # reverse-entry table, entries in table order.
    "pending_interfaces": {
        "IInterruptMonitor": {"code": "B719FECD", "reverse_entries": [
            "mtfn_000_interrupt", "pafn_000_get_is_interrupted",
        ]},
    },
}
