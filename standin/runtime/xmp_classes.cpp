// The entries of the stand-in's XMP packet (runtime/xmp_packet.h): the
// header, trailer and meta element render themselves (and equal a part that
// renders alike); a packet keeps its
// parts and packages, renders them and reads its bytes back; a package keeps
// its values by key, hands them out as objects and enumerates the keys; the schema packages start with
// their prefix and namespace and their text setters write their fixed keys;
// Namespaces gives the stand-in's namespaces.  Every other XMP entry is the
// model's.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <type_traits>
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

// The highest VariantArg kind store_value accepts, and the one kind for which it records what the
// object implements. The managed values built here use kind 0, a plain handle.
constexpr uint32_t kLentObject = 2;
// Names the array class get_Packages asks new_generic_array for. If no such class is found the
// getter faults, so this code must agree with the class tables.
constexpr const char *kPackageArrayCode = "9B1ED8D1";

// Searched in both directions: by class name when a schema package is constructed, and by
// namespace through schema_of_namespace. Both searches stop at the first match, so class names and
// namespaces must stay unique. The class names must also equal the details in kSchemaConstructors
// letter for letter.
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
    // Together with method this identifies the entry twice over: in the MethodEntry that registers
    // it and in the ManagedCall made when it runs. Both read the same row, so the two cannot drift
    // apart.
    const char *class_name;
    const char *method;
    // Its meaning depends on the table: a kSchemas class name for constructors, a key without the
    // value prefix for setters, the returned text for namespace constants, and null for the
    // add_value rows, which take their key from the caller.
    const char *detail;
};

// The XMP object behind a handle; a live object of another kind (an image
// reinterpreted as a package) is refused.
std::shared_ptr<ModelObject> model_of(const ManagedCall &call, const void *handle) {
    // Both throws below rely on the caller running inside guarded, which turns them into an empty
    // result. AlreadyRaised carries no type or message of its own, unlike the ManagedFault for a
    // wrong kind.
    std::shared_ptr<ManagedObject> found = call.instance(handle);
    if (!found) {
        throw AlreadyRaised{};
    }
    // The handle table also holds objects that are not model objects, such as the GenericArray
    // from get_Packages and the GenericList from get_Keys. A handle to one of those is live but
    // fails this cast.
    std::shared_ptr<ModelObject> object = std::dynamic_pointer_cast<ModelObject>(found);
    if (!object) {
        throw ManagedFault{"System.InvalidCastException", "not an XMP object of the model"};
    }
    return object;
}

// An object argument that may be null.
std::shared_ptr<ModelObject> optional_model(const ManagedCall &call, const void *handle) {
    // Only a null handle is let through as an empty pointer. A handle that is not null gets the
    // full check, so a wrong object still faults instead of passing for an absent part.
    return handle == nullptr ? nullptr : model_of(call, handle);
}

// A null argument is not a fault: it yields a fixed text, so setters and lookups can use the
// result without a null check of their own.
std::string text_argument(const PyStringArg *text) { return text != nullptr ? utf8_of_view(*text) : ""; }

// An empty optional is what guarded leaves after a fault. It becomes a null PyObject, and no str
// is built.
PyObject *str_result(const std::optional<std::string> &text) {
    return text ? new_py_str(*text) : nullptr;
}

// Shared path of the constructors. The ManagedCall comes first, because an intercepted call must
// return before make runs and an object or handle exists. The method name is a parameter since
// __func__ in here would give this helper's name.
template <typename Make> void *new_object(const char *class_name, const char *method, Make make) {
    ManagedCall call(class_name, method);
    if (call.intercepted()) {
        return nullptr;
    }
    // Making the object and adding it to the table happen under one guard, so a fault while
    // resolving an argument leaves no handle behind and the constructor returns null.
    std::optional<void *> made = guarded([&] { return handles().add(make(call)); });
    return made ? *made : nullptr;
}

// Shared path of the GetXmlValue entries. The handle is resolved inside the guard, so a bad self
// gives null just as a fault in the renderer does. The temporary shared pointer from model_of
// keeps the object alive until r returns.
template <typename Render> PyObject *render(const char *class_name, const char *method, void *self, Render r) {
    ManagedCall call(class_name, method);
    if (call.intercepted()) {
        return nullptr;
    }
    return str_result(guarded([&] { return r(*model_of(call, self)); }));
}

// ---- header, trailer, meta element ----

void *ctor_000_XmpHeaderPi() { return new_object(kHeader, __func__, [](auto &) { return new_xmp_object("XmpHeaderPi"); }); }

// Differs from the constructor without arguments in that Guid is always set here, even for a null
// argument, which text_argument turns into a text.
void *ctor_001_XmpHeaderPi(const PyStringArg *guid) {
    return new_object(kHeader, __func__, [&](auto &) {
        auto header = new_xmp_object("XmpHeaderPi");
        set_field_text(*header, "Guid", text_argument(guid));
        return header;
    });
}

// The method name is spelled out because this function carries a suffix to keep it apart from the
// other renderers. __func__ would give call_000_GetXmlValue_header, which is not the name
// registered in kMethods.
PyObject *call_000_GetXmlValue_header(void *self) { return render(kHeader, "call_000_GetXmlValue", self, header_xml); }

// Both trailer constructors end here and pass their own __func__, so the call is identified by the
// constructor that was entered. The flag is kept as 1 or 0 in the field's bits.
void *trailer(const char *method, bool writable) {
    return new_object(kTrailer, method, [&](auto &) {
        auto made = new_xmp_object("XmpTrailerPi");
        made->fields["IsWritable"].bits = writable ? 1 : 0;
        return made;
    });
}

// Any nonzero integer counts as writable: 1 and 7 both store 1. The constructor without arguments
// stores 1 as well.
void *ctor_000_XmpTrailerPi(int32_t is_writable) { return trailer(__func__, is_writable != 0); }
void *ctor_001_XmpTrailerPi() { return trailer(__func__, true); }
PyObject *call_000_GetXmlValue_trailer(void *self) { return render(kTrailer, "call_000_GetXmlValue", self, trailer_xml); }

// Takes the caller's method name for the same reason as trailer. AdobeXmpToolkit is set on both
// constructor paths; the one without arguments passes null and lets text_argument supply the text.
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
    // Each part may be null independently of the others, which leaves its field without an object.
    // The handles are resolved before the packet reaches the handle table, so one bad handle means
    // no packet is handed out.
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
        // The parts come straight from new_xmp_object and not through their own constructors, so
        // Guid, IsWritable and AdobeXmpToolkit are not set here as those constructors would set
        // them.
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
        // A null argument or null data skips the reading and still yields a packet, one to which
        // no parts have been given here.
        if (bytes != nullptr && bytes->data != nullptr) {
            // The view carries an explicit length, so a zero byte does not end the packet early.
            // It refers to the caller's buffer without copying it, which is enough because the
            // reading finishes before this call returns.
            read_packet(*packet, std::string_view(static_cast<const char *>(bytes->data), bytes->length));
        }
        return packet;
    });
}

// An operation on the model object behind `self`, its faults raised: nullopt
// after one.
template <typename Operation> auto on_object(const char *class_name, const char *method, void *self, Operation op) {
    // The interception check precedes any use of self, so an intercepted call neither resolves the
    // handle nor runs the operation.
    ManagedCall call(class_name, method);
    using Result = decltype(op(call, std::declval<ModelObject &>()));
    // Both returns must have the same type for the deduced auto. An operation returning int32_t
    // gives optional<int32_t>; one returning void gives optional<bool>, since optional<void> does
    // not exist. That matches what guarded returns for a void operation.
    if (call.intercepted()) {
        return std::optional<std::conditional_t<std::is_void_v<Result>, bool, Result>>();
    }
    // The shared pointer from model_of lives until the whole expression ends, so the object
    // survives the operation even if its handle is released in the meantime.
    return guarded([&] { return op(call, *model_of(call, self)); });
}

// Equal to another part of its run-time type that renders the same text.
int32_t part_equals(const char *class_name, void *self, void *other, std::string (*render)(const ModelObject &)) {
    // A bad self is a fault, but an unsuitable other is simply unequal: null, or an object that is
    // not a model object, gives 0. That is why other is cast here directly and not passed through
    // model_of.
    auto equal = on_object(class_name, "call_000_Equals", self, [&](const ManagedCall &call, ModelObject &part) {
        auto with = other != nullptr ? std::dynamic_pointer_cast<ModelObject>(call.instance(other)) : nullptr;
        // The order of the tests matters: the run-time types are compared before anything is
        // rendered, so the renderer is not applied to a part of another type. A header and a
        // trailer are unequal whatever their texts.
        return with && with->runtime_type() == part.runtime_type() && render(*with) == render(part) ? 1 : 0;
    });
    // A fault or an interception also reads as 0, so callers cannot tell it from inequality by the
    // return value alone.
    return equal ? *equal : 0;
}

// The class constant and the renderer must belong together here and in the next two entries,
// because part_equals applies the given renderer to both sides.
int32_t call_000_Equals_header(void *self, void *other) { return part_equals(kHeader, self, other, header_xml); }
int32_t call_000_Equals_trailer(void *self, void *other) { return part_equals(kTrailer, self, other, trailer_xml); }
int32_t call_000_Equals_meta(void *self, void *other) { return part_equals(kMeta, self, other, meta_xml); }

// Fixes the class to kPacket, so the packet entries below pass just their __func__. The result is
// the optional of on_object, empty after a fault or an interception.
template <typename Operation> auto on_packet(const char *method, void *self, Operation operation) {
    return on_object(kPacket, method, self, operation);
}

// An empty pointer in the list is tolerated, not dereferenced, so a search can go on past it.
std::string package_namespace(const std::shared_ptr<ModelObject> &package) {
    return package ? field_text(*package, "NamespaceUri") : "";
}

void call_000_AddPackage(void *self, void *package) {
    on_packet(__func__, self, [&](const ManagedCall &call, ModelObject &packet) {
        // The list is a local copy, so the change takes effect only through set_packages. model_of
        // runs before that, and a bad package handle therefore leaves the packet as it was.
        // Duplicates are not checked: adding a package twice lists it twice.
        auto packages = packages_of(packet);
        packages.push_back(model_of(call, package));
        set_packages(packet, packages);
    });
}

std::shared_ptr<ModelObject> package_of_namespace(const ModelObject &packet, const PyStringArg *namespace_uri) {
    // The first match in list order wins. With packages A and B of the same namespace, added in
    // that order, A is found and B can be reached only through get_Packages. The comparison is
    // exact, without any normalising of the URI.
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
        // The handle refers to the package object the packet itself holds, not a copy, so changes
        // made through it show up in the packet. Null stands for no match as well as for a fault.
        return package ? handles().add(package) : nullptr;
    });
    return found ? *found : nullptr;
}

int32_t call_000_ContainsPackage(void *self, const PyStringArg *namespace_uri) {
    auto found = on_packet(__func__, self, [&](const ManagedCall &, ModelObject &packet) {
        // Uses the same search as call_000_GetPackage, so the two agree on what is present, but it
        // adds no handle to the table.
        return package_of_namespace(packet, namespace_uri) ? 1 : 0;
    });
    return found ? *found : 0;
}

void call_000_RemovePackage(void *self, void *package) {
    on_packet(__func__, self, [&](const ManagedCall &call, ModelObject &packet) {
        // Removal goes by object identity, not by namespace: another package with the same
        // namespace stays. A null argument becomes an empty pointer, which matches no real
        // package.
        auto removed = optional_model(call, package);
        auto packages = packages_of(packet);
        // std::remove moves the kept entries forward and erase cuts off the rest, so every
        // occurrence goes: removing A from A, B, A leaves B. If the package is absent the list is
        // written back unchanged.
        packages.erase(std::remove(packages.begin(), packages.end(), removed), packages.end());
        set_packages(packet, packages);
    });
}

void call_000_ClearPackages(void *self) {
    // Replaces the list with an empty one. The packages themselves live on for as long as a handle
    // or another owner holds them.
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
        // The array is filled from this copy, so it is a snapshot: packages added or removed later
        // do not alter an array already handed out.
        std::vector<std::shared_ptr<ModelObject>> packages = packages_of(packet);
        // Sized up front, because the loop below assigns by index and does not append. An empty
        // packet gives an array of length zero, not null.
        std::shared_ptr<GenericArray> made = new_generic_array(kPackageArrayCode, packages.size());
        if (!made) {
            throw ManagedFault{"System.InvalidOperationException", "no array class of XmpPackage"};
        }
        for (size_t i = 0; i < packages.size(); ++i) {
            // The elements share ownership with the packet, so a package taken from the array is
            // the same object and remains valid after it is removed from the packet.
            made->items[i].value = std::static_pointer_cast<ManagedObject>(packages[i]);
        }
        return handles().add(made);
    });
    return array ? *array : nullptr;
}

PyObject *get_Bytes(void *self) {
    // The same rendering as call_000_GetXmlValue, handed out as bytes instead of a str.
    auto text = on_packet(__func__, self, [](const ManagedCall &, ModelObject &packet) { return packet_xml(packet); });
    // Fetched at the time of the call, outside the guarded operation. Without a registered builder
    // the result is null even though the packet rendered.
    py_bytes_builder_fn build = registrations().bytes_builder;
    return text && build != nullptr
               ? build(reinterpret_cast<const uint8_t *>(text->data()), static_cast<int32_t>(text->size()))
               : nullptr;
}

// ---- package ----

std::string value_field(const std::string &key) { return xmp::kValuePrefix + key; }
// The prefix keeps values apart from the package's own fields: a value under the key NamespaceUri
// goes to a prefixed field and cannot overwrite the field package_namespace reads.
std::string value_field(const PyStringArg *key) { return value_field(text_argument(key)); }

template <typename Key>
void add_text(const char *class_name, const char *method, void *self, const Key &key, std::string_view text) {
    // Key is either a PyStringArg pointer from an entry or a plain C string from a setter table;
    // the two value_field overloads sort that out. The operation runs before this returns, so a
    // view of the caller's temporary string lives long enough.
    on_object(class_name, method, self,
               [&](const ManagedCall &, ModelObject &package) { set_field_text(package, value_field(key), text); });
}

// A value the package keeps: a managed object, or a Python one by a
// reference of its own, marked with what it implements.
template <typename Key>
void store_value(const char *class_name, const char *method, void *self, const Key &key, const VariantArg *value,
                 uint64_t kind) {
    // The new field is built aside and put into the package as the last step, so a refused or
    // failed value leaves whatever the key held before.
    on_object(class_name, method, self, [&](const ManagedCall &call, ModelObject &package) {
        ModelField stored;
        // Kinds 0, 1 and 2 pass and 3 is the first refused. The check comes before store_object,
        // so no reference is taken to a value that will not be kept.
        if (value->kind > kLentObject) {
            throw ManagedFault{"System.NotSupportedException", "the stand-in keeps objects only"};
        }
        if (!store_object(call, stored, value)) {
            throw AlreadyRaised{};
        }
        // The marker counts for kind 2 alone. A managed value passed with xmp::kXmpType arrives as
        // kind 0 and gets bits 0; a value of kind 2 passed the same way gets xmp::kXmpType.
        stored.bits = value->kind == kLentObject ? kind : 0;
        store_field(package, value_field(key), std::move(stored));
    });
}

void call_000_AddValue(void *self, const PyStringArg *key, const PyStringArg *value) {
    // The text is kept as text, not as an object; value_object wraps it in a new object whenever
    // it is read back.
    add_text(kPackage, __func__, self, key, text_argument(value));
}

void call_001_AddValue(void *self, const PyStringArg *key, const VariantArg *value) {
    // Passes no marker, so an object stored this way has bits 0 even when it is of kind 2.
    // call_000_SetPropValue stores in the same way.
    store_value(kPackage, __func__, self, key, value, 0);
}

void call_000_SetValue(void *self, const PyStringArg *key, const VariantArg *value) {
    // Differs from call_001_SetValue in the marker alone, which records that the object was
    // accepted as an XML value and not as an XMP type.
    store_value(kPackage, __func__, self, key, value, xmp::kXmlValue);
}

void call_001_SetValue(void *self, const PyStringArg *key, const VariantArg *value) {
    store_value(kPackage, __func__, self, key, value, xmp::kXmpType);
}

void call_000_SetPropValue(void *self, const PyStringArg *key, const VariantArg *value) {
    store_value(kPackage, __func__, self, key, value, 0);
}

void call_000_SetXmpTypeValue(void *self, const PyStringArg *key, void *value) {
    // Wraps the bare handle as kind 0 so it can take the common path. The local may be passed by
    // address because store_value has finished with it before this function returns.
    const VariantArg managed{0, value};
    store_value(kPackage, __func__, self, key, &managed, xmp::kXmpType);
}

// A key's value as an object: a managed value itself, a text a new XmpValue
// of it, null for a Python value (a handle cannot hand it out); nullopt for
// a key without a value.
std::optional<void *> value_object(const ModelObject &package, const PyStringArg *key) {
    // Uses find and not the subscript operator, which would create an empty field and make a mere
    // lookup add a key.
    auto found = package.fields.find(value_field(key));
    if (found == package.fields.end()) {
        return std::nullopt;
    }
    const ModelField &value = found->second;
    // An object takes precedence over a text. The handle added refers to the stored object itself,
    // so a caller who changes it changes the package's value.
    if (value.object) {
        return handles().add(value.object);
    }
    if (value.text) {
        // A fresh wrapper is made on every read: reading the same text key twice gives two
        // distinct objects, neither of which is stored in the package.
        std::shared_ptr<ModelObject> made = new_model_object(kManaged_0B618E22.name);
        made->fields["Value"].text = value.text;
        return handles().add(made);
    }
    // A present key with null, as opposed to the nullopt above for a missing key.
    // call_000_TryGetValue depends on the difference.
    return nullptr;
}

void *call_000_GetPropValue(void *self, const PyStringArg *key) {
    auto found = on_object(kPackage, __func__, self, [&](const ManagedCall &, ModelObject &package) {
        // Flattens both cases to null, so a missing key and a Python value look alike here.
        // call_000_TryGetValue tells them apart.
        return value_object(package, key).value_or(nullptr);
    });
    return found ? *found : nullptr;
}

int32_t call_000_TryGetValue(void *self, const PyStringArg *key, void **value) {
    *value = nullptr;
    // The out value is cleared before this call, so it holds null after a fault or an interception
    // too.
    auto found = on_object(kPackage, __func__, self, [&](const ManagedCall &, ModelObject &package) {
        std::optional<void *> object = value_object(package, key);
        *value = object.value_or(nullptr);
        // Reports whether the key exists, not whether there is an object: a missing key gives 0
        // and null, a Python value gives 1 and null, a text or a managed value gives 1 and a
        // handle.
        return object ? 1 : 0;
    });
    return found ? *found : 0;
}

int32_t call_000_ContainsKey(void *self, const PyStringArg *key) {
    auto found = on_object(kPackage, __func__, self, [&](const ManagedCall &, ModelObject &package) {
        // Field names are unique, so the count is 0 or 1 and serves directly as the Boolean. A
        // Python value counts as present, though its getter returns null.
        return static_cast<int32_t>(package.fields.count(value_field(key)));
    });
    return found ? *found : 0;
}

int32_t call_000_Remove(void *self, const PyStringArg *key) {
    auto removed = on_object(kPackage, __func__, self, [&](const ManagedCall &, ModelObject &package) {
        // Taken out first: a Python value's finaliser may change the package.
        auto taken = package.fields.extract(value_field(key));
        // The node is empty if the key was not there, so removing a key twice gives 1 and then 0.
        // The value is released when the node goes out of scope, after this result is computed.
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
            // rfind with position 0 can match only at the start, which makes it a prefix test that
            // does not scan the whole name. Fields without the prefix, such as NamespaceUri, add
            // 0.
            values += name.rfind(xmp::kValuePrefix, 0) == 0 ? 1 : 0;
        }
        return values;
    });
    return count ? *count : 0;
}

// The keys of the values, in order.
std::vector<std::string> value_keys(const ModelObject &package) {
    // Returns copies of the names, so callers can go on iterating even if the package changes
    // while they create strings or objects.
    std::vector<std::string> keys;
    for (const auto &[name, field] : package.fields) {
        if (name.rfind(xmp::kValuePrefix, 0) == 0) {
            // Strips the prefix that value_field added, so the key comes back as the caller gave
            // it: a title set by a Dublin Core setter is listed as dc:title.
            keys.push_back(name.substr(std::strlen(xmp::kValuePrefix)));
        }
    }
    return keys;
}

// The keys as a new collection of strings.
void get_Keys(void *self, VariantArg *out) {
    // The out argument is written in the last step, so a fault or an interception leaves it
    // untouched. The list is a snapshot, and editing it does not change the package.
    on_object(kPackage, __func__, self, [&](const ManagedCall &, ModelObject &package) {
        std::shared_ptr<GenericList> keys = new_generic_list("B3A70401");
        for (const std::string &key : value_keys(package)) {
            // Field names are kept as UTF-8 while the managed list holds UTF-16 strings, hence the
            // conversion of each key.
            keys->items.push_back(GenericItem{utf8_to_utf16(key)});
        }
        *out = VariantArg{0, handles().add(keys)};
    });
}

// A package enumerates its keys, as a managed dictionary does; a key that
// cannot be made a str leaves the builder's Python error pending.
std::optional<std::vector<ProtocolItem>> package_keys(const ManagedCall &, const ManagedObject &object) {
    std::vector<ProtocolItem> items;
    // The pointer form of the cast gives null for an object that is not a model object, which then
    // enumerates as empty instead of raising a fault.
    const auto *package = dynamic_cast<const ModelObject *>(&object);
    for (const std::string &key : package != nullptr ? value_keys(*package) : std::vector<std::string>()) {
        PyObject *text = new_py_str(key);
        // The str is owned by this iteration and its reference is released when the iteration
        // ends, on the failure path as well. Each step yields an empty optional if the one before
        // it failed, so a single test below covers them.
        std::optional<PyRef> owned = text != nullptr ? PyRef::adopt(text) : std::nullopt;
        std::optional<ProtocolItem> item = owned ? ProtocolItem::python(owned->get(), kPyStr) : std::nullopt;
        if (!item) {
            // One failed key gives up the whole enumeration. The items gathered so far are
            // dropped, and a partial list is never returned.
            return std::nullopt;
        }
        items.push_back(std::move(*item));
    }
    return items;
}

// Exists for its constructor, which hands package_keys over during static initialisation under the
// type name of the package class.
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

// An entry is registered as a plain function address and has no argument that could say which row
// it serves. The row is therefore fixed by the template index, as in the other templates over a
// table below.
template <size_t I> void *new_schema_package() {
    const XmpEntry &entry = kSchemaConstructors[I];
    return new_object(entry.class_name, entry.method, [&](auto &) {
        // The result is used without a test, so every detail in kSchemaConstructors must have a
        // row in kSchemas. The PdfPackage row, for example, finds the prefix pdf and its
        // namespace.
        const XmpSchema *schema = schema_of_class(entry.detail);
        return new_package(schema->prefix, schema->namespace_uri);
    });
}

void *ctor_001_XmpBasicPackage(const PyStringArg *prefix, const PyStringArg *namespace_uri) {
    // Takes prefix and namespace from the caller, not from kSchemas, so a package of this
    // constructor need not have a namespace schema_of_namespace knows.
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

// Stores exactly as call_000_AddValue does for the base package, but the call is made under the
// schema's own class, so interception is decided for that class.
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
    {kBasic, "call_001_SetCreatedDate", "xmp:CreateDate"},
    {kBasic, "call_000_SetCreatedDateStr", "xmp:CreateDate"},
    {kBasic, "call_001_SetMetadataDate", "xmp:MetadataDate"},
    {kBasic, "call_000_SetMetadataDateStr", "xmp:MetadataDate"},
    {kBasic, "call_001_SetModifyDate", "xmp:ModifyDate"},
    {kBasic, "call_000_SetModifyDateStr", "xmp:ModifyDate"},
    {kBasic, "call_000_SetCreatorTool", "xmp:CreatorTool"},
    {kBasic, "call_000_SetLabel", "xmp:Label"},
    {kMm, "call_001_SetDocumentId", "xmpMM:DocumentID"},
    {kMm, "call_001_SetInstanceId", "xmpMM:InstanceID"},
    {kMm, "call_001_SetOriginalDocumentId", "xmpMM:OriginalDocumentID"},
    {kRm, "call_000_SetCertificate", "xmpRights:Certificate"},
    {kRm, "call_000_SetWebStatement", "xmpRights:WebStatement"},
    {kPhotoshop, "call_000_SetAuthorsPosition", "photoshop:AuthorsPosition"},
    {kPhotoshop, "call_000_SetCaptionWriter", "photoshop:CaptionWriter"},
    {kPhotoshop, "call_000_SetCategory", "photoshop:Category"},
    {kPhotoshop, "call_000_SetCity", "photoshop:City"},
    {kPhotoshop, "call_000_SetCountry", "photoshop:Country"},
    {kPhotoshop, "call_000_SetCredit", "photoshop:Credit"},
    {kPhotoshop, "call_000_SetHeadline", "photoshop:Headline"},
    {kPhotoshop, "call_000_SetHistory", "photoshop:History"},
    {kPhotoshop, "call_000_SetIccProfile", "photoshop:ICCProfile"},
    {kPhotoshop, "call_000_SetInstructions", "photoshop:Instructions"},
    {kPhotoshop, "call_000_SetSource", "photoshop:Source"},
    {kPhotoshop, "call_000_SetState", "photoshop:State"},
    {kPhotoshop, "call_000_SetTransmissionReference", "photoshop:TransmissionReference"},
    {kDm, "call_000_SetAbsPeakAudioFilePath", "xmpDM:absPeakAudioFilePath"},
    {kDm, "call_000_SetAlblum", "xmpDM:album"},
    {kDm, "call_000_SetAltTapeName", "xmpDM:altTapeName"},
    {kDm, "call_000_SetArtist", "xmpDM:artist"},
    {kDm, "call_000_SetCameraAngle", "xmpDM:cameraAngle"},
    {kDm, "call_000_SetCameraLabel", "xmpDM:cameraLabel"},
    {kDm, "call_000_SetCameraMove", "xmpDM:cameraMove"},
    {kDm, "call_000_SetClient", "xmpDM:client"},
    {kDm, "call_000_SetComment", "xmpDM:comment"},
    {kDm, "call_000_SetComposer", "xmpDM:composer"},
    {kDm, "call_000_SetDirector", "xmpDM:director"},
    {kDm, "call_000_SetDirectorPhotography", "xmpDM:directorPhotography"},
    {kDm, "call_000_SetEngineer", "xmpDM:engineer"},
    {kDm, "call_000_SetGenre", "xmpDM:genre"},
    {kDm, "call_000_SetInstrument", "xmpDM:instrument"},
    {kDm, "call_000_SetKey", "xmpDM:key"},
    {kDm, "call_000_SetLogComment", "xmpDM:logComment"},
};

// Setters of an object and the key each keeps it under, as SetXmpTypeValue
// keeps one.
const XmpEntry kObjectSetters[] = {
    {kDublinCore, "call_001_SetTitle", "dc:title"},
    {kDublinCore, "call_000_SetTitleLangAlt", "dc:title"},
    {kDublinCore, "call_001_SetDescription", "dc:description"},
    {kDublinCore, "call_000_SetDescriptionLangAlt", "dc:description"},
    {kDm, "call_000_SetAltTimeCode", "xmpDM:altTimecode"},
    {kDm, "call_000_SetAudioChannelType", "xmpDM:audioChannelType"},
    {kDm, "call_000_SetAudioSampleType", "xmpDM:audioSampleType"},
    {kDm, "call_000_SetDuration", "xmpDM:duration"},
    {kDm, "call_000_SetFileDataRate", "xmpDM:fileDataRate"},
    {kDm, "call_000_SetIntroTime", "xmpDM:introTime"},
    {kMm, "call_000_SetDerivedFrom", "xmpMM:DerivedFrom"},
    {kRm, "call_000_SetUsageTerms", "xmpRights:UsageTerms"},
};

// Setters of a number or a Boolean, kept as its text (decimal; True or
// False), and the key each writes.
const XmpEntry kNumberSetters[] = {
    {kBasic, "call_000_SetRating", "xmp:Rating"},
    {kPhotoshop, "call_000_SetUrgency", "photoshop:Urgency"},
    {kDm, "call_000_SetAudioSampleRate", "xmpDM:audioSampleRate"},
};
// Kept apart from kNumberSetters because the argument has another C++ type, and the registered
// function must have the signature its caller uses.
const XmpEntry kByteSetters[] = {
    {kPhotoshop, "call_000_SetColorMode", "photoshop:ColorMode"},
};
// These arrive as int32_t like the numbers but are written as words, so they need a table and a
// template of their own.
const XmpEntry kBooleanSetters[] = {
    {kDm, "call_000_SetGood", "xmpDM:good"},
    {kRm, "call_000_SetMarkedAsRightManagement", "xmpRights:Marked"},
    {kPdf, "call_000_SetTrapped", "pdf:Trapped"},
};

template <size_t I> void set_schema_text(void *self, const PyStringArg *value) {
    const XmpEntry &entry = kTextSetters[I];
    on_object(entry.class_name, entry.method, self, [&](const ManagedCall &, ModelObject &package) {
        // The same field name value_field would build, so a value set here is found by its key:
        // after call_000_SetTitleStr, a lookup of dc:title returns it. Rows that share a key, such
        // as call_000_SetTitle and call_000_SetTitleStr, write one field.
        set_field_text(package, std::string(xmp::kValuePrefix) + entry.detail, text_argument(value));
    });
}

template <size_t I> void set_schema_object(void *self, void *value) {
    const XmpEntry &entry = kObjectSetters[I];
    const VariantArg managed{0, value};
    // A null or wrong handle is judged by store_object, as for a value set by key. The object goes
    // to the same field as a text setter of that key, so call_001_SetTitle and
    // call_000_SetTitleStr do not keep separate titles.
    store_value(entry.class_name, entry.method, self, entry.detail, &managed, xmp::kXmpType);
}

// The table is a template parameter as well as the index, so one body serves the three number
// tables. T decides how the value is spelled, so the wrappers below must pass the right type.
template <const XmpEntry *Table, size_t I, typename T> void set_schema_number(void *self, T value) {
    const XmpEntry &entry = Table[I];
    // This is an ordinary conditional, so both sides must compile for each T. The unary plus
    // promotes a byte to int: a byte of 65 becomes the two digits 65, not a letter. A bool true
    // becomes True, not 1.
    const std::string text = std::is_same_v<T, bool> ? (value ? "True" : "False") : std::to_string(+value);
    add_text(entry.class_name, entry.method, self, entry.detail, text);
}

template <size_t I> void set_schema_int(void *self, int32_t value) {
    set_schema_number<kNumberSetters, I>(self, value);
}
template <size_t I> void set_schema_byte(void *self, uint8_t value) { set_schema_number<kByteSetters, I>(self, value); }
// The comparison makes T bool, which selects the words: 7 is stored as True and 0 as False.
// Passing the int32_t itself would store its digits.
template <size_t I> void set_schema_bool(void *self, int32_t value) {
    set_schema_number<kBooleanSetters, I>(self, value != 0);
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
    // A static getter, so no handle is resolved and nothing is guarded; only the interception
    // check stands before the new str.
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

// Each line defines a builder function and an array named after it with _table added, one element
// per row in row order. A row added to a table is registered without a change here, provided it
// suits the signature of that table's template.
ZSTANDIN_XMP_ENTRIES(schema_constructor_entries, kSchemaConstructors, new_schema_package)
ZSTANDIN_XMP_ENTRIES(schema_add_value_entries, kSchemaAddValues, add_value_text)
ZSTANDIN_XMP_ENTRIES(text_setter_entries, kTextSetters, set_schema_text)
ZSTANDIN_XMP_ENTRIES(namespace_entries, kNamespaceConstants, namespace_constant)
ZSTANDIN_XMP_ENTRIES(object_setter_entries, kObjectSetters, set_schema_object)
ZSTANDIN_XMP_ENTRIES(number_setter_entries, kNumberSetters, set_schema_int)
ZSTANDIN_XMP_ENTRIES(byte_setter_entries, kByteSetters, set_schema_byte)
ZSTANDIN_XMP_ENTRIES(boolean_setter_entries, kBooleanSetters, set_schema_bool)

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
    {kHeader, "call_000_Equals", entry_address<&call_000_Equals_header>},
    {kTrailer, "call_000_Equals", entry_address<&call_000_Equals_trailer>},
    {kMeta, "call_000_Equals", entry_address<&call_000_Equals_meta>},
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
    ZSTANDIN_METHOD(kPackage, call_000_SetPropValue),
    ZSTANDIN_METHOD(kPackage, call_000_SetXmpTypeValue),
    ZSTANDIN_METHOD(kPackage, call_000_GetPropValue),
    ZSTANDIN_METHOD(kPackage, call_000_TryGetValue),
    ZSTANDIN_METHOD(kPackage, call_000_ContainsKey),
    ZSTANDIN_METHOD(kPackage, call_000_Remove),
    ZSTANDIN_METHOD(kPackage, call_000_Clear),
    ZSTANDIN_METHOD(kPackage, get_Count),
    ZSTANDIN_METHOD(kPackage, get_Keys),
    ZSTANDIN_METHOD(kBasic, ctor_001_XmpBasicPackage),
};

// Covers the entries written out in kMethods. Rows whose function carries a suffix, such as
// call_000_Equals_header, give the method name by hand there, because it differs from the
// function's name.
const MethodTableRegistrar kRegistrar(hand_written(kMethods));
// The arrays are filled during static initialisation, which follows the order of definition within
// a source file. The registrars must therefore stay below the tables they pass on.
const MethodTableRegistrar kConstructors(hand_written(schema_constructor_entries_table));
const MethodTableRegistrar kAddValues(hand_written(schema_add_value_entries_table));
const MethodTableRegistrar kSetters(hand_written(text_setter_entries_table));
const MethodTableRegistrar kConstants(hand_written(namespace_entries_table));
const MethodTableRegistrar kObjectSetterRegistrar(hand_written(object_setter_entries_table));
const MethodTableRegistrar kNumberSetterRegistrar(hand_written(number_setter_entries_table));
const MethodTableRegistrar kByteSetterRegistrar(hand_written(byte_setter_entries_table));
const MethodTableRegistrar kBooleanSetterRegistrar(hand_written(boolean_setter_entries_table));

} // namespace

// The pointer refers to a static row, so it stays valid for the whole run and must not be freed.
// The comparison is exact and case-sensitive; a class without a row gives null.
const XmpSchema *schema_of_class(const std::string &class_name) {
    for (const XmpSchema &schema : kSchemas) {
        if (class_name == schema.class_name) {
            return &schema;
        }
    }
    return nullptr;
}

// The reverse lookup, under the same ownership rule. The URI must match in full, so one that
// differs in a trailing character gives null, and callers must allow for that.
const XmpSchema *schema_of_namespace(const std::string &namespace_uri) {
    for (const XmpSchema &schema : kSchemas) {
        if (namespace_uri == schema.namespace_uri) {
            return &schema;
        }
    }
    return nullptr;
}

} // namespace zstandin
