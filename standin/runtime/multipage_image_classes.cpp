// The page lists of the multipage format images: the pages of a
// RasterCachedMultipageImage (their count and array answer for every format
// image through its own entries), ICO pages added by identity and APNG frames
// made of the image's size or of another raster image.
#include "standin/runtime/format_image.h"
#include "standin/runtime/image_entries.h"

namespace zstandin {

namespace {

// Each entry opens a ManagedCall under its class and entry name and hands on_pages a callback that
// works on the image's PageList; when on_pages gives no value, the entry answers 0 or null. ICO
// entries put the caller's own object in the list, while APNG entries first build a new frame in
// new_frame and put that in. Arguments are checked inside the callback, by exceptions, before the
// list is changed. The functions have internal linkage and are reached through the kMethods table,
// which the registrar at the end takes.
constexpr ManagedClass kMultipageClass = kManaged_BB35D02A;
constexpr ManagedClass kIcoImageClass = kManaged_373503ED;
constexpr ManagedClass kApngImageClass = kManaged_42D221A9;
constexpr ManagedClass kApngFrameClass = kManaged_1055444C;

// A page argument: the live managed object (System.ArgumentNullException
// for none, System.ObjectDisposedException for a disposed one).
std::shared_ptr<ManagedObject> page_argument(const ManagedCall &call, const void *page, const char *parameter) {
    // Null is tested before the handle lookup so that the exception can name the parameter.
    if (page == nullptr) {
        throw ManagedFault{"System.ArgumentNullException",
                           std::string("Value cannot be null. (Parameter '") + parameter + "')"};
    }
    std::shared_ptr<ManagedObject> object = call.live_instance(page);
    if (!object) {
        // An empty result means live_instance has already raised on this call, so the throw only
        // unwinds and carries no second exception.
        throw AlreadyRaised{};
    }
    return object;
}

int32_t get_PageCount(void *self) {
    // __func__ supplies the entry name here, so renaming the function renames the entry. The
    // prefixed ICO and APNG functions pass a literal instead, as their C++ names differ from their
    // entry names.
    ManagedCall call(kMultipageClass.name, __func__);
    return on_pages(call, self, kMultipageClass, [](PageList &pages, FormatImage &) { return pages.count(); })
        .value_or(0);
}

void *get_Pages(void *self) {
    ManagedCall call(kMultipageClass.name, __func__);
    return on_pages(call, self, kMultipageClass,
                    [](PageList &pages, FormatImage &) { return pages.new_array_handle(); })
        .value_or(nullptr);
}

// ---- ICO: pages kept by identity ----

void add_ico_page(const char *entry, void *self, const void *page) {
    ManagedCall call(kIcoImageClass.name, entry);
    // page_argument is evaluated before pages.add runs, so a null or disposed page leaves the list
    // as it was.
    on_pages(call, self, kIcoImageClass,
             [&](PageList &pages, FormatImage &) { pages.add(page_argument(call, page, "page")); });
}

void ico_call_000_AddPage(void *self, void *page) { add_ico_page("call_000_AddPage", self, page); }
void ico_call_001_AddPage(void *self, void *page) { add_ico_page("call_001_AddPage", self, page); }
// The third argument is accepted to match the entry's signature and is not read.
void ico_call_002_AddPage(void *self, void *page, void *) { add_ico_page("call_002_AddPage", self, page); }
void ico_call_000_AddRasterPage(void *self, void *page) { add_ico_page("call_000_AddRasterPage", self, page); }

void ico_call_000_RemovePage(void *self, int32_t index) {
    ManagedCall call(kIcoImageClass.name, "call_000_RemovePage");
    on_pages(call, self, kIcoImageClass, [=](PageList &pages, FormatImage &) { pages.remove_at(index); });
}

// ---- APNG: frames of their own ----

// What a new frame is made of: the image's size, or a raster image (with
// its frame time when one is given).
struct FrameSource {
    // Kept apart from a null image: a blank source never looks at its image, whereas a non-blank
    // one with a null image raises System.ArgumentNullException.
    bool blank;
    const void *image;
    // Borrowed from the calling entry's local variable, so it is valid only during the call; null
    // leaves the new frame's FrameTime field untouched.
    const int64_t *frame_time;
};
constexpr FrameSource kBlankFrame{true, nullptr, nullptr};

std::shared_ptr<FormatImage> new_frame(const ManagedCall &call, FormatImage &image, const FrameSource &source) {
    std::shared_ptr<FormatImage> frame;
    // The blank frame takes its width and height from the image at the time of the call, so a 64
    // by 32 image gets a 64 by 32 frame.
    if (source.blank) {
        RasterImage blank(Pixels(image.width(), image.height()), kRgba32Bpp);
        frame = format_image_like(class_type(kApngFrameClass), image.file_format(), blank);
    } else {
        std::shared_ptr<ManagedObject> object = page_argument(call, source.image, "frameImage");
        // Any live managed object gets this far, so the cast decides whether it is a raster image;
        // the fault names the object's actual managed type.
        auto raster = std::dynamic_pointer_cast<RasterImage>(object);
        if (!raster) {
            throw ManagedFault{"System.InvalidCastException",
                               "Unable to cast object of type '" + object->runtime_type()->full_name() +
                                   "' to type 'Zorvik.Imaging.RasterImage'."};
        }
        frame = format_image_like(class_type(kApngFrameClass), image.file_format(), *raster);
    }
    if (source.frame_time != nullptr) {
        // The cast to int32_t picks the stored width: store_number clears all 64 bits, then copies
        // in four bytes. The key is the property's bare name, without a get_ or set_ prefix.
        store_number(frame->fields["FrameTime"], static_cast<int32_t>(*source.frame_time));
    }
    return frame;
}

// Inserts a new frame at `index` (-1: last); its new handle when `handed`.
void *insert_frame(const char *entry, void *self, int32_t index, const FrameSource &source, bool handed) {
    ManagedCall call(kApngImageClass.name, entry);
    return on_pages(call, self, kApngImageClass,
                    [&](PageList &pages, FormatImage &image) -> void * {
                        // The frame is made before the list is touched, so a bad source image
                        // inserts nothing.
                        std::shared_ptr<FormatImage> frame = new_frame(call, image, source);
                        // With three pages, index -1 becomes 3 and appends. Zero and above go to
                        // insert unchanged, which leaves the range check to it.
                        pages.insert(index < 0 ? pages.count() : index, frame);
                        // The list and the handle share one frame, so changes made through the
                        // handle show in the image's page. Entries that return nothing pass false,
                        // so that no handle is made that the caller could not release.
                        return handed ? handles().add(frame) : nullptr;
                    })
        .value_or(nullptr);
}

void *apng_call_000_AddFrame(void *self) { return insert_frame("call_000_AddFrame", self, -1, kBlankFrame, true); }
void apng_call_001_AddFrame(void *self, void *frame_image) {
    insert_frame("call_001_AddFrame", self, -1, {false, frame_image, nullptr}, false);
}
void apng_call_002_AddFrame(void *self, void *frame_image, uint32_t frame_time) {
    const int64_t time = frame_time;
    insert_frame("call_002_AddFrame", self, -1, {false, frame_image, &time}, false);
}
// Unlike the ICO entry of the same name, this adds a frame built from the page, and a bad argument
// is reported as frameImage.
void apng_call_000_AddPage(void *self, void *page) { insert_frame("call_000_AddPage", self, -1, {false, page, nullptr}, false); }

// An index below 0 is refused, not taken for the end.
int32_t frame_index(int32_t index) { return index < 0 ? INT32_MAX : index; }

void *apng_call_000_InsertFrame(void *self, int32_t index) {
    return insert_frame("call_000_InsertFrame", self, frame_index(index), kBlankFrame, true);
}
void apng_call_001_InsertFrame(void *self, int32_t index, void *frame_image) {
    insert_frame("call_001_InsertFrame", self, frame_index(index), {false, frame_image, nullptr}, false);
}
void apng_call_002_InsertFrame(void *self, int32_t index, void *frame_image, uint32_t frame_time) {
    const int64_t time = frame_time;
    insert_frame("call_002_InsertFrame", self, frame_index(index), {false, frame_image, &time}, false);
}

void *apng_call_000_PopFrameAt(void *self, int32_t index) {
    ManagedCall call(kApngImageClass.name, "call_000_PopFrameAt");
    return on_pages(call, self, kApngImageClass,
                    [=](PageList &pages, FormatImage &) { return handles().add(pages.remove_at(index)); })
        .value_or(nullptr);
}

void apng_call_000_RemoveFrameAt(void *self, int32_t index) {
    ManagedCall call(kApngImageClass.name, "call_000_RemoveFrameAt");
    on_pages(call, self, kApngImageClass, [=](PageList &pages, FormatImage &) { pages.remove_at(index); });
}

void apng_call_000_RemoveAllFrames(void *self) {
    ManagedCall call(kApngImageClass.name, "call_000_RemoveAllFrames");
    on_pages(call, self, kApngImageClass, [](PageList &pages, FormatImage &) { pages.clear(); });
}

// Both classes have a call_000_AddPage, so the prefix tells the functions apart: ico with
// call_000_AddPage registers that name with the address of ico_call_000_AddPage.
#define ZSTANDIN_PAGE_ENTRY(owner, prefix, entry) {owner.name, #entry, entry_address<&prefix##_##entry>}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kMultipageClass.name, get_PageCount),
    ZSTANDIN_METHOD(kMultipageClass.name, get_Pages),
    ZSTANDIN_PAGE_ENTRY(kIcoImageClass, ico, call_000_AddPage),
    ZSTANDIN_PAGE_ENTRY(kIcoImageClass, ico, call_001_AddPage),
    ZSTANDIN_PAGE_ENTRY(kIcoImageClass, ico, call_002_AddPage),
    ZSTANDIN_PAGE_ENTRY(kIcoImageClass, ico, call_000_AddRasterPage),
    ZSTANDIN_PAGE_ENTRY(kIcoImageClass, ico, call_000_RemovePage),
    ZSTANDIN_PAGE_ENTRY(kApngImageClass, apng, call_000_AddFrame),
    ZSTANDIN_PAGE_ENTRY(kApngImageClass, apng, call_001_AddFrame),
    ZSTANDIN_PAGE_ENTRY(kApngImageClass, apng, call_002_AddFrame),
    ZSTANDIN_PAGE_ENTRY(kApngImageClass, apng, call_000_AddPage),
    ZSTANDIN_PAGE_ENTRY(kApngImageClass, apng, call_000_InsertFrame),
    ZSTANDIN_PAGE_ENTRY(kApngImageClass, apng, call_001_InsertFrame),
    ZSTANDIN_PAGE_ENTRY(kApngImageClass, apng, call_002_InsertFrame),
    ZSTANDIN_PAGE_ENTRY(kApngImageClass, apng, call_000_PopFrameAt),
    ZSTANDIN_PAGE_ENTRY(kApngImageClass, apng, call_000_RemoveFrameAt),
    ZSTANDIN_PAGE_ENTRY(kApngImageClass, apng, call_000_RemoveAllFrames),
};

#undef ZSTANDIN_PAGE_ENTRY

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
