// The image model's wrapper classes: images of the stand-in's format loaded
// from files and streams, inspected, resized, cropped, turned and saved, the
// failures the managed side raises, and builtins answering by run-time type.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

#include "standin/runtime/generic_list_control.h"
#include "standin/tests/fake_python.h"
#include "standin/tests/managed_entries.h"

namespace {

// The names under which the entries are looked up, which must match exactly. Exceptions and type
// queries use the managed names instead: the TypeOf entry of `kRasterCachedImage` reports
// "Zorvik.Imaging.RasterCachedImage".
const std::string kDisposableObject = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Disposab_487992B5";
const std::string kDataStreamSupporter = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_DataStre_696F6C95";
const std::string kImage = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Image_F2A51E93";
const std::string kRasterImage = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_RasterIm_417C0118";
const std::string kRasterCachedImage = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_RasterCa_B1B46865";
const std::string kVectorImage = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_VectorIm_1BF5151F";
const std::string kEmbeddedImage = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Embedded_8CE42926";
const std::string kPixelDataFormat = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_PixelDat_E6C532CD";
const std::string kResizeSettings = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_ImageRes_5D7C30A4";
const std::string kRectangle = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Rectangl_2C7C4A35";
const std::string kIntRange = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_IntRange_E13FB1F9";

using OfSelf = int32_t (*)(void *);
using HandleOfSelf = void *(*)(void *);
using LoadPath = void *(*)(const PyStringArg *);
using LoadStream = void *(*)(const VariantArg *);
using ToStream = void (*)(void *, const VariantArg *);
using ToPath = void (*)(void *, const PyStringArg *, int32_t);
using Resize = void (*)(void *, int32_t, int32_t, int32_t);
using ResizeBySettings = void (*)(void *, int32_t, int32_t, void *);
using GetPixel = int32_t (*)(void *, int32_t, int32_t);
using AreaPixels = void *(*)(void *, const VariantArg *);
using Cast = int32_t (*)(const VariantArg *, void **);

// A text as the module's string converter hands it over (one byte a
// character: the tests' texts are ASCII).
struct Text {
    // The parameter hides the member, so `this->text` is needed to read the stored string. The
    // size is taken after the move has filled the member, and the data pointer is set in the body.
    explicit Text(std::string text) : text(std::move(text)), view{static_cast<int32_t>(this->text.size()), 1, nullptr} {
        view.data = this->text.data();
    }
    // Has to stay declared before `view`: members are initialised in declaration order, and the
    // view's length is read from this string.
    std::string text;
    // Points into `text`, so the object must outlive the call that gets the view. A copied `Text`
    // would still point at the original's characters.
    PyStringArg view;
};

// A file of the stand-in's format written by hand: "ZSRI", width, height
// (little-endian Int32), bits per pixel, three zero bytes, then each pixel's
// bytes: B, G, R and A as many as the layout has channels, or one gray byte.
std::vector<uint8_t> image_file(int32_t width, int32_t height, int bits, const std::vector<uint32_t> &pixels) {
    std::vector<uint8_t> bytes = {'Z', 'S', 'R', 'I'};
    for (int32_t word : {width, height}) {
        // Low byte first: a width of 3 becomes 3, 0, 0, 0. The shift is done on the unsigned
        // value, so a negative size would keep its bit pattern.
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(word) >> (8 * i)));
        }
    }
    // Completes a header of 16 bytes: 4 for the signature, 8 for the two sizes and 4 here. The
    // pixels therefore start at offset 16, which the round trip relies on.
    bytes.insert(bytes.end(), {static_cast<uint8_t>(bits), 0, 0, 0});
    for (uint32_t pixel : pixels) {
        // Takes as many low bytes of the pixel as the layout needs. At 24 bits 0x102030 is written
        // as 30, 20, 10, and its top byte is dropped.
        for (int i = 0; i < bits / 8; ++i) {
            bytes.push_back(static_cast<uint8_t>(pixel >> (8 * i)));
        }
    }
    return bytes;
}

// A temporary folder that is removed with its contents when the case ends. The process id keeps
// parallel test runs apart, but two of these alive in one process would share a path, and the
// first one destroyed would delete the other's files.
class Folder {
  public:
    Folder() : path_(std::filesystem::temp_directory_path() / ("standin_images." + std::to_string(getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~Folder() { std::filesystem::remove_all(path_); }
    // Returns the path of a file in the folder and writes it only if there are bytes. Without
    // bytes nothing is created, which is how the cases get the name of a missing file or of a save
    // target. Missing subfolders are not made.
    std::string file(const std::string &name, const std::vector<uint8_t> &bytes = {}) const {
        std::string path = (path_ / name).string();
        if (!bytes.empty()) {
            // The stream is a temporary that is closed at the end of this statement, so the data
            // has been written out before the path is returned and loaded.
            std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(bytes.data()), bytes.size());
        }
        return path;
    }

  private:
    std::filesystem::path path_;
};

std::vector<uint8_t> stream_contents(const Fixture &f, void *stream) {
    // Called twice: with no buffer it only answers the length, which sizes the vector, and the
    // second call copies the bytes into it.
    std::vector<uint8_t> bytes(static_cast<size_t>(CONTROL(f, zstandin_memory_stream_contents)(stream, nullptr, 0)));
    CONTROL(f, zstandin_memory_stream_contents)(stream, bytes.data(), static_cast<int64_t>(bytes.size()));
    return bytes;
}

void *memory_stream(const Fixture &f, const std::vector<uint8_t> &bytes) {
    return CONTROL(f, zstandin_new_memory_stream)(bytes.data(), static_cast<int64_t>(bytes.size()));
}

// Gives an image handle for the caller to release, or null with an exception raised if the file
// cannot be loaded.
void *load(const Fixture &f, const std::string &path) {
    Text text(path);
    return managed_entry<LoadPath>(f, kImage, "call_001_Load")(&text.view);
}

// The arguments are a corner and a size, not two corners. The caller releases the handle.
void *rectangle(const Fixture &f, int32_t x, int32_t y, int32_t width, int32_t height) {
    return managed_entry<void *(*)(int32_t, int32_t, int32_t, int32_t)>(f, kRectangle,
                                                                        "ctor_000_Rectangle")(x, y, width, height);
}

// The image's pixels by LoadArgb32Pixels, in hexadecimal, comma-separated.
std::string pixels_of(const Fixture &f, void *image) {
    // The size is read from the image each time, since the cases change it by resizing, turning
    // and cropping. Rows follow one another in the text without a mark, so a 2 x 3 and a 3 x 2
    // image can give equal texts.
    const int32_t width = managed_entry<OfSelf>(f, kImage, "get_Width")(image);
    const int32_t height = managed_entry<OfSelf>(f, kImage, "get_Height")(image);
    void *bounds = rectangle(f, 0, 0, width, height);
    VariantArg of_bounds = boxed(bounds);
    void *array = managed_entry<AreaPixels>(f, kRasterImage, "call_000_LoadArgb32Pixels")(image, &of_bounds);
    std::string text;
    // The items entry also needs the array's handle, which `control_text` does not pass, so the
    // lambda adds it. The items come back one per line.
    const std::string items = control_text(
        [&](char *buffer, int64_t size) { return CONTROL(f, zstandin_generic_list_items)(array, buffer, size); });
    for (const std::string &item : lines_of(items)) {
        char hex[16];
        // Items are decimal and may be negative, as opaque pixels have the top bit set: -12562336
        // becomes FF405060. There is no padding, so a pixel of 1 prints as "1". Eight digits at
        // most fit the buffer easily.
        std::snprintf(hex, sizeof hex, "%X", static_cast<uint32_t>(std::stoll(item)));
        text += (text.empty() ? "" : ",") + std::string(hex);
    }
    // The rectangle and the array are released here, so a call leaves no handles behind for the
    // caller.
    free_handles(f, {bounds, array});
    return text;
}

// A 3 x 2 image whose pixels are 0 to 5, made from an Int32 array.
void *counting_image(const Fixture &f) {
    // Yields the six values 0 to 5, one for each pixel of the 3 x 2 image. Their alpha is zero,
    // which a 32-bit image keeps, so the expected texts can stay as short as "0,1,2,3,4,5".
    void *range = managed_entry<void *(*)(int32_t, int32_t)>(f, kIntRange, "ctor_000_IntRange")(0, 6);
    void *array = managed_entry<HandleOfSelf>(f, kIntRange, "get_Range")(range);
    VariantArg of_array{0, array};
    void *image = managed_entry<void *(*)(int32_t, int32_t, const VariantArg *)>(f, kRasterImage,
                                                                                 "call_001_Create")(3, 2, &of_array);
    // Released as soon as the image exists: the cases go on reading its pixels without the array.
    free_handles(f, {range, array});
    return image;
}

void load_resize_save_round_trip(Fixture &f, Checks &c) {
    Folder folder;
    // Six different values, so that a swapped row, column or channel would show. They have no
    // alpha part, as the file has 24 bits per pixel.
    const std::vector<uint32_t> pixels = {0x102030, 0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0, 0x010203};
    void *image = load(f, folder.file("rgb.zsri", image_file(3, 2, 24, pixels)));
    c.expect_eq(managed_entry<OfSelf>(f, kImage, "get_Width")(image), 3, "width");
    c.expect_eq(managed_entry<OfSelf>(f, kImage, "get_Height")(image), 2, "height");
    c.expect_eq(managed_entry<OfSelf>(f, kImage, "get_BitsPerPixel")(image), 24, "bits per pixel of the file");
    void *bounds = managed_entry<HandleOfSelf>(f, kImage, "get_Bounds")(image);
    void *size = managed_entry<HandleOfSelf>(f, kImage, "get_Size")(image);
    void *format = managed_entry<HandleOfSelf>(f, kRasterImage, "get_RawDataFormat")(image);
    c.expect_eq(text_of(f, bounds), std::string("{X=0,Y=0,Width=3,Height=2}"), "bounds");
    c.expect_eq(text_of(f, size), std::string("{Width=3, Height=2}"), "size");
    c.expect_eq(text_of(f, format), std::string("RGB 24 bpp"), "pixel data format");
    c.expect_eq(managed_entry<uint64_t (*)(void *)>(f, kImage, "get_FileFormat")(image), 1u, "FileFormat.CUSTOM");
    c.expect(managed_entry<HandleOfSelf>(f, kImage, "get_Container")(image) == nullptr, "in no container");
    // Has to be asked before the first pixel is read. Loading, and reading the sizes and the
    // format, leave the image uncached, and the GetArgb32Pixel call below is what makes the answer
    // 1.
    c.expect_eq(managed_entry<OfSelf>(f, kDataStreamSupporter, "get_IsCached")(image), 0, "not cached when loaded");
    c.expect_eq(managed_entry<GetPixel>(f, kRasterImage, "call_000_GetArgb32Pixel")(image, 1, 0),
                static_cast<int32_t>(0xFF405060u), "a pixel without alpha is opaque");
    c.expect_eq(managed_entry<OfSelf>(f, kRasterCachedImage, "get_IsCached")(image), 1, "cached once read");

    // Doubling both sides turns each pixel into a 2 x 2 block: target (x, y) takes source (x / 2,
    // y / 2), so (5, 3) takes (2, 1), the pixel 0x010203.
    managed_entry<void (*)(void *, int32_t, int32_t)>(f, kImage, "call_000_Resize")(image, 6, 4);
    c.expect_eq(pixels_of(f, image),
                std::string("FF102030,FF102030,FF405060,FF405060,FF708090,FF708090,"
                            "FF102030,FF102030,FF405060,FF405060,FF708090,FF708090,"
                            "FFA0B0C0,FFA0B0C0,FFD0E0F0,FFD0E0F0,FF010203,FF010203,"
                            "FFA0B0C0,FFA0B0C0,FFD0E0F0,FFD0E0F0,FF010203,FF010203"),
                "Resize(w, h) samples the nearest pixel");

    void *saved = memory_stream(f, {});
    VariantArg to_saved{0, saved};
    managed_entry<ToStream>(f, kDataStreamSupporter, "call_001_Save")(image, &to_saved);
    // Built from the original 24-bit values and not from the pixels just read, because those have
    // the added FF alpha, which a 24-bit file does not store. For x = 5 and y = 3 the index is 3 /
    // 2 * 3 + 5 / 2 = 5.
    std::vector<uint32_t> resized;
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 6; ++x) {
            resized.push_back(pixels[static_cast<size_t>(y / 2 * 3 + x / 2)]);
        }
    }
    c.expect(stream_contents(f, saved) == image_file(6, 4, 24, resized), "saved in the image's own layout");

    // A second stream with the same bytes, so that writing back to it below leaves `saved` as it
    // is.
    void *source = memory_stream(f, stream_contents(f, saved));
    VariantArg from_source{0, source};
    void *reloaded = managed_entry<LoadStream>(f, kImage, "call_003_Load")(&from_source);
    c.expect_eq(pixels_of(f, reloaded), pixels_of(f, image), "loaded back from the stream");
    managed_entry<void (*)(void *, int32_t, int32_t, int32_t)>(f, kRasterImage, "call_000_SetArgb32Pixel")(
        reloaded, 0, 0, static_cast<int32_t>(0xFFFFFFFFu));
    managed_entry<void (*)(void *)>(f, kImage, "call_000_Save")(reloaded);
    // Offset 16 is the first byte after the header, the blue part of pixel (0, 0). It was 0x30
    // from 0x102030 and is 0xFF once the white pixel has been saved.
    c.expect_eq(stream_contents(f, source)[16], 0xFF, "Save() writes back to the stream it was loaded from");

    // Only a name, with no file behind it: the save below passes 0 as its last argument and would
    // be refused if the file existed.
    const std::string path = folder.file("copy.zsri");
    Text path_text(path);
    managed_entry<ToPath>(f, kDataStreamSupporter, "call_003_Save")(image, &path_text.view, 0);
    void *copy = load(f, path);
    c.expect_eq(pixels_of(f, copy), pixels_of(f, image), "saved to a file and loaded back");
    free_handles(f, {image, bounds, size, format, saved, source, reloaded, copy});
    c.expect(fake_python::raised().empty(), "nothing raised");
}

void operations_on_pixels(Fixture &f, Checks &c) {
    void *image = counting_image(f);
    c.expect_eq(pixels_of(f, image), std::string("0,1,2,3,4,5"), "Create with pixels");
    c.expect_eq(managed_entry<OfSelf>(f, kImage, "get_BitsPerPixel")(image), 32, "a made image has 32 bits");
    auto rotate_flip = managed_entry<void (*)(void *, int32_t)>(f, kImage, "call_000_RotateFlip");
    // The rows 0,1,2 and 3,4,5 become three rows of two: 3,0 then 4,1 then 5,2. The left column,
    // read from the bottom up, is the new top row.
    rotate_flip(image, 1);
    c.expect_eq(pixels_of(f, image), std::string("3,0,4,1,5,2"), "a quarter turn clockwise");
    // A value of 3 is a three-quarter turn, which completes the circle and restores 0 to 5. The
    // flip with 4 then reverses each row, giving 2,1,0 and 5,4,3.
    rotate_flip(image, 3);
    rotate_flip(image, 4);
    c.expect_eq(pixels_of(f, image), std::string("2,1,0,5,4,3"), "back, then flipped across the vertical axis");
    // Flipping both ways reverses the whole sequence, 2,1,0,5,4,3 into 3,4,5,0,1,2. It goes
    // through the entry of another class in the hierarchy, which must act on the same image.
    managed_entry<void (*)(void *, int32_t)>(f, kRasterCachedImage, "call_000_RotateFlip")(image, 12);
    c.expect_eq(pixels_of(f, image), std::string("3,4,5,0,1,2"), "flipped both ways");

    // Sticks out of the 3 x 2 image at the top, right and bottom. What is left is columns 1 to 2
    // of rows 0 to 1, that is 4,5 from the row 3,4,5 and 1,2 from the row 0,1,2.
    void *area = rectangle(f, 1, -1, 5, 5);
    VariantArg of_area = boxed(area);
    managed_entry<void (*)(void *, const VariantArg *)>(f, kImage, "call_000_Crop")(image, &of_area);
    c.expect_eq(pixels_of(f, image), std::string("4,5,1,2"), "cropped to what the rectangle covers");
    // The shifts are left, right, top and bottom. Taking one column off the left and one row off
    // the bottom of 4,5 and 1,2 leaves the single pixel 5.
    managed_entry<void (*)(void *, int32_t, int32_t, int32_t, int32_t)>(f, kImage, "call_001_Crop")(image, 1, 0, 0, 1);
    c.expect_eq(pixels_of(f, image), std::string("5"), "cropped by shifts");

    void *settings = managed_entry<void *(*)()>(f, kResizeSettings, "ctor_000_ImageResizeSettings")();
    c.expect_eq(managed_entry<OfSelf>(f, kResizeSettings, "get_Mode")(settings), 7, "nearest neighbour by default");
    // With mode 5 the pixels are not scaled. The 1 x 1 image goes to (1, 1) of the 3 x 3 canvas,
    // since (3 - 1) / 2 is 1, and the rest is filled with 0.
    managed_entry<void (*)(void *, int32_t)>(f, kResizeSettings, "set_Mode")(settings, 5);
    managed_entry<ResizeBySettings>(f, kImage, "call_002_Resize")(image, 3, 3, settings);
    c.expect_eq(pixels_of(f, image), std::string("0,0,0,0,5,0,0,0,0"), "centred on a larger canvas");

    // Two pixels in a row, 0 and 100 after the next call, so the interpolated values are easy to
    // work out by hand.
    void *line = managed_entry<void *(*)(int32_t, int32_t)>(f, kRasterImage, "call_000_Create")(2, 1);
    managed_entry<void (*)(void *, int32_t, int32_t, int32_t)>(f, kRasterImage, "call_000_SetArgb32Pixel")(line, 1, 0,
                                                                                                           100);
    // The result agrees with sampling at pixel centres: target x maps to (x + 0.5) * 2 / 4 - 0.5,
    // which gives -0.25, 0.25, 0.75 and 1.25. Held within 0 to 1, these yield 0, 25, 75 and 100.
    managed_entry<Resize>(f, kRasterCachedImage, "call_000_Resize")(line, 4, 1, 9);
    c.expect_eq(pixels_of(f, line), std::string("0,19,4B,64"), "bilinear: 0, 25, 75, 100");
    // The new size is still applied, giving four pixels, but none of the old content is carried
    // over.
    managed_entry<Resize>(f, kImage, "call_001_Resize")(line, 2, 2, 0);
    c.expect_eq(pixels_of(f, line), std::string("0,0,0,0"), "ResizeType.NONE keeps no pixel");
    free_handles(f, {image, area, settings, line});
    c.expect(fake_python::raised().empty(), "nothing raised");
}

// A failing call returns normally to its caller, with null where it would give a handle, and
// reports the reason by an exception. Each exception is checked before the next call, so that no
// two can be mixed up.
void failures_as_managed(Fixture &f, Checks &c) {
    Folder folder;
    const std::string missing = folder.file("missing.zsri");
    c.expect(load(f, missing) == nullptr, "a missing file");
    expect_raised(c, "System.IO.FileNotFoundException", "Could not find file '" + missing + "'.", "a missing file");
    // The parent folder is missing too, which has to raise a different exception from a missing
    // file in an existing folder.
    const std::string nowhere = folder.file("nowhere/image.zsri");
    c.expect(load(f, nowhere) == nullptr, "a missing folder");
    expect_raised(c, "System.IO.DirectoryNotFoundException", "Could not find a part of the path '" + nowhere + "'.",
                  "a missing folder");
    // 16 bytes, as long as a whole header, so the file is refused for its signature and not for
    // being too short.
    c.expect(load(f, folder.file("text.zsri", {'t', 'e', 'x', 't', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})) == nullptr,
             "another format");
    expect_raised(c, "System.NotSupportedException", "Cannot open an image: the file format is not supported.",
                  "another format");
    std::vector<uint8_t> truncated = image_file(2, 2, 32, {1, 2, 3, 4});
    // The header promises four pixels of 4 bytes, 32 bytes in all with the header. Removing one
    // leaves 31, so the signature and sizes read correctly and only the last pixel runs out.
    truncated.pop_back();
    void *short_stream = memory_stream(f, truncated);
    VariantArg of_short{0, short_stream};
    c.expect(managed_entry<LoadStream>(f, kImage, "call_003_Load")(&of_short) == nullptr, "a truncated file");
    expect_raised(c, "System.IO.EndOfStreamException", "Unable to read beyond the end of the stream.",
                  "a truncated file");
    // A length of -1 marks a null string, as opposed to an empty one, which would have length 0.
    PyStringArg none{-1, 0, nullptr};
    c.expect(managed_entry<LoadPath>(f, kImage, "call_001_Load")(&none) == nullptr, "a null path");
    expect_raised(c, "System.ArgumentNullException", "Value cannot be null. (Parameter 'filePath')", "a null path");

    // Serves the failures from here on. The refused calls must leave it as it is: the pixel check
    // below still relies on its width of 3.
    void *image = counting_image(f);
    managed_entry<Resize>(f, kImage, "call_001_Resize")(image, 0, 2, 7);
    expect_raised(c, "System.ArgumentException", "The width and height of an image must be positive, not 0 x 2.",
                  "a bad size");
    // The size 1 x 1 is valid, so the unknown type 17 is the only thing to object to.
    managed_entry<Resize>(f, kImage, "call_001_Resize")(image, 1, 1, 17);
    expect_raised(c, "System.ComponentModel.InvalidEnumArgumentException",
                  "The value of argument 'resizeType' (17) is invalid for Enum type 'ResizeType'. (Parameter "
                  "'resizeType')",
                  "an unknown resize type");
    // For a width of 3 the valid columns are 0 to 2. Row 0 is valid, so the exception has to name
    // 'x'.
    managed_entry<GetPixel>(f, kRasterImage, "call_000_GetArgb32Pixel")(image, 3, 0);
    expect_raised(c, "System.ArgumentOutOfRangeException",
                  "Specified argument was out of the range of valid values. (Parameter 'x')", "a pixel outside");
    VariantArg null_rectangle{1, nullptr};
    managed_entry<void (*)(void *, const VariantArg *)>(f, kRasterCachedImage, "call_000_Crop")(image, &null_rectangle);
    expect_raised(c, "System.NullReferenceException", "Object reference not set to an instance of an object.",
                  "a null rectangle");
    void *settings = managed_entry<void *(*)()>(f, kResizeSettings, "ctor_000_ImageResizeSettings")();
    // A live handle of the wrong type: it passes the handle check, so the failure must come from
    // the cast and not be reported as a disposed object.
    VariantArg not_a_stream{0, settings};
    managed_entry<ToStream>(f, kDataStreamSupporter, "call_001_Save")(image, &not_a_stream);
    expect_raised(c, "System.InvalidCastException",
                  "Unable to cast object of type 'Zorvik.Imaging.ImageResizeSettings' to type 'System.IO.Stream'.",
                  "a stream that is none");
    // An image made from an array was not loaded from a stream, so there is nothing to write back
    // to. In the round trip the same kind of call works for an image loaded from one.
    managed_entry<void (*)(void *)>(f, kDataStreamSupporter, "call_000_Save")(image);
    expect_raised(c, "System.InvalidOperationException", "The image has no data stream to save to.",
                  "Save() of a made image");
    // One byte is enough, since only the file's existence counts. The 0 passed to the save refuses
    // to overwrite.
    const std::string existing = folder.file("existing.zsri", {1});
    Text existing_text(existing);
    managed_entry<ToPath>(f, kDataStreamSupporter, "call_003_Save")(image, &existing_text.view, 0);
    expect_raised(c, "System.IO.IOException", "The file '" + existing + "' already exists.", "no overwriting");

    // Disposing is not releasing: the handle stays valid, so the object can still say that it is
    // disposed, while other members raise. It is released with the rest at the end.
    f.object<obh_dispose_fn>("Dispose")(image);
    c.expect_eq(managed_entry<OfSelf>(f, kDisposableObject, "get_Disposed")(image), 1, "disposed");
    c.expect_eq(managed_entry<OfSelf>(f, kImage, "get_Width")(image), 0, "a disposed image");
    expect_raised(c, "System.ObjectDisposedException",
                  "Cannot access a disposed object.\nObject name: 'Zorvik.Standin.RawRasterImage'.",
                  "a disposed image");
    free_handles(f, {short_stream, image, settings});
}

// Compares an image with a plain object of the base class, to show that the answers follow the
// object's actual type and not the class whose entry is called.
void builtins_by_runtime_type(Fixture &f, Checks &c) {
    void *image = counting_image(f);
    void *plain = managed_entry<void *(*)()>(f, kDisposableObject, "ctor_000_DisposableObject")();
    // The two result columns belong to the image and the plain object. The image fits its own line
    // of ancestors but not the vector and embedded classes beside it, and the plain object fits
    // only the base class.
    const struct {
        const std::string &owner;
        int32_t image, plain;
    } assignable[] = {{kDisposableObject, 1, 1}, {kDataStreamSupporter, 1, 0}, {kImage, 1, 0},
                      {kRasterImage, 1, 0},      {kRasterCachedImage, 1, 0},   {kVectorImage, 0, 0},
                      {kEmbeddedImage, 0, 0}};
    for (const auto &row : assignable) {
        auto is_assignable = managed_entry<OfSelf>(f, row.owner, "btp_IsAssignable");
        c.expect_eq(is_assignable(image), row.image, row.owner + ": an image");
        c.expect_eq(is_assignable(plain), row.plain, row.owner + ": a plain disposable object");
    }
    void *type = nullptr;
    // Answers for the class that owns the entry and needs no object. GetObjType below gives the
    // more derived type of the image itself, and IsTypeOf must still accept the image for the base
    // type.
    managed_entry<int32_t (*)(void **)>(f, kRasterCachedImage, "btp_TypeOf")(&type);
    c.expect_eq(text_of(f, type), std::string("Zorvik.Imaging.RasterCachedImage"), "TypeOf");
    void *image_type = nullptr;
    f.object<obh_get_type_fn>("GetObjType")(image, &image_type);
    c.expect_eq(text_of(f, image_type), std::string("Zorvik.Standin.RawRasterImage"), "the image's own type");
    VariantArg of_image{0, image};
    c.expect_eq(f.object<obh_is_type_of_fn>("IsTypeOf")(type, &of_image), 1, "an image of the stand-in's format");

    void *cast = nullptr;
    // CastAs reports a misfit by returning 2 and leaving the output null, without raising. CastTo
    // returns -1 for the same misfit and raises, so the exception checked next comes from CastTo.
    c.expect(managed_entry<int32_t (*)(void *, void **)>(f, kVectorImage, "btp_CastAs")(image, &cast) == 2 &&
                 cast == nullptr,
             "no vector image");
    c.expect_eq(managed_entry<Cast>(f, kVectorImage, "btp_CastTo")(&of_image, &cast), -1, "a cast to one");
    expect_raised(c, "System.InvalidCastException",
                  "Unable to cast object of type 'Zorvik.Standin.RawRasterImage' to type 'Zorvik.Imaging.VectorImage'.",
                  "a cast to one");
    // The result is released below in addition to `image`, although both refer to one object, as
    // the width of 3 read through it shows.
    c.expect_eq(managed_entry<Cast>(f, kImage, "btp_CastTo")(&of_image, &cast), 1, "a cast to Image");
    c.expect_eq(managed_entry<OfSelf>(f, kImage, "get_Width")(cast), 3, "the same image");
    // The handle is live but not an image, so the entry has to check the type before using it.
    // Only the exception matters here, so the returned value is ignored.
    managed_entry<OfSelf>(f, kImage, "get_Width")(plain);
    expect_raised(c, "System.InvalidCastException",
                  "Unable to cast object of type 'Zorvik.Imaging.DisposableObject' to type 'Zorvik.Imaging.Image'.",
                  "an Image entry on another object");

    // The format is read twice, giving two handles to release. The comparison below has to look at
    // the formats behind them, because different handles must still count as equal.
    void *rgba = managed_entry<void *(*)()>(f, kPixelDataFormat, "getsa_Rgba32Bpp")();
    void *again = managed_entry<void *(*)()>(f, kPixelDataFormat, "getsa_Rgba32Bpp")();
    VariantArg of_again{0, again};
    c.expect_eq(text_of(f, rgba), std::string("RGBA 32 bpp"), "a predefined format");
    c.expect_eq(f.object<obh_equals_fn>("IsEqualsOfObj")(rgba, &of_again), 1, "equal to itself read again");
    c.expect_eq(managed_entry<OfSelf>(f, kPixelDataFormat, "get_ChannelsCount")(rgba), 4, "its channels");
    c.expect_eq(managed_entry<OfSelf>(f, kPixelDataFormat, "btp_IsAssignable")(image), 0, "an image is no format");
    free_handles(f, {image, plain, type, image_type, cast, rgba, again});
    c.expect(fake_python::raised().empty(), "nothing raised");
}

} // namespace

// Each case makes and releases its own images, streams and folder, so they do not build on one
// another. They do need the running domain, and so have to come before the shutdown case.
std::vector<NamedCase> image_cases() {
    return {
        {"images load, resize and save through files and streams", load_resize_save_round_trip},
        {"images turn, flip, crop and resize by settings", operations_on_pixels},
        {"image failures raise as the managed side does", failures_as_managed},
        {"image builtins answer by run-time type", builtins_by_runtime_type},
    };
}
