# The managed namespace Zorvik.Imaging.FileFormats.Pdf: the core settings
# and the document information the PDF export options carry.  One dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.FileFormats.Pdf",
    "enumerations": [],
    "types": [
        {
            "name": "PdfCoreOptions",
            "code": "CC130729",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "entry_count": 18,
            "entries": [
                ("ctor_000_PdfCoreOptions", "handle", ()),
                ("get_HeadingsOutlineLevels", "i32", ("self",)),
                ("set_HeadingsOutlineLevels", "void", ("self", "i32")),
                ("get_ExpandedOutlineLevels", "i32", ("self",)),
                ("set_ExpandedOutlineLevels", "void", ("self", "i32")),
                ("get_BookmarksOutlineLevel", "i32", ("self",)),
                ("set_BookmarksOutlineLevel", "void", ("self", "i32")),
                ("get_JpegQuality", "i32", ("self",)),
                ("set_JpegQuality", "void", ("self", "i32")),
                ("get_PdfCompliance", "i32", ("self",)),
                ("set_PdfCompliance", "void", ("self", "i32")),
                ("get_Compression", "i32", ("self",)),
                ("set_Compression", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_PdfCoreOptions", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "headings_outline_levels", "get": "get_HeadingsOutlineLevels", "set": "set_HeadingsOutlineLevels", "value": "int32"},
                {"python": "expanded_outline_levels", "get": "get_ExpandedOutlineLevels", "set": "set_ExpandedOutlineLevels", "value": "int32"},
                {"python": "bookmarks_outline_level", "get": "get_BookmarksOutlineLevel", "set": "set_BookmarksOutlineLevel", "value": "int32"},
                {"python": "jpeg_quality", "get": "get_JpegQuality", "set": "set_JpegQuality", "value": "int32"},
                {"python": "pdf_compliance", "get": "get_PdfCompliance", "set": "set_PdfCompliance", "value": "PdfComplianceVersion"},
                {"python": "compression", "get": "get_Compression", "set": "set_Compression", "value": "PdfImageCompressionOptions"},
            ],
            "statics": [
            ],
        },
        {
            "name": "PdfDocumentInfo",
            "code": "0E0DF084",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "entry_count": 14,
            "entries": [
                ("ctor_000_PdfDocumentInfo", "handle", ()),
                ("get_Keywords", "object", ("self",)),
                ("set_Keywords", "void", ("self", "string")),
                ("get_Title", "object", ("self",)),
                ("set_Title", "void", ("self", "string")),
                ("get_Author", "object", ("self",)),
                ("set_Author", "void", ("self", "string")),
                ("get_Subject", "object", ("self",)),
                ("set_Subject", "void", ("self", "string")),
            ],
            "constructors": [
                {"entry": "ctor_000_PdfDocumentInfo", "params": []},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "keywords", "get": "get_Keywords", "set": "set_Keywords", "value": "string"},
                {"python": "title", "get": "get_Title", "set": "set_Title", "value": "string"},
                {"python": "author", "get": "get_Author", "set": "set_Author", "value": "string"},
                {"python": "subject", "get": "get_Subject", "set": "set_Subject", "value": "string"},
            ],
            "statics": [
            ],
        },
    ],
}
