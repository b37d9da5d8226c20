// The OpenDocument images, where a test must walk a document's object tree.
//
// Every constructor of OdgImage and OtgImage, whatever its container, gives
// the same small document: one OdPage among the records, whose items hold
// one OdPath styled by an OdGraphicStyle (an OdSolidBrush of 0xFF102030, a
// pen of that brush and a font), the metadata an OdMetadata titled "Canned drawing", and
// one Image as its page.  Every object is a model object, so the rest of
// each type's members answer as the model does.  OdObject's constructor of
// one OdObject takes a parent, not a source to copy: it keeps it as its
// parent, a null one too.
#include "standin/runtime/generic_array.h"
#include "standin/runtime/generic_list_classes.h"
#include "standin/runtime/managed_fault.h"
#include "standin/runtime/model_entries.h"
#include "standin_managed_classes.h"

namespace zstandin {

namespace {

constexpr const char *kOdgImageClass = kManaged_4615DBE2.name;
constexpr const char *kOtgImageClass = kManaged_766C361D.name;
constexpr const char *kObjectClass = kManaged_538E275A.name;
// The codes of the OdObject array and list, and of the Image array.
constexpr const char *kObjectCode = "DC036CD5";
constexpr const char *kImageArrayCode = "98B5B8CE";
constexpr uint32_t kBrushColour = 0xFF102030u;
constexpr uint64_t kOdgFormat = 131072;
constexpr uint64_t kOtgFormat = 2097152;

std::shared_ptr<GenericArray> array_of(const char *code, std::shared_ptr<ManagedObject> item) {
    std::shared_ptr<GenericArray> array = new_generic_array(code, 1);
    if (!array) {
        throw ManagedFault{"System.InvalidOperationException", std::string("no array class of ") + code};
    }
    array->items[0] = GenericItem{std::move(item)};
    return array;
}

std::shared_ptr<ModelObject> canned_style() {
    std::shared_ptr<ModelObject> brush = new_model_object(kManaged_35D7C7AC.name);
    store_number(brush->fields["Argb32Color"], static_cast<int32_t>(kBrushColour));
    std::shared_ptr<ModelObject> style = new_model_object(kManaged_4FA66C63.name);
    style->fields["Brush"].object = brush;
    std::shared_ptr<ModelObject> pen = new_model_object(kManaged_7501B6FE.name);
    pen->fields["Brush"].object = brush;
    style->fields["Pen"].object = pen;
    style->fields["Font"].object = new_model_object(kManaged_F5B21C92.name);
    return style;
}

void *canned_image(const char *image_class, const char *entry, uint64_t format) {
    ManagedCall call(image_class, entry);
    if (call.intercepted()) {
        return nullptr;
    }
    return guarded([&] {
               std::shared_ptr<ModelObject> path = new_model_object(kManaged_5BD47F2C.name);
               path->fields["Style"].object = canned_style();
               std::shared_ptr<GenericList> items = new_generic_list(kObjectCode);
               if (!items) {
                   throw ManagedFault{"System.InvalidOperationException",
                                      std::string("no list class of ") + kObjectCode};
               }
               items->items.push_back(GenericItem{path});
               std::shared_ptr<ModelObject> page = new_model_object(kManaged_ED919428.name);
               page->fields["Items"].object = items;
               path->fields["Parent"].object = page;

               std::shared_ptr<ModelObject> metadata = new_model_object(kManaged_6300F6FC.name);
               metadata->fields["Title"].text = u"Canned drawing";
               std::shared_ptr<ModelObject> first_page = new_model_object(kManaged_F2A51E93.name);

               std::shared_ptr<ModelObject> image = new_model_object(image_class);
               image->fields["Records"].object = array_of(kObjectCode, page);
               image->fields["Metadata"].object = metadata;
               image->fields["Pages"].object = array_of(kImageArrayCode, first_page);
               image->fields["DefaultPage"].object = first_page;
               store_number(image->fields["PageCount"], int32_t{1});
               store_number(image->fields["FileFormat"], format);
               return handles().add(image);
           })
        .value_or(nullptr);
}

void *ctor_000_OdgImage(void *, void *) { return canned_image(kOdgImageClass, __func__, kOdgFormat); }
void *ctor_001_OdgImage(void *) { return canned_image(kOdgImageClass, __func__, kOdgFormat); }
void *ctor_000_OtgImage(void *, void *) { return canned_image(kOtgImageClass, __func__, kOtgFormat); }
void *ctor_001_OtgImage(void *) { return canned_image(kOtgImageClass, __func__, kOtgFormat); }

void *ctor_000_OdObject(void *parent) {
    ManagedCall call(kObjectClass, __func__);
    if (call.intercepted()) {
        return nullptr;
    }
    std::shared_ptr<ManagedObject> kept;
    if (parent != nullptr) {
        kept = call.instance(parent);
        if (!kept) {
            return nullptr;
        }
    }
    return guarded([&] {
               std::shared_ptr<ModelObject> object = new_model_object(kObjectClass);
               object->fields["Parent"].object = kept;
               return handles().add(object);
           })
        .value_or(nullptr);
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kObjectClass, ctor_000_OdObject),
    ZSTANDIN_METHOD(kOdgImageClass, ctor_000_OdgImage),
    ZSTANDIN_METHOD(kOdgImageClass, ctor_001_OdgImage),
    ZSTANDIN_METHOD(kOtgImageClass, ctor_000_OtgImage),
    ZSTANDIN_METHOD(kOtgImageClass, ctor_001_OtgImage),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
