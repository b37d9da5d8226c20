// The entries of the stand-in's XMP packet (runtime/xmp_packet.h): the
// header, trailer and meta element render themselves; a packet keeps its
// parts and packages, renders them and reads its bytes back; a package keeps
// its values by key and enumerates the keys; the schema packages start with
// their prefix and namespace and their text setters write their fixed keys;
// Namespaces gives the stand-in's namespaces.  Every other XMP entry is the
// model's.
#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
#include <vector>

#include "host/managed_abi.h"
#include "standin/runtime/bytes_arg.h"
#include "standin/runtime/generic_array.h"
#include "standin/runtime/generic_list.h"
#include "standin/runtime/generic_list_classes.h"
#include "standin/runtime/handle_table.h"
#include "standin/runtime/managed_call.h"
#include "standin/runtime/managed_fault.h"
#include "standin/runtime/method_registry.h"
#include "standin/runtime/model_entries.h"
#include "standin/runtime/protocol_objects.h"
#include "standin/runtime/py_text.h"
#include "standin/runtime/python_sequence_text.h"
#include "standin/runtime/registrations.h"
#include "standin/runtime/utf16.h"
#include "standin/runtime/xmp_packet.h"
#include "standin/runtime/xmp_schemas.h"
#include "standin_managed_classes.h"

namespace zstandin {

namespace {

using namespace xmp_class;

constexpr uint32_t kLentObject = 2;
constexpr const char *kPackageArrayCode = "9B1ED8D1";

const XmpSchema kSchemas[] = {
    {"DublinCorePackage", "dc", xmp::kDublinCore},
    {"PdfPackage", "pdf", xmp::kPdf},
    {"DicomPackage", "DICOM", xmp::kDicom},
    {"XmpBasicPackage", "xmp", xmp::kXmpBasic},
    {"XmpMediaManagementPackage", "xmpMM", xmp::kXmpMm},
    {"XmpRightsManagementPackage", "xmpRights", xmp::kXmpRights},
    {"PhotoshopPackage", "photoshop", xmp::kPhotoshop},
    {"XmpDynamicMediaPackage", "xmpDM", xmp::kXmpDm},
};

// An entry with its class and method; a package entry also its schema's
// class or the key it writes.
struct XmpEntry {
    const char *class_name;
    const char *method;
    const char *detail;
};

// The XMP object behind a handle; a live object of another kind (an image
// reinterpreted as a package) is refused.
std::shared_ptr<ModelObject> model_of(const ManagedCall &call, const void *handle) {
    std::shared_ptr<ManagedObject> found = call.instance(handle);
    if (!found) {
        throw AlreadyRaised{};
    }
    std::shared_ptr<ModelObject> object = std::dynamic_pointer_cast<ModelObject>(found);
    if (!object) {
        throw ManagedFault{"System.InvalidCastException", "not an XMP object of the model"};
    }
    return object;
}

// An object argument that may be null.
std::shared_ptr<ModelObject> optional_model(const ManagedCall &call, const void *handle) {
    return handle == nullptr ? nullptr : model_of(call, handle);
}

std::string text_argument(const PyStringArg *text) { return text != nullptr ? utf8_of_view(*text) : ""; }

PyObject *str_result(const std::optional<std::string> &text) {
    return text ? new_py_str(*text) : nullptr;
}

template <typename Make> void *new_object(const char *class_name, const char *method, Make make) {
    ManagedCall call(class_name, method);
    if (call.intercepted()) {
        return nullptr;
    }
    std::optional<void *> made = guarded([&] { return handles().add(make(call)); });
    return made ? *made : nullptr;
}

template <typename Render> PyObject *render(const char *class_name, const char *method, void *self, Render r) {
    ManagedCall call(class_name, method);
    if (call.intercepted()) {
        return nullptr;
    }
    return str_result(guarded([&] { return r(*model_of(call, self)); }));
}

// ---- header, trailer, meta element ----

void *ctor_000_XmpHeaderPi() { return new_object(kHeader, __func__, [](auto &) { return new_xmp_object("XmpHeaderPi"); }); }

void *ctor_001_XmpHeaderPi(const PyStringArg *guid) {
    return new_object(kHeader, __func__, [&](auto &) {
        auto header = new_xmp_object("XmpHeaderPi");
        set_field_text(*header, "Guid", text_argument(guid));
        return header;
    });
}

PyObject *call_000_GetXmlValue_header(void *self) { return render(kHeader, "call_000_GetXmlValue", self, header_xml); }

void *trailer(const char *method, bool writable) {
    return new_object(kTrailer, method, [&](auto &) {
        auto made = new_xmp_object("XmpTrailerPi");
        made->fields["IsWritable"].bits = writable ? 1 : 0;
        return made;
    });
}

void *ctor_000_XmpTrailerPi(int32_t is_writable) { return trailer(__func__, is_writable != 0); }
void *ctor_001_XmpTrailerPi() { return trailer(__func__, true); }
PyObject *call_000_GetXmlValue_trailer(void *self) { return render(kTrailer, "call_000_GetXmlValue", self, trailer_xml); }

void *meta(const char *method, const PyStringArg *toolkit) {
    return new_object(kMeta, method, [&](auto &) {
        auto made = new_xmp_object("XmpMeta");
        set_field_text(*made, "AdobeXmpToolkit", text_argument(toolkit));
        return made;
    });
}

void *ctor_000_XmpMeta(const PyStringArg *toolkit_version) { return meta(__func__, toolkit_version); }
void *ctor_001_XmpMeta() { return meta(__func__, nullptr); }
PyObject *call_000_GetXmlValue_meta(void *self) { return render(kMeta, "call_000_GetXmlValue", self, meta_xml); }

// ---- packet ----

void *ctor_000_XmpPacketWrapper(void *header, void *trailer_pi, void *xmp_meta) {
    return new_object(kPacket, __func__, [&](const ManagedCall &call) {
        auto packet = new_xmp_object("XmpPacketWrapper");
        packet->fields["HeaderPi"].object = optional_model(call, header);
        packet->fields["TrailerPi"].object = optional_model(call, trailer_pi);
        packet->fields["Meta"].object = optional_model(call, xmp_meta);
        return packet;
    });
}

void *ctor_001_XmpPacketWrapper() {
    return new_object(kPacket, __func__, [](auto &) {
        auto packet = new_xmp_object("XmpPacketWrapper");
        packet->fields["HeaderPi"].object = new_xmp_object("XmpHeaderPi");
        packet->fields["TrailerPi"].object = new_xmp_object("XmpTrailerPi");
        packet->fields["Meta"].object = new_xmp_object("XmpMeta");
        return packet;
    });
}

void *ctor_002_XmpPacketWrapper(const BytesArg *bytes) {
    return new_object(kPacket, __func__, [&](auto &) {
        auto packet = new_xmp_object("XmpPacketWrapper");
        if (bytes != nullptr && bytes->data != nullptr) {
            read_packet(*packet, std::string_view(static_cast<const char *>(bytes->data), bytes->length));
        }
        return packet;
    });
}

// An operation on the model object behind `self`, its faults raised: nullopt
// after one.
template <typename Operation> auto on_object(const char *class_name, const char *method, void *self, Operation op) {
    ManagedCall call(class_name, method);
    using Result = decltype(op(call, std::declval<ModelObject &>()));
    if (call.intercepted()) {
        return std::optional<std::conditional_t<std::is_void_v<Result>, bool, Result>>();
    }
    return guarded([&] { return op(call, *model_of(call, self)); });
}

template <typename Operation> auto on_packet(const char *method, void *self, Operation operation) {
    return on_object(kPacket, method, self, operation);
}

std::string package_namespace(const std::shared_ptr<ModelObject> &package) {
    return package ? field_text(*package, "NamespaceUri") : "";
}

void call_000_AddPackage(void *self, void *package) {
    on_packet(__func__, self, [&](const ManagedCall &call, ModelObject &packet) {
        auto packages = packages_of(packet);
        packages.push_back(model_of(call, package));
        set_packages(packet, packages);
    });
}

std::shared_ptr<ModelObject> package_of_namespace(const ModelObject &packet, const PyStringArg *namespace_uri) {
    for (const auto &package : packages_of(packet)) {
        if (package_namespace(package) == text_argument(namespace_uri)) {
            return package;
        }
    }
    return nullptr;
}

void *call_000_GetPackage(void *self, const PyStringArg *namespace_uri) {
    auto found = on_packet(__func__, self, [&](const ManagedCall &, ModelObject &packet) -> void * {
        auto package = package_of_namespace(packet, namespace_uri);
        return package ? handles().add(package) : nullptr;
    });
    return found ? *found : nullptr;
}

int32_t call_000_ContainsPackage(void *self, const PyStringArg *namespace_uri) {
    auto found = on_packet(__func__, self, [&](const ManagedCall &, ModelObject &packet) {
        return package_of_namespace(packet, namespace_uri) ? 1 : 0;
    });
    return found ? *found : 0;
}

void call_000_RemovePackage(void *self, void *package) {
    on_packet(__func__, self, [&](const ManagedCall &call, ModelObject &packet) {
        auto removed = optional_model(call, package);
        auto packages = packages_of(packet);
        packages.erase(std::remove(packages.begin(), packages.end(), removed), packages.end());
        set_packages(packet, packages);
    });
}

void call_000_ClearPackages(void *self) {
    on_packet(__func__, self, [](const ManagedCall &, ModelObject &packet) { set_packages(packet, {}); });
}

PyObject *call_000_GetXmlValue_packet(void *self) { return render(kPacket, "call_000_GetXmlValue", self, packet_xml); }

int32_t get_PackagesCount(void *self) {
    auto count = on_packet(__func__, self, [](const ManagedCall &, ModelObject &packet) {
        return static_cast<int32_t>(packages_of(packet).size());
    });
    return count ? *count : 0;
}

// The packages, in order, as a new array of XmpPackage.
void *get_Packages(void *self) {
    auto array = on_packet(__func__, self, [](const ManagedCall &, ModelObject &packet) {
        std::vector<std::shared_ptr<ModelObject>> packages = packages_of(packet);
        std::shared_ptr<GenericArray> made = new_generic_array(kPackageArrayCode, packages.size());
        if (!made) {
            throw ManagedFault{"System.InvalidOperationException", "no array class of XmpPackage"};
        }
        for (size_t i = 0; i < packages.size(); ++i) {
            made->items[i].value = std::static_pointer_cast<ManagedObject>(packages[i]);
        }
        return handles().add(made);
    });
    return array ? *array : nullptr;
}

PyObject *get_Bytes(void *self) {
    auto text = on_packet(__func__, self, [](const ManagedCall &, ModelObject &packet) { return packet_xml(packet); });
    py_bytes_builder_fn build = registrations().bytes_builder;
    return text && build != nullptr
               ? build(reinterpret_cast<const uint8_t *>(text->data()), static_cast<int32_t>(text->size()))
               : nullptr;
}

// ---- package ----

std::string value_field(const PyStringArg *key) { return xmp::kValuePrefix + text_argument(key); }

void add_text(const char *class_name, const char *method, void *self, const PyStringArg *key, std::string_view text) {
    on_object(class_name, method, self,
               [&](const ManagedCall &, ModelObject &package) { set_field_text(package, value_field(key), text); });
}

// A value the package keeps: a managed object, or a Python one by a
// reference of its own, marked with what it implements.
void store_value(const char *method, void *self, const PyStringArg *key, const VariantArg *value, uint64_t kind) {
    on_object(kPackage, method, self, [&](const ManagedCall &call, ModelObject &package) {
        ModelField stored;
        if (value->kind > kLentObject) {
            throw ManagedFault{"System.NotSupportedException", "the stand-in keeps objects only"};
        }
        if (!store_object(call, stored, value)) {
            throw AlreadyRaised{};
        }
        stored.bits = value->kind == kLentObject ? kind : 0;
        store_field(package, value_field(key), std::move(stored));
    });
}

void call_000_AddValue(void *self, const PyStringArg *key, const PyStringArg *value) {
    add_text(kPackage, __func__, self, key, text_argument(value));
}

void call_001_AddValue(void *self, const PyStringArg *key, const VariantArg *value) {
    store_value(__func__, self, key, value, 0);
}

void call_000_SetValue(void *self, const PyStringArg *key, const VariantArg *value) {
    store_value(__func__, self, key, value, xmp::kXmlValue);
}

void call_001_SetValue(void *self, const PyStringArg *key, const VariantArg *value) {
    store_value(__func__, self, key, value, xmp::kXmpType);
}

int32_t call_000_ContainsKey(void *self, const PyStringArg *key) {
    auto found = on_object(kPackage, __func__, self, [&](const ManagedCall &, ModelObject &package) {
        return static_cast<int32_t>(package.fields.count(value_field(key)));
    });
    return found ? *found : 0;
}

int32_t call_000_Remove(void *self, const PyStringArg *key) {
    auto removed = on_object(kPackage, __func__, self, [&](const ManagedCall &, ModelObject &package) {
        // Taken out first: a Python value's finaliser may change the package.
        auto taken = package.fields.extract(value_field(key));
        return static_cast<int32_t>(!taken.empty());
    });
    return removed ? *removed : 0;
}

// The values' fields only: the prefix and namespace stay.
void call_000_Clear(void *self) {
    on_object(kPackage, __func__, self, [](const ManagedCall &, ModelObject &package) {
        auto taken = take_fields(package, xmp::kValuePrefix); // released once the package is whole
    });
}

int32_t get_Count(void *self) {
    auto count = on_object(kPackage, __func__, self, [](const ManagedCall &, ModelObject &package) {
        int32_t values = 0;
        for (const auto &[name, field] : package.fields) {
            values += name.rfind(xmp::kValuePrefix, 0) == 0 ? 1 : 0;
        }
        return values;
    });
    return count ? *count : 0;
}

// The keys of the values, in order.
std::vector<std::string> value_keys(const ModelObject &package) {
    std::vector<std::string> keys;
    for (const auto &[name, field] : package.fields) {
        if (name.rfind(xmp::kValuePrefix, 0) == 0) {
            keys.push_back(name.substr(std::strlen(xmp::kValuePrefix)));
        }
    }
    return keys;
}

// The keys as a new collection of strings.
void get_Keys(void *self, VariantArg *out) {
    on_object(kPackage, __func__, self, [&](const ManagedCall &, ModelObject &package) {
        std::shared_ptr<GenericList> keys = new_generic_list("B3A70401");
        for (const std::string &key : value_keys(package)) {
            keys->items.push_back(GenericItem{utf8_to_utf16(key)});
        }
        *out = VariantArg{0, handles().add(keys)};
    });
}

// A package enumerates its keys, as a managed dictionary does; a key that
// cannot be made a str leaves the builder's Python error pending.
std::optional<std::vector<ProtocolItem>> package_keys(const ManagedCall &, const ManagedObject &object) {
    std::vector<ProtocolItem> items;
    const auto *package = dynamic_cast<const ModelObject *>(&object);
    for (const std::string &key : package != nullptr ? value_keys(*package) : std::vector<std::string>()) {
        PyObject *text = new_py_str(key);
        std::optional<PyRef> owned = text != nullptr ? PyRef::adopt(text) : std::nullopt;
        std::optional<ProtocolItem> item = owned ? ProtocolItem::python(owned->get(), kPyStr) : std::nullopt;
        if (!item) {
            return std::nullopt;
        }
        items.push_back(std::move(*item));
    }
    return items;
}

const EnumeratedTypeRegistrar kEnumeratedPackages(kManaged_3A5D7F72.type_name, &package_keys);

// ---- schema packages ----

const XmpEntry kSchemaConstructors[] = {
    {kDublinCore, "ctor_000_DublinCorePackage", "DublinCorePackage"},
    {kPdf, "ctor_000_PdfPackage", "PdfPackage"},
    {kDicom, "ctor_000_DicomPackage", "DicomPackage"},
    {kBasic, "ctor_000_XmpBasicPackage", "XmpBasicPackage"},
    {kMm, "ctor_000_XmpMediaManagementPackage", "XmpMediaManagementPackage"},
    {kRm, "ctor_000_XmpRightsManagementPackage", "XmpRightsManagementPackage"},
    {kPhotoshop, "ctor_000_PhotoshopPackage", "PhotoshopPackage"},
    {kDm, "ctor_000_XmpDynamicMediaPackage", "XmpDynamicMediaPackage"},
};

template <size_t I> void *new_schema_package() {
    const XmpEntry &entry = kSchemaConstructors[I];
    return new_object(entry.class_name, entry.method, [&](auto &) {
        const XmpSchema *schema = schema_of_class(entry.detail);
        return new_package(schema->prefix, schema->namespace_uri);
    });
}

void *ctor_001_XmpBasicPackage(const PyStringArg *prefix, const PyStringArg *namespace_uri) {
    return new_object(kBasic, __func__,
                      [&](auto &) { return new_package(text_argument(prefix), text_argument(namespace_uri)); });
}

// The schema packages' own add_value of two texts.
const XmpEntry kSchemaAddValues[] = {
    {kDublinCore, "call_000_AddValue", nullptr}, {kPdf, "call_000_AddValue", nullptr},
    {kBasic, "call_000_AddValue", nullptr},      {kMm, "call_000_AddValue", nullptr},
    {kRm, "call_000_AddValue", nullptr},         {kPhotoshop, "call_000_AddValue", nullptr},
    {kDm, "call_000_AddValue", nullptr},
};

template <size_t I> void add_value_text(void *self, const PyStringArg *key, const PyStringArg *value) {
    add_text(kSchemaAddValues[I].class_name, kSchemaAddValues[I].method, self, key, text_argument(value));
}

// Text setters and the key each writes.
const XmpEntry kTextSetters[] = {
    {kDublinCore, "call_000_SetTitle", "dc:title"},
    {kDublinCore, "call_000_SetDescription", "dc:description"},
    {kDublinCore, "call_000_SetSubject", "dc:subject"},
    {kDublinCore, "call_000_SetAuthor", "dc:creator"},
    {kDublinCore, "call_000_SetPublisher", "dc:publisher"},
    {kDublinCore, "call_000_SetTitleStr", "dc:title"},
    {kDublinCore, "call_000_SetDescriptionStr", "dc:description"},
    {kPdf, "call_000_SetKeywords", "pdf:Keywords"},
    {kPdf, "call_000_SetPdfVersion", "pdf:PDFVersion"},
    {kPdf, "call_000_SetProducer", "pdf:Producer"},
    {kDicom, "call_000_SetEquipmentInstitution", "DICOM:EquipmentInstitution"},
    {kDicom, "call_000_SetEquipmentManufacturer", "DICOM:EquipmentManufacturer"},
    {kDicom, "call_000_SetPatientBirthDate", "DICOM:PatientDOB"},
    {kDicom, "call_000_SetPatientId", "DICOM:PatientID"},
    {kDicom, "call_000_SetPatientName", "DICOM:PatientName"},
    {kDicom, "call_000_SetPatientSex", "DICOM:PatientSex"},
    {kDicom, "call_000_SetSeriesDateTime", "DICOM:SeriesDateTime"},
    {kDicom, "call_000_SetSeriesDescription", "DICOM:SeriesDescription"},
    {kDicom, "call_000_SetSeriesModality", "DICOM:SeriesModality"},
    {kDicom, "call_000_SetSeriesNumber", "DICOM:SeriesNumber"},
    {kDicom, "call_000_SetStudyDateTime", "DICOM:StudyDateTime"},
    {kDicom, "call_000_SetStudyDescription", "DICOM:StudyDescription"},
    {kDicom, "call_000_SetStudyId", "DICOM:StudyID"},
    {kDicom, "call_000_SetStudyPhysician", "DICOM:StudyPhysician"},
};

template <size_t I> void set_schema_text(void *self, const PyStringArg *value) {
    const XmpEntry &entry = kTextSetters[I];
    on_object(entry.class_name, entry.method, self, [&](const ManagedCall &, ModelObject &package) {
        set_field_text(package, std::string(xmp::kValuePrefix) + entry.detail, text_argument(value));
    });
}

// ---- namespaces ----

const XmpEntry kNamespaceConstants[] = {
    {kNamespaces, "getsa_XmpGraphics", "urn:standin:xmp:graphics"},
    {kNamespaces, "getsa_XmpGraphicsThumbnail", "urn:standin:xmp:graphics:thumbnail"},
    {kNamespaces, "getsa_XmpTypeFont", "urn:standin:xmp:type:font"},
    {kNamespaces, "getsa_XmpTypeDimensions", "urn:standin:xmp:type:dimensions"},
    {kNamespaces, "getsa_XmpTypeResourceRef", "urn:standin:xmp:type:resource-ref"},
    {kNamespaces, "getsa_XmpTypeResourceEvent", "urn:standin:xmp:type:resource-event"},
    {kNamespaces, "getsa_XmpTypeVersion", "urn:standin:xmp:type:version"},
    {kNamespaces, "getsa_Xml", "urn:standin:xml"},
    {kNamespaces, "getsa_Rdf", "urn:standin:rdf"},
    {kNamespaces, "getsa_DublinCore", xmp::kDublinCore},
    {kNamespaces, "getsa_XmpBasic", xmp::kXmpBasic},
    {kNamespaces, "getsa_XmpRights", xmp::kXmpRights},
    {kNamespaces, "getsa_XmpMm", xmp::kXmpMm},
    {kNamespaces, "getsa_XmpDm", xmp::kXmpDm},
    {kNamespaces, "getsa_Pdf", xmp::kPdf},
    {kNamespaces, "getsa_Photoshop", xmp::kPhotoshop},
    {kNamespaces, "getsa_Dicom", xmp::kDicom},
};

template <size_t I> PyObject *namespace_constant() {
    ManagedCall call(kNamespaces, kNamespaceConstants[I].method);
    return call.intercepted() ? nullptr : new_py_str(kNamespaceConstants[I].detail);
}

// ---- registration ----

// One hand-written entry per row of a table, each an instance of a template
// over the row's index.
#define ZSTANDIN_XMP_ENTRIES(name, table, fn)                                                                          \
    template <size_t... I> std::array<MethodEntry, sizeof...(I)> name(std::index_sequence<I...>) {                     \
        return {{MethodEntry{table[I].class_name, table[I].method, entry_address<&fn<I>>}...}};           \
    }                                                                                                                  \
    const auto name##_table = name(std::make_index_sequence<std::size(table)>());

ZSTANDIN_XMP_ENTRIES(schema_constructor_entries, kSchemaConstructors, new_schema_package)
ZSTANDIN_XMP_ENTRIES(schema_add_value_entries, kSchemaAddValues, add_value_text)
ZSTANDIN_XMP_ENTRIES(text_setter_entries, kTextSetters, set_schema_text)
ZSTANDIN_XMP_ENTRIES(namespace_entries, kNamespaceConstants, namespace_constant)

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kHeader, ctor_000_XmpHeaderPi),
    ZSTANDIN_METHOD(kHeader, ctor_001_XmpHeaderPi),
    {kHeader, "call_000_GetXmlValue", entry_address<&call_000_GetXmlValue_header>},
    ZSTANDIN_METHOD(kTrailer, ctor_000_XmpTrailerPi),
    ZSTANDIN_METHOD(kTrailer, ctor_001_XmpTrailerPi),
    {kTrailer, "call_000_GetXmlValue", entry_address<&call_000_GetXmlValue_trailer>},
    ZSTANDIN_METHOD(kMeta, ctor_000_XmpMeta),
    ZSTANDIN_METHOD(kMeta, ctor_001_XmpMeta),
    {kMeta, "call_000_GetXmlValue", entry_address<&call_000_GetXmlValue_meta>},
    ZSTANDIN_METHOD(kPacket, ctor_000_XmpPacketWrapper),
    ZSTANDIN_METHOD(kPacket, ctor_001_XmpPacketWrapper),
    ZSTANDIN_METHOD(kPacket, ctor_002_XmpPacketWrapper),
    ZSTANDIN_METHOD(kPacket, call_000_AddPackage),
    ZSTANDIN_METHOD(kPacket, call_000_GetPackage),
    ZSTANDIN_METHOD(kPacket, call_000_ContainsPackage),
    ZSTANDIN_METHOD(kPacket, call_000_RemovePackage),
    ZSTANDIN_METHOD(kPacket, call_000_ClearPackages),
    {kPacket, "call_000_GetXmlValue", entry_address<&call_000_GetXmlValue_packet>},
    ZSTANDIN_METHOD(kPacket, get_Packages),
    ZSTANDIN_METHOD(kPacket, get_PackagesCount),
    ZSTANDIN_METHOD(kPacket, get_Bytes),
    ZSTANDIN_METHOD(kPackage, call_000_AddValue),
    ZSTANDIN_METHOD(kPackage, call_001_AddValue),
    ZSTANDIN_METHOD(kPackage, call_000_SetValue),
    ZSTANDIN_METHOD(kPackage, call_001_SetValue),
    ZSTANDIN_METHOD(kPackage, call_000_ContainsKey),
    ZSTANDIN_METHOD(kPackage, call_000_Remove),
    ZSTANDIN_METHOD(kPackage, call_000_Clear),
    ZSTANDIN_METHOD(kPackage, get_Count),
    ZSTANDIN_METHOD(kPackage, get_Keys),
    ZSTANDIN_METHOD(kBasic, ctor_001_XmpBasicPackage),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));
const MethodTableRegistrar kConstructors(hand_written(schema_constructor_entries_table));
const MethodTableRegistrar kAddValues(hand_written(schema_add_value_entries_table));
const MethodTableRegistrar kSetters(hand_written(text_setter_entries_table));
const MethodTableRegistrar kConstants(hand_written(namespace_entries_table));

} // namespace

const XmpSchema *schema_of_class(const std::string &class_name) {
    for (const XmpSchema &schema : kSchemas) {
        if (class_name == schema.class_name) {
            return &schema;
        }
    }
    return nullptr;
}

const XmpSchema *schema_of_namespace(const std::string &namespace_uri) {
    for (const XmpSchema &schema : kSchemas) {
        if (namespace_uri == schema.namespace_uri) {
            return &schema;
        }
    }
    return nullptr;
}

} // namespace zstandin
