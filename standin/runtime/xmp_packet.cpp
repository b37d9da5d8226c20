/*
 * Turns a packet of model objects into XML text, one element or processing instruction to a line,
 * and back. Writing goes from the packet down through its parts to single values, each text
 * escaped so that a newline can only mean the end of a line. Reading cuts the text at those
 * newlines, recognises a part by the same opening string the writer used, and hands the other
 * lines of an open package to the value reader. Both directions share the opening strings and the
 * entity tables, so a change to either affects text that was written before it.
 */
#include "standin/runtime/xmp_packet.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>

#include "standin/runtime/managed_fault.h"
#include "standin/runtime/python_sequence_text.h"
#include "standin/runtime/reverse_call.h"
#include "standin/runtime/reverse_driver.h"
#include "standin/runtime/utf16.h"
#include "standin/runtime/xmp_schemas.h"

namespace zstandin {

namespace {

struct XmpClass {
    const char *short_name;
    const char *wrapper_class;
};

// new_package passes a schema's class_name to new_xmp_object, so a schema whose class has no entry
// here ends in a TypeLoadException instead of a plain package.
constexpr XmpClass kClasses[] = {
    {"XmpPacketWrapper", xmp_class::kPacket},
    {"XmpHeaderPi", xmp_class::kHeader},
    {"XmpTrailerPi", xmp_class::kTrailer},
    {"XmpMeta", xmp_class::kMeta},
    {"XmpPackage", xmp_class::kPackage},
    {"DublinCorePackage", xmp_class::kDublinCore},
    {"PdfPackage", xmp_class::kPdf},
    {"DicomPackage", xmp_class::kDicom},
    {"XmpBasicPackage", xmp_class::kBasic},
    {"XmpMediaManagementPackage", xmp_class::kMm},
    {"XmpRightsManagementPackage", xmp_class::kRm},
    {"PhotoshopPackage", xmp_class::kPhotoshop},
    {"XmpDynamicMediaPackage", xmp_class::kDm},
};

// The writers start a line with these strings and read_packet matches them as prefixes. Those that
// end in a quote stop exactly where the attribute's value begins, which is what `attribute` relies
// on.
constexpr const char *kMetaOpen = "<x:xmpmeta xmlns:x=\"urn:standin:xmp:meta\" x:xmptk=\"";
constexpr const char *kRdfOpen = "<rdf:RDF>";
constexpr const char *kRdfClose = "</rdf:RDF>";
constexpr const char *kMetaClose = "</x:xmpmeta>";
constexpr const char *kHeaderOpen = "<?xpacket begin=\"\" id=\"";
constexpr const char *kTrailerOpen = "<?xpacket end=\"";
constexpr const char *kDescriptionOpen = "<rdf:Description rdf:about=\"\" xmlns:";
constexpr const char *kDescriptionClose = "</rdf:Description>";

using Entity = std::pair<std::string_view, char>;
// Line breaks, which would split the packet's lines; markup, and the tab an
// attribute would lose.  Every text is written with both escaped, and so
// reads back as it was; a Python value's XML is written as it is but for its
// line breaks.
constexpr Entity kLineBreaks[] = {{"&#xA;", '\n'}, {"&#xD;", '\r'}};
constexpr Entity kMarkup[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#x9;", '\t'}};

// The entity of the table standing for c, null for none.
template <size_t N> const Entity *entity_for(char c, const Entity (&table)[N]) {
    const Entity *found =
        std::find_if(std::begin(table), std::end(table), [c](const Entity &e) { return e.second == c; });
    return found != std::end(table) ? found : nullptr;
}

// The entity of the table that text starts with, null for none.
template <size_t N> const Entity *entity_at(std::string_view text, const Entity (&table)[N]) {
    // substr shortens itself at the end of the text, so a cut-off entity such as "&am" simply
    // fails to match. No entity is the start of another, so the order of the table does not
    // matter.
    const Entity *found = std::find_if(std::begin(table), std::end(table),
                                       [text](const Entity &e) { return text.substr(0, e.first.size()) == e.first; });
    return found != std::end(table) ? found : nullptr;
}

// The text with its line breaks escaped, and its markup too when asked.
std::string with_references(std::string_view text, bool markup) {
    std::string out;
    // Each character is looked at once and the output is not scanned again, so the ampersand of a
    // new entity is not escaped a second time. With markup, "a&b" and a newline become
    // "a&amp;b&#xA;"; without it, "a&b&#xA;".
    for (char c : text) {
        const Entity *entity = entity_for(c, kLineBreaks);
        if (entity == nullptr && markup) {
            entity = entity_for(c, kMarkup);
        }
        if (entity != nullptr) {
            out += entity->first;
        } else {
            out += c;
        }
    }
    return out;
}

std::string escaped(std::string_view text) { return with_references(text, true); }

std::string unescaped(std::string_view text) {
    std::string out;
    // Decodes in a single pass and steps over the whole entity, so a decoded character never
    // becomes part of another one: "&amp;lt;" gives "&lt;", not "<". An ampersand that starts no
    // known entity is kept as it is.
    for (size_t at = 0; at < text.size();) {
        const Entity *entity = entity_at(text.substr(at), kMarkup);
        if (entity == nullptr) {
            entity = entity_at(text.substr(at), kLineBreaks);
        }
        if (entity != nullptr) {
            out += entity->second;
            at += entity->first.size();
        } else {
            out += text[at++];
        }
    }
    return out;
}

// The text a Python implementation gives through its reverse entry, read
// while the entry's slot keeps the str alive.
std::string python_text(PyObject *implementation, uint64_t kind) {
    // Both positions are looked up by name on the first call only and kept for later ones.
    static const int32_t xml_value = reverse_position_named("rwpPy_mtfn_0E967259_IXmlValue_000_get_xml_value");
    static const int32_t xmp_type =
        reverse_position_named("rwpPy_mtfn_41249D74_IXmpType_000_get_xmp_representation");
    ReverseCall<1> call(kind == xmp::kXmlValue ? xml_value : xmp_type);
    PyStringArg view{-1, 1, nullptr};
    call(implementation, &view);
    // The result is a string of its own, built before `call` is destroyed, so nothing of the view
    // outlives the slot.
    return utf8_of_view(view);
}

// A text wins over a Python value in the same field. The mark in `bits` is checked here because
// python_text treats every kind other than kXmlValue as an IXmpType.
std::string value_xml(const ModelField &field) {
    if (field.text) {
        return escaped(utf16_to_utf8(*field.text));
    }
    if (field.python && (field.bits == xmp::kXmlValue || field.bits == xmp::kXmpType)) {
        return with_references(python_text(field.python->get(), field.bits), false);
    }
    return ""; // a managed value: the stand-in keeps it without a text of its own
}

// The line must already be known to start with `open`. The value ends at the first raw quote,
// since a quote inside it was written as "&quot;"; without a closing quote the rest of the line is
// taken.
std::string attribute(std::string_view line, std::string_view open) {
    std::string_view rest = line.substr(open.size());
    return unescaped(rest.substr(0, rest.find('"')));
}

bool starts(std::string_view line, std::string_view prefix) { return line.substr(0, prefix.size()) == prefix; }

[[noreturn]] void bad_line(std::string_view line) {
    throw ManagedFault{"System.FormatException", "not an XMP packet line: " + std::string(line)};
}

// One "<key>text</key>" line of a package.
void read_value(ModelObject &package, std::string_view line) {
    // The first '>' ends the key, because one inside a key was written as "&gt;".
    size_t close = line.find('>');
    if (line.size() < 2 || line[0] != '<' || close == std::string_view::npos) {
        bad_line(line);
    }
    std::string_view key = line.substr(1, close - 1);
    std::string end = "</" + std::string(key) + ">";
    // The length test keeps the two tags from overlapping: for key "a" the shortest line is
    // "<a></a>", 2 + 1 + 4 = 7 characters, while "<a>" alone is refused.
    if (line.size() < close + 1 + end.size() || line.substr(line.size() - end.size()) != end) {
        bad_line(line);
    }
    // For "<a>hi</a>" the text starts at 3 and has 9 - 2 - 1 - 4 = 2 characters. The value is
    // stored as text whatever it was when written, so a Python value comes back as its XML text
    // and no longer as an object.
    set_field_text(package, xmp::kValuePrefix + unescaped(key),
                   unescaped(line.substr(close + 1, line.size() - close - 1 - end.size())));
}

} // namespace

std::shared_ptr<ModelObject> new_xmp_object(std::string_view short_name) {
    for (const XmpClass &entry : kClasses) {
        // A name that matches but whose wrapper class is not in the catalogue does not stop the
        // loop; it reaches the same throw as an unknown name.
        const ModelClass *owner = short_name == entry.short_name ? model_class_named(entry.wrapper_class) : nullptr;
        if (owner != nullptr) {
            return new_model_object(*owner);
        }
    }
    throw ManagedFault{"System.TypeLoadException", "no XMP class " + std::string(short_name)};
}

// The namespace alone chooses the class. The prefix is stored as given, even where the schema has
// a different one of its own.
std::shared_ptr<ModelObject> new_package(const std::string &prefix, const std::string &namespace_uri) {
    const XmpSchema *schema = schema_of_namespace(namespace_uri);
    std::shared_ptr<ModelObject> package = new_xmp_object(schema != nullptr ? schema->class_name : "XmpPackage");
    set_field_text(*package, "Prefix", prefix);
    set_field_text(*package, "NamespaceUri", namespace_uri);
    return package;
}

// A missing field, a field without a text and an empty text all give "", so callers cannot tell
// them apart.
std::string field_text(const ModelObject &object, const std::string &field) {
    auto found = object.fields.find(field);
    return found != object.fields.end() && found->second.text ? utf16_to_utf8(*found->second.text) : "";
}

void set_field_text(ModelObject &object, const std::string &field, std::string_view utf8) {
    // Starting from a fresh field drops any object, Python value or mark the old one held, which
    // matters because value_xml looks at more than the text.
    ModelField stored;
    stored.text = utf8_to_utf16(utf8);
    store_field(object, field, std::move(stored));
}

void store_field(ModelObject &object, const std::string &field, ModelField value) {
    // The old value needs this named local: it is destroyed at the closing brace, after the
    // assignment is complete.
    ModelField replaced = std::exchange(object.fields[field], std::move(value));
}

TakenFields take_fields(ModelObject &object, std::string_view prefix) {
    TakenFields taken;
    for (auto it = object.fields.begin(); it != object.fields.end();) {
        // extract invalidates `it`, so the next position has to be taken first.
        auto next = std::next(it);
        if (starts(it->first, prefix)) {
            taken.push_back(object.fields.extract(it));
        }
        it = next;
    }
    return taken;
}

std::string header_xml(const ModelObject &header) {
    return kHeaderOpen + escaped(field_text(header, "Guid")) + "\"?>";
}

std::string trailer_xml(const ModelObject &trailer) {
    auto found = trailer.fields.find("IsWritable");
    // A trailer without the field counts as read-only and is written as "r".
    const bool writable = found != trailer.fields.end() && found->second.bits != 0;
    return std::string(kTrailerOpen) + (writable ? "w" : "r") + "\"?>";
}

std::string meta_xml(const ModelObject &meta) { return kMetaOpen + escaped(field_text(meta, "AdobeXmpToolkit")) + "\">"; }

std::string package_xml(const ModelObject &package) {
    std::string xml = kDescriptionOpen + escaped(field_text(package, "Prefix")) + "=\"" +
                      escaped(field_text(package, "NamespaceUri")) + "\">\n";
    // A Python value's text may change the package: render from a copy
    // (which keeps the Python values alive too).
    std::vector<std::pair<std::string, ModelField>> values;
    for (const auto &[name, field] : package.fields) {
        if (starts(name, xmp::kValuePrefix)) {
            // Drops the one character of kValuePrefix, so "=Title" is written under the key
            // "Title". A longer prefix would need this 1 changed.
            values.emplace_back(name.substr(1), field);
        }
    }
    for (const auto &[key, field] : values) {
        const std::string name = escaped(key);
        xml += "<" + name + ">" + value_xml(field) + "</" + name + ">\n";
    }
    return xml + kDescriptionClose;
}

std::vector<std::shared_ptr<ModelObject>> packages_of(const ModelObject &packet) {
    std::vector<std::shared_ptr<ModelObject>> packages;
    for (const auto &[name, field] : packet.fields) {
        if (starts(name, xmp::kPackagePrefix)) {
            // An entry that holds no ModelObject gives a null pointer in the list; packet_xml
            // skips those.
            packages.push_back(std::dynamic_pointer_cast<ModelObject>(field.object));
        }
    }
    return packages;
}

void set_packages(ModelObject &packet, const std::vector<std::shared_ptr<ModelObject>> &packages) {
    // Released once the packet holds the new packages: the last reference
    // to one runs its Python values' finalisers.
    auto left = take_fields(packet, xmp::kPackagePrefix);
    char name[32];
    for (size_t i = 0; i < packages.size(); ++i) {
        // The fields are sorted as strings, so the zeros keep the packages in order: "#000002"
        // comes before "#000010", whereas "#10" would come before "#2". That holds for indexes up
        // to 999999.
        std::snprintf(name, sizeof name, "%s%06zu", xmp::kPackagePrefix, i);
        packet.fields[name].object = packages[i];
    }
}

std::string packet_xml(const ModelObject &packet) {
    auto part = [&](const char *name) {
        auto found = packet.fields.find(name);
        return found != packet.fields.end() ? std::dynamic_pointer_cast<ModelObject>(found->second.object) : nullptr;
    };
    std::string xml;
    if (auto header = part("HeaderPi")) {
        xml += header_xml(*header) + "\n";
    }
    // Looked up once and held, so the opening and closing tags are written together or not at all,
    // even if a Python value changes the packet in between.
    auto meta = part("Meta");
    if (meta) {
        xml += meta_xml(*meta) + "\n";
    }
    xml += std::string(kRdfOpen) + "\n";
    // Walks a separate list that holds its own references, so Python code run by package_xml can
    // change the packet without disturbing the loop.
    for (const auto &package : packages_of(packet)) {
        if (package) {
            xml += package_xml(*package) + "\n";
        }
    }
    xml += std::string(kRdfClose) + "\n";
    if (meta) {
        xml += std::string(kMetaClose) + "\n";
    }
    if (auto trailer = part("TrailerPi")) {
        xml += trailer_xml(*trailer) + "\n";
    }
    return xml;
}

void read_packet(ModelObject &packet, std::string_view text) {
    std::vector<std::shared_ptr<ModelObject>> packages;
    std::shared_ptr<ModelObject> package;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // These openings are tested even inside a package. A written value line cannot be mistaken
        // for one, because each opening has a raw quote before any '>' and keys are written with
        // their quotes escaped.
        if (starts(line, kHeaderOpen)) {
            auto header = new_xmp_object("XmpHeaderPi");
            set_field_text(*header, "Guid", attribute(line, kHeaderOpen));
            packet.fields["HeaderPi"].object = header;
        } else if (starts(line, kTrailerOpen)) {
            auto trailer = new_xmp_object("XmpTrailerPi");
            trailer->fields["IsWritable"].bits = attribute(line, kTrailerOpen) == "w" ? 1 : 0;
            packet.fields["TrailerPi"].object = trailer;
        } else if (starts(line, kMetaOpen)) {
            auto meta = new_xmp_object("XmpMeta");
            set_field_text(*meta, "AdobeXmpToolkit", attribute(line, kMetaOpen));
            packet.fields["Meta"].object = meta;
        } else if (starts(line, kDescriptionOpen)) {
            std::string_view rest = line.substr(std::string_view(kDescriptionOpen).size());
            // With the rest `dc="urn:x">`, equals is 2: the prefix is "dc", and attribute then
            // strips `="` and reads "urn:x".
            size_t equals = rest.find("=\"");
            if (equals == std::string_view::npos) {
                bad_line(line);
            }
            package = new_package(unescaped(rest.substr(0, equals)), attribute(rest.substr(equals), "=\""));
            packages.push_back(package);
        } else if (line == kDescriptionClose) {
            package = nullptr;
        } else if (package) {
            // Inside an open package every other line must be a value, so an empty line is refused
            // here although it is accepted between packages.
            read_value(*package, line);
        } else if (line != kRdfOpen && line != kRdfClose && line != kMetaClose && !line.empty()) {
            bad_line(line);
        }
    }
    // The packages are replaced only after the last line, so a bad line leaves the old ones in
    // place. Header, meta and trailer are stored as they are met, and one the text lacks keeps its
    // former value.
    set_packages(packet, packages);
}

} // namespace zstandin
