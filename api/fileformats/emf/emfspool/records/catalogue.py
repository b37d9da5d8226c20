# The managed namespace Zorvik.Imaging.FileFormats.Emf.EmfSpool.Records: the font-definition
# record of an EMF spool comment, reached through arrays of it.
# One dict literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.Emf.EmfSpool.Records",
    "enumerations": [],
    "types": [
        {
            "name": "EmfSpoolFontDefinitionRecordType",
            "code": "27B932AF",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "entry_count": 5,
            "entries": [],
            "constructors": [],
            "methods": [],
            "properties": [],
            "statics": [],
        },
    ],
}
