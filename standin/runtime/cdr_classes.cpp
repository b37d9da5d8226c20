// The CDR image and its object tree, where a test must see meaning.
//
// A CdrImage made from any stream holds one canned document: a page holding
// a rectangle and a curve of two points, a text under key 1, and one page
// image (an object of CdrImagePage, handed out as a plain Image).  A
// container keeps its children in a List<CdrObject> of its own, made on
// first need; adding one appends it, inserting one puts it first, and either
// makes the container its parent and the container's document (the
// container itself, for a document) its document.  A text collection keeps
// its texts by key: GetText answers an array of those added under the key,
// null for a key never used.  A PointD made from two numbers, and an image
// fill, keep their constructor's values as their properties; a PointD turns
// into a PointF and is set from one.
#include <string>
#include <utility>

#include "standin/runtime/drawing_entries.h"
#include "standin/runtime/generic_array.h"
#include "standin/runtime/generic_list_classes.h"
#include "standin/runtime/model_entries.h"
#include "standin_managed_classes.h"

namespace zstandin {

namespace {

constexpr const ManagedClass &kImageClass = kManaged_5F83D86A;
constexpr const ManagedClass &kPageImageClass = kManaged_3CE0A46F;
constexpr const ManagedClass &kContainerClass = kManaged_C26DEA39;
constexpr const ManagedClass &kDocumentClass = kManaged_871ADB18;
constexpr const ManagedClass &kTextsClass = kManaged_DB7967E3;
// The codes choose which generic class new_generic_list and new_generic_array build. Either may
// give null, which the helpers below turn into a ManagedFault.
constexpr const char *kObjectListCode = "7C415AE9";
constexpr const char *kPointArrayCode = "C189B195";
constexpr const char *kTextArrayCode = "E433BE27";
constexpr const char *kImageArrayCode = "98B5B8CE";

// The model is looked up by the wrapper class's name, not by the managed type's. A missing model
// throws ManagedFault, so this and the helpers built on it have to run inside guarded.
std::shared_ptr<ModelObject> new_object_of(const ManagedClass &owner) {
    const ModelClass *model = model_class_named(owner.name);
    if (model == nullptr) {
        throw ManagedFault{"System.InvalidOperationException", std::string("no model class ") + owner.name};
    }
    return new_model_object(*model);
}

// The array comes with all its slots in place, so callers assign to items[i] and do not push.
std::shared_ptr<GenericArray> new_array(const char *code, size_t length) {
    std::shared_ptr<GenericArray> array = new_generic_array(code, length);
    if (!array) {
        throw ManagedFault{"System.InvalidOperationException", std::string("no array class of ") + code};
    }
    return array;
}

// The container's children, a list made on first need.
GenericList &children_of(ModelObject &container) {
    // Indexing creates the field when the container has none yet, so a container nobody has
    // touched needs no preparation.
    ModelField &field = container.fields["Childs"];
    if (!field.object) {
        field.object = new_generic_list(kObjectListCode);
        if (!field.object) {
            throw ManagedFault{"System.InvalidOperationException", "no list class of CdrObject"};
        }
    }
    // The cast is unchecked and relies on this field holding nothing but a GenericList.
    return static_cast<GenericList &>(*field.object);
}

// Goes by the run-time type, so an object of a class derived from the document's also counts as a
// document.
bool is_document(const ManagedObject &object) {
    return object.runtime_type()->derives_from(*class_type(kDocumentClass));
}

// The child's Document is copied from the container at this moment and is not passed down to
// children the child already has. A tree therefore has to be built from the document downwards. A
// child of a container that has no document gets a null one.
void adopt(const std::shared_ptr<ModelObject> &container, const std::shared_ptr<ModelObject> &child, bool first) {
    GenericList &children = children_of(*container);
    GenericItem item{std::static_pointer_cast<ManagedObject>(child)};
    children.items.insert(first ? children.items.begin() : children.items.end(), std::move(item));
    // The insert works on items directly, so the version has to be stepped here as well.
    ++children.version;
    child->fields["Parent"].object = container;
    child->fields["Document"].object = is_document(*container) ? container : container->fields["Document"].object;
}

// A child argument: a CdrObject of the model (null is refused).
std::shared_ptr<ModelObject> child_argument(const ManagedCall &call, void *handle) {
    return instance_of<ModelObject>(call, required_handle(handle, "cdrObject"), kManaged_FDBFCBE0);
}

// The entry's name comes from the caller, since __func__ in here would name this helper. Both
// handles are resolved before adopt runs, so a bad handle or a null child leaves the tree
// unchanged.
void add_child(const char *entry, void *self, void *child, bool first) {
    ManagedCall call(kContainerClass.name, entry);
    if (call.intercepted()) {
        return;
    }
    guarded([&] { adopt(instance_of<ModelObject>(call, self, kContainerClass), child_argument(call, child), first); });
}

void call_000_AddChildObject(void *self, void *child) { add_child(__func__, self, child, false); }
void call_000_InsertObject(void *self, void *child) { add_child(__func__, self, child, true); }

void *get_Childs(void *self) {
    ManagedCall call(kContainerClass.name, __func__);
    if (call.intercepted()) {
        return nullptr;
    }
    // guarded gives an empty optional when its body throws, and value_or turns that into a null
    // handle. The constructors below answer failures in the same way.
    return guarded([&] {
               std::shared_ptr<ModelObject> container = instance_of<ModelObject>(call, self, kContainerClass);
               // Called only for its effect: it makes sure the list exists before the next line
               // shares it. The handle refers to the container's own list and not to a copy, so
               // children added later show up in it.
               children_of(*container);
               return handles().add(container->fields["Childs"].object);
           })
        .value_or(nullptr);
}

// ---- the text collection ----

std::string text_key(int32_t key) { return "Text " + std::to_string(key); }

// Each call builds a new array one longer than the last and puts it in the field, so an array that
// GetText handed out earlier keeps its length. Two texts added under key 1 give an array of one
// and then an array of two. A null text is accepted and stored as a null item.
void texts_Add(void *self, int32_t key, void *text) {
    ManagedCall call(kTextsClass.name, "call_000_Add");
    if (call.intercepted()) {
        return;
    }
    guarded([&] {
        std::shared_ptr<ModelObject> texts = instance_of<ModelObject>(call, self, kTextsClass);
        std::shared_ptr<ManagedObject> added = text != nullptr ? call.instance(text) : nullptr;
        if (text != nullptr && !added) {
            // The look-up has already raised the exception for the bad handle; this only leaves
            // the body without raising a second one.
            throw AlreadyRaised{};
        }
        // Texts share the field map with the object's other fields, under names such as "Text 1"
        // for key 1 or "Text -3" for key -3. If making the array fails, the new field stays behind
        // with a null object, which GetText treats like an unused key.
        ModelField &field = texts->fields[text_key(key)];
        auto *before = static_cast<GenericArray *>(field.object.get());
        std::shared_ptr<GenericArray> after = new_array(kTextArrayCode, before ? before->items.size() + 1 : 1);
        for (size_t i = 0; before != nullptr && i < before->items.size(); ++i) {
            after->items[i] = copy_generic_item(before->items[i]);
        }
        // The length is at least 1, so there is always a last slot, and the loop above has left it
        // free.
        after->items.back() = GenericItem{added};
        // The old array may be released here, so before must not be used after this line.
        field.object = after;
    });
}

void *texts_GetText(void *self, int32_t key) {
    ManagedCall call(kTextsClass.name, "call_000_GetText");
    if (call.intercepted()) {
        return nullptr;
    }
    return guarded([&]() -> void * {
               std::shared_ptr<ModelObject> texts = instance_of<ModelObject>(call, self, kTextsClass);
               // Uses find and not indexing, so asking for an unused key does not add a field for
               // it.
               auto found = texts->fields.find(text_key(key));
               return found != texts->fields.end() && found->second.object ? handles().add(found->second.object)
                                                                          : nullptr;
           })
        .value_or(nullptr);
}

// ---- the image and its canned document ----

std::shared_ptr<ModelObject> point(double x, double y) {
    std::shared_ptr<ModelObject> value = new_object_of(kManaged_55C8E283);
    store_number(value->fields["X"], x);
    store_number(value->fields["Y"], y);
    return value;
}

// Built anew for each image, so changes a test makes to one document do not reach another image's.
std::shared_ptr<ModelObject> canned_document() {
    std::shared_ptr<ModelObject> document = new_object_of(kDocumentClass);
    std::shared_ptr<ModelObject> page = new_object_of(kManaged_F3E3B156);
    store_number(page->fields["Id"], int32_t{1});
    // The page joins the document before it gets children of its own; the other way round, the
    // rectangle and the curve would copy a null Document from it.
    adopt(document, page, false);
    adopt(page, new_object_of(kManaged_B180A052), false);
    std::shared_ptr<ModelObject> curve = new_object_of(kManaged_D70BB70C);
    std::shared_ptr<GenericArray> points = new_array(kPointArrayCode, 2);
    points->items[0] = GenericItem{std::static_pointer_cast<ManagedObject>(point(1.5, 2.5))};
    points->items[1] = GenericItem{std::static_pointer_cast<ManagedObject>(point(3.0, 4.0))};
    curve->fields["Points"].object = points;
    adopt(page, curve, false);
    std::shared_ptr<ModelObject> text = new_object_of(kManaged_55D6C4BC);
    text->fields["Text"].text = u"CDR";
    std::shared_ptr<ModelObject> texts = new_object_of(kTextsClass);
    std::shared_ptr<GenericArray> keyed = new_array(kTextArrayCode, 1);
    keyed->items[0] = GenericItem{std::static_pointer_cast<ManagedObject>(text)};
    // Has the same form as texts_Add leaves behind, so a text added later under key 1 makes an
    // array of two with this one first.
    texts->fields[text_key(1)].object = keyed;
    document->fields["Texts"].object = texts;
    return document;
}

void *ctor_000_PointD(double x, double y) {
    ManagedCall call(kManaged_55C8E283.name, __func__);
    if (call.intercepted()) {
        return nullptr;
    }
    return guarded([&] { return handles().add(point(x, y)); }).value_or(nullptr);
}

// A PointD as a PointF (its coordinates narrowed), and set from one.
void *call_000_ToPointF(void *self) {
    ManagedCall call(kManaged_55C8E283.name, __func__);
    return new_value_handle<PointF>(guarded([&] {
        std::shared_ptr<ModelObject> value = model_instance(call, self, kManaged_55C8E283);
        // Narrowing can lose digits: 1.5 and 2.5 come through exactly, but 0.1 set back through
        // FromPointF reads as about 0.1000000015.
        return PointF{static_cast<float>(number_of<double>(&value->fields["X"])),
                      static_cast<float>(number_of<double>(&value->fields["Y"]))};
    }));
}

void call_000_FromPointF(void *self, const VariantArg *point) {
    ManagedCall call(kManaged_55C8E283.name, __func__);
    // The point is read before self is looked up. An intercepted call or an unusable point leaves
    // from empty, and the PointD keeps its old coordinates.
    std::optional<PointF> from = call.intercepted() ? std::nullopt : argument_value<PointF>(call, point);
    if (from) {
        guarded([&] {
            std::shared_ptr<ModelObject> value = model_instance(call, self, kManaged_55C8E283);
            store_number(value->fields["X"], static_cast<double>(from->x));
            store_number(value->fields["Y"], static_cast<double>(from->y));
        });
    }
}

// Each argument is stored under its property's name in the type it arrives in; is_relative is a
// 32-bit integer here and is not reduced to 0 or 1.
void *ctor_000_CdrImageFill(int32_t id, double width, double height, int32_t is_relative, double x_offset,
                            double y_offset, double rcp_offset, uint8_t flags) {
    ManagedCall call(kManaged_088AB342.name, __func__);
    if (call.intercepted()) {
        return nullptr;
    }
    return guarded([&] {
               std::shared_ptr<ModelObject> fill = new_object_of(kManaged_088AB342);
               store_number(fill->fields["Id"], id);
               store_number(fill->fields["Width"], width);
               store_number(fill->fields["Height"], height);
               store_number(fill->fields["IsRelative"], is_relative);
               store_number(fill->fields["XOffset"], x_offset);
               store_number(fill->fields["YOffset"], y_offset);
               store_number(fill->fields["RcpOffset"], rcp_offset);
               store_number(fill->fields["Flags"], flags);
               return handles().add(fill);
           })
        .value_or(nullptr);
}

// Both arguments are ignored, so the result is the same whatever the stream holds. The handle is
// added last, once everything is linked, so a fault on the way hands out no half-built image.
void *ctor_000_CdrImage(VariantArg *, void *) {
    ManagedCall call(kImageClass.name, __func__);
    if (call.intercepted()) {
        return nullptr;
    }
    return guarded([&] {
               std::shared_ptr<ModelObject> image = new_object_of(kImageClass);
               std::shared_ptr<ModelObject> document = canned_document();
               std::shared_ptr<ModelObject> page = new_object_of(kPageImageClass);
               // The page and the image refer to the same document object, so a change made
               // through one is seen through the other.
               page->fields["CdrDocument"].object = document;
               page->fields["ParentImage"].object = image;
               store_number(page->fields["PageNumber"], int32_t{1});
               std::shared_ptr<GenericArray> pages = new_array(kImageArrayCode, 1);
               pages->items[0] = GenericItem{std::static_pointer_cast<ManagedObject>(page)};
               image->fields["Pages"].object = pages;
               // The same object as the one item of Pages, not a second page.
               image->fields["DefaultPage"].object = page;
               store_number(image->fields["PageCount"], int32_t{1});
               image->fields["CdrDocument"].object = document;
               return handles().add(image);
           })
        .value_or(nullptr);
}

// The two text entries are spelled out because their functions are named differently from the
// entries they answer. Those names must match the ones the functions give to ManagedCall, or the
// call log would show another name.
const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kImageClass.name, ctor_000_CdrImage),
    ZSTANDIN_METHOD(kManaged_55C8E283.name, ctor_000_PointD),
    ZSTANDIN_METHOD(kManaged_55C8E283.name, call_000_ToPointF),
    ZSTANDIN_METHOD(kManaged_55C8E283.name, call_000_FromPointF),
    ZSTANDIN_METHOD(kManaged_088AB342.name, ctor_000_CdrImageFill),
    ZSTANDIN_METHOD(kContainerClass.name, call_000_AddChildObject),
    ZSTANDIN_METHOD(kContainerClass.name, call_000_InsertObject),
    ZSTANDIN_METHOD(kContainerClass.name, get_Childs),
    {kTextsClass.name, "call_000_Add", entry_address<&texts_Add>},
    {kTextsClass.name, "call_000_GetText", entry_address<&texts_GetText>},
};

// Registers the table while static objects are being initialised, so nothing has to call it. It
// stays below kMethods because objects in one source file are initialised in the order of their
// definitions.
const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
