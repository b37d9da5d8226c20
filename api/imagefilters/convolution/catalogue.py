# The managed namespace Zorvik.Imaging.ImageFilters.Convolution: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": 'Zorvik.Imaging.ImageFilters.Convolution',
    "enumerations": [],
    "types": [
        # Every member is static, yet the type binds the casts of a class.
        {
            "name": "ConvolutionFilter",
            "code": "CBE97D4F",
            "kind": "class",
            "base": None,
            "converters": "none",
            "builtins": "class",
            "entry_count": 13,
            "entries": [
                ("call_000_GetSharpen3x3", "handle", ()),
                ("call_000_GetSharpen5x5", "handle", ()),
                ("call_000_GetEmboss3x3", "handle", ()),
                ("call_000_GetEmboss5x5", "handle", ()),
                ("call_000_Get_BlurMotion", "handle", ("i32", "f64")),
                ("call_000_Get_Gaussian", "handle", ("i32", "f64")),
                ("call_000_Get_BlurBox", "handle", ("i32",)),
                ("call_000_To_Complex", "handle", ("variant",)),
            ],
            "constructors": [],
            "methods": [
                {
                    "python": "get_sharpen_3x3",
                    "kind": "static_noargs",
                    "overloads": [
                        {"entry": "call_000_GetSharpen3x3", "params": [], "result": "array:23DE84C0"},
                    ],
                },
                {
                    "python": "get_sharpen_5x5",
                    "kind": "static_noargs",
                    "overloads": [
                        {"entry": "call_000_GetSharpen5x5", "params": [], "result": "array:23DE84C0"},
                    ],
                },
                {
                    "python": "get_emboss_3x3",
                    "kind": "static_noargs",
                    "overloads": [
                        {"entry": "call_000_GetEmboss3x3", "params": [], "result": "array:23DE84C0"},
                    ],
                },
                {
                    "python": "get_emboss_5x5",
                    "kind": "static_noargs",
                    "overloads": [
                        {"entry": "call_000_GetEmboss5x5", "params": [], "result": "array:23DE84C0"},
                    ],
                },
                {
                    "python": "get_blur_motion",
                    "kind": "static",
                    "overloads": [
                        {
                            "entry": "call_000_Get_BlurMotion",
                            "params": [("size", "int32"), ("angle", "double")],
                            "result": "array:23DE84C0",
                        },
                    ],
                },
                {
                    "python": "get_gaussian",
                    "kind": "static",
                    "overloads": [
                        {
                            "entry": "call_000_Get_Gaussian",
                            "params": [("size", "int32"), ("sigma", "double")],
                            "result": "array:23DE84C0",
                        },
                    ],
                },
                {
                    "python": "get_blur_box",
                    "kind": "static",
                    "overloads": [
                        {
                            "entry": "call_000_Get_BlurBox",
                            "params": [("size", "int32")],
                            "result": "array:23DE84C0",
                        },
                    ],
                },
                {
                    "python": "to_complex",
                    "kind": "static",
                    "overloads": [
                        {
                            "entry": "call_000_To_Complex",
                            "params": [("kernel", "array:23DE84C0")],
                            "result": "array:5CFF96ED",
                        },
                    ],
                },
            ],
            "properties": [],
            "statics": [],
        },
    ],
}
