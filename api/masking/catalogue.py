# The managed namespace Zorvik.Imaging.Masking: splitting an image into object layers.
# One dict literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.Masking",
    "enumerations": [
    ],
    "types": [
        {
            "name": "ImageMasking",
            "code": "46988475",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "entry_count": 13,
            "entries": [
                ("ctor_000_ImageMasking", "handle", ("handle",)),
                ("call_000_LoadSession", "handle", ("self", "variant")),
                ("call_001_LoadSession", "handle", ("self", "string")),
                ("call_000_ApplyMask", "void", ("handle", "handle", "handle")),
                ("call_000_Decompose", "handle", ("self", "handle")),
                ("call_000_DecomposeAsync", "handle", ("self", "handle")),
                ("call_000_CreateSession", "handle", ("self", "handle")),
                ("call_000_LoadSessionFromStream", "handle", ("self", "variant")),
            ],
            "constructors": [
                {"entry": "ctor_000_ImageMasking", "params": [("source_image", "RasterImage")]},
            ],
            "methods": [
                {"python": "load_session", "kind": "instance", "overloads": [
                    {"entry": "call_000_LoadSession", "params": [("stream", "stream")], "result": "IMaskingSession"},
                    {"entry": "call_001_LoadSession", "params": [("file_path", "string")], "result": "IMaskingSession"},
                ]},
                {"python": "apply_mask", "kind": "static", "overloads": [
                    {"entry": "call_000_ApplyMask", "params": [("target_image", "RasterImage"), ("mask", "RasterImage"), ("masking_options", "MaskingOptions")], "result": "none"},
                ]},
                {"python": "decompose", "kind": "instance", "overloads": [
                    {"entry": "call_000_Decompose", "params": [("options", "MaskingOptions")], "result": "MaskingResult"},
                ]},
                {"python": "decompose_async", "kind": "instance", "overloads": [
                    {"entry": "call_000_DecomposeAsync", "params": [("options", "MaskingOptions")], "result": "IMaskingAsyncTask"},
                ]},
                {"python": "create_session", "kind": "instance", "overloads": [
                    {"entry": "call_000_CreateSession", "params": [("options", "MaskingOptions")], "result": "IMaskingSession"},
                ]},
                {"python": "load_session_from_stream", "kind": "instance", "overloads": [
                    {"entry": "call_000_LoadSessionFromStream", "params": [("stream", "stream")], "result": "IMaskingSession"},
                ]},
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
        {
            # A decomposition improved step by step; Python code cannot implement it.
            "name": "IMaskingSession",
            "code": "FECB3BA1",
            "kind": "sealed_interface",
            "disposable": True,
            "converters": "to_python",
            "builtins": "sealed_interface",
            "entry_count": 11,
            "entries": [
                ("call_000_Save", "void", ("self", "variant")),
                ("call_001_Save", "void", ("self", "string")),
                ("call_000_Decompose", "handle", ("self",)),
                ("call_000_DecomposeAsync", "handle", ("self",)),
                ("call_000_ImproveDecomposition", "handle", ("self", "variant")),
                ("call_000_ImproveDecompositionAsync", "handle", ("self", "variant")),
            ],
            "constructors": [
            ],
            "methods": [
                {"python": "save", "kind": "instance", "overloads": [
                    {"entry": "call_000_Save", "params": [("stream", "stream")], "result": "none"},
                    {"entry": "call_001_Save", "params": [("file_path", "string")], "result": "none"},
                ]},
                {"python": "decompose", "kind": "noargs", "overloads": [
                    {"entry": "call_000_Decompose", "params": [], "result": "MaskingResult"},
                ]},
                {"python": "decompose_async", "kind": "noargs", "overloads": [
                    {"entry": "call_000_DecomposeAsync", "params": [], "result": "IMaskingAsyncTask"},
                ]},
                {"python": "improve_decomposition", "kind": "instance", "overloads": [
                    {"entry": "call_000_ImproveDecomposition", "params": [("masking_arguments", "IMaskingArgs")], "result": "MaskingResult"},
                ]},
                {"python": "improve_decomposition_async", "kind": "instance", "overloads": [
                    {"entry": "call_000_ImproveDecompositionAsync", "params": [("masking_arguments", "IMaskingArgs")], "result": "IMaskingAsyncTask"},
                ]},
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
        {
            # A decomposition as a task: running, cancelling and waiting on the generic task's functions.
            "name": "IMaskingAsyncTask",
            "code": "BB5CF3D0",
            "kind": "sealed_interface",
            "disposable": True,
            "converters": "to_python",
            "builtins": "sealed_interface",
            "shared_owners": ["IAsyncTask"],
            "shared_methods": ["run_async", "cancel", "abort", "wait_on_done"],
            "shared_properties": ["is_busy", "is_canceled", "is_faulted"],
            "entry_count": 7,
            "entries": [
                ("call_000_GetMaskingResult", "handle", ("self",)),
                ("call_000_GetError", "object", ("self",)),
            ],
            "constructors": [
            ],
            "methods": [
                {"python": "get_masking_result", "kind": "noargs", "overloads": [
                    {"entry": "call_000_GetMaskingResult", "params": [], "result": "MaskingResult"},
                ]},
                {"python": "get_error", "kind": "noargs", "overloads": [
                    {"entry": "call_000_GetError", "params": [], "result": "object"},
                ]},
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
    ],
}
