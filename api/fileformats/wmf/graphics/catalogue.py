# The managed namespace Zorvik.Imaging.FileFormats.Wmf.Graphics: the recorder with which a new
# Windows metafile is drawn and handed back as a WMF image.
# One dict literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.Wmf.Graphics",
    "enumerations": [],
    "types": [
        {
            "name": "WmfRecorderGraphics2D",
            "code": "A07D27E1",
            "kind": "class",
            "converters": "to_python",
            "builtins": "class",
            "base": "MetafileRecorderGraphics2D",
            "entry_count": 10,
            "entries": [
                ("ctor_000_WmfRecorderGraphics2D", "handle", ("variant", "i32")),
                ("call_000_EndRecording", "handle", ("self",)),
                ("call_000_FromWmfImage", "handle", ("handle",)),
                # A WmfMixMode value: 16 bits, the rest of the register undefined.
                ("get_BackgroundMode", "i16", ("self",)),
                ("set_BackgroundMode", "void", ("self", "i16")),
            ],
            "constructors": [
                {"entry": "ctor_000_WmfRecorderGraphics2D", "params": [("frame", "Rectangle"), ("inch", "int32")]},
            ],
            "methods": [
                {"python": "end_recording", "kind": "noargs", "overloads": [
                    {"entry": "call_000_EndRecording", "params": [], "result": "WmfImage"}]},
                {"python": "from_wmf_image", "kind": "static", "overloads": [
                    {"entry": "call_000_FromWmfImage", "params": [("wmf_image", "WmfImage")],
                     "result": "WmfRecorderGraphics2D"}]},
            ],
            "properties": [
                {"python": "background_mode", "get": "get_BackgroundMode", "set": "set_BackgroundMode",
                 "value": "WmfMixMode"},
            ],
            "statics": [],
        },
    ],
}
