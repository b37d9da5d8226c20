// The DICOM and DjVu images beyond the format images' own behaviour: a
// DICOM image's pages (made blank or copied from a raster image, inserted,
// removed, the active one) and its file information, whose tags are
// "description=value" texts; a DjVu document read as the stand-in's images
// one after another, a page each, walked from the active page.
#include <string>
#include <vector>

#include "standin/runtime/class_builtins.h"
#include "standin/runtime/format_image.h"
#include "standin/runtime/generic_list.h"
#include "standin/runtime/generic_list_classes.h"
#include "standin/runtime/handle_table.h"
#include "standin/runtime/image_entries.h"
#include "standin/runtime/image_io.h"
#include "standin/runtime/method_registry.h"
#include "standin/runtime/python_sequence_text.h"
#include "standin/runtime/python_sequence_values.h"
#include "standin/runtime/stream_argument.h"
#include "standin/runtime/utf16.h"
#include "standin_managed_classes.h"

namespace zstandin {

namespace {

constexpr ManagedClass kDicomImageClass = kManaged_76CF5413;
constexpr ManagedClass kDicomPageClass = kManaged_A243F2B8;
constexpr ManagedClass kDicomInfoClass = kManaged_B063A0A4;
constexpr ManagedClass kDjvuImageClass = kManaged_EF0B8C05;
constexpr ManagedClass kDjvuPageClass = kManaged_E36DE67C;
// The FileFormat members of the two formats.
constexpr uint64_t kDicomFileFormat = 8192;
constexpr uint64_t kDjvuFileFormat = 1024;
// The generic codes of String lists and of the page arrays.
constexpr char kStringCode[] = "B3A70401";
constexpr char kDicomPageArrayCode[] = "1295C34A";
constexpr char kDjvuPageArrayCode[] = "9A9FBCFC";

void *page_handle(const std::shared_ptr<ManagedObject> &page) { return page ? handles().add(page) : nullptr; }

// ---- pages and the active page, shared by both formats ----

void *active_page(const ManagedClass &owner, const char *entry, void *self) {
    ManagedCall call(owner.name, entry);
    return on_pages(call, self, owner, [](PageList &pages, FormatImage &) { return page_handle(pages.active()); })
        .value_or(nullptr);
}

void set_active_page(const ManagedClass &owner, const char *entry, void *self, void *page) {
    ManagedCall call(owner.name, entry);
    on_pages(call, self, owner, [&](PageList &pages, FormatImage &) {
        std::shared_ptr<ManagedObject> object;
        if (page != nullptr && !(object = call.live_instance(page))) {
            throw AlreadyRaised{};
        }
        pages.set_active(std::move(object));
    });
}

void *page_array(const ManagedClass &owner, const char *entry, void *self, const char *code) {
    ManagedCall call(owner.name, entry);
    return on_pages(call, self, owner, [=](PageList &pages, FormatImage &) { return pages.new_array_handle(code); })
        .value_or(nullptr);
}

// ---- DICOM pages ----

std::shared_ptr<FormatImage> new_dicom_page(RasterImage &pixels) {
    return format_image_like(class_type(kDicomPageClass), kDicomFileFormat, pixels);
}

std::shared_ptr<FormatImage> blank_dicom_page(const FormatImage &image) {
    RasterImage blank(Pixels(image.width(), image.height()), kRgba32Bpp);
    return new_dicom_page(blank);
}

void call_000_AddPage(void *self, void *page) {
    ManagedCall call(kDicomImageClass.name, __func__);
    on_pages(call, self, kDicomImageClass, [&](PageList &pages, FormatImage &) {
        if (page == nullptr) {
            throw ManagedFault{"System.ArgumentNullException", "Value cannot be null. (Parameter 'page')"};
        }
        pages.add(new_dicom_page(*instance_of<RasterImage>(call, page, kRasterImageClass)));
    });
}

void *call_001_AddPage(void *self) {
    ManagedCall call(kDicomImageClass.name, __func__);
    return on_pages(call, self, kDicomImageClass,
                    [](PageList &pages, FormatImage &image) {
                        std::shared_ptr<FormatImage> page = blank_dicom_page(image);
                        pages.add(page);
                        return handles().add(page);
                    })
        .value_or(nullptr);
}

void *call_000_InsertPage(void *self, int32_t index) {
    ManagedCall call(kDicomImageClass.name, __func__);
    return on_pages(call, self, kDicomImageClass,
                    [=](PageList &pages, FormatImage &image) {
                        std::shared_ptr<FormatImage> page = blank_dicom_page(image);
                        pages.insert(index, page);
                        return handles().add(page);
                    })
        .value_or(nullptr);
}

void call_000_RemovePage(void *self, int32_t index) {
    ManagedCall call(kDicomImageClass.name, __func__);
    on_pages(call, self, kDicomImageClass, [=](PageList &pages, FormatImage &) { pages.remove_at(index); });
}

void *dicom_get_DicomPages(void *self) { return page_array(kDicomImageClass, "get_DicomPages", self, kDicomPageArrayCode); }
void *dicom_get_ActivePage(void *self) { return active_page(kDicomImageClass, "get_ActivePage", self); }
void dicom_set_ActivePage(void *self, void *page) { set_active_page(kDicomImageClass, "set_ActivePage", self, page); }

int32_t get_ActivePageIndex(void *self) {
    ManagedCall call(kDicomImageClass.name, __func__);
    return on_pages(call, self, kDicomImageClass, [](PageList &pages, FormatImage &) { return pages.active_index(); })
        .value_or(0);
}

// ---- DICOM file information: tags as "description=value" texts ----

class DicomInfo final : public ManagedObject {
  public:
    std::shared_ptr<RuntimeType> runtime_type() const override { return class_type(kDicomInfoClass); }

    std::vector<std::u16string> tags;
};

// What the image keeps: one information object, made at the first reading.
struct KeptInfo {
    std::shared_ptr<DicomInfo> info;
};

void *get_FileInfo(void *self) {
    ManagedCall call(kDicomImageClass.name, __func__);
    return on_pages(call, self, kDicomImageClass,
                    [](PageList &, FormatImage &image) {
                        std::shared_ptr<DicomInfo> &info = image.attachment<KeptInfo>().info;
                        if (!info) {
                            info = std::make_shared<DicomInfo>();
                        }
                        return handles().add(info);
                    })
        .value_or(nullptr);
}

// A value's text: a str as it is, a managed object as its ToString, None
// empty; the stand-in renders no other Python value.
std::u16string value_text(const ManagedCall &call, const VariantArg *value) {
    std::optional<ManagedValue> copied = copy_variant(call, *value);
    if (!copied) {
        throw AlreadyRaised{};
    }
    if (copied->text) {
        return *copied->text;
    }
    if (copied->python) {
        throw ManagedFault{"System.NotSupportedException", "the stand-in renders texts and managed objects only"};
    }
    return copied->object ? utf8_to_utf16(copied->object->to_string()) : std::u16string();
}

std::u16string tag_text(const ManagedCall &call, const PyStringArg *description, const VariantArg *value) {
    if (description->length < 0) {
        throw ManagedFault{"System.ArgumentNullException", "Value cannot be null. (Parameter 'tagDescription')"};
    }
    return utf16_of_view(*description) + u"=" + value_text(call, value);
}

bool in_range(const DicomInfo &info, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < info.tags.size();
}

void check_index(const DicomInfo &info, int32_t index) {
    if (!in_range(info, index)) {
        throw ManagedFault{"System.ArgumentOutOfRangeException",
                           "Index was out of range. Must be non-negative and less than the size of the collection. "
                           "(Parameter 'index')"};
    }
}

// A new value after the description the tag keeps.
void update(const ManagedCall &call, DicomInfo &info, int32_t index, const VariantArg *value) {
    std::u16string &tag = info.tags[static_cast<size_t>(index)];
    tag = tag.substr(0, tag.find(u'=')) + u"=" + value_text(call, value);
}

template <typename Operation> auto on_info(const char *entry, void *self, Operation operation) {
    ManagedCall call(kDicomInfoClass.name, entry);
    return guarded([&] { return operation(call, *instance_of<DicomInfo>(call, self, kDicomInfoClass)); });
}

void call_000_AddTag(void *self, const PyStringArg *description, const VariantArg *value) {
    on_info(__func__, self, [&](const ManagedCall &call, DicomInfo &info) {
        info.tags.push_back(tag_text(call, description, value));
    });
}

int32_t call_000_TryAddTag(void *self, const PyStringArg *description, const VariantArg *value) {
    return on_info(__func__, self,
                   [&](const ManagedCall &call, DicomInfo &info) {
                       if (description->length < 0) {
                           return 0;
                       }
                       info.tags.push_back(tag_text(call, description, value));
                       return 1;
                   })
        .value_or(0);
}

void call_000_RemoveTagAt(void *self, int32_t index) {
    on_info(__func__, self, [=](const ManagedCall &, DicomInfo &info) {
        check_index(info, index);
        info.tags.erase(info.tags.begin() + index);
    });
}

int32_t call_000_TryRemoveTagAt(void *self, int32_t index) {
    return on_info(__func__, self,
                   [=](const ManagedCall &, DicomInfo &info) {
                       if (!in_range(info, index)) {
                           return 0;
                       }
                       info.tags.erase(info.tags.begin() + index);
                       return 1;
                   })
        .value_or(0);
}

void call_000_UpdateTagAt(void *self, int32_t index, const VariantArg *value) {
    on_info(__func__, self, [&](const ManagedCall &call, DicomInfo &info) {
        check_index(info, index);
        update(call, info, index, value);
    });
}

int32_t call_000_TryUpdateTagAt(void *self, int32_t index, const VariantArg *value) {
    return on_info(__func__, self,
                   [&](const ManagedCall &call, DicomInfo &info) {
                       if (!in_range(info, index)) {
                           return 0;
                       }
                       update(call, info, index, value);
                       return 1;
                   })
        .value_or(0);
}

// A new list of strings holding the texts.
void hand_out_texts(const std::vector<std::u16string> &texts, VariantArg *out) {
    std::shared_ptr<GenericList> list = new_generic_list(kStringCode);
    if (!list) {
        throw ManagedFault{"System.InvalidOperationException", "the String list class is not built"};
    }
    for (const std::u16string &text : texts) {
        list->items.push_back(GenericItem{text});
    }
    *out = VariantArg{0, handles().add(list)};
}

void get_DicomInfo(void *self, VariantArg *out) {
    on_info(__func__, self, [=](const ManagedCall &, DicomInfo &info) { hand_out_texts(info.tags, out); });
}

void getsa_ReadonlyTagsList(VariantArg *out) {
    ManagedCall call(kDicomInfoClass.name, __func__);
    if (call.intercepted()) {
        return;
    }
    guarded([=] {
        hand_out_texts({u"Transfer Syntax UID", u"Rows", u"Columns", u"Bits Allocated", u"Pixel Data"}, out);
    });
}

// ---- DjVu documents ----

// The document of the stream's images, from its position to its end (one
// image for a stream that cannot seek, or whose position stops moving on):
// the first one's pixels, and a page of each, numbered from 1.
void *load_document(const char *entry, const VariantArg *stream_arg) {
    ManagedCall call(kDjvuImageClass.name, entry);
    if (call.intercepted()) {
        return nullptr;
    }
    return guarded([&] {
               std::shared_ptr<StreamObject> stream = stream_argument(call, stream_arg, "stream");
               int64_t read_from = stream->can_seek() ? stream->position() : 0;
               std::shared_ptr<RasterImage> first = load_image_stream(stream);
               std::shared_ptr<FormatImage> document =
                   format_image_like(class_type(kDjvuImageClass), kDjvuFileFormat, *first);
               std::shared_ptr<RasterImage> next = first;
               for (int32_t number = 1; next; ++number) {
                   std::shared_ptr<FormatImage> page =
                       format_image_like(class_type(kDjvuPageClass), kDjvuFileFormat, *next);
                   store_number(page->fields["PageNumber"], number);
                   document->pages.add(page);
                   next = nullptr;
                   // A stream whose position does not move on ends the document.
                   const int64_t at = stream->can_seek() ? stream->position() : read_from;
                   if (at > read_from && at < stream->length()) {
                       read_from = at;
                       next = load_image_stream(stream);
                   }
               }
               return handles().add(document);
           })
        .value_or(nullptr);
}

void *ctor_000_DjvuImage(VariantArg *stream) { return load_document(__func__, stream); }
void *ctor_001_DjvuImage(VariantArg *stream, void *) { return load_document(__func__, stream); }
void *call_000_LoadDocument(VariantArg *stream) { return load_document(__func__, stream); }
void *call_001_LoadDocument(VariantArg *stream, void *) { return load_document(__func__, stream); }

// The first or last page, or the one after or before the active one; null
// past either end or without an active page.
enum class Walk { first, last, next, previous };

void *walk(const char *entry, void *self, Walk how) {
    ManagedCall call(kDjvuImageClass.name, entry);
    return on_pages(call, self, kDjvuImageClass,
                    [=](PageList &pages, FormatImage &) {
                        const int32_t active = pages.active_index();
                        switch (how) {
                        case Walk::first:
                            return page_handle(pages.find(0));
                        case Walk::last:
                            return page_handle(pages.find(pages.count() - 1));
                        case Walk::next:
                            return active < 0 ? nullptr : page_handle(pages.find(active + 1));
                        case Walk::previous:
                            return active < 0 ? nullptr : page_handle(pages.find(active - 1));
                        }
                        return static_cast<void *>(nullptr);
                    })
        .value_or(nullptr);
}

void *get_FirstPage(void *self) { return walk(__func__, self, Walk::first); }
void *get_LastPage(void *self) { return walk(__func__, self, Walk::last); }
void *get_NextPage(void *self) { return walk(__func__, self, Walk::next); }
void *get_PreviousPage(void *self) { return walk(__func__, self, Walk::previous); }
void *djvu_get_DjvuPages(void *self) { return page_array(kDjvuImageClass, "get_DjvuPages", self, kDjvuPageArrayCode); }
void *djvu_get_ActivePage(void *self) { return active_page(kDjvuImageClass, "get_ActivePage", self); }
void djvu_set_ActivePage(void *self, void *page) { set_active_page(kDjvuImageClass, "set_ActivePage", self, page); }

#define ZSTANDIN_PREFIXED(owner, prefix, entry) {owner.name, #entry, entry_address<&prefix##_##entry>}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kDicomImageClass.name, call_000_AddPage),
    ZSTANDIN_METHOD(kDicomImageClass.name, call_001_AddPage),
    ZSTANDIN_METHOD(kDicomImageClass.name, call_000_InsertPage),
    ZSTANDIN_METHOD(kDicomImageClass.name, call_000_RemovePage),
    ZSTANDIN_METHOD(kDicomImageClass.name, get_FileInfo),
    ZSTANDIN_PREFIXED(kDicomImageClass, dicom, get_DicomPages),
    ZSTANDIN_PREFIXED(kDicomImageClass, dicom, get_ActivePage),
    ZSTANDIN_PREFIXED(kDicomImageClass, dicom, set_ActivePage),
    ZSTANDIN_METHOD(kDicomImageClass.name, get_ActivePageIndex),
    ZSTANDIN_METHOD(kDicomInfoClass.name, call_000_AddTag),
    ZSTANDIN_METHOD(kDicomInfoClass.name, call_000_TryAddTag),
    ZSTANDIN_METHOD(kDicomInfoClass.name, call_000_RemoveTagAt),
    ZSTANDIN_METHOD(kDicomInfoClass.name, call_000_TryRemoveTagAt),
    ZSTANDIN_METHOD(kDicomInfoClass.name, call_000_UpdateTagAt),
    ZSTANDIN_METHOD(kDicomInfoClass.name, call_000_TryUpdateTagAt),
    ZSTANDIN_METHOD(kDicomInfoClass.name, get_DicomInfo),
    ZSTANDIN_METHOD(kDicomInfoClass.name, getsa_ReadonlyTagsList),
    ZSTANDIN_METHOD(kDjvuImageClass.name, ctor_000_DjvuImage),
    ZSTANDIN_METHOD(kDjvuImageClass.name, ctor_001_DjvuImage),
    ZSTANDIN_METHOD(kDjvuImageClass.name, call_000_LoadDocument),
    ZSTANDIN_METHOD(kDjvuImageClass.name, call_001_LoadDocument),
    ZSTANDIN_METHOD(kDjvuImageClass.name, get_FirstPage),
    ZSTANDIN_METHOD(kDjvuImageClass.name, get_LastPage),
    ZSTANDIN_METHOD(kDjvuImageClass.name, get_NextPage),
    ZSTANDIN_METHOD(kDjvuImageClass.name, get_PreviousPage),
    ZSTANDIN_PREFIXED(kDjvuImageClass, djvu, get_DjvuPages),
    ZSTANDIN_PREFIXED(kDjvuImageClass, djvu, get_ActivePage),
    ZSTANDIN_PREFIXED(kDjvuImageClass, djvu, set_ActivePage),
};

#undef ZSTANDIN_PREFIXED

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
