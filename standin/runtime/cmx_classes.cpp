// The CMX image, where a test must see a document tree: a CmxImage made from
// a stream container and load options holds a document of one page (also
// its `CmxPage`), whose layers hold one layer, whose elements hold a group
// and an object with a rectangle shape record; its image pages are one plain
// Image of the model, also its default page.  The master desktop layer's
// name is a fixed text.
#include "standin/runtime/generic_array.h"
#include "standin/runtime/generic_list_classes.h"
#include "standin/runtime/managed_fault.h"
#include "standin/runtime/model_entries.h"
#include "standin_managed_classes.h"

namespace zstandin {

namespace {

constexpr const char *kImageClass = kManaged_C4CAA2CA.name;
constexpr const char *kLayerClass = kManaged_4084C896.name;
constexpr const char *kImageArrayCode = "98B5B8CE";

std::shared_ptr<ModelObject> new_object_of(const ManagedClass &managed) {
    const ModelClass *owner = model_class_named(managed.name);
    if (owner == nullptr) {
        throw ManagedFault{"System.InvalidOperationException", std::string("no model class ") + managed.name};
    }
    return new_model_object(*owner);
}

// A list interface of `code` holding `items`.
std::shared_ptr<GenericList> list_of(const char *code, std::initializer_list<std::shared_ptr<ManagedObject>> items) {
    std::shared_ptr<GenericList> list = new_generic_list(code);
    if (!list) {
        throw ManagedFault{"System.InvalidOperationException", std::string("no list class of ") + code};
    }
    for (const std::shared_ptr<ManagedObject> &item : items) {
        list->items.push_back(GenericItem{item});
    }
    return list;
}

void *ctor_000_CmxImage(void *, void *) {
    ManagedCall call(kImageClass, __func__);
    return guarded([&] {
               std::shared_ptr<ModelObject> object = new_object_of(kManaged_6EED38C3);
               object->fields["ObjectSpec"].object = new_object_of(kManaged_C77E4606);
               std::shared_ptr<ModelObject> layer = new_object_of(kManaged_4084C896);
               layer->fields["Elements"].object = list_of("E27021A2", {new_object_of(kManaged_F411CEE6), object});
               std::shared_ptr<ModelObject> page = new_object_of(kManaged_A01A7E90);
               page->fields["Layers"].object = list_of("16899D9A", {layer});
               std::shared_ptr<ModelObject> document = new_object_of(kManaged_D43A6538);
               document->fields["Pages"].object = list_of("3E18B79F", {page});
               std::shared_ptr<ModelObject> image = new_object_of(kManaged_C4CAA2CA);
               image->fields["Document"].object = document;
               image->fields["CmxPage"].object = page;
               // Its image page, as an ODG document's: a plain Image of the model.
               std::shared_ptr<ModelObject> first_page = new_object_of(kManaged_F2A51E93);
               std::shared_ptr<GenericArray> pages = new_generic_array(kImageArrayCode, 1);
               if (!pages) {
                   throw ManagedFault{"System.InvalidOperationException",
                                      std::string("no array class of ") + kImageArrayCode};
               }
               pages->items[0] = GenericItem{first_page};
               image->fields["Pages"].object = pages;
               image->fields["DefaultPage"].object = first_page;
               store_number(image->fields["PageCount"], int32_t{1});
               return handles().add(image);
           })
        .value_or(nullptr);
}

PyObject *getsa_MasterDesktopLayerName() {
    ManagedCall call(kLayerClass, __func__);
    if (call.intercepted()) {
        return nullptr;
    }
    ModelField name;
    name.text = u"Desktop";
    return text_of(&name);
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kImageClass, ctor_000_CmxImage),
    ZSTANDIN_METHOD(kLayerClass, getsa_MasterDesktopLayerName),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
