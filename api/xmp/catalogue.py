# The managed namespace Zorvik.Imaging.Xmp: one dict
# literal, read with ast.literal_eval by tools/catalogue.py.
{
    "namespace": "Zorvik.Imaging.Xmp",
    "enumerations": [
        {
            "name": "XmpArrayType",
            "code": "79E54DD1",
            "base": "IntEnum",
            "underlying": "Int32",
            "converters": "to_managed",
            "member_count": 3,
            "members": [("UNORDERED", 0), ("ORDERED", 1), ("ALTERNATIVE", 2)],
        },
    ],
    "types": [
        {
            # An XMP packet: header, meta element, packages and trailer; its bytes are its XML text.
            "name": "XmpPacketWrapper",
            "code": "5352BCBE",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "entry_count": 20,
            "entries": [
                ("ctor_000_XmpPacketWrapper", "handle", ("handle", "handle", "handle")),
                ("ctor_001_XmpPacketWrapper", "handle", ()),
                ("ctor_002_XmpPacketWrapper", "handle", ("bytes",)),
                ("call_000_AddPackage", "void", ("self", "handle")),
                ("call_000_GetPackage", "handle", ("self", "string")),
                ("call_000_ContainsPackage", "i32", ("self", "string")),
                ("call_000_RemovePackage", "void", ("self", "handle")),
                ("call_000_ClearPackages", "void", ("self",)),
                ("call_000_GetXmlValue", "object", ("self",)),
                ("get_HeaderPi", "handle", ("self",)),
                ("get_Meta", "handle", ("self",)),
                ("get_TrailerPi", "handle", ("self",)),
                ("get_Packages", "handle", ("self",)),
                ("get_PackagesCount", "i32", ("self",)),
                ("get_Bytes", "object", ("self",)),
            ],
            "constructors": [
                {"entry": "ctor_000_XmpPacketWrapper", "params": [("header", "XmpHeaderPi"), ("trailer", "XmpTrailerPi"), ("xmp_meta", "XmpMeta")]},
                {"entry": "ctor_001_XmpPacketWrapper", "params": []},
                {"entry": "ctor_002_XmpPacketWrapper", "params": [("bytes", "bytes")]},
            ],
            "methods": [
                {"python": "add_package", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_AddPackage", "params": [("package", "XmpPackage")], "result": "none"},
                 ],
                },
                {"python": "get_package", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_GetPackage", "params": [("namespace_uri", "string")], "result": "XmpPackage"},
                 ],
                },
                {"python": "contains_package", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_ContainsPackage", "params": [("namespace_uri", "string")], "result": "bool"},
                 ],
                },
                {"python": "remove_package", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_RemovePackage", "params": [("package", "XmpPackage")], "result": "none"},
                 ],
                },
                {"python": "clear_packages", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_ClearPackages", "params": [], "result": "none"},
                 ],
                },
                {"python": "get_xml_value", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_GetXmlValue", "params": [], "result": "object"},
                 ],
                },
            ],
            "properties": [
                {"python": "header_pi", "get": "get_HeaderPi", "set": None, "value": "XmpHeaderPi"},
                {"python": "meta", "get": "get_Meta", "set": None, "value": "XmpMeta"},
                {"python": "trailer_pi", "get": "get_TrailerPi", "set": None, "value": "XmpTrailerPi"},
                {"python": "packages", "get": "get_Packages", "set": None, "value": "array:9B1ED8D1"},
                {"python": "packages_count", "get": "get_PackagesCount", "set": None, "value": "int32"},
                {"python": "bytes", "get": "get_Bytes", "set": None, "value": "object"},
            ],
            "statics": [
            ],
        },
        {
            # The base of the meta element and the RDF root: attributes and equality.
            "name": "XmpElementBase",
            "code": "DB5CF827",
            "kind": "class",
            "converters": "to_managed",
            "builtins": "class",
            "entry_count": 9,
            "entries": [
                ("call_000_AddAttribute", "void", ("self", "string", "string")),
                ("call_000_GetAttribute", "object", ("self", "string")),
                ("call_000_ClearAttributes", "void", ("self",)),
                ("call_000_Equals", "i32", ("self", "handle")),
            ],
            "constructors": [
            ],
            "methods": [
                {"python": "add_attribute", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_AddAttribute", "params": [("attribute", "string"), ("value", "string")], "result": "none"},
                 ],
                },
                {"python": "get_attribute", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_GetAttribute", "params": [("attribute", "string")], "result": "object"},
                 ],
                },
                {"python": "clear_attributes", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_ClearAttributes", "params": [], "result": "none"},
                 ],
                },
                {"python": "equals", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_Equals", "params": [("other", "XmpElementBase")], "result": "bool"},
                 ],
                },
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
        {
            "name": "XmpHeaderPi",
            "code": "2E85C099",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "entry_count": 11,
            "entries": [
                ("ctor_000_XmpHeaderPi", "handle", ()),
                ("ctor_001_XmpHeaderPi", "handle", ("string",)),
                ("call_000_GetXmlValue", "object", ("self",)),
                ("call_000_Equals", "i32", ("self", "handle")),
                ("get_Guid", "object", ("self",)),
                ("set_Guid", "void", ("self", "string")),
            ],
            "constructors": [
                {"entry": "ctor_000_XmpHeaderPi", "params": []},
                {"entry": "ctor_001_XmpHeaderPi", "params": [("guid", "string")]},
            ],
            "methods": [
                {"python": "get_xml_value", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_GetXmlValue", "params": [], "result": "object"},
                 ],
                },
                {"python": "equals", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_Equals", "params": [("other", "XmpHeaderPi")], "result": "bool"},
                 ],
                },
            ],
            "properties": [
                {"python": "guid", "get": "get_Guid", "set": "set_Guid", "value": "object", "set_value": "string"},
            ],
            "statics": [
            ],
        },
        {
            "name": "XmpTrailerPi",
            "code": "24E12640",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "entry_count": 11,
            "entries": [
                ("ctor_000_XmpTrailerPi", "handle", ("i32",)),
                ("ctor_001_XmpTrailerPi", "handle", ()),
                ("call_000_GetXmlValue", "object", ("self",)),
                ("call_000_Equals", "i32", ("self", "handle")),
                ("get_IsWritable", "i32", ("self",)),
                ("set_IsWritable", "void", ("self", "i32")),
            ],
            "constructors": [
                {"entry": "ctor_000_XmpTrailerPi", "params": [("is_writable", "bool")]},
                {"entry": "ctor_001_XmpTrailerPi", "params": []},
            ],
            "methods": [
                {"python": "get_xml_value", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_GetXmlValue", "params": [], "result": "object"},
                 ],
                },
                {"python": "equals", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_Equals", "params": [("other", "XmpTrailerPi")], "result": "bool"},
                 ],
                },
            ],
            "properties": [
                {"python": "is_writable", "get": "get_IsWritable", "set": "set_IsWritable", "value": "bool"},
            ],
            "statics": [
            ],
        },
        {
            # The base of the schema packages: key -> value, iterable; no constructor.
            "name": "XmpPackage",
            "code": "3A5D7F72",
            "kind": "class",
            "converters": "both",
            "builtins": "class",
            "protocols": ["iterable"],
            "iter_slot": "iterable",
            "entry_count": 21,
            "entries": [
                ("call_000_AddValue", "void", ("self", "string", "string")),
                ("call_001_AddValue", "void", ("self", "string", "variant")),
                ("call_000_SetValue", "void", ("self", "string", "variant")),
                ("call_001_SetValue", "void", ("self", "string", "variant")),
                ("call_000_ContainsKey", "i32", ("self", "string")),
                ("call_000_GetPropValue", "handle", ("self", "string")),
                ("call_000_SetPropValue", "void", ("self", "string", "variant")),
                ("call_000_TryGetValue", "i32", ("self", "string", "out_handle")),
                ("call_000_Remove", "i32", ("self", "string")),
                ("call_000_Clear", "void", ("self",)),
                ("call_000_SetXmpTypeValue", "void", ("self", "string", "handle")),
                ("get_XmlNamespace", "object", ("self",)),
                ("get_Prefix", "object", ("self",)),
                ("get_NamespaceUri", "object", ("self",)),
                ("get_Keys", "void", ("self", "out_variant")),
                ("get_Count", "i32", ("self",)),
            ],
            "constructors": [
            ],
            "methods": [
                {"python": "add_value", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_AddValue", "params": [("key", "string"), ("value", "string")], "result": "none"},
                    {"entry": "call_001_AddValue", "params": [("key", "string"), ("value", "object")], "result": "none"},
                 ],
                },
                {"python": "set_value", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetValue", "params": [("key", "string"), ("value", "IXmlValue")], "result": "none"},
                    {"entry": "call_001_SetValue", "params": [("key", "string"), ("value", "IXmpType")], "result": "none"},
                 ],
                },
                {"python": "contains_key", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_ContainsKey", "params": [("key", "string")], "result": "bool"},
                 ],
                },
                {"python": "get_prop_value", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_GetPropValue", "params": [("key", "string")], "result": "XmpValue"},
                 ],
                },
                {"python": "set_prop_value", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetPropValue", "params": [("key", "string"), ("value", "XmpValue")], "result": "none"},
                 ],
                },
                {"python": "try_get_value", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_TryGetValue", "params": [("key", "string"), ("value", "out:XmpValue")], "result": "bool"},
                 ],
                },
                {"python": "remove", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_Remove", "params": [("key", "string")], "result": "bool"},
                 ],
                },
                {"python": "clear", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_Clear", "params": [], "result": "none"},
                 ],
                },
                {"python": "set_xmp_type_value", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_SetXmpTypeValue", "params": [("key", "string"), ("value", "XmpTypeBase")], "result": "none"},
                 ],
                },
            ],
            "properties": [
                {"python": "xml_namespace", "get": "get_XmlNamespace", "set": None, "value": "object"},
                {"python": "prefix", "get": "get_Prefix", "set": None, "value": "object"},
                {"python": "namespace_uri", "get": "get_NamespaceUri", "set": None, "value": "object"},
                {"python": "keys", "get": "get_Keys", "set": None, "value": "icollection:B3A70401"},
                {"python": "count", "get": "get_Count", "set": None, "value": "int32"},
            ],
            "statics": [
            ],
        },
        {
            # The meta element: equals tries its own overload, then the element base's.
            "name": "XmpMeta",
            "code": "75807EE1",
            "kind": "class",
            "base": "XmpElementBase",
            "converters": "both",
            "builtins": "class",
            "entry_count": 12,
            "entries": [
                ("ctor_000_XmpMeta", "handle", ("string",)),
                ("ctor_001_XmpMeta", "handle", ()),
                ("call_000_Equals", "i32", ("self", "handle")),
                ("call_000_AddAttribute", "void", ("self", "string", "string")),
                ("call_000_GetXmlValue", "object", ("self",)),
                ("get_AdobeXmpToolkit", "object", ("self",)),
                ("set_AdobeXmpToolkit", "void", ("self", "string")),
            ],
            "constructors": [
                {"entry": "ctor_000_XmpMeta", "params": [("toolkit_version", "string")]},
                {"entry": "ctor_001_XmpMeta", "params": []},
            ],
            "methods": [
                {"python": "equals", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_Equals", "params": [("other", "XmpMeta")], "result": "bool"},
                 ],
                },
                {"python": "add_attribute", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_AddAttribute", "params": [("attribute", "string"), ("value", "string")], "result": "none"},
                 ],
                },
                {"python": "get_xml_value", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_GetXmlValue", "params": [], "result": "object"},
                 ],
                },
            ],
            "properties": [
                {"python": "adobe_xmp_toolkit", "get": "get_AdobeXmpToolkit", "set": "set_AdobeXmpToolkit", "value": "object", "set_value": "string"},
            ],
            "statics": [
            ],
        },
        {
            "name": "XmpRdfRoot",
            "code": "96EF9C4A",
            "kind": "class",
            "base": "XmpElementBase",
            "converters": "none",
            "builtins": "class",
            "entry_count": 9,
            "entries": [
                ("ctor_000_XmpRdfRoot", "handle", ()),
                ("call_000_RegisterNamespaceUri", "void", ("self", "string", "string")),
                ("call_000_GetNamespaceUri", "object", ("self", "string")),
                ("call_000_GetXmlValue", "object", ("self",)),
            ],
            "constructors": [
                {"entry": "ctor_000_XmpRdfRoot", "params": []},
            ],
            "methods": [
                {"python": "register_namespace_uri", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_RegisterNamespaceUri", "params": [("prefix", "string"), ("namespace_uri", "string")], "result": "none"},
                 ],
                },
                {"python": "get_namespace_uri", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_GetNamespaceUri", "params": [("prefix", "string")], "result": "object"},
                 ],
                },
                {"python": "get_xml_value", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_GetXmlValue", "params": [], "result": "object"},
                 ],
                },
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
        {
            # The namespace URIs of the standard schemas, read from the managed side at each access.
            "name": "Namespaces",
            "code": "95232F96",
            "kind": "static_class",
            "converters": "none",
            "builtins": "static_class",
            "entry_count": 18,
            "entries": [
                ("getsa_XmpGraphics", "object", ()),
                ("getsa_XmpGraphicsThumbnail", "object", ()),
                ("getsa_XmpTypeFont", "object", ()),
                ("getsa_XmpTypeDimensions", "object", ()),
                ("getsa_XmpTypeResourceRef", "object", ()),
                ("getsa_XmpTypeResourceEvent", "object", ()),
                ("getsa_XmpTypeVersion", "object", ()),
                ("getsa_Xml", "object", ()),
                ("getsa_Rdf", "object", ()),
                ("getsa_DublinCore", "object", ()),
                ("getsa_XmpBasic", "object", ()),
                ("getsa_XmpRights", "object", ()),
                ("getsa_XmpMm", "object", ()),
                ("getsa_XmpDm", "object", ()),
                ("getsa_Pdf", "object", ()),
                ("getsa_Photoshop", "object", ()),
                ("getsa_Dicom", "object", ()),
            ],
            "constructors": [
            ],
            "methods": [
            ],
            "properties": [
            ],
            "statics": [
                {"python": "XMP_GRAPHICS", "entry": "getsa_XmpGraphics", "value": "object"},
                {"python": "XMP_GRAPHICS_THUMBNAIL", "entry": "getsa_XmpGraphicsThumbnail", "value": "object"},
                {"python": "XMP_TYPE_FONT", "entry": "getsa_XmpTypeFont", "value": "object"},
                {"python": "XMP_TYPE_DIMENSIONS", "entry": "getsa_XmpTypeDimensions", "value": "object"},
                {"python": "XMP_TYPE_RESOURCE_REF", "entry": "getsa_XmpTypeResourceRef", "value": "object"},
                {"python": "XMP_TYPE_RESOURCE_EVENT", "entry": "getsa_XmpTypeResourceEvent", "value": "object"},
                {"python": "XMP_TYPE_VERSION", "entry": "getsa_XmpTypeVersion", "value": "object"},
                {"python": "XML", "entry": "getsa_Xml", "value": "object"},
                {"python": "RDF", "entry": "getsa_Rdf", "value": "object"},
                {"python": "DUBLIN_CORE", "entry": "getsa_DublinCore", "value": "object"},
                {"python": "XMP_BASIC", "entry": "getsa_XmpBasic", "value": "object"},
                {"python": "XMP_RIGHTS", "entry": "getsa_XmpRights", "value": "object"},
                {"python": "XMP_MM", "entry": "getsa_XmpMm", "value": "object"},
                {"python": "XMP_DM", "entry": "getsa_XmpDm", "value": "object"},
                {"python": "PDF", "entry": "getsa_Pdf", "value": "object"},
                {"python": "PHOTOSHOP", "entry": "getsa_Photoshop", "value": "object"},
                {"python": "DICOM", "entry": "getsa_Dicom", "value": "object"},
            ],
        },
        {
            # An XMP collection of IXmpType items, a Python sequence through the generic list of IXmpType.
            "name": "XmpCollection",
            "code": "0680570F",
            "kind": "class",
            "converters": "none",
            "builtins": "class",
            "protocols": ["ilist:4559CA34", "icol:4559CA34", "iterable:4559CA34"],
            "protocol_methods": ["extend", "insert", "pop", "index", "count", "sort", "reverse", "copy", "append", "remove", "clear", "contains"],
            "protocol_properties": ["length"],
            "slot_set": "ilist:4559CA34",
            "entry_count": 10,
            "entries": [
                ("ctor_000_XmpCollection", "handle", ()),
                ("call_000_AddItem", "void", ("self", "string")),
                ("call_000_Add", "void", ("self", "variant")),
                ("call_000_GetXmpRepresentation", "object", ("self",)),
                ("call_000_GetXmlValue", "object", ("self",)),
            ],
            "constructors": [
                {"entry": "ctor_000_XmpCollection", "params": []},
            ],
            "methods": [
                {"python": "add_item", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_AddItem", "params": [("item", "string")], "result": "none"},
                 ],
                },
                {"python": "add", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_Add", "params": [("item", "object")], "result": "none"},
                 ],
                },
                {"python": "get_xmp_representation", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_GetXmpRepresentation", "params": [], "result": "object"},
                 ],
                },
                {"python": "get_xml_value", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_GetXmlValue", "params": [], "result": "object"},
                 ],
                },
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
        {
            "name": "XmpArray",
            "code": "A133B6FB",
            "kind": "class",
            "base": "XmpCollection",
            "converters": "none",
            "builtins": "class",
            "protocols": ["ilist:4559CA34", "icol:4559CA34", "iterable:4559CA34"],
            "protocol_methods": ["extend", "insert", "pop", "index", "count", "sort", "reverse", "copy", "append", "remove", "clear", "contains"],
            "protocol_properties": ["length"],
            "slot_set": "ilist:4559CA34",
            "entry_count": 7,
            "entries": [
                ("ctor_000_XmpArray", "handle", ("i32", "variant")),
                ("get_Values", "handle", ("self",)),
            ],
            "constructors": [
                {"entry": "ctor_000_XmpArray", "params": [("type", "XmpArrayType"), ("items", "array:B3A70401")]},
            ],
            "methods": [
            ],
            "properties": [
                {"python": "values", "get": "get_Values", "set": None, "value": "array:B3A70401"},
            ],
            "statics": [
            ],
        },
        {
            "name": "LangAlt",
            "code": "C835BE98",
            "kind": "class",
            "converters": "to_managed",
            "builtins": "class",
            "entry_count": 9,
            "entries": [
                ("ctor_000_LangAlt", "handle", ("string",)),
                ("ctor_001_LangAlt", "handle", ()),
                ("call_000_AddLanguage", "void", ("self", "string", "string")),
                ("call_000_GetXmlValue", "object", ("self",)),
            ],
            "constructors": [
                {"entry": "ctor_000_LangAlt", "params": [("default_value", "string")]},
                {"entry": "ctor_001_LangAlt", "params": []},
            ],
            "methods": [
                {"python": "add_language", "kind": "instance",
                 "overloads": [
                    {"entry": "call_000_AddLanguage", "params": [("language", "string"), ("value", "string")], "result": "none"},
                 ],
                },
                {"python": "get_xml_value", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_GetXmlValue", "params": [], "result": "object"},
                 ],
                },
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
        {
            "name": "XmpArrayHelper",
            "code": "1FB48A1C",
            "kind": "static_class",
            "converters": "none",
            "builtins": "static_class",
            "entry_count": 2,
            "entries": [
                ("call_000_GetRdfCode", "object", ("i32",)),
            ],
            "constructors": [
            ],
            "methods": [
                {"python": "get_rdf_code", "kind": "static",
                 "overloads": [
                    {"entry": "call_000_GetRdfCode", "params": [("xmp_array_type", "XmpArrayType")], "result": "object"},
                 ],
                },
            ],
            "properties": [
            ],
            "statics": [
            ],
        },
        {
            # Objects carrying an XMP packet.
            "name": "IHasXmpData",
            "code": "EB392988",
            "kind": "interface",
            "bases": ["IHasMetadata"],
            "converters": "none",
            "builtins": "interface",
            "entry_count": 8,
            "entries": [
                ("get_XmpData", "handle", ("self",)),
                ("set_XmpData", "void", ("self", "handle")),
            ],
            "methods": [
            ],
            "properties": [
                {"python": "xmp_data", "get": "get_XmpData", "set": "set_XmpData", "value": "XmpPacketWrapper"},
            ],
        },
        {
            # A value that renders itself as XML text; Python classes may implement it.
            "name": "IXmlValue",
            "code": "0E967259",
            "kind": "interface",
            "bases": [],
            "converters": "both",
            "builtins": "interface",
            "entry_count": 7,
            "entries": [
                ("call_000_GetXmlValue", "object", ("self",)),
            ],
            "methods": [
                {"python": "get_xml_value", "kind": "noargs",
                 "overloads": [
                    {"entry": "call_000_GetXmlValue", "params": [], "result": "string"},
                 ],
                },
            ],
            "properties": [
            ],
        },
    ],
}
