# The managed namespace Zorvik.Imaging.ImageFilters.ComplexUtils: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": 'Zorvik.Imaging.ImageFilters.ComplexUtils',
    "enumerations": [],
    "types": [
        # A by-reference result is a list whose item 0 the output replaces.
        {
            "name": "Complex",
            "code": "2D895A95",
            "kind": "structure",
            "converters": "both",
            "builtins": "structure",
            "entry_count": 55,
            "entries": [
                ("ctor_000_Complex", "handle", ("f64", "f64")),
                ("ctor_001_Complex", "handle", ("variant",)),
                ("ctor_002_Complex", "handle", ()),
                ("call_000_Add", "handle", ("variant", "variant")),
                ("call_001_Add", "handle", ("variant", "f64")),
                ("call_002_Add", "void", ("variant", "variant", "variant", "out_handle")),
                ("call_003_Add", "void", ("variant", "f64", "variant", "out_handle")),
                ("call_000_Subtract", "handle", ("variant", "variant")),
                ("call_001_Subtract", "handle", ("variant", "f64")),
                ("call_002_Subtract", "handle", ("f64", "variant")),
                ("call_003_Subtract", "void", ("variant", "variant", "variant", "out_handle")),
                ("call_004_Subtract", "void", ("variant", "f64", "variant", "out_handle")),
                ("call_005_Subtract", "void", ("f64", "variant", "variant", "out_handle")),
                ("call_000_Multiply", "handle", ("variant", "variant")),
                ("call_001_Multiply", "handle", ("variant", "f64")),
                ("call_002_Multiply", "void", ("variant", "variant", "variant", "out_handle")),
                ("call_003_Multiply", "void", ("variant", "f64", "variant", "out_handle")),
                ("call_000_Divide", "handle", ("variant", "variant")),
                ("call_001_Divide", "handle", ("variant", "f64")),
                ("call_002_Divide", "handle", ("f64", "variant")),
                ("call_003_Divide", "void", ("variant", "variant", "variant", "out_handle")),
                ("call_004_Divide", "void", ("variant", "f64", "variant", "out_handle")),
                ("call_005_Divide", "void", ("f64", "variant", "variant", "out_handle")),
                ("call_000_ApproxEqual", "i32", ("variant", "variant")),
                ("call_001_ApproxEqual", "i32", ("variant", "variant", "f64")),
                ("call_000_Negate", "handle", ("variant",)),
                ("call_000_Parse", "handle", ("string",)),
                ("call_000_TryParse", "i32", ("string", "out_handle")),
                ("call_000_Sqrt", "handle", ("variant",)),
                ("call_000_Log", "handle", ("variant",)),
                ("call_000_Exp", "handle", ("variant",)),
                ("call_000_Sin", "handle", ("variant",)),
                ("call_000_Cos", "handle", ("variant",)),
                ("call_000_Tan", "handle", ("variant",)),
                ("call_000_Equals", "i32", ("self", "variant")),
                ("call_000_Clone", "handle", ("self",)),
                ("get_Re", "f64", ("self",)),
                ("set_Re", "void", ("self", "f64")),
                ("get_Im", "f64", ("self",)),
                ("set_Im", "void", ("self", "f64")),
                ("get_Magnitude", "f64", ("self",)),
                ("get_Phase", "f64", ("self",)),
                ("get_SquaredMagnitude", "f64", ("self",)),
                ("getsa_SizeOfDouble", "i32", ()),
                ("getsa_SizeOfComplex", "i32", ()),
                ("getsa_Zero", "handle", ()),
                ("getsa_One", "handle", ()),
                ("getsa_I", "handle", ()),
            ],
            "constructors": [
                {"entry": "ctor_000_Complex", "params": [("real", "double"), ("imaginary", "double")]},
                {"entry": "ctor_001_Complex", "params": [("c", "Complex")]},
                {"entry": "ctor_002_Complex", "params": []},
            ],
            "methods": [
                {
                    "python": "add",
                    "kind": "static",
                    "overloads": [
                        {
                            "entry": "call_000_Add",
                            "params": [("a", "Complex"), ("b", "Complex")],
                            "result": "Complex",
                        },
                        {
                            "entry": "call_001_Add",
                            "params": [("a", "Complex"), ("s", "double")],
                            "result": "Complex",
                        },
                        {
                            "entry": "call_002_Add",
                            "params": [("a", "Complex"), ("b", "Complex"), ("result", "ref:Complex")],
                            "result": "none",
                        },
                        {
                            "entry": "call_003_Add",
                            "params": [("a", "Complex"), ("s", "double"), ("result", "ref:Complex")],
                            "result": "none",
                        },
                    ],
                },
                {
                    "python": "subtract",
                    "kind": "static",
                    "overloads": [
                        {
                            "entry": "call_000_Subtract",
                            "params": [("a", "Complex"), ("b", "Complex")],
                            "result": "Complex",
                        },
                        {
                            "entry": "call_001_Subtract",
                            "params": [("a", "Complex"), ("s", "double")],
                            "result": "Complex",
                        },
                        {
                            "entry": "call_002_Subtract",
                            "params": [("s", "double"), ("a", "Complex")],
                            "result": "Complex",
                        },
                        {
                            "entry": "call_003_Subtract",
                            "params": [("a", "Complex"), ("b", "Complex"), ("result", "ref:Complex")],
                            "result": "none",
                        },
                        {
                            "entry": "call_004_Subtract",
                            "params": [("a", "Complex"), ("s", "double"), ("result", "ref:Complex")],
                            "result": "none",
                        },
                        {
                            "entry": "call_005_Subtract",
                            "params": [("s", "double"), ("a", "Complex"), ("result", "ref:Complex")],
                            "result": "none",
                        },
                    ],
                },
                {
                    "python": "multiply",
                    "kind": "static",
                    "overloads": [
                        {
                            "entry": "call_000_Multiply",
                            "params": [("a", "Complex"), ("b", "Complex")],
                            "result": "Complex",
                        },
                        {
                            "entry": "call_001_Multiply",
                            "params": [("a", "Complex"), ("s", "double")],
                            "result": "Complex",
                        },
                        {
                            "entry": "call_002_Multiply",
                            "params": [("a", "Complex"), ("b", "Complex"), ("result", "ref:Complex")],
                            "result": "none",
                        },
                        {
                            "entry": "call_003_Multiply",
                            "params": [("a", "Complex"), ("s", "double"), ("result", "ref:Complex")],
                            "result": "none",
                        },
                    ],
                },
                {
                    "python": "divide",
                    "kind": "static",
                    "overloads": [
                        {
                            "entry": "call_000_Divide",
                            "params": [("a", "Complex"), ("b", "Complex")],
                            "result": "Complex",
                        },
                        {
                            "entry": "call_001_Divide",
                            "params": [("a", "Complex"), ("s", "double")],
                            "result": "Complex",
                        },
                        {
                            "entry": "call_002_Divide",
                            "params": [("s", "double"), ("a", "Complex")],
                            "result": "Complex",
                        },
                        {
                            "entry": "call_003_Divide",
                            "params": [("a", "Complex"), ("b", "Complex"), ("result", "ref:Complex")],
                            "result": "none",
                        },
                        {
                            "entry": "call_004_Divide",
                            "params": [("a", "Complex"), ("s", "double"), ("result", "ref:Complex")],
                            "result": "none",
                        },
                        {
                            "entry": "call_005_Divide",
                            "params": [("s", "double"), ("a", "Complex"), ("result", "ref:Complex")],
                            "result": "none",
                        },
                    ],
                },
                {
                    "python": "approx_equal",
                    "kind": "static",
                    "overloads": [
                        {
                            "entry": "call_000_ApproxEqual",
                            "params": [("a", "Complex"), ("b", "Complex")],
                            "result": "bool",
                        },
                        {
                            "entry": "call_001_ApproxEqual",
                            "params": [("a", "Complex"), ("b", "Complex"), ("tolerance", "double")],
                            "result": "bool",
                        },
                    ],
                },
                {
                    "python": "negate",
                    "kind": "static",
                    "overloads": [
                        {"entry": "call_000_Negate", "params": [("a", "Complex")], "result": "Complex"},
                    ],
                },
                {
                    "python": "parse",
                    "kind": "static",
                    "overloads": [
                        {"entry": "call_000_Parse", "params": [("s", "string")], "result": "Complex"},
                    ],
                },
                {
                    "python": "try_parse",
                    "kind": "static",
                    "overloads": [
                        {
                            "entry": "call_000_TryParse",
                            "params": [("s", "string"), ("result", "out:Complex")],
                            "result": "bool",
                        },
                    ],
                },
                {
                    "python": "sqrt",
                    "kind": "static",
                    "overloads": [
                        {"entry": "call_000_Sqrt", "params": [("a", "Complex")], "result": "Complex"},
                    ],
                },
                {
                    "python": "log",
                    "kind": "static",
                    "overloads": [
                        {"entry": "call_000_Log", "params": [("a", "Complex")], "result": "Complex"},
                    ],
                },
                {
                    "python": "exp",
                    "kind": "static",
                    "overloads": [
                        {"entry": "call_000_Exp", "params": [("a", "Complex")], "result": "Complex"},
                    ],
                },
                {
                    "python": "sin",
                    "kind": "static",
                    "overloads": [
                        {"entry": "call_000_Sin", "params": [("a", "Complex")], "result": "Complex"},
                    ],
                },
                {
                    "python": "cos",
                    "kind": "static",
                    "overloads": [
                        {"entry": "call_000_Cos", "params": [("a", "Complex")], "result": "Complex"},
                    ],
                },
                {
                    "python": "tan",
                    "kind": "static",
                    "overloads": [
                        {"entry": "call_000_Tan", "params": [("a", "Complex")], "result": "Complex"},
                    ],
                },
                {
                    "python": "equals",
                    "kind": "instance",
                    "overloads": [
                        {"entry": "call_000_Equals", "params": [("other", "Complex")], "result": "bool"},
                    ],
                },
                {
                    "python": "clone",
                    "kind": "noargs",
                    "overloads": [
                        {"entry": "call_000_Clone", "params": [], "result": "Complex"},
                    ],
                },
            ],
            "properties": [
                {"python": "re", "get": "get_Re", "set": "set_Re", "value": "double"},
                {"python": "im", "get": "get_Im", "set": "set_Im", "value": "double"},
                {"python": "magnitude", "get": "get_Magnitude", "set": None, "value": "double"},
                {"python": "phase", "get": "get_Phase", "set": None, "value": "double"},
                {
                    "python": "squared_magnitude",
                    "get": "get_SquaredMagnitude",
                    "set": None,
                    "value": "double",
                },
            ],
            "statics": [
                {"python": "SIZE_OF_DOUBLE", "entry": "getsa_SizeOfDouble", "value": "int32"},
                {"python": "SIZE_OF_COMPLEX", "entry": "getsa_SizeOfComplex", "value": "int32"},
                {"python": "ZERO", "entry": "getsa_Zero", "value": "Complex"},
                {"python": "ONE", "entry": "getsa_One", "value": "Complex"},
                {"python": "I", "entry": "getsa_I", "value": "Complex"},
            ],
        },
    ],
}
