# The managed namespace Zorvik.Imaging.Masking.Result: the layers of a decomposition.
# One dict literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.Masking.Result",
    "enumerations": [
    ],
    "types": [
        {
            # Disposable; its items by its own indexer, its iteration from the generic enumerable of
            # layers. MASKING_OPTIONS is an instance property.
            "name": "MaskingResult",
            "code": "C09117DD",
            "kind": "class",
            "base": "DisposableObject",
            "disposable": True,
            "converters": "both",
            "builtins": "class",
            "item_slot": {"entry": "btp_SqGetItem", "value": "IMaskingLayer"},
            "iter_slot": "iterable:04175F41",
            "entry_count": 9,
            "entries": [
                ("get_Layers", "handle", ("self",)),
                ("get_Length", "i32", ("self",)),
                ("get_MaskingOptions", "handle", ("self",)),
                ("btp_SqGetItem", "i32", ("self", "i32", "out_variant")),
            ],
            "constructors": [
            ],
            "methods": [
            ],
            "properties": [
                {"python": "layers", "get": "get_Layers", "set": None, "value": "array:04175F41"},
                {"python": "length", "get": "get_Length", "set": None, "value": "int32"},
                {"python": "MASKING_OPTIONS", "get": "get_MaskingOptions", "set": None, "value": "MaskingOptions"},
            ],
            "statics": [
            ],
        },
        {
            "name": "IMaskingLayer",
            "code": "63E88C98",
            "kind": "interface",
            "bases": [],
            "converters": "both",
            "builtins": "interface",
            "entry_count": 9,
            "entries": [
                ("call_000_GetImage", "handle", ("self",)),
                ("call_000_GetMask", "handle", ("self",)),
                ("get_ObjectNumber", "i32", ("self",)),
            ],
            "methods": [
                {"python": "get_image", "kind": "noargs", "overloads": [
                    {"entry": "call_000_GetImage", "params": [], "result": "RasterImage"},
                ]},
                {"python": "get_mask", "kind": "noargs", "overloads": [
                    {"entry": "call_000_GetMask", "params": [], "result": "RasterImage"},
                ]},
            ],
            "properties": [
                {"python": "object_number", "get": "get_ObjectNumber", "set": None, "value": "int32"},
            ],
        },
    ],
}
