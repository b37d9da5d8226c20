# The managed namespace Zorvik.Imaging.Watermark: painting over a marked watermark.
# One dict literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.Watermark",
    "enumerations": [
    ],
    "types": [
        {
            "name": "WatermarkRemover",
            "code": "1168E326",
            "kind": "static_class",
            "converters": "none",
            "builtins": "static_class",
            "entry_count": 2,
            "entries": [
                ("call_000_PaintOver", "handle", ("handle", "handle")),
            ],
            "constructors": [
            ],
            "methods": [
                {"python": "paint_over", "kind": "static", "overloads": [
                    {"entry": "call_000_PaintOver", "params": [("source", "RasterImage"), ("options", "WatermarkOptions")], "result": "RasterImage"},
                ]},
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
    ],
}
