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

// The wrapper classes of the XMP types the stand-in answers for by hand.
namespace xmp_class {
inline constexpr const char *kHeader = "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_Xmp.WrpCs_XmpHeade_2E85C099";
inline constexpr const char *kTrailer = "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_Xmp.WrpCs_XmpTrail_24E12640";
inline constexpr const char *kMeta = "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_Xmp.WrpCs_XmpMeta_75807EE1";
inline constexpr const char *kPacket = "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_Xmp.WrpCs_XmpPacke_5352BCBE";
inline constexpr const char *kPackage = "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_Xmp.WrpCs_XmpPacka_3A5D7F72";
inline constexpr const char *kNamespaces = "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_Xmp.WrpCs_Namespac_95232F96";
inline constexpr const char *kDublinCore = "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_Xmp.WrpNs_Schemas.WrpNs_DublinCore.WrpCs_DublinCo_6CEB8A91";
inline constexpr const char *kPdf = "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_Xmp.WrpNs_Schemas.WrpNs_Pdf.WrpCs_PdfPacka_E5FDE516";
inline constexpr const char *kDicom = "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_Xmp.WrpNs_Schemas.WrpNs_Dicom.WrpCs_DicomPac_6BB8E821";
inline constexpr const char *kBasic = "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_Xmp.WrpNs_Schemas.WrpNs_XmpBaseSchema.WrpCs_XmpBasic_90D5E8FE";
inline constexpr const char *kMm = "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_Xmp.WrpNs_Schemas.WrpNs_XmpMm.WrpCs_XmpMedia_65CB366F";
inline constexpr const char *kRm = "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_Xmp.WrpNs_Schemas.WrpNs_XmpRm.WrpCs_XmpRight_CA96D42C";
inline constexpr const char *kPhotoshop = "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_Xmp.WrpNs_Schemas.WrpNs_Photoshop.WrpCs_Photosho_EFEA33D1";
inline constexpr const char *kDm = "WrpNs_Zorvik.WrpNs_Imaging.WrpNs_Xmp.WrpNs_Schemas.WrpNs_XmpDm.WrpCs_XmpDynam_6B6B966F";
} // namespace xmp_class

// The schema of a package class ("DublinCorePackage"), or of a namespace;
// null for none.
const XmpSchema *schema_of_class(const std::string &class_name);
const XmpSchema *schema_of_namespace(const std::string &namespace_uri);

} // namespace zstandin

#endif
