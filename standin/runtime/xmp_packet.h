// The stand-in's XMP packet: model objects whose fields hold its parts.
//
// - A header keeps `Guid`, a meta element `AdobeXmpToolkit`, a trailer
//   `IsWritable` (the model's own property fields, read by its getters).
// - A package keeps `Prefix` and `NamespaceUri`, and each value under
//   "=" + its key (keys in order): a text, a managed object, or a Python
//   implementation with a reference of the field's own, marked as an
//   IXmlValue or an IXmpType.
// - A packet keeps `HeaderPi`, `Meta`, `TrailerPi` and its packages under
//   "#NNN", in the order they were added.
//
// Its XML text is one element or processing instruction a line, texts
// escaped (line breaks and tabs too), Python values asked through their
// reverse entries and written as they are but for their line breaks; the
// bytes of a packet are that text in UTF-8 and read_packet reads every text
// back as it was.
#ifndef ZORVIK_STANDIN_RUNTIME_XMP_PACKET_H
#define ZORVIK_STANDIN_RUNTIME_XMP_PACKET_H

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "standin/runtime/model_object.h"

namespace zstandin {

namespace xmp {
inline constexpr const char *kValuePrefix = "=";
inline constexpr const char *kPackagePrefix = "#";
// What a Python value of a package implements.
inline constexpr uint64_t kXmlValue = 1;
inline constexpr uint64_t kXmpType = 2;
} // namespace xmp

// A new object of the catalogued XMP class with that short name ("XmpMeta",
// "DublinCorePackage"); throws ManagedFault for an unknown one.
std::shared_ptr<ModelObject> new_xmp_object(std::string_view short_name);

// A package of the schema of that namespace (a plain XmpPackage for
// another), with its prefix and namespace.
std::shared_ptr<ModelObject> new_package(const std::string &prefix, const std::string &namespace_uri);

// A field's text in UTF-8 ("" for none), and a text stored into a field.
std::string field_text(const ModelObject &object, const std::string &field);
void set_field_text(ModelObject &object, const std::string &field, std::string_view utf8);

// Changes of an object's fields.  What leaves (a Python value, a package
// whose values are Python's) may run a finaliser that changes the object
// again, so it is released only once the fields are whole: `store_field`
// drops the value it replaces after the field holds the new one, and the
// fields `take_fields` takes out go when the caller lets go of them.
using TakenFields = std::vector<std::map<std::string, ModelField>::node_type>;
void store_field(ModelObject &object, const std::string &field, ModelField value);
TakenFields take_fields(ModelObject &object, std::string_view prefix);

// The XML text of each part; Python failures throw the ManagedFault the
// managed caller sees.
std::string header_xml(const ModelObject &header);
std::string trailer_xml(const ModelObject &trailer);
std::string meta_xml(const ModelObject &meta);
std::string package_xml(const ModelObject &package);
std::string packet_xml(const ModelObject &packet);

// The packages of a packet, in order.
std::vector<std::shared_ptr<ModelObject>> packages_of(const ModelObject &packet);
void set_packages(ModelObject &packet, const std::vector<std::shared_ptr<ModelObject>> &packages);

// Fills a packet from its XML text; throws ManagedFault
// (System.FormatException) for a line it does not know.
void read_packet(ModelObject &packet, std::string_view text);

} // namespace zstandin

#endif
