// The schemas the stand-in's XMP packages know: each schema package's class,
// prefix and namespace (the namespaces are the stand-in's own, also given by
// Namespaces' constants).
#ifndef ZORVIK_STANDIN_RUNTIME_XMP_SCHEMAS_H
#define ZORVIK_STANDIN_RUNTIME_XMP_SCHEMAS_H

#include <string>

namespace zstandin {

struct XmpSchema {
    const char *class_name;
    const char *prefix;
    const char *namespace_uri;
};

namespace xmp {
inline constexpr const char *kDublinCore = "urn:standin:xmp:dc";
inline constexpr const char *kPdf = "urn:standin:xmp:pdf";
inline constexpr const char *kDicom = "urn:standin:xmp:dicom";
inline constexpr const char *kXmpBasic = "urn:standin:xmp:basic";
inline constexpr const char *kXmpMm = "urn:standin:xmp:mm";
inline constexpr const char *kXmpRights = "urn:standin:xmp:rights";
inline constexpr const char *kPhotoshop = "urn:standin:xmp:photoshop";
inline constexpr const char *kXmpDm = "urn:standin:xmp:dm";
} // namespace xmp

// The schema of a package class ("DublinCorePackage"), or of a namespace;
// null for none.
const XmpSchema *schema_of_class(const std::string &class_name);
const XmpSchema *schema_of_namespace(const std::string &namespace_uri);

} // namespace zstandin

#endif
