/*
 * Adds a custom image format to the loader, exporter and creator plugin interfaces. For each of
 * these a descriptor reports the format, answers whether it can handle the given input, and makes
 * a new worker object on request. The workers keep no state of their own and leave the actual
 * reading and writing to the image stream functions, after turning the general objects they
 * receive into a stream or a raster image.
 */
#include "standin/runtime/zsri_plugins.h"

#include <cstring>

#include "standin/runtime/image_io.h"
#include "standin/runtime/stream_container.h"

namespace zstandin {

namespace {

// Has no terminating zero, so its sizeof is 4; can_load's read loop uses a literal 4 that must
// match.
constexpr uint8_t kMagic[] = {'Z', 'S', 'R', 'I'};

[[noreturn]] void throw_null(const char *parameter) {
    throw ManagedFault{"System.ArgumentNullException",
                       std::string("Value cannot be null. (Parameter '") + parameter + "')"};
}

// The cast gives null for a null container and for one of another type, so both end in the same
// ArgumentNullException.
const std::shared_ptr<StreamObject> &stream_of(const Object &container) {
    auto *of = dynamic_cast<StreamContainer *>(container.get());
    if (of == nullptr) {
        throw_null("streamContainer");
    }
    return of->stream();
}

RasterImage &raster_of(const Object &image) {
    auto *raster = dynamic_cast<RasterImage *>(image.get());
    if (raster == nullptr) {
        throw_null("image");
    }
    return *raster;
}

class ZsriLoader : public ManagedImplementation<kLoaderInterface>, public ImageLoader {
  public:
    ZsriLoader() : ManagedImplementation("Zorvik.Standin.ZsriLoader") {}
    Object load(const Object &container, const Object &) override {
        return load_image_stream(stream_of(container));
    }
};

class ZsriLoaderDescriptor : public ManagedImplementation<kLoaderDescriptorInterface>, public ImageLoaderDescriptor {
  public:
    ZsriLoaderDescriptor() : ManagedImplementation("Zorvik.Standin.ZsriLoaderDescriptor") {}
    uint64_t supported_format() override { return kFileFormatCustom; }
    // The magic at the stream's position, which stays where it was.
    bool can_load(const Object &container, const Object &) override {
        StreamObject &stream = *stream_of(container);
        if (!stream.can_seek()) {
            return false;
        }
        const int64_t start = stream.position();
        uint8_t head[sizeof kMagic] = {};
        int32_t stored = 0;
        // A stream may give fewer bytes than asked, so reading goes on until 4 are stored or a
        // read gives none. If 3 arrive first, the next read asks for 1 at head + 3. After a short
        // stream the rest of head is zero, which matches no byte of the magic.
        for (int32_t read = 1; stored < 4 && read > 0; stored += read) {
            read = stream.read(head + stored, 4 - stored);
        }
        // Comes before the comparison, so the position is put back for either answer.
        stream.seek(start, 0);
        return std::memcmp(head, kMagic, sizeof kMagic) == 0;
    }
    Object create_instance() override { return std::make_shared<ZsriLoader>(); }
};

class ZsriExporter : public ManagedImplementation<kExporterInterface>, public ImageExporter {
  public:
    ZsriExporter() : ManagedImplementation("Zorvik.Standin.ZsriExporter") {}
    void export_image(const Object &image, const std::shared_ptr<StreamObject> &stream, const Object &,
                      const std::optional<Rectangle> &bounds) override {
        // Checked before the stream, so when both are unusable the fault names "image".
        RasterImage &raster = raster_of(image);
        if (!stream) {
            throw_null("stream");
        }
        // Without bounds the whole image is written; a given rectangle first goes through
        // covered_area.
        save_image_stream(raster, bounds ? raster.covered_area(*bounds, "boundsRectangle") : raster.bounds(),
                          *stream);
    }
};

class ZsriExporterDescriptor : public ManagedImplementation<kExporterDescriptorInterface>, public ImageExporterDescriptor {
  public:
    ZsriExporterDescriptor() : ManagedImplementation("Zorvik.Standin.ZsriExporterDescriptor") {}
    uint64_t supported_format() override { return kFileFormatCustom; }
    bool can_export(const Object &image, const Object &) override {
        // Uses the same cast as raster_of, so an image accepted here passes that check in
        // export_image. A null image gives false and does not throw.
        return dynamic_cast<RasterImage *>(image.get()) != nullptr;
    }
    Object create_instance() override { return std::make_shared<ZsriExporter>(); }
};

class ZsriCreator : public ManagedImplementation<kCreatorInterface>, public ImageCreator {
  public:
    ZsriCreator() : ManagedImplementation("Zorvik.Standin.ZsriCreator") {}
    Object create(const Object &, const Object &, int32_t width, int32_t height) override {
        // Must come before Pixels is built from the same width and height.
        check_image_size(width, height);
        return std::make_shared<RasterImage>(Pixels(width, height), kRgba32Bpp);
    }
};

class ZsriCreatorDescriptor : public ManagedImplementation<kCreatorDescriptorInterface>, public ImageCreatorDescriptor {
  public:
    ZsriCreatorDescriptor() : ManagedImplementation("Zorvik.Standin.ZsriCreatorDescriptor") {}
    uint64_t supported_format() override { return kFileFormatCustom; }
    bool can_create(const Object &) override { return true; }
    Object create_instance() override { return std::make_shared<ZsriCreator>(); }
};

} // namespace

// Each call makes a new descriptor, owned by the caller.
Object new_zsri_loader_descriptor() { return std::make_shared<ZsriLoaderDescriptor>(); }
Object new_zsri_exporter_descriptor() { return std::make_shared<ZsriExporterDescriptor>(); }
Object new_zsri_creator_descriptor() { return std::make_shared<ZsriCreatorDescriptor>(); }

} // namespace zstandin
